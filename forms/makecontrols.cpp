// The one refusal of makeControls (makecontrols.h), out of line so that
// each platform's window does not carry the exception's making.
#include "makecontrols.h"

#include <stdexcept>
#include <string>

void refuseMissingPicture(const ControlDescription &control)
{
    throw std::runtime_error("missing picture " + std::string(control.picture));
}
