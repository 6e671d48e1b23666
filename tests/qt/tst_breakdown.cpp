/*
 * Checks how a typed text is broken into notes of 100, 50, 20 and 10, through the one call
 * breakdown::split. One table covers the numbers shown and whether the box is rewritten, the other
 * the sentence announced for the same kind of input. Both rest on the amount being cut to a
 * multiple of ten first, so the box, the counts and the sentence must agree.
 */
#include "breakdown.h"

#include <QStringList>
#include <QTest>

class TestBreakdown : public QObject
{
    Q_OBJECT

private slots:
    void announcements_data();
    void announcements();
    void split_data();
    void split();
};

void TestBreakdown::split_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<QString>("boxText"); // null when the box is left alone
    QTest::addColumn<QStringList>("counts");

    // A null QString, which Qt tells apart from an empty one; it stands for a box that must not be
    // rewritten.
    const QString unchanged;
    // Four blanks, not four zeros: a text that is no amount shows no counts, while a typed 0 shows
    // "0" for each note.
    const QStringList empty{"", "", "", ""};

    // The 5 cannot be paid in notes, so the box becomes 120, made of one 100 and one 20.
    QTest::newRow("125 corrected") << QByteArray("125") << true << "120" << QStringList{"1", "0", "1", "0"};
    QTest::newRow("180") << QByteArray("180") << true << unchanged << QStringList{"1", "1", "1", "1"};
    // The largest notes go first: one 50, then two 20s for the remaining 40.
    QTest::newRow("90") << QByteArray("90") << true << unchanged << QStringList{"0", "1", "2", "0"};
    // 32760 is 327 times 100, then 50, then 10, with nothing left for a 20.
    QTest::newRow("largest") << QByteArray("32767") << true << "32760" << QStringList{"327", "1", "0", "1"};
    QTest::newRow("15") << QByteArray("15") << true << "10" << QStringList{"0", "0", "0", "1"};
    QTest::newRow("7") << QByteArray("7") << true << "0" << QStringList{"0", "0", "0", "0"};
    QTest::newRow("0") << QByteArray("0") << true << unchanged << QStringList{"0", "0", "0", "0"};
    // Counts as an amount, so the box is corrected to -10, but no note is paid for it.
    QTest::newRow("-15") << QByteArray("-15") << true << "-10" << QStringList{"0", "0", "0", "0"};
    QTest::newRow("-30") << QByteArray("-30") << true << unchanged << QStringList{"0", "0", "0", "0"};
    QTest::newRow("smallest") << QByteArray("-32768") << true << "-32760" << QStringList{"0", "0", "0", "0"};
    QTest::newRow("no limit on any note")
        << QByteArray("3610") << true << unchanged << QStringList{"36", "0", "0", "1"};
    // What matters is the number read, not its spelling: 120 is already a multiple of ten, so the
    // blanks, the sign and the leading zero stay in the box.
    QTest::newRow("typed differently, same number")
        << QByteArray(" +0120 ") << true << unchanged << QStringList{"1", "0", "1", "0"};
    // The counts make up what the box shows: a decimal part is dropped.
    QTest::newRow("129,6 becomes 120") << QByteArray("129,6") << true << "120" << QStringList{"1", "0", "1", "0"};
    QTest::newRow("9.5 becomes 0") << QByteArray("9.5") << true << "0" << QStringList{"0", "0", "0", "0"};
    QTest::newRow("120,0 stays as typed")
        << QByteArray("120,0") << true << unchanged << QStringList{"1", "0", "1", "0"};
    QTest::newRow("-15,5 becomes -10") << QByteArray("-15,5") << true << "-10" << QStringList{"0", "0", "0", "0"};

    QTest::newRow("empty") << QByteArray("") << false << unchanged << empty;
    QTest::newRow("not a number") << QByteArray("cent") << false << unchanged << empty;
    QTest::newRow("out of range") << QByteArray("32768") << false << unchanged << empty;
    QTest::newRow("twenty nines") << QByteArray("99999999999999999999") << false << unchanged << empty;
}

void TestBreakdown::split()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, converted);
    QFETCH(QString, boxText);
    QFETCH(QStringList, counts);

    const Breakdown result = breakdown::split(std::string_view(text.constData(), std::size_t(text.size())));
    QCOMPARE(result.converted, converted);
    // Whether the box is rewritten is compared before the text, which can be read only when there
    // is one.
    QCOMPARE(result.boxText.has_value(), !boxText.isNull());
    if (result.boxText)
        QCOMPARE(QString::fromStdString(*result.boxText), boxText);
    QStringList shown;
    for (const std::string &count : result.counts)
        shown << QString::fromStdString(count);
    QCOMPARE(shown, counts);
}

// The sentence gives the corrected amount, leaves out the notes that are not needed and takes the
// plural above one. An amount that needs no note still names its value, unlike a text that is no
// amount.
void TestBreakdown::announcements_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("announcement");
    QTest::newRow("125") << QByteArray("125") << "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros";
    QTest::newRow("180") << QByteArray("180")
                         << "Montant 180 : 1 billet de 100 euros, 1 billet de 50 euros, 1 billet de 20 euros, "
                            "1 billet de 10 euros";
    QTest::newRow("largest") << QByteArray("32767")
                             << "Montant 32760 : 327 billets de 100 euros, 1 billet de 50 euros, 1 billet de 10 euros";
    QTest::newRow("7") << QByteArray("7") << "Montant 0 : Aucun billet";
    QTest::newRow("-15") << QByteArray("-15") << "Montant -10 : Aucun billet";
    QTest::newRow("129,6") << QByteArray("129,6") << "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros";
    QTest::newRow("not an amount") << QByteArray("cent") << "Montant invalide";
    QTest::newRow("empty") << QByteArray("") << "Montant invalide";
}

void TestBreakdown::announcements()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, announcement);
    // The temporary string lives until the end of the whole expression, long enough for split to
    // read it.
    QCOMPARE(QString::fromStdString(breakdown::split(text.toStdString()).announcement), announcement);
}

QTEST_APPLESS_MAIN(TestBreakdown)
#include "tst_breakdown.moc"
