/*
 * Lists a folder with opendir and readdir, keeping every entry a QString could not carry back to
 * the file system. Each entry holds its raw name bytes and a readable name: the exact UTF-8 text
 * when the bytes are valid, else F_DisplayName's reading. It also records whether the entry is a
 * folder (links followed) and whether it is hidden. F_Stamp records the folder's device, inode,
 * modification and change times plus the clock, and F_Unchanged compares two such stamps so a
 * caller can skip a relisting. Failures come back as AtomicFile::F_SystemError text for errno.
 */
#include "platform/DirectoryListing.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Owns the DIR* from opendir and closes it when the scope ends, early returns included; copying is
// deleted so the stream is closed exactly once.
class DirHandle {
public:
    explicit DirHandle(const QByteArray& path) : m_dir(::opendir(path.constData())) {}
    ~DirHandle()
    {
        if (m_dir)
            ::closedir(m_dir);
    }
    DirHandle(const DirHandle&) = delete;
    DirHandle& operator=(const DirHandle&) = delete;
    DIR* get() const { return m_dir; }

private:
    DIR* m_dir;
};

// True only for "." and ".."; names such as "..x" or ".profile" are kept.
bool isDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Follows a symbolic link, as a file box does: a link to a folder is entered like the folder.
// A dangling link reads as a file, so it still shows and its actions can report what is wrong.
bool isFolder(int dirFd, const char* name, unsigned char type)
{
    // DT_UNKNOWN comes from file systems that give no type, so it is stat-ed like a link.
    if (type == DT_DIR)
        return true;
    if (type != DT_LNK && type != DT_UNKNOWN)
        return false;
    struct stat st {};
    // Flag 0 follows the link; a dangling link fails fstatat and so reads as a file.
    return ::fstatat(dirFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DirectoryListing::Stamp DirectoryListing::F_Stamp(const QString& folder)
{
    Stamp stamp;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The clock is read before the folder's status, so the stamp never claims a time later than
    // what it saw. Example: 3 s and 5 ns gives 3000000005.
    stamp.takenNs = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    struct stat st {};
    // On failure the stamp keeps valid false, so F_Unchanged will report it as changed.
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return stamp;
    stamp.valid = true;
    stamp.device = qint64(st.st_dev);
    stamp.inode = qint64(st.st_ino);
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return stamp;
}

bool DirectoryListing::F_Unchanged(const Stamp& listed, const Stamp& now)
{
    // Example: modified at 10.0 s and stamp taken at 11.5 s is a gap of 1.5e9 ns, not over 2e9, so
    // the folder counts as changed. Taken at 12.5 s, the gap is 2.5e9 and equal fields can count
    // as unchanged.
    constexpr qint64 settled = 2'000'000'000;
    return listed.valid && now.valid && listed.device == now.device && listed.inode == now.inode
           && listed.modifiedNs == now.modifiedNs && listed.changedNs == now.changedNs
           && listed.takenNs - listed.modifiedNs > settled;
}

bool DirectoryListing::F_IsValidName(QByteArrayView raw)
{
    // Most names are plain ASCII, which is always valid; a large folder is listed faster.
    if (std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return true;
    // Only hasError is used; the decoded text is discarded.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(raw);
    return !decoder.hasError();
}

QString DirectoryListing::F_DisplayName(QByteArrayView raw)
{
    // The code page 932 reading is tried first; only bytes that are not valid code page 932 fall
    // back to UTF-8 with replacement characters.
    const Cp932::Decoded cp932 = Cp932::decode(raw);
    if (cp932.ok)
        return cp932.text;
    return QString::fromUtf8(raw);
}

QList<DirectoryListing::Entry> DirectoryListing::F_List(const QString& folder, QString* error)
{
    QList<Entry> entries;
    if (error)
        error->clear();
    errno = 0;
    const DirHandle dir(QFile::encodeName(folder));
    if (!dir.get()) {
        if (error)
            *error = AtomicFile::F_SystemError(errno);
        return entries;
    }
    const int fd = ::dirfd(dir.get());
    for (;;) {
        // Reset on each pass so a null from readdir can be told apart: errno 0 means the end,
        // anything else a read error.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry)
            break;
        if (isDot(entry->d_name))
            continue;
        Entry e;
        e.rawName = QByteArray(entry->d_name);
        e.validName = F_IsValidName(e.rawName);
        e.name = e.validName ? QString::fromUtf8(e.rawName) : F_DisplayName(e.rawName);
        e.isDir = isFolder(fd, entry->d_name, entry->d_type);
        e.hidden = entry->d_name[0] == '.';
        entries.append(std::move(e));
    }
    // On a read error the entries gathered so far are still returned, together with the error
    // text.
    if (errno != 0 && error)
        *error = AtomicFile::F_SystemError(errno);
    return entries;
}
