#include "shmbufferintegration.h"

void ShmBufferIntegration::initialize(QtWaylandClient::QWaylandDisplay *) {}

bool ShmBufferIntegration::isValid() const { return true; }

bool ShmBufferIntegration::supportsThreadedOpenGL() const { return false; }

// Qt draws the decorations itself, in the window's shared-memory buffer.
bool ShmBufferIntegration::supportsWindowDecoration() const { return true; }

// Never asked for: the windows are raster windows, and no GL context exists.
QtWaylandClient::QWaylandWindow *ShmBufferIntegration::createEglWindow(QWindow *) { return nullptr; }

QPlatformOpenGLContext *ShmBufferIntegration::createPlatformOpenGLContext(const QSurfaceFormat &,
                                                                          QPlatformOpenGLContext *) const
{
    return nullptr;
}

void *ShmBufferIntegration::nativeResource(NativeResource) { return nullptr; }

void *ShmBufferIntegration::nativeResourceForContext(NativeResource, QPlatformOpenGLContext *) { return nullptr; }
