#include "form1.h"
#include "formapplication.h"

int main(int argc, char **argv)
{
    FormApplication app(argc, argv, {TALVO_PROGRAM, TALVO_VERSION, TALVO_APP_ID});
    Form1 window;
    return app.run(window);
}
