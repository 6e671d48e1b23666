#include "builtinimage.h"

#include <QFile>
#include <QImage>
#include <QResource>
#include <QTest>

// The committed pictures, and what the programs embed of them.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void notes_data();
    void notes();
    void icons_data();
    void icons();
    void bitmaps_data();
    void bitmaps();
    void malformedBitmaps_data();
    void malformedBitmaps();
};

namespace {

// A bitmap of `width` × `height` pixels written by hand, byte by byte as a
// Windows BMP file lays them out: a gradient, so that every row and column
// differs; rows bottom up unless `topDown`.
QByteArray handWrittenBitmap(int width, int height, bool topDown)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray file;
    const auto put32 = [&file](quint32 v) {
        for (int i = 0; i < 4; ++i)
            file.append(char(v >> (8 * i)));
    };
    const auto put16 = [&file](quint16 v) {
        file.append(char(v));
        file.append(char(v >> 8));
    };
    file.append("BM");
    put32(quint32(54 + stride * height));
    put32(0);
    put32(54);
    put32(40);
    put32(quint32(width));
    put32(quint32(topDown ? -height : height));
    put16(1);
    put16(24);
    put32(0);
    put32(quint32(stride * height));
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            file.append(char(10 + x * 20));    // blue
            file.append(char(200 - y * 30));   // green
            file.append(char(x * 7 + y * 11)); // red
        }
        file.append(QByteArray(stride - width * 3, '\0'));
    }
    return file;
}

QByteArray withField(QByteArray file, int offset, quint32 value, int size = 4)
{
    for (int i = 0; i < size; ++i)
        file[offset + i] = char(value >> (8 * i));
    return file;
}

} // namespace

void TestPictures::notes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("10") << "note10" << 63 << 120;
    QTest::newRow("20") << "note20" << 65 << 120;
    QTest::newRow("50") << "note50" << 66 << 120;
    QTest::newRow("100") << "note100" << 67 << 120;
    QTest::newRow("10 at 2x") << "note10@2x" << 126 << 240;
    QTest::newRow("20 at 2x") << "note20@2x" << 130 << 240;
    QTest::newRow("50 at 2x") << "note50@2x" << 132 << 240;
    QTest::newRow("100 at 2x") << "note100@2x" << 134 << 240;
}

void TestPictures::notes()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);

    QFile file(QStringLiteral(PICTURES_DIR "/") + name + QStringLiteral(".jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray jpeg = file.readAll();
    // A JFIF file: start of image, then the JFIF APP0 segment.
    QVERIFY(jpeg.startsWith(QByteArray("\xff\xd8\xff\xe0", 4)));
    QCOMPARE(jpeg.mid(6, 5), QByteArray("JFIF\0", 5));
    // About 3 KB at 1x; at 2x, no more than four times the budget.
    const int most = height == 120 ? 4096 : 14000;
    QVERIFY2(jpeg.size() >= 2048 && jpeg.size() <= most, qPrintable(QString::number(jpeg.size())));

    const QImage decoded = QImage::fromData(jpeg, "JPEG");
    QCOMPARE(decoded.size(), QSize(width, height));

    // The programs show exactly the JPEG's pixels.
    QImage embedded(QStringLiteral(":/pictures/") + name + QStringLiteral(".bmp"));
    // Qt takes a "@2x" name for a picture of device pixel ratio 2; only the
    // pixels are compared.
    embedded.setDevicePixelRatio(1);
    QCOMPARE(embedded.size(), decoded.size());
    QCOMPARE(embedded, decoded.convertToFormat(embedded.format()));

    // The programs read the notes at 1x straight from the resource's bytes,
    // those at 2x through Qt's reader: the same pixels in the same format.
    if (height == 120) {
        const QResource resource(QStringLiteral(":/pictures/") + name + QStringLiteral(".bmp"));
        QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        const QImage direct =
            bitmapFromBytes(QByteArrayView(reinterpret_cast<const char *>(resource.data()), resource.size()));
        QCOMPARE(direct.format(), embedded.format());
        QCOMPARE(direct, embedded);
    }
    QImage shown = readBuiltInBitmap(QStringLiteral(":/pictures/") + name + QStringLiteral(".bmp"));
    shown.setDevicePixelRatio(1);
    QCOMPARE(shown.format(), embedded.format());
    QCOMPARE(shown.size(), decoded.size());
    QCOMPARE(shown, decoded.convertToFormat(shown.format()));
}

void TestPictures::icons_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("forTheWindow");
    // The window carries what window managers draw; the icon theme, all.
    for (const int size : {16, 24, 32, 48, 64})
        QTest::newRow(qPrintable(QString::number(size))) << size << true;
    for (const int size : {128, 256})
        QTest::newRow(qPrintable(QString::number(size))) << size << false;
}

