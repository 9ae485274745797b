#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// One folder's entries for a walk, read with readdir and never through a link: a link to a
// folder is not entered (a loop of links could never end, and it would lead out of the tree),
// and a folder on another file system (a mount point, /proc under "/") is left out, so a walk
// stays on the volume it started on.
class FolderScan {
public:
    struct Entry {
        QByteArray name;     // the bytes the file system holds
        bool isDir = false;
    };

    // Everything in the folder but ".", "..", links to folders and folders of other devices.
    // False with `error` ("<errno> CR LF <description>") when the folder cannot be read.
    static bool F_List(const QByteArray& nativeFolder, QList<Entry>& entries, QString* error = nullptr);
    // The same entries handed one by one to `take` (name bytes, folder or not), for walks of
    // many thousands of files that would rather not keep a copy of every name.
    static bool F_Each(const QByteArray& nativeFolder, const std::function<void(QByteArrayView, bool)>& take,
                       QString* error = nullptr);
};
