#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Wayland compositor of the test's own: weston on its headless output,
// drawing with pixman, on a socket in a private runtime folder, so that a
// program started by a test is a native Wayland client without touching the
// developer's desktop.
class WestonSession
{
public:
    WestonSession();
    ~WestonSession();
    WestonSession(const WestonSession &) = delete;
    WestonSession &operator=(const WestonSession &) = delete;

    // Empty when the compositor could not be started; error() says why.
    QString socket() const { return m_socket; }
    QString error() const { return m_error; }

    // The environment a program needs to reach this compositor, and only
    // it: no X display, no platform chosen for it.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir m_runtime;
    QProcess m_weston;
    QString m_socket;
    QString m_error;
};
