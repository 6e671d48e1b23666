/*
 * Checks ownwaylandintegration::whyNot against a table of environment settings, Qt versions and an
 * installed flag. The _data function fills the table, and Qt Test then calls the test function
 * once for each row. An empty answer means that nothing speaks against the program's own
 * integration; otherwise the reason is compared word for word, so a changed wording fails here
 * too.
 */
#include "ownwaylandintegration.h"

#include <QTest>

// When a program on Wayland takes its own buffer integration, as a table:
// no compositor needed, so it runs in the package's own build too.
class TestOwnWaylandIntegration : public QObject
{
    Q_OBJECT

private slots:
    void ownIntegrationOnlyWhereItHolds_data();
    void ownIntegrationOnlyWhereItHolds();
};

void TestOwnWaylandIntegration::ownIntegrationOnlyWhereItHolds_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("builtFor");
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("whyNot");
    QTest::newRow("all holds") << QStringList{} << "6.4.2"
                               << "6.4.2" << true << "";
    // An empty builtFor stands for "not built". The versions differ and nothing is installed here
    // either, so the row also fixes which reason comes first.
    QTest::newRow("not built") << QStringList{} << ""
                               << "6.8.2" << false << "not built for this Qt";
    QTest::newRow("another Qt") << QStringList{} << "6.4.2"
                                << "6.4.3" << true << "built for Qt 6.4.2, running on Qt 6.4.3";
    QTest::newRow("not installed") << QStringList{} << "6.4.2"
                                   << "6.4.2" << false << "not installed";
    QTest::newRow("GL widgets") << QStringList{"QT_WIDGETS_RHI=1"} << "6.4.2"
                                << "6.4.2" << true << "QT_WIDGETS_RHI asks for GL";
    // The value counts, not just the presence of the variable: 1 gives a reason, 0 gives none.
    QTest::newRow("GL widgets off") << QStringList{"QT_WIDGETS_RHI=0"} << "6.4.2"
                                    << "6.4.2" << true << "";
    QTest::newRow("a GL backend") << QStringList{"QT_WIDGETS_RHI_BACKEND=opengl"} << "6.4.2"
                                  << "6.4.2" << true << "QT_WIDGETS_RHI_BACKEND is set";
    QTest::newRow("the user's own integration")
        << QStringList{"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl"} << "6.4.2"
        << "6.4.2" << true << "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION is set";
}

void TestOwnWaylandIntegration::ownIntegrationOnlyWhereItHolds()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, builtFor);
    QFETCH(QString, running);
    QFETCH(bool, installed);
    QFETCH(QString, whyNot);
    // Starts out empty, not as a copy of the system's, so settings on the machine running the test
    // cannot change a row.
    QProcessEnvironment env;
    for (const QString &variable : variables)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    QCOMPARE(ownwaylandintegration::whyNot(env, builtFor, running, installed), whyNot);
}

QTEST_APPLESS_MAIN(TestOwnWaylandIntegration)
#include "tst_ownwaylandintegration.moc"
