#pragma once

#include "tools/paint/RubberBandTool.h"

// Tool 2: a rectangle with the press and release points as opposite corners, filled in fill mode.
class RectangleTool final : public RubberBandTool {
protected:
    SpanSet band(const ToolContext& context, QPoint a, QPoint b) const override;
    void complete(ToolContext& context) override;
};
