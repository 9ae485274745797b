#include "platform/x11/X11ErrorTrap.h"

namespace {

// Xlib calls handlers on the thread that reads the connection: ours is the one GUI thread.
int g_firstError = 0;

} // namespace

X11ErrorTrap::X11ErrorTrap(Display* display)
    : m_display(display)
{
    g_firstError = 0;
    m_previous = XSetErrorHandler(&X11ErrorTrap::record);
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(m_display, False);
    XSetErrorHandler(m_previous);
}

int X11ErrorTrap::sync()
{
    XSync(m_display, False);
    const int error = g_firstError;
    g_firstError = 0;
    return error;
}

int X11ErrorTrap::record(Display*, XErrorEvent* event)
{
    if (g_firstError == 0)
        g_firstError = event->error_code;
    return 0;
}
