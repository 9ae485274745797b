#pragma once

#include <QDate>
#include <QString>

// Japanese national holidays as the holiday law has given them since it took effect on
// 1948-07-20: the named holidays with their dates and Monday rules as they changed, the
// equinox days, the one-off days, the moved days of 2020 and 2021, substitute holidays
// (from 1973-04-12; the nearest free day after a Sunday holiday from 2007) and a day lying
// between two named holidays (from 1985-12-27).
// The equinox dates come from the usual approximation, which matches the announced dates
// from 1900 to 2150; later years keep the last formula.
namespace modHoliday {

// True for every official day off: named holidays, substitute days and days between two
// holidays.
bool IsHoliday(const QDate& date);

// The holiday's name, "振替休日" for a substitute day, "国民の休日" for a day between two
// holidays, empty when the day is no holiday.
QString F_GetHolidayName(const QDate& date);

} // namespace modHoliday
