/*
 * Lays a fixed viewport, two scroll bars and the clear button out in a two-by-two grid, and keeps
 * the canvas placed inside the viewport. For each axis, layOut works out either a centring offset
 * with the bar hidden, or a scroll range with the bar shown. placeCanvas then moves the canvas by
 * that offset less the bars' values, and it runs again on every bar change.
 */
#include "tools/paint/CanvasView.h"

#include "tools/paint/PaintCanvas.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {
// Keeps a hidden bar's grid cell, so hiding a bar does not let the viewport shift.
void keepSpaceWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}
}  // namespace

CanvasView::CanvasView(QWidget* parent)
    : QWidget(parent), m_viewport(new QWidget(this)), m_canvas(new PaintCanvas(m_viewport)),
      m_hsb(new QScrollBar(Qt::Horizontal, this)), m_vsb(new QScrollBar(Qt::Vertical, this)),
      m_cmdClear(new QPushButton(u"×"_s, this))
{
    setObjectName(u"fraCanvas"_s);
    m_viewport->setObjectName(u"picView"_s);
    m_viewport->setFixedSize(kViewWidth, kViewHeight);
    m_viewport->setAutoFillBackground(true);
    QPalette pal = m_viewport->palette();
    // Shows the palette's dark colour around a canvas smaller than the view.
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    m_viewport->setPalette(pal);

    m_hsb->setObjectName(u"hsbCanvas"_s);
    m_vsb->setObjectName(u"vsbCanvas"_s);
    m_cmdClear->setObjectName(u"cmdClear"_s);
    m_cmdClear->setToolTip(u"画像をクリアします"_s);
    const int bar = m_vsb->sizeHint().width();
    // The corner button matches the bars' thickness, so the grid's second row and column line up.
    m_cmdClear->setFixedSize(bar, m_hsb->sizeHint().height());
    for (QScrollBar* b : {m_hsb, m_vsb}) {
        b->setSingleStep(1);
        b->setPageStep(kPageStep);
        keepSpaceWhenHidden(b);
        connect(b, &QScrollBar::valueChanged, this, &CanvasView::placeCanvas);
    }

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_viewport, 0, 0);
    grid->addWidget(m_vsb, 0, 1);
    grid->addWidget(m_hsb, 1, 0);
    grid->addWidget(m_cmdClear, 1, 1);
    layOut();
}

int CanvasView::layOutAxis(QScrollBar* bar, int canvasLength, int viewLength)
{
    // A canvas that fits is centred: a 256-pixel width in the 512-pixel view gives an offset of
    // 128, and the range of 0 keeps the bar's value at 0 in placeCanvas.
    if (canvasLength <= viewLength) {
        bar->setRange(0, 0);
        bar->hide();
        return (viewLength - canvasLength) / 2;
    }
    // A canvas 600 pixels wide gets a range of 0 to 88, so the bar at 88 shows its last 512
    // columns.
    bar->setRange(0, canvasLength - viewLength);
    bar->show();
    return 0;
}

void CanvasView::layOut()
{
    const QSize size = m_canvas->imageSize();
    m_centring = QPoint(layOutAxis(m_hsb, size.width(), kViewWidth), layOutAxis(m_vsb, size.height(), kViewHeight));
    placeCanvas();
}

void CanvasView::placeCanvas()
{
    // The centring term is 0 on any axis whose bar is shown, and the bar's value is 0 on any axis
    // that is centred.
    m_canvas->move(m_centring - QPoint(m_hsb->value(), m_vsb->value()));
}

void CanvasView::wheelEvent(QWheelEvent* event)
{
    // Shift turns the wheel sideways, as in other Linux programs.
    const bool sideways = (event->modifiers() & Qt::ShiftModifier) || event->angleDelta().x() != 0;
    QScrollBar* bar = sideways ? m_hsb : m_vsb;
    // A horizontal delta wins when there is one; otherwise Shift sends the vertical delta to the
    // horizontal bar.
    const int delta = event->angleDelta().x() != 0 ? event->angleDelta().x() : event->angleDelta().y();
    // An ignored event passes on to the parent when there is nothing to scroll.
    if (bar->maximum() == 0 || delta == 0) {
        event->ignore();
        return;
    }
    // One wheel notch reports 120, so each notch moves one page step of 32 pixels; a forward turn
    // (positive delta) lowers the value.
    bar->setValue(bar->value() - delta * kPageStep / 120);
    event->accept();
}
