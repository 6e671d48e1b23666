#pragma once

#include "qtwaylandclientclasses.h"

// A client buffer integration for windows that draw only in shared memory.
// Qt's Wayland plugin asks its integration, when the first window is shown,
// whether it may draw the window's decorations; its default answer comes
// from the EGL integration, which loads Mesa's drivers and LLVM (about 50 MB
// and 35 ms on a machine without a GPU, as bench/startbench measures it) for
// windows that never draw with GL.
// This one says yes and offers no GL at all.
class ShmBufferIntegration : public QtWaylandClient::QWaylandClientBufferIntegration
{
public:
    void initialize(QtWaylandClient::QWaylandDisplay *display) override;
    bool isValid() const override;
    bool supportsThreadedOpenGL() const override;
    bool supportsWindowDecoration() const override;
    QtWaylandClient::QWaylandWindow *createEglWindow(QWindow *window) override;
    QPlatformOpenGLContext *createPlatformOpenGLContext(const QSurfaceFormat &format,
                                                        QPlatformOpenGLContext *share) const override;
    void *nativeResource(NativeResource resource) override;
    void *nativeResourceForContext(NativeResource resource, QPlatformOpenGLContext *context) override;
};
