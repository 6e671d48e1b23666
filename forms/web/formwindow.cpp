#include "formwindow.h"

#include "builtinpictures.h"
#include "dom.h"
#include "failuredialog.h"
#include "failuretext.h"
#include "formevents.h"
#include "formfonts.h"
#include "makecontrols.h"
#include "narrowlayout.h"
#include "picturenames.h"

#include <stdexcept>
#include <utility>

using emscripten::val;

namespace {

// The desktop layout's place, as properties the page's style sheet reads
// where the layout fits (page.html.in), and the cell of the narrow grid.
std::string place(const ControlDescription &description)
{
    const PixelRect rect = pixelRect(description, 96);
    return "--left: " + std::to_string(rect.left) + "px; --top: " + std::to_string(rect.top)
           + "px; --width: " + std::to_string(rect.width) + "px; --height: " + std::to_string(rect.height) + "px; ";
}

std::string gridArea(const GridPlace &cell)
{
    return "grid-area: " + std::to_string(cell.row) + " / " + std::to_string(cell.column) + " / span "
           + std::to_string(cell.rowSpan) + " / span " + std::to_string(cell.columnSpan) + "; ";
}

} // namespace

FormWindow::FormWindow(const FormDescription &description, FormEvents &events)
    : m_description(description)
    , m_events(events)
    , m_heading(dom::found("h1", "main > h1"))
    , m_box(dom::found("div", "main > .form"))
    , m_takenOver(dom::inPage(m_box))
    , m_cannotStart(dom::element("p", "start-failure"))
    // Computed once, at build time, for a page that holds the form.
    , m_cells(m_takenOver ? std::vector<GridPlace>() : narrowPlaces(description))
    , m_start(val::global("talvoStart"))
{
    // The page's recorder of presses (page.html.in) stops: the program
    // answers them from now on.
    if (!m_start.isUndefined())
        m_start.set("running", true);
    // Everything is made apart from the page first: a control that cannot
    // be made (a missing picture) throws before the page has changed. Where
    // the page already holds the window, made at build time by this same
    // code (prerender.js), its elements are taken over as they are, with
    // what the user may have changed since (the box's text, its focus).
    if (!m_takenOver) {
        dom::setText(m_heading, description.caption);
        // A title bar's font: the layout's face, bold, a little larger.
        dom::setAttribute(m_heading, "style", cssFont(FontDescription{.points = 9, .weight = 700}));
        dom::setAttribute(m_box, "class", "form");
        dom::setAttribute(m_box, "style",
                          "--form-width: " + std::to_string(twipsToPixels(description.clientWidth))
                              + "px; --form-height: " + std::to_string(twipsToPixels(description.clientHeight)) + "px; "
                              + cssFont(FontDescription{}));
        m_box.set("hidden", true);
    }
    m_controls.resize(description.controls.size(), val::undefined());
    makeControls(*this, description);
    // The first focus as the page comes, before the program runs: the
    // browser puts it in the box of the form the page holds, so that the
    // user can type at once and a screen reader reads the box as the page
    // loads.
    if (const std::size_t first = firstFocus(description); !m_takenOver && first < m_controls.size())
        dom::setAttribute(m_controls[first], "autofocus", "");
    for (const std::size_t index : documentOrder(description)) {
        const ControlDescription &control = description.controls[index];
        if (dom::inPage(m_controls[index]))
            continue;
        // What a count counts, read just before it by every screen reader
        // and hidden on screen: a name of its own that a plain text
        // element cannot carry.
        if (!control.accessibleDescription.empty()) {
            val name = dom::element("span");
            dom::setAttribute(name, "class", "hidden-name");
            dom::setText(name, control.accessibleDescription);
            dom::append(m_box, name);
        }
        // A picture stands in the box inside its <picture>.
        const val &element = m_controls[index];
        dom::append(m_box, control.kind == ControlKind::Picture ? element["parentNode"] : element);
    }

    // The title bar's text, as the page's title and its heading above the
    // box, in the page's main landmark.
    val document = dom::document();
    document.set("title", std::string(description.caption));
    val main = document.call<val>("querySelector", std::string("main"));
    if (main.isNull()) {
        main = dom::element("main");
        dom::append(document["body"], main);
    }
    dom::append(main, m_heading);
    dom::append(main, m_box);
    // What the page says, in its own words, where this program cannot
    // start: shown by the page's script, never by the program.
    if (!dom::inPage(m_cannotStart)) {
        m_cannotStart.set("hidden", true);
        dom::setAttribute(m_cannotStart, "role", "alert");
        dom::setText(m_cannotStart, failuretext::cannotStart);
        dom::append(main, m_cannotStart);
    }
    m_announcer = std::make_unique<LiveRegion>(main);

    // The page's own click listeners, on elements now in the document; a
    // key that presses a button clicks it too.
    m_presses.reserve(description.controls.size());
    for (std::size_t index = 0; index < description.controls.size(); ++index) {
        if (description.controls[index].kind != ControlKind::CommandButton)
            continue;
        m_presses.push_back(std::make_unique<Press>(Press{this, index}));
        const std::string selector = "#" + std::string(description.controls[index].name);
        emscripten_set_click_callback(selector.c_str(), m_presses.back().get(), false, &FormWindow::onClick);
    }
}

