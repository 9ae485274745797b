/*
 * Fills with the pen colour, and marks the picture changed only when at least one pixel was
 * painted.
 */
#include "tools/paint/FloodFillTool.h"

#include "tools/paint/PaintCanvas.h"

void FloodFillTool::press(ToolContext& context, QPoint point)
{
    if (context.canvas.floodFill(point, context.pen.color) > 0)
        context.host.markChanged();
}
