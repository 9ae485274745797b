// Archives are read back with tools that share no code with the writer: GNU tar, 7z, python3's
// zipfile, gcab and cabextract.
#include "archive/ArchiveCreator.h"
#include "archive/CompCommandLine.h"
#include "archive/CompKind.h"
#include "archive/CompProposal.h"
#include "archive/CreatorWalk.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using TestFiles::put;
using TestFiles::contents;

// Result of one external tool run: code stays -1 when the tool timed out or did not exit normally,
// otherwise it is the exit code; out holds stdout and stderr merged.
struct Run {
    int code = -1;
    QByteArray out;
};

// Runs program inside folder and waits up to 60 seconds; the output is read only after the wait,
// so out holds everything the tool wrote up to then.
Run tool(const QString& folder, const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The readers judge names in UTF-8 whatever locale the writer ran in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run run;
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        run.code = process.exitCode();
    run.out = process.readAll();
    return run;
}

// True when the program is found on PATH; used to skip a test whose reader is not installed.
bool have(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Every file and link below a folder as "name" or "name -> target", folders as "name/".
QStringList treeOf(const QString& root)
{
    QStringList names;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString name = QDir(root).relativeFilePath(info.filePath());
        // A link is shown by the last path part of its target, so "link -> メモ.txt" matches whether
        // the target was stored absolute or relative.
        if (info.isSymLink())
            names.append(name + u" -> "_s + info.symLinkTarget().section(u'/', -1));
        else if (info.isDir())
            names.append(name + u'/');
        else
            names.append(name);
    }
    // Sorted so that comparisons do not depend on directory order.
    names.sort();
    return names;
}

// Runs one whole creation synchronously through run() and hands back the log and the error only
// when asked. replace defaults to false, so an existing archive of that name makes the creation
// fail unless a test passes true.
ArchiveCreator::State create(int kind, int mode, const QString& source, const QString& archive,
                             bool replace = false, QStringList* log = nullptr, QString* error = nullptr)
{
    ArchiveCreator creator;
    // The braces fill the request in order: kind, mode (0 packs a folder, 1 a single file in these
    // tests), source, archive, replace.
    creator.start({kind, mode, source, archive, replace});
    const ArchiveCreator::State state = creator.run();
    if (log)
        *log = creator.log();
    if (error)
        *error = creator.error();
    return state;
}

}  // namespace

class tst_ArchiveCreator : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // A folder with a Japanese name holding text, an empty file, a subfolder, an empty folder,
    // a link and a pipe.
    QString makeSource(const QString& where)
    {
        // The folder name mixes Japanese text and a blank, so the writer has to carry both
        // non-ASCII names and blanks.
        const QString src = where + u"/日本語 フォルダ"_s;
        if (!QDir().mkpath(src + u"/サブ"_s) || !QDir().mkpath(src + u"/空"_s))
            return {};
        // 500 CRLF lines give a multi-line text; "end" after 300000 'x' bytes lets a comparison
        // catch a truncated tail.
        if (!put(src + u"/メモ.txt"_s, "こんにちは\r\n"_ba.repeated(500)) || !put(src + u"/empty.bin"_s, {})
            || !put(src + u"/サブ/data.bin"_s, QByteArray(300000, 'x') + "end"))
            return {};
        // The link is relative and points at メモ.txt in the same folder.
        if (!QFile::link(u"メモ.txt"_s, src + u"/link"_s))
            return {};
        // A named pipe the creator must not read; readBack expects the log to name it.
        if (::mkfifo(QFile::encodeName(src + u"/pipe"_s).constData(), 0600) != 0)
            return {};
        return src;
    }

