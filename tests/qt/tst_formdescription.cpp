/*
 * Checks the free functions that turn a form's description into orders, pixel places and derived
 * forms, with no window and no application object. Each check is a pair of slots: one fills a
 * table of rows, the other runs once per row, builds a form from the row and compares the result.
 * Orders are written as positions in the stored list of controls, so the expected numbers index
 * the row's own vector. The two helpers make minimal controls, and the rows share no state with
 * each other.
 */
#include "formdescription.h"

#include <QStringList>
#include <QTest>

#include <stdexcept>
#include <string_view>
#include <vector>

// Test columns pass their values through Qt's meta-type system, so the vector types are declared
// to it here, at global scope and ahead of the first column that uses them.
Q_DECLARE_METATYPE(std::vector<std::size_t>)
Q_DECLARE_METATYPE(std::vector<Counterpart>)

// The rules every platform takes the tab order, the first focus, the web
// page's document order and Win32's stacking order from.
class TestFormDescription : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: the one ending in _data runs first, then its partner once
    // for each row. Renaming one without the other leaves the partner without its table.
    void tabOrder_data();
    void tabOrder();
    void firstFocus_data();
    void firstFocus();
    void documentOrder_data();
    void documentOrder();
    void stackingOrder_data();
    void stackingOrder();
    void twipsToPixels_data();
    void twipsToPixels();
    void pixelRect_data();
    void pixelRect();
    void deriveForm_data();
    void deriveForm();
};

namespace {

// Every control made here has the same name, place and size, so only kind and tab index can affect
// a result. 15 twips are one pixel at 96 dpi.
ControlDescription control(ControlKind kind, int tabIndex)
{
    // Designated initializers have to keep the order in which the members are declared; members
    // left out take their defaults.
    return {.name = "c", .kind = kind, .left = 0, .top = 0, .width = 15, .height = 15, .tabIndex = tabIndex};
}

// A control a label can name. Every one stands on the same pixel, so that
// any two overlap.
ControlDescription named(std::string_view name, ControlKind kind, int tabIndex, std::string_view buddy = {})
{
    // The callers pass string literals, which last as long as the program, so a name stays valid
    // even where it is only referred to.
    return {.name = name,
            .kind = kind,
            .left = 0,
            .top = 0,
            .width = 15,
            .height = 15,
            .tabIndex = tabIndex,
            .buddy = buddy};
}

} // namespace

void TestFormDescription::tabOrder_data()
{
    using enum ControlKind;
    // A column's name and type have to match the QFETCH that reads it; a mismatch shows up only
    // when the test runs.
    QTest::addColumn<std::vector<ControlDescription>>("controls");
    QTest::addColumn<std::vector<std::size_t>>("order");

    // Position 1 holds tab index 0, position 2 holds 1 and position 0 holds 2, hence 1, 2, 0.
    QTest::newRow("by tab index, not stored order")
        << std::vector{control(CommandButton, 2), control(TextBox, 0), control(CommandButton, 1)}
        << std::vector<std::size_t>{1, 2, 0};
    // A label's or a picture's tab index never makes it a stop.
    QTest::newRow("labels and pictures skipped")
        << std::vector{control(Label, 0), control(TextBox, 3), control(Picture, 1), control(CommandButton, 2)}
        << std::vector<std::size_t>{3, 1};
    // The control without an index is left out of the list, not put last. The one that stays has
    // index 5: indexes need not start at 0.
    QTest::newRow("no tab index, no stop")
        << std::vector{control(CommandButton, noTabIndex), control(TextBox, 5)} << std::vector<std::size_t>{1};
    // Position 2 has the lowest index, 0; positions 0 and 1 share index 1 and stay as stored,
    // hence 2, 0, 1.
    QTest::newRow("equal indexes keep stored order")
        << std::vector{control(TextBox, 1), control(CommandButton, 1), control(TextBox, 0)}
        << std::vector<std::size_t>{2, 0, 1};
    QTest::newRow("nothing takes the focus") << std::vector{control(Label, 0)} << std::vector<std::size_t>{};
}

