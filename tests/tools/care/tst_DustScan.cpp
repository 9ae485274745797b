/*
 * Tests DustScan, which walks a folder tree and reports junk of the kinds ticked in a five-entry
 * flag vector. The vector's order matches DustKinds::F_Texts: broken launchers, broken symbolic
 * links, *.bak, *.tmp and *.gid. initTestCase builds one fixture tree, and each test rescans it
 * with different ticks. Each found entry carries a raw byte path and a display text. The scan
 * helper turns paths into percent-encoded names relative to the root, so a non-UTF-8 name can be
 * compared as plain text.
 */
#include "tools/care/DustKinds.h"
#include "tools/care/DustScan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// Returns true only if every byte was written and, on the stdio path, the close also succeeded.
bool put(const QByteArray& path, const QByteArray& bytes = "x")
{
    QFile f(QFile::decodeName(path));
    if (path.contains('\xff')) {
        // A name that is not UTF-8 cannot go through QFile.
        FILE* raw = std::fopen(path.constData(), "wb");
        return raw && std::fwrite(bytes.constData(), 1, size_t(bytes.size()), raw) == size_t(bytes.size())
               && std::fclose(raw) == 0;
    }
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
// Adds a shared header and Name key, so the launchers differ only in the keys passed as the body.
QByteArray launcher(const QByteArray& body) { return "[Desktop Entry]\nName=x\n" + body; }
}  // namespace

