#pragma once

#include "form.h"
#include "till.h"

struct TillCaptions;

namespace tilldesk {

// The till edition's window: the prompt, the amount box, "Ok", the message,
// and for each note its picture, the notes paid and the notes left. The
// window holds the till; the withdrawal rule decides what each label says,
// and the window only copies the rule's captions into its labels.
class Form1 : public Form
{
public:
    Form1();

    const Till &till() const { return m_till; }

private:
    void fill();
    void withdraw();
    void showCaptions(const TillCaptions &captions);

    Till m_till;
};

} // namespace tilldesk
