/*
 * Checks the platform-neutral rules of a window description: which controls the Tab key visits,
 * how twips become pixels, and how one window is derived from another. The expected values are
 * plain numbers and strings, so no window or application object is needed. Each table feeds one
 * free function that has the same name as its test slot. Positions and sizes are stored in twips,
 * 1440 to the inch, and turn into pixels only for a given DPI.
 */
#include "formdescription.h"

#include <QStringList>
#include <QTest>

#include <stdexcept>
#include <vector>

// Needed for the types to serve as table columns, which pass through QVariant.
Q_DECLARE_METATYPE(std::vector<std::size_t>)
Q_DECLARE_METATYPE(std::vector<Counterpart>)

// The one rule both platforms take the tab order and the first focus from.
class TestFormDescription : public QObject
{
    Q_OBJECT

private slots:
    void tabOrder_data();
    void tabOrder();
    void twipsToPixels_data();
    void twipsToPixels();
    void pixelRect_data();
    void pixelRect();
    void deriveForm_data();
    void deriveForm();
};

namespace {

ControlDescription control(ControlKind kind, int tabIndex)
{
    // Only the kind and the tab index count for the order. All the controls share a name and a
    // place, so neither can influence the result.
    return {.name = "c", .kind = kind, .left = 0, .top = 0, .width = 15, .height = 15, .tabIndex = tabIndex};
}

} // namespace

void TestFormDescription::tabOrder_data()
{
    using enum ControlKind;
    QTest::addColumn<std::vector<ControlDescription>>("controls");
    // Positions in the stored list, not tab indexes: {1, 2, 0} means that the second stored
    // control comes first.
    QTest::addColumn<std::vector<std::size_t>>("order");

    QTest::newRow("by tab index, not stored order")
        << std::vector{control(CommandButton, 2), control(TextBox, 0), control(CommandButton, 1)}
        << std::vector<std::size_t>{1, 2, 0};
    // A label's or a picture's tab index never makes it a stop.
    QTest::newRow("labels and pictures skipped")
        << std::vector{control(Label, 0), control(TextBox, 3), control(Picture, 1), control(CommandButton, 2)}
        << std::vector<std::size_t>{3, 1};
    // The button is of a kind that can take the focus, but without an index it is left out rather
    // than put last.
    QTest::newRow("no tab index, no stop")
        << std::vector{control(CommandButton, noTabIndex), control(TextBox, 5)} << std::vector<std::size_t>{1};
    // Ties need a stable sort: the controls at 0 and 1 both have index 1 and must come out in that
    // order, after the one at 2.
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
    // The leading :: is required, as the slot of the same name would otherwise hide the free
    // function. The same holds for the other calls below.
    QCOMPARE(::tabOrder(form), order);
}

void TestFormDescription::twipsToPixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels");

    // 15 twips a pixel at 96 dpi, 10 at 144, 12 at 120, 7.5 at 192.
    QTest::newRow("nothing") << 0 << 96 << 0;
    QTest::newRow("one pixel") << 15 << 96 << 1;
    // 7 × 96 / 1440 is 0.47, and 8 twips give 0.53: the two sides of the rounding point.
    QTest::newRow("under half a pixel") << 7 << 96 << 0;
    QTest::newRow("over half a pixel") << 8 << 96 << 1;
    QTest::newRow("just under half at 144") << 4 << 144 << 0;
    // 5 × 144 / 1440 is exactly 0.5, so a halfway value must round up, not to the even neighbour.
    QTest::newRow("half a pixel goes up") << 5 << 144 << 1;
    QTest::newRow("window width at 96") << 9390 << 96 << 626;
    QTest::newRow("window height at 96") << 4485 << 96 << 299;
    // 782.5 before rounding, another exact half.
    QTest::newRow("window width at 120") << 9390 << 120 << 783;
    QTest::newRow("window height at 120") << 4485 << 120 << 374;
    QTest::newRow("window width at 144") << 9390 << 144 << 939;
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
    // Also pins the default argument: without a DPI the function must assume 96.
    if (dpi == 96)
        QCOMPARE(::twipsToPixels(twips), pixels);
}

