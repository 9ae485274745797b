/*
 * Checks how ArchiverSet picks an archive kind for a file. It asks its back-ends in a fixed
 * detection order, each in one or more modes, and the first one that claims the file names the
 * kind. Most tests build the set from FakeArchiver back-ends that record each question as
 * "KIND:mode" in a shared list and answer from a table, so the order and the modes can be compared
 * exactly. Split-set pieces (.000/.001) are recognised before any back-end is asked. The system
 * tests use ArchiverSet::createSystem() with real packers and skip rows whose tool is not
 * installed.
 */
#include "archive/ArchiverSet.h"

#include "ArchiveCorpus.h"
#include "FakeArchiver.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The order in which the set is expected to ask its kinds; fakeSet sorts a copy, so the list it
// hands over is never in this order.
const QStringList kDetectionOrder = {u"LZH"_s, u"ZIP"_s, u"RAR"_s, u"CAB"_s, u"GCA"_s, u"TAR"_s,
                                     u"ARJ"_s, u"BGA"_s, u"YZ1"_s, u"JAK"_s, u"ISH"_s, u"7ZIP"_s};

// Every kind as a fake; `answers` gives a kind's answer for every mode ("GCA" → 1 answers 1).
std::unique_ptr<ArchiverSet> fakeSet(QStringList* asked, const QHash<QString, int>& answers,
                                     const QHash<QString, int>& answerInMode = {})
{
    std::vector<std::unique_ptr<clsArchiver>> list;
    // The list order differs from the detection order on purpose.
    QStringList kinds = kDetectionOrder;
    // Sorting alphabetically puts 7ZIP first and LZH eighth, so a set that simply walked its list
    // would fail detectionOrderAndModes.
    std::sort(kinds.begin(), kinds.end());
    for (const QString& kind : kinds) {
        // A kind missing from answers gets value() 0, which the tests treat as no claim; asked is
        // null when a test does not check the questions.
        auto fake = std::make_unique<FakeArchiver>(kind, asked, answers.value(kind));
        if (answerInMode.contains(kind)) {
            const int wanted = answerInMode.value(kind);
            // Overrides the fixed answer so the fake claims the file only in the wanted mode;
            // secondGcaMode passes 8 to show that GCA's second mode is reached after its first
            // declines.
            fake->answerFor = [wanted](int mode) { return mode == wanted ? 1 : 0; };
        }
        list.push_back(std::move(fake));
    }
    // The set takes ownership of every fake; the caller owns the set.
    return std::make_unique<ArchiverSet>(std::move(list));
}

// Makes a file of exactly size bytes; QFile::resize fills the extension with zero bytes, so no
// data has to be written by hand.
bool makeFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

} // namespace

