/*
 * Emits doubleClicked for a left-button double click, then passes the event to QLabel.
 */
#include "brickspin/DoubleClickLabel.h"

#include <QMouseEvent>

void DoubleClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}
