/*
 * Prints a heading and lines on a grid of character cells: a column is 1/12 inch and a row is 1/6
 * inch in the printer's logical units. PrintLayout::F_Place assigns each line a page and a row
 * from the line count and the font's height in rows. Any painter or page failure ends the job and
 * returns a message.
 */
#include "tools/text/TextPrintJob.h"

#include "tools/text/PrintLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

using namespace Qt::StringLiterals;

QString TextPrintJob::F_Print(QPrinter& printer, const QString& heading, const QStringList& lines, int fontSize)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return u"印刷を開始できません。"_s;
    QFont font(u"ＭＳ 明朝"_s);
    font.setStyleHint(QFont::Serif);
    font.setPointSize(fontSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    // At 600 dpi, for example, a column is 50 units wide and a row is 100 units high.
    const double column = printer.logicalDpiX() / 12.0;
    const double row = printer.logicalDpiY() / 6.0;
    // The cell positions are where the text's top goes; drawText wants its baseline.
    const double ascent = metrics.ascent();
    // The height of a printed line, as the height of "あ" in this font.
    const double lineHeight = metrics.height() / row;

    painter.drawText(QPointF(PrintLayout::kHeadingColumn * column, PrintLayout::kHeadingRow * row + ascent),
                     heading);
    const QList<PrintLayout::Place> places = PrintLayout::F_Place(lines.size(), lineHeight);
    int page = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PrintLayout::Place& at = places.at(i);
        // Page starts at 0, so the first page needs no newPage; it is called once each time the
        // placed page number changes.
        if (at.page != page) {
            if (!printer.newPage()) {
                // The painter is ended before returning so the printer job is closed.
                painter.end();
                return u"改ページできませんでした。"_s;
            }
            page = at.page;
        }
        painter.drawText(QPointF(PrintLayout::kLineColumn * column, at.row * row + ascent), lines.at(i));
    }
    if (!painter.end())
        return u"印刷を終了できませんでした。"_s;
    return {};
}
