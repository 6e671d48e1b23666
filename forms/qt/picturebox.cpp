/*
 * Holds one picture from construction, so that isNull() can answer at once, and a larger one read
 * on first need. Each paint turns the box into device pixels, lets sourceFor() choose and
 * stretches the choice over the box.
 */
#include "picturebox.h"

#include "builtinimage.h"
#include "formdescription.h"
#include "qtext.h"

#include <QPainter>

PictureBox::PictureBox(const QString &resource, QWidget *parent)
    : QWidget(parent)
    , m_resource(resource)
    , m_single(readBuiltInBitmap(resource + QStringLiteral(".bmp")))
{
    // Every pixel is painted: nothing of the window shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PictureBox::sizeHint() const { return m_single.size(); }

const QImage &PictureBox::sourceFor(const QSize &devicePixels) const
{
    // Both sides must suffice: a 100×80 picture serves a 100×80 box at ratio 1, but at 1.5 the box
    // needs 150×120 and the larger picture is taken.
    if (m_single.width() >= devicePixels.width() && m_single.height() >= devicePixels.height())
        return m_single;
    if (m_double.isNull())
        m_double = readBuiltInImage(m_resource + qtext(twiceSizeSuffix) + QStringLiteral(".bmp"), "bmp");
    // Without a larger picture the small one is scaled up.
    return m_double.isNull() ? m_single : m_double;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize devicePixels = (QSizeF(size()) * ratio).toSize();
    const QImage &source = sourceFor(devicePixels);
    QPainter painter(this);
    if (source.size() != devicePixels)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // rect() is in logical pixels; the painter applies the ratio.
    painter.drawImage(rect(), source);
}
