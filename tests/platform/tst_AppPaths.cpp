#include "platform/AppPaths.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_AppPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withSlash_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("adds one") << u"/home/a"_s << u"/home/a/"_s;
        QTest::newRow("keeps one") << u"/home/a/"_s << u"/home/a/"_s;
        QTest::newRow("folds several") << u"/home/a///"_s << u"/home/a/"_s;
        QTest::newRow("root stays root") << u"/"_s << u"/"_s;
    }
    void withSlash()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(AppPaths::withSlash(folder), expected);
    }

    void dataFolderFollowsEnvironment()
    {
        QTemporaryDir dir;
        const QString home = dir.path() + u"/nested/home"_s;
        qputenv("HAKONIWA_HOME", home.toUtf8());
        QCOMPARE(AppPaths::dataFolder(), home + u'/');
        QVERIFY(QDir(home).exists());  // created when missing
        QCOMPARE(AppPaths::settingsFile(), home + u"/Hakoniwa.ini"_s);
        qunsetenv("HAKONIWA_HOME");
    }

    void programFolderEndsInSlash()
    {
        QVERIFY(AppPaths::programFolder().endsWith(u'/'));
        QVERIFY(QDir(AppPaths::programFolder()).exists());
    }

    void secondInstanceIsRefused()
    {
        QTemporaryDir data;
        SingleInstance first(u"tst"_s, data.path());
        QVERIFY(first.tryLock());
        QVERIFY(first.tryLock());  // asking again keeps it
        SingleInstance second(u"tst"_s, data.path());
        QVERIFY(!second.tryLock());
    }

    void instancesAreKeyedByProgramAndDataFolder()
    {
        QTemporaryDir a, b;
        SingleInstance first(u"tst"_s, a.path());
        QVERIFY(first.tryLock());
        SingleInstance otherFolder(u"tst"_s, b.path());
        QVERIFY(otherFolder.tryLock());
        SingleInstance otherProgram(u"tst2"_s, a.path());
        QVERIFY(otherProgram.tryLock());
    }

    void lockOfEndedProcessIsTakenOver()
    {
        // A copy that crashed leaves its lock file behind, naming a process that is gone.
        QTemporaryDir data;
        SingleInstance next(u"tst"_s, data.path());
        QFile stale(next.lockPath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("2147483600\ntst\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        QVERIFY(next.tryLock());
    }

    void brokenLockFileIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << "\xff\xfe not a lock\n\0\0"_ba;
    }
    // A lock file names no live owner when it names none at all: it must not lock the program
    // out for good.
    void brokenLockFileIsTakenOver()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir data;
        SingleInstance next(u"tst"_s, data.path());
        QFile broken(next.lockPath());
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(broken.write(contents), qint64(contents.size()));
        broken.close();
        QVERIFY(next.tryLock());
        SingleInstance second(u"tst"_s, data.path());
        QVERIFY(!second.tryLock());
    }

    void secondInstanceThroughALinkIsRefused()
    {
        QTemporaryDir data;
        QTemporaryDir links;
        const QString link = links.filePath(u"data-link"_s);
        QVERIFY(QFile::link(data.path(), link));
        SingleInstance first(u"tst"_s, data.path());
        QVERIFY(first.tryLock());
        SingleInstance throughLink(u"tst"_s, link + u'/');
        QVERIFY(!throughLink.tryLock());
    }
};

QTEST_GUILESS_MAIN(tst_AppPaths)
#include "tst_AppPaths.moc"
