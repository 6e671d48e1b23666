#include "formwindow.h"

#include "builtinpictures.h"
#include "dom.h"
#include "elementbatch.h"
#include "failuredialog.h"
#include "form.h"
#include "formfonts.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

using emscripten::val;

namespace {

// The place of each control in the document: those with a tab index in its
// order, labels included, so that the prompt comes before its box; then
// the others (the pictures) in stored order.
std::vector<std::size_t> documentOrder(const FormSpec &spec)
{
    std::vector<std::size_t> order(spec.controls.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&spec](std::size_t a, std::size_t b) {
        const int first = spec.controls[a].tabIndex;
        const int second = spec.controls[b].tabIndex;
        if ((first == noTabIndex) != (second == noTabIndex))
            return second == noTabIndex;
        return first < second;
    });
    return order;
}

std::string place(const ControlSpec &spec)
{
    const PixelRect rect = pixelRect(spec, 96);
    return "left: " + std::to_string(rect.left) + "px; top: " + std::to_string(rect.top)
           + "px; width: " + std::to_string(rect.width) + "px; height: " + std::to_string(rect.height) + "px; ";
}

} // namespace

FormWindow::FormWindow(const FormSpec &spec, Form &form)
    : m_spec(spec)
    , m_form(form)
{
    // Everything is described apart from the page first, then made in one
    // call: a control that cannot be made (a missing picture) throws before
    // the page has changed.
    ElementBatch batch;
    const std::size_t heading = batch.add("h1");
    batch.setText(heading, spec.caption);
    // A title bar's font: the layout's face, bold, a little larger.
    batch.setAttribute(heading, "style", cssFont(FontSpec{.points = 9, .weight = 700}));
    const std::size_t box = batch.add("div");
    batch.setAttribute(box, "class", "form");
    batch.setAttribute(box, "style",
                       "width: " + std::to_string(twipsToPixels(spec.clientWidth)) + "px; height: "
                           + std::to_string(twipsToPixels(spec.clientHeight)) + "px; " + cssFont(FontSpec{}));
    batch.setAttribute(box, "hidden", "");
    m_elementOf.reserve(spec.controls.size());
    std::vector<std::size_t> placed; // what stands in the box for each control
    for (const ControlSpec &control : spec.controls) {
        const auto [element, outer] = describeControl(batch, control);
        m_elementOf.push_back(element);
        placed.push_back(outer);
    }
    for (const std::size_t index : documentOrder(spec))
        batch.append(box, placed[index]);
    m_elements = batch.make();
    m_heading = m_elements[heading];
    m_box = m_elements[box];

    // The title bar's text, as the page's title and its heading above the
    // box, in the page's main landmark.
    val document = dom::document();
    document.set("title", std::string(spec.caption));
    val main = document.call<val>("querySelector", std::string("main"));
    if (main.isNull()) {
        main = dom::element("main");
        dom::append(document["body"], main);
    }
    dom::append(main, m_heading);
    dom::append(main, m_box);
    m_announcer = std::make_unique<LiveRegion>(main);

    // The page's own click listeners, on elements now in the document; a
    // key that presses a button clicks it too.
    m_presses.reserve(spec.controls.size());
    for (std::size_t index = 0; index < spec.controls.size(); ++index) {
        if (spec.controls[index].kind != ControlKind::CommandButton)
            continue;
        m_presses.push_back(std::make_unique<Press>(Press{this, index}));
        const std::string selector = "#" + std::string(spec.controls[index].name);
        emscripten_set_click_callback(selector.c_str(), m_presses.back().get(), false, &FormWindow::onClick);
    }
}

FormWindow::~FormWindow()
{
    for (const auto &press : m_presses) {
        const std::string selector = "#" + std::string(m_spec.controls[press->control].name);
        emscripten_set_click_callback(selector.c_str(), nullptr, false, nullptr);
    }
    m_announcer.reset();
    m_box.call<void>("remove");
    m_heading.call<void>("remove");
}

