// How long one withdrawal and one breakdown take, from the amount's text to
// the captions. Run with -median 9 or similar for steadier figures.

#include "breakdown.h"
#include "tillrule.h"

#include <QTest>

// Lets QTest carry a Till in a table column; it must stand at global scope, before the first
// addColumn<Till>.
Q_DECLARE_METATYPE(Till)

class BenchRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: X_data fills the table, then X runs once per row, so rename
    // both together.
    void withdraw_data();
    void withdraw();
    void split_data();
    void split();

private:
    // Where each result goes, so that no call is optimised away.
    volatile std::size_t m_sink = 0;
};

void BenchRules::withdraw_data()
{
    // Column names and types must match the QFETCH lines in withdraw(); a mismatch shows only at
    // run time.
    QTest::addColumn<Till>("till");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("125 from a full till") << Till::full() << QByteArray("125");
    QTest::newRow("the whole till") << Till::full() << QByteArray("3600");
    QTest::newRow("110 with no tens left") << Till{20, 20, 20, 0} << QByteArray("110");
    QTest::newRow("refused, cannot be made") << Till{0, 20, 0, 0} << QByteArray("30");
    QTest::newRow("not an amount") << Till::full() << QByteArray("cent vingt");
}

void BenchRules::withdraw()
{
    QFETCH(Till, till);
    QFETCH(QByteArray, text);
    // The view borrows text's bytes, so text must outlive the loop; building it here keeps it out
    // of the timing.
    const std::string_view amount(text.constData(), std::size_t(text.size()));
    QBENCHMARK {
        const Withdrawal result = tillrule::withdraw(till, amount);
        m_sink = result.captions.message.size() + result.captions.paid[0].size();
    }
}

void BenchRules::split_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("125") << QByteArray("125");
    // 32767 is INT16_MAX, the highest value an Amount can hold.
    QTest::newRow("largest amount") << QByteArray("32767");
    QTest::newRow("not an amount") << QByteArray("cent vingt");
}

void BenchRules::split()
{
    QFETCH(QByteArray, text);
    const std::string_view amount(text.constData(), std::size_t(text.size()));
    QBENCHMARK {
        const Breakdown result = breakdown::split(amount);
        m_sink = result.counts[0].size();
    }
}

// Creates no application object, so the benchmarks run without an event loop or display.
QTEST_APPLESS_MAIN(BenchRules)
#include "bench_rules.moc"
