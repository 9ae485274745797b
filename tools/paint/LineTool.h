#pragma once

#include "tools/paint/RubberBandTool.h"

// Tool 1: a straight line of the pen width from the press point to the release point.
class LineTool final : public RubberBandTool {
protected:
    SpanSet band(const ToolContext& context, QPoint a, QPoint b) const override;
    void complete(ToolContext& context) override;
};
