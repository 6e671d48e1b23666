#pragma once

#include "form.h"

struct Breakdown;

namespace splitdesk {

// The breakdown edition's window: the prompt, the amount box, "Ok" and, for
// each note, its picture and how many of it make up the amount. It holds no
// state of its own; the breakdown rule decides what the box and the counts
// say, and the window only copies that into its controls.
class Form1 : public Form
{
public:
    Form1();

private:
    void breakDown();
    void showBreakdown(const Breakdown &result);
};

} // namespace splitdesk
