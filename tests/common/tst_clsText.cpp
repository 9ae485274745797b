/*
 * Tests clsText's reading and writing of text files in code page 932, UTF-8 and UTF-8 with a BOM,
 * each test in a fresh temporary folder made by init. The read tests call F_GetTextB and
 * F_GetTextA through member pointers and expect the same results from both: the error text, the
 * detected encoding, the raw bytes and the damaged flag in ReadInfo. The write tests check the
 * error text F_WriteText returns, the bytes left on disk, the file mode and link handling, and
 * that a refused or failed write leaves the old file and no stray entries. Pipes, devices and a
 * lowered file size limit cause failures that permissions alone cannot.
 */
#include "common/clsText.h"

#include "tests/support/EndlessFiles.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Lets TextEncoding be a QTest column type.
Q_DECLARE_METATYPE(TextEncoding)

namespace {

// The UTF-8 byte order mark, put in front of the expected bytes wherever the Utf8Bom encoding
// applies.
const QByteArray kBom("\xEF\xBB\xBF");

// A missing file and an empty file both give an empty array, so tests that must tell them apart
// check existence separately.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using TestFiles::put;

// lstat does not follow links, so writeThroughSymlink sees the link itself; on failure 0 is
// returned, which matches no file type.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// Makes writes beyond `bytes` fail with EFBIG for the life of the guard: a real write failure
// in the middle of a file, which root cannot get from permissions.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first so that a write past the limit fails with EFBIG instead of ending
    // the process; only the soft limit is lowered, and ok() is false if that fails.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Restores the saved limit and handler, so the lowered limit lasts only as long as the scope
    // that holds the guard.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Not copyable, so only one guard restores the saved state.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

}  // namespace

class tst_clsText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void read_data();
    void read();
    void readMissing_data();
    void readMissing();
    void endlessFileRefused_data();
    void endlessFileRefused();

    void write_data();
    void write();
    void writeRefused_data();
    void writeRefused();
    void writeFailure_data();
    void writeFailure();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void writeKeepsMode_data();
    void writeKeepsMode();
    void writeThroughSymlink();

    void roundTrip_data();
    void roundTrip();

private:
    QString file(const QString& name = u"t.txt"_s) const { return m_dir->path() + u'/' + name; }

    // Replaced in init before each test; the previous folder is removed with its QTemporaryDir, so
    // no test sees another's files.
    std::unique_ptr<QTemporaryDir> m_dir;
    const clsText m_text{};
};

void tst_clsText::init()
{
    // Each test starts from an empty folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_clsText::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("allowLarge");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("text");  // for a damaged decode: what the text starts with
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("damaged");

    // Expected error text for a file over 65536 bytes read without allowLarge.
    const QString tooLarge = u"ファイルサイズが大きすぎます\r\n"_s;
    const auto cp932 = TextEncoding::Cp932;
    // Bytes with no BOM that are not valid UTF-8, and plain ASCII too, are reported as code page
    // 932; valid multi-byte UTF-8 is reported as Utf8.
    QTest::newRow("code page 932") << QByteArray("\x82\xA0\x82\xA2\r\n\xB1") << false << u""_s
                                   << u"あい\r\nｱ"_s << cp932 << false;
    QTest::newRow("ASCII") << QByteArray("abc\n") << false << u""_s << u"abc\n"_s << cp932
                           << false;
    QTest::newRow("UTF-8") << u"あい"_s.toUtf8() << false << u""_s << u"あい"_s
                           << TextEncoding::Utf8 << false;
    QTest::newRow("UTF-8 with BOM") << kBom + "a" << false << u""_s << u"a"_s
                                    << TextEncoding::Utf8Bom << false;
    QTest::newRow("empty") << QByteArray() << false << u""_s << u""_s << cp932 << false;
    // 65536 bytes is still read; 65537 is refused unless allowLarge is true, in which case it is
    // read in full.
    QTest::newRow("exactly the limit") << QByteArray(65536, 'a') << false << u""_s
                                       << QString(65536, u'a') << cp932 << false;
    QTest::newRow("one byte over") << QByteArray(65537, 'a') << false << tooLarge << u""_s
                                   << cp932 << false;
    QTest::newRow("over, allowed") << QByteArray(65537, 'a') << true << u""_s
                                   << QString(65537, u'a') << cp932 << false;
    // A lead byte with nothing after it cannot be decoded, but the read still succeeds and sets
    // damaged; the text only has to start with ab.
    QTest::newRow("lead byte cut off") << QByteArray("ab\x82") << false << u""_s << u"ab"_s
                                       << cp932 << true;
}

