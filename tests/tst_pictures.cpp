#include "packedpicture.h"

#include <QFile>
#include <QImage>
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
    void packedPicturesRejectBadData_data();
    void packedPicturesRejectBadData();
};

void TestPictures::notes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::newRow("10") << "note10" << 63;
    QTest::newRow("20") << "note20" << 65;
    QTest::newRow("50") << "note50" << 66;
    QTest::newRow("100") << "note100" << 67;
}

void TestPictures::notes()
{
    QFETCH(QString, name);
    QFETCH(int, width);

    QFile file(QStringLiteral(PICTURES_DIR "/") + name + QStringLiteral(".jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray jpeg = file.readAll();
    // A JFIF file: start of image, then the JFIF APP0 segment.
    QVERIFY(jpeg.startsWith(QByteArray("\xff\xd8\xff\xe0", 4)));
    QCOMPARE(jpeg.mid(6, 5), QByteArray("JFIF\0", 5));
    QVERIFY2(jpeg.size() >= 2048 && jpeg.size() <= 4096, qPrintable(QString::number(jpeg.size())));

    const QImage decoded = QImage::fromData(jpeg, "JPEG");
    QCOMPARE(decoded.size(), QSize(width, 120));

    // The programs show exactly the JPEG's pixels.
    const QImage embedded = packedpicture::load(QStringLiteral(":/pictures/") + name);
    QCOMPARE(embedded.size(), decoded.size());
    QCOMPARE(embedded, decoded.convertToFormat(embedded.format()));
}

void TestPictures::icons_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

void TestPictures::icons()
{
    QFETCH(int, size);
    const QImage committed(QStringLiteral(PICTURES_DIR "/icon%1.png").arg(size));
    QCOMPARE(committed.size(), QSize(size, size));
    // A white window under a cyan title bar.
    QCOMPARE(committed.pixelColor(size / 2, size * 3 / 4), QColor(Qt::white));
    const QColor bar = committed.pixelColor(size / 2, size / 8 + 1);
    QVERIFY(bar.blue() > 150 && bar.green() > 150 && bar.red() < 50);
    const QImage embedded = packedpicture::load(QStringLiteral(":/pictures/icon%1").arg(size));
    QCOMPARE(embedded, committed.convertToFormat(embedded.format()));
}

void TestPictures::packedPicturesRejectBadData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = packedpicture::pack(QImage(3, 2, QImage::Format_RGB32));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("wrong magic") << QByteArray("JPEG") + good.mid(4);
    QTest::newRow("cut short") << good.left(good.size() - 1);
    QTest::newRow("too long") << good + QByteArray(1, '\0');
    QTest::newRow("header only") << good.left(16);
}

void TestPictures::packedPicturesRejectBadData()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(packedpicture::unpack(bytes).isNull());
}

QTEST_APPLESS_MAIN(TestPictures)
#include "tst_pictures.moc"
