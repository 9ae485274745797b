/*
 * Tests the backup parts of the care tools. BackupName builds a copy's path by putting a
 * yyyyMMdd-hhmmss stamp and an underscore before the file name, in the same folder. BackupSchedule
 * turns typed minutes into seconds and decides when a run is due from an injected millisecond
 * clock. BackupCopy copies the listed files and returns one failure text for each file it could
 * not copy. The copy tests work in a QTemporaryDir and check the results on disk, including
 * permission bits read with stat.
 */
#include "tests/support/TestFiles.h"
#include "tools/care/BackupCopy.h"
#include "tools/care/BackupName.h"
#include "tools/care/BackupSchedule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
using TestFiles::put;

// This local reader is used instead of TestFiles::contents. A failed open gives "<missing>", which
// no expected content here can equal.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
}  // namespace

class tst_Backup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyPath_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("copy");
        // Worked example: 2004-10-05 14:30:00 gives the prefix "20041005-143000_", and the copy
        // stays in the source's folder.
        QTest::newRow("worked example") << u"/doc/a.txt"_s << QDateTime(QDate(2004, 10, 5), QTime(14, 30, 0))
                                        << u"/doc/20041005-143000_a.txt"_s;
        // Each field is zero-padded to two digits (1 gives "01", 5 gives "05"), and a non-ASCII
        // name is kept unchanged.
        QTest::newRow("single digits padded") << u"/x/メモ.txt"_s << QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))
                                              << u"/x/20260102-030405_メモ.txt"_s;
        // Only the file name takes the prefix. The dot in ".config" belongs to a folder, and a
        // name without an extension is handled the same way.
        QTest::newRow("no extension, dotted folder") << u"/home/u/.config/rc"_s
                                                     << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))
                                                     << u"/home/u/.config/20261231-235959_rc"_s;
        // A file directly under "/" keeps a single slash before the prefix.
        QTest::newRow("root folder") << u"/a"_s << QDateTime(QDate(2026, 6, 1), QTime(0, 0, 0))
                                     << u"/20260601-000000_a"_s;
    }
    void copyPath()
    {
        QFETCH(QString, file);
        QFETCH(QDateTime, at);
        QFETCH(QString, copy);
        QCOMPARE(BackupName::F_CopyPath(file, at), copy);
    }

    void interval_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");  // 0: refused
        QTest::newRow("default") << u"5"_s << 300;
        QTest::newRow("lowest of the arrows") << u"3"_s << 180;
        QTest::newRow("typed past the arrows") << u"90"_s << 5400;
        // Seconds are minutes times 60. "0.5" minutes is 30 s and is accepted, while "0.001"
        // minutes is 0.06 s and is refused.
        QTest::newRow("fraction") << u"0.5"_s << 30;
        QTest::newRow("zero") << u"0"_s << 0;
        QTest::newRow("empty") << u""_s << 0;
        QTest::newRow("no number") << u"abc"_s << 0;
        QTest::newRow("too small to be a second") << u"0.001"_s << 0;
        // 99999999999 minutes times 60 does not fit in an int, so the text is refused.
        QTest::newRow("beyond an int") << u"99999999999"_s << 0;
    }
    void interval()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        const std::optional<int> got = BackupSchedule::F_IntervalSeconds(text);
        // A refused text returns an empty optional, which is compared here as 0.
        QCOMPARE(got.value_or(0), seconds);
    }

    // The interval counts from the end of the last run, on a clock that only moves forward.
    void dueAfterInterval()
    {
        qint64 now = 86'399'000;  // one second before a midnight on the wall clock
        BackupSchedule schedule([&now] { return now; });
        // Nothing is due before S_Start.
        QVERIFY(!schedule.F_Due());
        schedule.S_Start(180);
        // S_MarkDone stores the current time as the end of the last run, and the interval counts
        // from there.
        schedule.S_MarkDone();
        QVERIFY(!schedule.F_Due());
        // 180 seconds is 180,000 ms. At 179,999 ms the run is not yet due; one more millisecond
        // makes it due.
        now += 179'999;
        QVERIFY(!schedule.F_Due());
        now += 1;
        QVERIFY(schedule.F_Due());
        schedule.S_MarkDone();
        QVERIFY(!schedule.F_Due());
        now += 180'000;
        // S_Stop turns off due even though a full interval has passed.
        schedule.S_Stop();
        QVERIFY(!schedule.F_Due());
    }

    void sameSecondReplacesCopy()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.txt"_s);
        const QDateTime at(QDate(2004, 10, 5), QTime(14, 30, 0));
        // Both runs use the same second, so they write to the same copy name. The second run must
        // replace the first copy's bytes with longer content.
        QVERIFY(put(file, "first"));
        QVERIFY(BackupCopy::F_Run({file}, at).isEmpty());
        QVERIFY(put(file, "second, longer"));
        QVERIFY(BackupCopy::F_Run({file}, at).isEmpty());
        QCOMPARE(contents(dir.filePath(u"20041005-143000_a.txt"_s)), QByteArray("second, longer"));
        // No temporary file is left beside the copies.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({u"20041005-143000_a.txt"_s, u"a.txt"_s}));
    }

    void copyKeepsMode()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"run.sh"_s);
        QVERIFY(put(file, "#!/bin/sh\n"));
        // Mode 0750 sets execute and group bits, so the check sees more than default read and
        // write bits.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0750) == 0);
        const QDateTime at(QDate(2026, 1, 1), QTime(1, 2, 3));
        QVERIFY(BackupCopy::F_Run({file}, at).isEmpty());
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(dir.filePath(u"20260101-010203_run.sh"_s)).constData(), &st) == 0);
        // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
        // bits.
        QCOMPARE(int(st.st_mode & 07777), 0750);
    }

    void missingSkippedFailuresReported()
    {
        QTemporaryDir dir;
        const QString kept = dir.filePath(u"kept.txt"_s);
        const QString fifo = dir.filePath(u"pipe"_s);
        QVERIFY(put(kept, "k"));
        // Three inputs are used. The missing file is skipped without a failure. The FIFO cannot be
        // copied and gives the only failure. The normal file is still copied after that failure.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QDateTime at(QDate(2026, 2, 3), QTime(4, 5, 6));
        const QStringList failures = BackupCopy::F_Run({dir.filePath(u"gone.txt"_s), fifo, kept}, at);
        QCOMPARE(failures.size(), 1);
        // A failure text starts with the source path followed by CRLF.
        QVERIFY2(failures.first().startsWith(fifo + u"\r\n"_s), qPrintable(failures.first()));
        QCOMPARE(contents(dir.filePath(u"20260203-040506_kept.txt"_s)), QByteArray("k"));
        QVERIFY(!QFile::exists(dir.filePath(u"20260203-040506_gone.txt"_s)));
        QVERIFY(!QFile::exists(dir.filePath(u"20260203-040506_pipe"_s)));
    }

    void unwritableFolderReported()
    {
        // The copy's folder cannot take a new file: the target's parent is a file.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.txt"_s);
        QVERIFY(put(file, "a"));
        // F_Copy copies to an explicit target and returns an empty string on success. Here the
        // target's parent is a.txt, which is a regular file.
        const QString error = BackupCopy::F_Copy(file, dir.filePath(u"a.txt/copy"_s));
        QVERIFY(!error.isEmpty());
        QVERIFY(error.contains(u"\r\n"_s));
    }
};

QTEST_GUILESS_MAIN(tst_Backup)
#include "tst_Backup.moc"
