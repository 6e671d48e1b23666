/*
 * Hands the till window to FormApplication, whose result becomes the exit code.
 */
#include "form1.h"
#include "formapplication.h"

int main(int argc, char **argv)
{
    return FormApplication::run<tilldesk::Form1>(
        argc, argv, {TALVO_PROGRAM, TALVO_VERSION, TALVO_APP_ID, "The Banque TALVO cash dispenser."});
}
