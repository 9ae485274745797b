/*
 * Tests ArchiveExtraction over an ArchiverSet at three levels: pure checks of the destination and
 * command-line text, checks against a single FakeArchiver that show which request a back-end
 * receives and which cases are refused, and end-to-end runs through createSystem() on archives
 * built by real packers or by make_corpus.py. F_Extract appends to a log string passed by the
 * caller, and the tests split it on CRLF to read the failure heading and one reason per row.
 * F_Extract can return true while the log records a failure; a refused single entry returns false
 * and sets warning() instead.
 */
#include "archive/ArchiveExtraction.h"
#include "archive/ArchiverSet.h"

#include "ArchiveCorpus.h"
#include "FakeArchiver.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTest>

#include <clocale>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Ownership of the fake passes to the set; tests read the fake through a pointer taken before the
// move.
std::unique_ptr<ArchiverSet> setOf(std::unique_ptr<FakeArchiver> fake)
{
    std::vector<std::unique_ptr<clsArchiver>> list;
    list.push_back(std::move(fake));
    return std::make_unique<ArchiverSet>(std::move(list));
}

// Returns the text "<missing>" for an unreadable file, so a comparison fails with a readable value
// instead of matching empty content.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every path under a folder, relative, links not followed.
QStringList tree(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

} // namespace

