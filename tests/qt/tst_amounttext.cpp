/*
 * Checks the conversions between typed text and an Amount, and the arithmetic that must throw
 * rather than wrap. Each table is filled by a slot ending in _data, which Qt Test runs before the
 * slot of the same name, and that slot then runs once per row. The reading rows pin down three
 * results: a number taken whole, a number whose decimal part was dropped, and no number at all.
 * The limits used throughout are -32768 and 32767.
 */
#include "amounttext.h"

#include <QTest>

#include <optional>

// Lets the optional result be stored in a column of the test table and fetched back by type.
Q_DECLARE_METATYPE(std::optional<amount::TypedAmount>)

class TestAmountText : public QObject
{
    Q_OBJECT

private slots:
    void fromText_data();
    void fromText();
    void toText_data();
    void toText();
    void guardsRaiseOnOverflow();
    void truncateToTens_data();
    void truncateToTens();
};

// The rows go from whole numbers to numbers with a decimal part, then to texts that must give
// nothing. Blanks and line ends are accepted around the number but not inside it, and the range is
// judged on the whole part once the decimals are dropped.
void TestAmountText::fromText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<amount::TypedAmount>>("expected");

    const std::optional<amount::TypedAmount> none;
    // A number read with nothing lost, so the second member of TypedAmount is false.
    const auto some = [](int v) { return std::optional(amount::TypedAmount{static_cast<Amount>(v), false}); };
    // A whole part read toward zero, with a decimal part other than zero.
    const auto cut = [](int v) { return std::optional(amount::TypedAmount{static_cast<Amount>(v), true}); };

    QTest::newRow("plain") << QByteArray("125") << some(125);
    QTest::newRow("zero") << QByteArray("0") << some(0);
    // The sign leaves no trace: the result equals the one for "0".
    QTest::newRow("minus zero") << QByteArray("-0") << some(0);
    QTest::newRow("plus sign") << QByteArray("+7") << some(7);
    QTest::newRow("minus sign") << QByteArray("-20") << some(-20);
    QTest::newRow("blanks around") << QByteArray(" \t 125\t ") << some(125);
    QTest::newRow("blanks around sign") << QByteArray("  -15  ") << some(-15);
    QTest::newRow("leading zeros") << QByteArray("0000000000000125") << some(125);
    QTest::newRow("largest") << QByteArray("32767") << some(32767);
    QTest::newRow("smallest") << QByteArray("-32768") << some(-32768);

    QTest::newRow("fraction below half") << QByteArray("12,4") << cut(12);
    QTest::newRow("fraction above half is not rounded up") << QByteArray("129,6") << cut(129);
    QTest::newRow("point as separator") << QByteArray("9.5") << cut(9);
    QTest::newRow("negative fraction toward zero") << QByteArray("-25,5") << cut(-25);
    // The whole part is 0 and cannot carry the sign, so only the flag tells this text from a plain
    // zero.
    QTest::newRow("negative fraction below one") << QByteArray("-0,5") << cut(0);
    QTest::newRow("bare fraction") << QByteArray(",5") << cut(0);
    QTest::newRow("zero fraction") << QByteArray("120,0") << some(120);
    QTest::newRow("zeros only after separator") << QByteArray("2.5000") << cut(2);
    // Zeros after the separator drop nothing, however many there are, so the flag stays false.
    QTest::newRow("long zero fraction") << QByteArray("7,000000000000000000000") << some(7);
    // One digit other than zero, twenty places after the point, is enough to set the flag: the
    // decimals have to be read to the end.
    QTest::newRow("far digit counts") << QByteArray("2.00000000000000000001") << cut(2);
    QTest::newRow("separator without fraction") << QByteArray("12.") << some(12);
    // Read as one and no thousandths, not as a thousand.
    QTest::newRow("comma is decimal, not grouping") << QByteArray("1,000") << some(1);
    // Accepted although 32767,5 lies above the largest amount, because the whole part left after
    // the cut is 32767.
    QTest::newRow("largest with a fraction") << QByteArray("32767,5") << cut(32767);
    QTest::newRow("smallest with a fraction") << QByteArray("-32768,9") << cut(-32768);

    QTest::newRow("empty") << QByteArray("") << none;
    QTest::newRow("blanks only") << QByteArray(" \t ") << none;
    QTest::newRow("lone plus") << QByteArray("+") << none;
    QTest::newRow("lone minus") << QByteArray("-") << none;
    QTest::newRow("lone separator") << QByteArray(",") << none;
    QTest::newRow("sign and separator") << QByteArray("-.") << none;
    QTest::newRow("two signs") << QByteArray("+-1") << none;
    QTest::newRow("blank after sign") << QByteArray("- 1") << none;
    QTest::newRow("inner blank") << QByteArray("1 000") << none;
    QTest::newRow("two separators") << QByteArray("1,000.5") << none;
    QTest::newRow("exponent") << QByteArray("1e3") << none;
    QTest::newRow("hexadecimal") << QByteArray("0x10") << none;
    QTest::newRow("trailing letters") << QByteArray("12abc") << none;
    QTest::newRow("line end after") << QByteArray("125\n") << some(125);
    QTest::newRow("carriage return after") << QByteArray("125\r") << some(125);
    QTest::newRow("windows line end after") << QByteArray("125\r\n") << some(125);
    QTest::newRow("line ends around") << QByteArray("\r\n\t-15 \n\n") << some(-15);
    QTest::newRow("line end inside") << QByteArray("1\n25") << none;
    QTest::newRow("line ends only") << QByteArray("\r\n") << none;
    // The length 3 is given because the array would otherwise end at the nul. The literal is in
    // two pieces because "\02" would be read as a single octal escape.
    QTest::newRow("nul inside") << QByteArray("1\0"
                                              "2",
                                              3)
                                << none;
    // Cut in two because a hexadecimal escape takes as many digits as follow it, and would swallow
    // the 12.
    QTest::newRow("no-break space") << QByteArray("\xc2\xa0"
                                                  "12")
                                    << none;
    QTest::newRow("fullwidth digits") << QByteArray("\xef\xbc\x91\xef\xbc\x92") << none;
    QTest::newRow("arabic-indic digits") << QByteArray("\xd9\xa1\xd9\xa2") << none;
    QTest::newRow("invalid utf-8") << QByteArray("\xff\xfe"
                                                 "12")
                                   << none;
    QTest::newRow("just above largest") << QByteArray("32768") << none;
    // The whole part alone, 32768, is already out of range; dropping the decimals does not bring
    // it back.
    QTest::newRow("just above largest, with a fraction") << QByteArray("32768,1") << none;
    QTest::newRow("just below smallest") << QByteArray("-32769") << none;
    QTest::newRow("just below smallest, with a fraction") << QByteArray("-32769,1") << none;
    QTest::newRow("six digits") << QByteArray("100000") << none;
    // Beyond what even a 64-bit integer holds, so a reader that gathers the digits first and
    // checks the range afterwards would overflow.
    QTest::newRow("twenty nines") << QByteArray("99999999999999999999") << none;
    QTest::newRow("twenty nines, negative") << QByteArray("-99999999999999999999") << none;
}

