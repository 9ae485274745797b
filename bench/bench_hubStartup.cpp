// Time from process start to the first painted main window, and resident memory at that
// moment, for the hub and for a bare Qt program with one empty window, side by side.
// Run under the display the programs will use, e.g.:  xvfb-run -a build/bench/bench_hubStartup 20
#include "bench/BenchSmoke.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
// A run that fails keeps ms at -1, which main checks for; rssKb then stays 0.
struct Sample {
    double ms = -1;
    long rssKb = 0;
};

// Wall-clock seconds since the epoch, the same clock as the timestamp the child prints. The start
// taken here and the child's first-paint time can then be subtracted across the two processes.
double nowSeconds()
{
    timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Every run uses the same temporary home folder. The start time is taken just before start(), so
// process creation counts toward the result. Output is read only after the child exits, within 30
// s. A timeout or a line not starting with "first-paint" gives the default Sample.
Sample runOnce(const QString& program, const QString& home, const QStringList& arguments = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HAKONIWA_FIRST_PAINT_PROBE"), QStringLiteral("1"));
    env.insert(QStringLiteral("HAKONIWA_HOME"), home);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    const double start = nowSeconds();
    p.start(program, arguments);
    if (!p.waitForFinished(30000))
        return {};
    // "first-paint <seconds since the epoch> rss-kb <n>"
    const QList<QByteArray> words = p.readAllStandardOutput().simplified().split(' ');
    // Four words are needed: the tag, the seconds, the "rss-kb" label and the kilobytes. For
    // example, a child time of 100.25 with start 100.1 gives 150 ms.
    if (words.size() < 4 || words.at(0) != "first-paint")
        return {};
    return Sample{(words.at(1).toDouble() - start) * 1000.0, words.at(3).toLong()};
}

// Time and memory are sorted separately, so the result pairs the median time with the median
// memory, which may come from different runs. For even counts, size / 2 takes the upper middle:
// with 4 samples it takes index 2.
Sample median(QList<Sample> samples)
{
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    Sample m = samples.at(samples.size() / 2);
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.rssKb < b.rssKb; });
    m.rssKb = samples.at(samples.size() / 2).rssKb;
    return m;
}
}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // A given argument is raised to at least 3. For example, "2" or a non-number (atoi gives 0)
    // both become 3.
    const int runs = benchSmoke() ? 1 : argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    QTemporaryDir home;
    QList<Sample> hub, floor, text;
    for (int i = 0; i < runs; ++i) {  // interleaved, so load changes hit all alike
        const Sample f = runOnce(QStringLiteral(HK_FLOOR_WINDOW), home.path());
        const Sample t = runOnce(QStringLiteral(HK_FLOOR_WINDOW), home.path(), {QStringLiteral("--menu-text")});
        const Sample h = runOnce(QStringLiteral(HK_HUB), home.path());
        // A single failed run stops the whole benchmark with exit code 1, so no -1 time ever
        // reaches a median.
        if (f.ms < 0 || t.ms < 0 || h.ms < 0) {
            std::fprintf(stderr, "a run failed: is there a display (DISPLAY or QT_QPA_PLATFORM)?\n");
            return 1;
        }
        floor.append(f);
        text.append(t);
        hub.append(h);
    }
    const Sample f = median(floor), t = median(text), h = median(hub);
    std::printf("runs: %d (medians)\n", runs);
    std::printf("empty window          : first paint %7.1f ms  resident %6.1f MB\n", f.ms, f.rssKb / 1024.0);
    std::printf("menu + Japanese label : first paint %7.1f ms  resident %6.1f MB\n", t.ms, t.rssKb / 1024.0);
    std::printf("hakoniwa hub          : first paint %7.1f ms  resident %6.1f MB\n", h.ms, h.rssKb / 1024.0);
    // A ratio above 1 means the hub took longer; the memory difference is signed.
    std::printf("hub / empty window    : %.2fx time, %+.1f MB\n", h.ms / f.ms, (h.rssKb - f.rssKb) / 1024.0);
    std::printf("hub / menu + label    : %.2fx time, %+.1f MB\n", h.ms / t.ms, (h.rssKb - t.rssKb) / 1024.0);
    return 0;
}
