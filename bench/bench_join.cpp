// Joining a set of pieces back into one file, against `cat a.001 a.002 … > out` on the same
// pieces, with the pieces in the page cache and the output on the same file system.
//
//   bench_join    makes 1 GB in 10 pieces, times both in turn and prints the throughputs
#include "bench/BenchFiles.h"
#include "bench/BenchSmoke.h"

#include "archive/FileJoiner.h"
#include "archive/SplitSet.h"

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

// The previous output is removed first, so every round writes the joined file from scratch. run()
// drives the joiner until it stops, and any state other than Done is reported with its error text.
bool joinOnce(const QString& firstPiece, const QString& folder)
{
    QFile::remove(folder + u"/big.bin"_s);
    const SplitSet::Plan plan = SplitSet::F_Plan(firstPiece, folder);
    FileJoiner joiner;
    joiner.start(plan, false);
    if (joiner.run() != FileJoiner::State::Done) {
        std::fprintf(stderr, "%s\n", qPrintable(joiner.error()));
        return false;
    }
    return true;
}

// The output file is truncated each time, so repeated rounds overwrite it. The process is waited
// on with no time limit, and success needs a normal exit with code 0.
bool catJoin(const QStringList& pieces, const QString& output)
{
    QProcess cat;
    cat.setStandardOutputFile(output, QIODevice::Truncate);
    cat.start(u"cat"_s, pieces);
    return cat.waitForFinished(-1) && cat.exitStatus() == QProcess::NormalExit && cat.exitCode() == 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = benchSmoke();
    const int count = 10;
    // Here 2^30 / 10 truncates to 107,374,182 bytes per piece, so the ten pieces total
    // 1,073,741,820 bytes. In smoke mode the pieces are 6,400 bytes, 64,000 in all.
    const qint64 piece = smoke ? 6400 : (qint64(1) << 30) / count;
    QTemporaryDir dir;
    const QString ours = dir.filePath(u"ours"_s);
    const QString theirs = dir.filePath(u"theirs"_s);
    if (!QDir().mkpath(ours) || !QDir().mkpath(theirs))
        return 1;
    QStringList pieces;
    for (int n = 1; n <= count; ++n) {
        pieces << SplitSet::F_PiecePath(dir.filePath(u"big.bin."_s), n);
        if (!benchPatternFile(pieces.last(), piece, n))
            return 1;
        benchWarm(pieces.last());
    }
    std::vector<double> oursSeconds;
    std::vector<double> theirsSeconds;
    const int rounds = benchCount(5);
    // Within each round the joiner and cat run back to back, so both see the same cache state.
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!joinOnce(pieces.first(), ours))
            return 1;
        oursSeconds.push_back(double(timer.nsecsElapsed()) / 1e9);
        timer.restart();
        if (!catJoin(pieces, theirs + u"/big.bin"_s)) {
            std::fprintf(stderr, "cat did not run\n");
            // In smoke mode a missing or failing cat still exits 0.
            return smoke ? 0 : 1;
        }
        theirsSeconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    // The total in MiB: 1,073,741,820 / 1,048,576 ≈ 1024.0.
    const double mb = double(piece * count) / 1048576.0;
    const double a = median(oursSeconds);
    const double b = median(theirsSeconds);
    std::printf("%d pieces of %lld bytes, %d rounds (medians)\n", count, piece, rounds);
    std::printf("joiner        %8.3f s  %8.1f MB/s\n", a, mb / a);
    std::printf("cat > out     %8.3f s  %8.1f MB/s\n", b, mb / b);
    // cat's time over the joiner's time equals the joiner's throughput over cat's, so a value
    // above 1 means the joiner is faster.
    std::printf("throughput ratio (joiner / cat): %.2f\n", b / a);
    return 0;
}
