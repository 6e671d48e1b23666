/*
 * Weighs the conditions for the program's own Wayland buffer integration one after another; the
 * first that fails supplies the reason, and an empty string means go ahead. The shorter whyNot
 * gathers the facts from the build, the running Qt and the disk, and the longer one judges only
 * what it is handed, apart from no outside state.
 */
#include "ownwaylandintegration.h"

#include <QFileInfo>
#include <QtGlobal>

namespace ownwaylandintegration {

QString whyNot(const QProcessEnvironment &environment, QStringView builtFor, QStringView runningQt, bool installed)
{
    if (builtFor.isEmpty())
        return QStringLiteral("not built for this Qt");
    // The whole release string must match, so a build for 6.4.2 is refused under 6.4.3 too.
    if (runningQt != builtFor)
        return QStringLiteral("built for Qt %1, running on Qt %2").arg(builtFor, runningQt);
    if (!installed)
        return QStringLiteral("not installed");
    // Qt reads a non-zero number as "draw widgets with GL".
    if (environment.value(QStringLiteral("QT_WIDGETS_RHI")).toInt() != 0)
        return QStringLiteral("QT_WIDGETS_RHI asks for GL");
    // A variable that is set but empty counts as unset here.
    for (const char *variable : {"QT_WIDGETS_RHI_BACKEND", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"}) {
        const QString name = QString::fromLatin1(variable);
        if (!environment.value(name).isEmpty())
            return name + QStringLiteral(" is set");
    }
    return {};
}

QString pluginPath(const QString &pluginFolder) { return pluginFolder + QStringLiteral("/" TALVO_WAYLAND_PLUGIN); }

QString whyNot(const QProcessEnvironment &environment, const QString &pluginFolder)
{
#ifdef TALVO_OWN_WAYLAND_INTEGRATION
    const QString builtFor = QStringLiteral(QT_VERSION_STR);
#else
    // Empty makes the first check answer, whatever lies in the plugin folder.
    const QString builtFor;
#endif
    // QT_VERSION_STR is fixed at compile time while qVersion() asks the loaded library, so the two
    // differ once Qt is upgraded without a rebuild.
    return whyNot(environment, builtFor, QString::fromLatin1(qVersion()), QFileInfo::exists(pluginPath(pluginFolder)));
}

} // namespace ownwaylandintegration
