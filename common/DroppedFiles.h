#pragma once

#include <QStringList>

#include <functional>

class QEvent;
class QMimeData;

// The local files a drag carries, in order; everything else it carries is ignored.
class DroppedFiles {
public:
    static QStringList F_LocalPaths(const QMimeData* data);
    // The first of them, or empty.
    static QString F_FirstPath(const QMimeData* data);
    // For a widget that opens one dropped file and takes nothing else: answers drag-enter and
    // drag-move, and on a drop of an existing file calls `open` with its path. True when the
    // event was a drag event (handled), false for any other event.
    static bool F_HandleFileDrag(QEvent* event, const std::function<void(const QString&)>& open);
};
