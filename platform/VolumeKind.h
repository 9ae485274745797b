#pragma once

#include <QString>

// What kind of file system holds a path, for tools that walk whole volumes: a walk of a network
// share would take hours and load the server, and the kernel's own file systems hold no files of
// the user's.
class VolumeKind {
public:
    // A disk of this machine: neither a network share nor a file system of the kernel's own.
    static bool F_IsLocalDisk(const QString& path);
};
