/*
 * Runs the built programs as separate processes and checks them from outside. One group of rows
 * starts them on a private X server, waits for the window to be viewable and compares its size and
 * class with what is expected. The other group starts them without a usable display or with
 * arguments that end them at once, and compares exit status and both output streams to the letter.
 * The X server is started once before the tests and stopped after them.
 */
#include "xvfbsession.h"

#include "testedprograms.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// Starts each built program as a user would and looks at the window it maps.
class TestPrograms : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order declared here, and a slot ending in _data supplies the
    // rows for the one it is named after.
    void initTestCase();
    void cleanupTestCase();
    void opensItsWindow_data();
    void opensItsWindow();
    void withoutAWindow_data();
    void withoutAWindow();

private:
    std::unique_ptr<XvfbSession> m_x;
};

namespace {

// Reads the whole number after "name:" at the start of a line of xwininfo's report: "  Width: 626"
// gives 626 for "Width". A field that is not found gives -1, which no expected size equals.
int field(const QString &info, const QString &name)
{
    const QRegularExpression pattern(QStringLiteral("^\\s*%1:\\s*(-?\\d+)").arg(name),
                                     QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pattern.match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

void TestPrograms::initTestCase()
{
    m_x = std::make_unique<XvfbSession>();
    // A failure in initTestCase keeps the other test functions from running, so they can rely on a
    // display being there.
    if (m_x->display().isEmpty())
        QFAIL(qPrintable(m_x->error()));
}

void TestPrograms::cleanupTestCase() { m_x.reset(); }

// The desktop entry goes with each row because the test compares the window's class with the one
// that entry names.
void TestPrograms::opensItsWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("desktopEntry");
    const QString till = testedprograms::tilldesk();
    const QString split = testedprograms::splitdesk();
    const QString tillEntry = QStringLiteral(PACKAGING_DIR "/fr.banquetalvo.tilldesk.desktop");
    const QString splitEntry = QStringLiteral(PACKAGING_DIR "/fr.banquetalvo.splitdesk.desktop");
    QTest::newRow("tilldesk") << till << QStringList{} << tillEntry;
    QTest::newRow("splitdesk") << split << QStringList{} << splitEntry;
    // As a desktop session restores them after a log-out.
    QTest::newRow("tilldesk -session") << till << QStringList{"-session", "10d7c2a9e4f1b8"} << tillEntry;
    QTest::newRow("splitdesk --session") << split << QStringList{"--session", "10d7c2a9e4f1b8"} << splitEntry;
}

// The program is stopped before the first check on its window, since a failed check returns at
// once and would leave the stopping undone. Whatever the checks need is therefore gathered
// beforehand.
void TestPrograms::opensItsWindow()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, desktopEntry);

    QProcess process;
    process.setProcessEnvironment(m_x->environment());
    // The program's standard error goes straight to the test's own, so its messages stand beside
    // the test's result.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));

    QString info;
    QString wmClass;
    QElapsedTimer waited;
    waited.start();
    // Ends at the first viewable window, when the program ends, or after 30 s. The last report
    // stays in info for the failure message.
    while (waited.elapsed() < 30000 && process.state() == QProcess::Running) {
        info = m_x->windowInfo(QStringLiteral("Banque TALVO"));
        if (info.contains(QLatin1String("Map State: IsViewable"))) {
            // The class has to be read now: once the program is terminated there is no window left
            // to ask.
            wmClass = m_x->windowProperty(QStringLiteral("Banque TALVO"), QStringLiteral("WM_CLASS"));
            break;
        }
        // qWait runs the event loop, which also lets QProcess notice that the program has ended.
        QTest::qWait(50);
    }
    // Taken before terminate(), after which the state would no longer tell whether the program had
    // lasted by itself.
    const bool running = process.state() == QProcess::Running;
    process.terminate();
    process.waitForFinished(5000);

