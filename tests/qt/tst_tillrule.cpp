/*
 * Tests the till rule with no window: each withdrawal takes a till and a text and gives back a new
 * till with its captions. A row's texts are fed in one after another from a full till, each
 * starting from the till the one before left. Captions are not carried over, so only those of the
 * last step are compared. Further checks make sure that the captions agree with the stock itself
 * and that a refusal changes nothing in it.
 */
#include "amounttext.h"
#include "tillrule.h"

#include <QStringList>
#include <QTest>

// Each row is a run of withdrawals from a full till; the captions checked are
// those the last withdrawal leaves.
class TestTillRule : public QObject
{
    Q_OBJECT

private slots:
    void fillShowsAFullTill();
    void withdrawals_data();
    void withdrawals();
    void announcements_data();
    void announcements();
    void refusalLeavesTheTillAsItWas_data();
    void refusalLeavesTheTillAsItWas();
};

namespace {

// The amount is added after this start, and after the next one, in each row that expects it.
const QString rounded = QStringLiteral("Valeur arrondi à ");
const QString notEnough = QStringLiteral("Pas assez d'argent en caisse : maximum ");
const QString unavailable = QStringLiteral("Montant non disponible avec les billets en caisse");
const QString invalid = QStringLiteral("Montant invalide");
// Empty captions stand for a refusal, or for a till that has just been filled. A withdrawal
// accepted for 0 shows four "0" texts instead.
const QStringList nothingPaid{"", "", "", ""};
const QStringList full{"20", "20", "20", "20"};

// Mostly used to use up one kind of note: twenty withdrawals of 10 take the twenty notes of 10.
QStringList repeat(const QString &text, int times)
{
    QStringList texts;
    for (int i = 0; i < times; ++i)
        texts << text;
    return texts;
}

// Turned into a QStringList so that it can be compared with the lists written in the rows.
QStringList toList(const std::array<std::string, notes.size()> &captions)
{
    QStringList list;
    for (const std::string &caption : captions)
        list << QString::fromStdString(caption);
    return list;
}

// Only the till goes from one step to the next. With no texts the result is the full till as
// filled.
Withdrawal run(const QStringList &texts)
{
    Withdrawal state = tillrule::fill();
    for (const QString &text : texts)
        state = tillrule::withdraw(state.till, text.toStdString());
    return state;
}

} // namespace

void TestTillRule::fillShowsAFullTill()
{
    const Withdrawal filled = tillrule::fill();
    QCOMPARE(filled.till, (Till{20, 20, 20, 20}));
    // Twenty of each note: 20 x (100 + 50 + 20 + 10) = 3600.
    QCOMPARE(filled.till.total(), Amount(3600));
    QCOMPARE(toList(filled.captions.paid), nothingPaid);
    QCOMPARE(filled.captions.message, std::string());
    QCOMPARE(toList(filled.captions.left), full);
}