void TestFormDescription::pixelRect_data()
{
    // QRect serves here as a holder of four numbers; its right() and bottom(), which are one less
    // than the edge, are not used.
    QTest::addColumn<QRect>("twips"); // left, top, width, height
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QRect>("pixels");

    QTest::newRow("count at 96") << QRect(8400, 4200, 375, 255) << 96 << QRect(560, 280, 25, 17);
    // Edges rounded, the size their difference: 877.5 and 445.5 go up.
    QTest::newRow("count at 144") << QRect(8400, 4200, 375, 255) << 144 << QRect(840, 420, 38, 26);
    // The right edge is 720 + 2415 = 3135 twips, 313.5 pixels, rounded to 314; less the left edge
    // at 72 that makes 242.
    QTest::newRow("amount box at 144") << QRect(720, 960, 2415, 615) << 144 << QRect(72, 96, 242, 62);
    // The right edge, 2325 twips at 12 to the pixel, is 193.75 and becomes 194; 194 - 110 gives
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
    QCOMPARE(QRect(place.left, place.top, place.width, place.height), pixels);
}

void TestFormDescription::deriveForm_data()
{
    QTest::addColumn<std::vector<Counterpart>>("counterparts");
    // Each derived control as "name left,top buddy description".
    QTest::addColumn<QStringList>("controls");
    // A null text, not merely an empty one, marks the rows that must succeed.
    QTest::addColumn<QString>("error"); // null when the window is made

    const QString made;
    // Each entry gives the new name, then the name in the base. "Prompt" has "Box" as its buddy,
    // and as "Box" is now "Text1" the link has to follow the new name.
    QTest::newRow("renamed, in the order asked, buddy along")
        << std::vector<Counterpart>{{"Text1", "Box"}, {"Label1", "Prompt"}}
        << QStringList{"Text1 0,300 - -", "Label1 0,0 Text1 -"} << made;
    QTest::newRow("description replaced") << std::vector<Counterpart>{{"Label2", "Count", "Billets de 100 euros"}}
                                          << QStringList{"Label2 600,0 - Billets de 100 euros"} << made;
    QTest::newRow("description kept") << std::vector<Counterpart>{{"Label2", "Count"}}
                                      << QStringList{"Label2 600,0 - Billets payés"} << made;
    // Nothing in the new window stands for "Box", so the link is dropped rather than left pointing
    // at a name that is not there.
    QTest::newRow("buddy not taken along")
        << std::vector<Counterpart>{{"Label1", "Prompt"}} << QStringList{"Label1 0,0 - -"} << made;
    // The same base control may be copied under several names, each copy with its full place and
    // description.
    QTest::newRow("one control twice") << std::vector<Counterpart>{{"A", "Count"}, {"B", "Count"}}
                                       << QStringList{"A 600,0 - Billets payés", "B 600,0 - Billets payés"} << made;
    QTest::newRow("nothing asked") << std::vector<Counterpart>{} << QStringList{} << made;
    // The first entry is valid, yet no partial window comes back: one unknown name refuses the
    // whole request, and the message gives the base name looked for.
    QTest::newRow("no such control") << std::vector<Counterpart>{{"Text1", "Box"}, {"Label9", "Nowhere"}}
                                     << QStringList{} << "no control named Nowhere";
}

void TestFormDescription::deriveForm()
{
    QFETCH(std::vector<Counterpart>, counterparts);
    QFETCH(QStringList, controls);
    QFETCH(QString, error);

    using enum ControlKind;
    // Small on purpose: one label with a buddy, the box it belongs to, and one label with a
    // description cover the cases of the table.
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
            // Reached only if nothing was thrown. An exception of a type other than
            // std::invalid_argument would pass the catch and fail the test too.
            QFAIL("a window was made of a control the base has not");
        } catch (const std::invalid_argument &refused) {
            QCOMPARE(QString::fromUtf8(refused.what()), error);
        }
        return;
    }
    const FormDescription derived = ::deriveForm(base, counterparts);
    // Caption and client size come from the base unchanged, however few controls are taken over.
    QCOMPARE(QString::fromUtf8(derived.caption), QString("Banque TALVO"));
    QCOMPARE(derived.clientWidth, 1500);
    QCOMPARE(derived.clientHeight, 900);
    // A dash stands for an empty field, so a lost buddy or description stays visible in the
    // compared line.
    const auto orDash = [](std::string_view text) {
        // The size is passed along because a string_view need not end in a zero byte.
        return text.empty() ? QString("-") : QString::fromUtf8(text.data(), qsizetype(text.size()));
    };
    QStringList shown;
    for (const ControlDescription &control : derived.controls)
        shown << QStringLiteral("%1 %2,%3 %4 %5")
                     .arg(orDash(control.name))
                     .arg(control.left)
                     .arg(control.top)
                     .arg(orDash(control.buddy), orDash(control.accessibleDescription));
    QCOMPARE(shown, controls);
}

QTEST_APPLESS_MAIN(TestFormDescription)
#include "tst_formdescription.moc"
