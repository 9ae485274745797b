/*
 * Runs FileSplitter against real files to check what it leaves on disk. A plan from
 * DivisionPlan::F_Make is passed to start, and the run is then driven to the end with run, or one
 * step at a time with step. Pieces are joined again with cat, or by running the generated shell
 * script through /bin/sh, and compared with the source. Other cases check that a stop, a failure,
 * a source that changes size, or destroying the splitter removes every piece and script of that
 * run and leaves the source as it was.
 */
#include "common/clsString.h"
#include "tests/support/TestFiles.h"
#include "tools/split/DivisionPlan.h"
#include "tools/split/FileSplitter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Random bytes from a fixed seed, so each case writes the same source on every run.
QByteArray randomBytes(qint64 length, quint32 seed)
{
    QByteArray bytes(length, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    // bounded(256) gives values 0 to 255, so every byte value can occur.
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

using TestFiles::put;
using TestFiles::contents;

// Runs a shell command in a folder; the exit code, or -1 when it did not run.
int shell(const QString& folder, const QString& command)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // The command is handed to /bin/sh -c, so globs and redirections in it are expanded by the
    // shell.
    process.start(u"/bin/sh"_s, {u"-c"_s, command});
    // Waits at most 60 seconds. A timeout or a crash is reported as -1, which no real exit code
    // can be.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QStringList namesIn(const QString& folder)
{
    // Folders are listed too, so a folder that blocked a piece name shows up in the expected
    // lists.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class tst_FileSplitter : public QObject {
    Q_OBJECT
private:
    clsString m_strings;

    // Returns the plan for a source, checking on the way that F_Make did not refuse it. The
    // default is to keep the extension and put outputs beside the source.
    DivisionPlan plan(const QString& source, qint64 pieceSize, bool keep = true, const QString& folder = {})
    {
        const DivisionPlan::Made made = DivisionPlan::F_Make(m_strings, source, folder, keep, pieceSize);
        // QCOMPARE returns from the function it is written in on failure. Wrapping it in a void
        // lambda lets this helper still return a value.
        [&] { QCOMPARE(made.refusal, QString()); }();
        return made.plan;
    }

private Q_SLOTS:
    // The pieces hold the source in order at the planned lengths, and cat joins them back.
    void piecesJoinBackWithCat_data()
    {
        // Each row gives the source length, piece size, read/write block size, and expected piece
        // lengths. Some block sizes are larger than the piece or do not divide it, to check that
        // pieces end at their planned length anyway.
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("pieceSize");
        QTest::addColumn<qint64>("blockSize");
        QTest::addColumn<QList<qint64>>("pieces");
        QTest::newRow("one byte over") << qint64(1001) << qint64(1000) << qint64(64) << QList<qint64>{1000, 1};
        QTest::newRow("exact multiple") << qint64(3000) << qint64(1000) << qint64(1000) << QList<qint64>{1000, 1000, 1000};
        QTest::newRow("block larger than a piece") << qint64(2500) << qint64(1000) << qint64(4096)
                                                   << QList<qint64>{1000, 1000, 500};
        QTest::newRow("block not dividing the piece") << qint64(2500) << qint64(1000) << qint64(300)
                                                      << QList<qint64>{1000, 1000, 500};
        QTest::newRow("megabyte pieces, default blocks") << qint64(2 * 1048576 + 7) << qint64(1048576)
                                                         << FileSplitter::kBlockSize
                                                         << QList<qint64>{1048576, 1048576, 7};
        // 999 pieces of 3 bytes with 2-byte blocks, so each piece is written in a 2-byte block and
        // a 1-byte block.
        QTest::newRow("999 pieces") << qint64(999 * 3) << qint64(3) << qint64(2) << QList<qint64>(999, 3);
    }
    void piecesJoinBackWithCat()
    {
        QFETCH(qint64, length);
        QFETCH(qint64, pieceSize);
        QFETCH(qint64, blockSize);
        QFETCH(QList<qint64>, pieces);
        const QTemporaryDir dir;
        const QString source = dir.filePath(u"movie.avi"_s);
        // The length is used as the seed, so each row gets different content.
        QVERIFY(put(source, randomBytes(length, quint32(length))));
        FileSplitter splitter(blockSize);
        // start returns Running for a valid plan. run then keeps going until it reaches a final
        // state.
        QCOMPARE(splitter.start(plan(source, pieceSize)), FileSplitter::State::Running);
        QCOMPARE(splitter.run(), FileSplitter::State::Done);
        QCOMPARE(splitter.piecesDone(), pieces.size());
        QCOMPARE(splitter.percent(), 100);
        for (int k = 1; k <= pieces.size(); ++k)
            QCOMPARE(QFileInfo(dir.filePath(u"movie.avi.%1"_s.arg(k, 3, 10, QChar(u'0')))).size(), pieces.at(k - 1));
        // The glob picks up only the three-digit piece names, in name order, and cmp returns 0
        // only when the joined file matches the source byte for byte.
        QCOMPARE(shell(dir.path(), u"cat movie.avi.[0-9][0-9][0-9] > joined && cmp movie.avi joined"_s), 0);
        // The split only reads the source. It is still there afterwards.
        QVERIFY(QFileInfo::exists(source));
        QVERIFY(QFileInfo::exists(dir.filePath(u"movie.avi.bat"_s)));
    }

    // The shell script rebuilds the file under its own name from anywhere, whatever the name holds.
    void shellScriptRebuildsTheFile_data()
    {
        // bat says whether a .bat script is expected. A line break in the name makes the splitter
        // leave it out.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bat");
        QTest::newRow("plain") << u"movie.avi"_s << true;
        QTest::newRow("Japanese and blanks") << u"日本語 の動画.avi"_s << true;
        // A leading dash, a quote, $( ) and backticks would be read as an option, end the quoting,
        // or run commands if the script did not quote them.
        QTest::newRow("quote, dollar, dash") << u"-it's $(date) `x`.avi"_s << true;
        QTest::newRow("line break") << u"two\nlines.avi"_s << false;
    }
    void shellScriptRebuildsTheFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, bat);
        const QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"out"_s));
        const QString source = dir.filePath(name);
        const QByteArray bytes = randomBytes(2500, 7);
        QVERIFY(put(source, bytes));
        FileSplitter splitter(512);
        // Outputs go to out, while the script is run from the parent folder further down.
        splitter.start(plan(source, 1000, true, dir.filePath(u"out"_s)));
        QCOMPARE(splitter.run(), FileSplitter::State::Done);
        const QString script = dir.filePath(u"out/"_s + name + u".sh"_s);
        // The .sh script is written with execute permission, so it can be started directly.
        QVERIFY(QFileInfo(script).isExecutable());
        QCOMPARE(QFileInfo::exists(dir.filePath(u"out/"_s + name + u".bat"_s)), bat);
        // batRefusal is empty exactly when the .bat was written.
        QCOMPARE(splitter.batRefusal().isEmpty(), bat);
        QProcess run;
        run.setWorkingDirectory(dir.path());
        // The working folder is dir, not out. The script changes to its own folder first, so it
        // still finds the pieces.
        run.start(script, {});
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(contents(dir.filePath(u"out/"_s + name)), bytes);
        // No temporary file is left behind after a successful join.
        QVERIFY(!namesIn(dir.filePath(u"out"_s)).join(u'|').contains(u".join-"_s));
    }

    // A missing piece fails the script without leaving a joined file under the real name.
    void shellScriptWithAMissingPieceLeavesNothing()
    {
        const QTemporaryDir dir;
        const QString source = dir.filePath(u"a.bin"_s);
        QVERIFY(put(source, randomBytes(2500, 3)));
        FileSplitter splitter(4096);
        // With the extension dropped, a.bin gives a.001 to a.003, a.bat and a.sh.
        splitter.start(plan(source, 1000, false));
        QCOMPARE(splitter.run(), FileSplitter::State::Done);
        QVERIFY(QFile::remove(dir.filePath(u"a.002"_s)));
        QVERIFY(QFile::remove(source));
        // With a.002 gone, cat fails, so mv never runs. The source is removed first, so a.bin must
        // not come back.
        QVERIFY(shell(dir.path(), u"sh a.sh 2>/dev/null"_s) != 0);
        // Neither a.bin nor a temporary join file remains. Only the outputs not removed by hand
        // are left.
        QCOMPARE(namesIn(dir.path()), (QStringList{u"a.001"_s, u"a.003"_s, u"a.bat"_s, u"a.sh"_s}));
    }

    // Pieces of an earlier split are replaced, write-protected or not, and a piece name that was
    // a second name of another file leaves that file alone.
    void earlierPiecesAreReplaced()
    {
        const QTemporaryDir dir;
        const QString source = dir.filePath(u"m.bin"_s);
        const QByteArray bytes = randomBytes(2500, 9);
        QVERIFY(put(source, bytes));
        QVERIFY(put(dir.filePath(u"m.bin.001"_s), "old"));
        // The owner has read-only permission, yet the old piece is still replaced.
        QVERIFY(QFile::setPermissions(dir.filePath(u"m.bin.001"_s), QFile::ReadOwner));
        const QString other = dir.filePath(u"other"_s);
        QVERIFY(put(other, "keep me"));
        // m.bin.002 becomes a hard link to other. Because other keeps its content, the splitter
        // must replace the piece name rather than write through it.
        QCOMPARE(::link(QFile::encodeName(other).constData(), QFile::encodeName(dir.filePath(u"m.bin.002"_s)).constData()), 0);
        FileSplitter splitter;
        splitter.start(plan(source, 1000));
        QCOMPARE(splitter.run(), FileSplitter::State::Done);
        QCOMPARE(contents(dir.filePath(u"m.bin.001"_s)), bytes.left(1000));
        QCOMPARE(contents(dir.filePath(u"m.bin.002"_s)), bytes.mid(1000, 1000));
        QCOMPARE(contents(other), QByteArray("keep me"));
    }

    // A stop or a failure takes away every piece and script of the run, so no half set remains
    // for a joiner to build a cut-off file from; the source is never touched.
    void stopOrFailureLeavesNoPieces_data()
    {
        // An obstacle ending in '/' is made as a folder with that name, so writing an output of
        // that name fails.
        QTest::addColumn<QString>("obstacle");     // what is in the way, made before the run
        QTest::addColumn<int>("stopAfter");        // pieces done when stop is pressed, -1 for none
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("errorPart");
        QTest::addColumn<QStringList>("left");
        const QStringList sourceOnly{u"f.bin"_s};
        // 4500 bytes at 1000-byte pieces gives five pieces. The stop is asked for once two are
        // complete.
        QTest::newRow("stop during the third of five") << QString() << 2 << int(FileSplitter::State::Stopped)
                                                       << QString() << sourceOnly;
        // With -1 the stop is never asked for, because piecesDone never equals -1. Error number 21
        // appears in the message, which also gives the full path of the blocked name.
        QTest::newRow("third piece name is a folder")
            << u"f.bin.003/"_s << -1 << int(FileSplitter::State::Failed)
            << u"分割ファイルを作成できませんでした。\r\n%1/f.bin.003\r\n同じ名前のフォルダがあります（エラー番号 21）"_s
            << QStringList{u"f.bin"_s, u"f.bin.003"_s};
        QTest::newRow("script name is a folder")
            << u"f.bin.sh/"_s << -1 << int(FileSplitter::State::Failed)
            << u"結合用のファイルを作成できませんでした。\r\n%1/f.bin.sh\r\n同じ名前のフォルダがあります（エラー番号 21）"_s
            << QStringList{u"f.bin"_s, u"f.bin.sh"_s};
    }
    void stopOrFailureLeavesNoPieces()
    {
        QFETCH(QString, obstacle);
        QFETCH(int, stopAfter);
        QFETCH(int, state);
        QFETCH(QString, errorPart);
        QFETCH(QStringList, left);
        const QTemporaryDir dir;
        const QString source = dir.filePath(u"f.bin"_s);
        const QByteArray bytes = randomBytes(4500, 11);
        QVERIFY(put(source, bytes));
        if (obstacle.endsWith(u'/'))
            QVERIFY(QDir(dir.path()).mkdir(obstacle.chopped(1)));
        FileSplitter splitter(400);
        splitter.start(plan(source, 1000));
        // Each step does a bit of the work. The loop ends once the state is anything other than
        // Running, which includes Stopped after requestStop.
        while (splitter.step() == FileSplitter::State::Running)
            if (splitter.piecesDone() == stopAfter)
                splitter.requestStop();
        QCOMPARE(int(splitter.state()), state);
        // The expected message has %1 in place of the temporary folder path.
        QCOMPARE(splitter.error(), errorPart.isEmpty() ? QString() : errorPart.arg(dir.path()));
        QCOMPARE(namesIn(dir.path()), left);
        // The source is unchanged even after a stop or a failure.
        QCOMPARE(contents(source), bytes);
    }

    // The pieces cover the length planned: a source that changes meanwhile fails the run.
    void sourceChangingDuringTheSplitFails_data()
    {
        QTest::addColumn<qint64>("newLength");
        QTest::addColumn<QString>("reason");
        QTest::newRow("shrunk") << qint64(1500) << u"分割中に元ファイルが短くなりました"_s;
        QTest::newRow("grew") << qint64(5000) << u"分割中に元ファイルが大きくなりました"_s;
    }
    void sourceChangingDuringTheSplitFails()
    {
        QFETCH(qint64, newLength);
        QFETCH(QString, reason);
        const QTemporaryDir dir;
        const QString source = dir.filePath(u"g.bin"_s);
        // 3500 bytes is the planned length. One 500-byte step runs before the resize.
        QVERIFY(put(source, randomBytes(3500, 5)));
        FileSplitter splitter(500);
        splitter.start(plan(source, 1000));
        splitter.step();
        // 1500 is shorter than the plan and 5000 is longer. Either change fails the run with a
        // message naming that direction.
        QVERIFY(QFile::resize(source, newLength));
        QCOMPARE(splitter.run(), FileSplitter::State::Failed);
        QVERIFY2(splitter.error().startsWith(reason), qPrintable(splitter.error()));
        // The failure also removes the pieces written before the change was noticed.
        QCOMPARE(namesIn(dir.path()), QStringList{u"g.bin"_s});
    }

    // A window closing in the middle of a split stops it; nothing it wrote stays.
    void destroyingARunningSplitterRemovesItsPieces()
    {
        const QTemporaryDir dir;
        const QString source = dir.filePath(u"h.bin"_s);
        QVERIFY(put(source, randomBytes(3500, 1)));
        {
            FileSplitter splitter(600);
            splitter.start(plan(source, 1000));
            // With 600-byte blocks each 1000-byte piece takes two steps, so four steps finish the
            // first two pieces.
            for (int i = 0; i < 4; ++i)
                splitter.step();
            QCOMPARE(splitter.piecesDone(), 2);
        }
        // Once the splitter is destroyed, the finished pieces are gone as well, and only the
        // source is left.
        QCOMPARE(namesIn(dir.path()), QStringList{u"h.bin"_s});
    }
};

// Only plain QObject tests run here, so no application object is created.
QTEST_APPLESS_MAIN(tst_FileSplitter)
#include "tst_FileSplitter.moc"
