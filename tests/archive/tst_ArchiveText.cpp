/*
 * Checks ArchiveText's static formatting helpers: sizes with units, compression ratios, entry
 * detail rows and dates, a fixed-size hex dump of a file's start, and the splitting of log text
 * into rows. Each test is data-driven and compares the helper's exact output string. The dump
 * tests write a file into a QTemporaryDir, and they also try paths that cannot be read as data.
 */
#include "archive/ArchiveText.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class tst_ArchiveText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Values up to 1024 stay in bytes with thousands commas. Above each power of 1024 the next
    // unit is used with two decimals: 1152/1024 = 1.125 shows as 1.13, and 1546/1024 ≈ 1.5098
    // shows as 1.51.
    void sizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << u"0Byte"_s;
        QTest::newRow("1,024 stays bytes") << qint64(1024) << u"1,024Byte"_s;
        QTest::newRow("1,025 is kilo") << qint64(1025) << u"1.00 KByte"_s;
        QTest::newRow("half rounds up") << qint64(1152) << u"1.13 KByte"_s;
        QTest::newRow("kilo, second place") << qint64(1536 + 10) << u"1.51 KByte"_s;
        // 1048576 is exactly 1024 KByte, so it stays kilo, just as 1024 stays bytes.
        QTest::newRow("1,048,576 stays kilo") << qint64(1048576) << u"1,024.00 KByte"_s;
        QTest::newRow("mega") << qint64(1048577) << u"1.00 MByte"_s;
        // Five giga is past 32 bits, so the size has to be held in 64 bits all the way through.
        QTest::newRow("giga past 32 bits") << qint64(5) * 1073741824 << u"5.00 GByte"_s;
        QTest::newRow("thousands of giga") << qint64(2048) * 1073741824 << u"2,048.00 GByte"_s;
    }
    void sizeText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(ArchiveText::F_GetSizeText(bytes), text);
    }

    void entryTexts_data()
    {
        // The ratio is in tenths of a percent: 125 gives 12.5%, and whole values drop the tenth,
        // so 500 gives 50%.
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << u"0%"_s;
        QTest::newRow("tenths") << 125 << u"12.5%"_s;
        QTest::newRow("whole") << 500 << u"50%"_s;
        QTest::newRow("over a hundred") << 1003 << u"100.3%"_s;
    }
    void entryTexts()
    {
        QFETCH(int, ratio);
        QFETCH(QString, text);
        EntryInfo entry;
        entry.ratio = ratio;
        QCOMPARE(ArchiveText::F_RatioText(entry), text);
    }

    void detailRows_data()
    {
        QTest::addColumn<qint64>("compressed");
        QTest::addColumn<QStringList>("rows");
        // Labels are padded with full-width spaces so that the values line up.
        const QString name = u"ファイル名　　dir/名前.txt"_s;
        const QString before = u"圧縮前サイズ　1,234,567バイト"_s;
        const QString tail1 = u"属性　　　　　-rw-r--r--"_s;
        const QString tail2 = u"日付と時間　　2024/01/02 03:04:05"_s;
        QTest::newRow("compressed size known")
            << qint64(4567) << QStringList{name, before, u"圧縮後サイズ　4,567バイト"_s, u"圧縮率　　　　37%"_s, tail1, tail2};
        // A compressed size of zero drops both the compressed-size row and the ratio row.
        QTest::newRow("no compressed size hides two rows") << qint64(0) << QStringList{name, before, tail1, tail2};
    }
    void detailRows()
    {
        QFETCH(qint64, compressed);
        QFETCH(QStringList, rows);
        EntryInfo entry;
        entry.name = u"dir/名前.txt"_s;
        entry.originalSize = 1234567;
        entry.compressedSize = compressed;
        // 370 tenths shows as 37% in the ratio row.
        entry.ratio = 370;
        entry.attribute = u"-rw-r--r--"_s;
        entry.time = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));
        QCOMPARE(ArchiveText::F_EntryDetailRows(entry), rows);
        QCOMPARE(ArchiveText::F_DateText(entry), u"2024/01/02 03:04:05"_s);
    }

    void dump_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("lastLine");
        // A line of zero bytes is sixteen "00 " cells followed by a 16-character text column of
        // spaces.
        const QString zeros = u"00 "_s.repeated(16) + u" "_s.repeated(16);
        QTest::newRow("executable header")
            << QByteArray("MZ\x90\0", 4) << u"00000000 4D 5A 90 "_s + u"00 "_s.repeated(13) + u"MZ"_s + u" "_s.repeated(14)
            << u"00000070 "_s + zeros;
        // Even an empty file yields eight full lines of zeros.
        QTest::newRow("empty file") << QByteArray() << u"00000000 "_s + zeros << u"00000070 "_s + zeros;
        QByteArray all;
        for (int i = 0; i < 200; ++i)
            all.append(char(i));
        // 200 bytes are written but only 128 are shown, and 0x7F also shows as a space, so the
        // line ends in "~ ".
        QTest::newRow("longer file, 128 bytes shown")
            << all << u"00000000 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F "_s + u" "_s.repeated(16)
            << u"00000070 70 71 72 73 74 75 76 77 78 79 7A 7B 7C 7D 7E 7F pqrstuvwxyz{|}~ "_s;
    }
    void dump()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, firstLine);
        QFETCH(QString, lastLine);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        // With 127 as the limit, the dump always has eight 16-byte lines, at addresses 00000000 to
        // 00000070.
        const QString text = ArchiveText::F_GetBinaryData(path, 127);
        QVERIFY(text.endsWith(u"\r\n"_s));
        // Dropping the final CRLF before splitting keeps an empty last element out of the list.
        const QStringList lines = text.chopped(2).split(u"\r\n"_s);
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.first(), firstLine);
        QCOMPARE(lines.last(), lastLine);
        // Every line lines up under the header.
        QCOMPARE(lines.first().size(), ArchiveText::F_DumpHeader().size());
    }

    void dumpOfWhatCannotBeRead_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("missing") << u"missing"_s;
        QTest::newRow("folder") << u"folder"_s;
        QTest::newRow("pipe") << u"pipe"_s;
    }
    void dumpOfWhatCannotBeRead()
    {
        QFETCH(QString, what);
        QTemporaryDir dir;
        const QString path = dir.filePath(what);
        // Each case leaves at path something other than a readable regular file; for "missing",
        // nothing is created.
        if (what == u"folder"_s)
            QVERIFY(QDir().mkdir(path));
        if (what == u"pipe"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Any path that cannot be dumped yields an empty string.
        QCOMPARE(ArchiveText::F_GetBinaryData(path, 127), QString());
    }

    void logRows_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QStringList>("rows");
        // Rows are split only at CRLF, and text without a CRLF yields no rows at all.
        QTest::newRow("no line break adds nothing") << u"text"_s << QStringList();
        QTest::newRow("one record")
            << u"/a/x.zip の解凍失敗！\r\nこのファイル形式は未対応です。\r\n\r\n"_s
            << QStringList{u"/a/x.zip の解凍失敗！"_s, u"このファイル形式は未対応です。"_s, QString(), QString()};
        QTest::newRow("bare LF is no break") << u"a\nb"_s << QStringList();
    }
    void logRows()
    {
        QFETCH(QString, log);
        QFETCH(QStringList, rows);
        QCOMPARE(ArchiveText::F_LogRows(log), rows);
    }
};

QTEST_GUILESS_MAIN(tst_ArchiveText)
#include "tst_ArchiveText.moc"
