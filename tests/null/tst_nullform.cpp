// The Form's rules, the same on every platform, on the null platform where
// what the window was told can be read back: a Load or a click handler that
// throws, a window that cannot be built, and the names and controls the
// Form refuses. Each rule is a row of a table, run through
// FormApplication::run as the programs run.

#include "form.h"
#include "formapplication.h"
#include "formplatform.h"
#include "formwindow.h"
#include "nulltest.h"
#include "testform.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Each expected message is this sentence, a blank line, then the exception's own text, so the rows
// compare the whole message and not just its end.
const std::string failure = "Le programme a rencontré une erreur et va se fermer.\n\n";

// What a window did before it was let go, kept past FormApplication::run.
struct Outcome
{
    // The defaults stand for a window that never existed: when constructing the Form part throws,
    // no RuleForm destructor runs and the row is compared with these values.
    bool shown = false;
    std::vector<std::string> failures;
    // The handlers raise these two counts while the program runs, unlike the two fields above,
    // which are copied when the form is destroyed.
    int loads = 0;
    int counted = 0;
};

// A window whose Load and "Ok" throw when asked to, and whose "Compter"
// counts its presses.
class RuleForm : public Form
{
public:
    // The handlers take the choice to throw by value, but the Outcome is kept by reference and
    // must therefore outlive the form.
    RuleForm(Outcome &outcome, bool loadThrows, bool clickThrows, std::string_view picture)
        : Form(testForm(picture))
        , m_outcome(outcome)
    {
        onLoad([this, loadThrows] {
            // Counted before the throw, so a Load that fails still leaves one call behind: the
            // second row expects loads 1 together with status 1.
            ++m_outcome.loads;
            if (loadThrows)
                throw std::runtime_error("Load a échoué");
        });
        onClick("Command1", [clickThrows] {
            if (clickThrows)
                throw std::runtime_error("Ok a échoué");
        });
        onClick("Command2", [this] { ++m_outcome.counted; });
    }
    // The last moment the window can be read: this body runs before the Form base is destroyed,
    // and the copies let the test compare after the form is gone.
    ~RuleForm() override
    {
        m_outcome.shown = window().shown();
        m_outcome.failures = window().failures();
    }

private:
    Outcome &m_outcome;
};

struct RuleRow
{
    const char *name;
    bool loadThrows;
    bool clickThrows;
    const char *picture;
    // Names of the controls to press, in this order; empty in the rows where the window is not
    // meant to come up.
    std::vector<std::string> presses;
    // What must come of it.
    int status;
    bool shown;
    // Messages the window itself was given.
    std::vector<std::string> failures;
    // Messages told through the platform instead of a window, counting only those this row's run
    // added.
    std::vector<std::string> failuresShown;
    int loads;
    int counted;
};

// In the first row Command2 is pressed twice around Command1, which gives counted 2. In the third
// the first Command1 throws, so the two presses of Command2 after it must leave counted at 0 and
// the second Command1 must add no second message.
std::vector<RuleRow> rules_data()
{
    return {
        {"nothing fails", false, false, "note10", {"Command2", "Command1", "Command2"}, 0, true, {}, {}, 1, 2},
        {"Load throws: not shown, told once, status 1",
         true,
         false,
         "note10",
         {},
         1,
         false,
         {failure + "Load a échoué"},
         {},
         1,
         0},
        {"a click throws: told once, later clicks ignored, status 1",
         false,
         true,
         "note10",
         {"Command1", "Command2", "Command1", "Command2"},
         1,
         false,
         {failure + "Ok a échoué"},
         {},
         1,
         0},
        {"a window that cannot be built: status 1, told by the start",
         false,
         false,
         "nonote",
         {},
         1,
         false,
         {},
         {failure + "missing picture nonote"},
         0,
         0},
    };
}

