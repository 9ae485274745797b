#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

// A run of pixels on one row, both ends included.
struct Span {
    int y = 0;
    int x0 = 0;
    int x1 = 0;
};

// A set of pixels kept as row runs: the shape of one stroke, outline or fill. Runs may be added
// overlapping and in any order; read back they are sorted by row and column, disjoint, and runs
// that touch are joined, so every pixel of the set is visited exactly once (which inverting
// drawing relies on: a pixel inverted twice would vanish).
class SpanSet {
public:
    // Adds the pixels x0..x1 of row y; a run with x1 < x0 adds nothing.
    void add(int y, int x0, int x1);
    void add(QPoint p) { add(p.y(), p.x(), p.x()); }
    void add(const SpanSet& other);

    const std::vector<Span>& spans() const;
    bool isEmpty() const { return m_spans.empty(); }
    bool contains(QPoint p) const;
    qsizetype pixelCount() const;
    // The smallest rectangle holding every pixel; empty for an empty set.
    QRect bounds() const;

private:
    void normalise() const;

    mutable std::vector<Span> m_spans;
    mutable bool m_normal = true;
};
