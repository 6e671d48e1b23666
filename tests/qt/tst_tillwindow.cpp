/*
 * Shows a real `Form1` window, presses its controls with simulated keys, clicks and clipboard
 * pastes, and compares what it then shows with expected values. A new window is built before each
 * test function and each data row, so stocks never carry over from one to the next. Typical
 * withdrawals go in through `withdraw` and are read back through `captions` and `label`, with a
 * `_data` partner supplying the inputs where a test has several cases. Other tests question the
 * window through Qt's accessibility interfaces, as a screen reader would. The last one keeps a
 * separate count of the notes beside the window and compares both after every press.
 */
#include "casetable.h"
#include "form1.h"
#include "formchecks.h"
#include "formwindow.h"
#include "layoutpixels.h"
#include "tillrule.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>
#include <optional>

// The real till window, driven as a user drives it.
class TestTillWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this pair around every test function, and around every row of a function that
    // has data. The helpers below dereference `m_window`, so they work only between the two.
    void init();
    void cleanup();

    void window();
    // Qt Test pairs functions by name: a slot ending in `_data` fills the table, then the slot
    // without the suffix runs once for each row.
    void controls_data();
    void controls();
    void startState();
    void withdrawals_data();
    void withdrawals();
    void withdrawalsFromTheTable_data();
    void withdrawalsFromTheTable();
    void tabGoesBetweenBoxAndButton();
    void enterPressesNothing();
    void enterOnOkPressesIt();
    void windowIconHasBothSizes();
    void fonts_data();
    void fonts();
    void everyTextFits();
    void screenReaderNames();
    void screenReaderHearsEachPress();
    void windowIsAFrame();
    void amountBoxTextAtEveryOffset_data();
    void amountBoxTextAtEveryOffset();
    void amountBoxSelection();
    void amountBoxEditedByAssistiveTools();
    void amountBoxCharacterPlaces_data();
    void amountBoxCharacterPlaces();
    void pastedTexts_data();
    void pastedTexts();
    void aThousandPresses();

private:
    QLabel *label(const char *name) const { return m_window->window().control<QLabel>(name); }
    QLineEdit *box() const { return m_window->window().control<QLineEdit>("TextRetrait"); }
    QPushButton *ok() const { return m_window->window().control<QPushButton>("BoutonRetrait"); }
    void withdraw(const QString &text) { formchecks::typeAndClick(box(), ok(), text); }
    QStringList captions(const QStringList &names) const { return formchecks::captions(m_window->window(), names); }
    // Withdraws each of `texts` in turn, then compares what the window shows.
    void withdrawAll(const QStringList &texts, const QStringList &paid, const QString &message,
                     const QStringList &left);

    // Owns the window of the current test or row. The till's stocks live as long as it does.
    std::unique_ptr<tilldesk::Form1> m_window;
};

namespace {

// Both lists run from 100 down to 10. The `paid` and `left` columns of the data rows, the sum in
// `withdrawals` and the arrays of `CountedTill` rely on this order.
const QStringList paidLabels{"Label100", "Label50", "Label20", "Label10"};
const QStringList leftLabels{"LabelPile100", "LabelPile50", "LabelPile20", "LabelPile10"};

} // namespace

// A failing QCOMPARE returns from this helper only, not from the test that called it, so callers
// must look at `QTest::currentTestFailed()` before going on. `texts` must hold at least one entry,
// because `last()` is taken from it.
void TestTillWindow::withdrawAll(const QStringList &texts, const QStringList &paid, const QString &message,
                                 const QStringList &left)
{
    // The presses share one till, so stocks add up over the list while the captions compared below
    // are those of the last press.
    for (const QString &text : texts)
        withdraw(text);
    QCOMPARE(captions(paidLabels), paid);
    QCOMPARE(label("LabelMessage")->text(), message);
    QCOMPARE(captions(leftLabels), left);
    // A press leaves the typed text in the box.
    QCOMPARE(box()->text(), texts.last());
}

