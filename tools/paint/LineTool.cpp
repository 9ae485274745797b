/*
 * Draws a line of the pen width between two points. complete passes the press and release points
 * through band, so the finished line has exactly the rubber band's spans.
 */
#include "tools/paint/LineTool.h"

#include "tools/paint/PaintCanvas.h"
#include "tools/paint/PaintGeometry.h"

SpanSet LineTool::band(const ToolContext& context, QPoint a, QPoint b) const
{
    return PaintGeometry::lineSpans(a, b, context.pen.width);
}

void LineTool::complete(ToolContext& context)
{
    context.canvas.fill(band(context, context.gesture.start, context.gesture.end), context.pen.color);
    context.host.markChanged();
}
