/*
 * Exercises the modINI functions F_ReadIni, F_ReadSection, F_WriteIni, F_WriteIniMany and
 * F_WriteIniSections against files built byte by byte. Each test function and each data row gets
 * its own empty QTemporaryDir, because init and cleanup run around every one. Data-driven tests
 * pair a _data table of file bytes, arguments and expected results with a body. The body writes
 * the fixture, calls the function and compares both the result and the bytes left on disk. Other
 * tests cover unwritable targets, the kMaxFileBytes cap, a disk filling mid-write, two concurrent
 * writer processes, and the error text a refusal reports.
 */
#include "common/modINI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace modINI;

using Pairs = QList<QPair<QString, QString>>;

namespace {

// Code page 932 bytes of the Japanese texts below, spelled out so that a fault in the codec
// cannot hide a fault here.
const QByteArray kA = "\x82\xa0"_ba;      // あ
const QByteArray kZo = "\x83\x5d"_ba;     // ゾ: second byte is "]"
const QByteArray kChoon = "\x81\x5b"_ba;  // ー: second byte is "["
const QByteArray kSo = "\x83\x5c"_ba;     // ソ: second byte is "\"
const QByteArray kKataA = "\x83\x41"_ba;  // ア: second byte is "A"
const QByteArray kKataDi = "\x83\x61"_ba; // ヂ: second byte is "a"
const QByteArray kBom = "\xef\xbb\xbf"_ba;

// Concatenates count copies of unit; a count of zero or less gives an empty array. Used to build
// runs of two-byte characters for the length-cut rows.
QByteArray repeated(const QByteArray& unit, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += unit;
    return out;
}

} // namespace

