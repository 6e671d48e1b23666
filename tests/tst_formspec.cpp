/*
 * Checks the order in which the Tab key visits a window's controls: those that can take the focus,
 * sorted by tab index. Each row builds a list of controls, and the test wraps it in a window and
 * compares the positions returned.
 */
#include "formspec.h"

#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(std::vector<std::size_t>)

// The one rule both platforms take the tab order and the first focus from.
class TestFormSpec : public QObject
{
    Q_OBJECT

private slots:
    void tabOrder_data();
    void tabOrder();
};

namespace {

ControlSpec control(ControlKind kind, int tabIndex)
{
    // Only kind and tab index vary, so nothing else can decide the order.
    return {.name = "c", .kind = kind, .left = 0, .top = 0, .width = 15, .height = 15, .tabIndex = tabIndex};
}

} // namespace

void TestFormSpec::tabOrder_data()
{
    using enum ControlKind;
    QTest::addColumn<std::vector<ControlSpec>>("controls");
    // Holds positions in the stored list; an empty list means no control is a stop.
    QTest::addColumn<std::vector<std::size_t>>("order");

    QTest::newRow("by tab index, not stored order")
        << std::vector{control(CommandButton, 2), control(TextBox, 0), control(CommandButton, 1)}
        << std::vector<std::size_t>{1, 2, 0};
    // A label's or a picture's tab index never makes it a stop.
    QTest::newRow("labels and pictures skipped")
        << std::vector{control(Label, 0), control(TextBox, 3), control(Picture, 1), control(CommandButton, 2)}
        << std::vector<std::size_t>{3, 1};
    QTest::newRow("no tab index, no stop")
        << std::vector{control(CommandButton, noTabIndex), control(TextBox, 5)} << std::vector<std::size_t>{1};
    // The first two tie at 1 and must keep their stored order, behind the third at 0.
    QTest::newRow("equal indexes keep stored order")
        << std::vector{control(TextBox, 1), control(CommandButton, 1), control(TextBox, 0)}
        << std::vector<std::size_t>{2, 0, 1};
    QTest::newRow("nothing takes the focus") << std::vector{control(Label, 0)} << std::vector<std::size_t>{};
}

void TestFormSpec::tabOrder()
{
    QFETCH(std::vector<ControlSpec>, controls);
    QFETCH(std::vector<std::size_t>, order);
    const FormSpec form{"Banque TALVO", 1500, 1500, controls};
    // Without the :: the name would mean this slot.
    QCOMPARE(::tabOrder(form), order);
}

QTEST_APPLESS_MAIN(TestFormSpec)
#include "tst_formspec.moc"