void TestTillWindow::init()
{
    // If the window does not come up, the failure here makes Qt Test skip the test function
    // itself.
    m_window = std::make_unique<tilldesk::Form1>();
    QVERIFY(formchecks::showAndWait(m_window->window()));
}

// Destroys the window now rather than when the next one replaces it, so two windows never exist
// together.
void TestTillWindow::cleanup() { m_window.reset(); }

void TestTillWindow::window()
{
    QCOMPARE(m_window->window().windowTitle(), QString("Banque TALVO"));
    QCOMPARE(m_window->window().size(), QSize(layoutpixels::clientWidth, layoutpixels::clientHeight));
    // Created in stored order, which is also the order children are kept in.
    // The controls shown; the announcer beside them is never shown.
    QStringList names;
    // `findChildren` follows the order of the child list, so creating, raising or lowering a
    // control in another order changes `names`. A child counts as visible only while its parent is
    // shown, which `init` has seen to.
    for (const QWidget *child : m_window->window().findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            names << child->objectName();
    }
    QCOMPARE(names, (QStringList{"BoutonRetrait", "TextRetrait", "LabelPile10", "LabelPile20", "LabelPile50",
                                 "LabelPile100", "LabelMessage", "Label10", "Label20", "Label50", "Label100", "Image10",
                                 "Image20", "Image50", "Image100", "Label1"}));
}

void TestTillWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QRect>("geometry");

    // The layout in pixels, in stored order, as it must come out on screen.
    static const char *const classes[] = {"QPushButton", "QLineEdit", "QLabel", "PictureBox"};
    // `place.kind` is used as an index into `classes`, so the array must keep the order of that
    // enum. `place.till` is both the row's title and the object name looked up.
    for (const layoutpixels::Place &place : layoutpixels::controls)
        QTest::newRow(place.till) << place.till << QByteArray(classes[int(place.kind)])
                                  << QRect(place.left, place.top, place.width, place.height);
}

void TestTillWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, kind);
    QFETCH(QRect, geometry);

    QWidget *widget = m_window->window().control(name.toStdString());
    QVERIFY(widget);
    // The meta-object names the nearest class that carries Q_OBJECT, so a subclass without the
    // macro would be reported under its base class.
    QCOMPARE(QByteArray(widget->metaObject()->className()), kind);
    QCOMPARE(widget->geometry(), geometry);
}

void TestTillWindow::startState()
{
    QCOMPARE(captions(leftLabels), (QStringList{"20", "20", "20", "20"}));
    // Blank means that nothing was paid. After a successful withdrawal, a note that was not used
    // shows "0" instead.
    QCOMPARE(captions(paidLabels), (QStringList{"", "", "", ""}));
    QCOMPARE(label("LabelMessage")->text(), QString());
    QCOMPARE(label("Label1")->text(), QString("Combien voulez-vous rétirer?"));
    QCOMPARE(ok()->text(), QString("Ok"));
    QCOMPARE(box()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), box());
}

void TestTillWindow::withdrawals_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("paid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("left");

    // 125 is cut to 120 and paid as 100 + 20, so those two stocks drop from 20 to 19.
    QTest::newRow("125") << QStringList{"125"} << QStringList{"1", "0", "1", "0"} << "Valeur arrondi à 120"
                         << QStringList{"19", "20", "19", "20"};
    // 180 is paid as 100 + 50 + 20 + 10, then 90 as 50 + 20 + 20. The stocks become 19, 20 - 1 - 1
    // = 18, 20 - 1 - 2 = 17 and 19, and no message appears because neither amount was rounded.
    QTest::newRow("two in a row") << QStringList{"180", "90"} << QStringList{"0", "1", "2", "0"} << ""
                                  << QStringList{"19", "18", "17", "19"};
    // 3000 takes all twenty 100s and all twenty 50s. What is left is 20 × 20 + 20 × 10 = 600, so
    // 700 is refused and the paid captions of the first press are cleared.
    QTest::newRow("above the total") << QStringList{"3000", "700"} << QStringList{"", "", "", ""}
                                     << "Pas assez d'argent en caisse : maximum 600"
                                     << QStringList{"0", "0", "20", "20"};
    // The first press pays one note of each kind. The refused second one blanks the paid captions
    // but leaves the stocks at 19.
    QTest::newRow("not an amount") << QStringList{"180", "cent"} << QStringList{"", "", "", ""} << "Montant invalide"
                                   << QStringList{"19", "19", "19", "19"};
}

