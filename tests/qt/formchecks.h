#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <string>

class FormWindow;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Checks that both window tests share.
namespace formchecks {

// The first of `texts` that does not fit inside the label's box in the font
// the label actually resolves, wrapped as the label wraps it; empty when all fit.
QString firstTextThatDoesNotFit(const QLabel *label, const QStringList &texts);

// Shows the window and waits until it is on screen.
bool showAndWait(QWidget &window);

// Types `text` into the emptied box and clicks the button, as a user does.
void typeAndClick(QLineEdit *box, QPushButton *button, const QString &text);

// The captions of the labels named, in that order.
QStringList captions(const FormWindow &form, const QStringList &names);

// A cell of the shared table of cases (tests/data/), cut at `separator`.
QStringList cells(const std::string &cell, char separator);

// "0" to `most`: every count of one note a label may have to show.
QStringList countsUpTo(int most);

// The longest of each message the till can show, written out.
QStringList longestMessages();

// The accessible name and description a screen reader gets for a widget.
QString accessibleName(QWidget *widget);
QString accessibleDescription(QWidget *widget);

// What the window last gave the screen reader to announce: the name of its
// notification, as an assistive technology reads it.
QString announcement(QWidget &window);

// Compares what the window last announced with `expected`: the
// notification's name on Qt 6.4, the announcement event from Qt 6.8, heard
// through Qt's accessibility update handler once showAndWait has run.
void checkAnnounced(QWidget &window, const QString &expected);

} // namespace formchecks
