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
};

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

QTEST_APPLESS_MAIN(TestPictures)
#include "tst_pictures.moc"
