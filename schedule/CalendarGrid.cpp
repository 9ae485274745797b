#include "schedule/CalendarGrid.h"

#include "schedule/modHoliday.h"

using namespace Qt::StringLiterals;

CalendarGrid::CalendarGrid(int year, int month)
    : m_year(year), m_month(month)
{
    const QDate first(year, month, 1);
    m_first = first.dayOfWeek() % 7;
    m_lastDay = first.daysInMonth();
}

int CalendarGrid::dayAt(int cell) const
{
    const int day = cell - m_first + 1;
    return cell >= 0 && cell < kCells && day >= 1 && day <= m_lastDay ? day : 0;
}

int CalendarGrid::cellOf(int day) const
{
    return day >= 1 && day <= m_lastDay ? m_first + day - 1 : -1;
}

CalendarGrid::DigitColor CalendarGrid::colorAt(int cell) const
{
    const int day = dayAt(cell);
    if (day > 0 && modHoliday::IsHoliday(QDate(m_year, m_month, day)))
        return DigitColor::Red;
    if (cell % 7 == 0)
        return DigitColor::Red;
    if (cell % 7 == 6)
        return DigitColor::Blue;
    return DigitColor::Black;
}

QString CalendarGrid::F_CellCaption(int day, bool marked)
{
    if (day <= 0)
        return {};
    const QString number = QString::number(day);
    if (!marked)
        return number;
    return (day < 10 ? u"*  "_s : u"* "_s) + number;
}

int CalendarGrid::F_DayOfCaption(const QString& caption)
{
    return caption.right(2).trimmed().toInt();
}

QString CalendarGrid::F_WeekdayText(const QDate& date)
{
    static const char16_t* const names[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    return u"("_s + QString::fromUtf16(names[date.dayOfWeek() % 7]) + u")"_s;
}