    QVERIFY2(running, "the program ended before its window was mapped");
    QVERIFY2(info.contains(QLatin1String("Map State: IsViewable")), qPrintable(info));
    QCOMPARE(field(info, QStringLiteral("Width")), 626);
    QCOMPARE(field(info, QStringLiteral("Height")), 299);

    // The desktop entry finds the running window by its class.
    QFile entry(desktopEntry);
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QRegularExpressionMatch startupClass =
        QRegularExpression(QStringLiteral("^StartupWMClass=(.*)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(entry.readAll()));
    QVERIFY(startupClass.hasMatch());
    // xprop prints the instance name and then the class, as in WM_CLASS(STRING) = "a", "B". An
    // entry with StartupWMClass=B thus needs the text to end in , "B" and the instance name is not
    // compared.
    QVERIFY2(wmClass.endsWith(QStringLiteral(", \"%1\"").arg(startupClass.captured(1))), qPrintable(wmClass));
}

// Statuses expected: 0 for an answered --help or --version, 2 for an argument not known, 1 when
// the display or the output fails.
void TestPrograms::withoutAWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");    // empty: none at all
    QTest::addColumn<QString>("outputFile"); // empty: read by the test
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString till = testedprograms::tilldesk();
    const QString split = testedprograms::splitdesk();
    QTest::newRow("tilldesk --version") << till << QStringList{"--version"} << ""
                                        << "" << 0 << "tilldesk 1.00\n"
                                        << "";
    QTest::newRow("splitdesk --version") << split << QStringList{"--version"} << ""
                                         << "" << 0 << "splitdesk 1.00\n"
                                         << "";
    QTest::newRow("tilldesk --help") << till << QStringList{"--help"} << ""
                                     << "" << 0
                                     << "Usage: tilldesk [--help | --version]\nThe Banque TALVO cash dispenser.\n"
                                        "It opens its window and takes no other argument.\n"
                                     << "";
    QTest::newRow("an unknown argument")
        << till << QStringList{"foo"} << ""
        << "" << 2 << ""
        << "tilldesk: unknown argument 'foo'\nTry 'tilldesk --help' for more information.\n";
    QTest::newRow("Qt's title option is not taken")
        << split << QStringList{"-qwindowtitle", "X"} << ""
        << "" << 2 << ""
        << "splitdesk: unknown argument '-qwindowtitle'\nTry 'splitdesk --help' for more information.\n";
    QTest::newRow("no display at all")
        << till << QStringList{} << ""
        << "" << 1 << ""
        << "tilldesk: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
    QTest::newRow("a display that is not there")
        << split << QStringList{} << ":4711"
        << "" << 1 << ""
        << "splitdesk: cannot open a display: could not connect to display :4711\n";
    // Each write to /dev/full fails with "no space left", so this row checks that a lost answer is
    // reported and not taken for success.
    QTest::newRow("tilldesk --version into a full disk")
        << till << QStringList{"--version"} << ""
        << "/dev/full" << 1 << ""
        << "tilldesk: cannot write to standard output: No space left on device\n";
    QTest::newRow("splitdesk --help into a full disk")
        << split << QStringList{"--help"} << ""
        << "/dev/full" << 1 << ""
        << "splitdesk: cannot write to standard output: No space left on device\n";
}

// Each row must end by itself: a program that opened a window instead would still be running after
// 20 s and fail the wait.
void TestPrograms::withoutAWindow()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(QString, outputFile);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tester's own desktop must not leak in, or the rows without a display would find one. The
    // row's display, if it has one, is put back below.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    QProcess process;
    process.setProcessEnvironment(env);
    // With the output sent to a file, QProcess has nothing to read from it, so such rows expect an
    // empty "out".
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    QVERIFY(process.waitForFinished(20000));
    // Ended by itself, not by a signal or an abort.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), out);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err);
}

// Without a GUI application the test itself needs no display; QProcess and qWait need just the
// core event loop.
QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
