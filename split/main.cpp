#include "form1.h"
#include "formapplication.h"

int main(int argc, char **argv)
{
    FormApplication app(argc, argv, "splitdesk");
    Form1 window;
    return app.run(window);
}