void TestTillWindow::withdrawals()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, paid);
    QFETCH(QString, message);
    QFETCH(QStringList, left);

    withdrawAll(texts, paid, message, left);
    // Without this check the test would carry on after a mismatch reported inside `withdrawAll`.
    if (QTest::currentTestFailed())
        return;
    // Ties the captions to the till behind them. For the "125" row the sum is 1900 + 1000 + 380 +
    // 200 = 3480.
    QCOMPARE(m_window->till().total(),
             Amount(left[0].toInt() * 100 + left[1].toInt() * 50 + left[2].toInt() * 20 + left[3].toInt() * 10));
}

void TestTillWindow::withdrawalsFromTheTable_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("paid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("sentence");

    // The table the Windows and web editions' tests read too.
    const CaseTable table(CASES_DIR "/withdrawals.tsv", 6);
    // Ends the function with the table's own error text before any row is read.
    QVERIFY2(table.error().empty(), table.error().c_str());
    using formchecks::cells;
    // The columns are title, texts, notes paid, message, notes left and spoken sentence. Texts are
    // separated by '|', the two lists of counts by ','.
    for (const std::vector<std::string> &row : table.rows())
        QTest::newRow(row[0].c_str()) << cells(row[1], '|') << cells(row[2], ',') << QString::fromStdString(row[3])
                                      << cells(row[4], ',') << QString::fromStdString(row[5]);
}

void TestTillWindow::withdrawalsFromTheTable()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, paid);
    QFETCH(QString, message);
    QFETCH(QStringList, left);
    QFETCH(QString, sentence);

    withdrawAll(texts, paid, message, left);
    if (QTest::currentTestFailed())
        return;
    // Checks the announcement of the last press, since earlier ones in the row have been followed
    // by others.
    formchecks::checkAnnounced(m_window->window(), sentence);
    QCOMPARE(QApplication::focusWidget(), ok());
}

