#include "builtinimage.h"

#include <QImageReader>
#include <QResource>
#include <QtEndian>

#include <cstdint>

namespace {

// The fields of a BMP file's two headers that the pixels depend on, by their
// offset in the file: a file header of 14 bytes, then the Windows info
// header of 40 bytes or one of its longer successors.
enum Field : qsizetype {
    PixelOffset = 10,
    InfoSize = 14,
    Width = 18,
    Height = 22,
    Planes = 26,
    BitsPerPixel = 28,
    Compression = 30,
    PixelsPerMeterX = 38,
    PixelsPerMeterY = 42,
    HeadersEnd = 54,
};

constexpr qsizetype windowsInfoSize = 40;
constexpr std::uint32_t uncompressed = 0; // BI_RGB
// Far more than any note, and small enough that no size below overflows.
constexpr std::int32_t largestSide = 1 << 14;

std::uint32_t little32(QByteArrayView bytes, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + at;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t little16(QByteArrayView bytes, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + at;
    return std::uint16_t(p[0] | p[1] << 8);
}

} // namespace

QImage readBuiltInImage(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage readBuiltInBitmap(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        const QImage image = bitmapFromBytes(
            QByteArrayView(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
        if (!image.isNull())
            return image;
    }
    return readBuiltInImage(path, "bmp");
}

QImage bitmapFromBytes(QByteArrayView bytes)
{
    if (bytes.size() < HeadersEnd || !bytes.startsWith("BM"))
        return {};
    const std::uint32_t infoSize = little32(bytes, InfoSize);
    const auto width = std::int32_t(little32(bytes, Width));
    const auto signedHeight = std::int32_t(little32(bytes, Height));
    if (infoSize < windowsInfoSize || infoSize > std::uint32_t(bytes.size()) || little16(bytes, Planes) != 1
        || little16(bytes, BitsPerPixel) != 24 || little32(bytes, Compression) != uncompressed || width <= 0
        || width > largestSide || signedHeight == 0 || signedHeight < -largestSide || signedHeight > largestSide)
        return {};
    // Rows are stored bottom up, unless the height is negative; each row is
    // padded to four bytes.
    const bool bottomUp = signedHeight > 0;
    const qsizetype height = bottomUp ? signedHeight : -qsizetype(signedHeight);
    const qsizetype stride = (qsizetype(width) * 3 + 3) / 4 * 4;
    const qsizetype offset = little32(bytes, PixelOffset);
    if (offset < 14 + qsizetype(infoSize) || offset > bytes.size() || bytes.size() - offset < stride * height)
        return {};

    // The format Qt's reader gives a 24-bit bitmap, so that the pictures are
    // drawn exactly as they were through it.
    QImage image(width, int(height), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const auto *pixels = reinterpret_cast<const unsigned char *>(bytes.data()) + offset;
    for (qsizetype y = 0; y < height; ++y) {
        const unsigned char *in = pixels + (bottomUp ? height - 1 - y : y) * stride;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        // Blue, green, red: read as one little-endian word with the next
        // pixel's first byte on top, which the opaque alpha covers. The
        // row's last pixel is read byte by byte: its fourth byte may lie
        // past the end of the file.
        std::int32_t x = 0;
        for (; x + 1 < width; ++x, in += 3)
            out[x] = qFromLittleEndian<quint32>(in) | 0xff000000u;
        out[x] = qRgb(in[2], in[1], in[0]);
    }
    if (const auto perMeter = std::int32_t(little32(bytes, PixelsPerMeterX)); perMeter > 0)
        image.setDotsPerMeterX(perMeter);
    if (const auto perMeter = std::int32_t(little32(bytes, PixelsPerMeterY)); perMeter > 0)
        image.setDotsPerMeterY(perMeter);
    return image;
}
