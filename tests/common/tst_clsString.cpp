/*
 * Table-driven tests for clsString's helpers: path-text splitting, joining, left/right and field
 * splitting, width padding and cutting, number parsing and path resolving. Each _data slot fills
 * QTest rows, and its paired slot fetches the columns by name and checks one call per row, so the
 * column names and types in the two must match. Members with the signature QString(const QString&)
 * const are passed as member pointers in one shared table. Only shortAndLongPath builds files on
 * disk and gives a ScriptedPrompt, to check both the resolved path and the warnings shown when
 * showError is true.
 */
#include "common/clsString.h"
#include "tests/support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_clsString : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pathText_data();
    void pathText();
    void pathAddYen_data();
    void pathAddYen();
    void leftRightData_data();
    void leftRightData();
    void splitData_data();
    void splitData();
    void addSpace_data();
    void addSpace();
    void leftByte_data();
    void leftByte();
    void strToNumber_data();
    void strToNumber();
    void shortAndLongPath_data();
    void shortAndLongPath();

private:
    // Default-constructed and const, so every member the table tests call through it must be a
    // const member; shortAndLongPath builds its own instances with a prompt instead.
    const clsString m_str;
};

using PathMember = QString (clsString::*)(const QString&) const;
// Registering the member-pointer type lets it be a QTest column; a member whose signature differs
// cannot go into pathText's table.
Q_DECLARE_METATYPE(PathMember)

void tst_clsString::pathText_data()
{
    QTest::addColumn<PathMember>("member");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // Keeps each row to one call: the row name, the member under test, its input and the expected
    // result.
    const auto row = [](const char* name, PathMember member, const QString& path,
                        const QString& expected) {
        QTest::newRow(name) << member << path << expected;
    };
    const QString file = u"/dir/a.b.txt"_s;
    const QString folder = u"/dir/sub"_s;
    // The only dot here is in a folder name, which separates the members that look for the last
    // dot anywhere in the path from those that look only after the last slash.
    const QString dottedFolder = u"/dir.x/file"_s;

    row("FileName of file", &clsString::F_GetFileName, file, u"a.b.txt"_s);
    // Text with no slash has no file name for this member: the expected result is empty, not the
    // whole text.
    row("FileName without slash", &clsString::F_GetFileName, u"a.txt"_s, u""_s);
    row("FileName of folder text", &clsString::F_GetFileName, u"/dir/"_s, u""_s);

    row("Extension of file", &clsString::F_GetExtension, file, u"txt"_s);
    // Everything after the last dot is returned, even when a slash follows it.
    row("Extension of dotted folder", &clsString::F_GetExtension, dottedFolder, u"x/file"_s);
    row("Extension without dot", &clsString::F_GetExtension, folder, u""_s);

    row("NoExtension of file", &clsString::F_GetNoExtension, file, u"/dir/a.b"_s);
    row("NoExtension of dotted folder", &clsString::F_GetNoExtension, dottedFolder, u"/dir"_s);
    // With no dot at all, the expected result is empty rather than the input unchanged.
    row("NoExtension without dot is empty", &clsString::F_GetNoExtension, u"name"_s, u""_s);

    row("NoExtensionFNM of file", &clsString::F_GetNoExtensionFNM, file, u"a.b"_s);
    // The file name after the last slash is "file", which has no dot, so the result is empty; a
    // bare name with no slash is also empty.
    row("NoExtensionFNM of dotted folder", &clsString::F_GetNoExtensionFNM, dottedFolder, u""_s);
    row("NoExtensionFNM without slash", &clsString::F_GetNoExtensionFNM, u"a.txt"_s, u""_s);

    row("Folder of file", &clsString::F_GetFolder, file, u"/dir"_s);
    // For /dir/sub the whole input comes back, while for /dir/a.b.txt only /dir does.
    row("Folder of folder", &clsString::F_GetFolder, folder, folder);
    row("Folder of bare file name", &clsString::F_GetFolder, u"a.txt"_s, u""_s);

    row("FolderName of file", &clsString::F_GetFolderName, file, u"dir"_s);
    row("FolderName of folder", &clsString::F_GetFolderName, folder, u"sub"_s);
    // The root, a bare name and a file directly in the root all give an empty folder name.
    row("FolderName of root", &clsString::F_GetFolderName, u"/"_s, u""_s);
    row("FolderName of bare name", &clsString::F_GetFolderName, u"name"_s, u""_s);
    row("FolderName of file in root", &clsString::F_GetFolderName, u"/a.txt"_s, u""_s);

    row("AddQuotes with space", &clsString::F_AddQuotes, u"/my dir/a"_s, u"\"/my dir/a\""_s);
    // Quotes are added only when the text holds a space.
    row("AddQuotes without space", &clsString::F_AddQuotes, u"/dir/a"_s, u"/dir/a"_s);

    // The NUL is joined in as a QChar, so the text really holds seven characters; only the part
    // before the first NUL is kept.
    row("DeleteNullChara cuts at NUL", &clsString::F_GetDeleteNullChara,
        u"abc"_s + QChar(u'\0') + u"def"_s, u"abc"_s);
    row("DeleteNullChara without NUL", &clsString::F_GetDeleteNullChara, u"abc"_s, u"abc"_s);
}

