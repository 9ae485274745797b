#pragma once

#include <QByteArray>

// Single-file operations on the bytes the file system holds, so names that are not valid UTF-8
// stay reachable. None of them follows a link at the path itself.
class NativeFile {
public:
    // A symbolic link whose target does not exist (or is a loop of links).
    static bool F_IsBrokenLink(const QByteArray& path);
    // A regular file or folder with no write bit at all; false for links and what is missing.
    static bool F_IsReadOnly(const QByteArray& path);
    // Gives a read-only regular file its owner's write bit; its name and other bits stay.
    // 0 or the errno of the failure.
    static int F_MakeWritable(const QByteArray& path);
    // Removes a file or link for good; 0 or the errno of the failure.
    static int F_Remove(const QByteArray& path);
    static bool F_IsValidName(const QByteArray& path);
};
