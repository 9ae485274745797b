#include "platform/x11/XTestMouse.h"

#include "platform/x11/X11ErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

XTestMouse::XTestMouse()
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    m_xtest = XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor);
}

XTestMouse::~XTestMouse()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool XTestMouse::available() const
{
    return m_display && m_xtest;
}

std::optional<QPoint> XTestMouse::position() const
{
    if (!m_display)
        return std::nullopt;
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &winX, &winY, &mask))
        return std::nullopt;  // the pointer is on another screen of the display
    return QPoint(rootX, rootY);
}

void XTestMouse::moveTo(int x, int y)
{
    if (!available())
        return;
    X11ErrorTrap trap(m_display);
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
}

void XTestMouse::button(Button button, bool down)
{
    if (!available())
        return;
    X11ErrorTrap trap(m_display);
    XTestFakeButtonEvent(m_display, static_cast<unsigned int>(button), down ? True : False, CurrentTime);
}
