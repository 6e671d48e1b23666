#include "westonsession.h"

#include "testedprograms.h"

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
    void askedForGlGetsQtsOwn();

private:
    std::unique_ptr<WestonSession> m_weston;
};

namespace {

// Qt 6.11 renamed its Wayland platform plugin.
bool hasWaylandPlatform(const QStringList &libraries)
{
    return libraries.contains(QLatin1String("libqwayland-generic.so"))
           || libraries.contains(QLatin1String("libqwayland.so"));
}

QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << path.section(QLatin1Char('/'), -1);
    return names;
}

// libwayland logs objects as wl_surface@12 up to 1.22 and as wl_surface#12
// from 1.23.
const QRegularExpression attached(QStringLiteral("wl_surface[@#]\\d+\\.attach\\(wl_buffer[@#]"));

// A program started on the test's weston, and what it had mapped once its
// window was shown.
struct Started
{
    bool running = false;
    QStringList libraries;
    QString errors;
    QString output;
};

Started startOn(const QProcessEnvironment &env, const QString &program)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, {});
    Started started;
    if (!process.waitForStarted(10000))
        return started;
    started.libraries = fileNames(WestonSession::librariesOnceShown(process));
    started.running = process.state() == QProcess::Running;
    process.terminate();
    process.waitForFinished(5000);
    started.errors = QString::fromLocal8Bit(process.readAllStandardError());
    started.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return started;
}

void addPrograms()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("appId");
    QTest::newRow("tilldesk") << testedprograms::tilldesk() << QStringLiteral("fr.banquetalvo.tilldesk");
    QTest::newRow("splitdesk") << testedprograms::splitdesk() << QStringLiteral("fr.banquetalvo.splitdesk");
}

} // namespace

void TestWayland::initTestCase()
{
    m_weston = std::make_unique<WestonSession>();
    if (m_weston->socket().isEmpty())
        QFAIL(qPrintable(m_weston->error()));
}

void TestWayland::cleanupTestCase() { m_weston.reset(); }

void TestWayland::startsNatively_data() { addPrograms(); }

void TestWayland::startsNatively()
{
    QFETCH(QString, program);

    const Started started = startOn(m_weston->environment(), program);
    const QStringList &libraries = started.libraries;
    QVERIFY2(started.running, qPrintable(started.errors));
    QVERIFY2(hasWaylandPlatform(libraries), qPrintable(libraries.join(' ')));
    // The own integration where this Qt needs it, Qt's default elsewhere.
    QCOMPARE(libraries.contains(QLatin1String("libtalvo-shm.so")), TALVO_WAYLAND_INTEGRATION_BUILT);
    QVERIFY2(libraries.contains(QLatin1String("libbradient.so")), "no title bar was drawn");
    QVERIFY(!libraries.contains(QLatin1String("libqxcb.so")));
    // The window draws in shared memory: no GL driver, no LLVM. libEGL.so.1
    // itself comes with Qt's GUI library.
    const QRegularExpression gl(QStringLiteral("^(libEGL_mesa|libGLX_mesa|libgallium|libLLVM|libglapi|.*_dri)"));
    QCOMPARE(libraries.filter(gl), QStringList());
    QCOMPARE(started.errors, QString());
    QCOMPARE(started.output, QString());
}

void TestWayland::namesItsWindow_data() { addPrograms(); }

void TestWayland::namesItsWindow()
{
    QFETCH(QString, program);
    QFETCH(QString, appId);

    // What the client tells the compositor, as libwayland logs it.
    QProcessEnvironment env = m_weston->environment();
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, {});
    QVERIFY(process.waitForStarted(10000));
    QString log;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000 && process.state() == QProcess::Running && !log.contains(attached)) {
        process.waitForReadyRead(100);
        log += QString::fromLocal8Bit(process.readAllStandardError());
    }
    process.terminate();
    process.waitForFinished(5000);

    QVERIFY2(log.contains(attached), "no buffer was ever attached");
    QVERIFY2(log.contains(QStringLiteral(".set_title(\"Banque TALVO\")")), "no title");
    QVERIFY2(log.contains(QStringLiteral(".set_app_id(\"%1\")").arg(appId)), "no app id");
    // A window the size of its layout: equal least and largest sizes, which
    // the compositor needs to neither resize nor maximise it.
    const QRegularExpression sizes(QStringLiteral("xdg_toplevel[@#]\\d+\\.set_(min|max)_size\\((\\d+), (\\d+)\\)"));
    QString least, largest;
    for (auto it = sizes.globalMatch(log); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        (match.captured(1) == QLatin1String("min") ? least : largest) = match.captured(2) + 'x' + match.captured(3);
    }
    QVERIFY2(!least.isEmpty() && least != QLatin1String("0x0"), qPrintable(log.right(4000)));
    QCOMPARE(largest, least);
}

void TestWayland::askedForGlGetsQtsOwn()
{
    // Widgets drawn with GL: the own integration, which has none, stays
    // out, and Qt's default draws the window with its title bar.
    QProcessEnvironment env = m_weston->environment();
    env.insert(QStringLiteral("QT_WIDGETS_RHI"), QStringLiteral("1"));
    const Started started = startOn(env, testedprograms::tilldesk());
    const QStringList &libraries = started.libraries;
    QVERIFY2(started.running, qPrintable(started.errors));
    QVERIFY2(hasWaylandPlatform(libraries), qPrintable(libraries.join(' ')));
    QVERIFY2(libraries.contains(QLatin1String("libbradient.so")), "no title bar was drawn");
    QVERIFY(!libraries.contains(QLatin1String("libtalvo-shm.so")));
}

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