void tst_clsText::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, allowLarge);
    QFETCH(QString, error);
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, damaged);
    QVERIFY(put(file(), bytes));

    // Both readers must behave the same on every row.
    for (auto member : {&clsText::F_GetTextB, &clsText::F_GetTextA}) {
        QString gotError = u"stale"_s;
        // Preset with the opposite damaged flag and stale bytes, so the compares prove the reader
        // writes those fields.
        clsText::ReadInfo info{TextEncoding::Utf8Bom, !damaged, "stale"};
        const QString got = (m_text.*member)(file(), allowLarge, gotError, &info);
        QCOMPARE(gotError, error);
        // On a refusal only the empty result is checked; info is not looked at.
        if (!error.isEmpty()) {
            QVERIFY(got.isEmpty());
            continue;
        }
        QCOMPARE(info.damaged, damaged);
        QCOMPARE(info.encoding, encoding);
        QCOMPARE(info.bytes, bytes);
        if (damaged)
            QVERIFY2(got.startsWith(text), qPrintable(got));
        else
            QCOMPARE(got, text);
    }
}

void tst_clsText::readMissing_data()
{
    QTest::addColumn<QString>("path");  // "{dir}" is the fixture folder
    QTest::newRow("missing file") << u"{dir}/none.txt"_s;
    QTest::newRow("folder") << u"{dir}"_s;
    QTest::newRow("path through a file") << u"{dir}/t.txt/x.txt"_s;
}

void tst_clsText::readMissing()
{
    QFETCH(QString, path);
    // The placeholder is filled in here because the folder is made fresh for each test.
    path.replace(u"{dir}"_s, m_dir->path());
    // t.txt exists so that the third row's path really runs through a file.
    QVERIFY(put(file(), "text"));
    for (auto member : {&clsText::F_GetTextB, &clsText::F_GetTextA}) {
        QString error;
        QVERIFY((m_text.*member)(path, true, error, nullptr).isEmpty());
        // The same not-found text is expected for a missing file, a folder and a path through a
        // file.
        QCOMPARE(error, path + u"が見つかりません"_s);
    }
}

void tst_clsText::endlessFileRefused_data()
{
    QTest::addColumn<QString>("path");  // "{pipe}" and "{zero}" are made in the fixture folder
    QTest::newRow("pipe") << u"{pipe}"_s;
    QTest::newRow("link to /dev/zero") << u"{zero}"_s;
    QTest::newRow("device") << u"/dev/zero"_s;
}

// Reading must be refused, not attempted; writing to a pipe in place would wait for a reader
// for ever.
void tst_clsText::endlessFileRefused()
{
    QFETCH(QString, path);
    if (path == u"{pipe}"_s) {
        path = file(u"pipe"_s);
        QVERIFY(EndlessFiles::make(EndlessFiles::Kind::Pipe, path));
    } else if (path == u"{zero}"_s) {
        path = file(u"zero"_s);
        QVERIFY(EndlessFiles::make(EndlessFiles::Kind::Zero, path));
    }
    // The one refusal expected from every read and write below.
    const QString refused = u"「%1」は通常のファイルではありません。"_s.arg(path);
    const clsText text;
    for (auto member : {&clsText::F_GetTextB, &clsText::F_GetTextA}) {
        for (const bool allowLarge : {false, true}) {
            QString error;
            QString got = u"stale"_s;
            // Refused with and without allowLarge, so the size check plays no part in it.
            QVERIFY(EndlessFiles::finishesWithin([&] { got = (text.*member)(path, allowLarge, error, nullptr); }));
            QCOMPARE(error, refused);
            QVERIFY(got.isEmpty());
        }
    }
    for (const bool append : {false, true}) {
        QString error;
        // Both replace and append must be refused without touching the path.
        QVERIFY(EndlessFiles::finishesWithin([&] { error = text.F_WriteText(path, u"x"_s, append, true); }));
        QCOMPARE(error, refused);
    }
    // A write that had put a regular file in place of the pipe or device would fail this check.
    QVERIFY(!QFileInfo(path).isFile());
}

