#pragma once

#include "tools/paint/PaintTool.h"

// Tool 5: paints the area of the pressed pixel's colour around it with the current colour.
class FloodFillTool final : public PaintTool {
public:
    void press(ToolContext& context, QPoint point) override;
};