class tst_ArchiveExtraction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Takes the user's locale from the environment, so the name-encoding tests run as they would
    // for a user.
    void initTestCase() { std::setlocale(LC_ALL, ""); }

    // Modes 1 and 3 add a folder named after the archive; modes 1 and 2 place the output beside
    // the archive, 3 and 4 in the chosen folder. The folder name drops only the last extension, so
    // x.tar.gz gives x.tar; the dot in the parent a.b is ignored, and a name without a dot is used
    // whole.
    void destination_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("destination");
        QTest::newRow("1: beside, own folder") << u"/h/a.b/x.tar.gz"_s << 1 << u"/c"_s << u"/h/a.b/x.tar/"_s;
        QTest::newRow("2: beside") << u"/h/a.b/x.tar.gz"_s << 2 << u"/c"_s << u"/h/a.b/"_s;
        QTest::newRow("3: chosen, own folder") << u"/h/x.zip"_s << 3 << u"/c/d"_s << u"/c/d/x/"_s;
        // A trailing slash on the chosen folder is not doubled.
        QTest::newRow("3: chosen with slash") << u"/h/x.zip"_s << 3 << u"/c/d/"_s << u"/c/d/x/"_s;
        QTest::newRow("4: chosen") << u"/h/x.zip"_s << 4 << u"/c/d"_s << u"/c/d/"_s;
        QTest::newRow("name without a dot") << u"/h/archive"_s << 3 << u"/c"_s << u"/c/archive/"_s;
    }
    void destination()
    {
        QFETCH(QString, archive);
        QFETCH(int, mode);
        QFETCH(QString, chosen);
        QFETCH(QString, destination);
        QCOMPARE(ArchiveExtraction::F_Destination(archive, mode, chosen), destination);
    }

    // Each kind has its own argument order. An empty entry becomes "*.*" for the kinds that take a
    // pattern, the ARJ, RAR, GCA, ISH and JAK rows have no entry part at all, and ISH and JAK
    // leave the blank path unquoted.
    void commandLine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("line");
        // P = /a b/x.arc (a blank), D = /d/ (none).
        QTest::newRow("LZH") << u"LZH"_s << QString() << u"x -d1 -y1 \"/a b/x.arc\" /d/ *.*"_s;
        QTest::newRow("LZH one entry") << u"LZH"_s << u"s p.txt"_s << u"x -d1 -y1 \"/a b/x.arc\" /d/ \"s p.txt\""_s;
        QTest::newRow("ZIP") << u"ZIP"_s << QString() << u"-x -o -q \"/a b/x.arc\" /d/ *.*"_s;
        // An entry that looks like an option is passed on as plain text; entry names are quoted
        // only when they hold a blank.
        QTest::newRow("ZIP one entry") << u"ZIP"_s << u"-x"_s << u"-x -o -q \"/a b/x.arc\" /d/ -x"_s;
        QTest::newRow("CAB") << u"CAB"_s << QString() << u"-x -o -q \"/a b/x.arc\" /d/ *.*"_s;
        QTest::newRow("BGA") << u"BGA"_s << QString() << u"-x -n \"/a b/x.arc\" /d/ *.*"_s;
        QTest::newRow("TAR") << u"TAR"_s << u"e.txt"_s << u"xvfo \"/a b/x.arc\" /d/ e.txt"_s;
        QTest::newRow("YZ1") << u"YZ1"_s << QString() << u"x \"/a b/x.arc\" /d/ *.*"_s;
        // 7ZIP puts the destination right after -o, with its trailing slash removed.
        QTest::newRow("7ZIP") << u"7ZIP"_s << QString() << u"x \"/a b/x.arc\" -o/d *.*"_s;
        QTest::newRow("ARJ") << u"ARJ"_s << QString() << u"-x \"/a b/x.arc\" /d/"_s;
        QTest::newRow("RAR") << u"RAR"_s << QString() << u"-x \"/a b/x.arc\" /d/"_s;
        QTest::newRow("GCA") << u"GCA"_s << QString() << u"e \"/a b/x.arc\" /d/"_s;
        QTest::newRow("ISH") << u"ISH"_s << QString() << u"/a b/x.arc /f=/d/"_s;
        QTest::newRow("JAK") << u"JAK"_s << QString() << u"/a b/x.arc /d/"_s;
    }
    void commandLine()
    {
        QFETCH(QString, kind);
        QFETCH(QString, entry);
        QFETCH(QString, line);
        QCOMPARE(ArchiveExtraction::F_CommandLine(kind, u"/a b/x.arc"_s, u"/d/"_s, entry), line);
    }

    // Here only D has a blank: ZIP and GCA quote just the destination, while LZH and 7ZIP always
    // quote the archive path.
    void commandLineQuotesOnlyBlanks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("line");
        QTest::newRow("ZIP quotes P only with a blank") << u"ZIP"_s << u"-x -o -q /a/x.zip \"/d e/\" *.*"_s;
        QTest::newRow("LZH quotes P always") << u"LZH"_s << u"x -d1 -y1 \"/a/x.zip\" \"/d e/\" *.*"_s;
        QTest::newRow("7ZIP drops the slash inside the quotes") << u"7ZIP"_s << u"x \"/a/x.zip\" -o\"/d e\" *.*"_s;
        QTest::newRow("GCA") << u"GCA"_s << u"e /a/x.zip \"/d e/\""_s;
    }
    void commandLineQuotesOnlyBlanks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, line);
        QCOMPARE(ArchiveExtraction::F_CommandLine(kind, u"/a/x.zip"_s, u"/d e/"_s, QString()), line);
    }

    // For the refused kinds, F_Extract returns false, sets warning() and sends no request; in
    // every row the log stays empty.
    void singleEntryRefusedByKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("refused");
        for (const QString& kind : {u"ARJ"_s, u"GCA"_s, u"ISH"_s, u"JAK"_s, u"RAR"_s})
            QTest::newRow(qPrintable(kind)) << kind << true;
        for (const QString& kind : {u"LZH"_s, u"ZIP"_s, u"7ZIP"_s, u"TAR"_s})
            QTest::newRow(qPrintable(kind)) << kind << false;
    }
    void singleEntryRefusedByKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, refused);
        ArchiveCorpus corpus;
        QVERIFY(corpus.write(u"x.arc"_s, "x"));
        // Answer 1 makes checkArchive claim the file, so the fake's kind alone decides the
        // outcome.
        auto fake = std::make_unique<FakeArchiver>(kind, nullptr, 1);
        FakeArchiver* seen = fake.get();
        const auto set = setOf(std::move(fake));
        ArchiveExtraction extraction(*set);
        QString log;
        // Mode 2 extracts beside the archive, so no chosen folder is needed.
        QCOMPARE(extraction.F_Extract(corpus.path(u"x.arc"_s), 2, QString(), u"e.txt"_s, log), !refused);
        QCOMPARE(extraction.warning(), refused ? u"このファイル形式の「単解凍」機能は未対応です。"_s : QString());
        QCOMPARE(seen->requests.size(), refused ? 0 : 1);
        QCOMPARE(log, QString());
    }

    // The back-end gets the names as fields; the command-line text only rides along.
    void structuredRequest()
    {
        ArchiveCorpus corpus;
        // A name shaped like options and a pattern; the request fields must carry it verbatim.
        const QString archive = u"-r *.zip"_s;
        QVERIFY(corpus.write(archive, "x"));
        auto fake = std::make_unique<FakeArchiver>(u"ZIP"_s, nullptr, 1);
        FakeArchiver* seen = fake.get();
        const auto set = setOf(std::move(fake));
        ArchiveExtraction extraction(*set);
        QString log;
        QVERIFY(extraction.F_Extract(corpus.path(archive), 3, corpus.path(u"to -o"_s), u"* -d.txt"_s, log));
        QCOMPARE(seen->requests.size(), 1);
        const ArchiveRequest& request = seen->requests.first();
        QCOMPARE(request.action, ArchiveRequest::Action::Extract);
        QCOMPARE(request.archivePath, corpus.path(archive));
        QCOMPARE(request.destination, corpus.path(u"to -o/-r */"_s));
        QCOMPARE(request.entryName, u"* -d.txt"_s);
        // The command-line text is still built, with each part quoted because each holds a blank.
        QCOMPARE(request.commandLine, u"-x -o -q \""_s + corpus.path(archive) + u"\" \""_s
                                          + corpus.path(u"to -o/-r */"_s) + u"\" \"* -d.txt\""_s);
    }

    // Every row is logged as a failure while F_Extract still returns true; the log keeps its
    // earlier text and gains the path, the reason and a blank line.
    void unsupportedFiles_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown kind") << QStringList{u"x.arc"_s} << 2 << u"このファイル形式は未対応です。"_s;
        QTest::newRow("first piece of a split set")
            << QStringList{u"x.arc"_s, u"x.001"_s, u"x.002"_s} << 2 << u"このファイル形式は未対応です。"_s;
        QTest::newRow("chosen folder missing") << QStringList{u"x.arc"_s} << 4 << u"指定フォルダが見つかりません。"_s;
    }
    void unsupportedFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(int, mode);
        QFETCH(QString, reason);
        ArchiveCorpus corpus;
        for (const QString& file : files)
            QVERIFY(corpus.write(file, "x"));
        const QString subject = corpus.path(files.last());
        // A kind claimed only for x.arc, so the split piece's kind comes from its name.
        auto fake = std::make_unique<FakeArchiver>(u"ZIP"_s, nullptr, 0);
        // Every check is answered 0, whatever the mode.
        fake->answerFor = [](int) { return 0; };
        // Mode 4 needs a claimed archive, so the missing chosen folder is the reason that gets
        // logged.
        if (mode == 4)
            fake = std::make_unique<FakeArchiver>(u"ZIP"_s, nullptr, 1);
        const auto set = setOf(std::move(fake));
        ArchiveExtraction extraction(*set);
        QString log = u"earlier\r\n"_s;
        // With a split set the subject is x.001, not files.last().
        const QString piece = files.size() > 1 ? corpus.path(u"x.001"_s) : subject;
        QVERIFY(extraction.F_Extract(piece, mode, QString(), QString(), log));
        QCOMPARE(log, u"earlier\r\n"_s + piece + u" の解凍失敗！\r\n"_s + reason + u"\r\n\r\n"_s);
    }

    // Each row builds an archive of the sample tree with a real packer, and the system back-ends
    // must extract it in mode 1.
    void extractsEachKind_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("archive");
        QTest::newRow("zip") << u"zip"_s << QStringList{u"-qr"_s, u"t.zip"_s, u"src"_s} << u"t.zip"_s;
        QTest::newRow("7z") << u"7zz"_s << QStringList{u"a"_s, u"-bd"_s, u"t.7z"_s, u"src"_s} << u"t.7z"_s;
        QTest::newRow("lzh") << u"jlha"_s << QStringList{u"a"_s, u"t.lzh"_s, u"src/a.txt"_s, u"src/sub/b.txt"_s} << u"t.lzh"_s;
        QTest::newRow("cab") << u"gcab"_s << QStringList{u"-c"_s, u"-z"_s, u"t.cab"_s, u"src/a.txt"_s, u"src/sub/b.txt"_s} << u"t.cab"_s;
        QTest::newRow("tar.xz") << u"tar"_s << QStringList{u"cJf"_s, u"t.txz"_s, u"src"_s} << u"t.txz"_s;
        // xz compresses src/a.txt alone into src/a.txt.xz, giving a compressed file that holds no
        // tar.
        QTest::newRow("xz of no tar") << u"xz"_s << QStringList{u"src/a.txt"_s} << u"src/a.txt.xz"_s;
    }
    void extractsEachKind()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QFETCH(QString, archive);
        if (!ArchiveCorpus::has(tool))
            QSKIP("the packer is not installed");
        ArchiveCorpus corpus;
        QVERIFY(corpus.makeSource());
        QVERIFY(corpus.run(tool, arguments));
        const auto set = ArchiverSet::createSystem();
        ArchiveExtraction extraction(*set);
        QString log;
        QVERIFY(extraction.F_Extract(corpus.path(archive), 1, QString(), QString(), log));
        QCOMPARE(log, QString());
        if (tool == u"xz"_s) {   // one file, named after the compressed one
            QCOMPARE(tree(corpus.path(u"src/a.txt"_s)), QStringList{u"a.txt"_s});
            QCOMPARE(contents(corpus.path(u"src/a.txt/a.txt"_s)), QByteArray("alpha\n"));
            return;
        }
        // completeBaseName drops only the last suffix, e.g. t.txz gives t, so the files land in
        // t/src/.
        const QString out = corpus.path(QFileInfo(archive).completeBaseName() + u"/src/"_s);
        QCOMPARE(contents(out + u"a.txt"_s), QByteArray("alpha\n"));
        QCOMPARE(contents(out + u"sub/b.txt"_s), QByteArray(3000, 'b'));
    }

    // Files get the names the listing shows, in UTF-8, whatever encoding the archive used.
    void namesOnDisk_data()
    {
        // make_corpus.py writes the names in the encodings the row names; written is the expected
        // tree under the folder n.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("zip, code page 932") << u"zip-cp932"_s << QStringList{u"日本語.txt"_s, u"表示"_s, u"表示/ソ.txt"_s};
        QTest::newRow("lzh, code page 932") << u"lzh-cp932"_s << QStringList{u"日本語.txt"_s, u"表.txt"_s};
        QTest::newRow("lzh, UTF-8 then code page 932") << u"lzh-mixed"_s << QStringList{u"a.txt"_s, u"ユ.txt"_s, u"表.txt"_s};
    }
    void namesOnDisk()
    {
        QFETCH(QString, what);
        QFETCH(QStringList, written);
        ArchiveCorpus corpus;
        QVERIFY(corpus.make(what, u"n.bin"_s));
        const auto set = ArchiverSet::createSystem();
        ArchiveExtraction extraction(*set);
        QString log;
        QVERIFY(extraction.F_Extract(corpus.path(u"n.bin"_s), 1, QString(), QString(), log));
        QCOMPARE(log, QString());
        // n is the folder of n.bin, named after the archive without its extension.
        QCOMPARE(tree(corpus.path(u"n"_s)), written);
    }

    // Each hostile entry must be refused with its own logged reason while the other entries are
    // still written; the whole corpus is checked, so nothing may land outside box/h.
    void hostileTar()
    {
        ArchiveCorpus corpus;
        QVERIFY(corpus.make(u"tar-hostile"_s, u"box/h.tar"_s));
        const auto set = ArchiverSet::createSystem();
        ArchiveExtraction extraction(*set);
        QString log;
        QVERIFY(extraction.F_Extract(corpus.path(u"box/h.tar"_s), 1, QString(), QString(), log));
        // Nothing but the archive and its folder anywhere in the corpus.
        const QStringList outside = tree(corpus.path(QString()));
        for (const QString& path : outside)
            QVERIFY2(path.startsWith(u"box/h/"_s) || path == u"box/h.tar"_s || path == u"box/h"_s || path == u"box"_s,
                     qPrintable(path));
        const QString out = corpus.path(u"box/h/"_s);
        QCOMPARE(tree(out), (QStringList{u"in"_s, u"in/link"_s, u"l"_s, u"l/tmp"_s, u"l/tmp/through"_s,
                                         u"ok.txt"_s, u"same"_s, u"suid"_s}));
        QCOMPARE(contents(out + u"same"_s), QByteArray("fine"));
        QCOMPARE(contents(out + u"in/link"_s), QByteArray("fine"));
        // l ends up as a plain folder, not as the refused outward link, and l/tmp/through sits
        // inside it.
        QVERIFY(!QFileInfo(out + u"l"_s).isSymLink());
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(out + u"suid"_s).constData(), &status), 0);
        // The mode keeps no bits above 0777, so any set-id or sticky bits stored in the archive
        // are not applied.
        QCOMPARE(status.st_mode & 07777, mode_t(0755));

        // The rows are the heading, one row per refused entry in the order listed, then two empty
        // parts from the closing CRLF pair.
        const QStringList rows = log.split(u"\r\n"_s);
        QCOMPARE(rows.first(), corpus.path(u"box/h.tar"_s) + u" の解凍失敗！"_s);
        QCOMPARE(rows.mid(1), (QStringList{
            u"../x：「..」を含む名前は解凍しません。"_s,
            u"/abs：絶対パスの名前は解凍しません。"_s,
            u"a/../../x2：「..」を含む名前は解凍しません。"_s,
            u"../x3：「..」を含む名前は解凍しません。"_s,
            u"l：解凍先の外を指すシンボリックリンクは作りません。"_s,
            u"out：解凍先の外を指すシンボリックリンクは作りません。"_s,
            u"hard：解凍先の外を指すハードリンクは作りません。"_s,
            u"dev：デバイスファイル・名前付きパイプ・ソケットは解凍しません。"_s,
            u"fifo：デバイスファイル・名前付きパイプ・ソケットは解凍しません。"_s,
            QString(), QString()}));
    }

    // A folder of the destination that is a link to elsewhere does not let a hard link reach there.
    void hardLinkThroughLinkedFolder()
    {
        ArchiveCorpus corpus;
        QVERIFY(corpus.make(u"tar-link-through-folder"_s, u"h.tar"_s));
        QVERIFY(corpus.write(u"elsewhere/secret"_s, "secret"));
        QVERIFY(QDir().mkpath(corpus.path(u"out"_s)));
        // out/up is a real link to elsewhere, so a hard link whose name runs through up would
        // reach outside the destination.
        QVERIFY(QFile::link(corpus.path(u"elsewhere"_s), corpus.path(u"out/up"_s)));
        const auto set = ArchiverSet::createSystem();
        ArchiveExtraction extraction(*set);
        QString log;
        // Mode 4 extracts straight into out, where the link already lives.
        QVERIFY(extraction.F_Extract(corpus.path(u"h.tar"_s), 4, corpus.path(u"out"_s), QString(), log));
        QVERIFY(!QFileInfo::exists(corpus.path(u"out/via/secret"_s)));
        QCOMPARE(log.split(u"\r\n"_s).value(1), u"via/secret：解凍先の外を指すハードリンクは作りません。"_s);
    }

    // Three hostile zip entries are refused; only ok.txt is written and nothing leaves box/h.
    void hostileZip()
    {
        ArchiveCorpus corpus;
        QVERIFY(corpus.make(u"zip-hostile"_s, u"box/h.zip"_s));
        const auto set = ArchiverSet::createSystem();
        ArchiveExtraction extraction(*set);
        QString log;
        QVERIFY(extraction.F_Extract(corpus.path(u"box/h.zip"_s), 1, QString(), QString(), log));
        QCOMPARE(tree(corpus.path(QString())), (QStringList{u"box"_s, u"box/h"_s, u"box/h.zip"_s, u"box/h/ok.txt"_s}));
        QCOMPARE(log.count(u"解凍しません。"_s), 3);
    }

    // "*.txt" is one entry's name, not a pattern; names beginning with a dash are only names.
    void singleEntryByExactName_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("star") << u"w/*.txt"_s << QStringList{u"w"_s, u"w/*.txt"_s};
        QTest::newRow("dash") << u"w/-x"_s << QStringList{u"w"_s, u"w/-x"_s};
        QTest::newRow("blank") << u"w/a b.txt"_s << QStringList{u"w"_s, u"w/a b.txt"_s};
    }
    void singleEntryByExactName()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, written);
        if (!ArchiveCorpus::has(u"zip"_s))
            QSKIP("zip is not installed");
        ArchiveCorpus corpus;
        // w/a.txt is a decoy that the star must not match; each file holds its own name as its
        // contents.
        for (const QString& name : {u"w/*.txt"_s, u"w/-x"_s, u"w/a b.txt"_s, u"w/a.txt"_s})
            QVERIFY(corpus.write(name, name.toUtf8()));
        QVERIFY(corpus.run(u"zip"_s, {u"-qr"_s, u"t.zip"_s, u"w"_s}));
        const auto set = ArchiverSet::createSystem();
        ArchiveExtraction extraction(*set);
        QString log;
        QVERIFY(extraction.F_Extract(corpus.path(u"t.zip"_s), 3, corpus.path(u"out"_s), entry, log));
        QCOMPARE(log, QString());
        // Only the requested entry and its folder appear under out/t.
        QCOMPARE(tree(corpus.path(u"out/t"_s)), written);
        QCOMPARE(contents(corpus.path(u"out/t/"_s + entry)), entry.toUtf8());

        QVERIFY(extraction.F_Extract(corpus.path(u"t.zip"_s), 3, corpus.path(u"out"_s), u"w/*"_s, log));
        QCOMPARE(log.split(u"\r\n"_s).value(1), u"w/*：書庫にありません。"_s);
    }

    void stop_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<int>("answerFalse");   // polls answered "go on" before the stop
        QTest::addColumn<int>("written");       // files afterwards, each complete
        // The folder entry takes the first poll.
        QTest::newRow("between entries") << 10 << 10 << 3 << 2;
        // A big entry asks again while its data is copied, so it stops inside.
        QTest::newRow("inside a big entry") << 1 << 16 * 1048576 << 2 << 0;
    }
    // The stop callback answers "go on" for the first answerFalse polls. The poll count must end
    // exactly one past that number, and every file left behind must be complete.
    void stop()
    {
        QFETCH(int, files);
        QFETCH(int, fileSize);
        QFETCH(int, answerFalse);
        QFETCH(int, written);
        if (!ArchiveCorpus::has(u"tar"_s))
            QSKIP("tar is not installed");
        ArchiveCorpus corpus;
        for (int i = 0; i < files; ++i)
            QVERIFY(corpus.write(u"s/f%1"_s.arg(i), QByteArray(fileSize, 'x')));
        QVERIFY(corpus.run(u"tar"_s, {u"cf"_s, u"t.tar"_s, u"s"_s}));
        const auto set = ArchiverSet::createSystem();
        ArchiveExtraction extraction(*set);
        QString log;
        int polls = 0;
        // ++polls > answerFalse: with answerFalse 3, polls 1 to 3 go on and poll 4 stops.
        QVERIFY(extraction.F_Extract(corpus.path(u"t.tar"_s), 3, corpus.path(u"out"_s), QString(), log,
                                     [&] { return ++polls > answerFalse; }));
        QVERIFY2(log.contains(u"解凍を中止しました。"_s), qPrintable(log));
        QCOMPARE(polls, answerFalse + 1);
        int present = 0;
        for (int i = 0; i < files; ++i) {
            const QFileInfo file(corpus.path(u"out/t/s/f%1"_s.arg(i)));
            if (file.exists()) {
                ++present;
                QCOMPARE(file.size(), fileSize);
                QCOMPARE(contents(file.filePath()), QByteArray(fileSize, 'x'));
            }
        }
        // In row one the folder takes poll 1 and two files take polls 2 and 3, so two files exist
        // before poll 4 stops; in row two the stop comes inside the one big file, leaving no file
        // at all.
        QCOMPARE(present, written);
    }

    void failuresAreLoggedWithReason_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        // A chosen folder below a regular file cannot be created.
        QTest::newRow("destination under a file") << u"blocked"_s << u"を作成できません。"_s;
        // A truncated gzip stream fails part way through; its reason row holds a full-width
        // parenthesis.
        QTest::newRow("damaged archive") << u"damaged"_s << u"（"_s;
    }
    void failuresAreLoggedWithReason()
    {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        if (!ArchiveCorpus::has(u"tar"_s))
            QSKIP("tar is not installed");
        ArchiveCorpus corpus;
        QVERIFY(corpus.makeSource());
        // Noise does not compress, so the first half of the archive still holds the first entries.
        QByteArray noise(300000, Qt::Uninitialized);
        // Seed 7 keeps the noise the same on every run.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        QVERIFY(corpus.write(u"src/big.bin"_s, noise));
        QVERIFY(corpus.run(u"tar"_s, {u"czf"_s, u"t.tgz"_s, u"src/a.txt"_s, u"src/big.bin"_s}));
        QVERIFY(corpus.write(u"file"_s, "a file"));
        QString chosen = corpus.path(u"file/below"_s);
        if (setup == u"damaged"_s) {
            QFile archive(corpus.path(u"t.tgz"_s));
            QVERIFY(archive.open(QIODevice::ReadWrite));
            QVERIFY(archive.resize(archive.size() / 2));
            chosen = corpus.path(u"out"_s);
        }
        const auto set = ArchiverSet::createSystem();
        ArchiveExtraction extraction(*set);
        QString log;
        QVERIFY(extraction.F_Extract(corpus.path(u"t.tgz"_s), 4, chosen, QString(), log));
        const QStringList rows = log.split(u"\r\n"_s);
        QCOMPARE(rows.first(), corpus.path(u"t.tgz"_s) + u" の解凍失敗！"_s);
        QVERIFY2(rows.value(1).contains(reason), qPrintable(log));
        // Every failure block ends with an empty line.
        QVERIFY(log.endsWith(u"\r\n\r\n"_s));
    }
};

QTEST_GUILESS_MAIN(tst_ArchiveExtraction)
#include "tst_ArchiveExtraction.moc"
