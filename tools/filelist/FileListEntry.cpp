/*
 * Reads one listed file's size and modified time, or records why it could not.
 */
#include "tools/filelist/FileListEntry.h"

#include "common/clsFileDate.h"
#include "platform/FileTimes.h"

#include <cerrno>

FileListEntry FileListEntry::F_Read(const QString& path, const QByteArray& nativePath)
{
    FileListEntry entry;
    entry.path = path;
    entry.nativePath = nativePath;
    FileTimes::Stamps stamps;
    // errno is reset so that a stale value is never reported, and a failure that sets none is
    // reported as ENOENT.
    errno = 0;
    if (FileTimes::F_Read(nativePath, stamps)) {
        entry.length = stamps.size;
        entry.modified = clsFileDate::F_StampText(stamps.written);
    } else {
        entry.error = errno != 0 ? errno : ENOENT;
        entry.modified = noDateText();
    }
    return entry;
}
