#include "testedprograms.h"
#include "westonsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Installs the build into a scratch folder and checks the tree as a
// distribution would; with TALVO_PREFIX, checks the installed package's
// tree there instead (debian/tests).
class TestPackaging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedTree();
    void desktopEntriesValidate();
    void metainfoValidates();
    void packageNote_data();
    void packageNote();
    void installedProgramsRunOnWayland_data();
    void installedProgramsRunOnWayland();
    void runTimeFilesComeWithThePackage_data();
    void runTimeFilesComeWithThePackage();

private:
    // A path under the installed prefix: the build installed into a folder
    // of the test's own, or the prefix the package is installed in.
    QString installed(const QString &path) const
    {
        const QString prefix = testedprograms::prefix();
        return prefix.isEmpty() ? m_root.filePath(QStringLiteral("usr/") + path) : prefix + QLatin1Char('/') + path;
    }

    QTemporaryDir m_root;
};

namespace {

const QStringList appIds{QStringLiteral("fr.banquetalvo.tilldesk"), QStringLiteral("fr.banquetalvo.splitdesk")};

struct Run
{
    int exitCode = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(300000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

// Fails the calling test when a tool the set-up installs is missing here:
// a check that did not run is no pass.
#define REQUIRE_TOOL(tool)                                                                                             \
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral(tool)).isEmpty(),                                          \
             tool " is not installed (scripts/test installs it)")

} // namespace

void TestPackaging::initTestCase()
{
    if (!testedprograms::prefix().isEmpty())
        return;
    QVERIFY(m_root.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), m_root.path());
    const Run install = run(
        QStringLiteral(CMAKE_COMMAND_PATH),
        {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"), QStringLiteral("/usr")},
        env);
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

void TestPackaging::installedTree()
{
    QStringList expected{QStringLiteral("bin/tilldesk"), QStringLiteral("bin/splitdesk"),
                         QStringLiteral("share/man/man1/tilldesk.1.gz"),
                         QStringLiteral("share/man/man1/splitdesk.1.gz")};
    // In the Debian package's build, debhelper installs these two itself:
    // the installed package has them either way.
    const QStringList docs{QStringLiteral("share/doc/banque-talvo/copyright"),
                           QStringLiteral("share/doc/banque-talvo/changelog.gz")};
    for (const QString &path : docs)
        QCOMPARE(QFile::exists(installed(path)), TALVO_DOCS_INSTALLED || !testedprograms::prefix().isEmpty());
    const QString integration =
        QStringLiteral("lib/banque-talvo/plugins/wayland-graphics-integration-client/libtalvo-shm.so");
    // Only where this Qt needs it.
    QCOMPARE(QFile::exists(installed(integration)), TALVO_WAYLAND_INTEGRATION_BUILT);
    const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
    for (const QString &id : appIds) {
        expected << QStringLiteral("share/applications/%1.desktop").arg(id)
                 << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id)
                 << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(id);
        for (const int size : sizes)
            expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
    }
    for (const QString &path : expected)
        QVERIFY2(QFile::exists(installed(path)), qPrintable(path));
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/tilldesk"))).isExecutable());
    for (const int size : sizes) {
        const QString icon = QStringLiteral("share/icons/hicolor/%1x%1/apps/fr.banquetalvo.tilldesk.png").arg(size);
        QCOMPARE(QImage(installed(icon)).size(), QSize(size, size));
    }
}

void TestPackaging::desktopEntriesValidate()
{
    REQUIRE_TOOL("desktop-file-validate");
    for (const QString &id : appIds) {
        const QString path = installed(QStringLiteral("share/applications/%1.desktop").arg(id));
        const Run check = run(QStringLiteral("desktop-file-validate"), {path});
        QVERIFY2(check.exitCode == 0 && check.output.trimmed().isEmpty(), qPrintable(check.output));
    }
}

void TestPackaging::metainfoValidates()
{
    REQUIRE_TOOL("appstreamcli");
    for (const QString &id : appIds) {
        const QString path = installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id));
        const Run check =
            run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), path});
        const QStringList complaints =
            check.output.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^[EW]: ")));
        // The project has no web site, and none is made up for it:
        // AppStream 1.0 warns of the missing homepage, and of nothing else;
        // 0.16 does not ask for one.
        const QStringList expected{QStringLiteral("W: %1:~: url-homepage-missing").arg(id)};
        if (check.exitCode != 0 || !complaints.isEmpty())
            QCOMPARE(complaints, expected);
        QVERIFY2(check.exitCode == 0 || check.exitCode == 3, qPrintable(check.output));
    }
}

void TestPackaging::packageNote_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("tilldesk") << QStringLiteral("tilldesk");
    QTest::newRow("splitdesk") << QStringLiteral("splitdesk");
}

