/*
 * Tests UnlockTree::F_Run, which walks a folder and gives read-only files and folders the owner
 * write bit. It returns an Outcome holding a changed count, a failures text and a refused flag.
 * init rebuilds the tree before every test because a run changes modes. cleanup gives the folders
 * their write bits back so the tree can be removed.
 */
#include "tools/care/UnlockTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
QByteArray native(const QString& path) { return QFile::encodeName(path); }
// Closes the file before chmod and returns false if any step fails.
bool make(const QString& path, mode_t mode)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1 && (f.close(), ::chmod(native(path), mode) == 0);
}
// lstat reports a link's own mode rather than its target's. A result of -1 means the path could
// not be read.
int modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(native(path), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
}  // namespace

class tst_UnlockTree : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString tree() const { return m_dir.filePath(u"tree"_s); }
    QString outside() const { return m_dir.filePath(u"outside"_s); }

private Q_SLOTS:
    // A tree with read-only files and folders, a hidden one, writable ones, a pipe, and links
    // that lead out of the tree to read-only things.
    void init()
    {
        // Clears what the previous test left. This relies on cleanup having made the folders
        // writable again.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(tree() + u"/sub/.deep"_s));
        QVERIFY(QDir().mkpath(outside() + u"/dir"_s));
        QVERIFY(make(tree() + u"/a.txt"_s, 0444));
        QVERIFY(make(tree() + u"/.hidden"_s, 0400));
        QVERIFY(make(tree() + u"/writable.txt"_s, 0644));
        QVERIFY(make(tree() + u"/group.txt"_s, 0464));
        QVERIFY(make(tree() + u"/sub/c.txt"_s, 0440));
        QVERIFY(make(tree() + u"/sub/.deep/d.txt"_s, 0444));
        QVERIFY(make(outside() + u"/target.txt"_s, 0444));
        QVERIFY(make(outside() + u"/dir/inner.txt"_s, 0444));
        QVERIFY(::mkfifo(native(tree() + u"/pipe"_s), 0444) == 0);
        QVERIFY(::symlink(native(outside() + u"/target.txt"_s), native(tree() + u"/link.txt"_s)) == 0);
        QVERIFY(::symlink(native(outside() + u"/dir"_s), native(tree() + u"/linkdir"_s)) == 0);
        // Folders are made read-only last, because adding entries needs write permission on the
        // folder.
        QVERIFY(::chmod(native(outside() + u"/dir"_s), 0555) == 0);
        QVERIFY(::chmod(native(tree() + u"/sub/.deep"_s), 0555) == 0);
        QVERIFY(::chmod(native(tree() + u"/sub"_s), 0500) == 0);
        QVERIFY(::chmod(native(tree()), 0555) == 0);
    }
    void cleanup()
    {
        // Removing entries needs write permission on their folder, so these four folders get 0755
        // back.
        for (const QString& d : {tree(), tree() + u"/sub"_s, tree() + u"/sub/.deep"_s, outside() + u"/dir"_s})
            ::chmod(native(d), 0755);
    }

    void unlocksTree_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mode");
        // The empty path checks the tree root itself: 0555 becomes 0755.
        QTest::newRow("root folder") << u""_s << 0755;
        QTest::newRow("read-only file") << u"/a.txt"_s << 0644;
        QTest::newRow("hidden file stays hidden") << u"/.hidden"_s << 0600;
        QTest::newRow("writable untouched") << u"/writable.txt"_s << 0644;
        // 0464 has a group write bit, so the file is not read-only and keeps its mode.
        QTest::newRow("group-writable is not read-only") << u"/group.txt"_s << 0464;
        QTest::newRow("sub-folder") << u"/sub"_s << 0700;
        QTest::newRow("file below") << u"/sub/c.txt"_s << 0640;
        QTest::newRow("dot folder entered") << u"/sub/.deep/d.txt"_s << 0644;
        // The FIFO keeps 0444 even though it has no write bit.
        QTest::newRow("pipe left alone") << u"/pipe"_s << 0444;
        // Targets reached through tree links keep their modes, so links are not followed.
        QTest::newRow("link target outside") << u"/../outside/target.txt"_s << 0444;
        QTest::newRow("linked folder outside") << u"/../outside/dir"_s << 0555;
        QTest::newRow("file in linked folder") << u"/../outside/dir/inner.txt"_s << 0444;
    }
    void unlocksTree()
    {
        QFETCH(QString, path);
        QFETCH(int, mode);
        // A trailing slash on the root is accepted.
        const UnlockTree::Outcome outcome = UnlockTree::F_Run(tree() + u'/');
        QCOMPARE(outcome.failures, QString());
        QVERIFY(!outcome.refused);
        // The 7 changes are a.txt, .hidden, sub/c.txt, sub/.deep/d.txt and the folders tree, sub
        // and sub/.deep.
        QCOMPARE(outcome.changed, 7);
        QCOMPARE(QString::number(modeOf(tree() + path), 8), QString::number(mode, 8));
    }

    void nothingReadOnlyIsNoFailure()
    {
        QTemporaryDir dir;
        QVERIFY(make(dir.filePath(u"w.txt"_s), 0644));
        const UnlockTree::Outcome outcome = UnlockTree::F_Run(dir.path());
        QCOMPARE(outcome.failures, QString());
        // A tree with nothing read-only gives no change and no failure text.
        QCOMPARE(outcome.changed, 0);
    }

    void missingFolderReported()
    {
        const QString gone = m_dir.filePath(u"gone"_s);
        const UnlockTree::Outcome outcome = UnlockTree::F_Run(gone);
        QVERIFY2(outcome.failures.endsWith(gone + u"の読取解除に失敗\r\n\r\n"_s), qPrintable(outcome.failures));
        // The failures text for a missing folder begins with "2\r\n" and ends with the path, the
        // message and two CRLF pairs.
        QVERIFY(outcome.failures.startsWith(u"2\r\n"_s));
    }

    void kernelFileSystemsRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("proc") << u"/proc"_s;
        QTest::newRow("sys") << u"/sys/kernel"_s;
    }
    void kernelFileSystemsRefused()
    {
        QFETCH(QString, folder);
        // The test is skipped where the path does not exist; a refusal is shown only through
        // refused.
        if (!QFileInfo::exists(folder))
            QSKIP("not mounted here");
        QVERIFY(UnlockTree::F_Run(folder).refused);
    }
};

QTEST_GUILESS_MAIN(tst_UnlockTree)
#include "tst_UnlockTree.moc"
