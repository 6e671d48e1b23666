#include "xvfbsession.h"

#include <QStandardPaths>

XvfbSession::XvfbSession()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_error = QStringLiteral("Xvfb is not installed");
        return;
    }
    // -displayfd picks a free display and writes its number to our stdout,
    // so parallel test runs never fight over one. -noreset: the server
    // would start over each time its last client goes, one program ending
    // before the next starts, and refuse connections meanwhile.
    m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(10000) || !m_server.waitForReadyRead(20000)) {
        m_error = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        return;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();
}

XvfbSession::~XvfbSession()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
}

QProcessEnvironment XvfbSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

namespace {

QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

QString XvfbSession::windowInfo(const QString &title) const
{
    return output(QStringLiteral("xwininfo"), {QStringLiteral("-display"), m_display, QStringLiteral("-name"), title});
}

QString XvfbSession::windowProperty(const QString &title, const QString &property) const
{
    return output(QStringLiteral("xprop"),
                  {QStringLiteral("-display"), m_display, QStringLiteral("-name"), title, property})
        .trimmed();
}
