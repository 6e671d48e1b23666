/*
 * Holds the stored layout of the "Banque TALVO" window as one constant table, handed out by
 * reference.
 */
#include "notelayout.h"

// The reference stays valid until the program's static objects are destroyed, so callers may keep
// it rather than copy the table.
const FormSpec &noteLayout()
{
    using enum ControlKind;
    // Built on the first call and shared by later ones; C++ makes that first construction happen
    // once even with several threads. The client area of 9390 by 4485 twips is 626 by 299 pixels
    // at 96 dpi. The pictures end at 2280 + 1800 = 4080, above the row of remaining counts at
    // 4200, which ends at 4455, just inside the window. The prompt refers to TextRetrait by name,
    // so renaming that text box means changing both entries.
    static const FormSpec layout{
        "Banque TALVO", 9390, 4485,
        {
            // name, kind, left, top, width, height, tab index, caption, font,
            // accessible name, accessible description, buddy
            {"BoutonRetrait", CommandButton, 3360, 960, 855, 615, 2, "Ok"},
            {"TextRetrait", TextBox, 720, 960, 2415, 615, 0, ""},
            {"LabelPile10", Label, 8400, 4200, 375, 255, 11, "", FontRole::Default, {}, "Billets de 10 euros restants"},
            {"LabelPile20", Label, 6240, 4200, 375, 255, 10, "", FontRole::Default, {}, "Billets de 20 euros restants"},
            {"LabelPile50", Label, 3960, 4200, 375, 255, 9, "", FontRole::Default, {}, "Billets de 50 euros restants"},
            {"LabelPile100", Label, 1680, 4200, 375, 255, 8, "", FontRole::Default, {}, "Billets de 100 euros restants"},
            {"LabelMessage", Label, 4440, 960, 4575, 615, 7, "", FontRole::Default, {}, "Message"},
            {"Label10", Label, 7200, 2880, 855, 735, 6, "", FontRole::Count, {}, "Billets de 10 euros payés"},
            {"Label20", Label, 4920, 2880, 855, 735, 5, "", FontRole::Count, {}, "Billets de 20 euros payés"},
            {"Label50", Label, 2640, 2880, 855, 735, 4, "", FontRole::Count, {}, "Billets de 50 euros payés"},
            {"Label100", Label, 360, 2880, 855, 735, 3, "", FontRole::Count, {}, "Billets de 100 euros payés"},
            {"Image10", Picture, 8040, 2280, 945, 1800, noTabIndex, ":/pictures/note10", FontRole::Default, "Billet de 10 euros"},
            {"Image20", Picture, 5880, 2280, 975, 1800, noTabIndex, ":/pictures/note20", FontRole::Default, "Billet de 20 euros"},
            {"Image50", Picture, 3600, 2280, 990, 1800, noTabIndex, ":/pictures/note50", FontRole::Default, "Billet de 50 euros"},
            {"Image100", Picture, 1320, 2280, 1005, 1800, noTabIndex, ":/pictures/note100", FontRole::Default, "Billet de 100 euros"},
            {"Label1", Label, 720, 240, 2415, 615, 1, "Combien voulez-vous rétirer?", FontRole::Prompt, {}, {}, "TextRetrait"},
        }};
    return layout;
}
