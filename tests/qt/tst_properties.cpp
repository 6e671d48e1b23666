/*
 * Checks the amount reader, the breakdown and the till against answers worked out by other means.
 * Random withdrawals go through a TillRun, and the captions after each one are compared with an
 * independent search for the best exact payout; random texts go to amount::fromText and to two
 * other readings that must agree with it. The breakdown is tried on each 16-bit amount. The
 * table-driven tests then turn to the checkers themselves, handing them wrong answers that they
 * have to refuse. The random tests share one seed, which must be settled before they start.
 */
#include "amounttext.h"
#include "invariants.h"

#include <QRandomGenerator>
#include <QTest>

#include <optional>
#include <regex>

// Random runs checked against independent answers. The seed is fixed, so a
// failure repeats; TALVO_SEED picks another one.
class TestProperties : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this by its name before the first test, so the seed is final by the time a
    // random test reads it.
    void initTestCase();
    void withdrawalsMatchBruteForce();
    void conversionMatchesAnIndependentReading();
    void breakdownsMakeUpTheAmount();
    void invariantsRefuseWrongBreakdowns_data();
    void invariantsRefuseWrongBreakdowns();
    void largestFirst_data();
    void largestFirst();

private:
    // Each random test starts its own generator from this value, so a test run alone draws the
    // same numbers as in a full run.
    quint32 m_seed = 20261222;
};

