#pragma once

#include <QString>
#include <QtGlobal>

// The programs under test: the build tree's own, or, when TALVO_PREFIX is
// set (the installed package's tests set it to /usr), the ones installed
// under that prefix.
namespace testedprograms {

inline QString prefix() { return qEnvironmentVariable("TALVO_PREFIX"); }

// `built`: the program's path in the build tree.
inline QString path(const char *name, const char *built)
{
    return prefix().isEmpty() ? QString::fromUtf8(built) : prefix() + QStringLiteral("/bin/") + QString::fromUtf8(name);
}

inline QString tilldesk() { return path("tilldesk", TILLDESK_PATH); }
inline QString splitdesk() { return path("splitdesk", SPLITDESK_PATH); }

} // namespace testedprograms