// Lists run from the note of 100 down to the note of 10. The rows cover rounding, the limit of the
// total, running out of one kind of note, and bad text.
void TestTillRule::withdrawals_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("paid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("125 is rounded, then paid") << QStringList{"125"} << QStringList{"1", "0", "1", "0"}
                                               << rounded + "120" << QStringList{"19", "20", "19", "20"};
    QTest::newRow("180, one of each") << QStringList{"180"} << QStringList{"1", "1", "1", "1"} << QString()
                                      << QStringList{"19", "19", "19", "19"};
    // 90 is 50 + 20 + 20: the note of 50 comes first and no note of 10 is needed.
    QTest::newRow("90") << QStringList{"90"} << QStringList{"0", "1", "2", "0"} << QString()
                        << QStringList{"20", "19", "18", "20"};
    QTest::newRow("the whole till") << QStringList{"3600"} << QStringList{"20", "20", "20", "20"} << QString()
                                    << QStringList{"0", "0", "0", "0"};
    QTest::newRow("anything after the whole till")
        << QStringList{"3600", "10"} << nothingPaid << notEnough + "0" << QStringList{"0", "0", "0", "0"};
    // The total is compared after rounding: 3605 becomes 3600, which the till can just pay.
    QTest::newRow("total plus 5 keeps the rounding message")
        << QStringList{"3605"} << QStringList{"20", "20", "20", "20"} << rounded + "3600"
        << QStringList{"0", "0", "0", "0"};
    QTest::newRow("total plus 10") << QStringList{"3610"} << nothingPaid << notEnough + "3600" << full;
    // 3615 rounds to 3610, still above 3600. There is one message, so the refusal takes the place
    // of the rounding.
    QTest::newRow("total plus 15, refusal replaces rounding")
        << QStringList{"3615"} << nothingPaid << notEnough + "3600" << full;
    QTest::newRow("0") << QStringList{"0"} << QStringList{"0", "0", "0", "0"} << QString() << full;
    QTest::newRow("7") << QStringList{"7"} << QStringList{"0", "0", "0", "0"} << rounded + "0" << full;
    // Rounded toward zero, to -20. A negative amount is accepted and pays nothing, so it shows
    // zeros and no refusal.
    QTest::newRow("-25 pays nothing") << QStringList{"-25"} << QStringList{"0", "0", "0", "0"} << rounded + "-20"
                                      << full;
    QTest::newRow("-30 pays nothing, no message")
        << QStringList{"-30"} << QStringList{"0", "0", "0", "0"} << QString() << full;
    QTest::newRow("largest amount") << QStringList{"32767"} << nothingPaid << notEnough + "3600" << full;
    // The lowest amount that can be read; it rounds to -32760 and, being negative, is never set
    // against the total.
    QTest::newRow("smallest amount") << QStringList{"-32768"} << QStringList{"0", "0", "0", "0"} << rounded + "-32760"
                                     << full;
    // A decimal part is never paid: it is dropped with the last digit.
    QTest::newRow("129,6 pays 120, not 130") << QStringList{"129,6"} << QStringList{"1", "0", "1", "0"}
                                             << rounded + "120" << QStringList{"19", "20", "19", "20"};
    QTest::newRow("9,5 pays nothing") << QStringList{"9,5"} << QStringList{"0", "0", "0", "0"} << rounded + "0" << full;
    QTest::newRow("-25,5") << QStringList{"-25,5"} << QStringList{"0", "0", "0", "0"} << rounded + "-20" << full;
    // The last digit is already 0, but the dropped half still counts as rounding and brings the
    // message.
    QTest::newRow("120,5 is rounded too") << QStringList{"120,5"} << QStringList{"1", "0", "1", "0"} << rounded + "120"
                                          << QStringList{"19", "20", "19", "20"};
    // A decimal part of zero loses nothing, so there is no message, unlike the row above.
    QTest::newRow("120,0 is already whole")
        << QStringList{"120,0"} << QStringList{"1", "0", "1", "0"} << QString() << QStringList{"19", "20", "19", "20"};
    QTest::newRow("32767,5 is rounded, then refused")
        << QStringList{"32767,5"} << nothingPaid << notEnough + "3600" << full;

    // Once the notes of 10 are gone, an amount is paid exactly in larger
    // notes or not at all.
    const QStringList noTens = repeat("10", 20);
    QTest::newRow("no tens left: 60 in notes of 20") << noTens + QStringList{"60"} << QStringList{"0", "0", "3", "0"}
                                                     << QString() << QStringList{"20", "20", "17", "0"};
    // Taking the note of 100 would leave 10 with no note to pay it. The till has to go back to 50
    // + 3 x 20.
    QTest::newRow("no tens left: 110 backs off the note of 100")
        << noTens + QStringList{"110"} << QStringList{"0", "1", "3", "0"} << QString()
        << QStringList{"20", "19", "17", "0"};
    // The 60 takes three notes of 20, leaving 17. A note of 20 would then leave 10 unpaid, and 50
    // is too much, so 30 is refused.
    QTest::newRow("no tens left: 30 cannot be made")
        << noTens + QStringList{"60", "30"} << nothingPaid << unavailable << QStringList{"20", "20", "17", "0"};
    QTest::newRow("no tens left: rounding message replaced")
        << noTens + QStringList{"35"} << nothingPaid << unavailable << QStringList{"20", "20", "20", "0"};
    // Twenty withdrawals of 100 use up the hundreds, so 250 has to come from five notes of 50.
    QTest::newRow("no hundreds left: 250 in notes of 50")
        << repeat("100", 20) + QStringList{"250"} << QStringList{"0", "5", "0", "0"} << QString()
        << QStringList{"0", "15", "20", "20"};
    // 3590 takes all the notes but one of 10, the only way to come 10 short of 3600.
    QTest::newRow("total less 10 leaves one note of 10")
        << QStringList{"3590"} << QStringList{"20", "20", "20", "19"} << QString() << QStringList{"0", "0", "0", "1"};
    QTest::newRow("then the last note of 10")
        << QStringList{"3590", "10"} << QStringList{"0", "0", "0", "1"} << QString() << QStringList{"0", "0", "0", "0"};
    // 2000 and 1000 use up the notes of 100 and of 50. 390 is then 19 x 20 + 10, as a twentieth
    // note of 20 would make 400.
    QTest::newRow("only 20s and 10s left: most notes of 20")
        << QStringList{"2000", "1000", "390"} << QStringList{"0", "0", "19", "1"} << QString()
        << QStringList{"0", "0", "1", "19"};

    QTest::newRow("text that is not an amount") << QStringList{"abc"} << nothingPaid << invalid << full;
    QTest::newRow("empty text") << QStringList{""} << nothingPaid << invalid << full;
    // Twenty digits do not even fit 64 bits, so the reader has to refuse them without overflowing
    // on the way.
    QTest::newRow("amount out of range") << QStringList{"99999999999999999999"} << nothingPaid << invalid << full;
    // A blank between digits is not skipped: "12 5" is no amount. The notes left are those after
    // the 125, not a full till.
    QTest::newRow("bad text after a withdrawal keeps the notes left")
        << QStringList{"125", "12 5"} << nothingPaid << invalid << QStringList{"19", "20", "19", "20"};
}

