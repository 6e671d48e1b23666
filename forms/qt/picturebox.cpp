#include "picturebox.h"

#include <QPainter>

PictureBox::PictureBox(QList<QImage> sources, QWidget *parent)
    : QWidget(parent)
    , m_sources(std::move(sources))
{
    // Every pixel is painted: nothing of the window shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PictureBox::sizeHint() const { return m_sources.first().size(); }

const QImage &PictureBox::sourceFor(const QSize &devicePixels) const
{
    for (const QImage &source : m_sources) {
        if (source.width() >= devicePixels.width() && source.height() >= devicePixels.height())
            return source;
    }
    return m_sources.last();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize devicePixels = (QSizeF(size()) * ratio).toSize();
    const QImage &source = sourceFor(devicePixels);
    QPainter painter(this);
    if (source.size() != devicePixels)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), source);
}
