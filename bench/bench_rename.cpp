#include "bench/BenchSmoke.h"

// The bulk rename's costs side by side with their floors, warm cache:
//  - walking a tree of 100,000 files with clsSearch (yields included) against find(1);
//  - working out and checking the new names of 10,000 files (what the preview and the checks
//    before a batch cost);
//  - renaming 10,000 files with the log written as it goes against a bare loop of rename(2).
#include "common/clsSearch.h"
#include "tools/rename/ReNameBatch.h"
#include "tools/rename/ReNameLog.h"
#include "tools/rename/ReNamePlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool touch(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// 10 x 10 folders of files, named as cameras and scanners name them.
bool makeTree(const QString& root, int files)
{
    const int perFolder = std::max(1, files / 100);
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b) {
            const QString folder = root + u"/d%1/e%2"_s.arg(a).arg(b);
            if (!QDir().mkpath(folder))
                return false;
            const QByteArray native = QFile::encodeName(folder);
            for (int i = 0; i < perFolder; ++i)
                if (!touch(native + "/IMG_" + QByteArray::number(i) + ".jpg"))
                    return false;
        }
    return true;
}

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int treeFiles = benchCount(100000, 200);
    const int batchFiles = benchCount(10000, 50);
    const int rounds = benchCount(7, 1);
    QTemporaryDir dir;
    if (!dir.isValid() || !makeTree(dir.path() + u"/tree"_s, treeFiles)) {
        std::fprintf(stderr, "cannot make the tree\n");
        return 1;
    }

    // --- walk ---
    std::vector<double> walks, finds;
    qsizetype found = 0;
    for (int r = 0; r < rounds + 1; ++r) {   // the first round warms the cache and is dropped
        QElapsedTimer t;
        t.start();
        QProcess find;
        find.start(u"find"_s, {dir.path() + u"/tree"_s, u"-printf"_s, u""_s});
        find.waitForFinished(-1);
        const double findMs = msSince(t);
        clsSearch search;
        t.restart();
        search.S_SearchBefore();
        search.S_SearchFolder(dir.path() + u"/tree/"_s, u"*.*"_s, true, true);
        search.S_SearchAfter();
        const double walkMs = msSince(t);
        found = search.iFile + 1;
        if (r > 0) {
            finds.push_back(findMs);
            walks.push_back(walkMs);
        }
    }
    std::printf("walk of %lld files: clsSearch median %.1f ms, find median %.1f ms, ratio %.2f\n",
                static_cast<long long>(found), median(walks), median(finds), median(walks) / median(finds));

    // --- preview and checks ---
    const QString batchFolder = dir.path() + u"/batch/"_s;
    QDir().mkpath(batchFolder);
    QList<ReNameItem> items;
    for (int i = 0; i < batchFiles; ++i) {
        const QString name = u"IMG_%1.jpg"_s.arg(i, 5, 10, QChar(u'0'));
        touch(QFile::encodeName(batchFolder + name));
        items.append(ReNameItem::fromText(name));
    }
    ReNameNaming::Options options;
    options.text = u"旅行_"_s;
    std::vector<double> previews;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        const ReNamePlan plan(batchFolder, options, items);
        const QString fault = plan.F_Check();
        previews.push_back(msSince(t));
        if (!fault.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(fault));
            return 1;
        }
    }
    std::printf("preview and checks of %d files: median %.1f ms\n", batchFiles, median(previews));

    // --- renames: each round renames forth with the bare loop and back, then forth with the
    // batch and back, so both do exactly the same renames on the same folder ---
    std::vector<double> batches, loops;
    const ReNamePlan plan(batchFolder, options, items);
    std::vector<std::pair<QByteArray, QByteArray>> forth;
    for (const ReNamePlan::Step& s : plan.steps())
        forth.emplace_back(plan.folderNative() + s.from.raw, plan.folderNative() + s.newRaw);
    auto loop = [&forth](bool back) {
        for (const auto& [from, to] : forth)
            if (::rename((back ? to : from).constData(), (back ? from : to).constData()) != 0)
                return false;
        return true;
    };
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        if (!loop(false))
            return 1;
        loops.push_back(msSince(t));
        if (!loop(true))
            return 1;
        t.restart();
        ReNameLog log(dir.path() + u"/rename.log"_s);
        const ReNameBatch::Result result = ReNameBatch().F_Run(plan, log, r + 1);
        batches.push_back(msSince(t));
        if (!result.error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(result.error));
            return 1;
        }
        if (!loop(true))
            return 1;
    }
    std::printf("rename of %d files: batch with log median %.1f ms, rename(2) loop median %.1f ms, ratio %.2f\n",
                batchFiles, median(batches), median(loops), median(batches) / median(loops));
    return 0;
}
