#pragma once

#include <QProcess>
#include <QString>

// An X server of the test's own, so that a program started by a test shows
// its real window without touching the developer's desktop.
class XvfbSession
{
public:
    XvfbSession();
    ~XvfbSession();
    XvfbSession(const XvfbSession &) = delete;
    XvfbSession &operator=(const XvfbSession &) = delete;

    // Empty when the server could not be started; error() says why.
    QString display() const { return m_display; }
    QString error() const { return m_error; }

    // The environment a program started on this server needs.
    QProcessEnvironment environment() const;

    // What xwininfo reports of the top-level window titled `title`, or empty
    // while there is none.
    QString windowInfo(const QString &title) const;
    // What xprop reports of one property of that window.
    QString windowProperty(const QString &title, const QString &property) const;

private:
    QProcess m_server;
    QString m_display;
    QString m_error;
};
