#pragma once

#include <QByteArray>
#include <QString>

// The read-only attribute as the suite reads it on Linux: no write bit at all in the file's
// mode. That holds for root too, who can still write such a file.
class FileAttributes {
public:
    // False also when the status cannot be read.
    static bool F_IsReadOnly(const QByteArray& nativePath);
    // Setting removes every write bit. Clearing gives the owner's write bit back, and only to a
    // file that has no write bit at all: a file the group may write already is not read-only,
    // and its other bits are the user's choice. Empty on success, else "<errno> CR LF <text>".
    static QString F_SetReadOnly(const QByteArray& nativePath, bool readOnly);
};
