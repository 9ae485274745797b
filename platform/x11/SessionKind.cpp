/*
 * Judges the session only from environment variables; the XDG_SESSION_TYPE comparison ignores
 * case.
 */
#include "platform/x11/SessionKind.h"

#include <QByteArray>

bool SessionKind::F_IsWayland()
{
    return qgetenv("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool SessionKind::F_HasX11Display()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}
