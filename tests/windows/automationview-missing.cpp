#include "automationview.h"

#include <cstdio>

// The toolchain's headers have no IUIAutomation (Debian 12's mingw-w64):
// the client is not built, and the run says so.
namespace automationview {

bool start()
{
    std::printf("SKIP UI Automation: this build's mingw-w64 headers declare no IUIAutomation, so the client was "
                "not built\n");
    std::fflush(stdout);
    return false;
}

void check(const Program &) {}

void stop() {}

} // namespace automationview