void TestPictures::icons()
{
    QFETCH(int, size);
    QFETCH(bool, forTheWindow);
    const QImage committed(QStringLiteral(PICTURES_DIR "/icon%1.png").arg(size));
    QCOMPARE(committed.size(), QSize(size, size));
    // A white window under a cyan title bar.
    QCOMPARE(committed.pixelColor(size / 2, size * 3 / 4), QColor(Qt::white));
    const QColor bar = committed.pixelColor(size / 2, size / 8 + 1);
    QVERIFY(bar.blue() > 150 && bar.green() > 150 && bar.red() < 50);
    const QImage embedded(QStringLiteral(":/pictures/icon%1.png").arg(size));
    if (!forTheWindow) {
        QVERIFY(embedded.isNull());
        return;
    }
    QCOMPARE(embedded, committed.convertToFormat(embedded.format()));
}

void TestPictures::bitmaps_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("topDown");
    // Rows of 3 bytes padded to 4, of 6 padded to 8, of 9 padded to 12,
    // and of 12 with no padding.
    QTest::newRow("1 x 3") << 1 << 3 << false;
    QTest::newRow("2 x 2") << 2 << 2 << false;
    QTest::newRow("3 x 4") << 3 << 4 << false;
    QTest::newRow("4 x 5") << 4 << 5 << false;
    QTest::newRow("3 x 4, top down") << 3 << 4 << true;
    QTest::newRow("4 x 1, top down") << 4 << 1 << true;
}

void TestPictures::bitmaps()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, topDown);
    const QByteArray file = handWrittenBitmap(width, height, topDown);
    const QImage read = bitmapFromBytes(file);
    QCOMPARE(read.size(), QSize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            QCOMPARE(read.pixel(x, y), qRgb(x * 7 + y * 11, 200 - y * 30, 10 + x * 20));
    // As Qt's own reader reads the same bytes, to the format and resolution.
    const QImage byReader = QImage::fromData(file, "BMP");
    QCOMPARE(read.format(), byReader.format());
    QCOMPARE(read, byReader);
    QCOMPARE(read.dotsPerMeterX(), byReader.dotsPerMeterX());
    QCOMPARE(read.dotsPerMeterY(), byReader.dotsPerMeterY());
}

void TestPictures::malformedBitmaps_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray good = handWrittenBitmap(3, 4, false);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("headers cut short") << good.left(53);
    QTest::newRow("not BM") << QByteArray("XX").append(good.mid(2));
    QTest::newRow("an OS/2 header") << withField(good, 14, 12);
    QTest::newRow("an info header past the end") << withField(good, 14, quint32(good.size() + 1));
    QTest::newRow("no width") << withField(good, 18, 0);
    QTest::newRow("a negative width") << withField(good, 18, quint32(-3));
    QTest::newRow("a huge width") << withField(good, 18, 0x7fffffff);
    QTest::newRow("no height") << withField(good, 22, 0);
    QTest::newRow("the most negative height") << withField(good, 22, 0x80000000);
    QTest::newRow("two planes") << withField(good, 26, 2, 2);
    QTest::newRow("8 bits a pixel") << withField(good, 28, 8, 2);
    QTest::newRow("32 bits a pixel") << withField(good, 28, 32, 2);
    QTest::newRow("run-length encoded") << withField(good, 30, 1);
    QTest::newRow("bit fields") << withField(good, 30, 3);
    QTest::newRow("pixels inside the headers") << withField(good, 10, 40);
    QTest::newRow("pixels past the end") << withField(good, 10, quint32(good.size() + 4));
    QTest::newRow("the last row cut short") << good.left(good.size() - 1);
    QTest::newRow("one row too many") << withField(good, 22, 5);
}

void TestPictures::malformedBitmaps()
{
    QFETCH(QByteArray, file);
    QVERIFY(bitmapFromBytes(file).isNull());
}

QTEST_APPLESS_MAIN(TestPictures)
#include "tst_pictures.moc"