namespace {

// The whole text read as an integer numerator over a power of ten: the
// whole part toward zero, and whether anything is left over.
std::optional<std::pair<int, bool>> independentReading(const std::string &text)
{
    // Digits are optional on both sides of the separator, so "5," and ",5" match, but so do "",
    // "+" and ","; the check for two empty groups below turns those away.
    static const std::regex pattern(R"(^[ \t\r\n]*([+-]?)(\d*)(?:[.,](\d*))?[ \t\r\n]*$)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return std::nullopt;
    const std::string whole = match[2].str();
    const std::string fraction = match[3].str();
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    // 64 bits are enough because the caller's texts have at most 16 characters. "-12,50" gives
    // numerator 1250 and denominator 100, hence 12 with a rest of 50, and the sign then makes it
    // -12.
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    for (const char c : whole + fraction)
        numerator = numerator * 10 + (c - '0');
    for (std::size_t i = 0; i < fraction.size(); ++i)
        denominator *= 10;
    std::int64_t wholePart = numerator / denominator;
    const bool rest = numerator % denominator != 0;
    // The sign comes after the division, on a magnitude, so the whole part goes toward zero:
    // "-0,5" reads as 0 with something left over.
    if (match[1].str() == "-")
        wholePart = -wholePart;
    // The range is tested on the whole part alone: "32767,9" is still read, as 32767 with a rest,
    // while "32768" is not.
    if (wholePart < -32768 || wholePart > 32767)
        return std::nullopt;
    return std::pair{int(wholePart), rest};
}

// Ends a failure message with the seed, so that the same run can be asked for again.
QString seedNote(quint32 seed) { return QStringLiteral(" (seed %1)").arg(seed); }

} // namespace

void TestProperties::initTestCase()
{
    // A value that is not a number becomes 0, which then serves as the seed; the line printed
    // below shows the one really used.
    if (qEnvironmentVariableIsSet("TALVO_SEED"))
        m_seed = qEnvironmentVariableIntValue("TALVO_SEED");
    qInfo() << "seed" << m_seed;
}

// Plays 2000 random sequences and, after each withdrawal, works out from the stock held just
// before it what the till had to pay. The notes shown must be those of the best exact payout, or
// there must be a refusal when no payout exists.
void TestProperties::withdrawalsMatchBruteForce()
{
    QRandomGenerator random(m_seed);
    int paid = 0;
    int refused = 0;
    for (int sequence = 0; sequence < 2000; ++sequence) {
        invariants::TillRun run;
        // Half the runs keep asking for small amounts, so that one note or
        // another runs out and the exact payouts get hard to find.
        const bool draining = random.bounded(2) == 0;
        static const int small[] = {10, 20, 30, 50, 60, 70, 80, 90, 100, 110, 130, 150, 170, 250};
        // The upper bound of bounded() is left out: 1 to 119 steps for a draining run, 1 to 39 for
        // another.
        const int steps = random.bounded(1, draining ? 120 : 40);
        for (int step = 0; step < steps; ++step) {
            // Copied before the withdrawal, since the expected payout depends on the notes held
            // then and not on those left afterwards.
            const Till before = run.state().till;
            const int total = before.total();
            // Reaches one step of ten past the total: with 3600 in the till the largest draw is
            // 3610, so amounts just too large come up as well.
            int typed = 10 * random.bounded(0, total / 10 + 2);
            // A draining run draws 0 to 9 and takes a small amount for 3 to 7, half the time.
            // Another run draws 0 to 7 and gets to the default only by falling through from 3 to
            // 7.
            switch (random.bounded(draining ? 10 : 8)) {
            case 0:
                // Adds a last digit from 1 to 9, which the till has to drop.
                typed += random.bounded(1, 10);
                break;
            case 1:
                typed = -random.bounded(0, 500);
                break;
            case 2:
                typed = 10 * random.bounded(1, 8);
                break;
            case 3:
            case 4:
            case 5:
            case 6:
            case 7:
                if (draining) {
                    typed = small[random.bounded(int(std::size(small)))];
                    break;
                }
                [[fallthrough]];
            default:
                // Caps the amount at 590 or less, so that a run lasts several withdrawals instead
                // of emptying the till at once.
                typed = std::min(typed, 10 * random.bounded(1, 60));
                break;
            }
            // Now and then with a decimal part, which is never paid.
            const std::string text = std::to_string(typed) + (random.bounded(6) == 0 ? ",5" : "");
            // The run checks its own rules on each withdrawal and returns what it found broken, or
            // an empty text.
            const std::string broken = run.withdraw(text);
            QVERIFY2(broken.empty(), qPrintable(QString::fromStdString(broken) + seedNote(m_seed)));

            const TillCaptions &shown = run.state().captions;
            // What should be paid, worked out apart from the till: 125 gives 120, and a negative
            // amount gives 0.
            const int wanted = typed < 0 ? 0 : typed / 10 * 10;
            // Above the total there is no need to search. These refusals are left out of both
            // counters, which tell only of amounts compared with the search.
            if (wanted > total) {
                QVERIFY2(shown.paid[0].empty(), qPrintable(QString::fromStdString(text) + seedNote(m_seed)));
                continue;
            }
            invariants::Counts stock{};
            QString stockText;
            for (std::size_t i = 0; i < stock.size(); ++i) {
                stock[i] = before.piles[i];
                stockText += QStringLiteral(" %1").arg(stock[i]);
            }
            // Holds nothing when no combination makes the exact amount, such as 30 with no note of
            // 10 left.
            const std::optional<invariants::Counts> best = invariants::bestExactPayout(wanted, stock);
            ++(best ? paid : refused);
            if (!best) {
                // The total would cover the amount here, so the message must be the one about the
                // notes and not the one about the maximum.
                QVERIFY2(shown.paid[0].empty() && shown.message == "Montant non disponible avec les billets en caisse",
                         qPrintable(QString::fromStdString(text) + seedNote(m_seed)));
                continue;
            }
            for (std::size_t i = 0; i < stock.size(); ++i)
                QVERIFY2(shown.paid[i] == std::to_string((*best)[i]),
                         qPrintable(QStringLiteral("%1 from%2%3").arg(typed).arg(stockText).arg(seedNote(m_seed))));
        }
    }
    qInfo() << paid << "payouts and" << refused << "refusals checked against every combination of notes";
}

// Draws 200000 short texts and reads each in three ways, which must agree on whether it is an
// amount, on its whole part and on whether a fraction is left over.
void TestProperties::conversionMatchesAnIndependentReading()
{
    // Short enough for the exact reading to fit 64 bits, long enough to
    // reach past both ends of the range.
    static const char alphabet[] = "0123456789000005555 \t\r\n+-,.e";
    QRandomGenerator random(m_seed);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        // Gives 0 to 16 characters, so the empty text is drawn too. The index below stops one
        // short of the array's size to keep the closing null character out.
        const int length = random.bounded(0, 17);
        for (int j = 0; j < length; ++j)
            text += alphabet[random.bounded(int(sizeof alphabet) - 1)];
        const std::optional<amount::TypedAmount> converted = amount::fromText(text);
        const std::optional<std::pair<int, bool>> expected = independentReading(text);
        // The fuzz target's own reading agrees with this one.
        const std::optional<invariants::Reading> read = invariants::read(text);
        // Presence is compared first, so the values are looked at only when both readings have
        // one.
        QVERIFY2(
            read.has_value() == expected.has_value()
                && (!read || (read->whole == expected->first && read->fraction == expected->second)),
            qPrintable(QStringLiteral("invariants: \"%1\"%2").arg(QString::fromStdString(text), seedNote(m_seed))));
        QVERIFY2(
            converted.has_value() == expected.has_value()
                && (!expected || (converted->whole == expected->first && converted->hasFraction == expected->second)),
            qPrintable(QStringLiteral("\"%1\"%2").arg(QString::fromStdString(text), seedNote(m_seed))));
    }
}

