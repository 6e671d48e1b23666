#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

// The committed pictures are JPEG and PNG files; the build unpacks them once
// into plain pixels, so that a program shows them without loading an image
// plugin or decoding anything at start-up. A packed picture is a 16-byte
// header ("TLVP", width, height and QImage format, little-endian) followed
// by the pixel rows, four bytes a pixel.
namespace packedpicture {

QByteArray pack(const QImage &image);

// A null image when the bytes are not a packed picture.
QImage unpack(QByteArrayView bytes);

// The packed picture embedded at a resource path such as ":/pictures/note10".
QImage load(const QString &resourcePath);

} // namespace packedpicture
