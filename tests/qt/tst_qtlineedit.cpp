#include "qtreleases.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

// Qt's own accessible interface for a line edit, on the Qt this runs on:
// whether it still has the faults that the amount box's own interface is
// there for, and whether the forms layer replaces it exactly where it does.
class TestQtLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void ownInterfaceExactlyWhereQtsIsFaulty();
};

namespace {

const QString text = QStringLiteral("125");

// Asks Qt's own interface for the word at the end of the text, and before
// and after it, as Orca does on Ctrl+Left and Ctrl+Right. Run in a process
// of its own, since it may never come back.
int askForWordsAtEveryOffset()
{
    QWidget window;
    auto *box = new QLineEdit(text, &window);
    window.show();
    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(box)->textInterface();
    for (int offset = 0; offset <= int(text.size()); ++offset) {
        int start = 0;
        int end = 0;
        iface->textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
        iface->textBeforeOffset(offset, QAccessible::WordBoundary, &start, &end);
        iface->textAfterOffset(offset, QAccessible::WordBoundary, &start, &end);
    }
    return 0;
}

bool wordsFreeze()
{
    QProcess probe;
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--ask-for-words")});
    if (!probe.waitForStarted(5000))
        return true;
    const bool answered =
        probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    if (!answered) {
        probe.kill();
        probe.waitForFinished();
    }
    return !answered;
}

// Orca reads a selection run by run of attributes; a run that does not
// hold the character asked for makes it drop that character ("12 selected"
// for "125").
bool attributeRunsMissCharacters()
{
    QWidget window;
    auto *box = new QLineEdit(text, &window);
    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(box)->textInterface();
    for (int offset = 0; offset < int(text.size()); ++offset) {
        int start = -1;
        int end = -1;
        iface->attributes(offset, &start, &end);
        if (!(start <= offset && offset < end))
            return true;
    }
    return false;
}

} // namespace

void TestQtLineEdit::ownInterfaceExactlyWhereQtsIsFaulty()
{
    const bool freezes = wordsFreeze();
    const bool missesCharacters = attributeRunsMissCharacters();
    qInfo() << "Qt" << qVersion() << "line edit: words freeze" << freezes << "attribute runs miss characters"
            << missesCharacters;
    QCOMPARE(qtreleases::amountBoxNeedsOwnInterface, freezes || missesCharacters);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && QByteArrayView(argv[1]) == "--ask-for-words")
        return askForWordsAtEveryOffset();
    TestQtLineEdit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtlineedit.moc"
