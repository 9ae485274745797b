#pragma once

#include "tools/paint/PaintTool.h"

// Tool 0: a dot of the pen width where the button goes down, then a line to every point the
// mouse is dragged to.
class PenTool final : public PaintTool {
public:
    void press(ToolContext& context, QPoint point) override;
    void drag(ToolContext& context, QPoint point) override;
};
