#include "common/clsSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool touch(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

}  // namespace

class tst_clsSearch : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_root;   // F/, ending in "/"

    QStringList relative(const QStringList& paths) const
    {
        QStringList out;
        for (const QString& p : paths)
            out.append(p.mid(m_root.size()));
        return out;
    }

private Q_SLOTS:
    // F -> {A -> {A1, A2}, B -> {B1}} with files on every level, a dot folder, links and a name
    // that is code page 932 bytes.
    void initTestCase()
    {
        m_root = m_dir.path() + u"/F/"_s;
        for (const QString& d : {u"A/A1"_s, u"A/A2"_s, u"B/B1"_s, u".cache/inner"_s, u"empty"_s})
            QVERIFY(QDir().mkpath(m_root + d));
        for (const QString& f : {u"b.txt"_s, u"A.TXT"_s, u"c.jpg"_s, u"A/z.txt"_s, u"A/y.txt"_s, u"A/A1/x.txt"_s,
                                 u"A/A2/w.txt"_s, u"B/v.txt"_s, u"B/B1/u.txt"_s, u".cache/hidden.txt"_s,
                                 u".cache/inner/deep.txt"_s, u".dotfile.txt"_s})
            QVERIFY(touch(m_root + f));
        // A link to a folder is not entered (a link back up would loop); a link to a file is a file.
        QCOMPARE(::symlink("..", QFile::encodeName(m_root + u"A/up"_s).constData()), 0);
        QCOMPARE(::symlink("b.txt", QFile::encodeName(m_root + u"link.txt"_s).constData()), 0);
        // "日本.txt" in code page 932: not valid UTF-8.
        const QByteArray rawPath = QFile::encodeName(m_root + u"B/"_s) + "\x93\xfa\x96\x7b.txt";
        FILE* f = ::fopen(rawPath.constData(), "w");
        QVERIFY(f);
        ::fclose(f);
    }

    // QTemporaryDir cannot see, and so cannot remove, a name that is not UTF-8.
    void cleanupTestCase()
    {
        ::unlink((QFile::encodeName(m_root + u"B/"_s) + "\x93\xfa\x96\x7b.txt").constData());
    }

    void walkOrder_data()
    {
        QTest::addColumn<bool>("sort");
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("breadth per level") << false
            << QStringList{u"A/"_s, u"B/"_s, u"empty/"_s, u"A/A1/"_s, u"A/A2/"_s, u"B/B1/"_s};
        QTest::newRow("sorted") << true
            << QStringList{u"A/"_s, u"A/A1/"_s, u"A/A2/"_s, u"B/"_s, u"B/B1/"_s, u"empty/"_s};
    }
    void walkOrder()
    {
        QFETCH(bool, sort);
        QFETCH(QStringList, folders);
        clsSearch search;
        search.S_SearchBefore();
        search.S_SearchFolder(m_root, u"*.txt"_s, true, sort);
        search.S_SearchAfter();
        QCOMPARE(relative(search.varFolders), folders);
        QCOMPARE(search.iFolder, folders.size() - 1);
        // Files grouped by folder in the order the folders are visited, each group sorted
        // without regard to case; dot folders are not entered, dot files are files.
        const QStringList files{u".dotfile.txt"_s, u"A.TXT"_s, u"b.txt"_s, u"link.txt"_s,
                                u"A/y.txt"_s, u"A/z.txt"_s, u"A/A1/x.txt"_s, u"A/A2/w.txt"_s,
                                u"B/v.txt"_s, u"B/日本.txt"_s, u"B/B1/u.txt"_s};
        QCOMPARE(relative(search.varFiles), files);
        QCOMPARE(search.iFile, files.size() - 1);
        QCOMPARE(search.varFilePaths.size(), search.varFiles.size());
    }

    void nativePathsKeepTheBytes()
    {
        clsSearch search;
        search.S_SearchBefore();
        search.S_SearchFile(m_root + u"B"_s, u"日*"_s);
        search.S_SearchAfter();
        QCOMPARE(relative(search.varFiles), QStringList{u"B/日本.txt"_s});
        QVERIFY(search.varFilePaths.first().endsWith("/B/\x93\xfa\x96\x7b.txt"));
        FILE* f = ::fopen(search.varFilePaths.first().constData(), "r");
        QVERIFY2(f, "the native path must reach the file");
        ::fclose(f);
    }

    void emptyAndMissingFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty folder") << u"empty/"_s;
        QTest::newRow("missing folder") << u"gone/"_s;
    }
    void emptyAndMissingFolders()
    {
        QFETCH(QString, folder);
        clsSearch search;
        search.S_SearchBefore();
        search.S_SearchFolder(m_root + folder, u"*.*"_s, true, true);
        search.S_SearchAfter();
        QCOMPARE(search.iFolder, -1);
        QCOMPARE(search.iFile, -1);
    }

    // The stop flag, set from whatever runs while the walk yields, ends the walk at its next
    // check; what was found so far is published and is the start of the full walk.
    void stopFlag_data()
    {
        QTest::addColumn<int>("stopAtYield");
        QTest::newRow("before anything") << 1;
        QTest::newRow("after the top folder") << 2;
        QTest::newRow("deeper") << 4;
    }
    void stopFlag()
    {
        QFETCH(int, stopAtYield);
        clsSearch full;
        full.S_SearchBefore();
        full.S_SearchFolder(m_root, u"*.*"_s, true, false);
        full.S_SearchAfter();

        clsSearch search;
        int yields = 0;
        search.setYield([&] {
            if (++yields == stopAtYield)
                search.bStopFlg = true;
        }, 0);
        search.S_SearchBefore();
        search.S_SearchFolder(m_root, u"*.*"_s, true, false);
        QVERIFY(search.bStopFlg);
        search.S_SearchFile(m_root + u"A/"_s, u"*.*"_s);   // honours the flag too
        search.S_SearchAfter();
        QCOMPARE(yields, stopAtYield);
        QVERIFY(search.varFiles.size() < full.varFiles.size());
        QCOMPARE(search.varFiles, full.varFiles.mid(0, search.varFiles.size()));
        QCOMPARE(search.varFolders, full.varFolders.mid(0, search.varFolders.size()));
    }
};

QTEST_GUILESS_MAIN(tst_clsSearch)
#include "tst_clsSearch.moc"
