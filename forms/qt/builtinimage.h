#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// Reading the pictures embedded in the program. The notes shown at start
// are uncompressed 24-bit Windows bitmaps among the resources, read straight
// from the resource's bytes: no image reader is made for them and Qt looks
// for no image plugin at start. Everything else (the notes at twice the
// size, which are compressed, and the icons) goes through Qt's own reader of
// its format, which Qt has built in.

// Reads `path` with Qt's reader of `format`. Left to guess, Qt 6.4's reader
// loads every image plugin, and libjpeg with them, to ask each whether it
// knows the file: some milliseconds at start for a format it never needed a
// plugin for.
QImage readBuiltInImage(const QString &path, const char *format);

// A Windows bitmap among the resources: from its bytes where it is stored
// uncompressed in a form bitmapFromBytes reads, else through Qt's reader.
QImage readBuiltInBitmap(const QString &path);

// The picture in a BMP file's bytes, as Qt's own reader gives it, where the
// file is an uncompressed 24-bit bitmap with a Windows header; a null image
// for any other bytes, however little they differ.
QImage bitmapFromBytes(QByteArrayView bytes);
