/*
 * Reads one folder for a tree walk without entering links to folders or other devices. F_Each
 * opens the folder and records its device, then reads it with readdir. It hands each entry that
 * kindOf does not skip to a callback; F_List is F_Each collecting copies into a list. Errors
 * become F_SystemError text, and entries read before an error have already been delivered.
 */
#include "platform/FolderScan.h"

#include "platform/AtomicFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool isDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// What an entry is, stat-ing only where readdir's type cannot tell (links, file systems that
// give no type) and for folders, whose device decides whether the walk may enter them.
enum class Kind { File, Folder, Skip };

// `device` is the scanned folder's own st_dev; a folder with any other device is skipped.
Kind kindOf(int dirFd, const dirent* entry, dev_t device)
{
    struct stat st {};
    switch (entry->d_type) {
    case DT_DIR:
        // AT_SYMLINK_NOFOLLOW stats the entry itself; an entry that cannot be stat-ed is skipped.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return Kind::Skip;
        return st.st_dev == device ? Kind::Folder : Kind::Skip;
    case DT_LNK:
        // A link to a file counts as that file; a link to a folder is passed over.
        if (::fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
            return Kind::Skip;
        return Kind::File;
    case DT_UNKNOWN:
        // Without a type from readdir, the entry is stat-ed without following, then the same
        // folder and link rules apply.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return Kind::Skip;
        if (S_ISDIR(st.st_mode))
            return st.st_dev == device ? Kind::Folder : Kind::Skip;
        if (S_ISLNK(st.st_mode) && ::fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
            return Kind::Skip;
        return Kind::File;
    // Regular files, devices, pipes and sockets are reported as files without a stat.
    default:
        return Kind::File;
    }
}

}  // namespace

bool FolderScan::F_List(const QByteArray& nativeFolder, QList<Entry>& entries, QString* error)
{
    entries.clear();
    return F_Each(nativeFolder, [&entries](QByteArrayView name, bool isDir) {
        // The name is copied because the view points into readdir's buffer, which the next readdir
        // may overwrite.
        entries.append(Entry{name.toByteArray(), isDir});
    }, error);
}

bool FolderScan::F_Each(const QByteArray& nativeFolder, const std::function<void(QByteArrayView, bool)>& take,
                        QString* error)
{
    // O_DIRECTORY makes a path that is not a folder fail here; O_CLOEXEC keeps the descriptor out
    // of started programs.
    const int fd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = AtomicFile::F_SystemError(errno);
        return false;
    }
    struct stat own {};
    // On success fdopendir takes over the descriptor and closedir closes it; when fstat or
    // fdopendir fails, fd is closed by hand.
    DIR* dir = ::fstat(fd, &own) == 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        // errno is saved first because close can overwrite it.
        const int saved = errno;
        ::close(fd);
        if (error)
            *error = AtomicFile::F_SystemError(saved);
        return false;
    }
    bool ok = true;
    for (;;) {
        // A null from readdir with errno still 0 is the end; anything else is a read error.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0) {
                ok = false;
                if (error)
                    *error = AtomicFile::F_SystemError(errno);
            }
            break;
        }
        if (isDot(entry->d_name))
            continue;
        const Kind kind = kindOf(fd, entry, own.st_dev);
        if (kind != Kind::Skip)
            take(QByteArrayView(entry->d_name), kind == Kind::Folder);
    }
    ::closedir(dir);
    return ok;
}