// The box and the button are the only two stops, so Tab from "Ok" wraps round to the box, and
// going backwards from the box lands on "Ok".
void TestTillWindow::tabGoesBetweenBoxAndButton()
{
    QCOMPARE(QApplication::focusWidget(), box());
    QTest::keyClick(box(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok());
    QTest::keyClick(ok(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box());
    QTest::keyClick(box(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ok());
}

// Key_Return is the main key and Key_Enter the one on the keypad; both are tried. The box holds a
// valid amount, so an unwanted press would show up in the captions and in the till.
void TestTillWindow::enterPressesNothing()
{
    QTest::keyClicks(box(), "125");
    QTest::keyClick(box(), Qt::Key_Return);
    QTest::keyClick(box(), Qt::Key_Enter);
    QCOMPARE(captions(paidLabels), (QStringList{"", "", "", ""}));
    QCOMPARE(label("LabelMessage")->text(), QString());
    QCOMPARE(m_window->till(), Till::full());
    QVERIFY(!ok()->isDefault());
}

void TestTillWindow::enterOnOkPressesIt()
{
    QTest::keyClicks(box(), "125");
    QTest::keyClick(box(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok());
    QTest::keyClick(ok(), Qt::Key_Return);
    QCOMPARE(label("LabelMessage")->text(), QString("Valeur arrondi à 120"));
    QCOMPARE(captions(paidLabels), (QStringList{"1", "0", "1", "0"}));
    // The box still holds 125, so this second press withdraws it again and takes the 100s and 20s
    // from 19 to 18.
    QTest::keyClick(ok(), Qt::Key_Enter);
    QCOMPARE(captions(leftLabels), (QStringList{"18", "20", "18", "20"}));
}

void TestTillWindow::windowIconHasBothSizes()
{
    // Given once the first frame is drawn.
    const auto sizes = [this] { return m_window->window().windowIcon().availableSizes(); };
    // The macro keeps evaluating the condition while events are processed, so `sizes` is a lambda
    // that asks the window afresh at each try.
    QTRY_VERIFY2(sizes().contains(QSize(16, 16)) && sizes().contains(QSize(32, 32)),
                 qPrintable(QDebug::toString(sizes())));
}

void TestTillWindow::fonts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("the prompt") << "Label1" << 12 << true;
    QTest::newRow("the box") << "TextRetrait" << 8 << false;
    QTest::newRow("Ok") << "BoutonRetrait" << 8 << false;
    QTest::newRow("the message") << "LabelMessage" << 8 << false;
    // The labels are taken from the shared lists, so a label added there is checked here as well.
    for (const QString &name : paidLabels)
        QTest::newRow(qPrintable("notes paid, " + name)) << name << 24 << false;
    for (const QString &name : leftLabels)
        QTest::newRow(qPrintable("notes left, " + name)) << name << 8 << false;
}

void TestTillWindow::fonts()
{
    QFETCH(QString, control);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    // The font the control is drawn with, as the font system resolved it:
    // "MS Sans Serif" where it is installed, else the face of close metrics
    // that the set-up and the package bring (fonts-liberation2).
    const QFontInfo drawn(m_window->window().control(control.toStdString())->font());
    const QString expected = QFontDatabase::families().contains("MS Sans Serif") ? "MS Sans Serif" : "Liberation Sans";
    QCOMPARE(drawn.family(), expected);
    QCOMPARE(drawn.pointSize(), pointSize);
    QCOMPARE(drawn.bold(), bold);
    QCOMPARE(drawn.italic(), false);
}

// The helper returns the first text that is too large for the label, or an empty string when all
// of them fit. A failure therefore prints the offending text.
void TestTillWindow::everyTextFits()
{
    using formchecks::firstTextThatDoesNotFit;
    // Stocks start at 20 and withdrawals only lower them, so no caption, paid or left, needs a
    // count above 20.
    const QStringList counts = formchecks::countsUpTo(20);
    for (const QString &name : paidLabels + leftLabels)
        QCOMPARE(firstTextThatDoesNotFit(label(name.toUtf8().constData()), counts), QString());

    QCOMPARE(firstTextThatDoesNotFit(label("LabelMessage"), formchecks::longestMessages()), QString());
    QCOMPARE(firstTextThatDoesNotFit(label("Label1"), {label("Label1")->text()}), QString());
}

void TestTillWindow::screenReaderNames()
{
    using formchecks::accessibleDescription;
    using formchecks::accessibleName;

    // The box has no caption of its own, so its name is the text of the prompt label.
    QCOMPARE(accessibleName(box()), QString("Combien voulez-vous rétirer?"));
    QCOMPARE(accessibleName(m_window->window().control("Image100")), QString("Billet de 100 euros"));
    QCOMPARE(accessibleName(m_window->window().control("Image10")), QString("Billet de 10 euros"));
    QCOMPARE(accessibleDescription(label("Label50")), QString("Billets de 50 euros payés"));
    QCOMPARE(accessibleDescription(label("LabelPile20")), QString("Billets de 20 euros restants"));
    QCOMPARE(accessibleDescription(label("LabelMessage")), QString("Message"));

    // A count alone does not say which note it belongs to. The name follows the caption as it
    // changes, while the description carries the fixed meaning.
    withdraw("125");
    QCOMPARE(accessibleName(label("Label100")), QString("1"));
    QCOMPARE(accessibleName(label("LabelPile100")), QString("19"));
    QCOMPARE(accessibleName(label("LabelMessage")), QString("Valeur arrondi à 120"));
}

void TestTillWindow::screenReaderHearsEachPress()
{
    // Nothing has been announced before the first press.
    formchecks::checkAnnounced(m_window->window(), QString());
    withdraw("125");
    formchecks::checkAnnounced(
        m_window->window(),
        QString("Valeur arrondi à 120. 1 billet de 100 euros, 1 billet de 20 euros. Restent 19 "
                "billets de 100 euros, 20 billets de 50 euros, 19 billets de 20 euros, 20 billets de "
                "10 euros"));
    // The first press left 3600 - 120 = 3480, so 3610 is refused and the sentence is the message
    // alone, without the counts.
    withdraw("3610");
    formchecks::checkAnnounced(m_window->window(), QString("Pas assez d'argent en caisse : maximum 3480"));
    withdraw("cent");
    formchecks::checkAnnounced(m_window->window(), QString("Montant invalide"));
    // Spoken where the user is: the focus stays on "Ok".
    QCOMPARE(QApplication::focusWidget(), ok());
    // The captions shown are not changed by it.
    QCOMPARE(label("LabelMessage")->text(), QString("Montant invalide"));
}

void TestTillWindow::windowIsAFrame()
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&m_window->window());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString("Banque TALVO"));
}

