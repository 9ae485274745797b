#pragma once

#include <QDate>
#include <QString>

#include <array>

// The month grid: 42 cells in 6 rows of 7, Sunday first; the 1st sits in the column of its
// weekday. Cells outside the month hold day 0.
class CalendarGrid {
public:
    static constexpr int kCells = 42;
    enum class DigitColor { Black, Red, Blue };

    CalendarGrid(int year, int month);

    int year() const { return m_year; }
    int month() const { return m_month; }
    // Index of the 1st (0 = Sunday ... 6 = Saturday).
    int firstIndex() const { return m_first; }
    int lastDay() const { return m_lastDay; }
    int dayAt(int cell) const;
    int cellOf(int day) const;
    DigitColor colorAt(int cell) const;

    // The cell caption: the day number, with a leading "*" kept right-aligned for a marked day.
    static QString F_CellCaption(int day, bool marked);
    // The day number of a caption, read from its last two characters.
    static int F_DayOfCaption(const QString& caption);
    static QString F_WeekdayText(const QDate& date);

private:
    int m_year;
    int m_month;
    int m_first;
    int m_lastDay;
};
