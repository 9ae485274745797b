#include "schedule/ScheduleMonth.h"

#include "common/modINI.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>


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

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString trimmedBy(const QString& text, bool (*strip)(QChar))
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && strip(text.at(from)))
        ++from;
    while (to > from && strip(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

bool hasQuotePair(const QString& text)
{
    return text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front();
}

// The value to write so that a read gives the text back: a text that itself looks quoted
// (an entry written by hand or by an older version) would lose its quotes, and one with a tab
// at an end the tab, without a pair of quotes around it.
QString fileValue(const QString& text)
{
    const bool guard = hasQuotePair(text) || text.startsWith(u'\t') || text.endsWith(u'\t');
    return guard ? u'"' + text + u'"' : text;
}

QString failure(const QString& what, const QString& path, const QString& reason)
{
    return what + u"\r\n\r\n"_s + QDir::toNativeSeparators(path) + u"\r\n"_s + reason;
}

// A month file holds the user's own appointments: nobody else needs to read it. Creating it
// empty first lets the replacing write keep that mode. Empty on success.
QString createPrivateFile(const QString& path, bool& created)
{
    created = false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return u"データフォルダを作れませんでした。"_s;
    return AtomicFile::F_CreatePrivate(path, &created);
}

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
    // The reader trims blanks and tabs, drops one pair of quotes and then trims spaces only;
    // anything else, a full-width blank included, is the user's.
    QString value = trimmedBy(text, isBlank);
    if (hasQuotePair(value))
        value = value.mid(1, value.size() - 2);
    return trimmedBy(value, [](QChar c) { return c == u' '; });
}

ScheduleMonth::TextCheck ScheduleMonth::F_CheckText(const QString& text)
{
    const QString stored = F_StoredText(text);
    if (stored.isEmpty())
        return {u"内容を正しく入力して下さい！"_s};
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u'\r' || text.at(i) == u'\n' || text.at(i) == u'\0')
            return {u"内容に改行は入れられません！"_s, i, 1};
    // The month file is in code page 932: refuse what it cannot hold before anything is kept.
    const Cp932::Encoded encoded = Cp932::encode(text);
    if (!encoded.ok)
        return {u"「"_s + encoded.badCharacter + u"」は保存できない文字です。"_s, encoded.badIndex,
                encoded.badCharacter.size()};
    // Time and text are keys of their own, and a read gives back at most this much of a value.
    constexpr qsizetype room = modINI::kMaxValueBytes;
    if (Cp932::byteWidth(stored) > room)
        return {u"内容が長すぎます！(半角%1文字、全角%2文字まで)"_s.arg(room).arg(room / 2)};
    return {};
}

QString ScheduleMonth::F_CheckRepeatEnd(const QString& endDay, int day, int lastDay)
{
    const QString text = endDay.trimmed();
    bool numeric = false;
    const int end = text.toInt(&numeric);
    if (!numeric || text.contains(u'.'))
        return u"繰り返し終了日を正しく入力して下さい！"_s;
    if (end < day || end > lastDay)
        return u"繰り返し終了日は%1～%2の間で入力して下さい！"_s.arg(day).arg(lastDay);
    return {};
}

bool ScheduleMonth::F_Load(const QString& path)
{
    m_path = path;
    m_slots = {};
    m_error.clear();
    m_unreadable = false;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        QString reason;
        if (writeDays(1, kDays, reason))
            return true;
        m_error = failure(u"予定のファイルを作れませんでした。"_s, path, reason);
        return false;
    }
    QString reason;
    QHash<QString, QString> values;
    for (const auto& [key, value] : modINI::F_ReadSection(kSection, path, &reason))
        values.insert(key.toUpper(), value);
    for (int day = 1; day <= kDays; ++day)
        for (int s = 1; s <= kSlots; ++s)
            at(day, s) = Slot{values.value(timeKey(day, s)), values.value(textKey(day, s))};
    if (reason.isEmpty())
        return true;
    // What could be read is shown, but writing any of it back would replace the file with less.
    m_unreadable = true;
    m_error = failure(u"予定のファイルを読めませんでした。この月の予定は変更できません。"_s, path, reason);
    return false;
}

const ScheduleMonth::Slot& ScheduleMonth::slot(int day, int s) const
{
    static const Slot empty;
    return validDay(day) && validSlot(s) ? m_slots[day - 1][s - 1] : empty;
}

bool ScheduleMonth::hasEntries(int day) const { return !slot(day, 1).text.isEmpty(); }

int ScheduleMonth::entryCount(int day) const
{
    int count = 0;
    for (int s = 1; s <= kSlots; ++s)
        count += slot(day, s).text.isEmpty() ? 0 : 1;
    return count;
}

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

