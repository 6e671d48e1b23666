/*
 * Starts each program on a private headless weston and checks it in two ways: by the shared
 * libraries it has mapped once its window is shown, and by the requests it logs while talking to
 * the compositor. Both tests take their rows from one function and share one weston, started
 * before them and stopped after them. Each test starts a program process of its own.
 */
#include "westonsession.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// Both built programs as native Wayland clients of a weston of the test's
// own, as on a Wayland desktop where only WAYLAND_DISPLAY is set.
class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsNatively_data();
    void startsNatively();
    void namesItsWindow_data();
    void namesItsWindow();

private:
    std::unique_ptr<WestonSession> m_weston;
};

namespace {

// Serves both tests, so a program added here is covered by each. startsNatively() leaves the appId
// column unread.
void addPrograms()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("appId");
    QTest::newRow("tilldesk") << QStringLiteral(TILLDESK_PATH) << QStringLiteral("fr.banquetalvo.tilldesk");
    QTest::newRow("splitdesk") << QStringLiteral(SPLITDESK_PATH) << QStringLiteral("fr.banquetalvo.splitdesk");
}

} // namespace

void TestWayland::initTestCase()
{
    m_weston = std::make_unique<WestonSession>();
    // Skipping in initTestCase skips the remaining tests too, so none runs with an empty socket
    // name.
    if (m_weston->socket().isEmpty())
        QSKIP(qPrintable(m_weston->error()));
}

void TestWayland::cleanupTestCase() { m_weston.reset(); }

void TestWayland::startsNatively_data() { addPrograms(); }

void TestWayland::startsNatively()
{
    QFETCH(QString, program);

    QProcess process;
    process.setProcessEnvironment(m_weston->environment());
    process.start(program, {});
    QVERIFY(process.waitForStarted(10000));

    QStringList libraries;
    // Keeps what follows the last slash: "/usr/lib/libqxcb.so" becomes "libqxcb.so". The
    // comparisons below are with bare file names.
    for (const QString &path : WestonSession::librariesOnceShown(process))
        libraries << path.section(QLatin1Char('/'), -1);
    const bool running = process.state() == QProcess::Running;
    process.terminate();
    process.waitForFinished(5000);

    QVERIFY2(running, qPrintable(QString::fromLocal8Bit(process.readAllStandardError())));
    QVERIFY2(libraries.contains(QLatin1String("libqwayland-generic.so")), qPrintable(libraries.join(' ')));
    QVERIFY2(libraries.contains(QLatin1String("libbradient.so")), "no title bar was drawn");
    // Qt's X11 plugin must be absent, which rules out a window shown through X.
    QVERIFY(!libraries.contains(QLatin1String("libqxcb.so")));
    // The window draws in shared memory: no GL driver, no LLVM. libEGL.so.1
    // itself comes with Qt's GUI library.
    const QRegularExpression gl(QStringLiteral("^(libEGL_mesa|libGLX_mesa|libgallium|libLLVM|libglapi|.*_dri)"));
    // The pattern is anchored at the start of the name, so it would match nothing in full paths.
    // Comparing with an empty list makes a failure show what was found.
    QCOMPARE(libraries.filter(gl), QStringList());
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), QString());
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), QString());
}

void TestWayland::namesItsWindow_data() { addPrograms(); }

void TestWayland::namesItsWindow()
{
    QFETCH(QString, program);
    QFETCH(QString, appId);

    // What the client tells the compositor, as libwayland logs it.
    QProcessEnvironment env = m_weston->environment();
    // Makes libwayland write each message of the client to standard error, which is read as the
    // log below.
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, {});
    QVERIFY(process.waitForStarted(10000));
    QString log;
    const QRegularExpression attached(QStringLiteral("wl_surface@\\d+\\.attach\\(wl_buffer@"));
    QElapsedTimer waited;
    waited.start();
    // Reading stops at the first attached buffer, so the title and app id must have been sent by
    // then. The text is gathered in one string because a request may arrive split over two reads.
    while (waited.elapsed() < 20000 && process.state() == QProcess::Running && !log.contains(attached)) {
        process.waitForReadyRead(100);
        log += QString::fromLocal8Bit(process.readAllStandardError());
    }
    // Stopped before the checks, as a failed one returns at once.
    process.terminate();
    process.waitForFinished(5000);

    QVERIFY2(log.contains(attached), "no buffer was ever attached");
    QVERIFY2(log.contains(QStringLiteral(".set_title(\"Banque TALVO\")")), "no title");
    QVERIFY2(log.contains(QStringLiteral(".set_app_id(\"%1\")").arg(appId)), "no app id");
}

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
