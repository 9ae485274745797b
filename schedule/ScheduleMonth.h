#pragma once

#include <QString>
#include <QStringList>

#include <array>

// One month of the scheduler: 31 days of 8 slots, each a time and a text, mirrored in a month
// file "S" + yyyymm + ".dat" (settings format, one section "Schedule"). Every change is
// written to the file at once. Days are 1-based and slots 1 to 8 throughout.
//
// The settings format reads a value trimmed of surrounding blanks and without one pair of
// surrounding quotes, so texts are kept in memory in that stored form: what the window shows
// after a change is what it shows after the month is read again.
class ScheduleMonth {
public:
    static constexpr int kDays = 31;
    static constexpr int kSlots = 8;

    struct Slot {
        QString time;
        QString text;
    };

    static QString F_MonthFileName(int year, int month);

    // An entry line: time, TAB, text.
    static QString F_EntryLine(const QString& time, const QString& text);
    static QString F_LineTime(const QString& line);
    static QString F_LineText(const QString& line);
    // The text as a read of the month file gives it back.
    static QString F_StoredText(const QString& text);

    // Reads the month file, or creates it with every key empty when it is missing.
    // False when the file could not be created.
    bool F_Load(const QString& path);
    QString path() const { return m_path; }

    const Slot& slot(int day, int slot) const;
    void setSlot(int day, int slot, const QString& time, const QString& text);
    // True when slot 1 of the day holds a text (the day's mark in the grid).
    bool hasEntries(int day) const;
    // The day's entry lines in slot order, empty slots skipped.
    QStringList dayLines(int day) const;
    // The first slot whose text is empty, 0 when all eight are used.
    int firstFreeSlot(int day) const;

    // Sorts the lines, keeps at most eight in slots 1 to 8 (empty past the last) in memory and
    // in the file, and returns them in their stored order.
    QStringList saveDayFromLines(int day, const QStringList& lines);
    // The same for the slots whose time and text are both set.
    QStringList saveDayFromMemory(int day);
    // Empties every slot of the days before `day` and their keys in the file.
    bool purgeBefore(int day);

private:
    bool writeDays(int firstDay, int lastDay);

    QString m_path;
    std::array<std::array<Slot, kSlots>, kDays> m_slots{};
};
