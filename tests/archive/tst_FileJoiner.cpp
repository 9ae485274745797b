/*
 * Tests SplitSet, which finds a numbered set of pieces (stem.000 or stem.001 onward) and plans
 * their join, and FileJoiner, which copies the planned pieces into one output. A test creates
 * pieces with makePieces, asks SplitSet for a view or a Plan, then drives a FileJoiner through
 * start() and step()/run() and compares the output with what cat makes. The join tests also check
 * that the pieces remain, that an existing output survives any early end, and that no dot-named
 * temporary file is left.
 */
#include "archive/ArchiveText.h"
#include "archive/FileJoiner.h"
#include "archive/SplitSet.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray randomBytes(qint64 length, quint32 seed)
{
    // Seeding with the piece number makes every run produce the same bytes and gives each piece
    // different bytes, so a mix-up in order shows in the comparison.
    QByteArray bytes(length, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

using TestFiles::put;
using TestFiles::contents;

// Writes pieces stem + number for each number, each of the given length.
bool makePieces(const QString& stem, const QList<int>& numbers, qint64 length)
{
    // Piece n gets length + n bytes, so each piece has its own size: with length 100, pieces 1, 2
    // and 3 are 101, 102 and 103 bytes.
    for (int n : numbers)
        if (!put(SplitSet::F_PiecePath(stem, n), randomBytes(length + n, quint32(n))))
            return false;
    return true;
}

// The leftover-temporary check: any dot-named regular file in the folder counts.
QStringList hiddenFiles(const QString& folder)
{
    return QDir(folder).entryList({u".*"_s}, QDir::Files | QDir::Hidden);
}

}  // namespace

class tst_FileJoiner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstPiece_data()
    {
        QTest::addColumn<QList<int>>("pieces");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("expected");
        // A first piece is recognised only when the next number exists (000 needs 001, 001 needs
        // 002), and 002 is never a first piece.
        QTest::newRow("000 with 001") << QList<int>{0, 1} << u"000"_s << u"000"_s;
        QTest::newRow("001 with 002") << QList<int>{1, 2} << u"001"_s << u"001"_s;
        QTest::newRow("000 alone") << QList<int>{0} << u"000"_s << QString();
        QTest::newRow("001 without 002") << QList<int>{1, 3} << u"001"_s << QString();
        QTest::newRow("second piece") << QList<int>{1, 2, 3} << u"002"_s << QString();
    }
    void firstPiece()
    {
        QFETCH(QList<int>, pieces);
        QFETCH(QString, asked);
        QTemporaryDir dir;
        const QString stem = dir.path() + u"/movie.avi."_s;
        QVERIFY(makePieces(stem, pieces, 10));
        // QTEST compares with the row's "expected" column without a separate QFETCH.
        QTEST(SplitSet::F_FirstPieceKind(stem + asked), "expected");
    }

    void view_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("pieces");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("joined");
        QTest::newRow("from 000") << u"data.000"_s << QList<int>{0, 1, 2} << u"000～002個の分割ファイル"_s << u"data"_s;
        QTest::newRow("from 001") << u"movie.avi.001"_s << QList<int>{1, 2, 3} << u"001～003個の分割ファイル"_s
                                  << u"movie.avi"_s;
        // The set stops at the first missing number: with 1, 2 and 4, the view counts 2 pieces of
        // 101 and 102 bytes, 203 in all.
        QTest::newRow("stops at a gap") << u"x.001"_s << QList<int>{1, 2, 4} << u"001～002個の分割ファイル"_s << u"x"_s;
    }
    void view()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, pieces);
        QTemporaryDir dir;
        const QString first = dir.path() + u'/' + name;
        QVERIFY(makePieces(SplitSet::F_Stem(first), pieces, 100));
        const SplitSet::View view = SplitSet::F_View(first);
        QVERIFY(view.valid);
        int count = 0;
        qint64 total = 0;
        // Follows the view's rule: counts pieces from the first number until one is missing,
        // adding 100 + n bytes for each.
        for (int n = pieces.first(); pieces.contains(n); ++n, ++count)
            total += 100 + n;
        QCOMPARE(view.count, count);
        QCOMPARE(view.totalSize, total);
        QCOMPARE(view.paneCaption, u"【"_s + name + u"】"_s);
        QCOMPARE(view.infoLabel, u"ノーマル分割(%1個)　"_s.arg(count) + ArchiveText::F_GetSizeText(total));
        QCOMPARE(view.rows.size(), 3);
        QTEST(view.rows.at(0), "firstRow");
        // The joined name drops only the last extension, so movie.avi.001 becomes movie.avi.
        QCOMPARE(view.rows.at(1), u"結合後のファイル名　"_s + name.left(name.lastIndexOf(u'.')));
        QCOMPARE(view.rows.at(2), u"結合後のサイズ　　　"_s + ArchiveText::F_GetSizeText(total));
        QTEST(SplitSet::F_JoinedName(first), "joined");
    }

    void refusals_data()
    {
        QTest::addColumn<QList<int>>("pieces");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("000 without 001") << QList<int>{0, 2} << u"000"_s << u"拡張子 001 のファイルがありません！"_s;
        QTest::newRow("001 without 002") << QList<int>{1} << u"001"_s << u"拡張子 002 のファイルがありません！"_s;
        QTest::newRow("nothing") << QList<int>{} << u"001"_s << u"結合するファイルがありません！"_s;
        // Asking with a later piece of a joinable set is not refused.
        QTest::newRow("joinable") << QList<int>{1, 2} << u"002"_s << QString();
    }
    void refusals()
    {
        QFETCH(QList<int>, pieces);
        QFETCH(QString, asked);
        QTemporaryDir dir;
        QVERIFY(makePieces(dir.path() + u"/x."_s, pieces, 5));
        QTEST(SplitSet::F_Plan(dir.path() + u"/x."_s + asked, dir.path()).refusal, "refusal");
    }

    void gapIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(makePieces(dir.path() + u"/x."_s, {1, 2, 4, 5}, 5));
        const SplitSet::Plan plan = SplitSet::F_Plan(dir.path() + u"/x.001"_s, dir.path());
        QCOMPARE(plan.pieces.size(), 2);
        // Pieces 1, 2, 4 and 5 give a plan of only 1 and 2, with a notice naming the missing 003
        // and saying pieces from 004 on are left out.
        QCOMPARE(plan.gapNotice, u"拡張子 003 のファイルがありません。\r\n004 以降の分割ファイルは結合されません。"_s);
    }

    // The joined file equals what `cat` makes of the same pieces.
    void joinMatchesCat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("pieces");
        QTest::addColumn<qint64>("blockSize");
        QTest::addColumn<bool>("kernelCopy");
        QTest::newRow("from 000, many blocks") << u"data.000"_s << QList<int>{0, 1, 2} << qint64(4096) << true;
        // kernelCopy picks the copy path; the false rows exercise the joiner's own buffer, one of
        // them with a single-byte block.
        QTest::newRow("from 001, one block each") << u"movie.avi.001"_s << QList<int>{1, 2, 3, 4} << qint64(1 << 20) << true;
        QTest::newRow("through our buffer") << u"b.000"_s << QList<int>{0, 1, 2} << qint64(4096) << false;
        QTest::newRow("block of one byte") << u"a.001"_s << QList<int>{1, 2} << qint64(1) << false;
    }
    void joinMatchesCat()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, pieces);
        QFETCH(qint64, blockSize);
        QFETCH(bool, kernelCopy);
        QTemporaryDir dir;
        const QString first = dir.path() + u'/' + name;
        const QString stem = SplitSet::F_Stem(first);
        // Byte-at-a-time copying gets 300-byte pieces to keep the row quick. The others use about
        // 100,000 bytes, so 4096-byte blocks need many steps while blocks of 1 << 20 bytes are
        // larger than any piece.
        QVERIFY(makePieces(stem, pieces, blockSize == 1 ? 300 : 100000));
        const QString out = dir.path() + u"/out"_s;
        QVERIFY(QDir().mkpath(out));
        const SplitSet::Plan plan = SplitSet::F_Plan(first, out);
        QVERIFY(plan.refusal.isEmpty());
        FileJoiner joiner(blockSize, kernelCopy);
        // start(plan, false) does not replace an existing output; none exists here, so the join
        // runs.
        QCOMPARE(joiner.start(plan, false), FileJoiner::State::Running);
        QCOMPARE(joiner.run(), FileJoiner::State::Done);
        QCOMPARE(joiner.percent(), 100);
        QCOMPARE(plan.output, out + u'/' + SplitSet::F_JoinedName(first));

        QStringList catArgs;
        for (int n : pieces)
            catArgs << SplitSet::F_PiecePath(stem, n);
        QProcess cat;
        cat.setStandardOutputFile(dir.path() + u"/by-cat"_s);
        cat.start(u"cat"_s, catArgs);
        QVERIFY(cat.waitForFinished() && cat.exitCode() == 0);
        // cmp exits 0 only when the two files are equal byte for byte.
        QCOMPARE(QProcess::execute(u"cmp"_s, {dir.path() + u"/by-cat"_s, plan.output}), 0);
        QVERIFY(hiddenFiles(out).isEmpty());
        for (int n : pieces)
            QVERIFY(QFileInfo::exists(SplitSet::F_PiecePath(stem, n)));
    }

    void existingOutput_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("not to be replaced") << u"refuse"_s;
        QTest::newRow("stopped") << u"stop"_s;
        QTest::newRow("piece gone meanwhile") << u"vanish"_s;
        QTest::newRow("piece replaced by a pipe") << u"pipe"_s;
    }
    // Whatever ends a join early, the file already at the output's name stays as it was and no
    // temporary file is left.
    void existingOutput()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        // The test relies on pieces of about 50,000 bytes against 4096-byte blocks leaving the
        // join unfinished after one step(), so the stop, the removed piece or the pipe takes
        // effect mid-join.
        QVERIFY(makePieces(dir.path() + u"/x."_s, {1, 2, 3}, 50000));
        const SplitSet::Plan plan = SplitSet::F_Plan(dir.path() + u"/x.001"_s, dir.path());
        QVERIFY(put(plan.output, "the user's own file"));
        FileJoiner joiner(4096);
        if (how == u"refuse"_s) {
            // Without permission to replace, start() fails at once and its error names the output.
            QCOMPARE(joiner.start(plan, false), FileJoiner::State::Failed);
            QVERIFY(joiner.error().contains(plan.output));
        } else {
            QCOMPARE(joiner.start(plan, true), FileJoiner::State::Running);
            joiner.step();
            if (how == u"stop"_s) {
                joiner.requestStop();
            } else {
                QVERIFY(QFile::remove(dir.path() + u"/x.003"_s));
                // A named pipe in place of piece 3 is expected to make the join fail with an error
                // naming x.003, rather than read from the pipe.
                if (how == u"pipe"_s)
                    QCOMPARE(QProcess::execute(u"mkfifo"_s, {dir.path() + u"/x.003"_s}), 0);
            }
            const FileJoiner::State end = joiner.run();
            QCOMPARE(end, how == u"stop"_s ? FileJoiner::State::Stopped : FileJoiner::State::Failed);
            if (end == FileJoiner::State::Failed)
                QVERIFY2(joiner.error().contains(u"x.003"_s), qPrintable(joiner.error()));
        }
        // The user's file is unchanged however the join ended.
        QCOMPARE(contents(plan.output), "the user's own file"_ba);
        QVERIFY(hiddenFiles(dir.path()).isEmpty());
    }

    void replacesExistingOutput()
    {
        QTemporaryDir dir;
        QVERIFY(makePieces(dir.path() + u"/x."_s, {0, 1}, 10));
        const SplitSet::Plan plan = SplitSet::F_Plan(dir.path() + u"/x.000"_s, dir.path());
        QVERIFY(put(plan.output, "old"));
        // Owner read and write only, so the next check can tell whether the replaced output kept
        // these permissions.
        QVERIFY(QFile::setPermissions(plan.output, QFile::ReadOwner | QFile::WriteOwner));
        FileJoiner joiner;
        joiner.start(plan, true);
        QCOMPARE(joiner.run(), FileJoiner::State::Done);
        QCOMPARE(contents(plan.output), contents(dir.path() + u"/x.000"_s) + contents(dir.path() + u"/x.001"_s));
        // 0x7077 keeps the Owner, Group and Other flags of QFile::Permissions and leaves out the
        // User flags, so this checks that the replacement has owner read/write and no group or
        // other access.
        QCOMPARE(QFileInfo(plan.output).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    }
};

QTEST_GUILESS_MAIN(tst_FileJoiner)
#include "tst_FileJoiner.moc"
