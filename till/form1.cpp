/*
 * Joins the window to the withdrawal rule: fill and withdraw each take a Withdrawal from tillrule,
 * keep its till in m_till for the next withdrawal, and show its captions.
 */
#include "form1.h"

#include "notelayout.h"
#include "notenames.h"
#include "tillrule.h"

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
    // A refusal returns the till unchanged, so the result is stored without asking whether
    // anything was paid.
    const Withdrawal result = tillrule::withdraw(m_till, text("TextRetrait"));
    m_till = result.till;
    showCaptions(result.captions);
    announce(result.captions.announcement);
}

void Form1::showCaptions(const TillCaptions &captions)
{
    for (std::size_t i = 0; i < captions.paid.size(); ++i)
        setText(notenames::paidControl(i), captions.paid[i]);
    setText("LabelMessage", captions.message);
    for (std::size_t i = 0; i < captions.left.size(); ++i)
        setText(notenames::leftControl(i), captions.left[i]);
}

} // namespace tilldesk
