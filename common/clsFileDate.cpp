/*
 * Turns local date-times into nanosecond stamps since the epoch, formats stamps as text, and reads
 * and sets file times through FileTimes. The F_SetInit calls store the wanted stamps, and
 * F_SetFileTimeStampB later applies them, so those calls must come first. Each stamp call first
 * records the file's current times in the m_cur members. Creation time is only read and never
 * written.
 */
#include "common/clsFileDate.h"

#include "platform/FileTimes.h"

#include <QFile>
#include <QTimeZone>

namespace {
constexpr qint64 kNanoPerMs = 1'000'000;
}

std::optional<qint64> clsFileDate::F_LocalToStamp(const QDateTime& local)
{
    if (!local.isValid())
        return std::nullopt;
    const QTime t = local.time();
    // Built afresh in local time, so the offset is the one of that date, whatever the value
    // carried; the milliseconds go, as whole seconds are what the user set.
    const QDateTime asLocal(local.date(), QTime(t.hour(), t.minute(), t.second()), Qt::LocalTime);
    if (!asLocal.isValid())
        return std::nullopt;
    // For example, 1500 milliseconds become 1,500,000,000 nanoseconds.
    return asLocal.toMSecsSinceEpoch() * kNanoPerMs;
}

QString clsFileDate::F_StampText(qint64 stamp)
{
    qint64 ms = stamp / kNanoPerMs;
    // Division truncates toward zero, so a negative stamp is moved down one millisecond: a stamp
    // of -1 becomes -1 ms rather than 0.
    if (stamp % kNanoPerMs < 0)
        --ms;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

bool clsFileDate::F_SetInitCreateSystemTime(const QDateTime& value)
{
    // An invalid value replaces any earlier stored stamp with none and returns false.
    m_newCreation = F_LocalToStamp(value);
    return m_newCreation.has_value();
}

bool clsFileDate::F_SetInitWriteSystemTime(const QDateTime& value)
{
    m_newWrite = F_LocalToStamp(value);
    return m_newWrite.has_value();
}

bool clsFileDate::F_SetInitAccessSystemTime(const QDateTime& value)
{
    m_newAccess = F_LocalToStamp(value);
    return m_newAccess.has_value();
}

bool clsFileDate::F_SetFileTimeStampB(const QString& path, bool creation, bool write, bool access)
{
    return F_SetFileTimeStampB(QFile::encodeName(path), creation, write, access);
}

bool clsFileDate::F_SetFileTimeStampB(const QByteArray& nativePath, bool creation, bool write, bool access)
{
    FileTimes::Stamps current;
    // When the read fails, the m_cur members keep their earlier values.
    if (!FileTimes::F_Read(nativePath, current))
        return false;
    m_curCreation = current.created;
    m_curWrite = current.written;
    m_curAccess = current.accessed;
    // A request for the creation time returns false after the current times are recorded, and then
    // neither the write nor the access time is changed.
    if (creation)
        return false;
    // Asking for a time that has no stored stamp fails before anything is written.
    if ((write && !m_newWrite) || (access && !m_newAccess))
        return false;
    // With nothing requested, the call only refreshes the current times.
    if (!write && !access)
        return true;
    // Times not requested are passed as nullopt; an empty result from F_Set counts as success.
    return FileTimes::F_Set(nativePath, write ? m_newWrite : std::nullopt,
                            access ? m_newAccess : std::nullopt).isEmpty();
}

bool clsFileDate::F_SetFileTimeStampA(const QString& path)
{
    return F_SetFileTimeStampB(path, true, true, true);
}

void clsFileDate::S_GetFileDateTimeA(const QString& path, QString& creation, QString& write, QString& access) const
{
    S_GetFileDateTimeA(QFile::encodeName(path), creation, write, access);
}

void clsFileDate::S_GetFileDateTimeA(const QByteArray& nativePath, QString& creation, QString& write,
                                     QString& access) const
{
    FileTimes::Stamps stamps;
    if (!FileTimes::F_Read(nativePath, stamps)) {
        creation = write = access = noDateText();
        return;
    }
    // The creation time is optional in FileTimes::Stamps; when it is missing, the no-date text
    // stands in for it.
    creation = stamps.created ? F_StampText(*stamps.created) : noDateText();
    write = F_StampText(stamps.written);
    access = F_StampText(stamps.accessed);
}

void clsFileDate::S_GetFileDateTimeB(const QByteArray& nativePath)
{
    FileTimes::Stamps stamps;
    if (!FileTimes::F_Read(nativePath, stamps))
        return;
    m_curCreation = stamps.created;
    m_curWrite = stamps.written;
    m_curAccess = stamps.accessed;
}

bool clsFileDate::F_KeepsCreation(const QByteArray& nativePath)
{
    FileTimes::Stamps stamps;
    // True only when the read succeeds and the file has a creation time.
    return FileTimes::F_Read(nativePath, stamps) && stamps.created.has_value();
}
