#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

// Checks that both window tests share.
namespace formchecks {

// The first of `texts` that does not fit inside the label's box in the font
// the label actually resolves, wrapped as the label wraps it; empty when all fit.
QString firstTextThatDoesNotFit(const QLabel *label, const QStringList &texts);

// "0" to "20": every count of one note the till can show.
QStringList countsUpTo(int most);

// The accessible name and description a screen reader gets for a widget.
QString accessibleName(QWidget *widget);
QString accessibleDescription(QWidget *widget);

} // namespace formchecks