FormWindow::~FormWindow()
{
    for (const auto &press : m_presses) {
        const std::string selector = "#" + std::string(m_description.controls[press->control].name);
        emscripten_set_click_callback(selector.c_str(), nullptr, false, nullptr);
    }
    m_announcer.reset();
    m_box.call<void>("remove");
    m_cannotStart.call<void>("remove");
    m_heading.call<void>("remove");
}

void FormWindow::makeButton(std::size_t index, const ControlDescription &description)
{
    if (takeOver(index, description))
        return;
    val element = dom::element("button");
    dom::setAttribute(element, "type", "button");
    dom::setText(element, description.caption);
    adopt(index, description, std::move(element));
}

void FormWindow::makeTextBox(std::size_t index, const ControlDescription &description)
{
    // A box of the page keeps what the user typed before the program ran.
    if (takeOver(index, description))
        return;
    val element = dom::element("input");
    dom::setAttribute(element, "type", "text");
    // An amount: no suggestions from earlier pages, no spelling.
    dom::setAttribute(element, "autocomplete", "off");
    dom::setAttribute(element, "spellcheck", "false");
    // A phone's numeric keypad with a decimal separator; any text is still
    // taken, and an amount that is none is told so.
    dom::setAttribute(element, "inputmode", "decimal");
    element.set("value", std::string(description.caption));
    adopt(index, description, std::move(element));
}

void FormWindow::makeLabel(std::size_t index, const ControlDescription &description)
{
    if (takeOver(index, description))
        return;
    val element = dom::element(description.buddy.empty() ? "div" : "label");
    if (!description.buddy.empty())
        dom::setAttribute(element, "for", description.buddy);
    dom::setText(element, description.caption);
    adopt(index, description, std::move(element));
}

bool FormWindow::makePicture(std::size_t index, const ControlDescription &description)
{
    if (!hasPicture(description.picture))
        return false;
    if (takeOver(index, description))
        return true;
    // The addresses are there while the page is made at build time; in the
    // browser, the page's images already show them.
    const std::string once = builtinpictures::url(description.picture, false);
    const std::string twice = builtinpictures::url(description.picture, true);
    // The picture twice the size on screens of 1.5 device pixels or more to
    // the CSS pixel, scaled down; the browser switches when the window
    // moves to another screen.
    val picture = dom::element("picture");
    // The grid places the <picture>, the box's child.
    dom::setAttribute(picture, "style", gridArea(m_cells[index]));
    val source = dom::element("source");
    dom::setAttribute(source, "media", "(min-resolution: 1.5dppx)");
    if (!twice.empty())
        dom::setAttribute(source, "srcset", twice);
    dom::append(picture, source);
    val element = dom::element("img");
    if (!once.empty())
        dom::setAttribute(element, "src", once);
    dom::setAttribute(element, "alt", description.accessibleName);
    dom::append(picture, element);
    adopt(index, description, std::move(element));
    return true;
}

bool FormWindow::takeOver(std::size_t index, const ControlDescription &description)
{
    if (!m_takenOver)
        return false;
    val element = dom::byId(description.name);
    // The page and the program come from the same build.
    if (element.isNull())
        throw std::runtime_error("the page's form has no element named " + std::string(description.name));
    m_controls[index] = std::move(element);
    return true;
}

