#pragma once

#include "qtwaylandclientclasses.h"

// Hands Qt's Wayland plugin the shared-memory integration under the name
// "talvo-shm"; the programs ask for it by that name.
class ShmBufferIntegrationPlugin : public QtWaylandClient::QWaylandClientBufferIntegrationPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.WaylandClient.QWaylandClientBufferIntegrationFactoryInterface.5.3" FILE
                          "talvo-shm.json")

public:
    QtWaylandClient::QWaylandClientBufferIntegration *create(const QString &key,
                                                             const QStringList &parameters) override;
};
