/*
 * Holds the picture as two RGB32 images. Drawing writes into m_visible through a PixelView or a
 * QPainter and repaints just the changed area; commit copies the visible picture into the
 * committed one, and undo copies it back. The selection and the text box are child widgets over
 * the picture, which the canvas only fills, moves or empties. Mouse events become picture pixel
 * coordinates and leave as signals, so any reaction is left to whoever connects to them.
 */
#include "tools/paint/PaintCanvas.h"

#include "tools/paint/FloatingSelection.h"
#include "tools/paint/FloodFill.h"
#include "tools/paint/PixelEffects.h"
#include "tools/paint/PixelOps.h"
#include "tools/paint/SpanSet.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr quint32 kWhite = 0xFFFFFFu;

// The picture pixel under a mouse position, also for fractional positions.
QPoint pixelAt(QPointF position)
{
    // Flooring keeps small negative positions outside the picture: -0.5 gives -1, where a plain
    // cast would give 0.
    return {int(std::floor(position.x())), int(std::floor(position.y()))};
}
}  // namespace

PaintCanvas::PaintCanvas(QWidget* parent)
    : QWidget(parent), m_selection(new FloatingSelection(this)), m_textBox(new QLineEdit(this))
{
    setObjectName(u"picCanvas"_s);
    setMouseTracking(true);
    // The picture's shortcut keys (undo, cut, copy, paste, delete) belong to the window; the
    // canvas holding the focus keeps them from a text box the user has left.
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent covers every exposed pixel from the image, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_textBox->setObjectName(u"txtText"_s);
    m_textBox->setFrame(false);
    m_textBox->setTextMargins(0, 0, 0, 0);
    m_textBox->setStyleSheet(u"QLineEdit { border: 1px dotted #808080; padding: 0px; }"_s);
    m_textBox->hide();
    connect(m_textBox, &QLineEdit::returnPressed, this, &PaintCanvas::textEntered);
    // The piece is painted in before listeners hear of it, so they see the picture with the piece
    // in place.
    connect(m_selection, &FloatingSelection::putDownRequested, this, [this] {
        putDownSelection();
        Q_EMIT selectionPutDown();
    });
    reset(QSize(256, 256));
}

QColor PaintCanvas::backgroundColor()
{
    return QApplication::palette().color(QPalette::Base);
}

void PaintCanvas::reset(QSize size)
{
    endSelection();
    m_visible = QImage(size, QImage::Format_RGB32);
    m_visible.fill(backgroundColor());
    m_committed = m_visible;
    // A fixed size equal to the picture keeps one widget pixel per picture pixel.
    setFixedSize(size);
    update();
}

void PaintCanvas::setImage(const QImage& picture)
{
    endSelection();
    m_visible = picture.convertToFormat(QImage::Format_RGB32);
    m_committed = m_visible;
    setFixedSize(m_visible.size());
    update();
}

void PaintCanvas::clearImage()
{
    endSelection();
    m_visible = QImage(m_visible.size(), QImage::Format_RGB32);
    m_visible.fill(backgroundColor());
    update();
}

void PaintCanvas::flip(bool vertical)
{
    if (vertical)
        PixelEffects::flipVertical(pixels());
    else
        PixelEffects::flipHorizontal(pixels());
    update();
}

void PaintCanvas::mosaic(int size, const std::function<void()>& afterBlock)
{
    const PixelView view = pixels();
    // Each finished block schedules a repaint before afterBlock runs, so the effect shows block by
    // block.
    PixelEffects::mosaic(view, size, [this, &afterBlock] {
        update();
        if (afterBlock)
            afterBlock();
    });
}

void PaintCanvas::erase(const QRect& rect)
{
    // Clips rect to the picture; a rectangle wholly outside it leaves nothing to do.
    const QRect inside = rect & m_visible.rect();
    if (inside.isEmpty())
        return;
    QPainter painter(&m_visible);
    painter.fillRect(inside, backgroundColor());
    painter.end();
    update(inside);
}

void PaintCanvas::floatPicture(const QImage& picture, QPoint topLeft)
{
    if (picture.isNull())
        return;
    // Converted so the piece has the same pixel format as the picture it will be painted into.
    m_selection->start(picture.convertToFormat(QImage::Format_RGB32), topLeft);
}

void PaintCanvas::commit()
{
    m_committed = m_visible;
}

void PaintCanvas::undo()
{
    m_visible = m_committed;
    update();
}

PixelView PaintCanvas::pixels()
{
    // bits() gives the visible picture its own copy when it still shares one with the
    // committed picture.
    return {reinterpret_cast<quint32*>(m_visible.bits()), m_visible.width(), m_visible.height(),
            m_visible.bytesPerLine() / qsizetype(sizeof(quint32))};
}

