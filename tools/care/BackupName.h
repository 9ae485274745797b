#pragma once

#include <QDateTime>
#include <QString>

// Where a backup copy goes: beside its file, named after the moment it was made, so the copies
// of one file sort by time and a copy made in the same second replaces the earlier one.
class BackupName {
public:
    // "yyyymmdd-hhmmss_" + the file's name.
    static QString F_CopyName(const QString& fileName, const QDateTime& at);
    // The copy's full path in the folder of `filePath`.
    static QString F_CopyPath(const QString& filePath, const QDateTime& at);
};
