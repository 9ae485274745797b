#include "platform/SafeRename.h"

#include "platform/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

constexpr long kVfatMagic = 0x4d44;
constexpr long kExfatMagic = 0x2011BAB0;

}  // namespace

QString SafeRename::F_Rename(const QByteArray& from, const QByteArray& to)
{
    return F_RenameAt(AT_FDCWD, from, to);
}

QString SafeRename::F_RenameAt(int folderFd, const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(folderFd, from.constData(), folderFd, to.constData(), RENAME_NOREPLACE) == 0)
        return {};
    const int error = errno;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
        return AtomicFile::F_SystemError(error);
    // The flag is refused here (an older network or FUSE file system): link() never replaces
    // either, so the new name appears only if it was free.
    if (::linkat(folderFd, from.constData(), folderFd, to.constData(), 0) != 0)
        return AtomicFile::F_SystemError(errno);
    if (::unlinkat(folderFd, from.constData(), 0) != 0) {
        const int unlinkError = errno;
        ::unlinkat(folderFd, to.constData(), 0);
        return AtomicFile::F_SystemError(unlinkError);
    }
    return {};
}

int SafeRename::F_OpenFolder(const QByteArray& folder)
{
    return ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

void SafeRename::F_CloseFolder(int folderFd)
{
    if (folderFd >= 0)
        ::close(folderFd);
}

bool SafeRename::F_SameEntry(const QByteArray& from, const QByteArray& to)
{
    struct stat a {}, b {};
    if (::lstat(from.constData(), &a) != 0 || ::lstat(to.constData(), &b) != 0)
        return false;
    // One link only: two hard links of one file are two entries, and the second must stay.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_nlink == 1 && !S_ISDIR(a.st_mode);
}

bool SafeRename::F_Exists(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

bool SafeRename::F_IgnoresCase(const QByteArray& folder)
{
    struct statfs fs {};
    if (::statfs(folder.constData(), &fs) != 0)
        return false;
    return long(fs.f_type) == kVfatMagic || long(fs.f_type) == kExfatMagic;
}
