#pragma once

#include "tools/paint/RubberBandTool.h"

// Tool 4: drags out a rectangle that is lifted off as a floating selection. The rectangle stays
// on the picture however far the mouse goes.
class SelectionTool final : public RubberBandTool {
protected:
    SpanSet band(const ToolContext& context, QPoint a, QPoint b) const override;
    QPoint endPoint(const ToolContext& context, QPoint point) const override;
    void complete(ToolContext& context) override;
};
