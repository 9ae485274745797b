// The canvas's mouse and the text tool's box.
#include "tools/paint/frmGraphic.h"

#include "tools/paint/PaintCanvas.h"
#include "tools/paint/TextTool.h"

#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

void frmGraphic::canvasPressed(QPoint point, Qt::MouseButton button, QPoint globalPos)
{
    if (m_gesture.pressed) {
        if (button != Qt::LeftButton)
            return;  // another button during a drag
        // The release of the last drag never came (the window system took the mouse away):
        // that gesture is given up and this press starts afresh.
        abandonGesture();
    }
    // Whatever box had the focus is left: the keys now act on the picture.
    m_canvas->setFocus(Qt::MouseFocusReason);
    m_canvas->commit();
    if (button == Qt::LeftButton) {
        m_canvas->endSelection();
        m_gesture = {point, point, true, false};
        ToolContext c = context();
        currentTool().press(c, point);
    } else if (button == Qt::RightButton) {
        if (m_canvas->hasSelection()) {
            m_canvas->endSelection();
        } else {
            m_canvas->hideTextBox(false);
            m_mnuToolMenu->popup(globalPos);
        }
    }
}

void frmGraphic::canvasMoved(QPoint point)
{
    if (QRect(QPoint(0, 0), m_canvas->imageSize()).contains(point))
        m_lblMousePos->setText(u"X=%1 , Y=%2"_s.arg(point.x() + 1).arg(point.y() + 1));
    if (!m_gesture.pressed)
        return;
    ToolContext c = context();
    currentTool().drag(c, point);
    m_gesture.moved = true;
}

void frmGraphic::canvasReleased(QPoint, Qt::MouseButton button)
{
    if (!m_gesture.pressed || button != Qt::LeftButton)
        return;
    if (m_gesture.moved) {
        ToolContext c = context();
        currentTool().finish(c);
    }
    m_gesture.pressed = false;
    m_gesture.moved = false;
}

void frmGraphic::putText()
{
    ToolContext c = context();
    m_textTool->putText(c);
}