void TestPackaging::packageNote()
{
    REQUIRE_TOOL("readelf");
    QFETCH(QString, program);
    const Run notes =
        run(QStringLiteral("readelf"), {QStringLiteral("-n"), installed(QStringLiteral("bin/") + program)});
    QCOMPARE(notes.exitCode, 0);
    QVERIFY2(notes.output.contains(QLatin1String(".note.package")), qPrintable(notes.output));

    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("FDO\\s+\\S+\\s+FDO_PACKAGING_METADATA\\s+Packaging Metadata: (\\{.*\\})"))
            .match(notes.output);
    QVERIFY2(match.hasMatch(), qPrintable(notes.output));
    const QJsonObject note = QJsonDocument::fromJson(match.captured(1).toUtf8()).object();
    QCOMPARE(note.value(QLatin1String("type")).toString(), QStringLiteral("deb"));
    // The note names the package the program ships in.
    QCOMPARE(note.value(QLatin1String("name")).toString(), QStringLiteral("banque-talvo"));
    QCOMPARE(note.value(QLatin1String("version")).toString(), QStringLiteral("1.00"));
    QCOMPARE(note.value(QLatin1String("architecture")).toString(), QStringLiteral(DEB_ARCHITECTURE));
}

void TestPackaging::installedProgramsRunOnWayland_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("tilldesk") << QStringLiteral("tilldesk");
    QTest::newRow("splitdesk") << QStringLiteral("splitdesk");
}

void TestPackaging::installedProgramsRunOnWayland()
{
    // The installed tree finds its own Wayland integration beside itself,
    // where it has one.
    QFETCH(QString, program);
    WestonSession weston;
    if (weston.socket().isEmpty())
        QFAIL(qPrintable(weston.error()));
    QProcess process;
    process.setProcessEnvironment(weston.environment());
    process.start(installed(QStringLiteral("bin/") + program), {});
    QVERIFY(process.waitForStarted(10000));
    const QString integration =
        installed(QStringLiteral("lib/banque-talvo/plugins/wayland-graphics-integration-client/libtalvo-shm.so"));
    const QStringList libraries = WestonSession::librariesOnceShown(process);
    process.terminate();
    process.waitForFinished(5000);
    QVERIFY2(libraries.filter(QStringLiteral("/libbradient.so")).size() == 1, "no title bar was drawn");
    if (TALVO_WAYLAND_INTEGRATION_BUILT)
        QVERIFY2(libraries.contains(QFileInfo(integration).canonicalFilePath()),
                 "the installed integration was not loaded");
    QVERIFY(libraries.filter(QStringLiteral("libEGL_mesa")).isEmpty());
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), QString());
}

void TestPackaging::runTimeFilesComeWithThePackage_data()
{
    // Files the programs load at run time that no library they link names,
    // so that no shared-library dependency brings them; each in the first
    // of its folders that has it.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("Qt's Wayland platform")
        << QStringList{QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")}
        << QStringLiteral("libqwayland*.so");
    // Unstable's fonts-liberation2 is a transitional package for
    // fonts-liberation, which keeps the fonts in a folder of its own.
    QTest::newRow("Liberation Sans") << QStringList{QStringLiteral("/usr/share/fonts/truetype/liberation2"),
                                                    QStringLiteral("/usr/share/fonts/truetype/liberation")}
                                     << QStringLiteral("LiberationSans-Regular.ttf");
}

void TestPackaging::runTimeFilesComeWithThePackage()
{
    // The tests' own dependencies may bring a file that the package needs
    // too (Qt's development files bring its Wayland client): the package's
    // own dependencies must bring it, not the test bed.
    if (testedprograms::prefix().isEmpty())
        QSKIP("the installed package's dependencies: only the installed package has them (debian/tests)");
    REQUIRE_TOOL("dpkg-query");
    REQUIRE_TOOL("apt-cache");
    QFETCH(QStringList, folders);
    QFETCH(QString, pattern);
    QString file;
    for (const QString &folder : folders) {
        const QStringList found = QDir(folder).entryList({pattern}, QDir::Files);
        if (file.isEmpty() && !found.isEmpty())
            file = QDir(folder).filePath(found.first());
    }
    QVERIFY2(!file.isEmpty(),
             qPrintable(pattern + QStringLiteral(" is not installed in ") + folders.join(QStringLiteral(", "))));

    const Run owners = run(QStringLiteral("dpkg-query"), {QStringLiteral("-S"), file});
    QCOMPARE(owners.exitCode, 0);
    QStringList owning;
    // "package[, package...]: path"
    for (const QString &line : owners.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        for (const QString &package : line.section(QLatin1Char(':'), 0, 0).split(QLatin1Char(',')))
            owning << package.trimmed();

    const Run depends =
        run(QStringLiteral("apt-cache"),
            {QStringLiteral("depends"), QStringLiteral("--recurse"), QStringLiteral("--installed"),
             QStringLiteral("--no-recommends"), QStringLiteral("--no-suggests"), QStringLiteral("--no-conflicts"),
             QStringLiteral("--no-breaks"), QStringLiteral("--no-replaces"), QStringLiteral("--no-enhances"),
             QStringLiteral("banque-talvo")});
    QCOMPARE(depends.exitCode, 0);
    QStringList closure;
    for (const QString &line : depends.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1Char(' ')))
            closure << line.section(QLatin1Char(':'), 0, 0).trimmed();
    bool brought = false;
    for (const QString &package : owning)
        brought = brought || closure.contains(package);
    QVERIFY2(brought, qPrintable(file + QStringLiteral(" comes with ") + owning.join(QStringLiteral(", "))
                                 + QStringLiteral(", which banque-talvo does not depend on")));
}

QTEST_GUILESS_MAIN(TestPackaging)
#include "tst_packaging.moc"
