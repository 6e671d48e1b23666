/*
 * Converts images to and from a flat block of header and pixels. The build calls pack; load finds
 * such a block in the resources and either wraps its pixels in place or has unpack copy them. Both
 * ways of reading go through readHeader, so its offsets and accepted formats must stay in step
 * with what pack writes.
 */
#include "packedpicture.h"

#include <QResource>
#include <QtEndian>

#include <cstring>
#include <optional>

namespace packedpicture {

namespace {

constexpr char magic[4] = {'T', 'L', 'V', 'P'};
// Four bytes of magic and three 32-bit numbers: 4 + 3 * 4 = 16.
constexpr qsizetype headerSize = 16;

void appendLe32(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), sizeof le);
}

// The caller makes sure that four bytes lie at that offset; memcpy reads them whatever their
// alignment.
quint32 le32(QByteArrayView bytes, qsizetype at)
{
    quint32 value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return qFromLittleEndian(value);
}

} // namespace

QByteArray pack(const QImage &image)
{
    // Both formats take four bytes a pixel, and readHeader accepts no others.
    const QImage pixels =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QByteArray out(magic, sizeof magic);
    appendLe32(out, quint32(pixels.width()));
    appendLe32(out, quint32(pixels.height()));
    appendLe32(out, quint32(pixels.format()));
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    // Row by row, so that any padding the image keeps between rows stays out.
    for (int y = 0; y < pixels.height(); ++y)
        out.append(reinterpret_cast<const char *>(pixels.constScanLine(y)), rowBytes);
    return out;
}

namespace {

struct Header
{
    int width;
    int height;
    QImage::Format format;
};

std::optional<Header> readHeader(QByteArrayView bytes)
{
    if (bytes.size() < headerSize || std::memcmp(bytes.data(), magic, sizeof magic) != 0)
        return std::nullopt;
    const quint32 width = le32(bytes, 4);
    const quint32 height = le32(bytes, 8);
    const auto format = QImage::Format(le32(bytes, 12));
    // The size must match exactly: 63 by 120 pixels need 16 + 63 * 120 * 4 = 30256 bytes. The
    // limits are tested before the product, which thus stays within 4096 * 4096 * 4 and cannot
    // overflow.
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || width == 0 ||
        height == 0 || width > 4096 || height > 4096 || bytes.size() != headerSize + qsizetype(width) * height * 4)
        return std::nullopt;
    return Header{int(width), int(height), format};
}

} // namespace

QImage unpack(QByteArrayView bytes)
{
    const std::optional<Header> header = readHeader(bytes);
    if (!header)
        return {};
    // If its memory cannot be had, the image is null with height 0, the loop copies nothing and
    // the caller gets a null image.
    QImage image(header->width, header->height, header->format);
    const qsizetype rowBytes = qsizetype(header->width) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), bytes.data() + headerSize + y * rowBytes, size_t(rowBytes));
    return image;
}

QImage load(const QString &resourcePath)
{
    const QResource resource(resourcePath);
    if (!resource.isValid())
        return {};
    // The uncompressed bytes are a temporary; unpack copies the pixels, so the image does not
    // depend on them.
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return unpack(resource.uncompressedData());
    const QByteArrayView bytes(resource.data(), resource.size());
    const std::optional<Header> header = readHeader(bytes);
    if (!header)
        return {};
    // The pixels of an uncompressed picture are shown where they lie in the
    // executable's resources, which live as long as the program: no copy on
    // the heap, and no page touched but those drawn. QImage wants its rows
    // on a four-byte boundary; where the data does not sit on one, it is
    // copied.
    const auto *pixels = reinterpret_cast<const uchar *>(bytes.data() + headerSize);
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        return unpack(bytes);
    // Given a const pointer, QImage copies the pixels before it changes any, so the resource is
    // never written to.
    return QImage(pixels, header->width, header->height, qsizetype(header->width) * 4, header->format);
}

} // namespace packedpicture
