// The safe replacement of a file: what the replaced file keeps besides its new contents.
#include "platform/AtomicFile.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using TestFiles::put;
using TestFiles::contents;

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A fixture file with the given owner, group and mode (chmod after chown, which clears set-id).
bool makeFile(const QString& path, uid_t uid, gid_t gid, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return put(path, "old") && ::chown(name.constData(), uid, gid) == 0 && ::chmod(name.constData(), mode) == 0;
}

}  // namespace

class tst_AtomicFile : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString file() const { return m_dir.path() + u"/f.txt"_s; }

private Q_SLOTS:
    void init()
    {
        QFile::remove(file());
        const bool needsRoot = QByteArray(QTest::currentTestFunction()).startsWith("owner");
        if (needsRoot && ::geteuid() != 0)
            QSKIP("giving files to other users needs root");
    }

    void ownerGroupAndModeKept_data()
    {
        QTest::addColumn<uint>("uid");
        QTest::addColumn<uint>("gid");
        QTest::addColumn<uint>("mode");
        QTest::newRow("another user's file") << 1000u << 1000u << 0644u;
        QTest::newRow("another group") << 0u << 1000u << 0660u;
        QTest::newRow("set-uid program of another user") << 1000u << 1000u << 04755u;
        QTest::newRow("set-gid, owner only") << 1000u << 1001u << 02700u;
        QTest::newRow("our own file") << 0u << 0u << 0600u;
    }
    void ownerGroupAndModeKept()
    {
        QFETCH(uint, uid);
        QFETCH(uint, gid);
        QFETCH(uint, mode);
        QVERIFY(makeFile(file(), uid, gid, mode));
        QString notice = u"stale"_s;
        QCOMPARE(AtomicFile::F_Replace(file(), "new", &notice), QString());
        QCOMPARE(notice, QString());
        QCOMPARE(contents(file()), QByteArray("new"));
        const struct stat st = statOf(file());
        QCOMPARE(uint(st.st_uid), uid);
        QCOMPARE(uint(st.st_gid), gid);
        QCOMPARE(uint(st.st_mode & 07777), mode);
    }

    void newFileBelongsToTheWriter()
    {
        QCOMPARE(AtomicFile::F_Replace(file(), "new"), QString());
        QCOMPARE(statOf(file()).st_uid, ::geteuid());
    }

    // A user who may write another user's file but not give it away: the file is written, the
    // change of owner is reported, and set-id bits meant for the old owner do not pass to the
    // writer.
    void ownerThatCannotBeKeptIsReported()
    {
        QVERIFY(makeFile(file(), 1001, 1001, 06666));
        QVERIFY(QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7777)));
        int pipeEnds[2];
        QCOMPARE(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(1000) != 0 || ::setuid(1000) != 0)
                ::_exit(2);
            QString notice;
            const QByteArray out = (AtomicFile::F_Replace(file(), "new", &notice) + u'|' + notice).toUtf8();
            const bool written = ::write(pipeEnds[1], out.constData(), size_t(out.size())) == out.size();
            ::_exit(written ? 0 : 3);
        }
        ::close(pipeEnds[1]);
        QByteArray out;
        char buffer[512];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            out.append(buffer, n);
        ::close(pipeEnds[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);

        const QStringList parts = QString::fromUtf8(out).split(u'|');
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0), QString());  // written
        QCOMPARE(parts.at(1), u"元の所有者 (uid 1001, gid 1001) に戻せなかったため、所有者が変わりました。\r\n"
                              u"set-uid / set-gid の設定は外れました。"_s);
        QCOMPARE(contents(file()), QByteArray("new"));
        const struct stat st = statOf(file());
        QCOMPARE(st.st_uid, uid_t(1000));
        QCOMPARE(uint(st.st_mode & 07777), 0666u);
    }

    void systemErrorsInJapanese_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("read-only file system") << int(EROFS) << u"30\r\n読み取り専用のファイルシステムです"_s;
        QTest::newRow("name too long") << int(ENAMETOOLONG) << u"36\r\n名前が長すぎます"_s;
        QTest::newRow("a rare one keeps the system's words") << int(EXDEV) << u"18\r\nInvalid cross-device link"_s;
    }
    void systemErrorsInJapanese()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(AtomicFile::F_SystemError(number), text);
    }

    void realFailureReadsInJapanese()
    {
        QVERIFY(put(file(), "old"));
        QCOMPARE(AtomicFile::F_Replace(file() + u"/below.txt"_s, "x"),
                 u"20\r\nパスの途中にフォルダでないものがあります"_s);
        QCOMPARE(AtomicFile::F_Replace(m_dir.path() + u"/none/new.txt"_s, "x"),
                 u"2\r\nファイルまたはフォルダが見つかりません"_s);
    }
};

QTEST_GUILESS_MAIN(tst_AtomicFile)
#include "tst_AtomicFile.moc"
