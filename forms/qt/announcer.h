#pragma once

#include <QWidget>

// A control that is never shown and only speaks: a screen reader says its
// text at once each time it is given one, the same text again included,
// while the focus stays where it is. Its accessible role is Notification,
// given by the forms layer's accessibility factory.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void say(const QString &text);
};
