/*
 * Freehand drawing: a dot on press, then one line per drag from the last point drawn.
 */
#include "tools/paint/PenTool.h"

#include "tools/paint/PaintCanvas.h"
#include "tools/paint/PaintGeometry.h"

void PenTool::press(ToolContext& context, QPoint point)
{
    context.canvas.fill(PaintGeometry::dotSpans(point, context.pen.width), context.pen.color);
    context.host.markChanged();
}

void PenTool::drag(ToolContext& context, QPoint point)
{
    context.canvas.fill(PaintGeometry::lineSpans(context.gesture.start, point, context.pen.width),
                        context.pen.color);
    // Each drag starts where the last one ended, so the segments join; without this every line
    // would run from the press point.
    context.gesture.start = point;
    context.host.markChanged();
}
