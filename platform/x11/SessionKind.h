#pragma once

// What kind of desktop session the program runs in, from its environment.
class SessionKind {
public:
    // A Wayland session: XDG_SESSION_TYPE is "wayland" or WAYLAND_DISPLAY is set. X11 programs
    // there run on XWayland.
    static bool F_IsWayland();
    // DISPLAY names an X server (XWayland included).
    static bool F_HasX11Display();
};
