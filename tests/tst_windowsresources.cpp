#include <QFile>
#include <QtEndian>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

// The Windows version record cannot be linked here, but it can be compiled:
// each program's .rc goes through mingw-w64's windres, and the compiled
// resource must hold the record's strings and numbers.
class TestWindowsResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void versionRecord_data();
    void versionRecord();

private:
    QString m_windres;
};

namespace {

QByteArray utf16(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    return qFromLittleEndian(value);
}

// The string table stores each value after its key, both UTF-16, NUL
// terminated and aligned to 4 bytes.
bool hasPair(const QByteArray &res, const QString &key, const QString &value)
{
    qsizetype at = res.indexOf(utf16(key) + QByteArray(2, '\0'));
    if (at < 0)
        return false;
    at += (key.size() + 1) * 2;
    while (at % 4)
        ++at;
    return res.mid(at, (value.size() + 1) * 2) == utf16(value) + QByteArray(2, '\0');
}

} // namespace

void TestWindowsResources::initTestCase()
{
    m_windres = QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-windres"));
    if (m_windres.isEmpty())
        QSKIP("skipped: x86_64-w64-mingw32-windres is not installed (Debian: g++-mingw-w64-x86-64-posix)");
}

void TestWindowsResources::versionRecord_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("rc");
    QTest::newRow("tilldesk") << "tilldesk" << QStringLiteral(TILLDESK_RC);
    QTest::newRow("splitdesk") << "splitdesk" << QStringLiteral(SPLITDESK_RC);
}

void TestWindowsResources::versionRecord()
{
    QFETCH(QString, program);
    QFETCH(QString, rc);

    QTemporaryDir out;
    const QString resPath = out.filePath(program + QStringLiteral(".res"));
    QProcess windres;
    windres.setProcessChannelMode(QProcess::MergedChannels);
    windres.start(m_windres, {QStringLiteral("-i"), rc, QStringLiteral("-O"), QStringLiteral("res"), QStringLiteral("-o"), resPath});
    QVERIFY(windres.waitForFinished(60000));
    QVERIFY2(windres.exitCode() == 0, windres.readAll().constData());

    QFile file(resPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray res = file.readAll();

    QVERIFY(res.contains(utf16(QStringLiteral("040904B0"))));
    QVERIFY(hasPair(res, QStringLiteral("ProductName"), program));
    QVERIFY(hasPair(res, QStringLiteral("InternalName"), program));
    QVERIFY(hasPair(res, QStringLiteral("OriginalFilename"), program + QStringLiteral(".exe")));
    QVERIFY(hasPair(res, QStringLiteral("FileVersion"), QStringLiteral("1.00")));
    QVERIFY(hasPair(res, QStringLiteral("ProductVersion"), QStringLiteral("1.00")));

    // US English, Unicode: the Translation value is 0x0409 then 1200.
    const qsizetype translation = res.indexOf(utf16(QStringLiteral("Translation")));
    QVERIFY(translation > 0);
    QVERIFY(res.mid(translation, 40).contains(QByteArray("\x09\x04\xb0\x04", 4)));

    // VS_FIXEDFILEINFO: signature, structure version, then 1.0 and 0.0 for
    // both the file and the product version.
    const qsizetype fixed = res.indexOf(QByteArray("\xbd\x04\xef\xfe", 4));
    QVERIFY(fixed > 0);
    QCOMPARE(le32(res, fixed + 8), quint32(0x00010000));
    QCOMPARE(le32(res, fixed + 12), quint32(0));
    QCOMPARE(le32(res, fixed + 16), quint32(0x00010000));
    QCOMPARE(le32(res, fixed + 20), quint32(0));

    // The icon group and its two images, the 16 and 32 pixel ones.
    QVERIFY(res.contains(utf16(QStringLiteral("IDI_ICON1"))));
    QCOMPARE(res.count(QByteArray("\x89PNG\r\n", 6)), 2);
}

QTEST_GUILESS_MAIN(TestWindowsResources)
#include "tst_windowsresources.moc"
