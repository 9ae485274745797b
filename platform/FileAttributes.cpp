/*
 * Reads and sets the read-only attribute purely through the write bits of stat's mode. Failures
 * are reported as F_SystemError text for errno.
 */
#include "platform/FileAttributes.h"

#include "platform/AtomicFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace {
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
}

bool FileAttributes::F_IsReadOnly(const QByteArray& nativePath)
{
    struct stat st {};
    return ::stat(nativePath.constData(), &st) == 0 && (st.st_mode & kWriteBits) == 0;
}

QString FileAttributes::F_SetReadOnly(const QByteArray& nativePath, bool readOnly)
{
    struct stat st {};
    if (::stat(nativePath.constData(), &st) != 0)
        return AtomicFile::F_SystemError(errno);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
    // Example: 0664 set read-only gives 0444; 0444 cleared gives 0644; 0640 cleared stays 0640.
    const mode_t mode = st.st_mode & 07777;
    mode_t wanted = mode;
    if (readOnly)
        wanted = mode & ~kWriteBits;
    else if ((mode & kWriteBits) == 0)
        wanted = mode | S_IWUSR;
    // chmod runs only when the mode actually changes.
    if (wanted != mode && ::chmod(nativePath.constData(), wanted) != 0)
        return AtomicFile::F_SystemError(errno);
    return {};
}
