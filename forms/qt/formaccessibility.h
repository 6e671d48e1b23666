#pragma once

#include <QtGlobal>

class QAccessibleInterface;
class QObject;
class QString;

// The accessible interfaces the forms layer gives its own widgets: the
// window as a frame, so that its title can be read; the amount box's text
// interface where Qt's own is faulty; the pictures as graphics; and the
// announcer as a notification. Installed once, before the first window's
// controls exist, so that no widget keeps Qt's default interface in its
// cache.
namespace formaccessibility {

// Qt's own line-edit interface (QAccessibleLineEdit) loops for ever in Qt
// 6.4 and 6.8 when asked for the word at the end of the text, which Orca
// asks on Ctrl+Left; and in 6.4, 6.8 and 6.11 it gives attribute runs that
// miss the character asked for, which makes Orca 43 read "125" selected as
// "12 selected", and offsets outside the text for the pieces before and
// after one. tst_qtlineedit asks the running Qt, so a release that mends
// both shows up there.
inline constexpr bool amountBoxNeedsOwnInterface = QT_VERSION < QT_VERSION_CHECK(6, 12, 0);

void install();

// Picks an interface from the object itself; the class name Qt passes
// along changes as it walks up the class tree.
QAccessibleInterface *factory(const QString &className, QObject *object);

} // namespace formaccessibility
