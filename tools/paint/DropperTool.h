#pragma once

#include "tools/paint/PaintTool.h"

// Tool 6: the colour of the pressed pixel becomes the current colour.
class DropperTool final : public PaintTool {
public:
    void press(ToolContext& context, QPoint point) override;
};