void tst_clsText::write_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("append");
    QTest::addColumn<bool>("lineEnd");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("expected");

    const auto cp932 = TextEncoding::Cp932;
    const auto bom = TextEncoding::Utf8Bom;
    const QByteArray none;
    QTest::newRow("new file") << false << none << u"あ"_s << false << false << cp932
                              << QByteArray("\x82\xA0");
    // Replacing drops the old contents completely, including its line end.
    QTest::newRow("replaces") << true << QByteArray("old text\r\n") << u"new"_s << false << false
                              << cp932 << QByteArray("new");
    // lineEnd adds CRLF after the text, while line ends inside the text are written as they are.
    QTest::newRow("line end") << false << none << u"a"_s << false << true << cp932
                              << QByteArray("a\r\n");
    QTest::newRow("text keeps its own line ends") << false << none << u"a\nb"_s << false << false
                                                  << cp932 << QByteArray("a\nb");
    // Appending adds the text, with its CRLF, after the old bytes unchanged.
    QTest::newRow("append") << true << QByteArray("a\r\n") << u"b"_s << true << true << cp932
                            << QByteArray("a\r\nb\r\n");
    QTest::newRow("append creates missing file") << false << none << u"b"_s << true << false
                                                 << cp932 << QByteArray("b");
    QTest::newRow("UTF-8") << false << none << u"é"_s << false << false << TextEncoding::Utf8
                           << QByteArray("\xC3\xA9");
    // A new or replaced UTF-8 BOM file starts with a BOM; appending to a file that already has one
    // adds none.
    QTest::newRow("new UTF-8 file gets BOM") << false << none << u"é"_s << false << false << bom
                                             << kBom + "\xC3\xA9";
    QTest::newRow("replacing gets BOM") << true << kBom + "old" << u"é"_s << false << false << bom
                                        << kBom + "\xC3\xA9";
    QTest::newRow("append adds no second BOM") << true << kBom + "a" << u"é"_s << true << false
                                               << bom << kBom + "a\xC3\xA9";
    // An empty existing file counts as new for the BOM: appending to it writes one.
    QTest::newRow("append to empty file gets BOM") << true << QByteArray() << u"é"_s << true
                                                   << false << bom << kBom + "\xC3\xA9";
}

void tst_clsText::write()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, old);
    QFETCH(QString, text);
    QFETCH(bool, append);
    QFETCH(bool, lineEnd);
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArray, expected);
    if (exists)
        QVERIFY(put(file(), old));

    // An empty QString means success.
    QCOMPARE(m_text.F_WriteText(file(), text, append, lineEnd, encoding), QString());
    QCOMPARE(contents(file()), expected);
}

void tst_clsText::writeRefused_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("append");
    QTest::addColumn<QString>("message");

    const QString readOnly = u"読取専用ファイルです。"_s;
    const QString notCp932 = u"「é」はShift_JISで保存できません。"_s;
    // Read-only is refused whether replacing or appending, and 0555 shows that execute bits do not
    // count as write permission.
    QTest::newRow("read-only replace") << true << 0444 << u"x"_s << false << readOnly;
    QTest::newRow("read-only append") << true << 0444 << u"x"_s << true << readOnly;
    QTest::newRow("no write bit at all") << true << 0555 << u"x"_s << false << readOnly;
    // Text that code page 932 cannot hold is refused before the file is created or touched.
    QTest::newRow("not code page 932, new") << false << 0 << u"abé"_s << false << notCp932;
    QTest::newRow("not code page 932, replace") << true << 0644 << u"éx"_s << false << notCp932;
    QTest::newRow("not code page 932, append") << true << 0644 << u"é"_s << true << notCp932;
}

void tst_clsText::writeRefused()
{
    QFETCH(bool, exists);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, append);
    QFETCH(QString, message);
    const QByteArray old("old\r\n");
    if (exists) {
        QVERIFY(put(file(), old));
        QCOMPARE(::chmod(QFile::encodeName(file()).constData(), mode_t(mode)), 0);
    }

    // No encoding is passed; the rows refusing é show that the default is code page 932.
    QCOMPARE(m_text.F_WriteText(file(), text, append, true), message);
    if (exists) {
        QCOMPARE(contents(file()), old);
        // A refusal leaves both the bytes and the mode as they were.
        QCOMPARE(modeOf(file()) & 07777, mode_t(mode));
    } else {
        QVERIFY(!QFile::exists(file()));
    }
    // Counting files also proves that no temporary file is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), exists ? 1 : 0);
}

void tst_clsText::writeFailure_data()
{
    QTest::addColumn<QString>("path");  // "{dir}" is the fixture folder, which holds t.txt
    QTest::addColumn<bool>("append");
    QTest::addColumn<QString>("error");

    const QString full = u"「/dev/full」は通常のファイルではありません。"_s;
    // Expected errors are an error number, a line break and a description.
    const QString notDir = u"20\r\nパスの途中にフォルダでないものがあります"_s;
    const QString missing = u"2\r\nファイルまたはフォルダが見つかりません"_s;
    const QString isDir = u"21\r\nフォルダです"_s;
    QTest::newRow("device full") << u"/dev/full"_s << false << full;
    QTest::newRow("device full, append") << u"/dev/full"_s << true << full;
    QTest::newRow("parent is a file") << u"{dir}/t.txt/new.txt"_s << false << notDir;
    QTest::newRow("parent is a file, append") << u"{dir}/t.txt/new.txt"_s << true << notDir;
    QTest::newRow("missing folder") << u"{dir}/none/new.txt"_s << false << missing;
    QTest::newRow("missing folder, append") << u"{dir}/none/new.txt"_s << true << missing;
    QTest::newRow("path is a folder") << u"{dir}"_s << false << isDir;
}

