#pragma once

#include <QString>
#include <QtGlobal>

// A file as the file system knows it: its device and inode, through links and second names.
struct FileIdentity {
    bool valid = false;   // false when the path's status cannot be read (a missing file)
    quint64 device = 0;
    quint64 inode = 0;

    static FileIdentity F_Of(const QString& path);
    friend bool operator==(const FileIdentity& a, const FileIdentity& b)
    {
        return a.valid && b.valid && a.device == b.device && a.inode == b.inode;
    }
};
