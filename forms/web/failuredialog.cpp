/*
 * Builds the dialog as elements detached from the page, filling it from the inside out: heading,
 * message paragraphs, then the form with its button. Only when complete is it attached to the
 * page's main element, or to the body where there is none, opened and given the focus.
 */
#include "failuredialog.h"

#include "dom.h"

using emscripten::val;

namespace failuredialog {

void show(std::string_view title, const std::string &message)
{
    val dialog = dom::element("dialog");
    dom::setAttribute(dialog, "id", "failure");
    dom::setAttribute(dialog, "role", "alertdialog");
    dom::setAttribute(dialog, "aria-labelledby", "failure-title");
    dom::setAttribute(dialog, "aria-describedby", "failure-message");

    val heading = dom::element("h2");
    dom::setAttribute(heading, "id", "failure-title");
    dom::setText(heading, title);
    dom::append(dialog, heading);

    val text = dom::element("div");
    dom::setAttribute(text, "id", "failure-message");
    // "a\n\nb" gives paragraphs "a" and "b": the empty line, where end equals start, is skipped.
    // An empty message makes one pass and adds none.
    for (std::size_t start = 0; start <= message.size();) {
        std::size_t end = message.find('\n', start);
        if (end == std::string::npos)
            end = message.size();
        if (end > start) {
            val line = dom::element("p");
            dom::setText(line, std::string_view(message).substr(start, end - start));
            dom::append(text, line);
        }
        start = end + 1;
    }
    dom::append(dialog, text);

    // A form of method "dialog" closes the dialog with no script of ours.
    val form = dom::element("form");
    dom::setAttribute(form, "method", "dialog");
    val ok = dom::element("button");
    dom::setText(ok, "OK");
    dom::append(form, ok);
    dom::append(dialog, form);

    val main = dom::document().call<val>("querySelector", std::string("main"));
    if (main.isNull())
        main = dom::document()["body"];
    dom::append(main, dialog);
    // showModal throws on a dialog that is not in the document, so the append comes first.
    dialog.call<void>("showModal");
    ok.call<void>("focus");
}

} // namespace failuredialog
