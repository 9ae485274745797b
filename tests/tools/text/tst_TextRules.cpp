/*
 * Table-driven unit tests for the text tool's helper functions: line numbering, line-end detection
 * and conversion, status-bar text, the font-size list, printed-line wrapping by byte width, blank
 * detection and page placement. None of them needs a window or services, so QTEST_GUILESS_MAIN
 * runs them without a GUI. Each _data slot lists rows that the test slot of the same name fetches
 * by column name.
 */
#include "tools/text/FontSizeList.h"
#include "tools/text/LineEnds.h"
#include "tools/text/LineNumbers.h"
#include "tools/text/PrintLayout.h"
#include "tools/text/TextStatus.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets LineEnd be used as a QTest data column.
Q_DECLARE_METATYPE(LineEnd)

class tst_TextRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("numbered");
        QStringList ten;
        QStringList tenNumbered;
        for (int i = 1; i <= 10; ++i) {
            ten.append(u"行"_s + QString::number(i));
            // Numbers are padded with zeros to the width of the line count and followed by one
            // space: ten lines give 01 to 10.
            tenNumbered.append(QString::number(i).rightJustified(2, u'0') + u" 行"_s + QString::number(i));
        }
        // Empty text still counts as one line, numbered "1" with no trailing space, while an empty
        // line inside text gets "2 " with one.
        QTest::newRow("empty text becomes 1") << QString() << u"1"_s;
        QTest::newRow("one line") << u"abc"_s << u"1 abc"_s;
        QTest::newRow("ten lines: 01 to 10") << ten.join(u'\n') << tenNumbered.join(u'\n');
        // The trailing line break starts a third, empty line, which is numbered too.
        QTest::newRow("empty lines numbered too") << u"a\n\n"_s << u"1 a\n2 \n3 "_s;
    }
    void lineNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, numbered);
        QCOMPARE(LineNumbers::F_Number(text), numbered);
    }

    void lineNumbersPadToLineCount()
    {
        // 1000 lines need four digits, so the first line becomes 0001 and the last 1000.
        const QString numbered = LineNumbers::F_Number(QStringList(1000, u"x"_s).join(u'\n'));
        QVERIFY(numbered.startsWith(u"0001 x\n0002 x\n"_s));
        QVERIFY(numbered.endsWith(u"\n1000 x"_s));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<LineEnd>("detected");
        QTest::addColumn<QString>("editor");
        // Text with no line end detects CrLf, the end used for new lines.
        QTest::newRow("none: CR LF for new lines") << u"abc"_s << LineEnd::CrLf << u"abc"_s;
        QTest::newRow("CR LF") << u"a\r\nb\r\n"_s << LineEnd::CrLf << u"a\nb\n"_s;
        QTest::newRow("LF") << u"a\nb"_s << LineEnd::Lf << u"a\nb"_s;
        QTest::newRow("CR") << u"a\rb\r"_s << LineEnd::Cr << u"a\nb\n"_s;
        // Two LF against one CR LF: the majority wins, and every end becomes a plain line break in
        // the editor.
        QTest::newRow("mostly LF") << u"a\nb\nc\r\nd"_s << LineEnd::Lf << u"a\nb\nc\nd"_s;
        // The rows show the tie rules: CR LF beats LF, and LF beats CR.
        QTest::newRow("tie goes to CR LF") << u"a\nb\r\n"_s << LineEnd::CrLf << u"a\nb\n"_s;
        QTest::newRow("tie of LF and CR goes to LF") << u"a\nb\r"_s << LineEnd::Lf << u"a\nb\n"_s;
        // CR CR LF counts as a single line end and gives a single editor line break.
        QTest::newRow("CR CR LF is one line end") << u"line1\r\r\nline2\r\r\n"_s << LineEnd::CrCrLf
                                                  << u"line1\nline2\n"_s;
        // A lone CR followed by a CR CR LF gives two line breaks; with one of each, Cr is
        // detected.
        QTest::newRow("CR before CR CR LF") << u"a\r\r\r\nb"_s << LineEnd::Cr << u"a\n\nb"_s;
        // Counts are CR LF 2, LF 1, CR 1, so CrLf is detected.
        QTest::newRow("mixed, mostly CR LF") << u"a\r\nb\nc\rd\r\ne"_s << LineEnd::CrLf << u"a\nb\nc\nd\ne"_s;
    }
    void lineEnds()
    {
        QFETCH(QString, raw);
        QFETCH(LineEnd, detected);
        QFETCH(QString, editor);
        QCOMPARE(LineEnds::F_Detect(raw), detected);
        QCOMPARE(LineEnds::F_ToEditor(raw), editor);
        // Writing the editor text with the detected end and reading it back must give the same
        // editor text.
        QCOMPARE(LineEnds::F_ToEditor(LineEnds::F_ToDisk(editor, detected)), editor);
        // Mixed exactly when saving with the one line end would change the text.
        QCOMPARE(LineEnds::F_Count(raw).mixed(), LineEnds::F_ToDisk(editor, detected) != raw);
    }

    void status_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("status");
        // Format is "line / lines 、 count 文字".
        QTest::newRow("empty") << QString() << 1 << 1 << u"1 / 1 、 0 文字"_s;
        // "ab\nあ\n" has 3 characters once the 2 line breaks are excluded, and 3 lines because of
        // the trailing break.
        QTest::newRow("line breaks not counted") << u"ab\nあ\n"_s << 2 << 3 << u"2 / 3 、 3 文字"_s;
        // An emoji is a surrogate pair of two UTF-16 units but counts as one character.
        QTest::newRow("pair is one character") << u"😀"_s << 1 << 1 << u"1 / 1 、 1 文字"_s;
    }
    void status()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, lines);
        QFETCH(QString, status);
        QCOMPARE(TextStatus::F_StatusText(line, lines, TextStatus::F_CharCount(text)), status);
    }

    void fontSizes()
    {
        const QStringList entries = FontSizeList::F_Entries();
        // Thirteen entries cover sizes 8 to 20. Single digits are padded with a space so the
        // labels line up, and the loop checks that F_SizeOf reads each entry back as 8 + i.
        QCOMPARE(entries.size(), 13);
        QCOMPARE(entries.first(), u"フォントサイズ -  8"_s);
        QCOMPARE(entries.at(1), u"フォントサイズ -  9"_s);
        QCOMPARE(entries.at(2), u"フォントサイズ - 10"_s);
        QCOMPARE(entries.last(), u"フォントサイズ - 20"_s);
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(FontSizeList::F_SizeOf(entries.at(i)), 8 + i);
    }

    void printedLines_data()
    {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("bytes");
        // Bytes per printed line shrink as the font grows: 97 at 9 pt, 73 at 12 pt, 44 at 20 pt.
        QTest::newRow("9 pt") << 9 << 97;
        QTest::newRow("12 pt") << 12 << 73;
        QTest::newRow("20 pt") << 20 << 44;
    }
    void printedLines()
    {
        QFETCH(int, fontSize);
        QFETCH(int, bytes);
        QCOMPARE(PrintLayout::F_LineBytes(fontSize), bytes);
        // bytes + 1 single-byte characters split into a full line and a one-character remainder;
        // the existing line break still starts the "x" line.
        const QStringList lines = PrintLayout::F_Lines(u"a"_s.repeated(bytes + 1) + u"\nx"_s, fontSize);
        QCOMPARE(lines, QStringList({u"a"_s.repeated(bytes), u"a"_s, u"x"_s}));
    }

    void blankContent_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty") << QString() << true;
        // Tabs and the ideographic space U+3000 count as blank just like spaces and line breaks.
        QTest::newRow("blanks and breaks") << u"  \n\t\u3000 "_s << true;
        QTest::newRow("text") << u" a "_s << false;
    }
    void blankContent()
    {
        QFETCH(QString, content);
        QFETCH(bool, blank);
        QCOMPARE(PrintLayout::F_IsBlank(content), blank);
    }

    void pages()
    {
        // Rows 5, 6, ... 59 fit: 55 lines a page when a line is one row high.
        const QList<PrintLayout::Place> places = PrintLayout::F_Place(111, 1.0);
        QCOMPARE(places.first().page, 0);
        QCOMPARE(places.first().row, 5.0);
        QCOMPARE(places.at(54).row, 59.0);
        // The 56th line (index 55) starts page 1, again at row 5.
        QCOMPARE(places.at(55).page, 1);
        QCOMPARE(places.at(55).row, 5.0);
        QCOMPARE(places.at(110).page, 2);
        // A full last page starts no empty one.
        QCOMPARE(PrintLayout::F_Place(55, 1.0).last().page, 0);
        // The row is rounded: 59.5 counts as 60.
        const QList<PrintLayout::Place> half = PrintLayout::F_Place(40, 1.5);
        QCOMPARE(half.at(36).page, 0);
        QCOMPARE(half.at(36).row, 59.0);
        QCOMPARE(half.at(37).page, 1);
    }
};

QTEST_GUILESS_MAIN(tst_TextRules)
#include "tst_TextRules.moc"