// Goes through the whole range rather than drawing from it, so there is no seed to report.
void TestProperties::breakdownsMakeUpTheAmount()
{
    // The counter is an int because a 16-bit one could not go past 32767 to end the loop.
    for (int value = -32768; value <= 32767; ++value) {
        // Each amount, and the same with a decimal part, which is dropped.
        for (const std::string &text : {std::to_string(value), std::to_string(value) + ",5"}) {
            const std::string broken = invariants::checkBreakdown(text, breakdown::split(text));
            QVERIFY2(broken.empty(), broken.c_str());
        }
    }
}

// Rows for the checker itself: a breakdown made by hand, and whether checkBreakdown should accept
// it.
void TestProperties::invariantsRefuseWrongBreakdowns_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QString>("boxText"); // null when the box is left alone
    QTest::addColumn<QString>("announcement");
    QTest::addColumn<bool>("holds");

    // Default-built, so it is null and not merely empty; the test tells the two apart with
    // isNull().
    const QString unchanged;
    // A right breakdown first, so that the rows below fail for their one fault.
    QTest::newRow("120 as it should be") << QByteArray("120") << QStringList{"1", "0", "1", "0"} << unchanged
                                         << "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros" << true;
    // Twelve notes of 10 do add up to 120, so only the rule of largest notes first can refuse
    // them.
    QTest::newRow("twelve notes of 10 for 120") << QByteArray("120") << QStringList{"0", "0", "0", "12"} << unchanged
                                                << "Montant 120 : 12 billets de 10 euros" << false;
    QTest::newRow("two notes of 50 for 100") << QByteArray("100") << QStringList{"0", "2", "0", "0"} << unchanged
                                             << "Montant 100 : 2 billets de 50 euros" << false;
    QTest::newRow("50 as 20, 20 and 10") << QByteArray("50") << QStringList{"0", "0", "2", "1"} << unchanged
                                         << "Montant 50 : 2 billets de 20 euros, 1 billet de 10 euros" << false;
    // The notes make 120 while the text and the sentence say 130, so the sum is what gives this
    // row away.
    QTest::newRow("one note short") << QByteArray("130") << QStringList{"1", "0", "1", "0"} << unchanged
                                    << "Montant 130 : 1 billet de 100 euros, 1 billet de 20 euros" << false;
    // The box is rightly set to 120, but the notes add up to 130.
    QTest::newRow("the last digit paid") << QByteArray("125") << QStringList{"1", "0", "1", "1"} << "120"
                                         << "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros, 1 billet de "
                                            "10 euros"
                                         << false;
    // The notes and the sentence suit 120, yet the box would go on showing 125.
    QTest::newRow("box not corrected") << QByteArray("125") << QStringList{"1", "0", "1", "0"} << unchanged
                                       << "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros" << false;
    QTest::newRow("a fraction not corrected") << QByteArray("120,5") << QStringList{"1", "0", "1", "0"} << unchanged
                                              << "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros" << false;
    QTest::newRow("notes for a negative amount")
        << QByteArray("-30") << QStringList{"0", "0", "1", "1"} << unchanged << "Montant -30 : Aucun billet" << false;
    // The count is right and only the wording is at fault: one note takes the singular "billet".
    QTest::newRow("one note said as several") << QByteArray("100") << QStringList{"1", "0", "0", "0"} << unchanged
                                              << "Montant 100 : 1 billets de 100 euros" << false;
}

