// The till's window whose Load or "Ok" throws, as a page: what the web
// edition shows when a handler fails. FAILING_LOAD is 1 for Load, 0 for "Ok".
#include "form.h"
#include "formapplication.h"
#include "notelayout.h"

#include <stdexcept>
#include <string>

namespace {

class FailingWindow : public Form
{
public:
    FailingWindow()
        : Form(noteLayout())
    {
        const auto failure = [] { throw std::runtime_error(std::string("échec voulu dans ") + TALVO_PROGRAM); };
        if (FAILING_LOAD)
            onLoad(failure);
        else
            onClick("BoutonRetrait", failure);
    }
};

} // namespace

int main(int argc, char **argv)
{
    return FormApplication::run<FailingWindow>(argc, argv,
                                               {TALVO_PROGRAM, "1.00", "fr.banquetalvo.test", "A failing window."});
}
