// Time of one flood fill over a whole picture: an empty one (every pixel one colour) and a maze
// (one-pixel passages between one-pixel walls, every passage reachable, so the fill winds
// through half the picture in short runs). Several sizes show how the time grows with the
// painted area. Each round fills a fresh copy; copying is not timed.
#include "bench/BenchSmoke.h"

#include "tools/paint/FloodFill.h"

#include <QElapsedTimer>
#include <QList>
#include <QSize>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr quint32 kWhite = 0xFFFFFFFFu;
constexpr quint32 kBlack = 0xFF000000u;
constexpr quint32 kRed = 0xFFFF0000u;

struct Picture {
    int width;
    int height;
    std::vector<quint32> words;
    PixelView view() { return {words.data(), width, height, width}; }
};

Picture emptyPicture(int width, int height)
{
    return {width, height, std::vector<quint32>(size_t(width) * size_t(height), kWhite)};
}

// A perfect maze on the odd pixels (depth-first carving, fixed seed): walls black, passages white.
Picture mazePicture(int width, int height)
{
    Picture p{width, height, std::vector<quint32>(size_t(width) * size_t(height), kBlack)};
    const int cellsX = (width - 1) / 2;
    const int cellsY = (height - 1) / 2;
    auto open = [&p](int x, int y) { p.words[size_t(y) * size_t(p.width) + size_t(x)] = kWhite; };
    std::vector<bool> seen(size_t(cellsX) * size_t(cellsY), false);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    seen[0] = true;
    open(1, 1);
    std::mt19937 random(20240601u);
    const int dx[4] = {1, -1, 0, 0};
    const int dy[4] = {0, 0, 1, -1};
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        int choices[4];
        int n = 0;
        for (int d = 0; d < 4; ++d) {
            const int nx = cx + dx[d];
            const int ny = cy + dy[d];
            if (nx >= 0 && ny >= 0 && nx < cellsX && ny < cellsY && !seen[size_t(ny) * size_t(cellsX) + size_t(nx)])
                choices[n++] = d;
        }
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        const int d = choices[random() % unsigned(n)];
        const int nx = cx + dx[d];
        const int ny = cy + dy[d];
        seen[size_t(ny) * size_t(cellsX) + size_t(nx)] = true;
        open(2 * cx + 1 + dx[d], 2 * cy + 1 + dy[d]);
        open(2 * nx + 1, 2 * ny + 1);
        stack.emplace_back(nx, ny);
    }
    return p;
}

struct Figures {
    qsizetype painted;
    double medianMs;
    double minMs;
};

Figures timeFill(const Picture& original, QPoint seed, int rounds)
{
    std::vector<double> ms;
    qsizetype painted = 0;
    for (int r = 0; r < rounds + 1; ++r) {
        Picture p = original;
        QElapsedTimer timer;
        timer.start();
        painted = floodFill(p.view(), seed, kRed);
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        if (r > 0)  // the first round warms caches and the allocator
            ms.push_back(elapsed);
    }
    std::sort(ms.begin(), ms.end());
    return {painted, ms[ms.size() / 2], ms.front()};
}

void report(const char* kind, const Picture& p, const Figures& f)
{
    std::printf("%-6s %5d x %-5d %10lld px painted   median %8.2f ms   min %8.2f ms   %6.2f ns/px\n", kind,
                p.width, p.height, static_cast<long long>(f.painted), f.medianMs, f.minMs,
                f.medianMs * 1e6 / double(f.painted));
}

}  // namespace

int main()
{
    const int rounds = benchCount(21);
    const QList<QSize> sizes = benchSmoke() ? QList<QSize>{{480, 270}}
                                            : QList<QSize>{{480, 270}, {960, 540}, {1920, 1080}, {3840, 2160}};
    double fullHdEmptyMs = 0;
    for (const QSize s : sizes) {
        const Picture empty = emptyPicture(s.width(), s.height());
        const Figures f = timeFill(empty, {s.width() / 2, s.height() / 2}, rounds);
        report("empty", empty, f);
        if (s == QSize(1920, 1080))
            fullHdEmptyMs = f.medianMs;
    }
    for (const QSize s : sizes) {
        const Picture maze = mazePicture(s.width(), s.height());
        report("maze", maze, timeFill(maze, {1, 1}, rounds));
    }
    std::printf("empty 1920 x 1080: %.2f ms (limit 30 ms): %s\n", fullHdEmptyMs,
                fullHdEmptyMs < 30.0 ? "within" : "OVER");
    return (benchSmoke() || fullHdEmptyMs < 30.0) ? 0 : 1;
}
