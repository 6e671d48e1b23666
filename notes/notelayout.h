#pragma once

#include "formdescription.h"

// The "Banque TALVO" window as the till edition lays it out: the prompt, the
// amount box, "Ok", the message and a column for each note: its picture,
// the notes paid and the notes left. The breakdown edition derives its window
// from this one.
const FormDescription &noteLayout();
