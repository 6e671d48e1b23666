"""The two programs as the web tests see them, for every test that drives
their pages (tst_web.py, tst_site.py and the engines' pages): each one's
page, box and "Ok" by the controls' names, which are the elements' ids;
what shows a page ready for its user; and a press of "Ok" as a user
makes it."""


class Program:
    def __init__(self, name, box, ok):
        self.name, self.box, self.ok = name, box, ok


TILL = Program("tilldesk", "TextRetrait", "BoutonRetrait")
SPLIT = Program("splitdesk", "Text1", "Command1")

# The form shown with the focus in it: a window ready for its user.
SHOWN = ("document.querySelector('.form') && !document.querySelector('.form').hidden"
         " && document.querySelector('.form').contains(document.activeElement)"
         " && (typeof talvoStart != 'object' || talvoStart.running)")
# That, or a dialog open, as a window that failed shows.
READY = SHOWN + " || !!document.querySelector('dialog[open]')"


def press(page, program, text):
    """Empties the box, types `text` and clicks "Ok", as a user does."""
    page.click(program.box)
    page.select_all()
    page.delete()
    if text:
        page.type(text)
    page.click(program.ok)
