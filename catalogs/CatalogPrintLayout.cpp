/*
 * Lays records out as pages of positioned texts, one after another, numbered from 1. A Sheet holds
 * the pages and the row where the next record starts. Each place function asks start for that row
 * and puts its texts. It then either sets the next start two rows below its last row or, near the
 * bottom, marks that the next record begins a fresh page. The option boxes decide which optional
 * items are put; the rest are always put.
 */
#include "catalogs/CatalogPrintLayout.h"

using namespace Qt::StringLiterals;

namespace {

// The first row used on each page; rows above it stay blank.
constexpr int kFirstRow = 5;

// Fields of the records, by index.
enum CardField { cName = 0, cZip = 6, cAddress = 7, cPhone = 9, cEmployer = 18, cWorkZip = 24, cWorkAddress = 25, cWorkPhone = 27 };
enum CdField { dGenre = 0, dTitle = 1, dArtist = 2, dRelease = 3 };
enum MovieField { mGenre = 0, mTitle = 1, mYear = 4, mCountry = 5, mMinutes = 6 };

class Sheet {
public:
    // resize pads with false or drops extra entries, so on never reads past the six boxes.
    explicit Sheet(QList<bool> options) : m_options(std::move(options)) { m_options.resize(CatalogPrintLayout::kOptionCount); }
    bool on(int box) const { return m_options.at(box); }
    void put(int row, int column, const QString& text) { m_pages.last().append(CatalogPrintLayout::Item{row, column, text}); }
    // The row the next record starts on; a new page begins when it is needed, not before.
    int start()
    {
        // -1 is the page-full mark set by nextPage. A page is appended only when a record arrives,
        // so a full last page never leaves an empty one behind.
        if (m_pages.isEmpty() || m_next < 0) {
            m_pages.append(CatalogPrintLayout::Page());
            m_next = kFirstRow;
        }
        return m_next;
    }
    void next(int row) { m_next = row; }
    void nextPage() { m_next = -1; }
    QList<CatalogPrintLayout::Page> pages() const { return m_pages; }

private:
    QList<bool> m_options;
    QList<CatalogPrintLayout::Page> m_pages;
    int m_next = -1;
};

QString number(qsizetype n)
{
    // A number printed on its own carries the blank of its missing sign.
    return u" "_s + QString::number(n);
}

// Example with boxes 2 and 5 on: the name is on row 5, the address on 6, the work address on 7,
// and the next record starts at 9. Box 4 puts the work phone on whatever row is last so far: the
// employer row when box 3 is on.
void placeCard(Sheet& sheet, const CatalogRecord& record, qsizetype n)
{
    const int r = sheet.start();
    int last = r;
    if (sheet.on(0))
        sheet.put(r, 5, number(n));
    sheet.put(r, 8, record.shownText(cName));
    if (sheet.on(1))
        sheet.put(r, 48, record.shownText(cPhone));
    if (sheet.on(2)) {
        ++last;
        sheet.put(last, 10, record.shownText(cZip));
        sheet.put(last, 20, record.shownText(cAddress));
    }
    if (sheet.on(3)) {
        ++last;
        sheet.put(last, 10, record.shownText(cEmployer));
    }
    if (sheet.on(4))
        sheet.put(last, 75, record.shownText(cWorkPhone));
    if (sheet.on(5)) {
        ++last;
        sheet.put(last, 10, record.shownText(cWorkZip));
        sheet.put(last, 20, record.shownText(cWorkAddress));
    }
    // A record ending on row 58 or later sends the next record to a new page.
    if (last < 58)
        sheet.next(last + 2);
    else
        sheet.nextPage();
}

void placeCd(Sheet& sheet, const CatalogRecord& record, qsizetype n)
{
    const int r = sheet.start();
    if (sheet.on(0))
        sheet.put(r, 5, number(n));
    sheet.put(r, 8, record.shownText(dArtist));
    if (sheet.on(1))
        sheet.put(r, 48, record.shownText(dGenre));
    sheet.put(r + 1, 10, record.shownText(dTitle));
    if (sheet.on(2))
        sheet.put(r + 1, 60, record.shownText(dRelease));
    // A CD record takes two rows plus a gap of one; a record starting on row 57 or later ends the
    // page.
    if (r < 57)
        sheet.next(r + 3);
    else
        sheet.nextPage();
}

void placeMovie(Sheet& sheet, const CatalogRecord& record, qsizetype n)
{
    const int r = sheet.start();
    if (sheet.on(0))
        sheet.put(r, 5, number(n));
    sheet.put(r, 8, record.shownText(mGenre));
    sheet.put(r + 1, 10, record.shownText(mTitle));
    int last = r + 1;
    // Year, minutes and country share the third row, which is used only when at least one of them
    // is chosen.
    if (sheet.on(1) || sheet.on(2) || sheet.on(3)) {
        last = r + 2;
        if (sheet.on(1))
            sheet.put(last, 10, record.shownText(mYear) + u"年"_s);
        if (sheet.on(2))
            sheet.put(last, 20, record.shownText(mMinutes) + u"分"_s);
        if (sheet.on(3))
            sheet.put(last, 30, record.shownText(mCountry));
    }
    if (last < 58)
        sheet.next(last + 2);
    else
        sheet.nextPage();
}

} // namespace

