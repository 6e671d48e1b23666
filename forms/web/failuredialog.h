#pragma once

#include <string>
#include <string_view>

// What the user is told when the program must stop: a modal dialog over
// the page, titled like the window, with the message, each of its lines a
// paragraph, and an "OK" that closes it. The page behind takes no input
// while it is open, and the window none after.
namespace failuredialog {

void show(std::string_view title, const std::string &message);

} // namespace failuredialog
