/*
 * Checks how catalog records are laid out for printing as pages of items, each placed by row and
 * column and carrying its text. The helpers build records whose text fields read field-record,
 * such as 0-1 for field 0 of the first record, so an expected item shows exactly where each field
 * of each record went. startRows reduces the pages to the rows on which records begin, which is
 * how page breaks are checked.
 */
#include "catalogs/CatalogPrintLayout.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using Item = CatalogPrintLayout::Item;

// Only Text fields get a value; flags keep what a new record holds.
QList<CatalogRecord> records(CatalogKind kind, int n)
{
    const CatalogLayout& layout = CatalogLayout::of(kind);
    QList<CatalogRecord> list;
    for (int i = 0; i < n; ++i) {
        CatalogRecord record(layout);
        for (int field = 0; field < layout.fields.size(); ++field) {
            if (layout.fields.at(field).type == CatalogField::Type::Text)
                record.setText(field, u"%1-%2"_s.arg(field).arg(i + 1));
        }
        list.append(record);
    }
    return list;
}

// The rows on which each page's records start, taken from the column every record fills.
QList<QList<int>> startRows(const QList<CatalogPrintLayout::Page>& pages, int column)
{
    QList<QList<int>> rows;
    for (const CatalogPrintLayout::Page& page : pages) {
        rows.append(QList<int>());
        for (const Item& item : page) {
            if (item.column == column)
                rows.last().append(item.row);
        }
    }
    return rows;
}

// Rows first, first + step, and so on up to and including last.
QList<int> rowsFrom(int first, int step, int last)
{
    QList<int> rows;
    for (int r = first; r <= last; r += step)
        rows.append(r);
    return rows;
}

} // namespace

// Registered so a list of items can be a test data column.
Q_DECLARE_METATYPE(CatalogPrintLayout::Item)

class tst_CatalogPrintLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesBreakAfterTheLastRow_data();
    void pagesBreakAfterTheLastRow();
    void itemsOfOneRecord_data();
    void itemsOfOneRecord();
    void emptyStorePrintsNothing();
};

void tst_CatalogPrintLayout::pagesBreakAfterTheLastRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<bool>>("options");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("column");    // the column of the text every record starts with
    QTest::addColumn<QList<QList<int>>>("rows");
    // 28 records fit two rows apart from 5 to 59; the 29th starts page two at row 5.
    QTest::newRow("cards, number only: 5, 7 … 59, then a page")
        << int(CatalogKind::Card) << QList<bool>{true} << 29 << 8
        << QList<QList<int>>{rowsFrom(5, 2, 59), {5}};
    // Eleven records five rows apart, from 5 to 55; the twelfth moves on to the next page.
    QTest::newRow("cards, every box: four rows each")
        << int(CatalogKind::Card) << QList<bool>(6, true) << 12 << 8
        << QList<QList<int>>{rowsFrom(5, 5, 55), {5}};
    // Nineteen records three rows apart, the last one starting on row 59 itself.
    QTest::newRow("cds: three rows each, a record on row 59 ends the page")
        << int(CatalogKind::CD) << QList<bool>{} << 20 << 8
        << QList<QList<int>>{rowsFrom(5, 3, 59), {5}};
    QTest::newRow("movies, no boxes")
        << int(CatalogKind::Movie) << QList<bool>{} << 20 << 8
        << QList<QList<int>>{rowsFrom(5, 3, 59), {5}};
    // Fourteen records four rows apart up to 57, then one more on page two.
    QTest::newRow("movies with a third row")
        << int(CatalogKind::Movie) << QList<bool>{false, true} << 15 << 8
        << QList<QList<int>>{rowsFrom(5, 4, 57), {5}};
}

void tst_CatalogPrintLayout::pagesBreakAfterTheLastRow()
{
    QFETCH(int, kind);
    QFETCH(QList<bool>, options);
    QFETCH(int, count);
    QFETCH(int, column);
    QFETCH(QList<QList<int>>, rows);
    const auto pages = CatalogPrintLayout::F_Pages(CatalogKind(kind), records(CatalogKind(kind), count), options);
    QCOMPARE(startRows(pages, column), rows);
}

void tst_CatalogPrintLayout::itemsOfOneRecord_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<bool>>("options");
    QTest::addColumn<QList<Item>>("items");
    QTest::newRow("card, name only") << int(CatalogKind::Card) << QList<bool>{}
        << QList<Item>{{5, 8, u"0-1"_s}};
    // With every box on, the record number prints with a leading blank ahead of field 0.
    QTest::newRow("card, every box") << int(CatalogKind::Card) << QList<bool>(6, true)
        << QList<Item>{{5, 5, u" 1"_s}, {5, 8, u"0-1"_s}, {5, 48, u"9-1"_s}, {6, 10, u"6-1"_s}, {6, 20, u"7-1"_s},
                       {7, 10, u"18-1"_s}, {7, 75, u"27-1"_s}, {8, 10, u"24-1"_s}, {8, 20, u"25-1"_s}};
    // With employer off, field 27 moves onto the row of fields 6 and 7 instead of sharing one with
    // field 18.
    QTest::newRow("card, work phone without employer stays on the last row")
        << int(CatalogKind::Card) << QList<bool>{false, false, true, false, true}
        << QList<Item>{{5, 8, u"0-1"_s}, {6, 10, u"6-1"_s}, {6, 20, u"7-1"_s}, {6, 75, u"27-1"_s}};
    QTest::newRow("cd, every box") << int(CatalogKind::CD) << QList<bool>(3, true)
        << QList<Item>{{5, 5, u" 1"_s}, {5, 8, u"2-1"_s}, {5, 48, u"0-1"_s}, {6, 10, u"1-1"_s}, {6, 60, u"3-1"_s}};
    // Time and year texts get a unit appended, so 6-1 prints with 分 and 4-1 with 年.
    QTest::newRow("movie, time and country without year") << int(CatalogKind::Movie)
        << QList<bool>{false, false, true, true}
        << QList<Item>{{5, 8, u"0-1"_s}, {6, 10, u"1-1"_s}, {7, 20, u"6-1分"_s}, {7, 30, u"5-1"_s}};
    QTest::newRow("movie, year") << int(CatalogKind::Movie) << QList<bool>{true, true}
        << QList<Item>{{5, 5, u" 1"_s}, {5, 8, u"0-1"_s}, {6, 10, u"1-1"_s}, {7, 10, u"4-1年"_s}};
}

void tst_CatalogPrintLayout::itemsOfOneRecord()
{
    QFETCH(int, kind);
    QFETCH(QList<bool>, options);
    QFETCH(QList<Item>, items);
    const auto pages = CatalogPrintLayout::F_Pages(CatalogKind(kind), records(CatalogKind(kind), 1), options);
    QCOMPARE(pages.size(), 1);
    // A single record fills one page whose items must match exactly and in order.
    QCOMPARE(pages.first(), items);
}

void tst_CatalogPrintLayout::emptyStorePrintsNothing()
{
    // No records give no pages, even with every box on.
    QVERIFY(CatalogPrintLayout::F_Pages(CatalogKind::Card, {}, QList<bool>(6, true)).isEmpty());
}

QTEST_GUILESS_MAIN(tst_CatalogPrintLayout)
#include "tst_CatalogPrintLayout.moc"
