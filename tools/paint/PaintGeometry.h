#pragma once

#include "tools/paint/SpanSet.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The shapes the painter draws, as pixel sets. Every shape includes both of its end points, and
// a pen `width` pixels wide is a round dot of that diameter centred on each pixel of the
// one-pixel shape (for an even width the extra pixel lies to the right and below). Shapes may
// reach outside the picture; whoever draws them clips.
namespace PaintGeometry {

// The pixels of a one-pixel line from `a` to `b`, in that order, both included.
QList<QPoint> linePoints(QPoint a, QPoint b);
// A round dot `width` pixels across centred on `p` (1 pixel for width 1 or less).
SpanSet dotSpans(QPoint p, int width);
// A line of the pen width with round ends.
SpanSet lineSpans(QPoint a, QPoint b, int width);
// The axis-parallel rectangle with `a` and `b` as opposite corners; its border is `width` pixels
// wide and centred on the rectangle's edges, with square corners. `filled` gives the whole area.
SpanSet rectSpans(QPoint a, QPoint b, int width, bool filled);
// The range selection's rubber band: the one-pixel outline of the rectangle, every other pixel.
SpanSet dottedRectSpans(QPoint a, QPoint b);
// The radius of a circle centred on `centre` through `edge`: their distance rounded.
int circleRadius(QPoint centre, QPoint edge);
// A circle of `radius` around `centre` drawn with the pen width; `filled` adds its inside.
SpanSet circleSpans(QPoint centre, int radius, int width, bool filled);
// `p` moved into a picture of `size` (0 to width - 1, 0 to height - 1).
QPoint clampToImage(QPoint p, QSize size);
// The rectangle a selection from `a` to `b` takes: |dx| + 1 by |dy| + 1 pixels from the smaller
// coordinates.
QRect selectionRect(QPoint a, QPoint b);

}  // namespace PaintGeometry
