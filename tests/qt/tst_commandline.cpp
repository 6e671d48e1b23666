/*
 * Checks the decision taken from the command line: run the program, or end it with a status and a
 * text. readCommandLine is tested as a plain function, its result holding the status and both
 * texts, so nothing is printed. answerCommandLine is given real streams, to see what happens when
 * the answer itself cannot be written. Both receive the same program description and the same list
 * of Qt options allowed through.
 */
#include "commandline.h"
#include "passthroughoptions.h"

#include <QTest>

#include <array>
#include <string_view>
#include <vector>

// Lets a whole argument list be one column of the test table.
Q_DECLARE_METATYPE(std::vector<std::string_view>)

// What the programs make of their command line, before any window exists.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void qtOptions_data();
    void qtOptions();
    void noOtherQtOption();
    void answersThatCannotBeWritten_data();
    void answersThatCannotBeWritten();
};

namespace {

// The name and version given here come back in the expected texts, as "tilldesk 1.00" and at the
// start of each error.
const ProgramInfo tilldesk{"tilldesk", "1.00", "fr.banquetalvo.tilldesk", "The Banque TALVO cash dispenser."};
// The options the Qt start lets pass, as it reads them.
constexpr std::span<const std::string_view> platformOptions = qtPassThroughOptions;
// Ends each of the refusals expected here, after the line that says what was wrong.
const QString hint = "Try 'tilldesk --help' for more information.\n";

} // namespace

// Three outcomes are covered: the program runs with status 0 and no text, it answers on standard
// output with status 0, or it refuses on standard error with status 2.
void TestCommandLine::arguments_data()
{
    // The column holds views, which do not own their characters. The literals last as long as the
    // program; a text built here has to be static to be still there when arguments() reads the
    // row.
    QTest::addColumn<std::vector<std::string_view>>("arguments");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString usage = "Usage: tilldesk [--help | --version]\nThe Banque TALVO cash dispenser.\n"
                          "It opens its window and takes no other argument.\n";
    QTest::newRow("none") << std::vector<std::string_view>{} << true << 0 << ""
                          << "";
    QTest::newRow("--version") << std::vector<std::string_view>{"--version"} << false << 0 << "tilldesk 1.00\n"
                               << "";
    QTest::newRow("--help") << std::vector<std::string_view>{"--help"} << false << 0 << usage << "";
    QTest::newRow("a word") << std::vector<std::string_view>{"foo"} << false << 2 << ""
                            << "tilldesk: unknown argument 'foo'\n" + hint;
    QTest::newRow("Qt's title option") << std::vector<std::string_view>{"-qwindowtitle", "X"} << false << 2 << ""
                                       << "tilldesk: unknown argument '-qwindowtitle'\n" + hint;
    // Each option takes the argument after it as its value, so "xcb" and ":3" are not themselves
    // judged as unknown arguments.
    QTest::newRow("-platform and -display pass")
        << std::vector<std::string_view>{"-platform", "xcb", "-display", ":3"} << true << 0 << ""
        << "";
    QTest::newRow("-platform without its value") << std::vector<std::string_view>{"-platform"} << false << 2 << ""
                                                 << "tilldesk: option '-platform' needs a value\n" + hint;
    // An accepted option does not end the reading: the later argument is still refused, and it
    // alone is named.
    QTest::newRow("an unknown one after a good one")
        << std::vector<std::string_view>{"-platform", "xcb", "--verbose"} << false << 2 << ""
        << "tilldesk: unknown argument '--verbose'\n" + hint;
    QTest::newRow("a restored session") << std::vector<std::string_view>{"-session", "10d7c2a9e4f1b8"} << true << 0
                                        << ""
                                        << "";
    QTest::newRow("a restored session, two dashes")
        << std::vector<std::string_view>{"--session", "10d7c2a9e4f1b8"} << true << 0 << ""
        << "";
    QTest::newRow("-session without its id") << std::vector<std::string_view>{"-session"} << false << 2 << ""
                                             << "tilldesk: option '-session' needs a value\n" + hint;
    // A pasted page is not echoed back whole: 80 characters, then "…".
    static const std::string page(100000, 'x');
    static const std::string eighty(80, 'x');
    static std::string accents;
    // 81 characters, one more than the limit, each of them two bytes in UTF-8. A cut made at 80
    // bytes would keep only 40 of them, and one at an odd byte would split a character.
    for (int i = 0; i < 81; ++i)
        accents += "\u00e9";
    QTest::newRow("a long argument is cut") << std::vector<std::string_view>{page} << false << 2 << ""
                                            << "tilldesk: unknown argument '" + QString(80, 'x') + "\u2026'\n" + hint;
    // The limit itself is allowed: at exactly 80 characters nothing is cut and no "…" is added.
    QTest::newRow("80 characters stay whole") << std::vector<std::string_view>{eighty} << false << 2 << ""
                                              << "tilldesk: unknown argument '" + QString(80, 'x') + "'\n" + hint;
    QTest::newRow("cut between characters, not bytes")
        << std::vector<std::string_view>{accents} << false << 2 << ""
        << "tilldesk: unknown argument '" + QString(80, QChar(0xe9)) + "\u2026'\n" + hint;
    // "foo" alone would give status 2; after --version it is not reported at all.
    QTest::newRow("--version wins over what follows")
        << std::vector<std::string_view>{"--version", "foo"} << false << 0 << "tilldesk 1.00\n"
        << "";
}

