/*
 * Turns one launcher box into a source of signals that carry its slot index: presses of the left
 * or right button, the pointer entering, and dropped local files. The drag handlers accept only
 * when DroppedFiles finds at least one local path, and always as a copy. The drop handler reads
 * the paths again and passes the whole list on, leaving what a drop means to whoever receives the
 * signal.
 */
#include "hub/RunSlotBox.h"

#include "common/DroppedFiles.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

using namespace Qt::StringLiterals;

RunSlotBox::RunSlotBox(int index, QWidget* parent) : QLabel(parent), m_index(index)
{
    // The index in the object name keeps the boxes apart; box 7 is named picGoRun(7).
    setObjectName(u"picGoRun(%1)"_s.arg(index));
    setAcceptDrops(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void RunSlotBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT leftClicked(m_index);
    else if (event->button() == Qt::RightButton)
        Q_EMIT rightClicked(m_index);
    // Other buttons emit nothing, but the base handler runs for every press.
    QLabel::mousePressEvent(event);
}

void RunSlotBox::enterEvent(QEnterEvent* event)
{
    Q_EMIT hovered(m_index);
    QLabel::enterEvent(event);
}

void RunSlotBox::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a list of files is taken, and only as a copy: the item itself stays where it is.
    if (DroppedFiles::F_LocalPaths(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void RunSlotBox::dragMoveEvent(QDragMoveEvent* event)
{
    // Checked again on each move as well as on entry, so the copy action is set for every move the
    // drag makes.
    if (DroppedFiles::F_LocalPaths(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void RunSlotBox::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedFiles::F_LocalPaths(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The signal goes out only after the event is accepted, so the receiver may open a dialog
    // without holding up the drag source.
    Q_EMIT filesDropped(m_index, paths);
}
