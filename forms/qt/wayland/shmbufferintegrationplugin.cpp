/*
 * Makes a new integration at every call, whatever the key and parameters, and keeps no pointer to
 * it.
 */
#include "shmbufferintegrationplugin.h"

#include "shmbufferintegration.h"

QtWaylandClient::QWaylandClientBufferIntegration *ShmBufferIntegrationPlugin::create(const QString &,
                                                                                     const QStringList &)
{
    return new ShmBufferIntegration;
}