void TestCommandLine::arguments()
{
    QFETCH(std::vector<std::string_view>, arguments);
    QFETCH(bool, runs);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // The arguments are passed without the program's own name, which comes from the ProgramInfo.
    const CommandLine line = readCommandLine(tilldesk, arguments, platformOptions);
    QCOMPARE(line.run, runs);
    QCOMPARE(line.exitStatus, status);
    QCOMPARE(QString::fromStdString(line.standardOutput), out);
    QCOMPARE(QString::fromStdString(line.standardError), err);
}

// Qt's options that take a value, written out: each passes with its value
// and is refused without one.
void TestCommandLine::qtOptions_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("-platform") << "-platform";
    QTest::newRow("-display") << "-display";
    QTest::newRow("-session") << "-session";
    QTest::newRow("--session") << "--session";
}

void TestCommandLine::qtOptions()
{
    QFETCH(QString, option);
    // Holds the characters the views below point to, so it has to stay alive through both calls.
    const std::string name = option.toStdString();

    const CommandLine withValue = readCommandLine(tilldesk, std::vector<std::string_view>{name, "x"}, platformOptions);
    QVERIFY(withValue.run);
    QCOMPARE(QString::fromStdString(withValue.standardError), QString());

    // The same option as the last argument, with nothing after it to serve as its value.
    const CommandLine without = readCommandLine(tilldesk, std::vector<std::string_view>{name}, platformOptions);
    QVERIFY(!without.run);
    QCOMPARE(without.exitStatus, 2);
    QCOMPARE(QString::fromStdString(without.standardError), "tilldesk: option '" + option + "' needs a value\n" + hint);
}

// The list holds the rows above and no other option.
void TestCommandLine::noOtherQtOption() { QCOMPARE(platformOptions.size(), std::size_t(4)); }

void TestCommandLine::answersThatCannotBeWritten_data()
{
    QTest::addColumn<std::vector<std::string_view>>("arguments");
    QTest::newRow("--version") << std::vector<std::string_view>{"--version"};
    QTest::newRow("--help") << std::vector<std::string_view>{"--help"};
}

// A script that asks for the version must not take a lost answer for a success, so the failed
// write has to come out as status 1 and a reason on the error stream.
void TestCommandLine::answersThatCannotBeWritten()
{
    QFETCH(std::vector<std::string_view>, arguments);
    // /dev/full takes the open, and fails every write with ENOSPC.
    std::FILE *full = std::fopen("/dev/full", "w");
    QVERIFY(full);
    // A temporary file stands in for standard error, so that the message can be read back.
    std::FILE *error = std::tmpfile();
    QVERIFY(error);
    // So short a text may sit in the stream's buffer until it is flushed, and only then does the
    // device refuse it. Status 1 can be returned only if the flush happens before this call ends.
    const std::optional<int> status = answerCommandLine(tilldesk, arguments, platformOptions, full, error);
    std::fclose(full);
    // Back to the start before reading; the standard also requires a repositioning between writing
    // to a stream and reading from it.
    std::rewind(error);
    char said[256] = {};
    // One byte is left out of the read so the buffer still ends with a nul.
    const std::size_t length = std::fread(said, 1, sizeof said - 1, error);
    std::fclose(error);

    // An optional holding 1, which is different from an empty one: the call has settled the exit
    // status.
    QCOMPARE(status, std::optional<int>(1));
    QCOMPARE(QString::fromUtf8(said, qsizetype(length)),
             QStringLiteral("tilldesk: cannot write to standard output: No space left on device\n"));
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
