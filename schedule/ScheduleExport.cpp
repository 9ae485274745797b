#include "schedule/ScheduleExport.h"

#include "schedule/CalendarGrid.h"
#include "schedule/ScheduleMonth.h"
#include "schedule/modHoliday.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace ScheduleExport {
namespace {

const QString kCrLf = u"\r\n"_s;

QString dateText(const QDate& date) { return date.toString(u"yyyy/MM/dd"_s); }

QString yearMonthText(int year, int month)
{
    return u"%1年%2月"_s.arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString htmlText(QString text)
{
    return text.replace(u'<', u'＜').replace(u'>', u'＞');
}

void appendHead(QStringList& out, const QString& ym)
{
    out << u"<html>"_s << u"<head>"_s
        << u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"_s
        << u"<title>"_s + ym + u"のスケジュール</title>"_s << u"</head>"_s << u"<body>"_s << QString()
        << u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">"_s
        << u"<tr><td colspan=\"7\" align=\"center\">"_s
        << u"    <b><font size=\"5\">"_s + ym + u"</font></b>"_s << u"    </td></tr>"_s
        << u"<tr><td width=\"100\" align=\"center\"><b><font color=\"#ff0000\">日</font></b></td>"_s;
    for (const QString& day : {u"月"_s, u"火"_s, u"水"_s, u"木"_s, u"金"_s})
        out << u"    <td width=\"100\" align=\"center\"><b>"_s + day + u"</b></td>"_s;
    out << u"    <td width=\"100\" align=\"center\"><b><font color=\"#0000ff\">土</font></b></td></tr>"_s;
}

void appendDateRow(QStringList& out, const CalendarGrid& grid, int week)
{
    out << u"<tr>"_s;
    for (int cell = week * 7; cell < week * 7 + 7; ++cell) {
        const int day = grid.dayAt(cell);
        if (day == 0) {
            out << u"    <td width=\"100\">　</td>"_s;
            continue;
        }
        const QDate date(grid.year(), grid.month(), day);
        QString font = u"<font size=\"4\">"_s;
        if (modHoliday::IsHoliday(date) || cell % 7 == 0)
            font = u"<font color=\"#ff0000\" size=\"4\">"_s;
        else if (cell % 7 == 6)
            font = u"<font color=\"#0000ff\" size=\"4\">"_s;
        out << u"    <td width=\"100\" align=\"center\"><b>"_s + font + QString::number(day)
                   + u"</font></b></td>"_s;
    }
    out << u"</tr>"_s;
}

void appendContentRow(QStringList& out, const CalendarGrid& grid, const ScheduleMonth& data, int week)
{
    for (int cell = week * 7; cell < week * 7 + 7; ++cell) {
        const QString open = cell % 7 == 0 ? u"<tr><td width=\"100\">"_s : u"    <td width=\"100\">"_s;
        const int day = grid.dayAt(cell);
        if (day == 0) {
            out << open + u"　<font size=\"1\"><br><br><br><br><br><br><br></font></td>"_s;
            continue;
        }
        out << open << u"        <font size=\"1\">"_s;
        for (int s = 1; s <= ScheduleMonth::kSlots; ++s) {
            const ScheduleMonth::Slot& slot = data.slot(day, s);
            out << (slot.text.isEmpty() ? u"        <br>"_s
                                        : u"        "_s + slot.time + u" "_s + htmlText(slot.text) + u"<br>"_s);
        }
        out << u"        </font>"_s << u"    </td>"_s;
    }
    out << u"</tr>"_s;
}

} // namespace

QStringList F_ListRows(int year, int month, const ScheduleMonth& data)
{
    QStringList rows;
    const QDate first(year, month, 1);
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const QDate date(year, month, day);
        for (int s = 1; s <= ScheduleMonth::kSlots; ++s) {
            const ScheduleMonth::Slot& slot = data.slot(day, s);
            if (!slot.text.isEmpty())
                rows << dateText(date) + CalendarGrid::F_WeekdayText(date) + u" "_s + slot.time + u" "_s + slot.text;
        }
    }
    return rows;
}

QString F_CsvField(const QString& text)
{
    QString inner = text;
    return u"\""_s + inner.replace(u"\""_s, u"\"\""_s) + u"\""_s;
}

QString F_CsvText(int year, int month, const ScheduleMonth& data)
{
    QString out = u"\"日付\",\"曜日\",\"時間\",\"予定\""_s + kCrLf;
    const QDate first(year, month, 1);
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const QDate date(year, month, day);
        for (int s = 1; s <= ScheduleMonth::kSlots; ++s) {
            const ScheduleMonth::Slot& slot = data.slot(day, s);
            if (slot.text.isEmpty())
                continue;
            out += QStringList{F_CsvField(dateText(date)), F_CsvField(CalendarGrid::F_WeekdayText(date)),
                               F_CsvField(slot.time), F_CsvField(slot.text)}.join(u',') + kCrLf;
        }
    }
    return out;
}

QString F_HtmlText(int year, int month, const ScheduleMonth& data)
{
    const CalendarGrid grid(year, month);
    const QString ym = yearMonthText(year, month);
    QStringList out;
    appendHead(out, ym);
    bool ended = false;
    for (int week = 0; week < CalendarGrid::kCells / 7; ++week) {
        if (ended)
            break;
        appendDateRow(out, grid, week);
        appendContentRow(out, grid, data, week);
        // Weeks stop once an empty cell has followed a day cell.
        for (int cell = week * 7; cell < week * 7 + 7; ++cell)
            if (grid.dayAt(cell) == 0 && cell > grid.firstIndex())
                ended = true;
    }
    out << u"</table>"_s << u"</body>"_s << u"</html>"_s;
    return out.join(kCrLf) + kCrLf;
}

QString F_WithExtension(const QString& path, const QString& extension)
{
    return path.contains(u'.') ? path : path + u"."_s + extension;
}

} // namespace ScheduleExport
