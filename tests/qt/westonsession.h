#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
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

    // The shared libraries a started program has mapped once its window
    // is shown (Qt maps its title-bar plugin then), as full paths; what it
    // has mapped after 20 s, or when it ends, if that never comes.
    static QStringList librariesOnceShown(QProcess &program);

private:
    QTemporaryDir m_runtime;
    QProcess m_weston;
    QString m_socket;
    QString m_error;
};
