/*
 * Clips each run of a span set to the picture, hands the remaining word range to a fill or
 * exclusive-or, and joins the runs it touched into the returned rectangle.
 */
#include "tools/paint/PixelOps.h"

#include <algorithm>

namespace {

template <typename Paint>
QRect forEachClippedRun(const PixelView& view, const SpanSet& spans, Paint paint)
{
    QRect touched;
    for (const Span& s : spans.spans()) {
        // Rows off the picture are skipped; columns are clamped, and a run wholly beyond one side
        // ends up with x0 > x1 and is skipped too.
        if (s.y < 0 || s.y >= view.height)
            continue;
        const int x0 = std::max(s.x0, 0);
        const int x1 = std::min(s.x1, view.width - 1);
        if (x0 > x1)
            continue;
        quint32* row = view.row(s.y);
        paint(row + x0, row + x1 + 1);
        // A null QRect joined with a run gives just that run, so the first run drawn starts the
        // bounds.
        touched |= QRect(QPoint(x0, s.y), QPoint(x1, s.y));
    }
    return touched;
}

}  // namespace

namespace PixelOps {

QRect fillSpans(const PixelView& view, const SpanSet& spans, quint32 value)
{
    return forEachClippedRun(view, spans, [value](quint32* from, quint32* to) { std::fill(from, to, value); });
}

QRect xorSpans(const PixelView& view, const SpanSet& spans, quint32 mask)
{
    return forEachClippedRun(view, spans, [mask](quint32* from, quint32* to) {
        for (quint32* p = from; p != to; ++p)
            *p ^= mask;
    });
}

}  // namespace PixelOps
