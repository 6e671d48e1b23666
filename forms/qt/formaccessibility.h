#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The accessible interfaces the forms layer gives its own widgets: the
// window as a frame, so that its title can be read; the amount box's text
// interface where Qt's own is faulty (qtreleases.h); the pictures as graphics; and the
// announcer as a notification. Installed once, before the first window's
// controls exist, so that no widget keeps Qt's default interface in its
// cache.
namespace formaccessibility {

void install();

// Picks an interface from the object itself; the class name Qt passes
// along changes as it walks up the class tree.
QAccessibleInterface *factory(const QString &className, QObject *object);

} // namespace formaccessibility
