#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>

class PaintCanvas;

// The pen the painter draws with. The font's size is given in points; the picture takes it at
// the screen's resolution, so text on the picture is as large as in the text box.
struct PenSettings {
    static constexpr int kMinWidth = 1;
    static constexpr int kMaxWidth = 20;
    static constexpr int kMinFontSize = 8;
    static constexpr int kMaxFontSize = 20;

    QColor color = Qt::black;
    int width = 1;
    bool fillMode = false;
    int fontSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // The text font at `dotsPerInch`, sized in pixels so the box and the picture agree.
    QFont font(int dotsPerInch) const;
};

// The mouse gesture on the canvas: where the left button went down (for the pen, where it last
// drew to), the latest drag point, and whether the button is down and the mouse has moved.
struct Gesture {
    QPoint start;
    QPoint end;
    bool pressed = false;
    bool moved = false;
};

// What a tool may ask of the window that holds it.
class ToolHost {
public:
    virtual ~ToolHost() = default;
    // The colour picked from the picture becomes the current colour.
    virtual void takeColor(const QColor& color) = 0;
    // The picture's pixels were changed by the user.
    virtual void markChanged() = 0;
};

// What a tool works on while the window runs a gesture.
struct ToolContext {
    PaintCanvas& canvas;
    const PenSettings& pen;
    Gesture& gesture;
    ToolHost& host;
};

// One drawing tool. The window takes care of what every press shares (committing the canvas,
// ending a floating selection, the gesture's bookkeeping); a tool only draws. Points are pixel
// positions on the picture and may lie outside it while the mouse is dragged.
class PaintTool {
public:
    virtual ~PaintTool() = default;

    // The left button went down at `point`; `gesture.start` is already `point`.
    virtual void press(ToolContext& context, QPoint point);
    // The mouse moved to `point` with the button down; `gesture.moved` says whether it had
    // moved before. The window sets it afterwards.
    virtual void drag(ToolContext& context, QPoint point);
    // The button came up after the mouse had moved.
    virtual void finish(ToolContext& context);
    // The gesture stops without finishing (undo, another tool): any preview on the picture goes.
    virtual void abandon(ToolContext& context);
};
