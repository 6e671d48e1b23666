/*
 * Turns a throw into a callback, from which the exception's message can be recovered.
 */
#include "catching.h"

#include <exception>

void talvo_run_catching(const std::function<void()> &body, const std::function<void()> &failed)
{
    try {
        body();
    } catch (...) {
        failed();
    }
}

void talvo_exception_what(std::string &what)
{
    try {
        // With no exception being handled, this calls std::terminate.
        throw;
    } catch (const std::exception &error) {
        what = error.what();
    } catch (...) {
    }
}
