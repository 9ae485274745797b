// Splitting a large file into 10 MB pieces, against the system's `split -b 10M` on the same file,
// with the source in the page cache and the pieces written to the same file system.
//
//   bench_split                 makes a 1 GB file, times both in turn and prints the throughputs
//   bench_split SOURCE FOLDER   splits SOURCE into FOLDER once, for timing the whole process
//   bench_split --make FILE MB  writes a file of that many megabytes to split
#include "bench/BenchFiles.h"
#include "bench/BenchSmoke.h"

#include "common/clsString.h"
#include "tools/split/DivisionPlan.h"
#include "tools/split/FileSplitter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kPiece = 10485760;

bool splitOnce(const QString& source, const QString& folder, qint64 pieceSize)
{
    const clsString strings;
    const DivisionPlan::Made made = DivisionPlan::F_Make(strings, source, folder, true, pieceSize);
    if (!made.refusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(made.refusal));
        return false;
    }
    FileSplitter splitter;
    splitter.start(made.plan);
    if (splitter.run() != FileSplitter::State::Done) {
        std::fprintf(stderr, "%s\n", qPrintable(splitter.error()));
        return false;
    }
    return true;
}

bool systemSplit(const QString& source, const QString& folder, qint64 pieceSize)
{
    QProcess split;
    split.start(u"split"_s, {u"-b"_s, QString::number(pieceSize), source, folder + u"/x"_s});
    return split.waitForFinished(-1) && split.exitStatus() == QProcess::NormalExit && split.exitCode() == 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int compare()
{
    const bool smoke = benchSmoke();
    const qint64 bytes = smoke ? 64 * 1024 : qint64(1) << 30;
    const qint64 piece = smoke ? 10000 : kPiece;
    QTemporaryDir dir;
    const QString source = dir.filePath(u"source.bin"_s);
    const QString ours = dir.filePath(u"ours"_s);
    const QString theirs = dir.filePath(u"theirs"_s);
    if (!benchPatternFile(source, bytes) || !QDir().mkpath(ours) || !QDir().mkpath(theirs))
        return 1;
    benchWarm(source);
    std::vector<double> oursSeconds;
    std::vector<double> theirsSeconds;
    const int rounds = benchCount(5);
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!splitOnce(source, ours, piece))
            return 1;
        oursSeconds.push_back(double(timer.nsecsElapsed()) / 1e9);
        timer.restart();
        if (!systemSplit(source, theirs, piece)) {
            std::fprintf(stderr, "split did not run\n");
            return smoke ? 0 : 1;
        }
        theirsSeconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    const double mb = double(bytes) / 1048576.0;
    const double a = median(oursSeconds);
    const double b = median(theirsSeconds);
    std::printf("source %lld bytes, pieces of %lld bytes, %d rounds (medians)\n", bytes, piece, rounds);
    std::printf("splitter      %8.3f s  %8.1f MB/s\n", a, mb / a);
    std::printf("split -b      %8.3f s  %8.1f MB/s\n", b, mb / b);
    std::printf("throughput ratio (splitter / split): %.2f\n", b / a);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args.first() == u"--make"_s)
        return benchPatternFile(args.at(1), args.at(2).toLongLong() * 1048576) ? 0 : 1;
    if (args.size() == 2)
        return splitOnce(args.at(0), args.at(1), kPiece) ? 0 : 1;
    return compare();
}
