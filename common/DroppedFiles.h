#pragma once

#include <QStringList>

class QMimeData;

// The local files a drag carries, in order; everything else it carries is ignored.
class DroppedFiles {
public:
    static QStringList F_LocalPaths(const QMimeData* data);
    // The first of them, or empty.
    static QString F_FirstPath(const QMimeData* data);
};
