#include "platform/x11/X11EscGrab.h"

#include "platform/x11/X11ErrorTrap.h"

#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

X11EscGrab::X11EscGrab(QObject* parent)
    : GlobalKey(parent), m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    m_escape = XKeysymToKeycode(m_display, XK_Escape);
    // Without detectable auto-repeat a held Esc would also send releases between the presses;
    // only presses count here either way.
    XkbSetDetectableAutoRepeat(m_display, True, nullptr);
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11EscGrab::readEvents);
}

X11EscGrab::~X11EscGrab()
{
    if (!m_display)
        return;
    release();
    delete m_notifier;
    XCloseDisplay(m_display);
}

unsigned int X11EscGrab::modifierOf(unsigned long keysym) const
{
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    if (code == 0)
        return 0;
    unsigned int mask = 0;
    XModifierKeymap* map = XGetModifierMapping(m_display);
    if (!map)
        return 0;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int k = 0; k < map->max_keypermod; ++k) {
            if (map->modifiermap[modifier * map->max_keypermod + k] == code)
                mask |= 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return mask;
}

QList<unsigned int> X11EscGrab::lockCombinations() const
{
    QList<unsigned int> locks{LockMask};
    for (unsigned int mask : {modifierOf(XK_Num_Lock), modifierOf(XK_Scroll_Lock)}) {
        if (mask != 0 && mask != LockMask && !locks.contains(mask))
            locks.append(mask);
    }
    QList<unsigned int> combinations;
    for (unsigned int subset = 0; subset < (1u << locks.size()); ++subset) {
        unsigned int modifiers = 0;
        for (qsizetype i = 0; i < locks.size(); ++i) {
            if (subset & (1u << i))
                modifiers |= locks[i];
        }
        combinations.append(modifiers);
    }
    return combinations;
}

bool X11EscGrab::grab()
{
    if (!m_display || m_escape == 0)
        return false;
    X11ErrorTrap trap(m_display);
    bool all = true;
    const Window root = DefaultRootWindow(m_display);
    for (unsigned int modifiers : lockCombinations()) {
        XGrabKey(m_display, m_escape, modifiers, root, False, GrabModeAsync, GrabModeAsync);
        if (trap.sync() != 0)
            all = false;
    }
    m_grabbed = true;
    readEvents();
    return all;
}

void X11EscGrab::release()
{
    if (!m_display || !m_grabbed)
        return;
    X11ErrorTrap trap(m_display);
    const Window root = DefaultRootWindow(m_display);
    for (unsigned int modifiers : lockCombinations())
        XUngrabKey(m_display, m_escape, modifiers, root);
    trap.sync();
    m_grabbed = false;
}

void X11EscGrab::readEvents()
{
    bool escape = false;
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == KeyPress && static_cast<int>(event.xkey.keycode) == m_escape)
            escape = true;
    }
    // One signal for a burst: the pause it triggers is the same however many presses came.
    if (escape && m_grabbed)
        Q_EMIT pressed();
}
