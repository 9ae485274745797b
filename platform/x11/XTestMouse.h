#pragma once

#include "platform/IMouseInput.h"

struct _XDisplay;

// Synthetic pointer input through the XTest extension on a connection of its own to the X
// server named by DISPLAY. Under a Wayland desktop that server is XWayland, which passes the
// input on to X11 programs only.
class XTestMouse final : public IMouseInput {
public:
    XTestMouse();
    ~XTestMouse() override;
    XTestMouse(const XTestMouse&) = delete;
    XTestMouse& operator=(const XTestMouse&) = delete;

    bool available() const override;
    std::optional<QPoint> position() const override;
    void moveTo(int x, int y) override;
    void button(Button button, bool down) override;

private:
    _XDisplay* m_display = nullptr;
    bool m_xtest = false;
};
