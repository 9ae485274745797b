/*
 * Builds the pen's text font and gives every tool empty gesture handlers, so a tool overrides only
 * the steps it draws on.
 */
#include "tools/paint/PaintTool.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

QFont PenSettings::font(int dotsPerInch) const
{
    // The desktop's own user-interface font family.
    QFont f = QApplication::font();
    // Points to pixels, at least 1: 9 points at 96 dots per inch give 9 × 96 / 72 = 12 pixels.
    f.setPixelSize(std::max(1, int(std::lround(fontSize * dotsPerInch / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

void PaintTool::press(ToolContext&, QPoint)
{
}

void PaintTool::drag(ToolContext&, QPoint)
{
}

void PaintTool::finish(ToolContext&)
{
}

void PaintTool::abandon(ToolContext&)
{
}