void PaintCanvas::fill(const SpanSet& spans, const QColor& color)
{
    // Only the area that fillSpans reports as touched is repainted.
    update(PixelOps::fillSpans(pixels(), spans, PixelView::opaque(color.rgb())));
}

void PaintCanvas::invert(const SpanSet& spans)
{
    update(PixelOps::xorSpans(pixels(), spans, kWhite));
}

qsizetype PaintCanvas::floodFill(QPoint seed, const QColor& color)
{
    if (!m_visible.rect().contains(seed))
        return 0;
    const quint32 value = PixelView::opaque(color.rgb());
    if (m_visible.pixel(seed) == value)
        return 0;  // saves the copy a write would make
    // The global scan-line fill does the work. It reports only a count and no bounds, so the whole
    // canvas is repainted.
    const qsizetype painted = ::floodFill(pixels(), seed, value);
    if (painted > 0)
        update();
    return painted;
}

QColor PaintCanvas::pixelColor(QPoint point) const
{
    if (!m_visible.rect().contains(point))
        return {};
    // The top byte is forced to full alpha, so the colour comes back opaque.
    return QColor::fromRgb(m_visible.pixel(point) | 0xFF000000u);
}

void PaintCanvas::drawText(QPoint topLeft, const QString& text, const QFont& font, const QColor& color)
{
    QPainter painter(&m_visible);
    painter.setFont(font);
    painter.setPen(color);
    QRect drawn;
    // The layout box starts at topLeft and is as large as the picture, with a single left- and
    // top-aligned line; drawn receives the box the text actually took.
    painter.drawText(QRect(topLeft, m_visible.size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text,
                     &drawn);
    painter.end();
    // Two pixels of margin around that box are repainted as well.
    update(drawn.adjusted(-2, -2, 2, 2));
}

void PaintCanvas::startSelection(const QRect& rect)
{
    // For example, a 10 by 10 rectangle at (-5, -5) lifts only the 5 by 5 corner at (0, 0).
    const QRect inside = rect & m_visible.rect();
    if (inside.isEmpty())
        return;
    // The pixels are copied, not cut: the picture under the piece keeps them until something
    // paints over them.
    m_selection->start(m_visible.copy(inside), inside.topLeft());
}

bool PaintCanvas::hasSelection() const
{
    return m_selection->isActive();
}

QRect PaintCanvas::selectionRect() const
{
    return m_selection->isActive() ? m_selection->imageRect() : QRect();
}

QImage PaintCanvas::selectionImage() const
{
    return m_selection->isActive() ? m_selection->image() : QImage();
}

void PaintCanvas::endSelection()
{
    m_selection->end();
}

void PaintCanvas::putDownSelection()
{
    if (!m_selection->isActive())
        return;
    const QRect where = m_selection->imageRect();
    QPainter painter(&m_visible);
    // Source mode replaces the pixels beneath with the piece's own instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(where.topLeft(), m_selection->image());
    painter.end();
    // Ends only after drawing, because end() discards the piece's image.
    m_selection->end();
    update(where);
}

void PaintCanvas::showTextBox(QPoint topLeft, const QFont& font, int points, const QColor& color)
{
    m_textBox->setFont(font);
    QPalette pal = m_textBox->palette();
    pal.setColor(QPalette::Text, color);
    m_textBox->setPalette(pal);
    // 25/15 turns points into pixels: a 9-point font gives a box round(15.0) = 15 pixels high.
    m_textBox->setFixedHeight(int(std::lround(points * 25 / 15.0)));
    // Room for about 24 average characters of the font, and never less than 120 pixels.
    m_textBox->setFixedWidth(std::max(m_textBox->fontMetrics().averageCharWidth() * 24, 120));
    m_textBox->move(topLeft);
    m_textBox->show();
    m_textBox->raise();
    m_textBox->setFocus(Qt::MouseFocusReason);
}

void PaintCanvas::hideTextBox(bool empty)
{
    // Hidden with the focus, the box would hand it on to the next control (the pen width),
    // which would then take the picture's shortcut keys.
    if (m_textBox->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_textBox->hide();
    // Without `empty`, the text stays in the box for the next time it is shown.
    if (empty)
        m_textBox->clear();
}

void PaintCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect r = event->rect();
    // Copies just the exposed rectangle of the visible picture to the same place.
    painter.drawImage(r.topLeft(), m_visible, r);
}

void PaintCanvas::mousePressEvent(QMouseEvent* event)
{
    // The screen position goes along with the picture pixel.
    Q_EMIT pressed(pixelAt(event->position()), event->button(), event->globalPosition().toPoint());
}

void PaintCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is on, so moves arrive with no button held as well.
    Q_EMIT moved(pixelAt(event->position()));
}

void PaintCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT released(pixelAt(event->position()), event->button());
}
