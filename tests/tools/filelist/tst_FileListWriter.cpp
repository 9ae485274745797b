/*
 * Pins the text forms that the file-list writer builds from entries and column codes: size texts
 * in bytes and in adaptive units, zero-padded running numbers, fixed-width text lines, separated
 * lines with quoting, spreadsheet rows and the final join. entry() builds an entry where a missing
 * length stands for a file that vanished; such an entry also gets the no-date text and error 2.
 * Every writer is given kRoot, so relative paths and folders are all measured from the same root.
 */
#include "tools/filelist/FileListItems.h"
#include "tools/filelist/FileListWriter.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

FileListEntry entry(const QString& path, std::optional<qint64> length, const QString& modified = u"2024/01/02 03:04:05"_s)
{
    FileListEntry e;
    e.path = path;
    e.nativePath = path.toUtf8();
    e.length = length;
    // A vanished entry has no date, so it gets the no-date text instead of the given one.
    e.modified = length ? modified : FileListEntry::noDateText();
    e.error = length ? 0 : 2;
    return e;
}

const QString kRoot = u"/data/list/"_s;

QList<FileListEntry> twoFiles()
{
    return {entry(kRoot + u"a.txt"_s, 1234), entry(kRoot + u"sub/日本.txt"_s, 5)};
}

} // namespace