void TestTillRule::withdrawals()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, paid);
    QFETCH(QString, message);
    QFETCH(QStringList, left);

    // One run gives both the captions and the till, so the two can be held against each other
    // below.
    const Withdrawal result = run(texts);
    QCOMPARE(toList(result.captions.paid), paid);
    QCOMPARE(QString::fromStdString(result.captions.message), message);
    QCOMPARE(toList(result.captions.left), left);

    // The notes-left captions always tell the till itself.
    QStringList stocks;
    // Builds the list again from the piles, so captions that matched the row but not the stock
    // would still fail.
    for (const Amount stock : result.till.piles)
        stocks << QString::fromStdString(amount::toText(stock));
    QCOMPARE(stocks, left);
}

// The sentence for a screen reader: the message if there is one, the notes paid, then the notes
// left. Kinds that were not paid are passed over, while the notes left name all four.
void TestTillRule::announcements_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("announcement");

    QTest::newRow("rounded, then paid")
        << QStringList{"125"}
        << "Valeur arrondi à 120. 1 billet de 100 euros, 1 billet de 20 euros. Restent 19 billets de 100 euros, "
           "20 billets de 50 euros, 19 billets de 20 euros, 20 billets de 10 euros";
    QTest::newRow("no message, one of each")
        << QStringList{"180"}
        << "1 billet de 100 euros, 1 billet de 50 euros, 1 billet de 20 euros, 1 billet de 10 euros. Restent 19 "
           "billets de 100 euros, 19 billets de 50 euros, 19 billets de 20 euros, 19 billets de 10 euros";
    QTest::newRow("several of one note")
        << QStringList{"90"}
        << "1 billet de 50 euros, 2 billets de 20 euros. Restent 20 billets de 100 euros, 19 billets de 50 euros, "
           "18 billets de 20 euros, 20 billets de 10 euros";
    QTest::newRow("nothing paid") << QStringList{"0"}
                                  << "Aucun billet. Restent 20 billets de 100 euros, 20 billets de 50 euros, 20 "
                                     "billets de 20 euros, 20 billets de 10 euros";
    // The rounding message and "Aucun billet" both appear, since the amount was accepted even
    // though it pays nothing.
    QTest::newRow("rounded to nothing")
        << QStringList{"-15"}
        << "Valeur arrondi à -10. Aucun billet. Restent 20 billets de 100 euros, 20 billets de 50 euros, 20 billets "
           "de 20 euros, 20 billets de 10 euros";
    // Zero takes the singular, "0 billet", as one does; the plural starts at two.
    QTest::newRow("the last notes: one and none left")
        << QStringList{"3590", "10"}
        << "1 billet de 10 euros. Restent 0 billet de 100 euros, 0 billet de 50 euros, 0 billet de 20 euros, 0 "
           "billet de 10 euros";
    // Nothing was paid and the stock did not move, so neither is told.
    QTest::newRow("a refusal says its message only")
        << QStringList{"3610"} << "Pas assez d'argent en caisse : maximum 3600";
    QTest::newRow("cannot be made up") << repeat("10", 20) + QStringList{"30"}
                                       << "Montant non disponible avec les billets en caisse";
    QTest::newRow("not an amount") << QStringList{"cent"} << "Montant invalide";
}

void TestTillRule::announcements()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, announcement);
    QCOMPARE(QString::fromStdString(run(texts).captions.announcement), announcement);
}

// One row for each kind of refusal, each after at least one withdrawal, so that a till wrongly
// filled again would be noticed.
void TestTillRule::refusalLeavesTheTillAsItWas_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // 1000 leaves 2600 in the till, so 2610 is one step of ten too much.
    QTest::newRow("above the total") << QStringList{"1000"} << "2610" << notEnough + "2600";
    // 3400 is still in the till, so it is the missing notes of 10 and not the total that stop the
    // 30.
    QTest::newRow("cannot be made up") << repeat("10", 20) << "30" << unavailable;
    // An exponent is not read as one: "1e3" is refused, not taken for 1000.
    QTest::newRow("not an amount") << QStringList{"180"} << "1e3" << invalid;
}

void TestTillRule::refusalLeavesTheTillAsItWas()
{
    QFETCH(QStringList, before);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const Withdrawal start = run(before);
    // Starts from the till kept in start, so the one before and the one after can be compared
    // directly.
    const Withdrawal refused = tillrule::withdraw(start.till, text.toStdString());
    QCOMPARE(refused.till, start.till);
    // The captions for the notes left must be filled in on a refusal too, with the same numbers as
    // before.
    QCOMPARE(refused.captions.left, start.captions.left);
    QCOMPARE(toList(refused.captions.paid), nothingPaid);
    QCOMPARE(QString::fromStdString(refused.captions.message), message);
}

// The till rule works on plain values, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestTillRule)
#include "tst_tillrule.moc"
