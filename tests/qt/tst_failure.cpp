#include "form.h"
#include "formapplication.h"
#include "formwindow.h"
#include "testform.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <stdexcept>

// A handler that throws, in the real run time: run as a child of this test
// ("load" or "click"), the program shows the error box, which the child
// reads and closes as a user would, and ends with status 1. So does a
// window that cannot be built, its picture missing ("picture"), in the box
// the start shows without a window, titled with the program's name.
class TestFailure : public QObject
{
    Q_OBJECT

private slots:
    void handlerThatThrows_data();
    void handlerThatThrows();
};

namespace {

// Prints the box's title and text once it is up, then presses its button.
void readTheBox()
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            std::printf("%s|%s|%s", box->windowTitle().toUtf8().constData(), box->text().toUtf8().constData(),
                        box->icon() == QMessageBox::Critical ? "critical" : "other");
            std::fflush(stdout);
            timer->stop();
            box->accept();
        }
    });
    timer->start(10);
}

// `when`: "load", "click", or "click-other" for a click whose handler
// throws what is no std::exception; "picture" for a window that cannot be
// built.
int child(int argc, char **argv, const QByteArray &when)
{
    const ProgramInfo program{"tst_failure", "1.00", "fr.banquetalvo.test", "A window whose handler throws."};
    int childArgc = 1;
    return FormApplication::run(childArgc, argv, program, [when]() -> std::unique_ptr<Form> {
        if (when == "picture") {
            // A picture the programs have none of.
            static const FormDescription description = testForm("note15");
            readTheBox();
            return std::make_unique<Form>(description);
        }
        static const FormDescription description = testForm("note10");
        auto form = std::make_unique<Form>(description);
        const std::function<void()> fail = when == "click-other" ? std::function<void()>([] { throw 42; }) : [] {
            throw std::overflow_error("amount arithmetic left the 16-bit range");
        };
        if (when == "load") {
            form->onLoad(fail);
        } else {
            form->onClick("Command1", fail);
            QPushButton *button = form->window().control<QPushButton>("Command1");
            QTimer::singleShot(50, button, &QPushButton::click);
        }
        readTheBox();
        return form;
    });
    Q_UNUSED(argc);
}

} // namespace

void TestFailure::handlerThatThrows_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("title"); // the box's
    QTest::addColumn<QString>("said");  // what the box says the error was
    QTest::newRow("Load") << "load"
                          << "Banque TALVO"
                          << "amount arithmetic left the 16-bit range";
    QTest::newRow("Click") << "click"
                           << "Banque TALVO"
                           << "amount arithmetic left the 16-bit range";
    QTest::newRow("Click, what is no std::exception") << "click-other"
                                                      << "Banque TALVO"
                                                      << "unknown error";
    QTest::newRow("A window that cannot be built") << "picture"
                                                   << "tst_failure"
                                                   << "missing picture note15";
}

void TestFailure::handlerThatThrows()
{
    QFETCH(QString, when);
    QFETCH(QString, title);
    QFETCH(QString, said);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {when});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
             title + "|Le programme a rencontré une erreur et va se fermer.\n\n" + said + "|critical");
}

int main(int argc, char **argv)
{
    if (argc == 2 && QByteArrayList{"load", "click", "click-other", "picture"}.contains(argv[1]))
        return child(argc, argv, argv[1]);
    QCoreApplication app(argc, argv);
    TestFailure test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failure.moc"
