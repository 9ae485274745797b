/*
 * Turns a printout's content into placed lines. F_Lines wraps the content at a byte width that
 * depends on the font size, and F_Place gives each resulting line a page and a fractional row.
 */
#include "tools/text/PrintLayout.h"

#include "tools/text/TextBytes.h"

#include <cmath>

bool PrintLayout::F_IsBlank(const QString& content)
{
    return content.trimmed().isEmpty();
}

int PrintLayout::F_LineBytes(int fontSize)
{
    // qMax treats a size of zero or below as 1, which gives 880.
    return 880 / qMax(1, fontSize);
}

QStringList PrintLayout::F_Lines(const QString& content, int fontSize)
{
    return TextBytes::F_WrapText(content, F_LineBytes(fontSize)).split(u'\n');
}

QList<PrintLayout::Place> PrintLayout::F_Place(qsizetype lineCount, double lineHeight)
{
    QList<Place> places;
    places.reserve(lineCount);
    Place at{0, kFirstRow};
    for (qsizetype i = 0; i < lineCount; ++i) {
        // The row is rounded before the test: 59.6 rounds to 60 and starts a new page, while 59.4
        // stays. The test runs only when another line is about to be placed.
        if (std::lround(at.row) >= kPageEndRow) {
            ++at.page;
            at.row = kFirstRow;
        }
        places.append(at);
        at.row += lineHeight;
    }
    return places;
}