void tst_clsString::pathText()
{
    QFETCH(PathMember, member);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // The parentheses are needed because a call binds tighter than the .* operator.
    QCOMPARE((m_str.*member)(path), expected);
}

void tst_clsString::pathAddYen_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("adds separator") << u"/dir"_s << u"a.txt"_s << u"/dir/a.txt"_s;
    // A folder that already ends in a slash gets no second one; the root row shows the same for a
    // bare slash.
    QTest::newRow("keeps single separator") << u"/dir/"_s << u"a.txt"_s << u"/dir/a.txt"_s;
    QTest::newRow("root") << u"/"_s << u"a.txt"_s << u"/a.txt"_s;
}

void tst_clsString::pathAddYen()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(m_str.F_GetPathAddYen(folder, name), expected);
}

void tst_clsString::leftRightData_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("key=value") << u"key=value"_s << u"="_s << u"key"_s << u"value"_s;
    QTest::newRow("first occurrence") << u"a=b=c"_s << u"="_s << u"a"_s << u"b=c"_s;
    // With no separator, the whole text is the left part and the right part is empty.
    QTest::newRow("separator absent") << u"abc"_s << u"="_s << u"abc"_s << u""_s;
    QTest::newRow("separator at end") << u"abc="_s << u"="_s << u"abc"_s << u""_s;
    // The right part starts after the separator's first character only.
    QTest::newRow("two-character separator") << u"a::b"_s << u"::"_s << u"a"_s << u":b"_s;
}

void tst_clsString::leftRightData()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, left);
    QFETCH(QString, right);

    QCOMPARE(m_str.F_GetLRData(text, separator, false), left);
    QCOMPARE(m_str.F_GetLRData(text, separator, true), right);
    // Both outputs are preset to "stale", so the compares prove S_GetLRData2 overwrites them,
    // including with empty text.
    QString outLeft = u"stale"_s;
    QString outRight = u"stale"_s;
    m_str.S_GetLRData2(text, separator, outLeft, outRight);
    QCOMPARE(outLeft, left);
    QCOMPARE(outRight, right);
}

void tst_clsString::splitData_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    const QString abc = u"a,b,,c"_s;
    QTest::newRow("first") << abc << u","_s << 0 << u"a"_s;
    // Two adjacent separators enclose an empty field that still counts, so "c" is field 3, not 2.
    QTest::newRow("empty field") << abc << u","_s << 2 << u""_s;
    QTest::newRow("last") << abc << u","_s << 3 << u"c"_s;
    // An index past the last field, or a negative one, gives empty text rather than an error.
    QTest::newRow("past the end") << abc << u","_s << 4 << u""_s;
    QTest::newRow("negative") << abc << u","_s << -1 << u""_s;
    // Ordinary spaces around a field are trimmed; the next row shows that the ideographic space is
    // not.
    QTest::newRow("spaces trimmed") << u" a ,  b  "_s << u","_s << 1 << u"b"_s;
    QTest::newRow("full-width space kept") << u"　a"_s << u","_s << 0 << u"　a"_s;
    QTest::newRow("multi-character separator") << u"a<>b<>c"_s << u"<>"_s << 1 << u"b"_s;
    // With an empty separator the text is not split, so field 0 is all of it.
    QTest::newRow("empty separator keeps text whole") << u"ab"_s << u""_s << 0 << u"ab"_s;
}

