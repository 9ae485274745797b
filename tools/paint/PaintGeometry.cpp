#include "tools/paint/PaintGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// One row of a round dot, as offsets from the pixel the dot is centred on.
struct DotRow {
    int dy;
    int dx0;
    int dx1;
};

// A pixel belongs to the dot when its centre lies within the dot's circle. The dot covers the
// offsets lo..hi on both axes; its circle is centred in that square.
std::vector<DotRow> dotRows(int width)
{
    width = std::max(width, 1);
    const int lo = -((width - 1) / 2);
    const int hi = lo + width - 1;
    const double centre = (lo + hi) / 2.0;
    const double radius2 = width * width / 4.0;
    std::vector<DotRow> rows;
    rows.reserve(size_t(width));
    for (int dy = lo; dy <= hi; ++dy) {
        const double ry = dy - centre;
        const double reach = std::sqrt(std::max(0.0, radius2 - ry * ry));
        // The row is symmetric about the centre: take the leftmost offset inside the circle.
        int dx0 = lo;
        while (dx0 <= hi && std::abs(dx0 - centre) > reach)
            ++dx0;
        if (dx0 <= hi)
            rows.push_back({dy, dx0, lo + hi - dx0});
    }
    return rows;
}

void stamp(SpanSet& set, QPoint p, const std::vector<DotRow>& dot)
{
    for (const DotRow& r : dot)
        set.add(p.y() + r.dy, p.x() + r.dx0, p.x() + r.dx1);
}

// The offsets of a one-pixel circle of `radius` around the origin (midpoint algorithm, all
// eight octants).
std::vector<QPoint> circleOutline(int radius)
{
    std::vector<QPoint> points;
    int x = std::max(radius, 0);
    int y = 0;
    int err = 1 - x;
    while (x >= y) {
        for (const QPoint q : {QPoint(x, y), QPoint(y, x), QPoint(-y, x), QPoint(-x, y),
                               QPoint(-x, -y), QPoint(-y, -x), QPoint(y, -x), QPoint(x, -y)})
            points.push_back(q);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
    return points;
}

}  // namespace

namespace PaintGeometry {

QList<QPoint> linePoints(QPoint a, QPoint b)
{
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    QList<QPoint> points;
    points.reserve(std::max(dx, -dy) + 1);
    int err = dx + dy;
    QPoint p = a;
    for (;;) {
        points.append(p);
        if (p == b)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.rx() += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.ry() += sy;
        }
    }
    return points;
}

SpanSet dotSpans(QPoint p, int width)
{
    SpanSet set;
    stamp(set, p, dotRows(width));
    return set;
}

SpanSet lineSpans(QPoint a, QPoint b, int width)
{
    const std::vector<DotRow> dot = dotRows(width);
    SpanSet set;
    for (const QPoint p : linePoints(a, b))
        stamp(set, p, dot);
    return set;
}

SpanSet rectSpans(QPoint a, QPoint b, int width, bool filled)
{
    width = std::max(width, 1);
    const int lo = -((width - 1) / 2);
    const int hi = lo + width - 1;
    const int x0 = std::min(a.x(), b.x());
    const int x1 = std::max(a.x(), b.x());
    const int y0 = std::min(a.y(), b.y());
    const int y1 = std::max(a.y(), b.y());
    const QRect outer(QPoint(x0 + lo, y0 + lo), QPoint(x1 + hi, y1 + hi));
    // The hole inside the border; empty when the border bands meet.
    const QRect inner(QPoint(x0 + hi + 1, y0 + hi + 1), QPoint(x1 + lo - 1, y1 + lo - 1));
    const bool hollow = !filled && inner.isValid();
    SpanSet set;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        if (hollow && y >= inner.top() && y <= inner.bottom()) {
            set.add(y, outer.left(), inner.left() - 1);
            set.add(y, inner.right() + 1, outer.right());
        } else {
            set.add(y, outer.left(), outer.right());
        }
    }
    return set;
}

SpanSet dottedRectSpans(QPoint a, QPoint b)
{
    const SpanSet outline = rectSpans(a, b, 1, false);
    SpanSet dotted;
    for (const Span& s : outline.spans())
        for (int x = s.x0; x <= s.x1; ++x)
            if (((x + s.y) & 1) == 0)
                dotted.add(s.y, x, x);
    return dotted;
}

int circleRadius(QPoint centre, QPoint edge)
{
    return int(std::lround(std::hypot(double(edge.x() - centre.x()), double(edge.y() - centre.y()))));
}

SpanSet circleSpans(QPoint centre, int radius, int width, bool filled)
{
    const std::vector<QPoint> outline = circleOutline(radius);
    const std::vector<DotRow> dot = dotRows(width);
    SpanSet set;
    for (const QPoint q : outline)
        stamp(set, centre + q, dot);
    if (filled) {
        // The outline's leftmost and rightmost pixel of each row bound the inside.
        const int r = std::max(radius, 0);
        std::vector<int> left(size_t(2 * r + 1), r);
        std::vector<int> right(size_t(2 * r + 1), -r);
        for (const QPoint q : outline) {
            const size_t row = size_t(q.y() + r);
            left[row] = std::min(left[row], q.x());
            right[row] = std::max(right[row], q.x());
        }
        for (int dy = -r; dy <= r; ++dy)
            set.add(centre.y() + dy, centre.x() + left[size_t(dy + r)], centre.x() + right[size_t(dy + r)]);
    }
    return set;
}

QPoint clampToImage(QPoint p, QSize size)
{
    return {std::clamp(p.x(), 0, std::max(size.width() - 1, 0)),
            std::clamp(p.y(), 0, std::max(size.height() - 1, 0))};
}

QRect selectionRect(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

}  // namespace PaintGeometry
