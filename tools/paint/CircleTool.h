#pragma once

#include "tools/paint/RubberBandTool.h"

// Tool 3: a circle around the press point through the release point, filled in fill mode.
class CircleTool final : public RubberBandTool {
protected:
    SpanSet band(const ToolContext& context, QPoint a, QPoint b) const override;
    void complete(ToolContext& context) override;
};
