/*
 * Draws a sunken frame filled with one colour and turns a left-button release inside it into the
 * clicked signal.
 */
#include "tools/paint/ColorBox.h"

#include <QMouseEvent>
#include <QPainter>

ColorBox::ColorBox(const QString& name, QSize size, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
}

void ColorBox::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ColorBox::paintEvent(QPaintEvent* event)
{
    // An invalid colour leaves the contents unpainted, so the window shows through.
    if (m_color.isValid()) {
        QPainter painter(this);
        painter.fillRect(contentsRect(), m_color);
    }
    // The frame is drawn after the fill, so the fill cannot cover it.
    QFrame::paintEvent(event);
}

void ColorBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release still over the box counts, so dragging off the box cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}
