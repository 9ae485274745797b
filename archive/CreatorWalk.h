#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/stat.h>

// The files a new archive takes from a folder, one at a time in name order, so a creator can stop
// between any two. It stays on the folder's own file system and never follows a link.
class CreatorWalk {
public:
    struct Item {
        enum class Type { Folder, File, Link, Special, OtherFileSystem, BadName };
        Type type = Type::File;
        QByteArray path;   // on disk
        QString name;      // inside the archive, "/" separated, relative to the walked folder
        struct stat status {};
    };

    // Starts at a folder (its contents are the items, not the folder itself). Empty on success,
    // else the reason in Japanese.
    QString start(const QString& folder);
    // The next item; false at the end or on an error (then error() is set).
    bool next(Item& item);
    const QString& error() const { return m_error; }

private:
    struct Frame {
        QByteArray path;
        QString prefix;
        QList<QByteArray> names;
        qsizetype next = 0;
    };
    bool push(const QByteArray& path, const QString& prefix);

    QList<Frame> m_frames;
    dev_t m_device = 0;
    QString m_error;
};
