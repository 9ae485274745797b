// The archive manager against bsdtar on the same archives, in the page cache:
//   extracting a 500 MB tar.gz and a ZIP of 10,000 files (ours / bsdtar -x), and
//   listing a tar of 100,000 entries (ours / bsdtar -tf).
//
//   bench_archive                          makes the three archives, times each pair once
//   bench_archive --make KIND PATH         writes one archive: targz, zip or tar
//   bench_archive --extract ARCHIVE FOLDER extracts once, for timing the whole process
//   bench_archive --list ARCHIVE           lists once, for timing the whole process
#include "bench/BenchFiles.h"
#include "bench/BenchSmoke.h"

#include "archive/ArchiveExtraction.h"
#include "archive/ArchiveListing.h"
#include "archive/ArchiverSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Runs the program to completion with no timeout and discards its standard output. A crash or a
// nonzero exit counts as failure and prints stderr. An empty folder runs it in the current
// directory.
bool run(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Half noise, half text, so the archive is about as large as its contents and still compresses.
QByteArray content(qint64 bytes, quint32 seed)
{
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator random(seed);
    // Half the size, rounded down to a multiple of 4, because fillRange writes 32-bit words. For
    // example, 1003 bytes gives 501, then 500 bytes of noise, filled as 125 words.
    const qsizetype noise = (data.size() / 2) & ~qsizetype(3);
    random.fillRange(reinterpret_cast<quint32*>(data.data()), noise / 4);
    static const QByteArray line = "the archive manager extracts every entry in the list, 0123456789\n";
    // The text half indexes the line by absolute position, so it continues the pattern mid-line.
    for (qsizetype i = noise; i < data.size(); ++i)
        data[i] = line.at(i % line.size());
    return data;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Creates the parent folder, such as data/d3, before the file is opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool makeArchive(const QString& kind, const QString& path, bool smoke)
{
    QTemporaryDir source;
    const QString root = source.filePath(u"data"_s);
    QStringList arguments;
    if (kind == u"targz"_s) {
        // Full size is 25 files of 38 MiB each.
        const int files = smoke ? 2 : 25;
        const qint64 each = smoke ? 100000 : 38 * 1048576;   // about 500 MB of gzip
        for (int i = 0; i < files; ++i) {
            if (!writeFile(root + u"/part%1.bin"_s.arg(i), content(each, quint32(i + 1))))
                return false;
        }
        return run(u"tar"_s, {u"czf"_s, path, u"data"_s}, source.path());
    }
    if (kind == u"zip"_s) {
        const int files = smoke ? 20 : 10000;
        for (int i = 0; i < files; ++i) {
            // This puts 100 files in each folder, with sizes from 1000 to 6999 bytes. Example: i =
            // 250 writes d2/f250.txt with 1000 + 9250 % 6000 = 4250 bytes.
            if (!writeFile(root + u"/d%1/f%2.txt"_s.arg(i / 100).arg(i), content(1000 + (i * 37) % 6000, quint32(i))))
                return false;
        }
        return run(u"zip"_s, {u"-qr"_s, path, u"data"_s}, source.path());
    }
    // A tar of many small entries, written straight so no folder of 100,000 files is needed.
    const int entries = smoke ? 50 : 100000;
    // Entry i holds i % 7 copies of its own line, so every seventh entry is empty. There are 1000
    // entries per folder, all with one fixed mtime so repeated runs produce the same archive.
    return run(u"python3"_s, {u"-c"_s, u"import io,sys,tarfile\n"
                                       "with tarfile.open(sys.argv[1], 'w', format=tarfile.GNU_FORMAT) as t:\n"
                                       "  for i in range(int(sys.argv[2])):\n"
                                       "    b=(b'entry %d\\n' % i)*(i%7)\n"
                                       "    ti=tarfile.TarInfo('d%d/e%d.txt' % (i//1000, i)); ti.size=len(b); ti.mtime=1700000000\n"
                                       "    t.addfile(ti, io.BytesIO(b))\n"_s,
                              path, QString::number(entries)});
}

bool extractOnce(const ArchiverSet& set, const QString& archive, const QString& folder)
{
    ArchiveExtraction extraction(set);
    QString log;
    extraction.F_Extract(archive, 4, folder, QString(), log);
    // Success is judged only by an empty log.
    if (!log.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(log));
    return log.isEmpty();
}

bool listOnce(const ArchiverSet& set, const QString& archive)
{
    const ArchiveListing listing = ArchiveListing::F_ListArchive(set, archive);
    // An empty listing counts as a failure as well as an error text.
    if (!listing.error.isEmpty() || listing.entries.isEmpty()) {
        std::fprintf(stderr, "listing failed: %s\n", qPrintable(listing.error));
        return false;
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Sorts its own copy. With an even count it takes the upper middle value; with one value, as
    // in smoke mode, it takes that value.
    return values[values.size() / 2];
}

double seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

int compare()
{
    const bool smoke = benchSmoke();
    if (QStandardPaths::findExecutable(u"bsdtar"_s).isEmpty() || QStandardPaths::findExecutable(u"zip"_s).isEmpty()) {
        std::fprintf(stderr, "bsdtar or zip is not installed\n");
        // In smoke mode a missing tool does not fail the test run.
        return smoke ? 0 : 1;
    }
    const auto set = ArchiverSet::createSystem();
    QTemporaryDir dir;
    struct Case {
        QString kind;
        QString file;
        bool extract;
    };
    const Case cases[] = {{u"targz"_s, u"big.tar.gz"_s, true}, {u"zip"_s, u"many.zip"_s, true}, {u"tar"_s, u"entries.tar"_s, false}};
    // The loop below runs rounds × 2 times, so each side is timed rounds times.
    const int rounds = benchCount(3);
    for (const Case& c : cases) {
        const QString archive = dir.filePath(c.file);
        if (!makeArchive(c.kind, archive, smoke))
            return 1;
        const QString ours = dir.filePath(u"ours"_s);
        const QString theirs = dir.filePath(u"theirs"_s);
        std::vector<double> oursSeconds;
        std::vector<double> theirsSeconds;
        // Each side starts from an empty folder, the archive in the page cache and no dirty pages
        // of the other side's output left to write back; the order alternates.
        auto oursOnce = [&] {
            QElapsedTimer timer;
            timer.start();
            const bool ok = c.extract ? extractOnce(*set, archive, ours) : listOnce(*set, archive);
            oursSeconds.push_back(seconds(timer));
            return ok;
        };
        auto theirsOnce = [&] {
            QElapsedTimer timer;
            timer.start();
            const bool ok = run(u"bsdtar"_s, c.extract ? QStringList{u"-xf"_s, archive, u"-C"_s, theirs}
                                                       : QStringList{u"-tf"_s, archive});
            theirsSeconds.push_back(seconds(timer));
            return ok;
        };
        for (int round = 0; round < rounds * 2; ++round) {
            QDir(ours).removeRecursively();
            QDir(theirs).removeRecursively();
            // bsdtar -C changes into its folder, so that folder must exist. Our side gets no
            // folder made beforehand.
            QDir().mkpath(theirs);
            // Flushes the previous round's written output so its writeback does not fall inside
            // the next timing. Its result is ignored.
            run(u"sync"_s, {});
            benchWarm(archive);
            // The order is ours, theirs, theirs, ours, ours, theirs, so neither side always runs
            // first or second.
            const bool oursTurn = (round % 2 == 0) == (round / 2 % 2 == 0);
            if (!(oursTurn ? oursOnce() : theirsOnce()))
                return 1;
        }
        const double a = median(oursSeconds);
        const double b = median(theirsSeconds);
        // A ratio above 1 means ours was slower than bsdtar.
        std::printf("%-12s %10lld bytes  %s: ours %7.3f s, bsdtar %7.3f s, ratio %.2f (medians of %d)\n",
                    qPrintable(c.file), QFileInfo(archive).size(), c.extract ? "extract" : "list   ", a, b, a / b,
                    rounds);
        QDir(ours).removeRecursively();
        QDir(theirs).removeRecursively();
        // Deleting everything before the next case keeps the disk from holding all three archives
        // and their outputs at once.
        QFile::remove(archive);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Lets entry names outside ASCII convert through the locale's character set, as in the archive
    // manager itself.
    std::setlocale(LC_ALL, "");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args.first() == u"--make"_s)
        return makeArchive(args.at(1), args.at(2), false) ? 0 : 1;
    if (args.size() == 3 && args.first() == u"--extract"_s)
        return extractOnce(*ArchiverSet::createSystem(), args.at(1), args.at(2)) ? 0 : 1;
    if (args.size() == 2 && args.first() == u"--list"_s)
        return listOnce(*ArchiverSet::createSystem(), args.at(1)) ? 0 : 1;
    return compare();
}
