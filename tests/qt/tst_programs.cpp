/*
 * Runs the programs under test as child processes and judges them from outside: by the window the
 * X server reports, by exit status and by what they write. One X session is started before the
 * first test and shared by the rows that expect a window. The rows that expect none run with the
 * display settings taken out of the environment instead. Both tests take their programs, arguments
 * and expected texts from the _data function beside them.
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
    void initTestCase();
    void cleanupTestCase();
    void opensItsWindow_data();
    void opensItsWindow();
    void withoutAWindow_data();
    void withoutAWindow();

private:
    // Set in initTestCase and released in cleanupTestCase. opensItsWindow uses it unchecked: when
    // initTestCase fails, Qt Test runs none of the test functions.
    std::unique_ptr<XvfbSession> m_x;
};

namespace {

// Reads the whole number after "name:" at the start of a line, so "  Width: 626" gives 626 for
// "Width". Returns -1 when no line matches, though a line may also hold a real -1. The name goes
// into the pattern unescaped and must hold no special characters.
int field(const QString &info, const QString &name)
{
    const QRegularExpression pattern(QStringLiteral("^\\s*%1:\\s*(-?\\d+)").arg(name),
                                     QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pattern.match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A program's desktop entry: the installed one when the installed programs
// are under test, else the source tree's.
QString desktopEntry(const QString &id)
{
    const QString prefix = testedprograms::prefix();
    return prefix.isEmpty() ? QStringLiteral(PACKAGING_DIR "/%1.desktop").arg(id)
                            : prefix + QStringLiteral("/share/applications/%1.desktop").arg(id);
}

} // namespace

void TestPrograms::initTestCase()
{
    m_x = std::make_unique<XvfbSession>();
    // An empty display name is how the session tells that it did not start; its own error then
    // becomes the failure message.
    if (m_x->display().isEmpty())
        QFAIL(qPrintable(m_x->error()));
}

void TestPrograms::cleanupTestCase() { m_x.reset(); }

void TestPrograms::opensItsWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("desktopEntry");
    // Settings as "NAME=value", laid over the X session's environment.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("warning"); // a line the program must write on standard error
    const QString till = testedprograms::tilldesk();
    const QString split = testedprograms::splitdesk();
    const QString tillEntry = desktopEntry(QStringLiteral("fr.banquetalvo.tilldesk"));
    const QString splitEntry = desktopEntry(QStringLiteral("fr.banquetalvo.splitdesk"));
    QTest::newRow("tilldesk") << till << QStringList{} << tillEntry << QStringList{} << QString();
    QTest::newRow("splitdesk") << split << QStringList{} << splitEntry << QStringList{} << QString();
    // As a desktop session restores them after a log-out.
    QTest::newRow("tilldesk -session") << till << QStringList{"-session", "10d7c2a9e4f1b8"} << tillEntry
                                       << QStringList{} << QString();
    QTest::newRow("splitdesk --session") << split << QStringList{"--session", "10d7c2a9e4f1b8"} << splitEntry
                                         << QStringList{} << QString();
    // Scale settings Qt cannot work with are named, then left out: the
    // window opens at the screen's own scale.
    QTest::newRow("QT_SCALE_FACTOR=0") << till << QStringList{} << tillEntry << QStringList{"QT_SCALE_FACTOR=0"}
                                       << "tilldesk: ignoring QT_SCALE_FACTOR \"0\": not a number greater than 0";
    QTest::newRow("QT_SCALE_FACTOR=deux")
        << split << QStringList{} << splitEntry << QStringList{"QT_SCALE_FACTOR=deux"}
        << "splitdesk: ignoring QT_SCALE_FACTOR \"deux\": not a number greater than 0";
    QTest::newRow("QT_SCREEN_SCALE_FACTORS with a 0")
        << till << QStringList{} << tillEntry << QStringList{"QT_SCREEN_SCALE_FACTORS=screen0=0"}
        << "tilldesk: ignoring QT_SCREEN_SCALE_FACTORS entry \"screen0=0\": not a number greater than 0";
}

void TestPrograms::opensItsWindow()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, desktopEntry);
    QFETCH(QStringList, environment);
    QFETCH(QString, warning);

    QProcess process;
    QProcessEnvironment env = m_x->environment();
    // Splits at the first "=" only, since a value may hold another:
    // "QT_SCREEN_SCALE_FACTORS=screen0=0" sets that variable to "screen0=0".
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));

    QString info;
    QString wmClass;
    QString sizeHints;
    QElapsedTimer waited;
    waited.start();
    // Polls until the window is viewable, but gives up after 30 seconds, or at once when the
    // program ends, so that a crash at start does not cost the whole wait.
    while (waited.elapsed() < 30000 && process.state() == QProcess::Running) {
        info = m_x->windowInfo(QStringLiteral("Banque TALVO"));
        if (info.contains(QLatin1String("Map State: IsViewable"))) {
            // The properties are read while the window is still there; the program is stopped
            // before they are checked.
            wmClass = m_x->windowProperty(QStringLiteral("Banque TALVO"), QStringLiteral("WM_CLASS"));
            sizeHints = m_x->windowProperty(QStringLiteral("Banque TALVO"), QStringLiteral("WM_NORMAL_HINTS"));
            break;
        }
        // Waits with the event loop running, which lets QProcess notice that the program has
        // ended. A plain sleep would leave state() at Running.
        QTest::qWait(50);
    }
    // Noted before terminate(), after which a stopped program would look the same as one that
    // ended too early. The checks wait until the program has been told to stop, because a failed
    // one returns from the function at once.
    const bool running = process.state() == QProcess::Running;
    process.terminate();
    process.waitForFinished(5000);

    // Comes first so that an early exit is reported as such, not as a missing window.
    QVERIFY2(running, "the program ended before its window was mapped");
    QVERIFY2(info.contains(QLatin1String("Map State: IsViewable")), qPrintable(info));
    // The rows with a bad scale setting expect this same size, so a setting that took effect after
    // all would show here.
    QCOMPARE(field(info, QStringLiteral("Width")), 626);
    QCOMPARE(field(info, QStringLiteral("Height")), 299);
    // A window the size of its layout: the window manager may neither
    // resize nor maximise it.
    QVERIFY2(sizeHints.contains(QLatin1String("program specified minimum size: 626 by 299")), qPrintable(sizeHints));
    QVERIFY2(sizeHints.contains(QLatin1String("program specified maximum size: 626 by 299")), qPrintable(sizeHints));
    // Split into lines so that the warning must match one whole line. Other lines are allowed, and
    // rows without a warning do not look at standard error.
    const QStringList errors = QString::fromLocal8Bit(process.readAllStandardError()).split(QLatin1Char('\n'));
    if (!warning.isEmpty())
        QVERIFY2(errors.contains(warning), qPrintable(errors.join(QLatin1Char('\n'))));

    // The desktop entry finds the running window by its class.
    QFile entry(desktopEntry);
    QVERIFY2(entry.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(desktopEntry));
    const QRegularExpressionMatch startupClass =
        QRegularExpression(QStringLiteral("^StartupWMClass=(.*)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(entry.readAll()));
    QVERIFY(startupClass.hasMatch());
    // WM_CLASS lists the instance name, then the class, each in quotes. Only the second is
    // compared: for StartupWMClass=Foo the text must end in `, "Foo"`.
    QVERIFY2(wmClass.endsWith(QStringLiteral(", \"%1\"").arg(startupClass.captured(1))), qPrintable(wmClass));
}

void TestPrograms::withoutAWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");    // empty: none at all; "(empty)": an empty name
    QTest::addColumn<QString>("outputFile"); // empty: read by the test
    // In the rows below, 0 goes with a request that was answered, 2 with a refused argument, and 1
    // with a display that cannot be opened or output that cannot be written.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString till = testedprograms::tilldesk();
    const QString split = testedprograms::splitdesk();
    // No display is set here, so the version and the help must be answered before the program
    // tries to open one.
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
    // There is no display in this row either: the argument has to be refused first, or the status
    // would be 1.
    QTest::newRow("an unknown argument")
        << till << QStringList{"foo"} << ""
        << "" << 2 << ""
        << "tilldesk: unknown argument 'foo'\nTry 'tilldesk --help' for more information.\n";
    // Only the option is named in the message, not the "X" after it.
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
        << "splitdesk: cannot open a display: could not connect to display \":4711\"\n";
    // DISPLAY set to nothing is not the same as DISPLAY unset: the program tries to connect and
    // reports the empty name.
    QTest::newRow("an empty display name") << till << QStringList{} << "(empty)"
                                           << "" << 1 << ""
                                           << "tilldesk: cannot open a display: could not connect to display \"\"\n";
    // On Linux /dev/full can be opened, but writes to it fail for lack of space. The program has
    // to notice that and not end with 0.
    QTest::newRow("tilldesk --version into a full disk")
        << till << QStringList{"--version"} << ""
        << "/dev/full" << 1 << ""
        << "tilldesk: cannot write to standard output: No space left on device\n";
    QTest::newRow("splitdesk --help into a full disk")
        << split << QStringList{"--help"} << ""
        << "/dev/full" << 1 << ""
        << "splitdesk: cannot write to standard output: No space left on device\n";
}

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
    // Any of these, left over from the tester's own desktop, could lead the program to a display
    // or another platform and change the expected message.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display == QLatin1String("(empty)") ? QString() : display);
    QProcess process;
    process.setProcessEnvironment(env);
    // Has to be set before start(). The output then goes to the file, so these rows expect nothing
    // on the standard output read below.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    // A program that opens a window or hangs instead of ending fails here after 20 seconds.
    QVERIFY(process.waitForFinished(20000));
    // Ended by itself, not by a signal or an abort.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // The exit code means something only after a normal exit, so that is checked first.
    QCOMPARE(process.exitCode(), status);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), out);
    // The whole text is compared, so even one stray warning from a library fails the row, unlike
    // in opensItsWindow.
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err);
}

// The test needs an event loop for its waiting but no display of its own, so it runs with a core
// application only.
QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
