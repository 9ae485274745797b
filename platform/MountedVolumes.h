#pragma once

#include <QList>
#include <QString>

// The drives of a Linux machine: the root and the mounted volumes a user would browse. A drive
// box lists them; "the drive of a path" is the mount that holds it.
class MountedVolumes {
public:
    struct Volume {
        QString rootPath;   // "/" or the mount point, without a trailing "/"
        QString label;      // the volume's name, else its device; may be empty
    };

    // "/" first, then the other mounts by path. Mounts no user browses (snap images, the
    // per-user runtime folders) are left out.
    static QList<Volume> F_List();
    // The mount point holding the path; "/" when it cannot be told.
    static QString F_RootOf(const QString& path);
    // How a drive box shows a volume: its path, and its label in brackets when it has one.
    static QString F_Caption(const Volume& volume);
};
