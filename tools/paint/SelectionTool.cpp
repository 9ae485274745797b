/*
 * Previews a dotted one-pixel rectangle whose moving corner is clamped to the picture and, on
 * release, lifts that rectangle off as a floating selection.
 */
#include "tools/paint/SelectionTool.h"

#include "tools/paint/PaintCanvas.h"
#include "tools/paint/PaintGeometry.h"

SpanSet SelectionTool::band(const ToolContext&, QPoint a, QPoint b) const
{
    return PaintGeometry::dottedRectSpans(a, b);
}

QPoint SelectionTool::endPoint(const ToolContext& context, QPoint point) const
{
    // Clamping keeps the dragged corner on the picture however far the mouse goes.
    return PaintGeometry::clampToImage(point, context.canvas.imageSize());
}

void SelectionTool::complete(ToolContext& context)
{
    // Lifting a copy changes no pixel; only putting it down does.
    context.canvas.startSelection(PaintGeometry::selectionRect(context.gesture.start, context.gesture.end));
}
