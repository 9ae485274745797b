/*
 * Appends runs cheaply while tracking whether they are still sorted and disjoint; the first read
 * through spans() sorts and joins them lazily, and contains, pixelCount and bounds all read
 * through it.
 */
#include "tools/paint/SpanSet.h"

#include <algorithm>

void SpanSet::add(int y, int x0, int x1)
{
    if (x1 < x0)
        return;
    if (m_normal && !m_spans.empty()) {
        const Span& last = m_spans.back();
        // Shapes are mostly built row by row from the left, which keeps the set in order.
        m_normal = last.y < y || (last.y == y && last.x1 + 1 < x0);
    }
    m_spans.push_back({y, x0, x1});
}

void SpanSet::add(const SpanSet& other)
{
    for (const Span& s : other.spans())
        add(s.y, s.x0, s.x1);
}

void SpanSet::normalise() const
{
    if (m_normal)
        return;
    std::sort(m_spans.begin(), m_spans.end(), [](const Span& a, const Span& b) {
        return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
    });
    std::vector<Span> joined;
    joined.reserve(m_spans.size());
    for (const Span& s : m_spans) {
        // Overlapping or touching runs join: [2,5] then [6,8] become [2,8].
        if (!joined.empty() && joined.back().y == s.y && s.x0 <= joined.back().x1 + 1)
            joined.back().x1 = std::max(joined.back().x1, s.x1);
        else
            joined.push_back(s);
    }
    m_spans = std::move(joined);
    m_normal = true;
}

const std::vector<Span>& SpanSet::spans() const
{
    normalise();
    return m_spans;
}

bool SpanSet::contains(QPoint p) const
{
    const std::vector<Span>& all = spans();
    // Finds the first run on p's row that ends at or after p.x; p is inside when that run also
    // starts at or before it.
    const auto it = std::lower_bound(all.begin(), all.end(), p, [](const Span& s, QPoint q) {
        return s.y != q.y() ? s.y < q.y() : s.x1 < q.x();
    });
    return it != all.end() && it->y == p.y() && it->x0 <= p.x();
}

qsizetype SpanSet::pixelCount() const
{
    qsizetype n = 0;
    for (const Span& s : spans())
        n += qsizetype(s.x1) - s.x0 + 1;
    return n;
}

QRect SpanSet::bounds() const
{
    const std::vector<Span>& all = spans();
    if (all.empty())
        return {};
    int left = all.front().x0;
    int right = all.front().x1;
    for (const Span& s : all) {
        left = std::min(left, s.x0);
        right = std::max(right, s.x1);
    }
    // Runs are sorted by row, so the first and last give top and bottom; left and right need the
    // scan.
    return QRect(QPoint(left, all.front().y), QPoint(right, all.back().y));
}
