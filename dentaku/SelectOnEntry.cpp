#include "dentaku/SelectOnEntry.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

SelectOnEntry::SelectOnEntry(QObject* parent) : QObject(parent) {}

void SelectOnEntry::watch(QLineEdit* box)
{
    box->installEventFilter(this);
}

void SelectOnEntry::enter(QLineEdit* box)
{
    box->setFocus();
    entered(box);
}

void SelectOnEntry::entered(QLineEdit* box)
{
    box->selectAll();
    m_untouched = box;
}

bool SelectOnEntry::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The click that brings the focus places the cursor afterwards; select once it is done.
        if (reason == Qt::MouseFocusReason)
            m_clicked = box;
        // Coming back from another window or a menu is no new entry: keep what was selected.
        else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            entered(box);
        break;
    }
    case QEvent::MouseButtonPress:
        if (m_untouched == box && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_clicked = box;
        m_untouched = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        // A drag that selected a part of the text keeps that part.
        if (m_clicked == box && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_clicked = nullptr;
            if (!box->hasSelectedText())
                box->selectAll();
        }
        break;
    case QEvent::KeyPress:
        if (m_untouched == box)
            m_untouched = nullptr;
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (m_untouched == box)
                m_untouched = nullptr;
            if (m_clicked == box)
                m_clicked = nullptr;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
