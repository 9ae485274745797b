#pragma once

#include <QByteArray>
#include <QString>

// Deleting one file the junk finder found: to the Trash, or for good when asked.
class DustDelete {
public:
    struct Outcome {
        bool removed = false;
        bool skipped = false;  // read-only or hidden, and those were not to be deleted
        QString error;         // why it could not go; names the file
    };

    // `withReadOnly`: read-only files are made writable first (never renamed) and hidden ones
    // go too; without it both are skipped.
    static Outcome F_Delete(const QString& text, const QByteArray& path, bool withReadOnly, bool permanent);
};
