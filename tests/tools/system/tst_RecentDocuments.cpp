/*
 * Tests RecentDocuments, which empties a recently-used list file. F_Clear takes a path, writes
 * F_EmptyList() in place of the content and keeps the file's mode. It leaves a missing file
 * missing, and returns an error text naming the path when it cannot clear. F_DefaultPath is
 * checked against XDG_DATA_HOME.
 */
#include "tools/system/RecentDocuments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_RecentDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aListIsEmptiedAndKeepsItsMode()
    {
        QTemporaryDir home;
        const QString path = home.path() + u"/recently-used.xbel"_s;
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n"
                        "<bookmark href=\"file:///home/u/%E6%97%A5%E8%A8%98.txt\"/>\n</xbel>\n") > 0);
        f.close();
        // Owner-only mode: if clearing recreated the file with default permissions, the group and
        // other read bits checked at the end could come back.
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(RecentDocuments::F_Clear(path), QString());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray cleared = f.readAll();
        // The whole file must equal F_EmptyList(), not just lose its bookmark entries.
        QCOMPARE(cleared, RecentDocuments::F_EmptyList());
        QVERIFY(!cleared.contains("bookmark href"));
        QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void aMissingListStaysMissing()
    {
        QTemporaryDir home;
        const QString path = home.path() + u"/recently-used.xbel"_s;
        // A missing list is not an error, and F_Clear does not create one.
        QCOMPARE(RecentDocuments::F_Clear(path), QString());
        QVERIFY(!QFile::exists(path));
    }

    void whatCannotBeClearedIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("makeFolder");
        // A folder stands where the file should be.
        QTest::newRow("a folder in its place") << u"recently-used.xbel"_s << true;
        // A path component that should be a folder is a regular file.
        QTest::newRow("parent is a file") << u"recently-used.xbel/x"_s << false;
    }
    void whatCannotBeClearedIsReported()
    {
        QFETCH(QString, name);
        QFETCH(bool, makeFolder);
        QTemporaryDir home;
        const QString first = home.path() + u"/recently-used.xbel"_s;
        if (makeFolder) {
            QVERIFY(QDir().mkdir(first));
        } else {
            QFile f(first);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString path = home.path() + u'/' + name;
        const QString error = RecentDocuments::F_Clear(path);
        QVERIFY(error.startsWith(u"最近使ったファイルの一覧をクリアできませんでした。"_s));
        // The error must name the exact path, so the user can find it.
        QVERIFY2(error.contains(path), qPrintable(error));
    }

    void theDefaultListIsTheUsersOwn()
    {
        QTemporaryDir home;
        // With XDG_DATA_HOME pointing at the temporary folder, the expected default is that folder
        // plus the file name.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QCOMPARE(RecentDocuments::F_DefaultPath(), home.path() + u"/recently-used.xbel"_s);
    }
};

QTEST_GUILESS_MAIN(tst_RecentDocuments)
#include "tst_RecentDocuments.moc"
