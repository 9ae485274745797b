#pragma once

#include "mousebot/TimerTicker.h"
#include "mousebot/frmMousebot.h"
#include "platform/x11/X11EscGrab.h"
#include "platform/x11/XTestMouse.h"

// The real input, pause key and timer of the program, and what the desktop says about its
// work area and session.
class MousebotDevices {
public:
    MousebotDevices();
    frmMousebot::Devices devices();

    // The work area of the current desktop from the window manager, else the primary screen's
    // available area in device pixels; nothing without a screen.
    static std::optional<QRect> F_WorkArea();

private:
    XTestMouse m_input;
    X11EscGrab m_pauseKey;
    TimerTicker m_ticker;
};