void tst_clsString::splitData()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(m_str.F_GetSplitData(text, separator, index), expected);
}

void tst_clsString::addSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("expected");
    // Full-width characters count as two and ASCII or half-width kana as one: あいう is 6, padded to
    // 8 with two spaces after it, or before it when left is true.
    QTest::newRow("full-width right") << u"あいう"_s << 8 << false << u"あいう  "_s;
    QTest::newRow("full-width left") << u"あいう"_s << 8 << true << u"  あいう"_s;
    QTest::newRow("half-width kana count one") << u"ｱｲｳ"_s << 5 << false << u"ｱｲｳ  "_s;
    // a (1) + あ (2) + ｱ (1) = 4, so reaching 6 needs two spaces.
    QTest::newRow("mixed") << u"aあｱ"_s << 6 << false << u"aあｱ  "_s;
    QTest::newRow("exact width unchanged") << u"あい"_s << 4 << false << u"あい"_s;
    // Text that is already wider than the width comes back uncut.
    QTest::newRow("wider unchanged") << u"あいう"_s << 4 << true << u"あいう"_s;
}

void tst_clsString::addSpace()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, left);
    QFETCH(QString, expected);
    QCOMPARE(m_str.F_AddSpace(text, width, left), expected);
}

void tst_clsString::leftByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // Same widths as F_AddSpace: あい is 4 and fits in 5, while adding う would make 6, so う is
    // dropped whole rather than split.
    QTest::newRow("full-width not split") << u"あいう"_s << 5 << u"あい"_s;
    QTest::newRow("exact") << u"あいう"_s << 6 << u"あいう"_s;
    QTest::newRow("more than text") << u"あいう"_s << 100 << u"あいう"_s;
    QTest::newRow("zero") << u"あいう"_s << 0 << u""_s;
    QTest::newRow("negative") << u"abc"_s << -1 << u""_s;
    QTest::newRow("half-width kana") << u"ｱｲｳ"_s << 2 << u"ｱｲ"_s;
    // a is 1 and あ would make 3, so cutting stops there and b is not taken even though it would
    // fit.
    QTest::newRow("mixed stops before full-width") << u"aあb"_s << 2 << u"a"_s;
    // A character outside the BMP is one character of two UTF-16 units: never cut in half.
    QTest::newRow("surrogate pair whole") << u"𠀋a"_s << 2 << u"𠀋"_s;
    // With a count of 1 the two-unit character does not fit, so nothing is returned and the a
    // after it is never reached.
    QTest::newRow("surrogate pair left out") << u"𠀋a"_s << 1 << u""_s;
}

void tst_clsString::leftByte()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(m_str.F_LeftByte(text, count), expected);
}

void tst_clsString::strToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("integer") << u"42"_s << 42.0;
    QTest::newRow("blanks around") << u"  42 "_s << 42.0;
    QTest::newRow("grouped negative") << u"-1,234.5"_s << -1234.5;
    // Whole numbers are rounded to four decimals: 1.23456 becomes 1.2346.
    QTest::newRow("rounded to four decimals") << u"1.23456"_s << 1.2346;
    // Ties round to even: 0.00005 goes down to 0.0000, while 0.00015 goes up to 0.0002.
    QTest::newRow("half to even down") << u"0.00005"_s << 0.0;
    QTest::newRow("half to even up") << u"0.00015"_s << 0.0002;
    QTest::newRow("above half") << u"0.000051"_s << 0.0001;
    QTest::newRow("grouped and rounded") << u"1,234.56789"_s << 1234.5679;
    QTest::newRow("exponent") << u"1.5e3"_s << 1500.0;
    QTest::newRow("leading dot") << u".5"_s << 0.5;
    // Not a whole number: the leading number, commas removed, without rounding.
    QTest::newRow("unit after number") << u"1,234円"_s << 1234.0;
    QTest::newRow("unit after decimals") << u"1.23456kg"_s << 1.23456;
    // Reading stops at the second dot, and an exponent marker with no digits is ignored, leaving
    // 2.
    QTest::newRow("stops at second dot") << u"1.2.3"_s << 1.2;
    QTest::newRow("exponent without digits") << u"2e"_s << 2.0;
    QTest::newRow("no digits") << u"abc"_s << 0.0;
    QTest::newRow("sign only") << u"-"_s << 0.0;
    QTest::newRow("empty") << u""_s << 0.0;
    // Only ASCII digits are read, so full-width digits give 0.
    QTest::newRow("full-width digits") << u"１２"_s << 0.0;
    // Past the fixed-point range the leading number still reads it.
    QTest::newRow("beyond fixed-point range") << u"1e20"_s << 1e20;
}

