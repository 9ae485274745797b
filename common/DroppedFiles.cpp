/*
 * Turns drag data into local file paths and answers the drag events of a widget that opens a
 * single dropped file. F_LocalPaths does the filtering, F_FirstPath takes its first entry, and
 * F_HandleFileDrag uses F_FirstPath both to accept a drag and to choose the file opened on a drop.
 */
#include "common/DroppedFiles.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

// Null data or data without URLs gives an empty list; URLs that are not local files are skipped,
// so the order of the remaining paths is the drag's order.
QStringList DroppedFiles::F_LocalPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    return paths;
}

QString DroppedFiles::F_FirstPath(const QMimeData* data)
{
    // value(0) gives an empty string when the list is empty, which callers read as "nothing
    // usable".
    return F_LocalPaths(data).value(0);
}

bool DroppedFiles::F_HandleFileDrag(QEvent* event, const std::function<void(const QString&)>& open)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The cast rests on the event type checked in the case labels; QDragEnterEvent derives
        // from QDragMoveEvent, so both cases share it.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (F_FirstPath(drag->mimeData()).isEmpty()) {
            drag->ignore();
        } else {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        }
        // True even when the drag is refused: the event was a drag event and has been answered.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = F_FirstPath(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // A folder or a file gone meanwhile opens nothing, so nothing is asked either.
        if (QFileInfo(path).isFile())
            open(path);
        return true;
    }
    default:
        return false;
    }
}
