/*
 * Measures texts against a label's box and asks Qt's accessibility layer for a widget's name and
 * description.
 */
#include "formchecks.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>

namespace formchecks {

QString firstTextThatDoesNotFit(const QLabel *label, const QStringList &texts)
{
    const QFontMetrics metrics(label->font());
    const QRect box = label->contentsRect();
    for (const QString &text : texts) {
        // The height of 100000 leaves room for wrapped lines, so the result shows the height
        // really needed; a word too long to wrap shows up as excess width.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, box.width(), 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        if (needed.width() > box.width() || needed.height() > box.height())
            return text;
    }
    return {};
}

QStringList countsUpTo(int most)
{
    QStringList counts;
    for (int i = 0; i <= most; ++i)
        counts << QString::number(i);
    return counts;
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    // Qt may have no interface for the widget, which then reads as an empty text.
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString accessibleDescription(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Description) : QString();
}

} // namespace formchecks