class tst_modINI : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;

    // Only valid between init and cleanup, because m_dir is null outside them.
    QString pathOf(const QString& name) const { return m_dir->filePath(name); }

    // Truncates any file of that name, so calling it again with the same name overwrites the
    // fixture in place. qFatal stops the whole run, since every later check of a row would be
    // meaningless without its fixture.
    QString fixture(const QByteArray& bytes, const QString& name = u"test.ini"_s) const
    {
        const QString path = pathOf(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture %s", qPrintable(path));
        return path;
    }

    // An unopenable or missing file gives an empty array, the same as an empty fixture; tests that
    // must tell these apart check QFileInfo::exists as well.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The mode bits alone: the "User" flags say what the running user (root) may do.
    static QFile::Permissions modeOf(const QString& path)
    {
        // Masking makes a 0444 file compare as ReadOwner|ReadGroup|ReadOther whichever user runs
        // the test.
        return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    }

private Q_SLOTS:
    // Runs before every test function and before every data row, so no row sees another row's
    // files.
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
    }
    // Deleting the QTemporaryDir removes the folder with every fixture in it.
    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    // The def column is what F_ReadIni must return when the section or key is absent. It is also
    // trimmed, as the "default trimmed of spaces" row shows.
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("def");
        QTest::addColumn<QString>("expected");

        const QByteArray opt = "[Option]\r\n"_ba;
        QTest::newRow("plain") << opt + "MainICON=11\r\n" << u"Option"_s << u"MainICON"_s << u"10"_s << u"11"_s;
        // A present key with an empty value returns "", not the default.
        QTest::newRow("empty value is not the default") << opt + "MainICON=\r\n" << u"Option"_s << u"MainICON"_s << u"10"_s << u""_s;
        QTest::newRow("missing key") << opt + "Other=1\r\n" << u"Option"_s << u"MainICON"_s << u"10"_s << u"10"_s;
        QTest::newRow("missing section") << opt + "MainICON=11\r\n" << u"Runture"_s << u"MainICON"_s << u"10"_s << u"10"_s;
        QTest::newRow("default trimmed of spaces") << opt << u"Option"_s << u"k"_s << u"  d  "_s << u"d"_s;

        QTest::newRow("spaces around value") << opt + "k=  abc  \r\n" << u"Option"_s << u"k"_s << u""_s << u"abc"_s;
        QTest::newRow("tabs around value") << opt + "k=\tabc\t\r\n" << u"Option"_s << u"k"_s << u""_s << u"abc"_s;
        QTest::newRow("inner blanks kept") << opt + "k=a  b\r\n" << u"Option"_s << u"k"_s << u""_s << u"a  b"_s;
        QTest::newRow("double quotes") << opt + "k=\"abc\"\r\n" << u"Option"_s << u"k"_s << u""_s << u"abc"_s;
        // Only the outermost matching pair is removed: ""abc"" reads as "abc" with its inner
        // quotes.
        QTest::newRow("only one pair of quotes") << opt + "k=\"\"abc\"\"\r\n" << u"Option"_s << u"k"_s << u""_s << u"\"abc\""_s;
        QTest::newRow("single quotes") << opt + "k='abc'\r\n" << u"Option"_s << u"k"_s << u""_s << u"abc"_s;
        QTest::newRow("unmatched quotes kept") << opt + "k=\"abc'\r\n" << u"Option"_s << u"k"_s << u""_s << u"\"abc'"_s;
        QTest::newRow("lone quote kept") << opt + "k=\"\r\n" << u"Option"_s << u"k"_s << u""_s << u"\""_s;
        QTest::newRow("quotes inside blanks") << opt + "k=  \"abc\"  \r\n" << u"Option"_s << u"k"_s << u""_s << u"abc"_s;
        // Trimming runs again after the quotes are stripped, so " abc " inside quotes reads as
        // abc.
        QTest::newRow("spaces inside quotes trimmed") << opt + "k=\" abc \"\r\n" << u"Option"_s << u"k"_s << u""_s << u"abc"_s;
        QTest::newRow("equals in value") << opt + "k=a=b\r\n" << u"Option"_s << u"k"_s << u""_s << u"a=b"_s;
        // The value ends at the NUL byte: "ab", NUL, "cd" reads as "ab".
        QTest::newRow("cut at NUL") << opt + "k=ab"_ba + '\0' + "cd\r\n" << u"Option"_s << u"k"_s << u""_s << u"ab"_s;

        QTest::newRow("case of names") << "[option]\r\nmainicon=11\r\n"_ba << u"OPTION"_s << u"MainICON"_s << u""_s << u"11"_s;
        QTest::newRow("ArchiveChk is ArchiveCHK") << "[Archive]\r\nArchiveChk=C\r\n"_ba << u"Archive"_s << u"ArchiveCHK"_s << u"U"_s << u"C"_s;
        QTest::newRow("blanks around names") << "  [ Option ]  \r\n\t MainICON \t= 11\r\n"_ba << u"Option"_s << u"MainICON"_s << u""_s << u"11"_s;
        QTest::newRow("asked names trimmed") << opt + "k=1\r\n" << u" Option "_s << u"\tk "_s << u""_s << u"1"_s;
        QTest::newRow("first key wins") << opt + "k=1\r\nK=2\r\n" << u"Option"_s << u"k"_s << u""_s << u"1"_s;
        // The later [option] header repeats the first section's name, so its k=2 is never seen and
        // the default comes back.
        QTest::newRow("first section wins") << opt + "a=1\r\n[option]\r\nk=2\r\n" << u"Option"_s << u"k"_s << u"d"_s << u"d"_s;
        QTest::newRow("key of the next section") << opt + "a=1\r\n[Other]\r\nk=2\r\n" << u"Option"_s << u"k"_s << u"d"_s << u"d"_s;
        // A key above every header belongs to no section.
        QTest::newRow("key before any section") << "k=1\r\n"_ba + opt << u"Option"_s << u"k"_s << u"d"_s << u"d"_s;
        QTest::newRow("comment is no key") << opt + ";k=1\r\n" << u"Option"_s << u";k"_s << u"d"_s << u"d"_s;
        QTest::newRow("line without equals") << opt + "k\r\n" << u"Option"_s << u"k"_s << u"d"_s << u"d"_s;
        QTest::newRow("LF line ends") << "[Option]\nx=0\nk=1\n"_ba << u"Option"_s << u"k"_s << u""_s << u"1"_s;
        QTest::newRow("lone CR line ends") << "[Option]\rx=0\rk=1"_ba << u"Option"_s << u"k"_s << u""_s << u"1"_s;
        QTest::newRow("no line break at the end") << opt + "k=1" << u"Option"_s << u"k"_s << u""_s << u"1"_s;

        QTest::newRow("Japanese value") << opt + "k=" + kA + kSo + "\r\n" << u"Option"_s << u"k"_s << u""_s << u"あソ"_s;
        // The "]" second byte of ゾ must not close the header early, and the "[" of ー must not open
        // one.
        QTest::newRow("Japanese names") << "[" + kZo + kChoon + "]\r\n" + kA + "=1\r\n" << u"ゾー"_s << u"あ"_s << u""_s << u"1"_s;
        // The header is written in two-byte characters that match the asked ａｂ, so case folding
        // reaches full-width letters.
        QTest::newRow("full-width letters fold") << "[\x82\x60\x82\x61]\r\nk=1\r\n"_ba << u"ａｂ"_s << u"k"_s << u""_s << u"1"_s;
        // kKataA and kKataDi differ only by the case of an ASCII-valued second byte; folding byte
        // by byte would wrongly match them.
        QTest::newRow("second bytes do not fold") << "[" + kKataA + "]\r\nk=1\r\n" << u"ヂ"_s << u"k"_s << u"d"_s << u"d"_s;
        // A name that code page 932 cannot hold matches nothing, so the default comes back.
        QTest::newRow("unencodable name") << opt + "k=1\r\n" << u"Option"_s << u"😀"_s << u"d"_s << u"d"_s;

        const QByteArray a600 = QByteArray(600, 'a');
        // Values are read up to 511 bytes: 600 bytes of "a" come back as 511.
        QTest::newRow("600 bytes read as 511") << opt + "k=" + a600 + "\r\n" << u"Option"_s << u"k"_s << u""_s << QString(511, u'a');
        QTest::newRow("511 bytes read whole") << opt + "k=" + QByteArray(511, 'a') << u"Option"_s << u"k"_s << u""_s << QString(511, u'a');
        // 300 two-byte characters are 600 bytes. Cutting at 511 would split the 256th character,
        // so the cut falls at 510 bytes, which is 255 characters.
        QTest::newRow("cut never halves a character") << opt + "k=" + repeated(kA, 300) << u"Option"_s << u"k"_s << u""_s << QString(255, u'あ');
        // With one single-byte character first, 1 + 255×2 = 511 bytes fit exactly.
        QTest::newRow("cut after a single byte") << opt + "k=x" + repeated(kA, 300) << u"Option"_s << u"k"_s << u""_s << u"x"_s + QString(255, u'あ');
        // The quoted value is 513 bytes; the quotes are removed before the cut, otherwise the
        // closing quote would be lost and the opening one kept.
        QTest::newRow("quotes go before the cut") << opt + "k=\"" + QByteArray(511, 'a') + "\"" << u"Option"_s << u"k"_s << u""_s << QString(511, u'a');
        // 509 "a" plus "   b" is 513 bytes; the cut at 511 leaves two trailing spaces, which
        // trimming then removes.
        QTest::newRow("spaces bared by the cut") << opt + "k=" + QByteArray(509, 'a') + "   b" << u"Option"_s << u"k"_s << u""_s << QString(509, u'a');

        // A byte-order mark is skipped only at the very start of the file.
        QTest::newRow("byte-order mark before the first section") << kBom + opt + "k=1\r\n" << u"Option"_s << u"k"_s << u"d"_s << u"1"_s;
        // Later in the file the mark is part of the key's name, so k is not found.
        QTest::newRow("byte-order mark later is text") << opt + kBom + "k=1\r\n" << u"Option"_s << u"k"_s << u"d"_s << u"d"_s;
        // Malformed bytes must give the default without failing.
        QTest::newRow("binary noise") << "\x00\xff\x81\x01[\x9f"_ba + QByteArray(100, '\0') << u"Option"_s << u"k"_s << u"d"_s << u"d"_s;
        QTest::newRow("no sections") << "k=1\r\nMainICON=11\r\n"_ba << u"Option"_s << u"MainICON"_s << u"10"_s << u"10"_s;
        // 4 << 20 is 4,194,304 bytes with no line break; the read must still end and give the
        // default.
        QTest::newRow("endless line") << opt + QByteArray(4 << 20, 'k') << u"Option"_s << u"k"_s << u"d"_s << u"d"_s;
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, def);
        QFETCH(QString, expected);
        const QString path = fixture(file);
        // The read must also leave every byte of the file as it was.
        QCOMPARE(F_ReadIni(section, key, def, path), expected);
        QCOMPARE(contents(path), file);
    }

    void missingFileIsNotCreatedByReading()
    {
        const QString path = pathOf(u"Hakoniwa.ini"_s);
        // Neither read may create the missing file.
        QCOMPARE(F_ReadIni(u"Runture"_s, u"RunPath7"_s, u"none"_s, path), u"none"_s);
        QVERIFY(F_ReadSection(u"Runture"_s, path).isEmpty());
        QVERIFY(!QFileInfo::exists(path));

        // The first write creates the file with the section header; the second adds its key under
        // that section, stored in code page 932.
        QVERIFY(F_WriteIni(u"Runture"_s, u"RunPath7"_s, u"/usr/bin/gimp"_s, path));
        QVERIFY(F_WriteIni(u"Runture"_s, u"RunName7"_s, u"画像"_s, path));
        QCOMPARE(contents(path), "[Runture]\r\nRunPath7=/usr/bin/gimp\r\nRunName7=\x89\xe6\x91\x9c\r\n"_ba);
    }

    // Nothing may be cached: another program's write shows at the next read.
    void everyReadGoesToTheFile()
    {
        const QString path = fixture("[S]\r\nk=1\r\n"_ba);
        QCOMPARE(F_ReadIni(u"S"_s, u"k"_s, u""_s, path), u"1"_s);
        // Rewriting the fixture under the same name changes the file that path names, so the next
        // read must see k=2.
        fixture("[S]\r\nk=2\r\n"_ba);
        QCOMPARE(F_ReadIni(u"S"_s, u"k"_s, u""_s, path), u"2"_s);
        QFile::remove(path);
        // Once the file is gone the default comes back, not the earlier value.
        QCOMPARE(F_ReadIni(u"S"_s, u"k"_s, u"gone"_s, path), u"gone"_s);
    }

    // Writes rewrite only the line of the key, ending it with CR LF, and keep every other byte. A
    // new key goes after the section's last key line; a new section is appended after an empty
    // line.
    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // The rewritten line gets CR LF while the untouched lines keep their LF, and the invalid
        // bytes stay as they were.
        QTest::newRow("replace keeps every other byte")
                << "; top\n[S]\nk=1\nx\xff\xfe odd\n;c=3\n"_ba << u"S"_s << u"k"_s << u"2"_s
                << "; top\n[S]\nk=2\r\nx\xff\xfe odd\n;c=3\n"_ba;
        // The text up to and including "=" is kept with its stored case and blanks, and the old
        // value with its leading space is replaced.
        QTest::newRow("stored spelling and layout kept")
                << "[Archive]\r\n  ArchiveChk = U\r\n"_ba << u"archive"_s << u"ArchiveCHK"_s << u"C"_s
                << "[Archive]\r\n  ArchiveChk =C\r\n"_ba;
        QTest::newRow("only the first of two keys")
                << "[S]\r\nk=1\r\nk=2\r\n"_ba << u"S"_s << u"K"_s << u"9"_s << "[S]\r\nk=9\r\nk=2\r\n"_ba;
        QTest::newRow("empty value")
                << "[S]\r\nk=1\r\n"_ba << u"S"_s << u"k"_s << u""_s << "[S]\r\nk=\r\n"_ba;
        // The value is written without trimming or quoting, though a read would trim it; see
        // roundTrip.
        QTest::newRow("value written as it is")
                << "[S]\r\n"_ba << u"S"_s << u"k"_s << u" \"a\" "_s << "[S]\r\nk= \"a\" \r\n"_ba;
        QTest::newRow("new key after the last key")
                << "[A]\r\na=1\r\n\r\n; about B\r\n[B]\r\nb=1\r\n"_ba << u"A"_s << u"c"_s << u"3"_s
                << "[A]\r\na=1\r\nc=3\r\n\r\n; about B\r\n[B]\r\nb=1\r\n"_ba;
        // With no key lines, the new key goes right after the header, before the comment.
        QTest::newRow("new key in a section without keys")
                << "[A]\r\n; none yet\r\n[B]\r\n"_ba << u"A"_s << u"c"_s << u"3"_s
                << "[A]\r\nc=3\r\n; none yet\r\n[B]\r\n"_ba;
        QTest::newRow("new key at an unterminated end")
                << "[A]\r\na=1"_ba << u"A"_s << u"b"_s << u"2"_s << "[A]\r\na=1\r\nb=2\r\n"_ba;
        QTest::newRow("new section")
                << "[A]\r\na=1\r\n"_ba << u"B"_s << u"b"_s << u"2"_s << "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"_ba;
        // An existing empty line at the end is reused, so no second one is added.
        QTest::newRow("new section after an empty line")
                << "[A]\r\na=1\r\n\r\n"_ba << u"B"_s << u"b"_s << u"2"_s << "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"_ba;
        // A line break closes the unterminated last line before the empty line and the new
        // section.
        QTest::newRow("new section at an unterminated end")
                << "[A]\r\na=1"_ba << u"B"_s << u"b"_s << u"2"_s << "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"_ba;
        // An empty file gets no leading empty line, and the names are trimmed before writing.
        QTest::newRow("new section in an empty file")
                << QByteArray() << u" B "_s << u" b "_s << u"2"_s << "[B]\r\nb=2\r\n"_ba;
        // The malformed bytes are kept, and the new section is appended as in any other file.
        QTest::newRow("malformed file keeps its bytes")
                << "\x00\x01garbage\xff\x81"_ba << u"S"_s << u"k"_s << u"v"_s
                << "\x00\x01garbage\xff\x81\r\n\r\n[S]\r\nk=v\r\n"_ba;
        QTest::newRow("code page 932 on disk")
                << "[S]\r\n"_ba << u"S"_s << u"k"_s << u"あソ〜"_s << "[S]\r\nk=" + kA + kSo + "\x81\x60\r\n"_ba;
        QTest::newRow("byte-order mark kept on replace")
                << kBom + "[S]\r\nk=1\r\n" << u"S"_s << u"k"_s << u"2"_s << kBom + "[S]\r\nk=2\r\n";
        // The file starts with the mark, yet [S] is still found as the first section.
        QTest::newRow("byte-order mark: new key joins the first section")
                << kBom + "[S]\r\nk=1\r\n" << u"S"_s << u"n"_s << u"2"_s << kBom + "[S]\r\nk=1\r\nn=2\r\n";
        // A file holding only the mark counts as empty, so no empty line comes before the new
        // section.
        QTest::newRow("byte-order mark alone")
                << kBom << u"S"_s << u"k"_s << u"1"_s << kBom + "[S]\r\nk=1\r\n";
        // The header holding ] as a second byte is found, so the key is replaced in place instead
        // of a new [ゾ] being appended.
        QTest::newRow("header with ] as a second byte")
                << "[" + kZo + "]\r\nk=1\r\n" << u"ゾ"_s << u"k"_s << u"2"_s << "[" + kZo + "]\r\nk=2\r\n";
    }
    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString path = fixture(before);
        QVERIFY(F_WriteIni(section, key, value, path));
        QCOMPARE(contents(path), after);
    }

    // Lists what survives a write followed by a read: the value is written raw, but reading trims
    // blanks and one pair of quotes.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << u"*.*"_s << u"*.*"_s;
        QTest::newRow("path with 5C and 5D second bytes") << u"/home/u/ソゾー表"_s << u"/home/u/ソゾー表"_s;
        QTest::newRow("equals and semicolon") << u"a=b;c"_s << u"a=b;c"_s;
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("surrounding spaces are lost") << u"  abc  "_s << u"abc"_s;
        QTest::newRow("surrounding quotes are lost") << u"\"abc\""_s << u"abc"_s;
        // Through code page 932 this character comes back as a different Unicode character.
        QTest::newRow("JIS wave dash comes back as its twin") << u"〜"_s << u"～"_s;
    }
    void roundTrip()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // Starting from k=old makes every row a replacement, not an insertion.
        const QString path = fixture("[S]\r\nk=old\r\n"_ba);
        QVERIFY(F_WriteIni(u"S"_s, u"k"_s, value, path));
        QCOMPARE(F_ReadIni(u"S"_s, u"k"_s, u"default"_s, path), expected);
    }

    // Lists inputs that must be refused: names blank after trimming, characters that would change
    // the file's line or header structure, and text code page 932 cannot hold.
    void refusedWrite_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("empty section") << u""_s << u"k"_s << u"v"_s;
        QTest::newRow("blank section") << u" \t"_s << u"k"_s << u"v"_s;
        QTest::newRow("empty key") << u"S"_s << u""_s << u"v"_s;
        QTest::newRow("] in section") << u"a]b"_s << u"k"_s << u"v"_s;
        QTest::newRow("line break in section") << u"a\nb"_s << u"k"_s << u"v"_s;
        QTest::newRow("= in key") << u"S"_s << u"a=b"_s << u"v"_s;
        QTest::newRow("key looks like a comment") << u"S"_s << u";k"_s << u"v"_s;
        QTest::newRow("key looks like a header") << u"S"_s << u"[k]"_s << u"v"_s;
        QTest::newRow("line break in key") << u"S"_s << u"a\r\nb"_s << u"v"_s;
        QTest::newRow("CR LF in value") << u"S"_s << u"k"_s << u"a\r\n[T]"_s;
        QTest::newRow("LF in value") << u"S"_s << u"k"_s << u"a\nb"_s;
        QTest::newRow("CR in value") << u"S"_s << u"k"_s << u"a\rb"_s;
        QTest::newRow("NUL in value") << u"S"_s << u"k"_s << u"a"_s + QChar(0) + u"b"_s;
        QTest::newRow("value not in code page 932") << u"S"_s << u"k"_s << u"ok 😀"_s;
        QTest::newRow("section not in code page 932") << u"😀"_s << u"k"_s << u"v"_s;
    }
    // Each refusal must leave the file untouched and must keep a missing file from being created.
    void refusedWrite()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QByteArray before = "[S]\r\nk=1\r\n"_ba;
        const QString path = fixture(before);
        QVERIFY(!F_WriteIni(section, key, value, path));
        QCOMPARE(contents(path), before);
        // The good pair comes first, so a batch that wrote pairs one by one until the bad one
        // would change the file.
        QVERIFY(!F_WriteIniMany(section, {{u"good"_s, u"1"_s}, {key, value}}, path));
        QCOMPARE(contents(path), before);
        const QString missing = pathOf(u"new.ini"_s);
        QVERIFY(!F_WriteIni(section, key, value, missing));
        QVERIFY(!QFileInfo::exists(missing));
    }

    void failingTarget_data()
    {
        QTest::addColumn<QString>("kind");
        // expectedRead is what F_ReadIni gives after the refused writes; only the read-only file
        // can still be read, giving 1.
        QTest::addColumn<QString>("expectedRead");
        QTest::newRow("device /dev/full") << u"device"_s << u"d"_s;
        QTest::newRow("parent is a file") << u"parentFile"_s << u"d"_s;
        QTest::newRow("missing folder") << u"missingFolder"_s << u"d"_s;
        QTest::newRow("target is a folder") << u"folder"_s << u"d"_s;
        QTest::newRow("read-only mode") << u"readOnly"_s << u"1"_s;
        QTest::newRow("larger than the cap") << u"huge"_s << u"d"_s;
    }
    void failingTarget()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expectedRead);
        const QByteArray before = "[S]\r\nk=1\r\n"_ba;
        QString path;
        if (kind == u"device") {
            path = u"/dev/full"_s;
        } else if (kind == u"parentFile") {
            // The parent in the path is a regular file, not a folder.
            path = fixture(before, u"plain"_s) + u"/Hakoniwa.ini"_s;
        } else if (kind == u"missingFolder") {
            path = pathOf(u"nowhere/Hakoniwa.ini"_s);
        } else if (kind == u"folder") {
            path = pathOf(u"folder.ini"_s);
            QVERIFY(QDir().mkdir(path));
        } else if (kind == u"readOnly") {
            path = fixture(before);
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (kind == u"huge") {
            path = fixture(before);
            QFile file(path);
            // After the resize, the file exceeds the cap by one byte, so even reading k gives the
            // default.
            QVERIFY(file.resize(kMaxFileBytes + 1)); // sparse: the key sits before megabytes of NULs
        }

        QVERIFY(!F_WriteIni(u"S"_s, u"k"_s, u"2"_s, path));
        // The batch form must refuse every target the single form refuses.
        QVERIFY(!F_WriteIniMany(u"S"_s, {{u"k"_s, u"2"_s}}, path));
        QCOMPARE(F_ReadIni(u"S"_s, u"k"_s, u"d"_s, path), expectedRead);

        if (kind == u"device") {
            // A rename would have put a regular file in the device's place.
            QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
        } else if (kind == u"missingFolder") {
            // The refused write must not create the missing folder.
            QVERIFY(!QFileInfo::exists(pathOf(u"nowhere"_s)));
        } else if (kind == u"folder") {
            QVERIFY(QFileInfo(path).isDir());
        } else if (kind == u"readOnly") {
            QCOMPARE(contents(path), before);
            // The write must leave the permission bits unchanged as well as the bytes.
            QCOMPARE(modeOf(path), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        } else if (kind == u"huge") {
            QCOMPARE(QFileInfo(path).size(), kMaxFileBytes + 1);
            QVERIFY(contents(path).startsWith(before));
        }
    }

    // A disk that fills up while the new file is written must leave the old file whole.
    void failureDuringWriteKeepsTheOldFile()
    {
        const QByteArray before = "[S]\r\nk=1\r\n"_ba;
        const QString path = fixture(before);

        // Lowers the soft RLIMIT_FSIZE and ignores SIGXFSZ, so passing the limit makes the write
        // fail with an error instead of killing the test. The destructor restores both the limit
        // and the handler.
        struct FileSizeLimit {
            rlimit saved{};
            void (*savedHandler)(int) = nullptr;
            explicit FileSizeLimit(rlim_t bytes)
            {
                getrlimit(RLIMIT_FSIZE, &saved);
                savedHandler = std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit = saved;
                limit.rlim_cur = bytes;
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            ~FileSizeLimit()
            {
                setrlimit(RLIMIT_FSIZE, &saved);
                std::signal(SIGXFSZ, savedHandler);
            }
        };
        bool written = true;
        {
            // The fixture is 10 bytes, but the new file with 200 "x" is far past 64, so the write
            // fails partway through.
            FileSizeLimit limit(64); // the test log is a file too: report only after the limit
            written = F_WriteIni(u"S"_s, u"k"_s, QString(200, u'x'), path);
        }
        QVERIFY(!written);
        QCOMPARE(contents(path), before);
        // No temporary file remains beside the target; only the fixture and the lock file that
        // writes leave behind.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"test.ini"_s, u"test.ini.lock"_s}));
    }

    void sizeCap_data()
    {
        QTest::addColumn<qsizetype>("room"); // bytes the write may add before the cap is passed
        QTest::addColumn<bool>("written");
        // room 0 makes the written file exactly kMaxFileBytes; room -1 makes it one byte longer.
        QTest::newRow("up to the cap") << qsizetype(0) << true;
        QTest::newRow("one byte past the cap") << qsizetype(-1) << false;
    }
    // Past the cap the file would read as missing, and every key in it with it.
    void sizeCap()
    {
        QFETCH(qsizetype, room);
        QFETCH(bool, written);
        const QByteArray head = "[S]\r\nk=1\r\n"_ba;
        const QByteArray value(100, 'v');
        // "n" is 1 byte, "=" 1, the value 100 and CR LF 2, so 104 bytes are added.
        const qsizetype added = 1 + 1 + value.size() + 2; // "n=" + value + CR LF
        // "; " plus CR LF is 4 bytes and head is 10, so before is kMaxFileBytes − 104 − room
        // bytes, and the written file would be kMaxFileBytes − room.
        const QByteArray tail = "; " + QByteArray(kMaxFileBytes - head.size() - added - room - 4, 'x') + "\r\n";
        const QByteArray before = head + tail;
        const QString path = fixture(before);

        QString error;
        QCOMPARE(F_WriteIni(u"S"_s, u"n"_s, QString::fromLatin1(value), path, &error), written);
        // The error text is set only on refusal.
        QCOMPARE(error.isEmpty(), written);
        QCOMPARE(F_ReadIni(u"S"_s, u"k"_s, u"d"_s, path), u"1"_s);
        if (written) {
            QCOMPARE(QFileInfo(path).size(), kMaxFileBytes);
            QCOMPARE(F_ReadIni(u"S"_s, u"n"_s, u"d"_s, path), QString::fromLatin1(value));
        } else {
            QVERIFY(error.contains(QString::number(kMaxFileBytes)));
            QCOMPARE(contents(path), before);
        }
    }

    // Two programs writing different keys of one file at once: every key must arrive.
    void concurrentWritersLoseNothing()
    {
        // Memory-backed when the system has it: every write syncs its file, and 2,000 syncs
        // on a disk take many seconds without changing how the writers meet.
        const bool shm = QFileInfo(u"/dev/shm"_s).isDir() && QFileInfo(u"/dev/shm"_s).isWritable();
        // QTemporaryDir replaces XXXXXX with a unique suffix.
        QTemporaryDir dir(shm ? u"/dev/shm/tst_modINI-XXXXXX"_s : QDir::tempPath() + u"/tst_modINI-XXXXXX"_s);
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"shared.ini"_s);
        constexpr int kPerWriter = 1000;
        QProcess writers[2];
        const QString prefixes[2] = {u"a"_s, u"b"_s};
        for (int i = 0; i < 2; ++i) {
            writers[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Starts the HK_INI_WRITER program with the file path, a key prefix and a count; its
            // standard error goes to the test's own.
            writers[i].start(QStringLiteral(HK_INI_WRITER), {path, prefixes[i], QString::number(kPerWriter)});
        }
        for (QProcess& writer : writers) {
            // The wait is up to 240 seconds per writer.
            QVERIFY(writer.waitForFinished(240000));
            QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
            QCOMPARE(writer.exitCode(), 0);
        }
        const Pairs keys = F_ReadSection(u"S"_s, path);
        // If a writer's rewrite used file contents from before the other writer's change, keys
        // would be lost and the count would fall short of 2,000.
        QCOMPARE(keys.size(), 2 * kPerWriter);
        // The check expects key names made of the prefix and an index, with the index as the
        // value.
        QCOMPARE(F_ReadIni(u"S"_s, u"b999"_s, u""_s, path), u"999"_s);
    }

    void refusalReason_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // Each reason is compared exactly, and both the reading and the writing function must
        // report the same text.
        QTest::newRow("folder") << u"folder"_s << u"フォルダです。"_s;
        QTest::newRow("pipe") << u"pipe"_s << u"通常のファイルではありません。"_s;
        QTest::newRow("larger than the cap") << u"huge"_s
                                             << u"ファイルが大きすぎます（最大 %1 バイト）。"_s.arg(kMaxFileBytes);
        // The error of the failed open itself, not a guess from a second look at the path.
        QTest::newRow("link loop") << u"loop"_s << QString::number(ELOOP) + u"\r\nシンボリックリンクが多すぎます"_s;
    }
    void refusalReason()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = pathOf(u"target.ini"_s);
        if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == u"pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"huge") {
            fixture("[S]\r\nk=1\r\n"_ba, u"target.ini"_s);
            QFile file(path);
            QVERIFY(file.resize(kMaxFileBytes + 1));
        } else if (kind == u"loop") {
            // A link naming itself makes opening the path fail with ELOOP.
            QVERIFY(QFile::link(path, path));
        }
        // Starting from "stale" shows that F_ReadSection replaces the error text instead of
        // leaving it.
        QString error = u"stale"_s;
        QVERIFY(F_ReadSection(u"S"_s, path, &error).isEmpty());
        QCOMPARE(error, reason);
        error.clear();
        QVERIFY(!F_WriteIni(u"S"_s, u"k"_s, u"2"_s, path, &error));
        QCOMPARE(error, reason);
        // Nothing that is not a settings file gets a lock file beside it.
        if (kind != u"huge")
            QVERIFY(!QFileInfo::exists(path + u".lock"_s));
    }

    void rewriteKeepsTheFileMode()
    {
        const QString path = fixture("[S]\r\nk=1\r\n"_ba);
        // Mode 0640: the rewrite must keep it.
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, mode));
        QVERIFY(F_WriteIni(u"S"_s, u"k"_s, u"2"_s, path));
        QCOMPARE(modeOf(path), mode);
    }

    void writingThroughALinkKeepsTheLink()
    {
        const QString target = fixture("[S]\r\nk=1\r\n"_ba, u"real.ini"_s);
        const QString link = pathOf(u"link.ini"_s);
        QVERIFY(QFile::link(target, link));
        QVERIFY(F_WriteIni(u"S"_s, u"k"_s, u"2"_s, link));
        // A write that replaced the path itself would have turned the link into a regular file.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contents(target), "[S]\r\nk=2\r\n"_ba);
    }

    void readSection_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<Pairs>("expected");
        // The file mixes a comment, a junk line, a key with no name, a later key whose name
        // differs only by case, and a second [runture] section. F_ReadSection must skip all of
        // these.
        const QByteArray file = "[A]\r\na=1\r\n[Runture]\r\n; slots\r\nRunPath0 = \"/bin/ls\" \r\nRunName0=\r\n"
                                "junk line\r\nrunpath0=later\r\n"_ba + kA + "=" + kA + "\r\n=nameless\r\n[B]\r\nb=2\r\n[runture]\r\nz=9\r\n";
        // Pairs keep their file order and stored spelling, with values trimmed and unquoted.
        QTest::newRow("keys in order, first of a name only")
                << file << u"RUNTURE"_s
                << Pairs{{u"RunPath0"_s, u"/bin/ls"_s}, {u"RunName0"_s, u""_s}, {u"あ"_s, u"あ"_s}};
        QTest::newRow("missing section") << file << u"C"_s << Pairs{};
        QTest::newRow("section without keys") << "[A]\r\n[B]\r\nb=1\r\n"_ba << u"A"_s << Pairs{};
    }
    void readSection()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(Pairs, expected);
        QCOMPARE(F_ReadSection(section, fixture(file)), expected);
    }

    // One rewrite for many keys must give the very file that one write per key gives.
    void writeManyEqualsSingleWrites()
    {
        // The Option line ends in LF alone, a line ending both forms must leave as it is.
        const QByteArray before = "; settings\r\n[Runture]\r\nRunPath0=/bin/ls\r\nrunname0=old\r\n\r\n[Option]\r\nMainICON=10\n"_ba;
        Pairs pairs;
        for (int slot = 0; slot < 20; ++slot) {
            pairs.append({u"RunPath"_s + QString::number(slot), u"/opt/app"_s + QString::number(slot)});
            pairs.append({u"RunName"_s + QString::number(slot), u"アプリ"_s + QString::number(slot)});
        }
        // RUNPATH3 repeats a key added earlier in the same batch, so the batch must find keys it
        // has just added itself.
        pairs.append({u"RUNPATH3"_s, u"again"_s});

        const QString one = fixture(before, u"one.ini"_s);
        for (const auto& [key, value] : std::as_const(pairs))
            QVERIFY(F_WriteIni(u"Runture"_s, key, value, one));
        const QString many = fixture(before, u"many.ini"_s);
        QVERIFY(F_WriteIniMany(u"Runture"_s, pairs, many));
        // Updates to RunPath0 and runname0 must keep their stored spelling in both files.
        QCOMPARE(contents(many), contents(one));

        const QString fresh = pathOf(u"fresh.ini"_s);
        QVERIFY(F_WriteIniMany(u"Runture"_s, pairs, fresh));
        const Pairs read = F_ReadSection(u"Runture"_s, fresh);
        // 41 pairs give 40 keys, because RUNPATH3 matches RunPath3.
        QCOMPARE(read.size(), 40);
        // Index 6 comes after RunPath0 through RunName2. The first spelling is kept, and the later
        // value is taken.
        QCOMPARE(read.at(6), (QPair<QString, QString>(u"RunPath3"_s, u"again"_s)));
        QCOMPARE(F_ReadIni(u"Runture"_s, u"RunName19"_s, u""_s, fresh), u"アプリ19"_s);
    }

    void writeSectionsAllOrNothing()
    {
        const QByteArray before = "[A]\r\nk=old\r\n[B]\r\nk=old\r\n"_ba;
        const QString path = fixture(before, u"sections.ini"_s);
        // A refusal in the last section keeps the first one from being written too.
        QVERIFY(!F_WriteIniSections({{u"A"_s, {{u"k"_s, u"new"_s}}}, {u"B"_s, {{u"k"_s, u"two\nlines"_s}}}}, path));
        QCOMPARE(contents(path), before);

        // A section that does not exist, C, is appended, while the untouched B keeps its value.
        QVERIFY(F_WriteIniSections({{u"A"_s, {{u"k"_s, u"新"_s}}}, {u"C"_s, {{u"k"_s, u"3"_s}}}}, path));
        QCOMPARE(F_ReadIni(u"A"_s, u"k"_s, u""_s, path), u"新"_s);
        QCOMPARE(F_ReadIni(u"B"_s, u"k"_s, u""_s, path), u"old"_s);
        QCOMPARE(F_ReadIni(u"C"_s, u"k"_s, u""_s, path), u"3"_s);
    }
};

// Runs every private slot under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_modINI)
#include "tst_modINI.moc"
