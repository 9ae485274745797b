#include "schedule/ScheduleMonth.h"

#include "common/modINI.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"Schedule"_s;

QString textKey(int day, int slot)
{
    return u"%1_%2"_s.arg(day, 2, 10, QLatin1Char('0')).arg(slot);
}

QString timeKey(int day, int slot) { return textKey(day, slot) + u"T"_s; }

bool validDay(int day) { return day >= 1 && day <= ScheduleMonth::kDays; }
bool validSlot(int slot) { return slot >= 1 && slot <= ScheduleMonth::kSlots; }

} // namespace

QString ScheduleMonth::F_MonthFileName(int year, int month)
{
    return u"S%1%2.dat"_s.arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString ScheduleMonth::F_EntryLine(const QString& time, const QString& text)
{
    return time + u'\t' + text;
}

QString ScheduleMonth::F_LineTime(const QString& line)
{
    const qsizetype tab = line.indexOf(u'\t');
    return tab < 0 ? u"00:00:00"_s : line.left(tab);
}

QString ScheduleMonth::F_LineText(const QString& line)
{
    const qsizetype tab = line.indexOf(u'\t');
    return tab < 0 ? line : line.mid(tab + 1);
}

QString ScheduleMonth::F_StoredText(const QString& text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    QString value = text.mid(from, to - from);
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value.trimmed();
}

bool ScheduleMonth::F_Load(const QString& path)
{
    m_path = path;
    m_slots = {};
    if (!QFileInfo::exists(path))
        return writeDays(1, kDays);
    QHash<QString, QString> values;
    for (const auto& [key, value] : modINI::F_ReadSection(kSection, path))
        values.insert(key.toUpper(), value);
    for (int day = 1; day <= kDays; ++day)
        for (int s = 1; s <= kSlots; ++s) {
            Slot& slot = m_slots[day - 1][s - 1];
            slot.time = values.value(timeKey(day, s));
            slot.text = values.value(textKey(day, s).toUpper());
        }
    return true;
}

const ScheduleMonth::Slot& ScheduleMonth::slot(int day, int s) const
{
    static const Slot empty;
    return validDay(day) && validSlot(s) ? m_slots[day - 1][s - 1] : empty;
}

void ScheduleMonth::setSlot(int day, int s, const QString& time, const QString& text)
{
    if (validDay(day) && validSlot(s))
        m_slots[day - 1][s - 1] = Slot{time.trimmed(), F_StoredText(text)};
}

bool ScheduleMonth::hasEntries(int day) const { return !slot(day, 1).text.isEmpty(); }

QStringList ScheduleMonth::dayLines(int day) const
{
    QStringList lines;
    for (int s = 1; s <= kSlots; ++s)
        if (!slot(day, s).text.isEmpty())
            lines.append(F_EntryLine(slot(day, s).time, slot(day, s).text));
    return lines;
}

int ScheduleMonth::firstFreeSlot(int day) const
{
    for (int s = 1; s <= kSlots; ++s)
        if (slot(day, s).text.isEmpty())
            return s;
    return 0;
}

QStringList ScheduleMonth::saveDayFromLines(int day, const QStringList& lines)
{
    if (!validDay(day))
        return {};
    QStringList sorted;
    for (const QString& line : lines)
        sorted.append(F_EntryLine(F_LineTime(line).trimmed(), F_StoredText(F_LineText(line))));
    // The list the user sees is sorted without regard to case, like a sorted list box.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    sorted = sorted.mid(0, kSlots);
    for (int s = 1; s <= kSlots; ++s) {
        const QString line = s <= sorted.size() ? sorted.at(s - 1) : QString();
        m_slots[day - 1][s - 1] = line.isEmpty() ? Slot{} : Slot{F_LineTime(line), F_LineText(line)};
    }
    writeDays(day, day);
    return sorted;
}

QStringList ScheduleMonth::saveDayFromMemory(int day)
{
    QStringList lines;
    for (int s = 1; s <= kSlots; ++s) {
        const Slot& one = slot(day, s);
        if (!one.time.isEmpty() && !one.text.isEmpty())
            lines.append(F_EntryLine(one.time, one.text));
    }
    return saveDayFromLines(day, lines);
}

bool ScheduleMonth::purgeBefore(int day)
{
    const int last = std::min(day - 1, kDays);
    if (last < 1)
        return true;
    for (int d = 1; d <= last; ++d)
        m_slots[d - 1] = {};
    return writeDays(1, last);
}

bool ScheduleMonth::writeDays(int firstDay, int lastDay)
{
    QList<QPair<QString, QString>> pairs;
    for (int day = firstDay; day <= lastDay; ++day)
        for (int s = 1; s <= kSlots; ++s) {
            pairs.append({timeKey(day, s), m_slots[day - 1][s - 1].time});
            pairs.append({textKey(day, s), m_slots[day - 1][s - 1].text});
        }
    return modINI::F_WriteIniMany(kSection, pairs, m_path);
}