void tst_clsString::strToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // QCOMPARE on doubles allows for the small errors of binary fractions, so 1.2346 matches a
    // rounded result that is not bit-exact.
    QCOMPARE(m_str.F_StrToNumber(text), expected);
}

void tst_clsString::shortAndLongPath_data()
{
    QTest::addColumn<QString>("relative");    // to the fixture folder
    QTest::addColumn<bool>("asRelative");     // pass it relative to the working folder
    QTest::addColumn<QString>("expected");    // relative to the fixture folder; "-" for empty
    QTest::addColumn<QString>("warning");     // expected warning; empty for none

    QTest::newRow("existing file") << u"a.txt"_s << false << u"a.txt"_s << u""_s;
    // The path is given relative to the working folder, and the members still return it absolute
    // under the fixture folder.
    QTest::newRow("relative path made absolute") << u"a.txt"_s << true << u"a.txt"_s << u""_s;
    QTest::newRow("dots cleaned") << u"sub/../a.txt"_s << false << u"a.txt"_s << u""_s;
    // A trailing slash on an existing folder is kept in the result.
    QTest::newRow("folder keeps its slash") << u"sub/"_s << false << u"sub/"_s << u""_s;
    QTest::newRow("missing") << u"none.txt"_s << false << u"-"_s << u""_s;
    QTest::newRow("below a file") << u"a.txt/x"_s << false << u"-"_s << u""_s;
    // Names are compared with case, so A.TXT does not find a.txt.
    QTest::newRow("wrong case is another name") << u"A.TXT"_s << false << u"-"_s << u""_s;
    // The expected warning is an error number, a line break, and a description.
    QTest::newRow("symlink loop")
        << u"loop"_s << false << u"-"_s << u"40\r\n\r\nToo many levels of symbolic links"_s;
}

void tst_clsString::shortAndLongPath()
{
    QFETCH(QString, relative);
    QFETCH(bool, asRelative);
    QFETCH(QString, expected);
    QFETCH(QString, warning);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Resolving links in the temporary folder's own path lets root be compared with the fully
    // resolved paths the members return.
    const QString root = QDir(dir.path()).canonicalPath();
    QFile a(root + u"/a.txt"_s);
    QVERIFY(a.open(QIODevice::WriteOnly));
    QVERIFY(QDir(root).mkdir(u"sub"_s));
    // The link's target is its own name, taken relative to the link's folder, so resolving it can
    // never finish.
    QVERIFY(QFile::link(u"loop"_s, root + u"/loop"_s));

    const QString absolute = root + u'/' + relative;
    const QString path = asRelative ? QDir::current().relativeFilePath(absolute) : absolute;
    // "-" in the table stands for an empty QString.
    const QString want = expected == u"-"_s ? QString() : root + u'/' + expected;

    // Every row runs twice: with showError false nothing may be shown, and with true only rows
    // with a warning may show it.
    for (const bool showError : {false, true}) {
        ScriptedPrompt prompt;
        // A new prompt on each pass means the records start empty for that pass.
        const clsString str(&prompt);
        QCOMPARE(str.F_GetShortPath(path, showError), want);
        QCOMPARE(str.F_GetLongPath(path, showError), want);
        if (!showError || warning.isEmpty()) {
            QVERIFY(prompt.records().isEmpty());
            continue;
        }
        // Two records, one from F_GetShortPath and one from F_GetLongPath, both with the same
        // text.
        QCOMPARE(prompt.records().size(), 2);
        for (const ScriptedPrompt::Record& record : prompt.records()) {
            QCOMPARE(record.text, warning);
            QCOMPARE(record.icon, MsgIcon::Exclamation);
        }
    }
}

QTEST_GUILESS_MAIN(tst_clsString)
#include "tst_clsString.moc"
