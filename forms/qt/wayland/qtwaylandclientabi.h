#pragma once

// The two classes of Qt's Wayland client that a client buffer integration
// plugin derives from. Qt declares them in private headers, which Debian 12
// does not ship; these declarations follow the virtual tables of the Qt
// 6.4.2 libraries the plugin is built against (libQt6WaylandClient and its
// EGL integration), slot for slot. They are Qt's private ABI: the plugin
// is rebuilt with every Qt version, and the package depends on exactly the
// one it was built with.

#include <QObject>
#include <QString>
#include <QStringList>

class QPlatformOpenGLContext;
class QSurfaceFormat;
class QWindow;

namespace QtWaylandClient {

class QWaylandDisplay;
class QWaylandWindow;

class Q_DECL_IMPORT QWaylandClientBufferIntegration
{
public:
    enum NativeResource { EglDisplay, EglConfig, EglContext };

    QWaylandClientBufferIntegration();
    virtual ~QWaylandClientBufferIntegration();

    virtual void initialize(QWaylandDisplay *display) = 0;
    virtual bool isValid() const;
    virtual bool supportsThreadedOpenGL() const;
    virtual bool supportsWindowDecoration() const;
    virtual QWaylandWindow *createEglWindow(QWindow *window) = 0;
    virtual QPlatformOpenGLContext *createPlatformOpenGLContext(const QSurfaceFormat &format,
                                                                QPlatformOpenGLContext *share) const = 0;
    virtual void *nativeResource(NativeResource resource);
    virtual void *nativeResourceForContext(NativeResource resource, QPlatformOpenGLContext *context);
};

class Q_DECL_IMPORT QWaylandClientBufferIntegrationPlugin : public QObject
{
    Q_OBJECT

public:
    explicit QWaylandClientBufferIntegrationPlugin(QObject *parent = nullptr);
    ~QWaylandClientBufferIntegrationPlugin() override;

    virtual QWaylandClientBufferIntegration *create(const QString &key, const QStringList &parameters) = 0;
};

} // namespace QtWaylandClient
