/*
 * Asks the canvas for the pressed pixel's colour and hands it to the host; a press outside the
 * picture yields an invalid colour and changes nothing.
 */
#include "tools/paint/DropperTool.h"

#include "tools/paint/PaintCanvas.h"

void DropperTool::press(ToolContext& context, QPoint point)
{
    const QColor color = context.canvas.pixelColor(point);
    if (color.isValid())
        context.host.takeColor(color);
}
