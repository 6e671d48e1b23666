/*
 * Turns control names into places in the stored description and hands those to the platform's
 * window, which is addressed by place. The window reports back the same way: clicked() brings a
 * place, and both it and aboutToShow() run the stored handler through guarded(). A handler that
 * throws ends in fail(), which sets m_failed; from then on guarded() runs nothing and
 * aboutToShow() answers false.
 */
#include "form.h"

#include "catching.h"
#include "failuretext.h"
#include "formwindow.h"
#include "platformcontract.h"

#include <stdexcept>

namespace {

std::invalid_argument noControl(std::string_view what, std::string_view name)
{
    return std::invalid_argument("no " + std::string(what) + " named " + std::string(name));
}

} // namespace

static_assert(PlatformWindow<FormWindow>, "this platform's FormWindow does not meet the platform contract "
                                          "(PlatformWindow, forms/platformcontract.h)");

// The window is made last: it may call back into a Form whose other
// members already exist.
Form::Form(const FormDescription &description)
    : m_description(description)
    , m_clicks(description.controls.size())
    , m_window(std::make_unique<FormWindow>(m_description, static_cast<FormEvents &>(*this)))
{
}

// Defined here, where FormWindow is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete one.
Form::~Form() = default;

std::string Form::failureMessage()
{
    std::string what = "unknown error";
    talvo_exception_what(what);
    return std::string(failuretext::failure) + "\n\n" + what;
}

std::size_t Form::textControl(std::string_view name) const
{
    const std::size_t index = controlIndex(m_description, name);
    // The size test comes first, because controlIndex answers the number of controls for an
    // unknown name, and that is no place to index.
    if (index == m_description.controls.size() || m_description.controls[index].kind == ControlKind::Picture)
        throw noControl("text control", name);
    return index;
}

std::string Form::text(std::string_view name) const { return m_window->text(textControl(name)); }

void Form::setText(std::string_view name, std::string_view text) { m_window->setText(textControl(name), text); }

void Form::onLoad(std::function<void()> handler) { m_load = std::move(handler); }

void Form::onClick(std::string_view button, std::function<void()> handler)
{
    const std::size_t index = controlIndex(m_description, button);
    if (index == m_description.controls.size() || m_description.controls[index].kind != ControlKind::CommandButton)
        throw noControl("button", button);
    m_clicks[index] = std::move(handler);
}

void Form::beep()
{
    if (m_beep)
        m_beep();
    else
        m_window->beep();
}

void Form::setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

void Form::announce(std::string_view text) { m_window->announce(text); }

void Form::show()
{
    if (aboutToShow())
        m_window->show();
}

bool Form::aboutToShow()
{
    if (!m_loaded) {
        // Set before Load runs, so that a Load which itself calls show() does not start Load
        // again.
        m_loaded = true;
        guarded(m_load);
    }
    return !m_failed;
}

void Form::clicked(std::size_t control)
{
    // There is one slot per control, so the place indexes it directly; slots without a handler are
    // empty, and guarded() skips them.
    if (control < m_clicks.size())
        guarded(m_clicks[control]);
}

void Form::guarded(const std::function<void()> &handler)
{
    if (!handler || m_failed)
        return;
    // Nothing may unwind through the platform's event loop: the user is
    // told what went wrong, and the program ends cleanly.
    talvo_run_catching(handler, [this] { fail(); });
}

void Form::fail()
{
    if (m_failed)
        return;
    // Set before the window is called, so that a press or second failure arriving while the
    // message is up is dropped.
    m_failed = true;
    // The box first, over the window while it is still shown.
    m_window->showFailure(failureMessage());
    m_window->closeOnFailure();
}
