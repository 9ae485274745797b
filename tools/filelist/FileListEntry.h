#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// One listed file as the writers see it: its path and what its status said when it was read
// just before writing. A file that vanished since the walk has no length and no date.
struct FileListEntry {
    QString path;                  // the text shown, absolute, "/"-separated
    QByteArray nativePath;         // the bytes the file system holds
    std::optional<qint64> length;
    QString modified;              // "yyyy/mm/dd hh:mm:ss", or 19 blanks when it could not be read
    int error = 0;                 // errno of the failed status read

    static FileListEntry F_Read(const QString& path, const QByteArray& nativePath);
    static QString noDateText() { return QString(19, u' '); }
};
