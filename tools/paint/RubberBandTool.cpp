/*
 * Keeps exactly one inverted preview on the canvas: each drag inverts the old band away and
 * inverts the new one, and finish removes it before the subclass draws.
 */
#include "tools/paint/RubberBandTool.h"

#include "tools/paint/PaintCanvas.h"

void RubberBandTool::drag(ToolContext& context, QPoint point)
{
    // Before the first move no band is showing, so inverting here would leave a stray outline.
    if (context.gesture.moved)
        invertBand(context);
    context.gesture.end = endPoint(context, point);
    invertBand(context);
}

void RubberBandTool::finish(ToolContext& context)
{
    invertBand(context);
    complete(context);
}

void RubberBandTool::abandon(ToolContext& context)
{
    // A band is showing only while the button is down after a move.
    if (context.gesture.pressed && context.gesture.moved)
        invertBand(context);
}

QPoint RubberBandTool::endPoint(const ToolContext&, QPoint point) const
{
    return point;
}

void RubberBandTool::invertBand(ToolContext& context)
{
    context.canvas.invert(band(context, context.gesture.start, context.gesture.end));
}