void TestProperties::invariantsRefuseWrongBreakdowns()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, counts);
    QFETCH(QString, boxText);
    QFETCH(QString, announcement);
    QFETCH(bool, holds);
    // Starts with no box text and empty counts; the row then fills in what it has to say.
    Breakdown wrong{true, std::nullopt, {}, announcement.toStdString()};
    if (!boxText.isNull())
        wrong.boxText = boxText.toStdString();
    // A row has a count for each note, or it fails here rather than read
    // past its end.
    QCOMPARE(counts.size(), qsizetype(wrong.counts.size()));
    for (std::size_t i = 0; i < wrong.counts.size(); ++i)
        wrong.counts[i] = counts[qsizetype(i)].toStdString();
    const std::string broken = invariants::checkBreakdown(text.toStdString(), wrong);
    // Works both ways: a row that holds must bring no complaint, and a wrong one must bring some.
    // When a wrong row is let through, the message is empty.
    QVERIFY2(broken.empty() == holds, broken.c_str());
}

// Counts and spares run from the note of 100 down to the note of 10. A row holds when no group of
// its notes could be changed for one larger note that is still to be had.
void TestProperties::largestFirst_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("spare"); // empty for no limit
    QTest::addColumn<bool>("holds");

    const QList<int> noLimit;
    QTest::newRow("one of each") << QList<int>{1, 1, 1, 1} << noLimit << true;
    QTest::newRow("two tens for a twenty") << QList<int>{0, 0, 0, 2} << noLimit << false;
    QTest::newRow("two fifties for a hundred") << QList<int>{0, 2, 0, 0} << noLimit << false;
    QTest::newRow("five twenties for a hundred") << QList<int>{0, 0, 5, 0} << noLimit << false;
    QTest::newRow("20, 20 and 10 for a fifty") << QList<int>{0, 0, 2, 1} << noLimit << false;
    // The group to be changed spans three kinds: 50 + 20 + 20 + 10 = 100.
    QTest::newRow("50, 20, 20 and 10 for a hundred") << QList<int>{0, 1, 2, 1} << noLimit << false;
    // Four twenties make no fifty, and no hundred without more.
    QTest::newRow("four twenties") << QList<int>{0, 0, 4, 0} << noLimit << true;
    QTest::newRow("two tens with no twenty left") << QList<int>{0, 0, 0, 2} << QList<int>{5, 5, 0, 5} << true;
    // One spare note of 20 is enough to make two notes of 10 wrong; the row above has none and
    // holds.
    QTest::newRow("two tens with a twenty left") << QList<int>{0, 0, 0, 2} << QList<int>{0, 0, 1, 0} << false;
    QTest::newRow("two fifties with no hundred left") << QList<int>{0, 2, 0, 0} << QList<int>{0, 3, 3, 3} << true;
}

void TestProperties::largestFirst()
{
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, spare);
    QFETCH(bool, holds);
    // Reads one entry for each kind of note without looking at the list's length, so the sizes are
    // compared before it is called.
    const auto toCounts = [](const QList<int> &list) {
        invariants::Counts made{};
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = list[qsizetype(i)];
        return made;
    };
    QCOMPARE(counts.size(), qsizetype(invariants::Counts().size()));
    QVERIFY(spare.isEmpty() || spare.size() == counts.size());
    // An empty list becomes no limit at all, which differs from a list of zeros, where no larger
    // note would be left to change into.
    const std::string broken =
        invariants::largestFirst(toCounts(counts), spare.isEmpty() ? std::nullopt : std::optional(toCounts(spare)));
    QVERIFY2(broken.empty() == holds, broken.c_str());
}

// No application object is made, as nothing here needs a window or an event loop.
QTEST_APPLESS_MAIN(TestProperties)
#include "tst_properties.moc"