private Q_SLOTS:
    // Kind numbers index the kind table. The rows show, for example, that kinds 8 to 11 always
    // quote the archive and the folder while the other kinds quote only a path with a blank, and
    // that folder mode ends in "*.*" (yz1 uses "*") while file mode ends in the file's name.
    void commandLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        const QString a = u"/d/x.lzh"_s;
        QTest::newRow("lzh folder") << 0 << 0 << a << u"/s/"_s << u"a -d1 -r2 -x1 -jp1 -o2 /d/x.lzh /s/ *.*"_s;
        QTest::newRow("lzh file") << 0 << 1 << a << u"/s/f.txt"_s << u"a -y1 -h2 -jm2 /d/x.lzh /s/ f.txt"_s;
        QTest::newRow("zip blanks") << 2 << 1 << u"/my d/x.zip"_s << u"/my s/a b.txt"_s
                                    << u"-r \"/my d/x.zip\" \"/my s/\" \"a b.txt\""_s;
        QTest::newRow("zip folder") << 2 << 0 << u"/d/x.zip"_s << u"/s/"_s << u"-r /d/x.zip /s/ *.*"_s;
        QTest::newRow("cab folder") << 4 << 0 << u"/d/x.cab"_s << u"/s/"_s << u"-a -r -mz /d/x.cab /s/ *.*"_s;
        QTest::newRow("gza folder") << 6 << 0 << u"/d/x.gza"_s << u"/s/"_s << u"a -a -m1 -l9 -r /d/x.gza /s/ *.*"_s;
        QTest::newRow("bza file") << 7 << 1 << u"/d/x.bza"_s << u"/s/f"_s << u"a -m2 -l9 /d/x.bza /s/ f"_s;
        QTest::newRow("tar quotes always") << 8 << 1 << u"/d/x.tar"_s << u"/s/f"_s << u"-cv -f \"/d/x.tar\" \"/s/\" \"f\""_s;
        QTest::newRow("bz2 folder") << 9 << 0 << u"/d/x.bz2"_s << u"/s/"_s << u"-cv -B9 -f \"/d/x.bz2\" \"/s/\" *.*"_s;
        QTest::newRow("tgz folder") << 10 << 0 << u"/d/x.tgz"_s << u"/s/"_s << u"-cv -z9 -f \"/d/x.tgz\" \"/s/\" *.*"_s;
        QTest::newRow("gz file") << 11 << 1 << u"/d/x.gz"_s << u"/s/f"_s << u"-cv -G -f \"/d/x.gz\" \"/s/\" \"f\""_s;
        // Kind 11 packs a single file only, so folder mode yields an empty command line.
        QTest::newRow("gz folder has none") << 11 << 0 << u"/d/x.gz"_s << u"/s/"_s << QString();
        QTest::newRow("yz1 folder") << 12 << 0 << u"/d/x.yz1"_s << u"/s/"_s << u"c -r2 -x1 /d/x.yz1 /s/ *"_s;
        // yz1 keeps the file as one path instead of splitting it into folder and name, so the
        // blank makes the whole path quoted.
        QTest::newRow("yz1 file") << 12 << 1 << u"/d/x.yz1"_s << u"/s t/f"_s << u"c -r2 -x1 /d/x.yz1 \"/s t/f\""_s;
        QTest::newRow("7z folder") << 13 << 0 << u"/d/x.7z"_s << u"/s/"_s << u"a -r -t7z -m0=LZMA /d/x.7z /s/ *.*"_s;
        // Only 7z file mode adds -ms=off, and it comes after the name.
        QTest::newRow("7z file") << 13 << 1 << u"/d/x.7z"_s << u"/s/f"_s << u"a -t7z -m0=LZMA /d/x.7z /s/ f -ms=off"_s;
    }
    void commandLines()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(QString, archive);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QCOMPARE(CompCommandLine::F_Text(kind, mode, archive, source), expected);
    }

    // F_SfxText takes the archive's folder from its path, e.g. "/d e/x.lzh" gives "/d e/", quoted
    // because of the blank; kind 2 gives no text at all.
    void sfxLines()
    {
        QCOMPARE(CompCommandLine::F_SfxText(1, u"/d e/x.lzh"_s), u"s -gw1 \"/d e/x.lzh\" \"/d e/\""_s);
        QCOMPARE(CompCommandLine::F_SfxText(5, u"/d/x.cab"_s), u"-f /d/x.cab /d/"_s);
        QCOMPARE(CompCommandLine::F_SfxText(3, u"/d/x.zip"_s), u"--sfx /d/x.zip"_s);
        QCOMPARE(CompCommandLine::F_SfxText(2, u"/d/x.zip"_s), QString());
    }

    // source ends in "/" for a folder. destination is the parent folder, except at a mount root or
    // at "/", where the archive stays inside the folder. name drops the extension and becomes
    // "root" for "/".
    void proposal_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("mountRoot");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("file") << u"/home/u/doc/report.txt"_s << 1 << QString() << u"/home/u/doc/report.txt"_s
                              << u"/home/u/doc/"_s << u"report"_s << u"ファイルの圧縮"_s;
        QTest::newRow("file without extension") << u"/home/u/README"_s << 1 << QString() << u"/home/u/README"_s
                                                << u"/home/u/"_s << u"README"_s << u"ファイルの圧縮"_s;
        QTest::newRow("folder") << u"/home/u/doc"_s << 0 << u"/"_s << u"/home/u/doc/"_s << u"/home/u/"_s << u"doc"_s
                                << u"フォルダの圧縮"_s;
        QTest::newRow("folder with slash") << u"/home/u/doc/"_s << 0 << u"/"_s << u"/home/u/doc/"_s << u"/home/u/"_s
                                           << u"doc"_s << u"フォルダの圧縮"_s;
        QTest::newRow("folder under root") << u"/srv"_s << 0 << u"/"_s << u"/srv/"_s << u"/"_s << u"srv"_s
                                           << u"フォルダの圧縮"_s;
        // When path equals mountRoot, the archive goes inside the folder, not beside it.
        QTest::newRow("mount root") << u"/media/u/STICK"_s << 0 << u"/media/u/STICK"_s << u"/media/u/STICK/"_s
                                    << u"/media/u/STICK/"_s << u"STICK"_s << u"フォルダの圧縮"_s;
        QTest::newRow("root") << u"/"_s << 0 << u"/"_s << u"/"_s << u"/"_s << u"root"_s << u"フォルダの圧縮"_s;
    }
    void proposal()
    {
        QFETCH(QString, path);
        QFETCH(int, mode);
        QFETCH(QString, mountRoot);
        const CompProposal p = CompProposal::F_Propose(path, mode, mountRoot);
        QTEST(p.source, "source");
        QTEST(p.destination, "destination");
        QTEST(p.name, "name");
        QTEST(p.caption, "caption");
        // The label is always the given path, unchanged, followed by the fixed suffix.
        QCOMPARE(p.label, path + u" を圧縮します"_s);
    }

    // F_InitialIndex checks a stored kind: lzh (0), a self-extracting kind (3), an index past 13,
    // text that is not a number, and gz (11) for a folder all fall back to zip, while 7z, and gz
    // for a file, are kept.
    void initialKind_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("lzh falls back to zip") << u"0"_s << 0 << int(CompKind::Zip);
        QTest::newRow("7z kept") << u"13"_s << 0 << int(CompKind::SevenZip);
        QTest::newRow("gz not for a folder") << u"11"_s << 0 << int(CompKind::Zip);
        QTest::newRow("gz for a file") << u"11"_s << 1 << int(CompKind::Gz);
        QTest::newRow("self-extracting") << u"3"_s << 1 << int(CompKind::Zip);
        QTest::newRow("out of range") << u"14"_s << 1 << int(CompKind::Zip);
        QTest::newRow("not a number") << u"zip"_s << 1 << int(CompKind::Zip);
    }
    void initialKind()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        QTEST(CompKind::F_InitialIndex(stored, mode), "expected");
    }

    // keepsLinks says whether the kind stores the symbolic link; plainLocale runs the creator
    // under the C locale to show that names are still written as UTF-8.
    void readBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("keepsLinks");
        QTest::addColumn<bool>("plainLocale");
        QTest::newRow("zip") << int(CompKind::Zip) << true << false;
        QTest::newRow("7z") << int(CompKind::SevenZip) << false << false;
        QTest::newRow("tar") << int(CompKind::Tar) << true << false;
        QTest::newRow("tar bzip2") << int(CompKind::TarBzip2) << true << false;
        QTest::newRow("tar gzip") << int(CompKind::TarGzip) << true << false;
        QTest::newRow("cab") << int(CompKind::Cab) << false << false;
        // A user whose locale is plain "C" still gets the Japanese names.
        QTest::newRow("zip in C locale") << int(CompKind::Zip) << true << true;
        QTest::newRow("7z in C locale") << int(CompKind::SevenZip) << false << true;
        QTest::newRow("tar in C locale") << int(CompKind::Tar) << true << true;
    }
    void readBack()
    {
        QFETCH(int, kind);
        QFETCH(bool, keepsLinks);
        QFETCH(bool, plainLocale);
        QTemporaryDir work;
        const QString src = makeSource(work.path());
        QVERIFY(!src.isEmpty());
        // The archive name itself is non-ASCII, and the archive lies beside the source, not inside
        // it.
        const QString archive = work.path() + u"/書庫"_s + CompKind::entry(kind).extension;
        QStringList log;
        QString error;
        // The current locale is saved and restored right after creation, so later rows and tests
        // run under the same locale.
        const std::string locale = std::setlocale(LC_ALL, nullptr);
        if (plainLocale)
            std::setlocale(LC_ALL, "C");
        // Folder mode, with a trailing slash on the source.
        const ArchiveCreator::State state = create(kind, 0, src + u'/', archive, false, &log, &error);
        std::setlocale(LC_ALL, locale.c_str());
        QCOMPARE(state, ArchiveCreator::State::Done);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The pipe is always logged as skipped; the link is logged only by kinds that cannot store
        // it.
        QVERIFY(log.join(u'\n').contains(u"/pipe : "_s));
        QCOMPARE(log.join(u'\n').contains(u"/link : "_s), !keepsLinks);

        const QString out = work.path() + u"/out"_s;
        QVERIFY(QDir().mkpath(out));
        Run run;
        // Each kind is read by a tool outside this code base; tar reads plain, bzip2 and gzip tar
        // archives alike through -xf.
        if (kind == CompKind::Zip) {
            // Extracts, and insists that every non-ASCII name carries the UTF-8 flag.
            const QString script = uR"(import sys, zipfile, os
z = zipfile.ZipFile(sys.argv[1])
for i in z.infolist():
    if any(ord(c) > 127 for c in i.filename) and not i.flag_bits & 0x800:
        sys.exit('no utf-8 flag: ' + i.filename)
    if (i.external_attr >> 16) & 0o170000 == 0o120000:
        os.symlink(z.read(i).decode(), os.path.join(sys.argv[2], i.filename))
    else:
        z.extract(i, sys.argv[2])
)"_s;
            run = tool(out, u"python3"_s, {u"-c"_s, script, archive, out});
        } else if (kind == CompKind::SevenZip) {
            run = tool(out, u"7z"_s, {u"x"_s, u"-y"_s, archive});
        } else if (kind == CompKind::Cab) {
            run = tool(out, u"gcab"_s, {u"-x"_s, u"-C"_s, out, archive});
        } else {
            run = tool(out, u"tar"_s, {u"-xf"_s, archive});
        }
        // On failure, the tool's merged output becomes the message.
        QVERIFY2(run.code == 0, run.out.constData());

        // The pipe never appears here, since it is never packed.
        QStringList expected = {u"empty.bin"_s, u"link -> メモ.txt"_s, u"メモ.txt"_s, u"サブ/"_s,
                                u"サブ/data.bin"_s, u"空/"_s};
        if (!keepsLinks)
            expected.removeOne(u"link -> メモ.txt"_s);
        if (kind == CompKind::Cab)   // a cabinet holds files only
            expected.removeOne(u"空/"_s);
        expected.sort();
        QCOMPARE(treeOf(out), expected);
        // Contents are compared byte for byte, so the CRLF line ends must survive the round trip.
        QCOMPARE(contents(out + u"/メモ.txt"_s), contents(src + u"/メモ.txt"_s));
        QCOMPARE(contents(out + u"/サブ/data.bin"_s), contents(src + u"/サブ/data.bin"_s));
        QCOMPARE(QFileInfo(out + u"/empty.bin"_s).size(), 0);
    }

    // A second reader of cabinets, since gcab reads what gcab writes.
    void cabinetWithCabextract()
    {
        if (!have(u"cabextract"_s))
            QSKIP("cabextract is not installed");
        QTemporaryDir work;
        const QString src = makeSource(work.path());
        QVERIFY(!src.isEmpty());
        const QString archive = work.path() + u"/x.cab"_s;
        // No trailing slash here, unlike readBack, yet the folder's contents still land at the top
        // level of the output.
        QCOMPARE(create(CompKind::Cab, 0, src, archive), ArchiveCreator::State::Done);
        const QString out = work.path() + u"/out"_s;
        QVERIFY(QDir().mkpath(out));
        // cabextract extracts into its working folder, out; -q keeps it quiet.
        const Run run = tool(out, u"cabextract"_s, {u"-q"_s, archive});
        QVERIFY2(run.code == 0, run.out.constData());
        QCOMPARE(contents(out + u"/サブ/data.bin"_s), contents(src + u"/サブ/data.bin"_s));
        QCOMPARE(contents(out + u"/メモ.txt"_s), contents(src + u"/メモ.txt"_s));
    }

    void singleFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("gz") << int(CompKind::Gz);
        QTest::newRow("zip") << int(CompKind::Zip);
    }
    // File mode packs the one file under its own name, from a folder that holds more.
    void singleFile()
    {
        QFETCH(int, kind);
        QTemporaryDir work;
        // 1000 lines of multibyte text, compared whole after decompression.
        const QByteArray text = "一つだけ\n"_ba.repeated(1000);
        QVERIFY(put(work.path() + u"/一つ.txt"_s, text));
        QVERIFY(put(work.path() + u"/other.txt"_s, "other"));
        const QString archive = work.path() + u"/一つ"_s + CompKind::entry(kind).extension;
        // other.txt sits beside the file and must not end up in the archive; the zip branch checks
        // that the name list holds only 一つ.txt.
        QCOMPARE(create(kind, 1, work.path() + u"/一つ.txt"_s, archive), ArchiveCreator::State::Done);
        if (kind == CompKind::Gz) {
            // gzip -dc writes the decompressed data to stdout, which tool() captures.
            const Run run = tool(work.path(), u"gzip"_s, {u"-dc"_s, archive});
            QCOMPARE(run.code, 0);
            QCOMPARE(run.out, text);
        } else {
            const Run run = tool(work.path(), u"python3"_s,
                                 {u"-c"_s, u"import sys,zipfile; print(zipfile.ZipFile(sys.argv[1]).namelist())"_s, archive});
            QCOMPARE(run.code, 0);
            QCOMPARE(QString::fromUtf8(run.out).trimmed(), u"['一つ.txt']"_s);
        }
    }

    // An old archive of the name is replaced whole, never added to, and never packed into the new one.
    void replacesWithoutAppending()
    {
        QTemporaryDir work;
        const QString src = work.path() + u"/src"_s;
        QVERIFY(QDir().mkpath(src));
        QVERIFY(QDir().mkpath(src + u"/sub"_s));
        QVERIFY(put(src + u"/new.txt"_s, "new"));
        // In a folder the walk reads after the temporary file exists.
        const QString archive = src + u"/sub/src.zip"_s;
        // Fake old archive bytes: if the creator appended to them or packed them, the name list or
        // the contents below would show it.
        QVERIFY(put(archive, "old archive bytes"));
        QString error;
        // Without replace, creation fails, the error carries the already-exists message, and the
        // old bytes stay untouched.
        QCOMPARE(create(CompKind::Zip, 0, src, archive, false, nullptr, &error), ArchiveCreator::State::Failed);
        QVERIFY(error.contains(u"既にあります"_s));
        QCOMPARE(contents(archive), "old archive bytes"_ba);

        QStringList log;
        QCOMPARE(create(CompKind::Zip, 0, src, archive, true, &log), ArchiveCreator::State::Done);
        const Run run = tool(work.path(), u"python3"_s,
                             {u"-c"_s, u"import sys,zipfile; print(zipfile.ZipFile(sys.argv[1]).namelist())"_s, archive});
        QCOMPARE(run.code, 0);
        // Only new.txt and the then empty sub/ folder are packed; neither the old archive nor the
        // temporary file in sub/ appears in the archive.
        QCOMPARE(QString::fromUtf8(run.out).trimmed(), u"['new.txt', 'sub/']"_s);
        QCOMPARE(log.size(), 2);   // the old archive and the temporary file beside it
        // Afterwards sub/ holds only the new archive, so no temporary file is left behind.
        QCOMPARE(QDir(src + u"/sub"_s).entryList(QDir::Files | QDir::Hidden), QStringList({u"src.zip"_s}));
    }

    // A stop or a failure leaves no temporary file and the old archive as it was.
    void stopKeepsOldArchive()
    {
        QTemporaryDir work;
        const QString src = makeSource(work.path());
        QVERIFY(!src.isEmpty());
        const QString archive = work.path() + u"/x.tar"_s;
        QVERIFY(put(archive, "old"));
        ArchiveCreator creator;
        // start() creates a temporary file at once and returns Running; step() then advances the
        // work one piece at a time.
        QCOMPARE(creator.start({CompKind::Tar, 0, src, archive, true}), ArchiveCreator::State::Running);
        QVERIFY(QFileInfo::exists(creator.temporaryPath()));
        const QString temp = creator.temporaryPath();
        creator.step();
        creator.step();
        // The stop is only requested here; the next step() acts on it and returns Stopped.
        creator.requestStop();
        QCOMPARE(creator.step(), ArchiveCreator::State::Stopped);
        QVERIFY(!QFileInfo::exists(temp));
        QCOMPARE(contents(archive), "old"_ba);
    }

    // The walk does not enter another file system mounted inside the folder; /dev usually holds
    // two (pts, shm) and devices the walk must only name, never open.
    void walkStaysOnOneFileSystem()
    {
        // st_dev differs between /dev and /dev/pts only when pts is a separate mount, which this
        // test needs.
        struct stat dev {};
        struct stat pts {};
        if (::stat("/dev", &dev) != 0 || ::stat("/dev/pts", &pts) != 0 || dev.st_dev == pts.st_dev)
            QSKIP("/dev/pts is not a file system of its own here");
        CreatorWalk walk;
        // start() returns an empty string on success.
        QCOMPARE(walk.start(u"/dev"_s), QString());
        CreatorWalk::Item item;
        bool sawPts = false;
        while (walk.next(item)) {
            // No name below pts/ may appear: the walk reports pts itself as OtherFileSystem and
            // does not descend into it.
            QVERIFY2(!item.name.startsWith(u"pts/"_s), qPrintable(item.name));
            if (item.name == u"pts"_s) {
                QCOMPARE(item.type, CreatorWalk::Item::Type::OtherFileSystem);
                sawPts = true;
            }
            // /dev/null is a device and must be reported as Special.
            if (item.name == u"null"_s)
                QCOMPARE(item.type, CreatorWalk::Item::Type::Special);
        }
        QCOMPARE(walk.error(), QString());
        QVERIFY(sawPts);
    }

    // Every row has to fail before anything is written; the folder tree and a.txt are compared
    // before and after the attempt.
    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("archive");
        QTest::newRow("lzh has no writer") << int(CompKind::Lzh) << 0 << u"src"_s << u"x.lzh"_s;
        QTest::newRow("gz of a folder") << int(CompKind::Gz) << 0 << u"src"_s << u"x.gz"_s;
        QTest::newRow("missing source") << int(CompKind::Zip) << 0 << u"nothing"_s << u"x.zip"_s;
        QTest::newRow("file mode on a folder") << int(CompKind::Zip) << 1 << u"src"_s << u"x.zip"_s;
        QTest::newRow("missing destination") << int(CompKind::Zip) << 0 << u"src"_s << u"no/x.zip"_s;
        // The archive path names an existing folder, which is the source itself.
        QTest::newRow("folder of the name") << int(CompKind::Tar) << 0 << u"src"_s << u"src"_s;
        QTest::newRow("archive is the file") << int(CompKind::Zip) << 1 << u"src/a.txt"_s << u"src/a.txt"_s;
    }
    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(QString, source);
        QFETCH(QString, archive);
        QTemporaryDir work;
        QVERIFY(QDir().mkpath(work.path() + u"/src"_s));
        QVERIFY(put(work.path() + u"/src/a.txt"_s, "a"));
        const QStringList before = treeOf(work.path());
        QString error;
        // replace is true, so an existing path is not refused just for existing; in the last two
        // rows that path is the source itself.
        QCOMPARE(create(kind, mode, work.path() + u'/' + source, work.path() + u'/' + archive, true, nullptr, &error),
                 ArchiveCreator::State::Failed);
        QVERIFY(!error.isEmpty());
        // An unchanged tree means no temporary file and no archive were left behind.
        QCOMPARE(treeOf(work.path()), before);
        QCOMPARE(contents(work.path() + u"/src/a.txt"_s), "a"_ba);
    }
};

QTEST_GUILESS_MAIN(tst_ArchiveCreator)
#include "tst_ArchiveCreator.moc"
