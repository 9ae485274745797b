/*
 * Prints laid-out pages by scaling each item's row and column with the printer's logical
 * resolution, with a page break before every page but the first. Each failure comes back as a
 * message, and with no pages nothing is started.
 */
#include "catalogs/CatalogPrintJob.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

using namespace Qt::StringLiterals;

QString CatalogPrintJob::F_Print(QPrinter& printer, const QList<CatalogPrintLayout::Page>& pages)
{
    if (pages.isEmpty())
        return {};
    QPainter painter;
    if (!painter.begin(&printer))
        return u"印刷を開始できません。"_s;
    QFont font(u"ＭＳ 明朝"_s);
    font.setStyleHint(QFont::Serif);
    font.setPointSize(12);
    painter.setFont(font);
    // Example: at 600 dpi a column is 50 units and a row is 100, so row 5, column 8 lands at (400,
    // 500) plus the ascent.
    const double column = printer.logicalDpiX() / 12.0;
    const double row = printer.logicalDpiY() / 6.0;
    // A cell gives where the text's top goes; drawText wants its baseline.
    const double ascent = QFontMetricsF(font, &printer).ascent();
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0 && !printer.newPage()) {
            painter.end();
            return u"改ページできませんでした。"_s;
        }
        for (const CatalogPrintLayout::Item& item : pages.at(p))
            painter.drawText(QPointF(item.column * column, item.row * row + ascent), item.text);
    }
    if (!painter.end())
        return u"印刷を終了できませんでした。"_s;
    return {};
}