QList<CatalogPrintLayout::Page> CatalogPrintLayout::F_Pages(CatalogKind kind, const QList<CatalogRecord>& records,
                                                           const QList<bool>& options)
{
    Sheet sheet(options);
    for (qsizetype i = 0; i < records.size(); ++i) {
        switch (kind) {
        case CatalogKind::Card:
            placeCard(sheet, records.at(i), i + 1);
            break;
        case CatalogKind::CD:
            placeCd(sheet, records.at(i), i + 1);
            break;
        case CatalogKind::Movie:
            placeMovie(sheet, records.at(i), i + 1);
            break;
        }
    }
    return sheet.pages();
}

QStringList CatalogPrintLayout::F_OptionCaptions(CatalogKind kind)
{
    switch (kind) {
    case CatalogKind::CD:
        // The order matches the box numbers placeCd tests: box 1 is the genre and box 2 the
        // release date.
        return {u"連番 を 印刷"_s, u"ジャンル を 印刷"_s, u"発売日 を 印刷"_s, {}, {}, {}};
    case CatalogKind::Movie:
        return {u"連番 を 印刷"_s, u"年 を 印刷"_s, u"時間 を 印刷"_s, u"国 を 印刷"_s, {}, {}};
    case CatalogKind::Card:
        break;
    }
    return {u"連番 を 印刷"_s,         u"自宅電話番号 を 印刷"_s,   u"郵便番号と住所 を 印刷"_s,
            u"勤務先名 を 印刷"_s,     u"勤務先電話番号 を 印刷"_s, u"勤務先住所 を 印刷"_s};
}

QString CatalogPrintLayout::F_Caption(CatalogKind kind)
{
    switch (kind) {
    case CatalogKind::CD:
        return u"CD管理 印刷設定"_s;
    case CatalogKind::Movie:
        return u"映画管理 印刷設定"_s;
    case CatalogKind::Card:
        break;
    }
    return u"名刺・住所管理 印刷設定"_s;
}

QString CatalogPrintLayout::F_Information(CatalogKind kind)
{
    QString always = u"氏名は必ず印刷されます。"_s;
    if (kind == CatalogKind::CD)
        always = u"アーティストとタイトルは必ず印刷されます。"_s;
    else if (kind == CatalogKind::Movie)
        always = u"ジャンルと題名は必ず印刷されます。"_s;
    return u"用紙サイズは A4（210×297mm）、向きは縦で固定です。\nフォントサイズは12で固定です。\n"_s + always;
}

QString CatalogPrintLayout::F_Sample(CatalogKind kind)
{
    // The sketch of one record appears twice, separated by a blank line, as two records would
    // print.
    QStringList sketch{u"連番 名前 電話"_s, u"   〒 住所"_s, u"   会社 会社電話"_s, u"   〒 会社住所"_s};
    if (kind == CatalogKind::CD)
        sketch = {u"連番 アーティスト ジャンル"_s, u"   タイトル  発売日"_s};
    else if (kind == CatalogKind::Movie)
        sketch = {u"連番 ジャンル 題名"_s, u"   年 時間 国"_s};
    const QString once = sketch.join(u'\n');
    return once + u"\n\n"_s + once;
}
