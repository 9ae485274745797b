#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

// Gives the owner write permission back throughout a folder tree, as "clearing read-only" means
// on Linux: a folder or regular file with no write bit at all gets the owner's; every other bit
// stays. The walk never follows a link (a link pointing out of the tree must not unlock what it
// points at), stays on the file system of its root, and leaves devices, pipes and sockets alone.
class WritableTree {
public:
    struct Failure {
        QByteArray path;  // the bytes the file system holds
        int error = 0;    // errno
    };
    struct Result {
        QList<Failure> failures;
        int changed = 0;     // items that were read-only and are writable now
        bool stopped = false;
    };

    // `keepGoing` is asked between items; false ends the walk where it is.
    static Result S_Unlock(const QByteArray& root, const std::function<bool()>& keepGoing = {});
    // A file system of the kernel's own (/proc, /sys and their like) holds no user files and
    // some of its entries act when touched: a walk is never started on one.
    static bool F_IsVirtualFileSystem(const QByteArray& path);
};
