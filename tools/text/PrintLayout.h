#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where the editor's printout puts things, in character cells (1/12 inch across, 1/6 inch
// down): the heading at column 30, row 3 of the first page; the lines at column 10 from row 5,
// each the height of "あ" below the one before, a new page once the row reaches 60.
class PrintLayout {
public:
    static constexpr int kHeadingColumn = 30;
    static constexpr int kHeadingRow = 3;
    static constexpr int kLineColumn = 10;
    static constexpr int kFirstRow = 5;
    static constexpr int kPageEndRow = 60;

    struct Place {
        int page = 0;       // from 0
        double row = 0;     // character rows from the top of the page
    };

    // Nothing to print: empty, or blanks and line breaks only.
    static bool F_IsBlank(const QString& content);
    // Bytes a printed line may hold at a font size: 880 / size, whole (97 at 9 pt, 73 at 12).
    static int F_LineBytes(int fontSize);
    // The printed lines: every line of the content wrapped at F_LineBytes.
    static QStringList F_Lines(const QString& content, int fontSize);
    // Where each of `lineCount` lines goes when a line is `lineHeight` rows high. No page is
    // started after the last line, so a printout never ends with an empty page.
    static QList<Place> F_Place(qsizetype lineCount, double lineHeight);
};
