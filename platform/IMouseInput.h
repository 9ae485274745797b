#pragma once

#include <QPoint>

#include <optional>

// Synthetic pointer input and the pointer's place, in the display's own pixels (the ones a
// script file stores), whatever scale the windows are drawn at.
class IMouseInput {
public:
    enum class Button { Left = 1, Middle = 2, Right = 3 };

    virtual ~IMouseInput() = default;
    // False when there is no display to send input to.
    virtual bool available() const = 0;
    virtual std::optional<QPoint> position() const = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void button(Button button, bool down) = 0;
};
