/*
 * Sets QT_MEDIA_BACKEND to gstreamer only when the environment leaves it unset.
 */
#include "platform/MediaBackend.h"

#include <QByteArray>
#include <QtGlobal>

void MediaBackend::S_PreferGStreamer()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("gstreamer"));
}
