#pragma once

#include <QByteArray>
#include <QString>

// A file of the target list: the name to show and the bytes the file system holds. For a name
// that is not valid UTF-8 the text is its code page 932 reading (DirectoryListing::F_DisplayName)
// and only the bytes reach the file.
struct ReNameItem {
    QString name;
    QByteArray raw;
    bool valid = true;

    static ReNameItem fromText(const QString& name) { return {name, name.toUtf8(), true}; }
};
