/*
 * Gives the Japanese public holiday name for a date, or empty. The law's named days are checked
 * month by month with the years each applies; one-off days come first and equinoxes come from a
 * formula. Substitute days and days between two holidays are derived from those named days.
 * F_GetHolidayName checks named, then substitute, then in-between, and IsHoliday is true whenever
 * it returns a name.
 */
#include "schedule/modHoliday.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace modHoliday {
namespace {

// No date before this has any holiday.
const QDate kLawStart(1948, 7, 20);
// Substitute days apply only to holidays on or after this date.
const QDate kSubstituteStart(1973, 4, 12);
const QDate kSubstitute2007(2007, 1, 1);
// In-between days exist only from this date on.
const QDate kBetweenStart(1985, 12, 27);

// Day of month of the n-th Monday.
int nthMonday(int year, int month, int n)
{
    const int firstDow = QDate(year, month, 1).dayOfWeek(); // 1 = Monday ... 7 = Sunday
    // For example, if the 1st is a Wednesday (3), then 1 + 5 % 7 = 6, so the first Monday is the
    // 6th; for a Monday the 1st itself, and for a Sunday the 2nd.
    const int firstMonday = 1 + (8 - firstDow) % 7;
    return firstMonday + 7 * (n - 1);
}

int equinoxDay(int year, double before1980, double until2099, double after2099)
{
    // The base constant depends on the year range: before 1980, up to 2099, or later.
    const double base = year < 1980 ? before1980 : (year <= 2099 ? until2099 : after2099);
    // The correction term truncates towards zero, as the published formula does.
    const int leap = year < 1980 ? (year - 1983) / 4 : (year - 1980) / 4;
    // For example, spring 2024: 20.8431 + 0.242194 × 44 ≈ 31.4997, minus 44 / 4 = 11 gives
    // 20.4997, which floors to 20 March.
    return static_cast<int>(std::floor(base + 0.242194 * (year - 1980) - leap));
}

int springEquinox(int year) { return equinoxDay(year, 20.8357, 20.8431, 21.8510); }
int autumnEquinox(int year) { return equinoxDay(year, 23.2588, 23.2488, 24.2488); }

// One-off days are matched on the exact date, before any monthly rule.
QString oneOffName(const QDate& d)
{
    struct OneOff { int y, m, d; const char16_t* name; };
    static const OneOff days[] = {
        {1959, 4, 10, u"皇太子明仁親王の結婚の儀"},
        {1989, 2, 24, u"昭和天皇の大喪の礼"},
        {1990, 11, 12, u"即位礼正殿の儀"},
        {1993, 6, 9, u"皇太子徳仁親王の結婚の儀"},
        {2019, 5, 1, u"天皇の即位の日"},
        {2019, 10, 22, u"即位礼正殿の儀の行われる日"},
    };
    for (const OneOff& o : days)
        if (d == QDate(o.y, o.m, o.d))
            return QString::fromUtf16(o.name);
    return {};
}

QString januaryName(int y, int d)
{
    if (d == 1 && y >= 1949)
        return u"元日"_s;
    // Up to 1999 this is the 15th; from 2000 it is the second Monday.
    const int adults = y >= 2000 ? nthMonday(y, 1, 2) : 15;
    if (d == adults && y >= 1949)
        return u"成人の日"_s;
    return {};
}

QString februaryName(int y, int d)
{
    if (d == 11 && y >= 1967)
        return u"建国記念の日"_s;
    if (d == 23 && y >= 2020)
        return u"天皇誕生日"_s;
    return {};
}

QString aprilMayName(int y, int m, int d)
{
    if (m == 4 && d == 29 && y >= 1949)
        return y <= 1988 ? u"天皇誕生日"_s : (y <= 2006 ? u"みどりの日"_s : u"昭和の日"_s);
    if (m != 5 || y < 1949)
        return {};
    if (d == 3)
        return u"憲法記念日"_s;
    if (d == 4 && y >= 2007)
        return u"みどりの日"_s;
    if (d == 5)
        return u"こどもの日"_s;
    return {};
}

QString summerName(int y, int m, int d)
{
    int sea = 0;
    int mountain = 0;
    // 2020 and 2021 use fixed dates. A value of 0 matches no day, so there is no sea day before
    // 1996 and no mountain day before 2016.
    if (y == 2020) { sea = 23; mountain = 10; }
    else if (y == 2021) { sea = 22; mountain = 8; }
    else {
        sea = y >= 2003 ? nthMonday(y, 7, 3) : (y >= 1996 ? 20 : 0);
        mountain = y >= 2016 ? 11 : 0;
    }
    if (m == 7 && d == sea)
        return u"海の日"_s;
    if (m == 8 && d == mountain)
        return u"山の日"_s;
    // In these two years sports day falls in July, and October has none.
    if (m == 7 && ((y == 2020 && d == 24) || (y == 2021 && d == 23)))
        return u"スポーツの日"_s;
    return {};
}

QString septemberName(int y, int d)
{
    // As with 0 above, before 1966 no day matches.
    const int aged = y >= 2003 ? nthMonday(y, 9, 3) : (y >= 1966 ? 15 : 0);
    if (d == aged)
        return u"敬老の日"_s;
    if (d == autumnEquinox(y))
        return u"秋分の日"_s;
    return {};
}

QString octoberName(int y, int d)
{
    // No October holiday exists before 1966 or in the two years when it moved to July.
    if (y < 1966 || y == 2020 || y == 2021)
        return {};
    const int sports = y >= 2000 ? nthMonday(y, 10, 2) : 10;
    if (d != sports)
        return {};
    return y >= 2020 ? u"スポーツの日"_s : u"体育の日"_s;
}

// A holiday the law names (one-off days included), without substitute or in-between days.
QString namedHoliday(const QDate& date)
{
    if (!date.isValid() || date < kLawStart)
        return {};
    if (QString name = oneOffName(date); !name.isEmpty())
        return name;
    const int y = date.year();
    const int d = date.day();
    switch (date.month()) {
    case 1: return januaryName(y, d);
    case 2: return februaryName(y, d);
    case 3: return y >= 1949 && d == springEquinox(y) ? u"春分の日"_s : QString();
    case 4: case 5: return aprilMayName(y, date.month(), d);
    case 7: case 8: return summerName(y, date.month(), d);
    case 9: return septemberName(y, d);
    case 10: return octoberName(y, d);
    case 11: return d == 3 ? u"文化の日"_s : (d == 23 ? u"勤労感謝の日"_s : QString());
    case 12: return d == 23 && y >= 1989 && y <= 2018 ? u"天皇誕生日"_s : QString();
    default: return {};
    }
}

bool isNamed(const QDate& date) { return !namedHoliday(date).isEmpty(); }

bool isSubstitute(const QDate& date)
{
    // A substitute day always directly follows a named holiday.
    const QDate prev = date.addDays(-1);
    if (!isNamed(prev))
        return false;
    // Before 2007, only the day right after a Sunday holiday counts. For example, a named Sunday
    // followed by a Monday makes that Monday a substitute.
    if (prev < kSubstitute2007)
        return prev >= kSubstituteStart && prev.dayOfWeek() == 7;
    // Since 2007 the day off moves on past any holidays that follow the Sunday.
    for (QDate d = prev; isNamed(d); d = d.addDays(-1))
        if (d.dayOfWeek() == 7)
            return d >= kSubstitute2007;
    // A run of holidays with no Sunday yields no substitute.
    return false;
}

bool isBetween(const QDate& date)
{
    // Both neighbours must be named holidays, not substitutes; for example, 4 May between 3 and 5
    // May before 2007.
    if (date < kBetweenStart || !isNamed(date.addDays(-1)) || !isNamed(date.addDays(1)))
        return false;
    // Until 2006 a Sunday between two holidays stayed an ordinary Sunday.
    return date >= kSubstitute2007 || date.dayOfWeek() != 7;
}

} // namespace

bool IsHoliday(const QDate& date) { return !F_GetHolidayName(date).isEmpty(); }

QString F_GetHolidayName(const QDate& date)
{
    // Named days win, so a named day is never reported as a substitute or in-between day.
    if (QString name = namedHoliday(date); !name.isEmpty())
        return name;
    // Without a name, dates before the law or invalid dates have nothing more to check.
    if (!date.isValid() || date < kLawStart)
        return {};
    if (isSubstitute(date))
        return u"振替休日"_s;
    if (isBetween(date))
        return u"国民の休日"_s;
    return {};
}

} // namespace modHoliday
