/*
 * Passes the form's load and button events to the tillrule functions, keeps the till they return
 * in m_till and shows their captions on the labels.
 */
#include "form1.h"

#include "notelayout.h"
#include "tillrule.h"

namespace {

// Paired by position with captions.paid, as leftLabels is with captions.left, so reordering the
// names puts captions on the wrong labels.
constexpr std::array<std::string_view, 4> paidLabels{"Label100", "Label50", "Label20", "Label10"};
constexpr std::array<std::string_view, 4> leftLabels{"LabelPile100", "LabelPile50", "LabelPile20", "LabelPile10"};

} // namespace

namespace tilldesk {

Form1::Form1()
    : Form(noteLayout())
{
    onLoad([this] { fill(); });
    onClick("BoutonRetrait", [this] { withdraw(); });
}

void Form1::fill()
{
    const Withdrawal filled = tillrule::fill();
    m_till = filled.till;
    showCaptions(filled.captions);
}

void Form1::withdraw()
{
    const Withdrawal result = tillrule::withdraw(m_till, text("TextRetrait"));
    // The next withdrawal starts from this till.
    m_till = result.till;
    showCaptions(result.captions);
    announce(result.captions.announcement);
}

void Form1::showCaptions(const TillCaptions &captions)
{
    // captions.paid needs at least four entries.
    for (std::size_t i = 0; i < paidLabels.size(); ++i)
        setText(paidLabels[i], captions.paid[i]);
    setText("LabelMessage", captions.message);
    for (std::size_t i = 0; i < leftLabels.size(); ++i)
        setText(leftLabels[i], captions.left[i]);
}

} // namespace tilldesk
