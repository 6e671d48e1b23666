#pragma once

// What the browser gives of the platform contract (platformcontract.h):
// - The screen reader: a polite live region beside the form (LiveRegion),
//   and each control a native element named by its label or aria-label.
// - The beep: a short Web Audio tone (WarningTone), silent until the user
//   has pressed a key or clicked on the page, or without Web Audio.
// - The failure box: a modal <dialog> titled like the window
//   (failuredialog.h); the window is then inert, its controls disabled.
// - Fonts: a CSS font list, the layout's face first, then fallbackFaces and
//   any sans-serif (formfonts.h).
// - Pictures: <picture> with the note at twice the size from 1.5 device
//   pixels to the CSS pixel, which the browser picks again on another
//   screen; all in the page as WebP data: addresses (builtinpictures.h).
// - Keyboard: the elements stand in the document in tab order, so that the
//   browser's own Tab and Shift+Tab follow it, at every width.
// - First focus: the first control in tab order, at the first frame.
// - exec: leaves main with the runtime alive and never returns.
// Cannot: read a command line (a page's address is none), give an exit
// status or close the window, nor catch an exception but in catching.h.

#include "formdescription.h"
#include "liveregion.h"
#include "narrowlayout.h"
#include "warningtone.h"

#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FormEvents;

// The web window behind a Form: the page's heading, titled like the window,
// and below it a box of the layout's size at 96 dpi in the page's main
// landmark, with one native element per control (<button>, <input>, a
// <label> for a label that names a control, text for the others, <img> for
// the pictures), made in stored order, each with the control's name as its
// id and placed from its twips where the layout fits, in a grid of its own
// on a narrower page (narrowlayout.h). They stand in the document in tab
// order, a label before the control it names, so that Tab and Shift+Tab,
// and a screen reader reading the page, follow it; each count comes after
// a hidden text that says what it counts. The box is hidden until it is
// shown, once Load has run. A page made at build time already holds all of
// it, drawn before any script: the window takes it over (dom.h), and
// answers the presses of "Ok" the page recorded in the meantime. It tells its Form's events when a button is
// pressed; what the handlers do is the edition's.
class FormWindow
{
public:
    FormWindow(const FormDescription &description, FormEvents &events);
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;
    ~FormWindow();

    // What the shared code asks of the platform, by the control's place in
    // the description (platformcontract.h). The controls are made in
    // stored order, from the constructor, apart from the page.
    void makeButton(std::size_t control, const ControlDescription &description);
    void makeTextBox(std::size_t control, const ControlDescription &description);
    void makeLabel(std::size_t control, const ControlDescription &description);
    bool makePicture(std::size_t control, const ControlDescription &description);
    std::string text(std::size_t control) const;
    void setText(std::size_t control, std::string_view text);
    void announce(std::string_view text);
    void beep();
    // Shows the box, with the focus on the first control in tab order at
    // the first frame; Form::show() calls it once Load has run.
    void show();
    // Tells the user in a modal dialog.
    void showFailure(const std::string &message);
    // The window takes no input any more: it cannot close.
    void closeOnFailure();

private:
    struct Press
    {
        FormWindow *window;
        std::size_t control;
    };

    // Gives the control's element its id, place, font and accessible
    // name, and keeps it at its place.
    void adopt(std::size_t control, const ControlDescription &description, emscripten::val element);
    // Takes the page's element of the control, where the page holds the
    // form: true when it did.
    bool takeOver(std::size_t control, const ControlDescription &description);
    void clicked(std::size_t control);
    // The presses of a button the page recorded before the program ran
    // (page.html.in), answered in order.
    void answerEarlyPresses();
    static EM_BOOL onFirstFrame(double time, void *window);
    static EM_BOOL onClick(int eventType, const EmscriptenMouseEvent *event, void *press);

    const FormDescription &m_description;
    FormEvents &m_events;
    emscripten::val m_heading;
    emscripten::val m_box;
    // The page holds the form, made at build time.
    const bool m_takenOver;
    emscripten::val m_cannotStart;
    // Each control's cell on a page narrower than the layout, where the
    // page does not hold the form.
    const std::vector<GridPlace> m_cells;
    std::vector<emscripten::val> m_controls;
    std::vector<std::unique_ptr<Press>> m_presses;
    std::unique_ptr<LiveRegion> m_announcer;
    // The page's record of presses made before the program ran, where it
    // has one.
    emscripten::val m_start;
    WarningTone m_tone;
};
