#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class clsSearch;

// Gathers the files a list describes: the listed folder's own files first, then, with
// sub-folders, those of every folder below it in the walk's sorted order; each folder's files
// by name without regard to case, hidden files included.
class FileListCollector {
public:
    struct Found {
        QStringList texts;
        QList<QByteArray> paths;
        bool stopped = false;   // the walk's stop flag was set; the lists are incomplete
    };

    // A pattern text a file box could never use: empty, or holding a "/" or a control
    // character (a name can hold neither a "/" nor, sensibly, a line break).
    static bool F_PatternValid(const QString& pattern);
    // `folder` is the listed folder, with or without its trailing "/".
    static Found F_Collect(clsSearch& search, const QString& folder, const QString& pattern, bool subFolders);
};
