#pragma once

#include "tools/rename/ReNameItem.h"

#include <QList>
#include <QStringList>

// The target list's sort: by name, extension, size or last-write time, each also reversed.
class ReNameSort {
public:
    static QStringList names();
    // The items in the order of sort entry `entry` (0-7). Keys compare without regard to case,
    // equal keys by name; the "(逆)" entries give the same order from the end. Sizes and times
    // are read from the files in `folderNative` (ending in "/"); a file that cannot be read
    // sorts as size 0 and time 0.
    static QList<ReNameItem> F_Sort(int entry, const QByteArray& folderNative, const QList<ReNameItem>& items);
    // The key of one item (the name, the extension, 14 digits of size, "yyyy/mm/dd hh:mm:ss").
    static QString F_Key(int entry, const QByteArray& folderNative, const ReNameItem& item);
};
