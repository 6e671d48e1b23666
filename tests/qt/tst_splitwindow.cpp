/*
 * Drives the breakdown window through its box and its button and compares what it shows, announces
 * and beeps with written answers. Each test gets a window of its own, built and shown beforehand
 * and destroyed afterwards, so no test sees what another left behind. Most go the same way: type a
 * text, click, then read the box and the four count labels. The expected values come from rows
 * written here or from a shared table of cases, and the look of the window is compared with that
 * of the till window.
 */
#include "casetable.h"
#include "form1.h"
#include "formchecks.h"
#include "formwindow.h"
#include "notelayout.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

// The real breakdown window, driven as a user drives it.
class TestSplitWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test, and before each row of a test that has rows; cleanup()
    // follows in the same way.
    void init();
    void cleanup();

    void controlsTakeTheirCounterparts_data();
    void controlsTakeTheirCounterparts();
    void startState();
    void breakdowns_data();
    void breakdowns();
    void breakdownsFromTheTable_data();
    void breakdownsFromTheTable();
    void secondPressLeavesTheBox();
    void textThatIsNotAnAmountEmptiesTheCounts();
    void textThatIsNotAnAmountBeeps();
    void largestCountFits();
    void screenReaderNames();
    void screenReaderHearsEachPress();
    void pastedTexts();
    void aThousandPresses();

private:
    // Looks the control up on each call, so no pointer outlives the window it came from.
    QLineEdit *box() const { return m_window->window().control<QLineEdit>("Text1"); }
    QPushButton *ok() const { return m_window->window().control<QPushButton>("Command1"); }
    QStringList counts() const;
    // Replaces the text and clicks the button, as one full use of the window.
    void press(const QString &text) { formchecks::typeAndClick(box(), ok(), text); }

    // Owned here and renewed by init(); empty between two tests.
    std::unique_ptr<splitdesk::Form1> m_window;
};

namespace {

// From the note of 100 down to the note of 10, the order of the four texts in each expected list.
const QStringList countLabels{"Label2", "Label3", "Label4", "Label5"};

} // namespace

void TestSplitWindow::init()
{
    m_window = std::make_unique<splitdesk::Form1>();
    // Later steps rely on a window that is really shown: focus and visible children are both
    // checked.
    QVERIFY(formchecks::showAndWait(m_window->window()));
}

void TestSplitWindow::cleanup() { m_window.reset(); }

QStringList TestSplitWindow::counts() const { return formchecks::captions(m_window->window(), countLabels); }

// Pairs each control with the one of the till window it must look like. The numbers run in
// opposite ways: Label2 goes with the hundreds and Label5 with the tens.
void TestSplitWindow::controlsTakeTheirCounterparts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("counterpart");
    const std::pair<const char *, const char *> pairs[] = {
        {"Command1", "BoutonRetrait"}, {"Text1", "TextRetrait"}, {"Label5", "Label10"}, {"Label4", "Label20"},
        {"Label3", "Label50"},         {"Label2", "Label100"},   {"Image4", "Image10"}, {"Image3", "Image20"},
        {"Image2", "Image50"},         {"Image1", "Image100"},   {"Label1", "Label1"},
    };
    for (const auto &[name, counterpart] : pairs)
        QTest::newRow(name) << name << counterpart;
}

void TestSplitWindow::controlsTakeTheirCounterparts()
{
    QFETCH(QString, name);
    QFETCH(QString, counterpart);

    // The till window, built from the same layout, is the reference.
    Form till(noteLayout());
    FormWindow &tillWindow = till.window();
    QWidget *mine = m_window->window().control(name.toStdString());
    QWidget *theirs = tillWindow.control(counterpart.toStdString());
    // Both are checked before use, so a name missing from either window fails here instead of
    // crashing below.
    QVERIFY(mine);
    QVERIFY(theirs);
    // Equal class names also mean that when the cast to QLabel below works for one control, it
    // works for the other.
    QCOMPARE(mine->metaObject()->className(), theirs->metaObject()->className());
    QCOMPARE(mine->geometry(), theirs->geometry());
    QCOMPARE(mine->font(), theirs->font());
    QCOMPARE(mine->focusPolicy(), theirs->focusPolicy());
    if (auto *label = qobject_cast<QLabel *>(mine))
        QCOMPARE(label->text(), qobject_cast<QLabel *>(theirs)->text());
    // The same picture, pixel for pixel.
    if (name.startsWith("Image"))
        QCOMPARE(mine->grab().toImage(), theirs->grab().toImage());
    QCOMPARE(m_window->window().size(), tillWindow.size());
    QCOMPARE(m_window->window().windowTitle(), tillWindow.windowTitle());
    const QList<QWidget *> children = m_window->window().findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Eleven is the number of rows above, so a visible control that has no counterpart in the list
    // makes this fail.
    QCOMPARE(std::count_if(children.begin(), children.end(), [](QWidget *child) { return child->isVisible(); }), 11);
}