int ScheduleMonth::slotOfEntry(int day, int entry) const
{
    for (int s = 1; s <= kSlots; ++s)
        if (!slot(day, s).text.isEmpty() && entry-- == 0)
            return s;
    return 0;
}

void ScheduleMonth::sortDay(int day)
{
    QStringList lines = dayLines(day);
    // The list the user sees is sorted without regard to case, like a sorted list box.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    for (int s = 1; s <= kSlots; ++s) {
        const QString line = s <= lines.size() ? lines.at(s - 1) : QString();
        at(day, s) = line.isEmpty() ? Slot{} : Slot{F_LineTime(line), F_LineText(line)};
    }
}

bool ScheduleMonth::refuseUnreadable()
{
    if (!m_unreadable)
        return false;
    m_error = failure(u"読めなかった予定のファイルは上書きしません。この月の予定は変更できません。"_s, m_path,
                      u"ファイルを読み直すには、ほかの月に移ってから戻ってください。"_s);
    return true;
}

bool ScheduleMonth::addEntry(int day, const QString& line, int repeatUntil)
{
    if (!validDay(day) || refuseUnreadable())
        return false;
    if (firstFreeSlot(day) == 0) {
        m_error = u"同日に設定できるスケジュールの数は８個までです！"_s;
        return false;
    }
    const Days before = m_slots;
    const Slot entry{F_LineTime(line).trimmed(), F_StoredText(F_LineText(line))};
    const int last = std::clamp(repeatUntil, day, kDays);
    for (int d = day; d <= last; ++d) {
        // A later day that is full is skipped: the repeat is a convenience, not a promise.
        if (const int s = firstFreeSlot(d); s > 0) {
            at(d, s) = entry;
            sortDay(d);
        }
    }
    return commit(before, day, last);
}

bool ScheduleMonth::updateEntry(int day, int entry, const QString& line, int repeatUntil)
{
    if (!validDay(day) || refuseUnreadable())
        return false;
    const int s = slotOfEntry(day, entry);
    if (s == 0)
        return false;
    const Days before = m_slots;
    const QString old = F_EntryLine(at(day, s).time, at(day, s).text);
    const Slot changed{F_LineTime(line).trimmed(), F_StoredText(F_LineText(line))};
    at(day, s) = changed;
    sortDay(day);
    const int last = std::clamp(repeatUntil, day, kDays);
    for (int d = day + 1; d <= last; ++d) {
        for (int other = 1; other <= kSlots; ++other)
            if (!at(d, other).text.isEmpty() && F_EntryLine(at(d, other).time, at(d, other).text) == old)
                at(d, other) = changed;
        sortDay(d);
    }
    return commit(before, day, last);
}

bool ScheduleMonth::removeEntry(int day, int entry)
{
    if (!validDay(day) || refuseUnreadable())
        return false;
    const int s = slotOfEntry(day, entry);
    if (s == 0)
        return false;
    const Days before = m_slots;
    at(day, s) = {};
    sortDay(day);
    return commit(before, day, day);
}

bool ScheduleMonth::purgeBefore(int day)
{
    const int last = std::min(day - 1, kDays);
    if (last < 1)
        return true;
    if (refuseUnreadable())
        return false;
    const Days before = m_slots;
    for (int d = 1; d <= last; ++d)
        m_slots[d - 1] = {};
    return commit(before, 1, last);
}

bool ScheduleMonth::commit(const Days& before, int firstDay, int lastDay)
{
    QString reason;
    if (writeDays(firstDay, lastDay, reason)) {
        m_error.clear();
        return true;
    }
    m_slots = before;
    m_error = failure(u"予定を保存できませんでした。"_s, m_path, reason);
    return false;
}

bool ScheduleMonth::writeDays(int firstDay, int lastDay, QString& reason)
{
    bool created = false;
    if (!QFileInfo::exists(m_path) && !QFileInfo(m_path).isSymLink()) {
        reason = createPrivateFile(m_path, created);
        if (!reason.isEmpty())
            return false;
    }
    QList<QPair<QString, QString>> pairs;
    for (int day = firstDay; day <= lastDay; ++day)
        for (int s = 1; s <= kSlots; ++s) {
            pairs.append({timeKey(day, s), at(day, s).time});
            pairs.append({textKey(day, s), fileValue(at(day, s).text)});
        }
    if (modINI::F_WriteIniMany(kSection, pairs, m_path, &reason))
        return true;
    // An empty file left behind would read as a month with nothing in it.
    if (created)
        QFile::remove(m_path);
    return false;
}
