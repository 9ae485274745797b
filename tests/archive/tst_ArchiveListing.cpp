/*
 * Checks that ArchiveListing::F_ListArchive turns an archive file into a listing with its kind,
 * entries, pane caption, info label and error. Real archives are built in an ArchiveCorpus, either
 * by running an installed packer or with ArchiveCorpus::make, and are read through the system
 * archiver set. Rows whose packer is not installed are skipped. Kinds that are detected but not
 * listed go through a FakeArchiver placed alone in an ArchiverSet. Damaged and unrecognised files
 * check the error field and the empty results.
 */
#include "archive/ArchiveListing.h"
#include "archive/ArchiveText.h"
#include "archive/ArchiverSet.h"

#include "ArchiveCorpus.h"
#include "FakeArchiver.h"

#include <QTest>

#include <clocale>

using namespace Qt::StringLiterals;

namespace {

// Sorting the names lets comparisons ignore the order in which an archive stores its entries.
QStringList names(const ArchiveListing& listing)
{
    QStringList list;
    for (const EntryInfo& entry : listing.entries)
        list << entry.name;
    list.sort();
    return list;
}

} // namespace

class tst_ArchiveListing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sets every C library locale category from the environment instead of the default "C" locale,
    // once, before any test function runs.
    void initTestCase() { std::setlocale(LC_ALL, ""); }

    void listedKinds_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("files");
        // These are the expected names when the packer gets the whole src folder or all three
        // files, one of which has CJK characters and a space.
        const QStringList all = {u"src/a.txt"_s, u"src/sub/b.txt"_s, u"src/空白 名.txt"_s};
        QTest::newRow("zip") << u"zip"_s << QStringList{u"-qrD"_s, u"t.zip"_s, u"src"_s} << u"t.zip"_s << u"ZIP"_s << all;
        QTest::newRow("7z") << u"7zz"_s << QStringList{u"a"_s, u"-bd"_s, u"t.7z"_s, u"src"_s} << u"t.7z"_s << u"7-ZIP"_s << all;
        // The LHA and CAB rows hand only two files to the packer, so they expect only those two
        // names back.
        QTest::newRow("lzh") << u"jlha"_s << QStringList{u"a"_s, u"t.lzh"_s, u"src/a.txt"_s, u"src/sub/b.txt"_s}
                             << u"t.lzh"_s << u"LHA"_s << QStringList{u"src/a.txt"_s, u"src/sub/b.txt"_s};
        QTest::newRow("cab") << u"gcab"_s << QStringList{u"-c"_s, u"-z"_s, u"t.cab"_s, u"src/a.txt"_s, u"src/sub/b.txt"_s}
                             << u"t.cab"_s << u"CAB"_s << QStringList{u"src/a.txt"_s, u"src/sub/b.txt"_s};
        QTest::newRow("tar.gz") << u"tar"_s << QStringList{u"czf"_s, u"t.tgz"_s, u"src/a.txt"_s, u"src/sub/b.txt"_s, u"src/空白 名.txt"_s}
                                << u"t.tgz"_s << u"TAR"_s << all;
    }
    void listedKinds()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QFETCH(QString, archive);
        QFETCH(QString, label);
        QFETCH(QStringList, files);
        // Packers are external programs, so a missing one skips the row instead of failing it.
        if (!ArchiveCorpus::has(tool))
            QSKIP("the packer is not installed");
        ArchiveCorpus corpus;
        QVERIFY(corpus.makeSource());
        QVERIFY(corpus.run(tool, arguments));
        // Each row is read through the full system set, so the kind must be picked by that set's
        // own detection.
        const ArchiveListing listing = ArchiveListing::F_ListArchive(*ArchiverSet::createSystem(), corpus.path(archive));
        QCOMPARE(listing.error, QString());
        QStringList listed = names(listing);
        listed.removeIf([](const QString& name) { return name.endsWith(u'/'); });   // folders, where kept
        QCOMPARE(listed, files);
        qint64 sum = 0;
        for (const EntryInfo& entry : listing.entries) {
            sum += entry.originalSize;
            // For every kind listed here, each entry's compressed size and CRC stay zero.
            QCOMPARE(entry.compressedSize, 0);
            QCOMPARE(entry.crc, 0u);
            // Modification times, as the files had them (the source was just written).
            QVERIFY2(qAbs(entry.time.secsTo(QDateTime::currentDateTime())) < 3600, qPrintable(entry.name));
        }
        // The summed original sizes are 3006 bytes for the two-file rows and 3012 for the
        // three-file rows, which must match the sizes makeSource writes.
        QCOMPARE(sum, qint64(files.size() == 2 ? 3006 : 3012));
        // The caption wraps the archive's file name, e.g. 【t.zip】の書庫内容.
        QCOMPARE(listing.paneCaption, u"【"_s + QFileInfo(archive).fileName() + u"】の書庫内容"_s);
        // The label joins the kind label, the count from entries.size() (so folder entries are
        // counted where an archive keeps them), the archive file's own size, and the summed
        // original size after " >> ".
        QCOMPARE(listing.infoLabel, label + u"書庫(ファイル数"_s + QString::number(listing.entries.size()) + u"個)　"_s
                                        + ArchiveText::F_GetSizeText(QFileInfo(corpus.path(archive)).size())
                                        + u" >> "_s + ArchiveText::F_GetSizeText(sum));
    }

    // Names without the UTF-8 flag are UTF-8 when they are valid UTF-8, else code page 932.
    void entryNames_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("zip, code page 932") << u"zip-cp932"_s << QStringList{u"日本語.txt"_s, u"表示/ソ.txt"_s};
        QTest::newRow("zip, unflagged UTF-8") << u"zip-utf8"_s << QStringList{u"日本語.txt"_s, u"表示/ソ.txt"_s};
        QTest::newRow("zip, flagged UTF-8") << u"zip-flagged"_s << QStringList{u"ユニ.txt"_s};
        QTest::newRow("lzh, code page 932") << u"lzh-cp932"_s << QStringList{u"日本語.txt"_s, u"表.txt"_s};
        QTest::newRow("lzh, UTF-8") << u"lzh-utf8"_s << QStringList{u"日本語.txt"_s};
        QTest::newRow("lzh, UTF-8 first, code page 932 later")
            << u"lzh-mixed"_s << QStringList{u"a.txt"_s, u"ユ.txt"_s, u"表.txt"_s};
        QTest::newRow("tar, code page 932") << u"tar-cp932"_s << QStringList{u"日本語.txt"_s};
    }
    void entryNames()
    {
        QFETCH(QString, what);
        QFETCH(QStringList, expected);
        ArchiveCorpus corpus;
        // Every kind is written under the same t.bin name, so the extension gives no hint of the
        // format.
        QVERIFY(corpus.make(what, u"t.bin"_s));
        const ArchiveListing listing = ArchiveListing::F_ListArchive(*ArchiverSet::createSystem(), corpus.path(u"t.bin"_s));
        QCOMPARE(listing.error, QString());
        QCOMPARE(names(listing), expected);
    }

    void damagedArchive()
    {
        if (!ArchiveCorpus::has(u"tar"_s))
            QSKIP("tar is not installed");
        ArchiveCorpus corpus;
        QVERIFY(corpus.makeSource());
        // With a 300000-byte big.bin, cutting the tar to 100000 bytes keeps the headers of a.txt
        // and big.bin but leaves big.bin's data and all of sub/b.txt beyond the cut.
        QVERIFY(corpus.write(u"src/big.bin"_s, QByteArray(300000, 'z')));
        QVERIFY(corpus.run(u"tar"_s, {u"cf"_s, u"t.tar"_s, u"src/a.txt"_s, u"src/big.bin"_s, u"src/sub/b.txt"_s}));
        QFile tar(corpus.path(u"t.tar"_s));
        QVERIFY(tar.open(QIODevice::ReadWrite));
        QVERIFY(tar.resize(100000));
        tar.close();
        const ArchiveListing listing = ArchiveListing::F_ListArchive(*ArchiverSet::createSystem(), tar.fileName());
        QCOMPARE(listing.kind, u"TAR"_s);
        // Entries read before the damage are kept, and the error is still reported.
        QCOMPARE(names(listing), (QStringList{u"src/a.txt"_s, u"src/big.bin"_s}));
        QVERIFY(!listing.error.isEmpty());
    }

    void unlistedKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("entries");
        // check is handed to FakeArchiver, and for YZ1 a value of 2 adds (パス付) to the label; only
        // YZ1 keeps the fake's two entries, while RAR and ISH report none.
        QTest::newRow("YZ1") << u"YZ1"_s << 1 << u"YZ1書庫　1,000Byte"_s << 2;
        QTest::newRow("YZ1 with paths") << u"YZ1"_s << 2 << u"YZ1書庫(パス付)　1,000Byte"_s << 2;
        QTest::newRow("RAR") << u"RAR"_s << 1 << u"RAR書庫　1,000Byte"_s << 0;
        QTest::newRow("ISH") << u"ISH"_s << 1 << u"ISH書庫　1,000Byte"_s << 0;
    }
    void unlistedKinds()
    {
        QFETCH(QString, kind);
        QFETCH(int, check);
        QFETCH(QString, label);
        QFETCH(int, entries);
        ArchiveCorpus corpus;
        QVERIFY(corpus.write(u"f.bin"_s, QByteArray(1000, 'x')));
        auto fake = std::make_unique<FakeArchiver>(kind, nullptr, check);
        // Two blank entries are enough to see whether the listing keeps or drops what the archiver
        // returns.
        fake->entries = {EntryInfo(), EntryInfo()};
        std::vector<std::unique_ptr<clsArchiver>> list;
        list.push_back(std::move(fake));
        // The set holds only the fake, so no other archiver can claim the file.
        ArchiverSet set(std::move(list));
        const ArchiveListing listing = ArchiveListing::F_ListArchive(set, corpus.path(u"f.bin"_s));
        QCOMPARE(listing.kind, kind);
        // The label is the kind plus the file's size, 1000 bytes shown as 1,000Byte, with no entry
        // count, and the caption stays empty.
        QCOMPARE(listing.infoLabel, label);
        QCOMPARE(listing.paneCaption, QString());
        QCOMPARE(listing.entries.size(), entries);
    }

    void unknownFile()
    {
        ArchiveCorpus corpus;
        // Plain text matches no archiver, so the kind and every text come back empty.
        QVERIFY(corpus.write(u"f.txt"_s, "just text"));
        const ArchiveListing listing = ArchiveListing::F_ListArchive(*ArchiverSet::createSystem(), corpus.path(u"f.txt"_s));
        QCOMPARE(listing.kind, QString());
        QVERIFY(listing.entries.isEmpty() && listing.infoLabel.isEmpty() && listing.paneCaption.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ArchiveListing)
#include "tst_ArchiveListing.moc"