void TestFormDescription::tabOrder()
{
    QFETCH(std::vector<ControlDescription>, controls);
    QFETCH(std::vector<std::size_t>, order);
    const FormDescription form{"Banque TALVO", 1500, 1500, controls};
    // The leading colons are needed: inside the class the plain name finds the test slot, which
    // hides the free function.
    QCOMPARE(::tabOrder(form), order);
}

void TestFormDescription::firstFocus_data()
{
    using enum ControlKind;
    QTest::addColumn<std::vector<ControlDescription>>("controls");
    QTest::addColumn<std::size_t>("first"); // the number of controls for none

    QTest::newRow("lowest tab index, not first stored")
        << std::vector{named("Ok", CommandButton, 1), named("Box", TextBox, 0)} << std::size_t{1};
    QTest::newRow("a label's lower tab index skipped")
        << std::vector{named("Prompt", Label, 0, "Box"), named("Box", TextBox, 1)} << std::size_t{1};
    // The picture's 2 is lower than the button's 4, yet the button at position 0 is the answer, as
    // a picture takes no focus.
    QTest::newRow("a picture's lower tab index skipped")
        << std::vector{named("Ok", CommandButton, 4), named("Note", Picture, 2)} << std::size_t{0};
    // Positions 1 and 2 share index 3, and the earlier one wins, as it does in tabOrder().
    QTest::newRow("equal indexes, first stored")
        << std::vector{named("Count", Label, noTabIndex), named("Box", TextBox, 3), named("Ok", CommandButton, 3)}
        << std::size_t{1};
    // With two controls the answer 2 is one past the last position, so a caller has to compare it
    // with the number of controls before using it as an index.
    QTest::newRow("a button without a tab index never")
        << std::vector{named("Ok", CommandButton, noTabIndex), named("Count", Label, noTabIndex)} << std::size_t{2};
    QTest::newRow("nothing takes the focus")
        << std::vector{named("Prompt", Label, 0), named("Note", Picture, 1), named("Count", Label, noTabIndex)}
        << std::size_t{3};
    // Here 0 means none, as the number of controls is 0 too; it is not the position of a control.
    QTest::newRow("no controls") << std::vector<ControlDescription>{} << std::size_t{0};
}

void TestFormDescription::firstFocus()
{
    QFETCH(std::vector<ControlDescription>, controls);
    QFETCH(std::size_t, first);
    const FormDescription form{"Banque TALVO", 1500, 1500, controls};
    QCOMPARE(::firstFocus(form), first);
}

