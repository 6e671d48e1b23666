#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

// Reads a picture embedded in the program with Qt's own reader of its
// format (BMP for the notes, PNG for the icon), which Qt has built in. Left
// to guess, Qt 6.4's reader loads every image plugin, and libjpeg with
// them, to ask each whether it knows the file: some milliseconds at start
// for a format it never needed a plugin for.
inline QImage readBuiltInImage(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
