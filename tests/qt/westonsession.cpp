/*
 * Runs a headless weston in a temporary runtime folder and describes to tests how to reach it. The
 * constructor either leaves a socket name or an error text, so callers look at the socket before
 * anything else. environment() then points a client at that folder and socket, and
 * librariesOnceShown() polls the started client's memory map.
 */
#include "westonsession.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>

WestonSession::WestonSession()
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty()) {
        m_error = QStringLiteral("weston is not installed");
        return;
    }
    // The runtime folder must belong to its owner alone, mode 0700, as the XDG base directory
    // specification asks.
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = QStringLiteral("talvo-test");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_weston.setProcessEnvironment(env);
    // Merged, so that the error text built from readAll() below also holds what weston wrote to
    // standard error.
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    m_weston.start(weston, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                            QStringLiteral("--idle-time=0"), QStringLiteral("--no-config"),
                            QStringLiteral("--socket=") + socket});
    if (!m_weston.waitForStarted(10000)) {
        m_error = QStringLiteral("weston did not start");
        return;
    }
    // A started process does not listen yet; the socket's file shows when it does. 200 tries of 25
    // ms give it about 5 s.
    for (int tries = 0; tries < 200; ++tries) {
        if (QFile::exists(m_runtime.filePath(socket))) {
            m_socket = socket;
            return;
        }
        if (m_weston.state() != QProcess::Running)
            break;
        QThread::msleep(25);
    }
    m_error = QStringLiteral("weston did not open its socket: ") + QString::fromLocal8Bit(m_weston.readAll());
}

WestonSession::~WestonSession()
{
    // The process must end here, before the members go: m_runtime deletes the folder weston works
    // in.
    if (m_weston.state() != QProcess::NotRunning) {
        m_weston.terminate();
        if (!m_weston.waitForFinished(5000))
            m_weston.kill();
        m_weston.waitForFinished(5000);
    }
}

QStringList WestonSession::librariesOnceShown(QProcess &program)
{
    const auto mapped = [&program] {
        QStringList libraries;
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        if (!maps.open(QIODevice::ReadOnly))
            return libraries;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            // A line without a path has no slash, so mid(-1) keeps it whole and the ".so" test
            // drops it.
            const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
            if (path.contains(QLatin1String(".so")) && !libraries.contains(path))
                libraries << path;
        }
        return libraries;
    };
    QStringList libraries;
    for (int waited = 0; waited < 20000 && program.state() == QProcess::Running; waited += 20) {
        libraries = mapped();
        // Comparing with 1 works because mapped() lists a path once, though a library has several
        // mappings.
        if (libraries.filter(QStringLiteral("/libbradient.so")).size() == 1) {
            // Whatever the first frame loads is loaded by now.
            QThread::msleep(300);
            return mapped();
        }
        QThread::msleep(20);
    }
    return libraries;
}

QProcessEnvironment WestonSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Left in place, these could steer the program to the developer's X display or to another Qt
    // platform or buffer integration.
    for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    return env;
}