class tst_DustScan : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // The fixture lives under "root", beside an "outside" folder that the scan can reach only
    // through a link.
    QByteArray root() const { return QFile::encodeName(m_dir.path()) + "/root"; }
    QByteArray at(const char* name) const { return root() + '/' + name; }

    QStringList scan(const QVector<bool>& ticked) const
    {
        DustScan scan;
        QStringList found;
        for (const DustScan::Found& f : scan.S_Scan(QFile::decodeName(root()), ticked)) {
            Q_ASSERT(f.path.startsWith(root() + '/'));
            // Strips the root and its slash, then percent-encodes everything except unreserved
            // characters, '/' and '.'. A leading 0xFF 0xFE becomes "%FF%FE", and ASCII names stay
            // readable.
            found << QString::fromLatin1(f.path.mid(root().size() + 1).toPercentEncoding("/."));
        }
        // Sorting makes the comparison independent of the walk order.
        found.sort();
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QByteArray outside = QFile::encodeName(m_dir.path()) + "/outside";
        QVERIFY(QDir().mkpath(QFile::decodeName(root() + "/sub/deeper")));
        QVERIFY(QDir().mkpath(QFile::decodeName(root() + "/.dot")));
        QVERIFY(QDir().mkpath(QFile::decodeName(outside)));
        // The expected lists show several rules. Hidden files match (.hidden.tmp), but the .dot
        // folder is not entered, so .dot/c.bak never appears. b.TMP matches whatever its case.
        // e.bakx does not match *.bak. sub/deeper is walked.
        for (const char* name : {"a.bak", "b.TMP", ".hidden.tmp", "keep.txt", "x.gid", ".dot/c.bak",
                                 "sub/deeper/d.tmp", "sub/e.bakx"})
            QVERIFY(put(at(name)));
        // f.bak is reachable only through linkdir and never appears in the results, so the walk
        // does not follow folder links.
        QVERIFY(put(outside + "/f.bak"));
        QVERIFY(put(at("\xff\xfe.bak")));
        const QByteArray exists = QFile::encodeName(m_dir.path());
        // These are reported: a file URL to a missing place, an empty URL, an Exec program missing
        // from PATH, a missing absolute program and a missing TryExec program. These are not
        // reported: an existing file URL, a web URL, a program found on PATH, an unclosed quote in
        // Exec, a Directory entry and a file without a launcher header.
        QVERIFY(put(at("link-ok.desktop"), launcher("Type=Link\nURL=file://" + exists + "\n")));
        QVERIFY(put(at("link-gone.desktop"), launcher("Type=Link\nURL=file:///no/such/place\n")));
        QVERIFY(put(at("link-empty.desktop"), launcher("Type=Link\nURL=\n")));
        QVERIFY(put(at("link-web.desktop"), launcher("Type=Link\nURL=https://example.org/\n")));
        QVERIFY(put(at("app-ok.desktop"), launcher("Type=Application\nExec=sh -c true %f\n")));
        QVERIFY(put(at("app-path.desktop"), launcher("Type=Application\nExec=no-such-program-hk %u\n")));
        QVERIFY(put(at("app-abs.desktop"), launcher("Type=Application\nExec=/no/such/program\n")));
        QVERIFY(put(at("app-tryexec.desktop"), launcher("Type=Application\nTryExec=no-such-program-hk\nExec=sh\n")));
        QVERIFY(put(at("app-badexec.desktop"), launcher("Type=Application\nExec=\"unclosed\n")));
        QVERIFY(put(at("dir.desktop"), launcher("Type=Directory\n")));
        QVERIFY(put(at("garbage.desktop"), "not a launcher at all\n"));
        // dangling points nowhere and is reported; good-link points at keep.txt and is not.
        QVERIFY(::symlink("/no/such/target", at("dangling").constData()) == 0);
        QVERIFY(::symlink(at("keep.txt").constData(), at("good-link").constData()) == 0);
        QVERIFY(::symlink(outside.constData(), at("linkdir").constData()) == 0);
    }

    void findsJunk_data()
    {
        QTest::addColumn<QVector<bool>>("ticked");
        QTest::addColumn<QStringList>("found");
        const QStringList patterned{u".hidden.tmp"_s, u"%FF%FE.bak"_s, u"a.bak"_s, u"b.TMP"_s,
                                    u"sub/deeper/d.tmp"_s, u"x.gid"_s};
        const QStringList launchers{u"app-abs.desktop"_s, u"app-path.desktop"_s, u"app-tryexec.desktop"_s,
                                    u"link-empty.desktop"_s, u"link-gone.desktop"_s};
        QStringList all = patterned + launchers + QStringList{u"dangling"_s};
        all.sort();
        QTest::newRow("every kind") << QVector<bool>{true, true, true, true, true} << all;
        QTest::newRow("launchers only") << QVector<bool>{true, false, false, false, false} << launchers;
        QTest::newRow("broken links only") << QVector<bool>{false, true, false, false, false}
                                           << QStringList{u"dangling"_s};
        QTest::newRow("gid only") << QVector<bool>{false, false, false, false, true} << QStringList{u"x.gid"_s};
    }
    void findsJunk()
    {
        QFETCH(QVector<bool>, ticked);
        QFETCH(QStringList, found);
        QCOMPARE(scan(ticked), found);
    }

    void resultsKeepTheBytes()
    {
        DustScan scan;
        bool seen = false;
        // Only index 2, *.bak, is ticked.
        for (const DustScan::Found& f : scan.S_Scan(QFile::decodeName(root()), {false, false, true, false, false}))
            if (f.path == at("\xff\xfe.bak")) {
                seen = true;
                QVERIFY(f.text.startsWith(QFile::decodeName(root()) + u'/'));
            }
        QVERIFY(seen);
    }

    void stopEndsTheWalk()
    {
        DustScan scan;
        QStringList folders;
        scan.setFolderShown([&folders](const QString& f) { folders << f; });
        // The yield callback sets bStopFlg when it runs. The empty result and empty folder list
        // show that the walk stops before showing any folder or reporting any find.
        scan.setYield([&scan] { scan.bStopFlg = true; }, 0);
        QVERIFY(scan.S_Scan(QFile::decodeName(root()), {true, true, true, true, true}).isEmpty());
        QVERIFY(folders.isEmpty());
    }

    void kindTexts()
    {
        // The order of these texts is the order of the indices in the tick vector.
        QCOMPARE(DustKinds::F_Texts(), QStringList({u"壊れたランチャー (*.desktop)"_s, u"壊れたシンボリックリンク"_s,
                                                    u"*.bak"_s, u"*.tmp"_s, u"*.gid"_s}));
    }
};

QTEST_GUILESS_MAIN(tst_DustScan)
#include "tst_DustScan.moc"
