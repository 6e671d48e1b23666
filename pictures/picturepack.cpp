// Build step: reads a committed picture with Qt's own decoders and writes it
// as a packed picture, ready to embed, or as a Windows bitmap when OUTPUT
// ends in ".bmp".
//   picturepack INPUT OUTPUT

#include "packedpicture.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: picturepack INPUT OUTPUT\n");
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "picturepack: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    bool written = false;
    if (output.endsWith(QLatin1String(".bmp"))) {
        written = image.convertToFormat(QImage::Format_RGB888).save(output, "BMP");
    } else {
        QFile out(output);
        const QByteArray packed = packedpicture::pack(image);
        written = out.open(QIODevice::WriteOnly) && out.write(packed) == packed.size();
    }
    if (!written) {
        std::fprintf(stderr, "picturepack: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
