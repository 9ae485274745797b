#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Files given to the hub from outside (its command line, a later copy, a file manager's
// "open with"): which of its tools each one goes to.
class OpenRequest {
public:
    enum class Kind {
        Text,      // the text editor
        Picture,   // the image painter
        Archive,   // the archive program
        Unknown,   // a regular file none of them reads
        NotAFile,  // missing, a folder, a pipe, a device, or not an absolute path
    };
    struct Item {
        QString path;
        Kind kind;
    };

    // Looks at the file itself: only an absolute path to a regular file (links followed) gets a
    // tool; its type comes from its content and name.
    static Kind kindOf(const QString& path);
    static QList<Item> sort(const QStringList& paths);
    // The paths of the items of one kind, in the order given.
    static QStringList pathsOf(const QList<Item>& items, Kind kind);
    // The file types the hub opens, for the desktop entry and the checks above.
    static const QStringList& pictureTypes();
    static const QStringList& archiveTypes();
};
