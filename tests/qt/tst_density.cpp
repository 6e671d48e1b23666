#include "form.h"
#include "formchecks.h"
#include "formwindow.h"
#include "notelayout.h"

#include <QLabel>
#include <QTest>

#include <cstdlib>

// The window as a high-density screen or a session's font settings draw it.
// CTest runs this at device pixel ratios 1 and 2 and at logical DPIs 96,
// 120, 144 and 192, with and without Qt's high-DPI scaling.
class TestDensity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clientAreaFollowsTheFontsDpi();
    void everyCaptionFits_data();
    void everyCaptionFits();
    void picturesAreSharp_data();
    void picturesAreSharp();
    void iconHasTheSizesWindowManagersShow();

private:
    std::unique_ptr<Form> m_form;
};

namespace {

// The mean difference of two images of one size, per channel, 0 to 255.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

void TestDensity::initTestCase()
{
    m_form = std::make_unique<Form>(noteLayout());
    QVERIFY(formchecks::showAndWait(m_form->window()));
    qInfo() << "logical DPI" << m_form->window().logicalDpiY() << "device pixel ratio"
            << m_form->window().devicePixelRatioF();
}

void TestDensity::clientAreaFollowsTheFontsDpi()
{
    // 9390 × 4485 twips, at 1440 twips an inch, rounded to whole pixels.
    const QMap<int, QSize> clientArea{
        {96, QSize(626, 299)}, {120, QSize(783, 374)}, {144, QSize(939, 449)}, {192, QSize(1252, 598)}};
    const int dpi = m_form->window().logicalDpiY();
    QVERIFY2(clientArea.contains(dpi), qPrintable(QString::number(dpi)));
    QCOMPARE(m_form->window().size(), clientArea.value(dpi));
    // Neighbours that touch in twips still touch: the prompt's bottom and
    // the box's top keep the stored 105 twips between them, rounded.
    const QRect prompt = m_form->window().control("Label1")->geometry();
    const QRect box = m_form->window().control("TextRetrait")->geometry();
    QCOMPARE(box.top(), qRound(960.0 * dpi / 1440));
    QCOMPARE(prompt.bottom() + 1, qRound(855.0 * dpi / 1440));
}

void TestDensity::everyCaptionFits_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("texts");
    const QStringList counts = formchecks::countsUpTo(20);
    QTest::newRow("notes paid") << QStringList{"Label100", "Label50", "Label20", "Label10"}
                                << counts + QStringList{"36", "99", "327"};
    QTest::newRow("notes left") << QStringList{"LabelPile100", "LabelPile50", "LabelPile20", "LabelPile10"} << counts;
    QTest::newRow("messages") << QStringList{"LabelMessage"} << formchecks::longestMessages();
    QTest::newRow("prompt") << QStringList{"Label1"} << QStringList{"Combien voulez-vous rétirer?"};
}

void TestDensity::everyCaptionFits()
{
    QFETCH(QStringList, labels);
    QFETCH(QStringList, texts);
    for (const QString &name : labels) {
        const auto *label = m_form->window().control<QLabel>(name.toStdString());
        QCOMPARE(formchecks::firstTextThatDoesNotFit(label, texts), QString());
    }
}

void TestDensity::picturesAreSharp_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::newRow("10") << "Image10"
                        << "note10";
    QTest::newRow("20") << "Image20"
                        << "note20";
    QTest::newRow("50") << "Image50"
                        << "note50";
    QTest::newRow("100") << "Image100"
                         << "note100";
}

void TestDensity::picturesAreSharp()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QWidget *box = m_form->window().control(name.toStdString());
    const qreal ratio = box->devicePixelRatioF();
    QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture fills its box on the screen.
    QCOMPARE(shown.size(), (QSizeF(box->size()) * ratio).toSize());

    const QImage committed(QStringLiteral(PICTURES_DIR "/%1.jpg").arg(picture));
    QImage twice(QStringLiteral(PICTURES_DIR "/%1@2x.jpg").arg(picture));
    // Pixels against pixels, whatever density each image records.
    shown.setDevicePixelRatio(1);
    twice.setDevicePixelRatio(1);
    QCOMPARE(twice.size(), committed.size() * 2);
    if (shown.size() == committed.size()) {
        // The committed picture's own pixels, one to one.
        QCOMPARE(shown, committed.convertToFormat(QImage::Format_RGB32));
    } else if (shown.size() == twice.size()) {
        QCOMPARE(shown, twice.convertToFormat(QImage::Format_RGB32));
    } else {
        // Between the two: the picture at twice the size, scaled down, and
        // never the committed one blown up. Each candidate is drawn at the
        // size shown; the one on the screen is much nearer the first.
        const auto drawnAt = [&shown](const QImage &source) {
            return source.convertToFormat(QImage::Format_RGB32)
                .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const double fromTwice = meanDifference(shown, drawnAt(twice));
        const double fromCommitted = meanDifference(shown, drawnAt(committed));
        QVERIFY2(
            fromTwice < 2 && fromCommitted > 2 * fromTwice,
            qPrintable(QStringLiteral("%1 from the 2x picture, %2 from the 1x").arg(fromTwice).arg(fromCommitted)));
    }
}

void TestDensity::iconHasTheSizesWindowManagersShow()
{
    // Given once the first frame is drawn; the larger sizes are the icon
    // theme's, installed as files.
    QTRY_VERIFY(!m_form->window().windowIcon().isNull());
    QCOMPARE(m_form->window().windowIcon().availableSizes(),
             (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
}

QTEST_MAIN(TestDensity)
#include "tst_density.moc"
