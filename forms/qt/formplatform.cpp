#include "formplatform.h"

#include "formwindow.h"
#include "ownwaylandintegration.h"
#include "passthroughoptions.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char *programName = "";
std::string startWarnings;

// While the platform starts, Qt's warnings are kept back: when the display
// cannot be opened they become one clear line instead of Qt's advice to
// reinstall, and an abort.
void startMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        startWarnings += message.toStdString() + '\n';
        return;
    }
    std::string why = startWarnings.empty() ? message.toStdString() : startWarnings;
    why = why.substr(0, why.find('\n'));
    // The display's name is quoted, so that an empty one is seen too.
    constexpr std::string_view couldNotConnect = "could not connect to display";
    if (why.starts_with(couldNotConnect)) {
        std::string name = why.substr(couldNotConnect.size());
        name.erase(0, name.find_first_not_of(' '));
        why = std::string(couldNotConnect) + " \"" + name + "\"";
    }
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    std::fprintf(stderr, "%s: cannot open a display: %s\n", programName, why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

bool isPositiveNumber(const QByteArray &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value > 0;
}

void ignoreScale(const char *variable, const QByteArray &value)
{
    std::fprintf(stderr, "%s: ignoring %s \"%s\": not a number greater than 0\n", programName, variable,
                 value.constData());
}

// Qt takes its scale settings as they are: a factor of 0, or one that is no
// number, leaves it waiting for ever before any window opens (Qt 6.4 to
// 6.11). Such a setting is named on standard error and left out, so that the
// window opens at the screen's own scale; any factor above 0, however
// large, is the user's.
void dropScalesThatCannotWork()
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
        if (!isPositiveNumber(factor)) {
            ignoreScale("QT_SCALE_FACTOR", factor);
            qunsetenv("QT_SCALE_FACTOR");
        }
    }
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) {
        // A list of factors, or of screen=factor, one for each screen.
        QByteArrayList kept;
        for (const QByteArray &entry : qgetenv("QT_SCREEN_SCALE_FACTORS").split(';')) {
            if (entry.isEmpty())
                continue;
            const qsizetype equals = entry.lastIndexOf('=');
            if (isPositiveNumber(equals < 0 ? entry : entry.mid(equals + 1)))
                kept << entry;
            else
                ignoreScale("QT_SCREEN_SCALE_FACTORS entry", entry);
        }
        if (kept.isEmpty())
            qunsetenv("QT_SCREEN_SCALE_FACTORS");
        else
            qputenv("QT_SCREEN_SCALE_FACTORS", kept.join(';'));
    }
}

// Whether Qt may pick its Wayland platform: a Wayland session, or asked for.
bool mayUseWayland(const std::vector<std::string_view> &arguments)
{
    const auto platform = std::find(arguments.begin(), arguments.end(), "-platform");
    if (platform != arguments.end() && platform + 1 != arguments.end())
        return platform[1].starts_with("wayland");
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return qgetenv("QT_QPA_PLATFORM").startsWith("wayland");
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// The programs' own Qt plugins live in their folder beside the folder of
// the executable, in the build tree as in the installed one
// (forms/qt/wayland/CMakeLists.txt). Only the Wayland platform needs one,
// so an X11 session does not even look.
void useOwnPlugins()
{
    const QFileInfo executable(QStringLiteral("/proc/self/exe"));
    const QString plugins =
        executable.canonicalFilePath().section(QLatin1Char('/'), 0, -2) + QStringLiteral("/../" TALVO_PLUGIN_FOLDER);
    // On Wayland the windows draw in shared memory: the integration of our
    // own keeps Qt's title bar without loading any GL driver, where Qt would
    // load one for it.
    if (!ownwaylandintegration::whyNot(QProcessEnvironment::systemEnvironment(), plugins).isEmpty())
        return;
    QCoreApplication::addLibraryPath(plugins);
    qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "talvo-shm");
}

} // namespace

FormPlatform::FormPlatform(int &argc, char **argv, const ProgramInfo &program)
{
    programName = program.name;
    dropScalesThatCannotWork();
    if (mayUseWayland(std::vector<std::string_view>(argv + std::min(argc, 1), argv + argc)))
        useOwnPlugins();
    const QtMessageHandler previous = qInstallMessageHandler(startMessages);
    m_application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    std::fputs(startWarnings.c_str(), stderr);

    QApplication::setApplicationName(QString::fromLatin1(program.name));
    QApplication::setApplicationVersion(QString::fromLatin1(program.version));
    // Wayland compositors find the window's icon and name through this.
    QApplication::setDesktopFileName(QString::fromLatin1(program.appId));
}

FormPlatform::~FormPlatform() = default;

std::span<const std::string_view> FormPlatform::passThroughOptions() { return qtPassThroughOptions; }

int FormPlatform::exec(Form &) { return QApplication::exec(); }

void FormPlatform::showFailure(const ProgramInfo &program, const std::string &message)
{
    FormWindow::failureBox(nullptr, QString::fromLatin1(program.name), message);
}