void TestTillWindow::amountBoxTextAtEveryOffset_data()
{
    QTest::addColumn<QString>("text");
    // An empty text still has one offset to ask about, 0, which is also its end.
    QTest::newRow("empty") << "";
    QTest::newRow("125") << "125";
    QTest::newRow("blanks and a decimal part") << "  129,6 ";
    QTest::newRow("two sentences") << "12. Cent vingt!";
    // Makes 6 × 5001 × 3 = 90018 text queries below, so an answer that becomes slow on long text
    // runs into the time limit.
    QTest::newRow("long") << QString(5000, QLatin1Char('9'));
}

void TestTillWindow::amountBoxTextAtEveryOffset()
{
    QFETCH(QString, text);
    box()->setText(text);
    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(box())->textInterface();
    QVERIFY(iface);
    QCOMPARE(iface->characterCount(), int(text.size()));

    // Every question a screen reader may ask, at every offset, the end
    // included, must be answered, and at once.
    QElapsedTimer clock;
    clock.start();
    const int length = int(text.size());
    for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                            QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
        for (int offset = 0; offset <= length; ++offset) {
            for (int ask = 0; ask < 3; ++ask) {
                // Starting from -1 makes an answer that leaves the range unset fail the check
                // below.
                int start = -1;
                int end = -1;
                const QString piece = ask == 0   ? iface->textAtOffset(offset, type, &start, &end)
                                      : ask == 1 ? iface->textBeforeOffset(offset, type, &start, &end)
                                                 : iface->textAfterOffset(offset, type, &start, &end);
                // Ranges are half open: `end` is one past the last character. The returned piece
                // must be exactly that slice, so an empty answer needs `start == end`.
                QVERIFY(0 <= start && start <= end && end <= length);
                QCOMPARE(piece, text.mid(start, end - start));
                // Only a piece asked for at an offset has to contain it, and at the very end there
                // is no character to contain.
                if (ask == 0 && offset < length && type != QAccessible::NoBoundary)
                    QVERIFY2(start <= offset && offset < end, qPrintable(QString("offset %1").arg(offset)));
            }
            int start = -1;
            int end = -1;
            iface->attributes(offset, &start, &end);
            if (offset < length)
                QVERIFY(start <= offset && offset < end);
            // The clock is started once before the loops, so the 20 seconds cover the whole row
            // and not a single query.
            QVERIFY(clock.elapsed() < 20000);
        }
    }
}