void rules()
{
    const ProgramInfo program{"tst_nullform", "1.00", "fr.banquetalvo.Test", "Essai"};
    for (const RuleRow &row : rules_data()) {
        nulltest::currentCase = row.name;
        Outcome outcome;
        // The platform's list carries over from one run to the next, so its length beforehand
        // marks where this row's own messages begin.
        const std::size_t shownBefore = FormPlatform::failuresShown().size();
        // Left with the platform beforehand, because run gives control back only with the exit
        // status.
        FormPlatform::pressWhenRunning(row.presses);
        // A writable array and a closing null pointer, the shape main receives its arguments in.
        char name[] = "tst_nullform";
        char *argv[] = {name, nullptr};
        const int status = FormApplication::run(1, argv, program, [&] {
            return std::make_unique<RuleForm>(outcome, row.loadThrows, row.clickThrows, row.picture);
        });
        const std::vector<std::string> shown(FormPlatform::failuresShown().begin() + shownBefore,
                                             FormPlatform::failuresShown().end());
        // Only now is the outcome complete, since shown and failures are filled in by the form's
        // destructor.
        NULLTEST_COMPARE(status, row.status);
        NULLTEST_COMPARE(outcome.shown, row.shown);
        NULLTEST_COMPARE(outcome.failures, row.failures);
        NULLTEST_COMPARE(shown, row.failuresShown);
        NULLTEST_COMPARE(outcome.loads, row.loads);
        NULLTEST_COMPARE(outcome.counted, row.counted);
    }
}

struct RefusalRow
{
    const char *name;
    // The one call that must be refused, made on a form already shown.
    std::function<void(RuleForm &)> ask;
    const char *refusal;
};

// The row that goes straight to the window passes the index 3 and no name; the refusal must still
// name the control at that index, Image1.
std::vector<RefusalRow> refusals_data()
{
    return {
        {"text set on a picture", [](RuleForm &form) { form.setText("Image1", "x"); }, "no text control named Image1"},
        {"text read from a picture", [](RuleForm &form) { (void)form.text("Image1"); }, "no text control named Image1"},
        {"text set on an unknown name", [](RuleForm &form) { form.setText("Label9", "x"); },
         "no text control named Label9"},
        {"text read from an unknown name", [](RuleForm &form) { (void)form.text("Label9"); },
         "no text control named Label9"},
        {"a handler on a label", [](RuleForm &form) { form.onClick("Label1", [] {}); }, "no button named Label1"},
        {"a handler on an unknown name", [](RuleForm &form) { form.onClick("Command9", [] {}); },
         "no button named Command9"},
        {"the window's text of a picture", [](RuleForm &form) { form.window().setText(3, "x"); },
         "no text control named Image1"},
        {"a press of a label", [](RuleForm &form) { form.window().click("Label1"); }, "no button named Label1"},
        {"a press of an unknown name", [](RuleForm &form) { form.window().click("Command9"); },
         "no button named Command9"},
    };
}

void refusals()
{
    for (const RefusalRow &row : refusals_data()) {
        nulltest::currentCase = row.name;
        Outcome outcome;
        RuleForm form(outcome, false, false, "note10");
        form.show();
        // Stays in place when the call throws nothing, so a missing refusal fails the comparison
        // with a readable text. Only std::invalid_argument is caught; an exception of another kind
        // leaves the function.
        std::string refused = "(nothing refused)";
        try {
            row.ask(form);
        } catch (const std::invalid_argument &error) {
            refused = error.what();
        }
        NULLTEST_COMPARE(refused, row.refusal);
        // A refusal is the caller's mistake, not a failure of the window.
        NULLTEST_VERIFY(!form.failed());
        NULLTEST_COMPARE(form.window().failures(), std::vector<std::string>{});
        // The form must still answer after the refusal, with the caption it started with.
        NULLTEST_COMPARE(form.text("Label1"), "Bonjour");
    }
}

} // namespace

int main()
{
    rules();
    refusals();
    return nulltest::summary("tst_nullform");
}
