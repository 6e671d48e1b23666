// Draws the note pictures and the window icon that both programs embed.
// Run it by hand (scripts/pictures) when a picture should change, and commit
// what it writes: the build itself only embeds the committed files. Given a
// note after the folder, "picturegen FOLDER VALUE WIDTH COLOUR DARK" (the
// width in pixels, the colours as "#rrggbb"), it draws only that one, for a
// note added to notes/notes.tsv.

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

struct Note
{
    int value;
    int width; // of the upright picture; every note is 120 pixels high
    QColor colour;
    QColor dark;
};

constexpr int noteHeight = 120;

// The notes' own colours: red for 10, blue for 20, orange for 50, green for 100.
const Note notes[] = {
    {10, 63, QColor(0xd9, 0x4f, 0x4f), QColor(0x7a, 0x1f, 0x24)},
    {20, 65, QColor(0x4a, 0x7f, 0xc8), QColor(0x1c, 0x35, 0x6e)},
    {50, 66, QColor(0xf0, 0x8c, 0x2e), QColor(0x8a, 0x44, 0x0c)},
    {100, 67, QColor(0x3f, 0xa6, 0x5a), QColor(0x17, 0x5a, 0x2c)},
};

// The note lies landscape while it is drawn, then turns a quarter turn
// clockwise to stand upright. At scale 2 the same drawing has twice the
// pixels each way, for screens of twice the density.
QImage drawNote(const Note &note, int scale)
{
    const int w = noteHeight;
    const int h = note.width;
    QImage image(w * scale, h * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    QLinearGradient ground(0, 0, w, h);
    ground.setColorAt(0, note.colour.lighter(150));
    ground.setColorAt(1, note.colour);
    p.fillRect(QRect(0, 0, w, h), ground);

    // An arch, as on the front of every euro note.
    QPainterPath arch;
    arch.moveTo(58, h - 6);
    arch.lineTo(58, 26);
    arch.arcTo(58, 8, 44, 36, 180, -180);
    arch.lineTo(102, h - 6);
    p.setPen(QPen(note.dark, 2));
    p.setBrush(note.colour.lighter(125));
    p.drawPath(arch);
    p.drawLine(80, 14, 80, h - 6);

    // The ring of stars.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd7, 0x00));
    for (int i = 0; i < 12; ++i) {
        const double angle = i * M_PI / 6;
        p.drawEllipse(QPointF(18 + 9 * std::cos(angle), 14 + 9 * std::sin(angle)), 1.4, 1.4);
    }

    p.setPen(note.dark);
    QFont valueFont(QStringLiteral("Liberation Sans"));
    valueFont.setBold(true);
    valueFont.setPixelSize(26);
    p.setFont(valueFont);
    p.drawText(QRect(4, 23, 56, 26), Qt::AlignLeft | Qt::AlignVCenter, QString::number(note.value));

    QFont small(QStringLiteral("Liberation Sans"));
    small.setBold(true);
    small.setPixelSize(9);
    p.setFont(small);
    p.drawText(QRect(4, h - 13, 52, 11), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("EURO"));
    p.setPen(Qt::white);
    small.setPixelSize(14);
    p.setFont(small);
    p.drawText(QRect(w - 18, 2, 16, 16), Qt::AlignCenter, QStringLiteral("€"));
    p.end();

    return image.transformed(QTransform().rotate(90));
}

// A plain white window with a cyan title bar; its frame thickens with the
// size, one pixel up to 32.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const int bar = size / 4;
    const int frame = std::max(1, size / 32);
    p.fillRect(QRect(0, 0, size, size), QColor(0x40, 0x40, 0x40));
    p.fillRect(QRect(frame, frame, size - 2 * frame, bar), QColor(0x00, 0xc0, 0xe0));
    p.fillRect(QRect(frame, frame + bar, size - 2 * frame, size - 2 * frame - bar), Qt::white);
    return image;
}

// The best JPEG quality that keeps the file within its budget (3.5 KB for a
// note, four times that at twice the size), searched from the top, so that
// each note is as sharp as its budget allows.
QByteArray encodeJpeg(const QImage &image, int budget)
{
    for (int quality = 95; quality > 10; quality -= 5) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", quality);
        if (bytes.size() <= budget)
            return bytes;
    }
    return {};
}

QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes the note's picture at its own size and at twice it into `out`.
bool writeNote(const QDir &out, const Note &note)
{
    for (const int scale : {1, 2}) {
        const QByteArray jpeg = encodeJpeg(drawNote(note, scale), 3500 * scale * scale);
        const QString name = QStringLiteral("note%1%2.jpg").arg(note.value).arg(scale == 1 ? "" : "@2x");
        if (jpeg.isEmpty() || !writeFile(out.filePath(name), jpeg)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return false;
        }
        std::printf("%s %lld bytes\n", qPrintable(name), static_cast<long long>(jpeg.size()));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    if (argc == 6) {
        const Note note{std::atoi(argv[2]), std::atoi(argv[3]), QColor(QString::fromLatin1(argv[4])),
                        QColor(QString::fromLatin1(argv[5]))};
        if (note.value <= 0 || note.width <= 0 || !note.colour.isValid() || !note.dark.isValid()) {
            std::fprintf(stderr, "usage: picturegen FOLDER VALUE WIDTH #rrggbb #rrggbb\n");
            return 2;
        }
        return writeNote(out, note) ? 0 : 1;
    }
    for (const Note &note : notes) {
        if (!writeNote(out, note))
            return 1;
    }
    // Every size the desktops and Windows draw the icon at; scripts/pictures
    // gathers the Windows ones into icon.ico.
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 128, 256}) {
        const QImage icon = drawIcon(size);
        const QString name = QStringLiteral("icon%1.png").arg(size);
        if (!writeFile(out.filePath(name), encodePng(icon))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
