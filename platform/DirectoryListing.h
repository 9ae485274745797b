#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// A folder's entries as the file system names them. QDir skips names whose bytes are not valid
// UTF-8 (raw code page 932 from old media, for one), and a QString could not carry such a name
// back to the file system anyway; this listing keeps them, marked, so that a window can show them
// and refuse to act on them instead of pretending they are not there.
class DirectoryListing {
public:
    struct Entry {
        QString name;            // the name; for an invalid one a readable stand-in (F_DisplayName)
        QByteArray rawName;      // the bytes the file system holds
        bool validName = true;   // false when the bytes are not valid UTF-8
        bool isDir = false;      // a folder, or a symbolic link to one
        bool hidden = false;     // the name starts with "."
    };

    // What a folder looked like when it was listed, to tell later whether listing it again
    // could give anything new.
    struct Stamp {
        bool valid = false;
        qint64 device = 0;
        qint64 inode = 0;
        qint64 modifiedNs = 0;   // the folder's modification time: entries added, removed, renamed
        qint64 changedNs = 0;
        qint64 takenNs = 0;      // the clock when the stamp was taken
    };
    // Taken before listing, so a change made while the listing runs shows as a change.
    static Stamp F_Stamp(const QString& folder);
    // True when the folder is certainly as it was when `listed` was taken. A folder modified
    // within two seconds before that never counts as unchanged: file systems keep times in
    // steps (a clock tick, a second, two on FAT), so a change right after the listing could
    // carry the very same time.
    static bool F_Unchanged(const Stamp& listed, const Stamp& now);

    // Every entry but "." and "..", in the order the file system gives them. An empty list with
    // `error` set ("<errno> CR LF <description>") when the folder cannot be read.
    static QList<Entry> F_List(const QString& folder, QString* error = nullptr);
    // True when the bytes are valid UTF-8, i.e. a QString holds the name exactly.
    static bool F_IsValidName(QByteArrayView raw);
    // How to show a name that is not valid UTF-8: its code page 932 reading when the bytes are
    // valid code page 932, else the UTF-8 reading with U+FFFD for the bad bytes.
    static QString F_DisplayName(QByteArrayView raw);
};
