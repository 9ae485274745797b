#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// Reads and sets a file's three time stamps (creation, last write, last access) in local time.
// A window that changes time stamps creates one and sets the new values before stamping files.
//
// Local times convert with the time-zone rules of that very date (summer time included), not
// with today's offset. Linux sets no creation time: asking for one makes the stamping fail, and
// reading gives it only where the file system keeps it.
//
// Every member taking a path takes the text form or the bytes the file system holds, so names
// that are not valid UTF-8 can be stamped too.
class clsFileDate {
public:
    // The text of a time stamp that cannot be read.
    static QString noDateText() { return QStringLiteral("1899/12/30 00:00:00"); }

    // Stores the value as the new creation, last-write or last-access time; its year, month,
    // day, hour, minute and second are taken as local time (milliseconds 0). False for a value
    // that is not a valid date and time.
    bool F_SetInitCreateSystemTime(const QDateTime& value);
    bool F_SetInitWriteSystemTime(const QDateTime& value);
    bool F_SetInitAccessSystemTime(const QDateTime& value);

    // Reads the current stamps, then sets the flagged ones to the stored new values and keeps
    // the others. No flag: true when the file is there. False when the file cannot be stamped,
    // a flagged value was never stored, or the creation flag is set (Linux cannot set it).
    bool F_SetFileTimeStampB(const QString& path, bool creation, bool write, bool access);
    bool F_SetFileTimeStampB(const QByteArray& nativePath, bool creation, bool write, bool access);
    // Sets all three stamps to the stored values; false on Linux, which cannot set a creation
    // time.
    bool F_SetFileTimeStampA(const QString& path);

    // The three stamps as "yyyy/mm/dd hh:mm:ss" (24-hour) in local time; noDateText() for a file
    // that cannot be read, and for the creation time where the file system does not keep it.
    void S_GetFileDateTimeA(const QString& path, QString& creation, QString& write, QString& access) const;
    void S_GetFileDateTimeA(const QByteArray& nativePath, QString& creation, QString& write,
                            QString& access) const;
    // Reads the current stamps into the instance; unchanged when the file cannot be read.
    void S_GetFileDateTimeB(const QByteArray& nativePath);

    // The last stamps S_GetFileDateTimeB read, UTC nanoseconds since 1970.
    std::optional<qint64> currentCreation() const { return m_curCreation; }
    qint64 currentWrite() const { return m_curWrite; }
    qint64 currentAccess() const { return m_curAccess; }

    // A local date and time as UTC nanoseconds, by the rules in force on that date.
    static std::optional<qint64> F_LocalToStamp(const QDateTime& local);
    static QString F_StampText(qint64 stamp);
    // Whether the file system of the path keeps creation times at all.
    static bool F_KeepsCreation(const QByteArray& nativePath);

private:
    std::optional<qint64> m_newCreation;
    std::optional<qint64> m_newWrite;
    std::optional<qint64> m_newAccess;
    std::optional<qint64> m_curCreation;
    qint64 m_curWrite = 0;
    qint64 m_curAccess = 0;
};