std::pair<std::size_t, std::size_t> FormWindow::describeControl(ElementBatch &batch, const ControlSpec &spec)
{
    std::size_t element = 0;
    std::size_t outer = 0;
    switch (spec.kind) {
    case ControlKind::CommandButton:
        element = outer = batch.add("button");
        batch.setAttribute(element, "type", "button");
        batch.setText(element, spec.caption);
        break;
    case ControlKind::TextBox:
        element = outer = batch.add("input");
        batch.setAttribute(element, "type", "text");
        // An amount: no suggestions from earlier pages, no spelling.
        batch.setAttribute(element, "autocomplete", "off");
        batch.setAttribute(element, "spellcheck", "false");
        batch.setProperty(element, "value", spec.caption);
        break;
    case ControlKind::Label:
        element = outer = batch.add(spec.buddy.empty() ? "div" : "label");
        if (!spec.buddy.empty())
            batch.setAttribute(element, "for", spec.buddy);
        batch.setText(element, spec.caption);
        break;
    case ControlKind::Picture: {
        const std::span<const unsigned char> once = builtinpictures::jpeg(spec.picture, false);
        const std::span<const unsigned char> twice = builtinpictures::jpeg(spec.picture, true);
        if (once.empty() || twice.empty())
            throw std::runtime_error("missing picture " + std::string(spec.picture));
        // The picture twice the size on screens of 1.5 device pixels or
        // more to the CSS pixel, scaled down; the browser switches when the
        // window moves to another screen. The <picture> stands in the box.
        outer = batch.add("picture");
        const std::size_t source = batch.add("source");
        batch.setAttribute(source, "media", "(min-resolution: 1.5dppx)");
        batch.setDataAddress(source, "srcset", "image/jpeg", twice);
        batch.append(outer, source);
        element = batch.add("img");
        batch.setDataAddress(element, "src", "image/jpeg", once);
        batch.setAttribute(element, "alt", spec.accessibleName);
        batch.append(outer, element);
        break;
    }
    }

    batch.setAttribute(element, "id", spec.name);
    batch.setAttribute(element, "style", place(spec) + cssFont(spec.font));
    if (!spec.accessibleName.empty() && spec.kind != ControlKind::Picture)
        batch.setAttribute(element, "aria-label", spec.accessibleName);
    if (!spec.accessibleDescription.empty())
        batch.setAttribute(element, "aria-description", spec.accessibleDescription);
    return {element, outer};
}

val FormWindow::control(std::size_t index) const { return m_elements[m_elementOf.at(index)]; }

EM_BOOL FormWindow::onFirstFrame(double, void *data)
{
    const FormWindow &window = *static_cast<const FormWindow *>(data);
    if (const std::vector<std::size_t> order = tabOrder(window.m_spec); !order.empty() && !window.m_form.failed())
        window.control(order.front()).call<void>("focus");
    return EM_FALSE;
}

EM_BOOL FormWindow::onClick(int, const EmscriptenMouseEvent *, void *data)
{
    const Press &press = *static_cast<const Press *>(data);
    press.window->clicked(press.control);
    return EM_FALSE;
}

void FormWindow::clicked(std::size_t control) { m_form.clicked(control); }

std::string FormWindow::text(std::size_t control) const
{
    const val element = this->control(control);
    if (m_spec.controls[control].kind == ControlKind::TextBox)
        return element["value"].as<std::string>();
    return dom::text(element);
}

void FormWindow::setText(std::size_t control, std::string_view text)
{
    val element = this->control(control);
    if (m_spec.controls[control].kind == ControlKind::TextBox)
        element.set("value", std::string(text));
    else
        dom::setText(element, text);
}

void FormWindow::announce(std::string_view text) { m_announcer->say(text); }

void FormWindow::beep() { m_tone.play(); }

void FormWindow::show()
{
    if (!m_form.aboutToShow())
        return;
    m_box.set("hidden", false);
    // The focus is given as the browser starts its first frame of the form,
    // with the layout that frame makes anyway; given now, it would lay the
    // page out once more.
    emscripten_request_animation_frame(&FormWindow::onFirstFrame, this);
}

void FormWindow::fail(const std::string &message)
{
    // The window takes no input any more, whatever the dialog's fate.
    m_box.set("inert", true);
    for (std::size_t i = 0; i < m_elementOf.size(); ++i) {
        if (takesFocus(m_spec.controls[i].kind))
            control(i).set("disabled", true);
    }
    failuredialog::show(m_spec.caption, message);
}
