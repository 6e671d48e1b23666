#pragma once

// A small window, not one of the programs', that the tests of every
// platform try the Form's rules on: "Ok" (Command1) and "Compter"
// (Command2), the label "Bonjour" (Label1) and one picture (Image1) of the
// caller's choosing, which may be one the programs do not have, for a
// window that cannot be built.

#include "formdescription.h"

#include <string_view>

// `picture` must outlive the description, which keeps a view of it.
FormDescription testForm(std::string_view picture);