void tst_clsText::writeFailure()
{
    QFETCH(QString, path);
    QFETCH(bool, append);
    QFETCH(QString, error);
    path.replace(u"{dir}"_s, m_dir->path());
    QVERIFY(put(file(), "old"));
    // Taken before the write so the check afterwards can show the device node is unchanged.
    const mode_t deviceMode = modeOf(u"/dev/full"_s);
    QVERIFY(S_ISCHR(deviceMode));

    QCOMPARE(m_text.F_WriteText(path, u"text"_s, append, true), error);
    // A rename over the device would have replaced the node itself.
    QCOMPARE(modeOf(u"/dev/full"_s), deviceMode);
    // Hidden entries are listed as well, so a leftover temporary file or folder would show up
    // here.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"t.txt"_s});
    QCOMPARE(contents(file()), QByteArray("old"));
}

void tst_clsText::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<bool>("append");
    QTest::newRow("replace") << false;
    QTest::newRow("append") << true;
}

void tst_clsText::failedWriteKeepsOldFile()
{
    QFETCH(bool, append);
    const QByteArray old("old text\r\n");
    QVERIFY(put(file(), old));

    QString error;
    {
        // 10000 characters cannot fit under a 4096-byte limit, so the write fails partway; the
        // braces restore the limit before the checks run.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.ok());
        error = m_text.F_WriteText(file(), QString(10000, u'x'), append, false);
    }
    QCOMPARE(error, u"27\r\nファイルが大きすぎます"_s);
    // Even when appending, the old bytes stay exactly as they were and no partial or temporary
    // file remains.
    QCOMPARE(contents(file()), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"t.txt"_s});
}

void tst_clsText::writeKeepsMode_data()
{
    QTest::addColumn<bool>("append");
    QTest::newRow("replace") << false;
    QTest::newRow("append") << true;
}

void tst_clsText::writeKeepsMode()
{
    QFETCH(bool, append);
    QVERIFY(put(file(), "old"));
    // A mode different from the usual default, so that keeping it is visible.
    QCOMPARE(::chmod(QFile::encodeName(file()).constData(), 0640), 0);

    QCOMPARE(m_text.F_WriteText(file(), u"new"_s, append, false), QString());
    QCOMPARE(modeOf(file()) & 07777, mode_t(0640));

    // A new file is an ordinary one, not the private mode of a temporary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(m_text.F_WriteText(file(u"new.txt"_s), u"new"_s, append, false), QString());
    // A new file gets 0666 less the umask: with a umask of 022 that is 0644.
    QCOMPARE(modeOf(file(u"new.txt"_s)) & 07777, mode_t(0666 & ~mask));
}

void tst_clsText::writeThroughSymlink()
{
    QVERIFY(put(file(u"target.txt"_s), "old"));
    QVERIFY(QFile::link(u"target.txt"_s, file(u"link.txt"_s)));

    QCOMPARE(m_text.F_WriteText(file(u"link.txt"_s), u"new"_s, false, false), QString());
    // The link stays a link and its target gets the new text, so the write goes through the link
    // rather than replacing it.
    QVERIFY(S_ISLNK(modeOf(file(u"link.txt"_s))));
    QCOMPARE(contents(file(u"target.txt"_s)), QByteArray("new"));
}

void tst_clsText::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Wave dash 0x8160, minus 0x817C, NEC circled one 0x8740, IBM extension 0xFBFC, half-width kana.
    QTest::newRow("code page 932") << QByteArray("\x81\x60\x81\x7C\x87\x40\xFB\xFC\xB1\r\nabc");
    QTest::newRow("UTF-8") << u"〜－①髙ｱ\r\nabc"_s.toUtf8();
    QTest::newRow("UTF-8 with BOM") << kBom + u"é\nabc"_s.toUtf8();
}

void tst_clsText::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(put(file(), bytes));

    QString error;
    clsText::ReadInfo info;
    // Reading sets info.encoding, and writing back with that encoding must give the very same
    // bytes.
    const QString text = m_text.F_GetTextB(file(), false, error, &info);
    QCOMPARE(error, QString());
    QVERIFY(!info.damaged);
    QCOMPARE(m_text.F_WriteText(file(u"copy.txt"_s), text, false, false, info.encoding),
             QString());
    QCOMPARE(contents(file(u"copy.txt"_s)), bytes);
}

QTEST_GUILESS_MAIN(tst_clsText)
#include "tst_clsText.moc"
