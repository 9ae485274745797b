#pragma once

#include <QByteArray>
#include <optional>

// A file's time stamps in nanoseconds since 1970-01-01 UTC. Linux keeps the last write and the
// last access for every file, and the creation ("birth") time only on some file systems; no
// call can set a creation time, so it is read and never written.
class FileTimes {
public:
    struct Stamps {
        std::optional<qint64> created;   // absent where the file system does not keep it
        qint64 written = 0;
        qint64 accessed = 0;
        qint64 size = 0;                 // read in the same call, for callers that sort by it
    };

    // False when the file's status cannot be read (missing, no permission on a folder above).
    static bool F_Read(const QByteArray& nativePath, Stamps& stamps);
    // Sets the given stamps and leaves the others as they are; the file is not opened, so a
    // file without write permission is stamped wherever its owner (or root) asks. A link is
    // followed, as opening it would. Empty on success, else "<errno> CR LF <description>".
    static QString F_Set(const QByteArray& nativePath, std::optional<qint64> written,
                         std::optional<qint64> accessed);
};