void TestTillWindow::amountBoxSelection()
{
    QTest::keyClicks(box(), "125");
    QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(box())->textInterface();
    int start = -1;
    int end = -1;
    QCOMPARE(iface->selectionCount(), 1);
    iface->selection(0, &start, &end);
    QCOMPARE(iface->text(start, end), QString("125"));
    // The run of attributes holds the last selected character too.
    iface->attributes(2, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 3));
    // Offset 3 is just past the last character: no word stands there, the word before it is "125",
    // and the line still includes that place.
    QCOMPARE(iface->textAtOffset(3, QAccessible::WordBoundary, &start, &end), QString());
    QCOMPARE(iface->textBeforeOffset(3, QAccessible::WordBoundary, &start, &end), QString("125"));
    QCOMPARE(iface->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QString("125"));
    QCOMPARE(iface->textAtOffset(3, QAccessible::LineBoundary, &start, &end), QString("125"));
    QCOMPARE(QAccessible::queryAccessibleInterface(box())->text(QAccessible::Value), QString("125"));
}

void TestTillWindow::amountBoxEditedByAssistiveTools()
{
    // What an on-screen keyboard or voice control does through the box's
    // editable-text interface, as Qt's own line edit offers it.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box());
    QAccessibleEditableTextInterface *edit = iface->editableTextInterface();
    QVERIFY(edit);
    QVERIFY(iface->state().editable);
    // An empty range replaces nothing, so this is a plain insertion into the empty box.
    edit->replaceText(0, 0, "1250");
    QCOMPARE(box()->text(), QString("1250"));
    // The end offset is exclusive: only the character at 3, the "0", goes.
    edit->deleteText(3, 4);
    QCOMPARE(box()->text(), QString("125"));
    edit->insertText(0, "-");
    QCOMPARE(box()->text(), QString("-125"));
    edit->replaceText(0, 1, "3");
    QCOMPARE(box()->text(), QString("3125"));
    // Offsets past the text are held to it, as a screen reader's may be.
    edit->deleteText(-4, 1);
    // The deletion above is held to 0..1 and removes the "3", giving "125". This insertion is held
    // to the end of the text and gives "1250".
    edit->insertText(99, "0");
    QCOMPARE(box()->text(), QString("1250"));
    iface->setText(QAccessible::Value, "125");
    QCOMPARE(box()->text(), QString("125"));
    // The user can take back what a tool typed, as what they typed.
    box()->undo();
    QCOMPARE(box()->text(), QString("1250"));
    // Puts "125" back, which is the amount the press below withdraws.
    box()->redo();

    // "Ok" reads the text set that way.
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(label("LabelMessage")->text(), QString("Valeur arrondi à 120"));

    // A box the user cannot edit, a tool cannot either.
    box()->setReadOnly(true);
    QVERIFY(!iface->state().editable);
    edit->insertText(0, "9");
    QCOMPARE(box()->text(), QString("125"));
}

void TestTillWindow::amountBoxCharacterPlaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::newRow("short") << "125" << 3;
    // Far longer than the box: with the cursor at the end, the start has
    // scrolled out on the left; with it at the start, the end is out on the
    // right.
    QTest::newRow("long, scrolled to its end") << QString("1234567890").repeated(8) << 80;
    QTest::newRow("long, at its start") << QString("1234567890").repeated(8) << 0;
    QTest::newRow("long, cursor inside") << QString("1234567890").repeated(8) << 47;
}

