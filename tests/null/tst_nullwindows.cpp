// Both editions' real windows on the null platform, driven through the
// tables of cases every platform's window tests read (tests/data): each
// text typed into the box and "Ok" pressed as a user does, then every label
// and the sentence told to the screen reader compared with the table.

#include "casetable.h"
#include "formwindow.h"
#include "nulltest.h"
#include "split/form1.h"
#include "till/form1.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::array<const char *, 4> paidLabels{"Label100", "Label50", "Label20", "Label10"};
constexpr std::array<const char *, 4> leftLabels{"LabelPile100", "LabelPile50", "LabelPile20", "LabelPile10"};
constexpr std::array<const char *, 4> countLabels{"Label2", "Label3", "Label4", "Label5"};

template<std::size_t N>
std::vector<std::string> captions(const Form &form, const std::array<const char *, N> &names)
{
    std::vector<std::string> texts;
    for (const char *name : names)
        texts.push_back(form.text(name));
    return texts;
}

std::string lastAnnounced(const FormWindow &window)
{
    return window.announcements().empty() ? std::string() : window.announcements().back();
}

// withdrawals.tsv: the case; the texts typed, by "|"; the notes paid, by ",";
// the message; the notes left, by ","; the sentence.
void tillTable()
{
    const CaseTable table(CASES_DIR "/withdrawals.tsv", 6);
    nulltest::currentCase = "withdrawals.tsv";
    if (!NULLTEST_COMPARE(table.error(), ""))
        return;
    for (const std::vector<std::string> &row : table.rows()) {
        nulltest::currentCase = "tilldesk: " + row[0];
        tilldesk::Form1 form;
        form.show();
        NULLTEST_VERIFY(form.window().shown());
        const std::vector<std::string> texts = CaseTable::split(row[1], '|');
        for (const std::string &text : texts) {
            form.setText("TextRetrait", text);
            form.window().click("BoutonRetrait");
        }
        NULLTEST_COMPARE(captions(form, paidLabels), CaseTable::split(row[2], ','));
        NULLTEST_COMPARE(form.text("LabelMessage"), row[3]);
        NULLTEST_COMPARE(captions(form, leftLabels), CaseTable::split(row[4], ','));
        NULLTEST_COMPARE(form.text("TextRetrait"), texts.back());
        NULLTEST_COMPARE(lastAnnounced(form.window()), row[5]);
        NULLTEST_COMPARE(static_cast<int>(form.window().announcements().size()), static_cast<int>(texts.size()));
        NULLTEST_VERIFY(!form.failed());
    }
}

// breakdowns.tsv: the case; the text typed; the box after; the counts, by
// ","; the sentence; "beep" when the press beeps.
void splitTable()
{
    const CaseTable table(CASES_DIR "/breakdowns.tsv", 6);
    nulltest::currentCase = "breakdowns.tsv";
    if (!NULLTEST_COMPARE(table.error(), ""))
        return;
    for (const std::vector<std::string> &row : table.rows()) {
        nulltest::currentCase = "splitdesk: " + row[0];
        splitdesk::Form1 form;
        form.show();
        NULLTEST_VERIFY(form.window().shown());
        if (!NULLTEST_VERIFY(row[5].empty() || row[5] == "beep"))
            continue;
        form.setText("Text1", row[1]);
        form.window().click("Command1");
        NULLTEST_COMPARE(form.text("Text1"), row[2]);
        NULLTEST_COMPARE(captions(form, countLabels), CaseTable::split(row[3], ','));
        NULLTEST_COMPARE(lastAnnounced(form.window()), row[4]);
        NULLTEST_COMPARE(form.window().beeps(), row[5] == "beep" ? 1 : 0);
        NULLTEST_VERIFY(!form.failed());
    }
}

// What each window shows before anything is typed, written here.
void atStart()
{
    nulltest::currentCase = "tilldesk at start";
    tilldesk::Form1 till;
    till.show();
    NULLTEST_COMPARE(till.text("Label1"), "Combien voulez-vous rétirer?");
    NULLTEST_COMPARE(till.text("BoutonRetrait"), "Ok");
    NULLTEST_COMPARE(till.text("LabelMessage"), "");
    NULLTEST_COMPARE(captions(till, paidLabels), (std::vector<std::string>{"", "", "", ""}));
    NULLTEST_COMPARE(captions(till, leftLabels), (std::vector<std::string>{"20", "20", "20", "20"}));
    NULLTEST_COMPARE(static_cast<int>(till.window().announcements().size()), 0);

    nulltest::currentCase = "splitdesk at start";
    splitdesk::Form1 split;
    split.show();
    NULLTEST_COMPARE(split.text("Command1"), "Ok");
    NULLTEST_COMPARE(split.text("Text1"), "");
    NULLTEST_COMPARE(split.window().beeps(), 0);
}

} // namespace

int main()
{
    atStart();
    tillTable();
    splitTable();
    return nulltest::summary("tst_nullwindows");
}
