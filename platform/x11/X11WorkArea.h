#pragma once

#include <QRect>

#include <optional>

// The desktop's work area (the screen less panels and docks) in X11 pixels, as the window
// manager publishes it for the current desktop in _NET_WORKAREA; nothing when there is no X
// display or no window manager publishes it.
class X11WorkArea {
public:
    static std::optional<QRect> F_Read();
};
