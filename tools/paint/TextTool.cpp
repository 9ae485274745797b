/*
 * Opens the canvas text box at a press with the pen's font, size and colour; on Enter draws the
 * box's text there and marks the picture changed.
 */
#include "tools/paint/TextTool.h"

#include "tools/paint/PaintCanvas.h"

#include <QLineEdit>

void TextTool::press(ToolContext& context, QPoint point)
{
    context.canvas.showTextBox(point, context.pen.font(context.canvas.logicalDpiY()), context.pen.fontSize,
                               context.pen.color);
}

void TextTool::putText(ToolContext& context)
{
    PaintCanvas& canvas = context.canvas;
    const QString text = canvas.textBox()->text();
    const QPoint corner = canvas.textBox()->pos();
    // Text and corner are read before the box is hidden; empty text hides it without drawing or
    // marking a change.
    canvas.hideTextBox(true);
    if (text.isEmpty())
        return;
    canvas.drawText(corner, text, context.pen.font(canvas.logicalDpiY()), context.pen.color);
    context.host.markChanged();
}