void FormWindow::adopt(std::size_t index, const ControlDescription &description, val element)
{
    const GridPlace &cell = m_cells[index];
    dom::setAttribute(element, "id", description.name);
    if (cell.ofNote && description.kind == ControlKind::Label)
        dom::setAttribute(element, "class", "count");
    dom::setAttribute(element, "style",
                      place(description) + (description.kind == ControlKind::Picture ? "" : gridArea(cell))
                          + cssFont(description.font));
    if (!description.accessibleName.empty() && description.kind != ControlKind::Picture)
        dom::setAttribute(element, "aria-label", description.accessibleName);
    m_controls[index] = std::move(element);
}

EM_BOOL FormWindow::onFirstFrame(double, void *data)
{
    const FormWindow &window = *static_cast<const FormWindow *>(data);
    // A user who went into the form before the program ran stays where
    // they are.
    if (window.m_box.call<bool>("contains", dom::document()["activeElement"]))
        return EM_FALSE;
    if (const std::size_t first = firstFocus(window.m_description);
        first < window.m_controls.size() && !window.m_events.failed())
        window.m_controls[first].call<void>("focus");
    return EM_FALSE;
}

EM_BOOL FormWindow::onClick(int, const EmscriptenMouseEvent *, void *data)
{
    const Press &press = *static_cast<const Press *>(data);
    press.window->clicked(press.control);
    return EM_FALSE;
}

void FormWindow::clicked(std::size_t control) { m_events.clicked(control); }

std::string FormWindow::text(std::size_t control) const
{
    const val &element = m_controls.at(control);
    if (m_description.controls[control].kind == ControlKind::TextBox)
        return element["value"].as<std::string>();
    return dom::text(element);
}

void FormWindow::setText(std::size_t control, std::string_view text)
{
    val &element = m_controls.at(control);
    if (m_description.controls[control].kind == ControlKind::TextBox)
        element.set("value", std::string(text));
    else
        dom::setText(element, text);
}

void FormWindow::announce(std::string_view text) { m_announcer->say(text); }

void FormWindow::beep() { m_tone.play(); }

void FormWindow::show()
{
    m_box.set("hidden", false);
    answerEarlyPresses();
    // The focus is given as the browser starts its first frame of the form,
    // with the layout that frame makes anyway; given now, it would lay the
    // page out once more.
    emscripten_request_animation_frame(&FormWindow::onFirstFrame, this);
}

void FormWindow::answerEarlyPresses()
{
    if (m_start.isUndefined())
        return;
    val presses = m_start["presses"];
    const int count = presses["length"].as<int>();
    if (count == 0)
        return;
    // Each press as if the program had been there: the boxes as they were
    // at that moment, then the click. A box the user has typed in since the
    // last press shows that again after.
    std::vector<std::pair<std::size_t, std::string>> now;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_description.controls[i].kind == ControlKind::TextBox)
            now.emplace_back(i, text(i));
    }
    val last = val::undefined();
    for (int k = 0; k < count; ++k) {
        const val press = presses[k];
        const val boxes = press["boxes"];
        for (const auto &[box, typed] : now) {
            const val recorded = boxes[std::string(m_description.controls[box].name)];
            if (recorded.isString())
                setText(box, recorded.as<std::string>());
        }
        const std::size_t button = controlIndex(m_description, press["button"].as<std::string>());
        if (button < m_controls.size() && m_description.controls[button].kind == ControlKind::CommandButton)
            clicked(button);
        last = boxes;
    }
    for (const auto &[box, typed] : now) {
        const val recorded = last[std::string(m_description.controls[box].name)];
        if (!recorded.isString() || recorded.as<std::string>() != typed)
            setText(box, typed);
    }
    presses.set("length", 0);
}

void FormWindow::showFailure(const std::string &message) { failuredialog::show(m_description.caption, message); }

void FormWindow::closeOnFailure()
{
    // The window takes no input any more, whatever the dialog's fate.
    m_box.set("inert", true);
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (takesFocus(m_description.controls[i].kind))
            m_controls[i].set("disabled", true);
    }
}
