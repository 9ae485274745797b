/*
 * Keeps the lifted piece twice: m_image holds the pixels that get put down, and m_framed is the
 * copy painted on screen with its edge inverted. start lays the piece over the canvas and shows
 * it. The mouse handlers move the widget itself, so the widget's position is where the piece lies.
 * end drops both images and hides the widget.
 */
#include "tools/paint/FloatingSelection.h"

#include "tools/paint/PaintCanvas.h"
#include "tools/paint/PaintGeometry.h"
#include "tools/paint/PixelOps.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

using namespace Qt::StringLiterals;

FloatingSelection::FloatingSelection(PaintCanvas* canvas) : QWidget(canvas), m_canvas(canvas)
{
    setObjectName(u"picSelect"_s);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::SizeAllCursor);
    hide();
}

void FloatingSelection::start(const QImage& image, QPoint topLeft)
{
    // RGB32 makes every pixel one 32-bit word, as the PixelView over m_framed expects.
    m_image = image.convertToFormat(QImage::Format_RGB32);
    m_framed = m_image;
    const PixelView view{reinterpret_cast<quint32*>(m_framed.bits()), m_framed.width(), m_framed.height(),
                         m_framed.bytesPerLine() / qsizetype(sizeof(quint32))};
    // A one-pixel rectangle outline from corner to corner, exclusive-ored with white, inverts only
    // the edge of the shown copy; m_image keeps the true pixels.
    PixelOps::xorSpans(view, PaintGeometry::rectSpans({0, 0}, {m_framed.width() - 1, m_framed.height() - 1}, 1, false),
                       0xFFFFFFu);
    m_active = true;
    m_dragging = false;
    setGeometry(QRect(topLeft, m_image.size()));
    show();
    raise();
    update();
}

void FloatingSelection::end()
{
    m_active = false;
    m_dragging = false;
    m_image = QImage();
    m_framed = QImage();
    hide();
}

void FloatingSelection::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect r = event->rect();
    painter.drawImage(r.topLeft(), m_framed, r);
}

// Adds the widget's own offset to the widget-relative position and floors it, so a fractional
// position falls into the pixel under it.
QPoint FloatingSelection::canvasPoint(const QMouseEvent* event) const
{
    const QPointF p = event->position();
    return pos() + QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

void FloatingSelection::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragFrom = pos();
        // A press 3 pixels right of the corner keeps the corner 3 pixels left of the mouse for the
        // whole drag.
        m_grab = canvasPoint(event) - pos();
    } else if (event->button() == Qt::RightButton && !m_dragging) {
        // A right press during a drag is ignored.
        Q_EMIT putDownRequested();
    }
}

void FloatingSelection::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(canvasPoint(event) - m_grab);
}

void FloatingSelection::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    const QPoint drop = canvasPoint(event);
    // The drop test uses the mouse point, not the piece's rectangle, so a dropped piece may hang
    // partly off the picture.
    move(QRect(QPoint(0, 0), m_canvas->imageSize()).contains(drop) ? drop - m_grab : m_dragFrom);
}
