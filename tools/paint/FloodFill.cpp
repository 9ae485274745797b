#include "tools/paint/FloodFill.h"

#include <algorithm>
#include <vector>

namespace {

// Pushes one seed for each run of `target` pixels of `row` (row number y) within x0..x1.
void seedRuns(const quint32* row, int y, int x0, int x1, quint32 target, std::vector<QPoint>& stack)
{
    bool inRun = false;
    for (int x = x0; x <= x1; ++x) {
        const bool match = row[x] == target;
        if (match && !inRun)
            stack.emplace_back(x, y);
        inRun = match;
    }
}

}  // namespace

qsizetype floodFill(const PixelView& view, QPoint seed, quint32 value)
{
    if (!view.contains(seed))
        return 0;
    const quint32 target = view.pixel(seed);
    if (target == value)
        return 0;
    // Scan-line fill: each seed grows into the whole run of its row, which is painted at once;
    // the rows above and below that run get one seed per run of the target colour.
    std::vector<QPoint> stack;
    stack.reserve(256);
    stack.push_back(seed);
    qsizetype painted = 0;
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        quint32* row = view.row(p.y());
        if (row[p.x()] != target)
            continue;  // painted since it was pushed
        int x0 = p.x();
        while (x0 > 0 && row[x0 - 1] == target)
            --x0;
        int x1 = p.x();
        while (x1 + 1 < view.width && row[x1 + 1] == target)
            ++x1;
        std::fill(row + x0, row + x1 + 1, value);
        painted += x1 - x0 + 1;
        if (p.y() > 0)
            seedRuns(view.row(p.y() - 1), p.y() - 1, x0, x1, target, stack);
        if (p.y() + 1 < view.height)
            seedRuns(view.row(p.y() + 1), p.y() + 1, x0, x1, target, stack);
    }
    return painted;
}
