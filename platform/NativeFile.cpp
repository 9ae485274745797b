#include "platform/NativeFile.h"

#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
}

bool NativeFile::F_IsBrokenLink(const QByteArray& path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return false;
    return ::stat(path.constData(), &st) != 0 && (errno == ENOENT || errno == ELOOP || errno == ENOTDIR);
}

bool NativeFile::F_IsReadOnly(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
           && (st.st_mode & kWriteBits) == 0;
}

int NativeFile::F_MakeWritable(const QByteArray& path)
{
    // Opened without following a link and changed through the descriptor's /proc entry, so a
    // name swapped for a link meanwhile cannot redirect the change.
    const int fd = ::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int result = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result = errno;
    } else if (S_ISREG(st.st_mode) && (st.st_mode & kWriteBits) == 0) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        if (::chmod(self.constData(), (st.st_mode & 07777) | S_IWUSR) != 0)
            result = errno;
    }
    ::close(fd);
    return result;
}

int NativeFile::F_Remove(const QByteArray& path)
{
    return ::unlink(path.constData()) == 0 ? 0 : errno;
}

bool NativeFile::F_IsValidName(const QByteArray& path)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The decoding runs only when its result is taken as a string.
    const QString text = decoder.decode(path);
    return !decoder.hasError();
}
