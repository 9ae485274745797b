#pragma once

#include "tools/paint/PixelView.h"
#include "tools/paint/SpanSet.h"

#include <QRect>

// Drawing pixel sets onto a picture, clipped to it. Each returns the rectangle of pixels it
// touched (empty when the set lies wholly outside).
namespace PixelOps {

// Every pixel of the set becomes `value`.
QRect fillSpans(const PixelView& view, const SpanSet& spans, quint32 value);
// Every pixel of the set is exclusive-or'ed with `mask`; doing it twice gives the picture back.
QRect xorSpans(const PixelView& view, const SpanSet& spans, quint32 mask);

}  // namespace PixelOps
