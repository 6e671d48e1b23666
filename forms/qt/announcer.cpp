#include "announcer.h"

#include <QAccessible>

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Annonce"));
    hide();
}

void Announcer::say(const QString &text)
{
    setAccessibleName(text);
    // Qt 6.4 has no announcement event; a notification that shows itself is
    // what its AT-SPI bridge passes on for Orca to speak.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
