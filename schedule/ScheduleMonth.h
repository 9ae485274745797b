#pragma once

#include <QString>
#include <QStringList>

#include <array>

// One month of the scheduler: 31 days of 8 slots, each a time and a text, mirrored in a month
// file "S" + yyyymm + ".dat" (settings format, one section "Schedule"). Days are 1-based and
// slots and entries 1 to 8 and 0 to 7 throughout; a day's entries are its used slots in slot
// order.
//
// Every change is written to the file at once, all days it touches in one rewrite. A change
// that cannot be written leaves memory as it was and error() tells why, so what a window shows
// is always what the file holds. A file that exists but cannot be read is never written: the
// month it would be replaced with is emptier than the one on disk.
//
// The settings format reads a value trimmed of blanks and tabs and without one pair of
// surrounding quotes, so texts the user types are kept in memory in that stored form: what the
// window shows after a change is what it shows after the month is read again.
class ScheduleMonth {
public:
    static constexpr int kDays = 31;
    static constexpr int kSlots = 8;

    struct Slot {
        QString time;
        QString text;
    };

    // What a check of a typed text found: an empty message when the text can be kept.
    struct TextCheck {
        QString message;
        qsizetype badIndex = -1;   // the character to select, -1 for none
        qsizetype badLength = 0;
    };

    static QString F_MonthFileName(int year, int month);

    // An entry line: time, TAB, text.
    static QString F_EntryLine(const QString& time, const QString& text);
    static QString F_LineTime(const QString& line);
    static QString F_LineText(const QString& line);
    // The text as a read of the month file gives it back.
    static QString F_StoredText(const QString& text);

    // The checks an entry passes before it is accepted: text the month file can hold, and a
    // repeat that ends between the entry's day and the month's last day.
    static TextCheck F_CheckText(const QString& text);
    static QString F_CheckRepeatEnd(const QString& endDay, int day, int lastDay);

    // Reads the month file, or creates it (readable by its owner only) with every key empty
    // when it is missing. False with error() set when an existing file cannot be read; the
    // month then refuses every change. False with error() set too when a missing file cannot
    // be created; changes still try to create it.
    bool F_Load(const QString& path);
    QString path() const { return m_path; }
    // The last failure in Japanese, naming the file; empty after a success.
    QString error() const { return m_error; }

    const Slot& slot(int day, int slot) const;
    // True when slot 1 of the day holds a text (the day's mark in the grid).
    bool hasEntries(int day) const;
    int entryCount(int day) const;
    // The day's entry lines in slot order, empty slots skipped.
    QStringList dayLines(int day) const;
    // The first slot whose text is empty, 0 when all eight are used.
    int firstFreeSlot(int day) const;

    // A new entry on the day and, when repeatUntil lies after it, on every later day up to
    // repeatUntil that has a free slot. Each touched day is sorted.
    bool addEntry(int day, const QString& line, int repeatUntil = 0);
    // Replaces the day's entry and, up to repeatUntil, every later entry equal to the old one.
    bool updateEntry(int day, int entry, const QString& line, int repeatUntil = 0);
    bool removeEntry(int day, int entry);
    // Empties every slot of the days before `day`.
    bool purgeBefore(int day);

private:
    using Days = std::array<std::array<Slot, kSlots>, kDays>;

    Slot& at(int day, int slot) { return m_slots[day - 1][slot - 1]; }
    int slotOfEntry(int day, int entry) const;
    void sortDay(int day);
    bool refuseUnreadable();
    // Writes the keys of the days from firstDay to lastDay; on failure puts `before` back.
    bool commit(const Days& before, int firstDay, int lastDay);
    bool writeDays(int firstDay, int lastDay, QString& reason);

    QString m_path;
    QString m_error;
    bool m_unreadable = false;
    Days m_slots{};
};
