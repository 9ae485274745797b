/*
 * Checks CalendarGrid, which lays out one month as a grid of CalendarGrid::kCells cells. Each data
 * row gives a year and month with the expected cell of day 1 and the last day of the month. The
 * test checks every cell's day number, the colour chosen for a day's digits, and a cell's caption
 * together with reading the day back from it. Each *_data function feeds the slot of the same name
 * through QFETCH.
 */
#include "schedule/CalendarGrid.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class tst_CalendarGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void colours_data();
    void colours();
    void captions_data();
    void captions();
};

void tst_CalendarGrid::layout_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    // "first" is the cell holding day 1, counted from 0 for a Sunday start, as the row names show;
    // "last" is the month's day count.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("starts Sunday") << 2024 << 9 << 0 << 30;
    QTest::newRow("starts Monday") << 2024 << 7 << 1 << 31;
    QTest::newRow("starts Tuesday") << 2024 << 10 << 2 << 31;
    QTest::newRow("starts Wednesday") << 2024 << 5 << 3 << 31;
    QTest::newRow("starts Thursday") << 2024 << 8 << 4 << 31;
    QTest::newRow("starts Friday") << 2024 << 3 << 5 << 31;
    // 6 + 30 = 36 cells, one more than five rows of seven hold, so the grid needs a sixth row.
    QTest::newRow("starts Saturday, needs six rows") << 2024 << 6 << 6 << 30;
    QTest::newRow("February leap") << 2024 << 2 << 4 << 29;
    QTest::newRow("February common") << 2023 << 2 << 3 << 28;
    // 2000 is divisible by 400 and so is a leap year; 2100 is divisible by 100 but not by 400 and
    // so is not.
    QTest::newRow("February 2000 leap") << 2000 << 2 << 2 << 29;
    QTest::newRow("February 2100 common") << 2100 << 2 << 1 << 28;
    // February 2015 starts at cell 0 and its 28 days fill cells 0 to 27 exactly, which is four
    // full rows.
    QTest::newRow("February in four rows") << 2015 << 2 << 0 << 28;
}

void tst_CalendarGrid::layout()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, first);
    QFETCH(int, last);
    const CalendarGrid grid(year, month);
    QCOMPARE(grid.firstIndex(), first);
    QCOMPARE(grid.lastDay(), last);
    for (int cell = 0; cell < CalendarGrid::kCells; ++cell) {
        // Cells before day 1 and after the last day hold 0. For June 2024 (first 6, last 30), cell
        // 6 holds day 1 and cell 35 holds day 30.
        const int expected = cell >= first && cell < first + last ? cell - first + 1 : 0;
        QCOMPARE(grid.dayAt(cell), expected);
    }
    QCOMPARE(grid.cellOf(1), first);
    QCOMPARE(grid.cellOf(last), first + last - 1);
    // A day past the end of the month has no cell, which cellOf reports as -1.
    QCOMPARE(grid.cellOf(last + 1), -1);
}

void tst_CalendarGrid::colours_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("colour");
    const int black = int(CalendarGrid::DigitColor::Black);
    const int red = int(CalendarGrid::DigitColor::Red);
    const int blue = int(CalendarGrid::DigitColor::Blue);
    QTest::newRow("weekday") << 2024 << 6 << 12 << black;
    QTest::newRow("Sunday") << 2024 << 6 << 9 << red;
    QTest::newRow("Saturday") << 2024 << 6 << 8 << blue;
    // A holiday that falls on a Saturday must be red, so holiday colouring wins over Saturday's
    // blue.
    QTest::newRow("Saturday holiday is red") << 2006 << 4 << 29 << red;
    QTest::newRow("substitute Monday is red") << 2024 << 2 << 12 << red;
    QTest::newRow("2 January after a Sunday new year") << 2023 << 1 << 2 << red;
    QTest::newRow("Monday holiday") << 2024 << 1 << 8 << red;
}

void tst_CalendarGrid::colours()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, colour);
    const CalendarGrid grid(year, month);
    // The day is first turned into its cell with cellOf, because colorAt works on cells, not days.
    QCOMPARE(int(grid.colorAt(grid.cellOf(day))), colour);
}

void tst_CalendarGrid::captions_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain one digit") << 5 << false << u"5"_s;
    // A marked caption is "* " followed by the day right-aligned in two places. One digit gets an
    // extra space ("*  5"), two digits do not ("* 12"). Plain captions have no padding.
    QTest::newRow("marked one digit") << 5 << true << u"*  5"_s;
    QTest::newRow("marked two digits") << 12 << true << u"* 12"_s;
    QTest::newRow("plain two digits") << 31 << false << u"31"_s;
}

void tst_CalendarGrid::captions()
{
    QFETCH(int, day);
    QFETCH(bool, marked);
    QFETCH(QString, caption);
    QCOMPARE(CalendarGrid::F_CellCaption(day, marked), caption);
    // F_DayOfCaption must undo F_CellCaption for both marked and plain captions.
    QCOMPARE(CalendarGrid::F_DayOfCaption(caption), day);
}

QTEST_GUILESS_MAIN(tst_CalendarGrid)
#include "tst_CalendarGrid.moc"
