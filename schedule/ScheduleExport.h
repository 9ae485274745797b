#pragma once

#include <QString>
#include <QStringList>

class ScheduleMonth;

// The texts the scheduler exports for one month: the month list rows, the CSV file and the
// HTML calendar. Lines of the files end in CR LF.
namespace ScheduleExport {

// "yyyy/mm/dd(曜) time text" for every entry of every day in slot order.
QStringList F_ListRows(int year, int month, const ScheduleMonth& data);
// A field in double quotes, inner double quotes doubled.
QString F_CsvField(const QString& text);
QString F_CsvText(int year, int month, const ScheduleMonth& data);
QString F_HtmlText(int year, int month, const ScheduleMonth& data);
// A path whose text has no "." gets "." + extension.
QString F_WithExtension(const QString& path, const QString& extension);

} // namespace ScheduleExport
