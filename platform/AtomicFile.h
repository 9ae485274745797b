#pragma once

#include <QByteArrayView>
#include <QString>

// Replaces a file's whole contents through a temporary file and a rename, so a failure at any
// point leaves the old file as it was. The replaced file's mode, its owner and group where the
// process may set them, and a symbolic link pointing at it, survive. Every save of the suite
// that could lose data goes through here.
class AtomicFile {
public:
    // Empty on success, else "<errno> CR LF <description>". When the file was written but its
    // old owner could not be given back (a user saving another user's file), `ownerNotice`
    // says so; the set-uid and set-gid bits are then dropped, since they were meant for the old
    // owner.
    static QString F_Replace(const QString& path, QByteArrayView bytes, QString* ownerNotice = nullptr);
    // Creates `path` empty and readable and writable by its owner only, for files that hold
    // personal data: later replacing writes keep that mode. An existing file is left as it is
    // (`created` false). Its folder must exist. Empty on success, else the error text.
    static QString F_CreatePrivate(const QString& path, bool* created = nullptr);
    // The error text of a system error number, in the same form: a Japanese description for
    // the failures a user meets with files, the system's own words for the rest.
    static QString F_SystemError(int number);
    // The description alone.
    static QString F_SystemErrorText(int number);
};