void TestAmountText::fromText()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<amount::TypedAmount>, expected);
    // The view is built with its length, which carries a nul inside the text through to the
    // function.
    QCOMPARE(amount::fromText(std::string_view(text.constData(), std::size_t(text.size()))), expected);
}

void TestAmountText::toText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("zero") << 0 << QByteArray("0");
    QTest::newRow("positive") << 19 << QByteArray("19");
    QTest::newRow("negative") << -20 << QByteArray("-20");
    QTest::newRow("largest") << 32767 << QByteArray("32767");
    // The smallest amount has no positive counterpart in 16 bits, so it cannot be written by
    // negating it first.
    QTest::newRow("smallest") << -32768 << QByteArray("-32768");
}

void TestAmountText::toText()
{
    QFETCH(int, value);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(amount::toText(static_cast<Amount>(value))), expected);
}

// The first four calls end on or near a limit and must give their exact result; the others pass a
// limit and must throw.
void TestAmountText::guardsRaiseOnOverflow()
{
    QCOMPARE(amount::add(32766, 1), Amount(32767));
    QCOMPARE(amount::subtract(-32767, 1), Amount(-32768));
    QCOMPARE(amount::multiply(327, 100), Amount(32700));
    QCOMPARE(amount::multiply(-1, 32767), Amount(-32767));

    QVERIFY_THROWS_EXCEPTION(AmountOverflow, amount::add(32767, 1));
    QVERIFY_THROWS_EXCEPTION(AmountOverflow, amount::add(-32768, -1));
    QVERIFY_THROWS_EXCEPTION(AmountOverflow, amount::subtract(-32768, 1));
    // The result would be 32768, one above the largest amount, though both operands are in range.
    QVERIFY_THROWS_EXCEPTION(AmountOverflow, amount::subtract(0, -32768));
    // 200 times 200 is 40000, too large although both factors are small.
    QVERIFY_THROWS_EXCEPTION(AmountOverflow, amount::multiply(200, 200));
    QVERIFY_THROWS_EXCEPTION(AmountOverflow, amount::multiply(-1, -32768));
}

// The units are dropped toward zero and not downward: -15 gives -10, where rounding down would
// give -20. This also keeps -32768 in range, as -32760.
void TestAmountText::truncateToTens_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("positive") << 125 << 120;
    QTest::newRow("below ten") << 7 << 0;
    QTest::newRow("negative rounds up") << -15 << -10;
    QTest::newRow("multiple of ten") << 3600 << 3600;
    QTest::newRow("largest") << 32767 << 32760;
    QTest::newRow("smallest") << -32768 << -32760;
}

void TestAmountText::truncateToTens()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QCOMPARE(amount::truncateToTens(static_cast<Amount>(value)), Amount(expected));
}

// No application object is created, as nothing tested here needs a window or an event loop.
QTEST_APPLESS_MAIN(TestAmountText)
#include "tst_amounttext.moc"
