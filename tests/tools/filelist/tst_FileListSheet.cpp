/*
 * Writes a small spreadsheet with FileListSheet::F_Write and reads it back by pulling parts of the
 * xlsx package out with the external unzip command and parsing their XML. readCells() turns
 * shared-string indices into text, notes which cells carry a non-zero style index and keeps each
 * column's stored width. With that the test can check header texts, values, borders, widths, the
 * sheet name and the thin border style. The second test shows that a failed write leaves an
 * existing file as it was.
 */
#include "tools/filelist/FileListSheet.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

QByteArray member(const QString& archive, const QString& name)
{
    QProcess unzip;
    // unzip -p writes the named member to standard output without extracting anything to disk.
    unzip.start(u"unzip"_s, {u"-p"_s, archive, name});
    // On timeout or a non-zero exit the result is empty, so a missing member parses as no XML at
    // all.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// Cell reference ("B3") to its text, and whether it carries a style (the border).
struct Cells {
    QHash<QString, QString> text;
    QHash<QString, bool> styled;
    QHash<int, double> widths;   // 1-based column
};

Cells readCells(const QString& path)
{
    QStringList shared;
    QXmlStreamReader strings(member(path, u"xl/sharedStrings.xml"_s));
    while (!strings.atEnd()) {
        // Every <t> is collected in order, so a position in the list equals the shared-string
        // index used by the cells.
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t"_s)
            shared.append(strings.readElementText());
    }
    Cells cells;
    QXmlStreamReader sheet(member(path, u"xl/worksheets/sheet1.xml"_s));
    QString ref;
    bool isShared = false;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attrs = sheet.attributes();
        if (sheet.name() == u"col"_s) {
            // Each <col> element is keyed only by its min attribute.
            cells.widths[attrs.value(u"min"_s).toInt()] = attrs.value(u"width"_s).toDouble();
        } else if (sheet.name() == u"c"_s) {
            ref = attrs.value(u"r"_s).toString();
            // t="s" means the cell's <v> holds an index into the shared strings rather than the
            // text itself.
            isShared = attrs.value(u"t"_s) == u"s"_s;
            // Style index 0, or no s attribute, counts as unstyled.
            cells.styled[ref] = attrs.value(u"s"_s).toInt() > 0;
        } else if (sheet.name() == u"v"_s) {
            const QString v = sheet.readElementText();
            // ref still holds the reference of the enclosing <c>, because <v> is nested inside it.
            cells.text[ref] = isShared ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

} // namespace

class tst_FileListSheet : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void cellsReadBack()
    {
        const QString path = m_dir.filePath(u"list.xlsx"_s);
        // Column codes {0,5,9,15}; the first path holds a comma and quotes to show that cells are
        // stored without CSV escaping, and the second row's date is 19 blanks.
        QVERIFY(FileListSheet::F_Write(path, {0, 5, 9, 15},
                                       {{u"1"_s, u"/d/日本, \"x\".txt"_s, u"1,234BT"_s, u"2024/01/02 03:04:05"_s},
                                        {u"2"_s, u"/d/b.txt"_s, u"0BT"_s, QString(19, u' ')}})
                    .isEmpty());
        const Cells cells = readCells(path);
        // Row 1 holds the headers and data starts in row 2.
        const QHash<QString, QString> expected{
            {u"A1"_s, u"No"_s}, {u"B1"_s, u"フルパス"_s}, {u"C1"_s, u"サイズ"_s}, {u"D1"_s, u"更新日時"_s},
            {u"A2"_s, u"1"_s}, {u"B2"_s, u"/d/日本, \"x\".txt"_s}, {u"C2"_s, u"1,234BT"_s},
            {u"D2"_s, u"2024/01/02 03:04:05"_s},
            {u"A3"_s, u"2"_s}, {u"B3"_s, u"/d/b.txt"_s}, {u"C3"_s, u"0BT"_s}, {u"D3"_s, QString(19, u' ')},
        };
        QCOMPARE(cells.text, expected);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(cells.styled.value(it.key()), qPrintable(it.key()));
        // The stored width adds the format's padding to the characters asked for.
        const QList<int> asked{5, 40, 12, 18};
        for (int c = 1; c <= 4; ++c) {
            // Each stored width must lie in [asked, asked + 1); for example, column B asked for 40
            // must be at least 40 and less than 41.
            QVERIFY2(cells.widths.value(c) >= asked[c - 1] && cells.widths.value(c) < asked[c - 1] + 1,
                     qPrintable(QString::number(c)));
        }
        QVERIFY(member(path, u"xl/workbook.xml"_s).contains(u"name=\"ファイルリスト\""_s.toUtf8()));
        QVERIFY(member(path, u"xl/styles.xml"_s).contains("style=\"thin\""));
    }

    void failureKeepsTheOldFile()
    {
        const QString path = m_dir.filePath(u"old.xlsx"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        // A parent that is a file: the replace fails and says why.
        QVERIFY(!FileListSheet::F_Write(path + u"/new.xlsx"_s, {1}, {{u"a"_s}}).isEmpty());
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The failed write left the existing file's bytes unchanged.
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
};

QTEST_GUILESS_MAIN(tst_FileListSheet)
#include "tst_FileListSheet.moc"
