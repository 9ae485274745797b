#include "common/CloseGuard.h"

#include <QEvent>
#include <QWidget>

CloseGuard::CloseGuard(QWidget* window) : QObject(window)
{
    window->installEventFilter(this);
}

CloseGuard* CloseGuard::install(QWidget* window)
{
    if (auto* existing = window->findChild<CloseGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new CloseGuard(window);
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Window-system close requests arrive as spontaneous events; QWidget::close() from the
    // program sends a non-spontaneous one, which must still work so the window can unload.
    if (watched == parent() && event->type() == QEvent::Close && event->spontaneous()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
