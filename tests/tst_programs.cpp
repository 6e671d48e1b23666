#include "xvfbsession.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// Starts each built program as a user would and looks at the window it maps.
class TestPrograms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensItsWindow_data();
    void opensItsWindow();

private:
    std::unique_ptr<XvfbSession> m_x;
};

namespace {

int field(const QString &info, const QString &name)
{
    const QRegularExpression pattern(QStringLiteral("^\\s*%1:\\s*(-?\\d+)").arg(name), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pattern.match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

void TestPrograms::initTestCase()
{
    m_x = std::make_unique<XvfbSession>();
    if (m_x->display().isEmpty())
        QSKIP(qPrintable(m_x->error()));
}

void TestPrograms::cleanupTestCase() { m_x.reset(); }

void TestPrograms::opensItsWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("tilldesk") << QStringLiteral(TILLDESK_PATH);
    QTest::newRow("splitdesk") << QStringLiteral(SPLITDESK_PATH);
}

void TestPrograms::opensItsWindow()
{
    QFETCH(QString, program);

    QProcess process;
    process.setProcessEnvironment(m_x->environment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, {});
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));

    QString info;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && process.state() == QProcess::Running) {
        info = m_x->windowInfo(QStringLiteral("Banque TALVO"));
        if (info.contains(QLatin1String("Map State: IsViewable")))
            break;
        QTest::qWait(50);
    }
    const bool running = process.state() == QProcess::Running;
    process.terminate();
    process.waitForFinished(5000);

    QVERIFY2(running, "the program ended before its window was mapped");
    QVERIFY2(info.contains(QLatin1String("Map State: IsViewable")), qPrintable(info));
    QCOMPARE(field(info, QStringLiteral("Width")), 626);
    QCOMPARE(field(info, QStringLiteral("Height")), 299);
}

QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