void TestTillWindow::amountBoxCharacterPlaces()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    // The left and right margins differ, so a rectangle worked out without them, or with the two
    // swapped, lands on the wrong character.
    box()->setTextMargins(7, 0, 3, 0);
    box()->setText(text);
    box()->setFocus();
    // `setText` leaves the cursor at the end, so without this step the next call would move
    // nothing in the rows that ask for the end.
    box()->setCursorPosition(0);
    box()->setCursorPosition(cursor);
    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(box())->textInterface();

    // Read back through the box's own hit test: the left edge of a
    // character is nearest to the cursor place before it, its right edge to
    // the one after it. Every character that the box shows is checked.
    const QRect inside = box()->contentsRect().marginsRemoved(box()->textMargins());
    int shown = 0;
    for (int offset = 0; offset < text.size(); ++offset) {
        const QRect rect = iface->characterRect(offset);
        // The two points tested below lie one pixel in from each edge and would cross on a
        // character only 2 pixels wide.
        QVERIFY(rect.width() > 2);
        // `characterRect` answers in screen coordinates, while the hit test and `inside` use the
        // box's own.
        const QRect local(box()->mapFromGlobal(rect.topLeft()), rect.size());
        QVERIFY2(local.top() >= 0 && local.bottom() < box()->height(), qPrintable(QDebug::toString(local)));
        // Characters scrolled out, or cut by an edge, cannot be hit reliably and are passed over.
        if (local.left() < inside.left() || local.right() > inside.right())
            continue;
        ++shown;
        QCOMPARE(box()->cursorPositionAt(QPoint(local.left() + 1, local.center().y())), offset);
        QCOMPARE(box()->cursorPositionAt(QPoint(local.right() - 1, local.center().y())), offset + 1);
    }
    // Keeps the skipping above from emptying the test: at least 20 characters must have been
    // checked, or all 3 of the short text.
    QVERIFY(shown >= std::min<int>(text.size(), 20));
    QCOMPARE(iface->characterRect(int(text.size())), QRect());
    // The cursor has not moved for any of it.
    QCOMPARE(box()->cursorPosition(), cursor);
}

void TestTillWindow::pastedTexts_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("paid");
    QTest::newRow("100000 digits") << QString(100000, QLatin1Char('9')) << "Montant invalide"
                                   << QStringList{"", "", "", ""};
    // 99997 zeros and "125" make 100000 characters. Leading zeros do not change the amount, so
    // length alone is no reason to refuse a text.
    QTest::newRow("100000 characters, an amount") << QString(99997, QLatin1Char('0')) + "125"
                                                  << "Valeur arrondi à 120" << QStringList{"1", "0", "1", "0"};
    // The literal is split because a hex escape takes every hex digit that follows: written
    // together, "\x1b" and "5" would be read as one escape.
    QTest::newRow("control characters") << QString::fromUtf8("12\x01\x1b"
                                                             "5\x7f")
                                        << "Montant invalide" << QStringList{"", "", "", ""};
    // The mark is invisible, yet it is enough to make the text something other than an amount.
    QTest::newRow("right-to-left mark") << QString::fromUtf8("\u200f125") << "Montant invalide"
                                        << QStringList{"", "", "", ""};
}

void TestTillWindow::pastedTexts()
{
    QFETCH(QString, pasted);
    QFETCH(QString, message);
    QFETCH(QStringList, paid);

    QApplication::clipboard()->setText(pasted);
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    // The whole paste must arrive. A QLineEdit left at its default maximum length of 32767 would
    // cut the long rows.
    QCOMPARE(box()->text().size(), pasted.size());
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(label("LabelMessage")->text(), message);
    QCOMPARE(captions(paidLabels), paid);
}

namespace {

// The till as a cashier would count it, written apart from the rule: four
// stocks and, of every way of paying an amount exactly, the one with the
// most notes of 100, then of 50, then of 20, found by trying them all.
struct CountedTill
{
    std::array<int, 4> left{20, 20, 20, 20};
    QString message;
    QStringList paid{"", "", "", ""};

