/*
 * Converts between nanosecond counts and the kernel's time structures. Reading uses statx, asking
 * for the birth time as well; writing uses utimensat.
 */
#include "platform/FileTimes.h"

#include "platform/AtomicFile.h"

#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr qint64 kNano = 1'000'000'000;

qint64 fromStatx(const statx_timestamp& t)
{
    return qint64(t.tv_sec) * kNano + t.tv_nsec;
}

// An absent stamp becomes UTIME_OMIT, which tells utimensat to leave that time as it is.
timespec toTimespec(std::optional<qint64> ns)
{
    timespec t {};
    if (!ns) {
        t.tv_nsec = UTIME_OMIT;
        return t;
    }
    // Floor division: a time before 1970 has a negative second and a positive remainder.
    qint64 sec = *ns / kNano;
    qint64 rest = *ns % kNano;
    if (rest < 0) {
        rest += kNano;
        --sec;
    }
    t.tv_sec = time_t(sec);
    t.tv_nsec = long(rest);
    return t;
}

}  // namespace

bool FileTimes::F_Read(const QByteArray& nativePath, Stamps& stamps)
{
    struct statx sx {};
    if (::statx(AT_FDCWD, nativePath.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    stamps.written = fromStatx(sx.stx_mtime);
    stamps.accessed = fromStatx(sx.stx_atime);
    stamps.size = qint64(sx.stx_size);
    // stx_mask says whether the file system actually filled in the birth time.
    stamps.created = (sx.stx_mask & STATX_BTIME) ? std::optional<qint64>(fromStatx(sx.stx_btime)) : std::nullopt;
    return true;
}

QString FileTimes::F_Set(const QByteArray& nativePath, std::optional<qint64> written,
                         std::optional<qint64> accessed)
{
    // utimensat takes the access time first, then the modification time.
    const timespec times[2] = {toTimespec(accessed), toTimespec(written)};
    if (::utimensat(AT_FDCWD, nativePath.constData(), times, 0) != 0)
        return AtomicFile::F_SystemError(errno);
    return {};
}