class tst_ArchiverSet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With no fake claiming anything, the result is empty and every kind is asked: LZH in mode 1
    // for a one-byte file, GCA twice (22, then 8), 7ZIP in mode 1 and the rest in mode 0.
    void detectionOrderAndModes()
    {
        ArchiveCorpus corpus;
        QVERIFY(corpus.write(u"f.bin"_s, "x"));
        QStringList asked;
        const auto set = fakeSet(&asked, {});
        QCOMPARE(set->F_GetFileKind(corpus.path(u"f.bin"_s)), QString());
        QCOMPARE(asked, (QStringList{u"LZH:1"_s, u"ZIP:0"_s, u"RAR:0"_s, u"CAB:0"_s, u"GCA:22"_s, u"GCA:8"_s,
                                     u"TAR:0"_s, u"ARJ:0"_s, u"BGA:0"_s, u"YZ1:0"_s, u"JAK:0"_s, u"ISH:0"_s,
                                     u"7ZIP:1"_s}));
    }

    void firstClaimWins_data()
    {
        // Each claim is "KIND=answer" and unnamed kinds answer 0; the rows show that an answer of
        // 2 counts as a claim for BGA and YZ1 but not for RAR, where ISH, asked later, wins.
        QTest::addColumn<QStringList>("claims");   // "KIND=answer"
        QTest::addColumn<QString>("kind");
        QTest::newRow("ZIP before TAR") << QStringList{u"TAR=1"_s, u"ZIP=1"_s} << u"ZIP"_s;
        QTest::newRow("LZH before all") << QStringList{u"7ZIP=1"_s, u"LZH=1"_s, u"ZIP=1"_s} << u"LZH"_s;
        QTest::newRow("BGA may answer 2") << QStringList{u"BGA=2"_s, u"7ZIP=1"_s} << u"BGA"_s;
        QTest::newRow("YZ1 may answer 2") << QStringList{u"YZ1=2"_s} << u"YZ1"_s;
        QTest::newRow("RAR's 2 is no claim") << QStringList{u"RAR=2"_s, u"ISH=1"_s} << u"ISH"_s;
        QTest::newRow("nobody") << QStringList{} << QString();
    }
    void firstClaimWins()
    {
        QFETCH(QStringList, claims);
        QFETCH(QString, kind);
        ArchiveCorpus corpus;
        QVERIFY(corpus.write(u"f.bin"_s, "x"));
        QHash<QString, int> answers;
        // section(u'=', 1) takes everything after the first '=', and toInt() gives 0 for a
        // malformed number.
        for (const QString& claim : claims)
            answers.insert(claim.section(u'=', 0, 0), claim.section(u'=', 1).toInt());
        QCOMPARE(fakeSet(nullptr, answers)->F_GetFileKind(corpus.path(u"f.bin"_s)), kind);
    }

    void secondGcaMode()
    {
        ArchiveCorpus corpus;
        QVERIFY(corpus.write(u"f.gca"_s, "x"));
        // TAR claims in every mode, but GCA is asked earlier and claims in its second mode, so the
        // result is GCA; a set that stopped after GCA's first mode would return TAR.
        QCOMPARE(fakeSet(nullptr, {{u"TAR"_s, 1}}, {{u"GCA"_s, 8}})->F_GetFileKind(corpus.path(u"f.gca"_s)), u"GCA"_s);
    }

    void lzhModeBySize_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("mode");
        // The boundary is inclusive: a file of 10,485,760 bytes asks LZH in mode 1, one of
        // 10,485,761 bytes in mode 0. Only the first question is checked.
        QTest::newRow("exactly 10,485,760") << qint64(10485760) << 1;
        QTest::newRow("one byte more") << qint64(10485761) << 0;
    }
    void lzhModeBySize()
    {
        QFETCH(qint64, size);
        QFETCH(int, mode);
        ArchiveCorpus corpus;
        QVERIFY(makeFile(corpus.path(u"big.lzh"_s), size));
        QStringList asked;
        fakeSet(&asked, {})->F_GetFileKind(corpus.path(u"big.lzh"_s));
        QCOMPARE(asked.first(), u"LZH:"_s + QString::number(mode));
    }

    void absentKindsAreNotAsked()
    {
        ArchiveCorpus corpus;
        QVERIFY(corpus.write(u"f.bin"_s, "x"));
        QStringList asked;
        std::vector<std::unique_ptr<clsArchiver>> list;
        auto zip = std::make_unique<FakeArchiver>(u"ZIP"_s, &asked, 1);
        // A back-end with present false is skipped: ZIP would claim the file but is never asked,
        // find() returns null for it, and isPresent() is false for its library and for a name no
        // back-end has.
        zip->present = false;
        list.push_back(std::move(zip));
        list.push_back(std::make_unique<FakeArchiver>(u"TAR"_s, &asked, 1));
        ArchiverSet set(std::move(list));
        QCOMPARE(set.F_GetFileKind(corpus.path(u"f.bin"_s)), u"TAR"_s);
        QCOMPARE(asked, QStringList{u"TAR:0"_s});
        QCOMPARE(set.find(u"ZIP"_s), nullptr);
        QVERIFY(!set.isPresent(u"zip.DLL"_s));
        QVERIFY(set.isPresent(u"TAR.dll"_s));
        QVERIFY(!set.isPresent(u"nothing.dll"_s));
    }

    void splitSets_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("kind");
        // A .000 or .001 file is reported as "000" or "001" only when the next piece exists as a
        // file; otherwise it goes to the back-ends, where the ZIP fake claims everything. A .002
        // is never a first piece, and a folder named x.001 does not count as the next piece.
        QTest::newRow("000 with its 001") << QStringList{u"m.avi.000"_s, u"m.avi.001"_s} << u"m.avi.000"_s << u"000"_s;
        QTest::newRow("001 with its 002") << QStringList{u"m.avi.001"_s, u"m.avi.002"_s} << u"m.avi.001"_s << u"001"_s;
        QTest::newRow("000 alone goes to the back-ends") << QStringList{u"x.000"_s} << u"x.000"_s << u"ZIP"_s;
        QTest::newRow("001 alone goes to the back-ends") << QStringList{u"x.001"_s} << u"x.001"_s << u"ZIP"_s;
        QTest::newRow("002 is no first piece") << QStringList{u"x.002"_s, u"x.003"_s} << u"x.002"_s << u"ZIP"_s;
        QTest::newRow("a folder named like a piece is none")
            << QStringList{u"x.000"_s, u"x.001/inner"_s} << u"x.000"_s << u"ZIP"_s;
    }
    void splitSets()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, subject);
        QFETCH(QString, kind);
        ArchiveCorpus corpus;
        for (const QString& file : files)
            QVERIFY(corpus.write(file, "piece"));
        QCOMPARE(fakeSet(nullptr, {{u"ZIP"_s, 1}})->F_GetFileKind(corpus.path(subject)), kind);
    }

    void systemList()
    {
        // Uses the real back-end list. Rows come out sorted by kind, ZIP has two libraries with
        // find("ZIP") returning the Unzip32.dll one, and "+" or "-" shows isPresent().
        const auto set = ArchiverSet::createSystem();
        QStringList rows;
        for (const auto& backend : set->all())
            rows << backend->kind() + u' ' + backend->libraryName() + (backend->isPresent() ? u" +"_s : u" -"_s);
        QCOMPARE(rows, (QStringList{u"7ZIP 7-zip32.dll +"_s, u"ARJ Unarj32J.dll -"_s, u"BGA Bga32.dll -"_s,
                                    u"CAB Cab32.dll +"_s, u"GCA UnGca32.dll -"_s, u"ISH Ish32.dll -"_s,
                                    u"JAK Jack32.dll -"_s, u"LZH Unlha32.dll +"_s, u"RAR unRar32.dll +"_s,
                                    u"TAR Tar32.dll +"_s, u"YZ1 Yz1.dll -"_s, u"ZIP Unzip32.dll +"_s,
                                    u"ZIP Zip32J.dll +"_s}));
        // front() is the 7ZIP back-end, the first row above.
        QVERIFY(set->all().front()->version() >= 300);
        QCOMPARE(set->find(u"ZIP"_s)->libraryName(), u"Unzip32.dll"_s);
        // No self-extracting module: the packer cannot make Windows programs here.
        QVERIFY(!set->isPresent(u"sfx32gui.dat"_s));
    }

    void realArchives_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("kind");
        QTest::newRow("zip") << u"zip"_s << QStringList{u"-qr"_s, u"t.zip"_s, u"src"_s} << u"t.zip"_s << u"ZIP"_s;
        QTest::newRow("7z (7zz)") << u"7zz"_s << QStringList{u"a"_s, u"-bd"_s, u"t.7z"_s, u"src"_s} << u"t.7z"_s << u"7ZIP"_s;
        QTest::newRow("7z (7z)") << u"7z"_s << QStringList{u"a"_s, u"-bd"_s, u"t.7z"_s, u"src"_s} << u"t.7z"_s << u"7ZIP"_s;
        QTest::newRow("lzh") << u"jlha"_s << QStringList{u"a"_s, u"t.lzh"_s, u"src"_s} << u"t.lzh"_s << u"LZH"_s;
        QTest::newRow("cab") << u"gcab"_s << QStringList{u"-c"_s, u"-z"_s, u"t.cab"_s, u"src/a.txt"_s} << u"t.cab"_s << u"CAB"_s;
        QTest::newRow("tar") << u"tar"_s << QStringList{u"cf"_s, u"t.tar"_s, u"src"_s} << u"t.tar"_s << u"TAR"_s;
        QTest::newRow("tar.gz") << u"tar"_s << QStringList{u"czf"_s, u"t.tgz"_s, u"src"_s} << u"t.tgz"_s << u"TAR"_s;
        QTest::newRow("tar.bz2") << u"tar"_s << QStringList{u"cjf"_s, u"t.tar.bz2"_s, u"src"_s} << u"t.tar.bz2"_s << u"TAR"_s;
        QTest::newRow("tar.xz") << u"tar"_s << QStringList{u"cJf"_s, u"t.tar.xz"_s, u"src"_s} << u"t.tar.xz"_s << u"TAR"_s;
        QTest::newRow("a zip named .lzh") << u"zip"_s << QStringList{u"-qr"_s, u"t.lzh"_s, u"src"_s} << u"t.lzh"_s << u"ZIP"_s;
        // Compressed files with no tar inside are still reported as TAR.
        QTest::newRow("gzip of no tar") << u"gzip"_s << QStringList{u"-k"_s, u"src/a.txt"_s} << u"src/a.txt.gz"_s << u"TAR"_s;
        QTest::newRow("bzip2 of no tar") << u"bzip2"_s << QStringList{u"-k"_s, u"src/a.txt"_s} << u"src/a.txt.bz2"_s << u"TAR"_s;
        // The true command makes nothing and only lets the row pass the tool check, so a plain
        // text file is tested and expected to get no kind.
        QTest::newRow("plain text") << u"true"_s << QStringList{} << u"src/a.txt"_s << QString();
    }
    void realArchives()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QFETCH(QString, archive);
        QFETCH(QString, kind);
        // Each row needs its own packer; a missing one skips only that row.
        if (!ArchiveCorpus::has(tool))
            QSKIP("the packer is not installed");
        ArchiveCorpus corpus;
        QVERIFY(corpus.makeSource());
        QVERIFY(corpus.run(tool, arguments));
        QCOMPARE(ArchiverSet::createSystem()->F_GetFileKind(corpus.path(archive)), kind);
    }

    // Files two kinds would claim go to the kind asked first.
    void ambiguousFiles_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("kind");
        QTest::newRow("LZH with a ZIP appended") << u"t.lzh"_s << u"t.zip"_s << u"LZH"_s;
        QTest::newRow("program with a ZIP appended") << u"stub.exe"_s << u"t.zip"_s << u"ZIP"_s;
        QTest::newRow("7z with a ZIP appended") << u"t.7z"_s << u"t.zip"_s << u"ZIP"_s;
    }
    void ambiguousFiles()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, kind);
        // Every row needs all three packers, because the corpus builds all three archives before
        // joining the pair the row names.
        for (const QString& tool : {u"zip"_s, u"jlha"_s, u"7zz"_s}) {
            if (!ArchiveCorpus::has(tool))
                QSKIP("a packer is not installed");
        }
        ArchiveCorpus corpus;
        QVERIFY(corpus.makeSource());
        QVERIFY(corpus.run(u"zip"_s, {u"-qr"_s, u"t.zip"_s, u"src"_s}));
        QVERIFY(corpus.run(u"jlha"_s, {u"a"_s, u"t.lzh"_s, u"src"_s}));
        QVERIFY(corpus.run(u"7zz"_s, {u"a"_s, u"-bd"_s, u"t.7z"_s, u"src"_s}));
        // The explicit length 4 keeps the embedded zero byte, where the C-string constructor would
        // stop.
        QVERIFY(corpus.write(u"stub.exe"_s, QByteArray("MZ\x90\0", 4) + QByteArray(4000, '\x11')));
        QFile a(corpus.path(first));
        QFile b(corpus.path(second));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // The joined file is the first file's bytes followed by the second's. LZH beats ZIP
        // because it is asked first, while a ZIP after a 7z is found as ZIP because ZIP is asked
        // before 7ZIP.
        QVERIFY(corpus.write(u"joined.bin"_s, a.readAll() + b.readAll()));
        QCOMPARE(ArchiverSet::createSystem()->F_GetFileKind(corpus.path(u"joined.bin"_s)), kind);
    }
};

// Runs without a GUI application, since no widgets are involved.
QTEST_GUILESS_MAIN(tst_ArchiverSet)
#include "tst_ArchiverSet.moc"