void TestFormDescription::documentOrder_data()
{
    using enum ControlKind;
    QTest::addColumn<std::vector<ControlDescription>>("controls");
    QTest::addColumn<std::vector<std::size_t>>("order");

    // The prompt has no index of its own and takes its box's 0, standing just before it: prompt at
    // 1, box at 0, then the button at 2.
    QTest::newRow("a prompt just before its box")
        << std::vector{named("Box", TextBox, 0), named("Prompt", Label, noTabIndex, "Box"),
                       named("Ok", CommandButton, 1)}
        << std::vector<std::size_t>{1, 0, 2};
    QTest::newRow("a prompt stored after the button")
        << std::vector{named("Ok", CommandButton, 1), named("Box", TextBox, 0),
                       named("Prompt", Label, noTabIndex, "Box")}
        << std::vector<std::size_t>{2, 1, 0};
    // Its box's tab index places a prompt, not its own.
    QTest::newRow("a prompt with a tab index of its own")
        << std::vector{named("Prompt", Label, 5, "Box"), named("Ok", CommandButton, 0), named("Box", TextBox, 1)}
        << std::vector<std::size_t>{1, 0, 2};
    QTest::newRow("a label with a tab index, in its place")
        << std::vector{named("Note", Label, 1), named("Box", TextBox, 0), named("Ok", CommandButton, 2)}
        << std::vector<std::size_t>{1, 0, 2};
    // The label shares index 1 with the box but does not name it, so the tie is settled by stored
    // order and the label stays behind the box.
    QTest::newRow("a label and a box of one tab index, stored order")
        << std::vector{named("Ok", CommandButton, 0), named("Box", TextBox, 1), named("Note", Label, 1)}
        << std::vector<std::size_t>{0, 1, 2};
    // The button (0) and the box (1) come first, from positions 1 and 4; what has no index follows
    // as stored: 0, 2, 3.
    QTest::newRow("pictures and plain labels last, in stored order")
        << std::vector{named("Note100", Picture, noTabIndex), named("Ok", CommandButton, 0),
                       named("Count", Label, noTabIndex), named("Note50", Picture, noTabIndex),
                       named("Box", TextBox, 1)}
        << std::vector<std::size_t>{1, 4, 0, 2, 3};
    // Past what a sort orders by insertion, where an unstable one mixes up
    // equal keys.
    std::vector<ControlDescription> notes;
    for (const std::string_view name :
         {"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "N10", "N11", "N12", "N13", "N14", "N15", "N16"})
        notes.push_back(named(name, Picture, noTabIndex));
    // Inserting the button at position 8 moves N8 to N16 up to positions 9 to 17. The expected
    // order therefore starts with 8 and then runs through the other positions upwards.
    notes.insert(notes.begin() + 8, named("Ok", CommandButton, 0));
    QTest::newRow("many pictures, in stored order")
        << notes << std::vector<std::size_t>{8, 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    QTest::newRow("a picture with a tab index, in its place")
        << std::vector{named("Ok", CommandButton, 1), named("Note", Picture, 0)} << std::vector<std::size_t>{1, 0};
    // Unlike tabOrder(), which leaves such a button out, the document order keeps each control and
    // puts this one at the end.
    QTest::newRow("a button without a tab index, last")
        << std::vector{named("Quit", CommandButton, noTabIndex), named("Box", TextBox, 0)}
        << std::vector<std::size_t>{1, 0};
    // The picture named has no tab index to lend, so label and picture both go behind the button,
    // in stored order: 2, 0, 1.
    QTest::newRow("a label naming what has no tab index, last")
        << std::vector{named("Caption", Label, noTabIndex, "Note"), named("Note", Picture, noTabIndex),
                       named("Ok", CommandButton, 0)}
        << std::vector<std::size_t>{2, 0, 1};
    // A name that matches no control is no error here: the label falls back on its own index 1 and
    // lands between the button's 0 and the box's 2.
    QTest::newRow("a label naming no control, by its own index")
        << std::vector{named("Prompt", Label, 1, "Nowhere"), named("Ok", CommandButton, 0), named("Box", TextBox, 2)}
        << std::vector<std::size_t>{1, 0, 2};
    QTest::newRow("nothing takes the focus")
        << std::vector{named("Count", Label, noTabIndex), named("Note", Picture, noTabIndex),
                       named("Total", Label, noTabIndex)}
        << std::vector<std::size_t>{0, 1, 2};
}

void TestFormDescription::documentOrder()
{
    QFETCH(std::vector<ControlDescription>, controls);
    QFETCH(std::vector<std::size_t>, order);
    const FormDescription form{"Banque TALVO", 1500, 1500, controls};
    QCOMPARE(::documentOrder(form), order);
}

void TestFormDescription::stackingOrder_data()
{
    using enum ControlKind;
    QTest::addColumn<std::vector<ControlDescription>>("controls");
    QTest::addColumn<std::vector<std::size_t>>("order"); // top first

    // Win32 names a box from the label just above it in the stacking.
    QTest::newRow("a prompt right above its box")
        << std::vector{named("Box", TextBox, 0), named("Prompt", Label, noTabIndex, "Box"),
                       named("Ok", CommandButton, 1)}
        << std::vector<std::size_t>{1, 0, 2};
    // Its dialog manager tabs top first.
    QTest::newRow("focusable ones on top, in tab order")
        << std::vector{named("Ok", CommandButton, 1), named("Count", Label, noTabIndex), named("Box", TextBox, 0),
                       named("Prompt", Label, noTabIndex, "Box")}
        << std::vector<std::size_t>{3, 2, 0, 1};
    // Both labels go above the box they name, and between themselves the one stored first is on
    // top. This is the reverse of the rule for overlapping controls outside the tab order, where
    // the later one is on top.
    QTest::newRow("two labels naming one box, in stored order")
        << std::vector{named("Prompt", Label, noTabIndex, "Box"), named("Box", TextBox, 0),
                       named("Hint", Label, noTabIndex, "Box")}
        << std::vector<std::size_t>{0, 2, 1};
    // Every fixture control stands on the same pixel: of two that overlap,
    // as a count label's last column under its note's picture, the one
    // stored later is drawn.
    QTest::newRow("overlapping ones, a later one above")
        << std::vector{named("Count100", Label, noTabIndex), named("Note100", Picture, noTabIndex),
                       named("Count50", Label, noTabIndex), named("Note50", Picture, noTabIndex),
                       named("Ok", CommandButton, 0)}
        << std::vector<std::size_t>{4, 3, 2, 1, 0};
    // Labels take no tab stop, whatever their tab index.
    QTest::newRow("labels with a tab index, with the others")
        << std::vector{named("First", Label, 0), named("Second", Label, 1), named("Box", TextBox, 2)}
        << std::vector<std::size_t>{2, 1, 0};
    // A box without a tab index is no tab stop, so naming it lifts nothing. The prompt is above it
    // only because it is stored later and overlaps it.
    QTest::newRow("a prompt whose box has no tab index, with the others")
        << std::vector{named("Box", TextBox, noTabIndex), named("Prompt", Label, noTabIndex, "Box"),
                       named("Ok", CommandButton, 0)}
        << std::vector<std::size_t>{2, 1, 0};
    // The prompt names a picture, which is no tab stop even with index 0. All three count as plain
    // overlapping controls, and stored order is reversed: 2, 1, 0.
    QTest::newRow("nothing takes the focus")
        << std::vector{named("Count", Label, noTabIndex), named("Note", Picture, 0), named("Prompt", Label, 1, "Note")}
        << std::vector<std::size_t>{2, 1, 0};
}

void TestFormDescription::stackingOrder()
{
    QFETCH(std::vector<ControlDescription>, controls);
    QFETCH(std::vector<std::size_t>, order);
    const FormDescription form{"Banque TALVO", 1500, 1500, controls};
    QCOMPARE(::stackingOrder(form), order);
}

// Pixels are twips times dpi over 1440, rounded to the nearest with halves going up. The product
// needs more than 32 bits in the last row: 20000000 × 192 is 3840000000, where an int ends at
// 2147483647.
void TestFormDescription::twipsToPixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels");

    // 15 twips a pixel at 96 dpi, 10 at 144, 12 at 120, 7.5 at 192.
    QTest::newRow("nothing") << 0 << 96 << 0;
    QTest::newRow("one pixel") << 15 << 96 << 1;
    // 7 twips are 0.47 of a pixel and round to 0; the next row's 8 are 0.53 and round to 1.
    QTest::newRow("under half a pixel") << 7 << 96 << 0;
    QTest::newRow("over half a pixel") << 8 << 96 << 1;
    QTest::newRow("just under half at 144") << 4 << 144 << 0;
    QTest::newRow("half a pixel goes up") << 5 << 144 << 1;
    QTest::newRow("window width at 96") << 9390 << 96 << 626;
    QTest::newRow("window height at 96") << 4485 << 96 << 299;
    // 9390 × 120 / 1440 is 782.5, a half that goes up to 783; cutting off the fraction would give
    // 782.
    QTest::newRow("window width at 120") << 9390 << 120 << 783;
    QTest::newRow("window height at 120") << 4485 << 120 << 374;
    QTest::newRow("window width at 144") << 9390 << 144 << 939;
    // 4485 × 144 / 1440 is 448.5, which goes up to 449.
    QTest::newRow("window height at 144") << 4485 << 144 << 449;
    QTest::newRow("window height at 192") << 4485 << 192 << 598;
    // Twips times dots past what an int holds.
    QTest::newRow("far out at 192") << 20000000 << 192 << 2666667;
}

void TestFormDescription::twipsToPixels()
{
    QFETCH(int, twips);
    QFETCH(int, dpi);
    QFETCH(int, pixels);
    QCOMPARE(::twipsToPixels(twips, dpi), pixels);
    // The rows at 96 dpi also check the call without a dpi, which has to give the same result.
    if (dpi == 96)
        QCOMPARE(::twipsToPixels(twips), pixels);
}

// A QRect serves only to carry the four numbers, in twips for the input and in pixels for the
// result.
void TestFormDescription::pixelRect_data()
{
    QTest::addColumn<QRect>("twips"); // left, top, width, height
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QRect>("pixels");

    QTest::newRow("count at 96") << QRect(8400, 4200, 375, 255) << 96 << QRect(560, 280, 25, 17);
    // Edges rounded, the size their difference: 877.5 and 445.5 go up.
    QTest::newRow("count at 144") << QRect(8400, 4200, 375, 255) << 144 << QRect(840, 420, 38, 26);
    // The right edge, 720 + 2415 = 3135 twips, is 313.5 pixels and goes up to 314; less the left
    // edge's 72 that leaves 242. The bottom, 1575 twips, goes from 157.5 to 158, less 96 is 62.
    QTest::newRow("amount box at 144") << QRect(720, 960, 2415, 615) << 144 << QRect(72, 96, 242, 62);
    // The right edge, 2325 twips at 12 a pixel, is 193.75 and rounds to 194; less 110 that leaves
    // 84.
    QTest::newRow("picture at 120") << QRect(1320, 2280, 1005, 1800) << 120 << QRect(110, 190, 84, 150);
    // 8 twips from the edge is a pixel, and 22 too: nothing is left of
    // 14 twips there, though 14 twips alone would round to a pixel.
    QTest::newRow("size from the rounded edges") << QRect(8, 8, 14, 14) << 96 << QRect(1, 1, 0, 0);
    QTest::newRow("empty at the corner") << QRect(0, 0, 0, 0) << 192 << QRect(0, 0, 0, 0);
}

void TestFormDescription::pixelRect()
{
    QFETCH(QRect, twips);
    QFETCH(int, dpi);
    QFETCH(QRect, pixels);
    const ControlDescription description{.name = "c",
                                         .kind = ControlKind::Label,
                                         .left = twips.x(),
                                         .top = twips.y(),
                                         .width = twips.width(),
                                         .height = twips.height()};
    const PixelRect place = ::pixelRect(description, dpi);
    // Packed into a QRect, all four numbers are compared at once, and a failure prints both
    // rectangles.
    QCOMPARE(QRect(place.left, place.top, place.width, place.height), pixels);
}

void TestFormDescription::deriveForm_data()
{
    // A counterpart gives the new name, then the name of the base's control, then optionally a
    // description to replace the base's.
    QTest::addColumn<std::vector<Counterpart>>("counterparts");
    // Each derived control as "name left,top buddy description".
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QString>("error"); // null when the window is made

    // A default-constructed QString is null, which deriveForm() tests for to tell a row that
    // succeeds from one that has to throw.
    const QString made;
    // The base's prompt names Box. As Box is taken along as Text1, the derived label's buddy
    // becomes Text1, although the base stores the two the other way round.
    QTest::newRow("renamed, in the order asked, buddy along")
        << std::vector<Counterpart>{{"Text1", "Box"}, {"Label1", "Prompt"}}
        << QStringList{"Text1 0,300 - -", "Label1 0,0 Text1 -"} << made;
    QTest::newRow("description replaced") << std::vector<Counterpart>{{"Label2", "Count", "Billets de 100 euros"}}
                                          << QStringList{"Label2 600,0 - Billets de 100 euros"} << made;
    QTest::newRow("description kept") << std::vector<Counterpart>{{"Label2", "Count"}}
                                      << QStringList{"Label2 600,0 - Billets payés"} << made;
    // The box is not among the controls asked for, so the label loses its buddy and does not keep
    // a name that the new form has not.
    QTest::newRow("buddy not taken along")
        << std::vector<Counterpart>{{"Label1", "Prompt"}} << QStringList{"Label1 0,0 - -"} << made;
    QTest::newRow("one control twice") << std::vector<Counterpart>{{"A", "Count"}, {"B", "Count"}}
                                       << QStringList{"A 600,0 - Billets payés", "B 600,0 - Billets payés"} << made;
    QTest::newRow("nothing asked") << std::vector<Counterpart>{} << QStringList{} << made;
    // One unknown name refuses the whole form, although the counterpart before it was found. The
    // empty list of controls is not compared in this case.
    QTest::newRow("no such control") << std::vector<Counterpart>{{"Text1", "Box"}, {"Label9", "Nowhere"}}
                                     << QStringList{} << "no control named Nowhere";
}

void TestFormDescription::deriveForm()
{
    QFETCH(std::vector<Counterpart>, counterparts);
    QFETCH(QStringList, controls);
    QFETCH(QString, error);

    using enum ControlKind;
    // The smallest base that covers the rows: a label with a buddy, the box it names, and a label
    // with a description of its own.
    const FormDescription base{
        "Banque TALVO",
        1500,
        900,
        {{.name = "Prompt",
          .kind = Label,
          .left = 0,
          .top = 0,
          .width = 600,
          .height = 300,
          .tabIndex = 1,
          .caption = "Combien ?",
          .buddy = "Box"},
         {.name = "Box", .kind = TextBox, .left = 0, .top = 300, .width = 600, .height = 300, .tabIndex = 0},
         {.name = "Count",
          .kind = Label,
          .left = 600,
          .top = 0,
          .width = 300,
          .height = 300,
          .accessibleDescription = "Billets payés"}}};
    if (!error.isNull()) {
        try {
            ::deriveForm(base, counterparts);
            // Reached only when nothing was thrown; it records the failure and leaves the
            // function.
            QFAIL("a window was made of a control the base has not");
        } catch (const std::invalid_argument &refused) {
            QCOMPARE(QString::fromUtf8(refused.what()), error);
        }
        // Without this return the call below would throw the same exception again, outside the try
        // block.
        return;
    }
    const FormDescription derived = ::deriveForm(base, counterparts);
    QCOMPARE(QString::fromUtf8(derived.caption), QString("Banque TALVO"));
    QCOMPARE(derived.clientWidth, 1500);
    QCOMPARE(derived.clientHeight, 900);
    // An empty text becomes a dash, so that each place in a row's expected string stays visible.
    // The length is passed along because a string_view need not end in a null character.
    const auto orDash = [](std::string_view text) {
        return text.empty() ? QString("-") : QString::fromUtf8(text.data(), qsizetype(text.size()));
    };
    // The list follows the derived controls one by one, so the comparison at the end also checks
    // their number and order.
    QStringList shown;
    for (const ControlDescription &control : derived.controls)
        shown << QStringLiteral("%1 %2,%3 %4 %5")
                     .arg(orDash(control.name))
                     .arg(control.left)
                     .arg(control.top)
                     .arg(orDash(control.buddy), orDash(control.accessibleDescription));
    QCOMPARE(shown, controls);
}

// No application object is created, so the functions tested here have to work without one.
QTEST_APPLESS_MAIN(TestFormDescription)
#include "tst_formdescription.moc"
