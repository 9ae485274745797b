#pragma once

#include <QByteArrayView>
#include <QString>

// Replaces a file's whole contents through a temporary file and a rename, so a failure at any
// point leaves the old file as it was. The replaced file's mode, and a symbolic link pointing at
// it, survive. Every save of the suite that could lose data goes through here.
class AtomicFile {
public:
    // Empty on success, else "<errno> CR LF <description>".
    static QString F_Replace(const QString& path, QByteArrayView bytes);
    // The error text of a system error number, in the same form.
    static QString F_SystemError(int number);
};
