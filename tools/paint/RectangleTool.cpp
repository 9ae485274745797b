/*
 * Previews a rectangle outline at the pen width and, on release, draws its outline or whole area
 * in the pen colour, as fill mode says.
 */
#include "tools/paint/RectangleTool.h"

#include "tools/paint/PaintCanvas.h"
#include "tools/paint/PaintGeometry.h"

SpanSet RectangleTool::band(const ToolContext& context, QPoint a, QPoint b) const
{
    // The preview stays an outline even in fill mode; only complete() fills.
    return PaintGeometry::rectSpans(a, b, context.pen.width, false);
}

void RectangleTool::complete(ToolContext& context)
{
    const Gesture& g = context.gesture;
    context.canvas.fill(PaintGeometry::rectSpans(g.start, g.end, context.pen.width, context.pen.fillMode),
                        context.pen.color);
    context.host.markChanged();
}