// The counts start empty rather than at "0", and Tab goes from the box to the button and straight
// back, with no other stop.
void TestSplitWindow::startState()
{
    QCOMPARE(counts(), (QStringList{"", "", "", ""}));
    QCOMPARE(box()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), box());
    QTest::keyClick(box(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok());
    QTest::keyClick(ok(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box());
}

void TestSplitWindow::breakdowns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("shown");
    // The last digit is dropped: 125 becomes 120, paid as 100 + 20.
    QTest::newRow("125 is corrected") << "125"
                                      << "120" << QStringList{"1", "0", "1", "0"};
    QTest::newRow("180 stays") << "180"
                               << "180" << QStringList{"1", "1", "1", "1"};
    // 32767 becomes 32760, which is 327 notes of 100, one of 50 and one of 10.
    QTest::newRow("largest") << "32767"
                             << "32760" << QStringList{"327", "1", "0", "1"};
    // Dropping the digit goes toward zero, so -15 becomes -10 and not -20. A negative amount shows
    // zeros, not empty counts.
    QTest::newRow("-15") << "-15"
                         << "-10" << QStringList{"0", "0", "0", "0"};
}

void TestSplitWindow::breakdowns()
{
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(QStringList, shown);
    press(text);
    // The fetched value hides the method of the same name, hence this->.
    QCOMPARE(this->box()->text(), box);
    QCOMPARE(counts(), shown);
}

// Columns of the table, in order: row name, typed text, box afterwards, counts parted by commas,
// sentence announced, and "beep" or nothing.
void TestSplitWindow::breakdownsFromTheTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("beeps");

    // The table the Windows and web editions' tests read too.
    const CaseTable table(CASES_DIR "/breakdowns.tsv", 6);
    QVERIFY2(table.error().empty(), table.error().c_str());
    for (const std::vector<std::string> &row : table.rows()) {
        // Any other word would pass for a row without a beep, so it is refused before the row is
        // added.
        QVERIFY2(row[5].empty() || row[5] == "beep", row[5].c_str());
        QTest::newRow(row[0].c_str()) << QString::fromStdString(row[1]) << QString::fromStdString(row[2])
                                      << formchecks::cells(row[3], ',') << QString::fromStdString(row[4])
                                      << (row[5] == "beep" ? 1 : 0);
    }
}

void TestSplitWindow::breakdownsFromTheTable()
{
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(QStringList, shown);
    QFETCH(QString, sentence);
    QFETCH(int, beeps);

    int beeped = 0;
    // Set before the press, so that the beep is counted in place of being sounded.
    m_window->setBeep([&beeped] { ++beeped; });
    press(text);
    QCOMPARE(this->box()->text(), box);
    QCOMPARE(counts(), shown);
    formchecks::checkAnnounced(m_window->window(), sentence);
    QCOMPARE(beeped, beeps);
    // The click leaves the focus on the button, even after a text that was refused.
    QCOMPARE(QApplication::focusWidget(), ok());
}

// The corrected 120 is itself a whole number of tens, so pressing again must change neither the
// box nor the counts.
void TestSplitWindow::secondPressLeavesTheBox()
{
    press("125");
    QCOMPARE(box()->text(), QString("120"));
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(box()->text(), QString("120"));
    QCOMPARE(counts(), (QStringList{"1", "0", "1", "0"}));
}

void TestSplitWindow::textThatIsNotAnAmountEmptiesTheCounts()
{
    // Fills the counts first; without this press they would be empty already and the check would
    // prove nothing.
    press("180");
    press("cent vingt");
    QCOMPARE(box()->text(), QString("cent vingt"));
    QCOMPARE(counts(), (QStringList{"", "", "", ""}));
    // Enter presses nothing, as in the till window.
    press("180");
    // The box is changed without a press, so the counts of 180 must stay after Enter. Had Enter
    // pressed the button, 90 would show 0, 1, 2, 0.
    box()->setText("90");
    QTest::keyClick(box(), Qt::Key_Return);
    QCOMPARE(counts(), (QStringList{"1", "1", "1", "1"}));
}

