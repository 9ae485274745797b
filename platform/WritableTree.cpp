/*
 * Gives the owner write permission back throughout a folder tree by walking it through open
 * descriptors. S_Unlock opens the root and records its device. Walk::folder then fixes the
 * folder's own mode, lists its entries, unlocks its regular files and recurses into sub-folders on
 * that device. Each step works relative to the parent descriptor without following links. Failures
 * are collected with their errno and do not end the walk, and keepGoing is asked before each file
 * and sub-folder.
 */
#include "platform/WritableTree.h"

#include <QList>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {
// A mode with any of these bits counts as writable and is left alone; only a mode with none of
// them is changed.
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

struct Walk {
    const std::function<bool()>& keepGoing;
    dev_t device = 0;
    WritableTree::Result result;

    bool goOn()
    {
        // Once stopped, keepGoing is not asked again, and every loop up the recursion returns at
        // once.
        if (result.stopped)
            return false;
        if (keepGoing && !keepGoing())
            result.stopped = true;
        return !result.stopped;
    }
    void fail(const QByteArray& path, int error) { result.failures.append({path, error}); }

    // `fd` is open on the folder itself, so the mode is changed on what was checked.
    void unlockOpenFolder(int fd, const QByteArray& path)
    {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || (st.st_mode & kWriteBits) != 0)
            return;
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and adds only
        // the owner's write bit: 0555 becomes 0755.
        if (::fchmod(fd, (st.st_mode & 07777) | S_IWUSR) != 0)
            fail(path, errno);
        else
            ++result.changed;
    }

    // Opened without following a link and changed through the descriptor's own /proc entry,
    // so a name swapped for a link in between cannot redirect the change.
    void unlockFile(int dirFd, const QByteArray& name, const QByteArray& path)
    {
        struct stat st {};
        if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        if (!S_ISREG(st.st_mode) || (st.st_mode & kWriteBits) != 0)
            return;
        const int fd = ::openat(dirFd, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            fail(path, errno);
            return;
        }
        struct stat own {};
        // Checked again on the opened descriptor, since the name may point elsewhere than it did
        // at fstatat.
        if (::fstat(fd, &own) == 0 && S_ISREG(own.st_mode) && (own.st_mode & kWriteBits) == 0) {
            // fchmod refuses an O_PATH descriptor, so the change goes through the descriptor's
            // /proc path instead.
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
            if (::chmod(self.constData(), (own.st_mode & 07777) | S_IWUSR) != 0)
                fail(path, errno);
            else
                ++result.changed;
        }
        ::close(fd);
    }

    // The folder's own mode first, then its files, then each sub-folder in the same way.
    void folder(int fd, const QByteArray& path)
    {
        unlockOpenFolder(fd, path);
        // closedir closes the descriptor fdopendir was given, so a duplicate is handed over and fd
        // stays open for the fstatat and openat calls below.
        const int listFd = ::dup(fd);
        DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
        if (!dir) {
            fail(path, errno);
            if (listFd >= 0)
                ::close(listFd);
            return;
        }
        // Entries are gathered first and handled after closedir, so no directory stream stays open
        // while the walk recurses.
        QList<QByteArray> files;
        QList<QByteArray> folders;
        while (dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            struct stat st {};
            if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISDIR(st.st_mode))
                folders << name;
            else if (S_ISREG(st.st_mode))
                files << name;
        }
        ::closedir(dir);
        const QByteArray prefix = path.endsWith('/') ? path : path + '/';
        for (const QByteArray& name : files) {
            if (!goOn())
                return;
            unlockFile(fd, name, prefix + name);
        }
        for (const QByteArray& name : folders) {
            if (!goOn())
                return;
            const QByteArray child = prefix + name;
            struct stat st {};
            // Checked again and compared with the root's device, so mount points below the root
            // are skipped.
            if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)
                || st.st_dev != device)
                continue;
            const int childFd = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (childFd < 0) {
                fail(child, errno);
                continue;
            }
            struct stat own {};
            // The device is checked once more on the opened folder, in case the name was replaced
            // after fstatat.
            if (::fstat(childFd, &own) == 0 && own.st_dev == device)
                folder(childFd, child);
            ::close(childFd);
        }
    }
};
}  // namespace

WritableTree::Result WritableTree::S_Unlock(const QByteArray& root, const std::function<bool()>& keepGoing)
{
    Walk walk{keepGoing, 0, {}};
    const int fd = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    // A root that cannot be opened or examined gives one failure and no walk.
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        walk.fail(root, errno);
        if (fd >= 0)
            ::close(fd);
        return walk.result;
    }
    walk.device = st.st_dev;
    walk.folder(fd, root);
    ::close(fd);
    return walk.result;
}

bool WritableTree::F_IsVirtualFileSystem(const QByteArray& path)
{
    struct statfs fs {};
    // A path statfs cannot read counts as not virtual.
    if (::statfs(path.constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case SECURITYFS_MAGIC:
    case TRACEFS_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
        return true;
    default:
        return false;
    }
}
