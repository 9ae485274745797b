/*
 * Builds both the circle tool's rubber band and its finished shape from the same circle spans,
 * with the radius that circleRadius derives from the press and release points.
 */
#include "tools/paint/CircleTool.h"

#include "tools/paint/PaintCanvas.h"
#include "tools/paint/PaintGeometry.h"

SpanSet CircleTool::band(const ToolContext& context, QPoint a, QPoint b) const
{
    // The band is always an outline, whatever the fill mode.
    return PaintGeometry::circleSpans(a, PaintGeometry::circleRadius(a, b), context.pen.width, false);
}

void CircleTool::complete(ToolContext& context)
{
    const Gesture& g = context.gesture;
    const int radius = PaintGeometry::circleRadius(g.start, g.end);
    // Only the finished circle follows the fill mode.
    context.canvas.fill(PaintGeometry::circleSpans(g.start, radius, context.pen.width, context.pen.fillMode),
                        context.pen.color);
    context.host.markChanged();
}