void TestSplitWindow::textThatIsNotAnAmountBeeps()
{
    int beeps = 0;
    m_window->setBeep([&beeps] { ++beeps; });
    press("125");
    QCOMPARE(beeps, 0);
    press("cent vingt");
    QCOMPARE(beeps, 1);
    // The same bad text beeps again on a second press. The counter is never reset, so each
    // expected value includes the beeps before it.
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(beeps, 2);
    press("");
    QCOMPARE(beeps, 3);
}

void TestSplitWindow::largestCountFits()
{
    // 327 is the largest count there can be, from 32767; the others add texts of one, two and
    // three digits.
    const QStringList texts = formchecks::countsUpTo(20) + QStringList{"36", "99", "100", "327"};
    for (const QString &name : countLabels)
        QCOMPARE(formchecks::firstTextThatDoesNotFit(m_window->window().control<QLabel>(name.toStdString()), texts),
                 QString());
}

// A count label has its number as its name, and its description says which note is counted. The
// name therefore has to follow each press, as the last check shows.
void TestSplitWindow::screenReaderNames()
{
    using formchecks::accessibleDescription;
    using formchecks::accessibleName;
    QCOMPARE(accessibleName(box()), QString("Combien voulez-vous rétirer?"));
    QCOMPARE(accessibleName(m_window->window().control("Image1")), QString("Billet de 100 euros"));
    QCOMPARE(accessibleName(m_window->window().control("Image4")), QString("Billet de 10 euros"));
    QCOMPARE(accessibleDescription(m_window->window().control("Label2")), QString("Billets de 100 euros"));
    QCOMPARE(accessibleDescription(m_window->window().control("Label5")), QString("Billets de 10 euros"));
    press("180");
    QCOMPARE(accessibleName(m_window->window().control("Label3")), QString("1"));
}

void TestSplitWindow::screenReaderHearsEachPress()
{
    press("125");
    formchecks::checkAnnounced(m_window->window(),
                               QString("Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros"));
    press("cent");
    formchecks::checkAnnounced(m_window->window(), QString("Montant invalide"));
    press("-15");
    // The sentence gives the corrected amount, -10, and not the -15 that was typed.
    formchecks::checkAnnounced(m_window->window(), QString("Montant -10 : Aucun billet"));
}

void TestSplitWindow::pastedTexts()
{
    // 99997 zeros and three digits make 100000 characters, more than the 32767 a QLineEdit takes
    // by default. The box must keep them all, and the amount must still read as 125.
    const QString amount = QString(99997, QLatin1Char('0')) + "125";
    QApplication::clipboard()->setText(amount);
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box()->text(), amount);
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(box()->text(), QString("120"));
    QCOMPARE(counts(), (QStringList{"1", "0", "1", "0"}));

    // Far out of range and ending in control characters: the text must come through the paste
    // unchanged and stay in the box when it is refused.
    const QString junk = QString(100000, QLatin1Char('9')) + QString::fromUtf8("\x01\x1b");
    QApplication::clipboard()->setText(junk);
    box()->clear();
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(box()->text(), junk);
    QCOMPARE(counts(), (QStringList{"", "", "", ""}));
}

void TestSplitWindow::aThousandPresses()
{
    // What the box and the counts must show after each amount, written out:
    // the window keeps nothing from one press to the next.
    struct Press
    {
        QString typed;
        QString box;
        QStringList counts;
    };
    const QStringList emptied{"", "", "", ""};
    // Valid, negative, empty and bad texts are mixed, so that a value left over from one press
    // would show in the next. Empty counts mean no amount was read; zeros mean an amount that pays
    // nothing.
    const QList<Press> presses{
        {"32767", "32760", {"327", "1", "0", "1"}}, {"125", "120", {"1", "0", "1", "0"}}, {"", "", emptied},
        {"-15", "-10", {"0", "0", "0", "0"}},       {"9,5", "0", {"0", "0", "0", "0"}},   {"x", "x", emptied},
        {"180", "180", {"1", "1", "1", "1"}},
    };
    for (int press = 0; press < 1000; ++press) {
        // Goes round the seven entries, so the first one also gets tried after the last.
        const Press &next = presses[press % presses.size()];
        box()->setText(next.typed);
        QTest::mouseClick(ok(), Qt::LeftButton);
        QCOMPARE(box()->text(), next.box);
        QCOMPARE(counts(), next.counts);
    }
}

// Makes the application object that the widgets, the focus and the clipboard need.
QTEST_MAIN(TestSplitWindow)
#include "tst_splitwindow.moc"
