#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringView>

// Whether a program starting on Wayland uses its own shared-memory buffer
// integration (forms/qt/wayland): only where the build made one, under the
// very Qt release it was built against (it uses Qt's private ABI), with the
// plugin installed beside the program, and only while neither the user nor
// the environment asks Qt for GL or for an integration of their own. In
// every other case Qt's default applies, with its own title bar, rather
// than a plugin that cannot load or a window that cannot draw.
namespace ownwaylandintegration {

// `builtFor`: the Qt release the integration was built against, empty when
// it was not built. Gives nothing when the integration is to be used, and
// otherwise why not.
QString whyNot(const QProcessEnvironment &environment, QStringView builtFor, QStringView runningQt, bool installed);

// The same for this program: the build's integration, the Qt it runs on
// and the plugin in `pluginFolder`.
QString whyNot(const QProcessEnvironment &environment, const QString &pluginFolder);

// The plugin's file name within its plugin folder.
QString pluginPath(const QString &pluginFolder);

} // namespace ownwaylandintegration
