#pragma once

#include <QImage>
#include <QWidget>

// A note's picture, filling its box. Of the pictures it holds (the note at
// its own size and at twice that) it draws the smallest that has at least
// as many pixels as the box has on the screen it is on, scaled smoothly when
// they differ: at ratio 1 that is the committed picture's own pixels, one
// to one; above 1, the picture at twice the size. It picks again at every
// paint, so a window moved to a screen of another density redraws sharp.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    // `resource`: the note's bitmap at 1× without its ".bmp", such as
    // ":/pictures/note10"; the one at 2× has "@2x" after that name, and is
    // read only once a screen asks for it.
    PictureBox(const QString &resource, QWidget *parent);

    bool isNull() const { return m_single.isNull(); }
    QSize sizeHint() const override;
    // The picture drawn for a box of that many device pixels.
    const QImage &sourceFor(const QSize &devicePixels) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_resource;
    QImage m_single;
    mutable QImage m_double;
};
