/*
 * Checks clsFileDate, which takes times through its F_SetInit...SystemTime setters and then
 * applies them with F_SetFileTimeStampB, whose three flags pick the creation, write and access
 * stamps; S_GetFileDateTimeA reads all three back as text. Each test builds its own clsFileDate,
 * so a setter must run on the same object before the stamp call. Results are compared with raw
 * stat() seconds and nanoseconds and with text in the form yyyy/MM/dd HH:mm:ss.
 */
#include "common/clsFileDate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <time.h>

using namespace Qt::StringLiterals;

class tst_clsFileDate : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // Gives the path of a newly opened file, or empty text when it cannot be opened for writing.
    QString newFile(const QString& name)
    {
        const QString path = m_dir.path() + u'/' + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        return path;
    }
    // stat's result is not checked, so a failed call leaves the zero-filled struct.
    static struct stat statOf(const QString& path)
    {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st;
    }

private Q_SLOTS:
    // tzset() makes the C library read the new TZ before any local time is converted.
    void initTestCase()
    {
        // A zone with summer time, so a date's own offset and today's differ for half the year.
        qputenv("TZ", "Europe/Berlin");
        ::tzset();
    }

    void localTimeUsesThatDatesRules_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<qint64>("utcSeconds");
        // Berlin is one hour ahead of UTC in January and two in July, so local noon is 11:00 and
        // 10:00 UTC.
        QTest::newRow("winter, +1") << QDateTime(QDate(2024, 1, 15), QTime(12, 0, 0))
                                    << QDateTime(QDate(2024, 1, 15), QTime(11, 0, 0), Qt::UTC).toSecsSinceEpoch();
        QTest::newRow("summer, +2") << QDateTime(QDate(2024, 7, 1), QTime(12, 0, 0))
                                    << QDateTime(QDate(2024, 7, 1), QTime(10, 0, 0), Qt::UTC).toSecsSinceEpoch();
        // The 999 ms are cut, not rounded up: the seconds stay at 11:00:00 and tv_nsec must be 0.
        QTest::newRow("milliseconds dropped") << QDateTime(QDate(2024, 1, 15), QTime(12, 0, 0, 999))
                                    << QDateTime(QDate(2024, 1, 15), QTime(11, 0, 0), Qt::UTC).toSecsSinceEpoch();
    }
    void localTimeUsesThatDatesRules()
    {
        QFETCH(QDateTime, local);
        QFETCH(qint64, utcSeconds);
        const QString path = newFile(u"stamp.txt"_s);
        clsFileDate date;
        QVERIFY(date.F_SetInitWriteSystemTime(local));
        // The flags are creation, write and access, in that order; only the write stamp is asked
        // for.
        QVERIFY(date.F_SetFileTimeStampB(path, false, true, false));
        const struct stat st = statOf(path);
        QCOMPARE(qint64(st.st_mtim.tv_sec), utcSeconds);
        QCOMPARE(st.st_mtim.tv_nsec, 0L);
        QString creation, write, access;
        date.S_GetFileDateTimeA(path, creation, write, access);
        QCOMPARE(write, local.toString(u"yyyy/MM/dd HH:mm:ss"_s));
    }

    // Only the flagged stamps change; the file is not opened for writing, so a read-only file
    // is stamped as well.
    void flagsChooseTheStamps_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("access");
        QTest::newRow("write only") << true << false;
        QTest::newRow("access only") << false << true;
        QTest::newRow("both") << true << true;
        QTest::newRow("neither") << false << false;
    }
    void flagsChooseTheStamps()
    {
        QFETCH(bool, write);
        QFETCH(bool, access);
        const QString path = newFile(u"flags.txt"_s);
        // 0444 removes the owner's write permission; the stamps must still change, and the mode
        // must read 0444 afterwards.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        const struct stat before = statOf(path);
        clsFileDate date;
        QVERIFY(date.F_SetInitWriteSystemTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))));
        QVERIFY(date.F_SetInitAccessSystemTime(QDateTime(QDate(2002, 3, 4), QTime(5, 6, 7))));
        QVERIFY(date.F_SetFileTimeStampB(path, false, write, access));
        const struct stat after = statOf(path);
        const qint64 wanted2001 = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)).toSecsSinceEpoch();
        const qint64 wanted2002 = QDateTime(QDate(2002, 3, 4), QTime(5, 6, 7)).toSecsSinceEpoch();
        // An unflagged stamp must equal what stat read before the call.
        QCOMPARE(qint64(after.st_mtim.tv_sec), write ? wanted2001 : qint64(before.st_mtim.tv_sec));
        QCOMPARE(qint64(after.st_atim.tv_sec), access ? wanted2002 : qint64(before.st_atim.tv_sec));
        QCOMPARE(after.st_mode & 0777, 0444u);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("creation");
        QTest::addColumn<bool>("write");
        // A missing file fails even with no stamp asked for, and asking for the creation stamp
        // fails on a file that exists.
        QTest::newRow("missing file") << u"gone.txt"_s << false << true;
        QTest::newRow("missing file, no flag") << u"gone.txt"_s << false << false;
        QTest::newRow("creation cannot be set") << u"c.txt"_s << true << false;
    }
    void failures()
    {
        QFETCH(QString, name);
        QFETCH(bool, creation);
        QFETCH(bool, write);
        // gone.txt is never made.
        if (name != u"gone.txt"_s)
            newFile(name);
        clsFileDate date;
        date.F_SetInitCreateSystemTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
        date.F_SetInitWriteSystemTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
        QVERIFY(!date.F_SetFileTimeStampB(m_dir.path() + u'/' + name, creation, write, false));
    }

    void missingFileReadsAsTheZeroDate()
    {
        clsFileDate date;
        QString creation, write, access;
        date.S_GetFileDateTimeA(m_dir.path() + u"/gone.txt"_s, creation, write, access);
        // A missing file reads as this text for all three stamps, not as empty text.
        const QString zero = u"1899/12/30 00:00:00"_s;
        QCOMPARE(creation, zero);
        QCOMPARE(write, zero);
        QCOMPARE(access, zero);
    }

    void invalidValueIsRefused()
    {
        clsFileDate date;
        // The setter refuses an invalid QDateTime, and stamping the write time afterwards fails as
        // well.
        QVERIFY(!date.F_SetInitWriteSystemTime(QDateTime()));
        const QString path = newFile(u"never.txt"_s);
        QVERIFY(!date.F_SetFileTimeStampB(path, false, true, false));
    }
};

QTEST_GUILESS_MAIN(tst_clsFileDate)
#include "tst_clsFileDate.moc"
