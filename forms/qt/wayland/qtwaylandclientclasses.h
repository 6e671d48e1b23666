#pragma once

// The classes of Qt's Wayland client that the integration derives from:
// from Qt's private headers where they are installed, or else from our own
// declarations of the one Qt release whose ABI they follow.
#ifdef TALVO_QT_PRIVATE_HEADERS
#include <QtWaylandClient/private/qwaylandclientbufferintegration_p.h>
#include <QtWaylandClient/private/qwaylandclientbufferintegrationplugin_p.h>
#else
#include "qtwaylandclientabi.h"
#endif