    // `typed` is the amount read off the box, or nothing for text that is
    // not an amount.
    void withdraw(std::optional<int> typed)
    {
        // Cleared first, so each refusal that returns early leaves the captions blank.
        paid = QStringList{"", "", "", ""};
        if (!typed) {
            message = "Montant invalide";
            return;
        }
        // Integer division cuts towards zero: 125 gives 120 and -5 gives 0. The latter is not
        // refused: it shows "Valeur arrondi à 0" and four counts of "0".
        const int wanted = *typed / 10 * 10;
        message = wanted == *typed ? QString() : "Valeur arrondi à " + QString::number(wanted);
        const int total = 100 * left[0] + 50 * left[1] + 20 * left[2] + 10 * left[3];
        // This refusal replaces a rounding message set just above.
        if (wanted > total) {
            message = "Pas assez d'argent en caisse : maximum " + QString::number(total);
            return;
        }
        // Zero and negative amounts skip the search and pay no notes. For a negative one the
        // search would find nothing and report a shortage of notes.
        const std::optional<std::array<int, 4>> notes = wanted > 0 ? payout(wanted) : std::array<int, 4>{};
        if (!notes) {
            message = "Montant non disponible avec les billets en caisse";
            return;
        }
        // Stocks change only here, after every refusal has returned, so a refused press leaves
        // them as they were.
        for (int i = 0; i < 4; ++i) {
            left[i] -= (*notes)[i];
            paid[i] = QString::number((*notes)[i]);
        }
    }

    // Counts go down from the largest possible, so the first fit has the most 100s, then 50s, then
    // 20s. With one 50, three 20s and no 10s, 60 cannot use the 50, because 10 would remain; the
    // search moves on to no 50s and finds 20 + 20 + 20.
    std::optional<std::array<int, 4>> payout(int wanted) const
    {
        for (int n100 = left[0]; n100 >= 0; --n100)
            for (int n50 = left[1]; n50 >= 0; --n50)
                for (int n20 = left[2]; n20 >= 0; --n20) {
                    const int rest = wanted - 100 * n100 - 50 * n50 - 20 * n20;
                    // The 10s must cover exactly what remains. A negative rest means too much was
                    // already counted, and a rest above `10 * left[3]` needs more 10s than there
                    // are.
                    if (rest >= 0 && rest <= 10 * left[3])
                        return std::array<int, 4>{n100, n50, n20, rest / 10};
                }
        // Reached, for example, by 70 when only 20s remain: three of them leave 10 that nothing
        // can pay.
        return std::nullopt;
    }
};

} // namespace

void TestTillWindow::aThousandPresses()
{
    // Each text is paired with the amount it should be read as. The list is cycled, mixing payable
    // amounts with text, an amount above the total and a negative one.
    const QList<std::pair<QString, std::optional<int>>> amounts{
        {"10", 10}, {"130", 130}, {"60", 60}, {"abc", std::nullopt}, {"3610", 3610}, {"-5", -5}, {"70", 70}};
    CountedTill expected;
    bool refusedForWantOfNotes = false;
    for (int press = 0; press < 1000; ++press) {
        const auto &[text, typed] = amounts[press % amounts.size()];
        // Every fiftieth press goes through `withdraw`, the others set the text directly. As 50 is
        // 1 more than a multiple of 7, successive ones step through the whole list.
        if (press % 50 == 0)
            withdraw(text);
        else {
            box()->setText(text);
            QTest::mouseClick(ok(), Qt::LeftButton);
        }
        // The count must receive the same presses in the same order as the window, or the stocks
        // drift apart.
        expected.withdraw(typed);
        refusedForWantOfNotes |= expected.message.startsWith("Montant non disponible");
        // Comparing after each press stops the run at the first one where the window and the count
        // disagree.
        QCOMPARE(label("LabelMessage")->text(), expected.message);
        QCOMPARE(captions(paidLabels), expected.paid);
        QCOMPARE(captions(leftLabels),
                 (QStringList{QString::number(expected.left[0]), QString::number(expected.left[1]),
                              QString::number(expected.left[2]), QString::number(expected.left[3])}));
    }
    // The run reached a till that could no longer make up an amount.
    QVERIFY(refusedForWantOfNotes);
}

// Creates the application object and runs the private slots as tests. The include after it is
// needed because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestTillWindow)
#include "tst_tillwindow.moc"
