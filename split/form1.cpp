#include "form1.h"

#include "breakdown.h"
#include "notelayout.h"
#include "texts.h"

namespace {

// This window is the till's, less the till: each control takes its
// counterpart's place, size, tab index, font and caption.
constexpr Counterpart controls[] = {
    {"Command1", "BoutonRetrait"},
    {"Text1", "TextRetrait"},
    {"Label5", "Label10", texts::count10},
    {"Label4", "Label20", texts::count20},
    {"Label3", "Label50", texts::count50},
    {"Label2", "Label100", texts::count100},
    {"Image4", "Image10"},
    {"Image3", "Image20"},
    {"Image2", "Image50"},
    {"Image1", "Image100"},
    {"Label1", "Label1"},
};

constexpr std::array<std::string_view, 4> countLabels{"Label2", "Label3", "Label4", "Label5"};

const FormDescription &breakdownLayout()
{
    static const FormDescription layout = deriveForm(noteLayout(), controls);
    return layout;
}

} // namespace

namespace splitdesk {

Form1::Form1()
    : Form(breakdownLayout())
{
    onClick("Command1", [this] { breakDown(); });
}

void Form1::breakDown() { showBreakdown(breakdown::split(text("Text1"))); }

void Form1::showBreakdown(const Breakdown &result)
{
    if (result.boxText)
        setText("Text1", *result.boxText);
    for (std::size_t i = 0; i < countLabels.size(); ++i)
        setText(countLabels[i], result.counts[i]);
    if (!result.converted)
        beep();
    announce(result.announcement);
}

} // namespace splitdesk
