/*
 * Runs splitdesk::Form1 through FormApplication and returns its result as exit status.
 */
#include "form1.h"
#include "formapplication.h"

int main(int argc, char **argv)
{
    return FormApplication::run<splitdesk::Form1>(
        argc, argv, {TALVO_PROGRAM, TALVO_VERSION, TALVO_APP_ID, "The Banque TALVO note-breakdown calculator."});
}