class tst_FileListWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<QString>("adaptive");
        QTest::newRow("empty file") << qint64(0) << 0 << u"0BT"_s << u"0BT"_s;
        QTest::newRow("below 1 KB") << qint64(1023) << 0 << u"1,023BT"_s << u"1,023BT"_s;
        // 1536 / 1024 = 1.5, so the adaptive form switches to KB with one decimal while the byte
        // form stays grouped.
        QTest::newRow("one and a half KB") << qint64(1536) << 0 << u"1,536BT"_s << u"1.5KB"_s;
        // 1048474 / 1024 = 1023.90..., still under 1 MB, so the text stays in KB and the whole
        // part is grouped.
        QTest::newRow("grouped KB") << qint64(1048474) << 0 << u"1,048,474BT"_s << u"1,023.9KB"_s;
        QTest::newRow("MB") << qint64(12) * 1048576 << 0 << u"12,582,912BT"_s << u"12.0MB"_s;
        // 3 × 1073741824 / 2 is exactly 1.5 GB.
        QTest::newRow("GB") << qint64(3) * 1073741824 / 2 << 0 << u"1,610,612,736BT"_s << u"1.5GB"_s;
        QTest::newRow("padded right-aligned") << qint64(5) << 7 << u"    5BT"_s << u"    5BT"_s;
        // The byte text, 11 characters long, is not cut to the 7-character field; 1234567 /
        // 1048576 ≈ 1.18 gives 1.2MB, padded to 7.
        QTest::newRow("wider than the field") << qint64(1234567) << 7 << u"1,234,567BT"_s << u"  1.2MB"_s;
    }
    void sizeTexts()
    {
        QFETCH(qint64, length);
        QFETCH(int, width);
        QFETCH(QString, bytes);
        QCOMPARE(FileListItems::F_BytesText(length, width), bytes);
        QFETCH(QString, adaptive);
        QCOMPARE(FileListItems::F_AdaptiveText(length, width), adaptive);
    }

    void runningNumbers_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // The number is padded to the digit count of the total: 9 files need 1 digit, 10 need 2
        // and 150 need 3.
        QTest::newRow("nine files") << 8 << 9 << u"9"_s;
        QTest::newRow("150 files, first") << 0 << 150 << u"001"_s;
        QTest::newRow("150 files, last") << 149 << 150 << u"150"_s;
        QTest::newRow("ten files, first") << 0 << 10 << u"01"_s;
    }
    void runningNumbers()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(FileListItems::F_Number(index, count), text);
    }

    void textLines_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("lines");
        // A wide name counts two columns, so the sizes start in the same byte column.
        QTest::newRow("name, blanks, size") << QList<int>{1, 18, 9}
                                            << QStringList{u"a.txt     1,234BT"_s, u"日本.txt      5BT"_s};
        // Traced: a.txt plus a blank, four hyphens and a blank, and 日本.txt (8 columns) plus " - ",
        // both reach 11 columns, one past where code 18 starts the next field.
        QTest::newRow("hyphens reach one further") << QList<int>{1, 19, 15}
                                                   << QStringList{u"a.txt ---- 2024/01/02 03:04:05"_s,
                                                                  u"日本.txt - 2024/01/02 03:04:05"_s};
        // The top-level file has an empty relative folder; the last field shows the relative path
        // without its extension; numbers are one digit because there are only two entries.
        QTest::newRow("relative folder empty at the top") << QList<int>{0, 4, 18, 8}
                                                          << QStringList{u"1     a"_s, u"2sub  sub/日本"_s};
        // Absolute folders are written without a trailing slash.
        QTest::newRow("absolute forms") << QList<int>{3, 18, 6}
                                        << QStringList{u"/data/list      /data/list/a"_s,
                                                       u"/data/list/sub  /data/list/sub/日本"_s};
        // Wrapped fields sit side by side without spacing, and the byte size inside the brackets
        // is padded to the widest value, 7 characters.
        QTest::newRow("wrapped sizes") << QList<int>{11, 14, 17}
                                       << QStringList{u"(1,234BT)[  1.2KB][2024/01/02 03:04:05]"_s,
                                                      u"(    5BT)[    5BT][2024/01/02 03:04:05]"_s};
    }
    void textLines()
    {
        QFETCH(QList<int>, codes);
        QString error;
        const QStringList got = FileListWriter(codes, twoFiles(), kRoot).F_TextLines(error);
        QCOMPARE(error, QString());
        QFETCH(QStringList, lines);
        QCOMPARE(got, lines);
    }

    void separatedLines_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        // A spacing code between fields adds no field; at the end it adds an empty field to data
        // rows but not to the header.
        QTest::newRow("spacing in the middle adds nothing")
            << QList<int>{1, 18, 9} << u","_s << u"a.txt"_s
            << QStringList{u"ファイル名,サイズ"_s, u"a.txt,1234BT"_s};
        QTest::newRow("trailing spacing item")
            << QList<int>{1, 9, 19} << u","_s << u"a.txt"_s
            << QStringList{u"ファイル名,サイズ"_s, u"a.txt,1234BT,"_s};
        // In separated output the byte size loses its grouping (1234BT), while the adaptive size
        // inside brackets keeps its padding.
        QTest::newRow("wrapped sizes keep their padding")
            << QList<int>{0, 11, 12} << u"\t"_s << u"a.txt"_s
            << QStringList{u"No\tサイズ\tサイズ"_s, u"1\t(1234BT)\t(  1.2KB)"_s};
        // A field is quoted when it holds the separator, and embedded quotes are doubled; a line
        // break forces quotes even with tabs, while a comma between tabs stays plain.
        QTest::newRow("comma in a name is quoted")
            << QList<int>{1, 10} << u","_s << u"a,b.txt"_s
            << QStringList{u"ファイル名,サイズ"_s, u"\"a,b.txt\",1.2KB"_s};
        QTest::newRow("quote doubled")
            << QList<int>{1} << u","_s << u"say \"hi\".txt"_s
            << QStringList{u"ファイル名"_s, u"\"say \"\"hi\"\".txt\""_s};
        QTest::newRow("line break quoted")
            << QList<int>{1} << u"\t"_s << u"two\nlines"_s
            << QStringList{u"ファイル名"_s, u"\"two\nlines\""_s};
        QTest::newRow("comma is plain between tabs")
            << QList<int>{1, 5} << u"\t"_s << u"a,b.txt"_s
            << QStringList{u"ファイル名\tファイルパス"_s, u"a,b.txt\t/data/list/a,b.txt"_s};
    }
    void separatedLines()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QString, separator);
        QFETCH(QString, name);
        QString error;
        const QStringList got = FileListWriter(codes, {entry(kRoot + name, 1234)}, kRoot)
                                      .F_SeparatedLines(separator[0], error);
        QCOMPARE(error, QString());
        QFETCH(QStringList, lines);
        QCOMPARE(got, lines);
    }

    void vanishedFileEndsTextAndSeparatedOutput()
    {
        // The second entry vanished, so both outputs stop and return no lines; the error text
        // starts with that entry's number, 2, and a CRLF.
        const QList<FileListEntry> entries{entry(kRoot + u"a.txt"_s, 1), entry(kRoot + u"gone.txt"_s, std::nullopt)};
        const FileListWriter writer({1, 15}, entries, kRoot);
        QString error;
        QVERIFY(writer.F_TextLines(error).isEmpty());
        QVERIFY(error.startsWith(u"2\r\n"_s));
        QVERIFY(writer.F_SeparatedLines(u',', error).isEmpty());
        QVERIFY(error.startsWith(u"2\r\n"_s));
    }

    void sheetRowsSkipSpacingAndReadVanishedAsZero()
    {
        const QList<FileListEntry> entries{entry(kRoot + u"a.txt"_s, 1234), entry(kRoot + u"gone.txt"_s, std::nullopt)};
        const FileListWriter writer({0, 18, 13, 19, 12, 15}, entries, kRoot);
        // The spacing codes 18 and 19 are dropped from the sheet's columns.
        QCOMPARE(writer.F_SheetCodes(), (QList<int>{0, 13, 12, 15}));
        const QList<QStringList> rows = writer.F_SheetRows();
        QCOMPARE(rows.value(0), (QStringList{u"1"_s, u"[1,234BT]"_s, u"(1.2KB)"_s, u"2024/01/02 03:04:05"_s}));
        // The vanished entry reads as [0] and (0), without the BT suffix, and its date is 19
        // blanks.
        QCOMPARE(rows.value(1), (QStringList{u"2"_s, u"[0]"_s, u"(0)"_s, QString(19, u' ')}));
    }

    void contentEndsWithAnExtraLineEnd()
    {
        // Each line ends with CRLF, and one more CRLF follows the last line.
        QCOMPARE(FileListWriter::F_Content({u"a"_s, u"b"_s}), u"a\r\nb\r\n\r\n"_s);
    }
};

QTEST_GUILESS_MAIN(tst_FileListWriter)
#include "tst_FileListWriter.moc"
