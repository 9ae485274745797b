/*
 * Paints a BrickGame at one pixel per 15 twips without changing it, and reports the mouse x back
 * in twips. paintEvent draws the ground, the blocks, the slot reels and the falling items, then
 * the racket and balls with antialiasing. mouseMoveEvent emits mouseMovedTo with the converted
 * position.
 */
#include "brickspin/PlayField.h"

#include "brickspin/BrickGame.h"
#include "brickspin/BrickGeometry.h"
#include "brickspin/SlotSymbol.h"

#include <QMouseEvent>
#include <QPainter>

using namespace BrickGeometry;

namespace {
const QColor kGround(128, 255, 255);
const QColor kRacket(255, 128, 0);
const QColor kBallColours[3] = {QColor(255, 255, 0), QColor(255, 0, 0), QColor(0, 0, 255)};
// Every edge is divided by 15. For example, block 0 at 60,60, sized 675 × 255, becomes 4,4 sized
// 45 × 17.
constexpr double kScale = 1.0 / kTwipsPerPixel;
constexpr int kReelPixels = 16;

QRectF toPixels(const TwipBox& b)
{
    return QRectF(b.left * kScale, b.top * kScale, (b.right - b.left) * kScale, (b.bottom - b.top) * kScale);
}
} // namespace

PlayField::PlayField(const BrickGame& game, QWidget* parent)
    : QWidget(parent)
    , m_game(game)
{
    setObjectName(QStringLiteral("picField"));
    // The field is fixed at 6630 / 15 × 4620 / 15 = 442 × 308 pixels.
    setFixedSize(sizeHint());
    setMouseTracking(true);
    // Each paint fills the whole rectangle first, so Qt need not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PlayField::sizeHint() const
{
    return {fieldW / kTwipsPerPixel, fieldH / kTwipsPerPixel};
}

void PlayField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kGround);

    // Neighbouring blocks overlap by one pixel; each is outlined within its own step so that the
    // rows still read as separate blocks.
    constexpr int stepW = kBlockStepX / kTwipsPerPixel;
    constexpr int stepH = kBlockStepY / kTwipsPerPixel;
    for (int k = 0; k < kBlockCount; ++k) {
        const BrickGame::Block& b = m_game.blocks()[static_cast<size_t>(k)];
        if (!b.shown)
            continue;
        const QColor colour = QColor::fromRgba(b.colour);
        const QPointF at = toPixels(BrickGame::F_BlockBox(k)).topLeft();
        p.setBrush(colour);
        p.setPen(QPen(colour.darker(160), 1));
        // Each block is drawn in its 44 × 16 pixel step rather than its 45 × 17 box, shrunk by one
        // pixel for the outline pen.
        p.drawRect(QRectF(at, QSizeF(stepW, stepH)).adjusted(0, 0, -1, -1));
    }

    // The slot box: three reels side by side at its left.
    const QPoint slotAt(kSlotLeft / kTwipsPerPixel, kSlotTop / kTwipsPerPixel);
    p.fillRect(QRect(slotAt, QSize(kSlotW / kTwipsPerPixel, kSlotH / kTwipsPerPixel)), QColor(60, 60, 60));
    // Reel i sits 16·i pixels right of the box's left edge and 2 pixels below its top; the symbol
    // comes from the slot.
    for (int i = 0; i < SlotMachine::kReels; ++i)
        SlotSymbol::S_Draw(p, QRect(slotAt + QPoint(i * kReelPixels, 2), QSize(kReelPixels, kReelPixels)),
                           m_game.slot().shown(i));

    for (int t = 0; t < kItemCount; ++t) {
        const BrickGame::Item& item = m_game.items()[static_cast<size_t>(t)];
        if (item.shown)
            SlotSymbol::S_DrawItem(p, toPixels(item.box()).toRect(), t);
    }

    // Antialiasing is switched on only after the blocks, slot and items are drawn, so their edges
    // stay sharp.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.setBrush(kRacket);
    // Half-pixel insets keep the 1-pixel pen inside the shape.
    p.drawRect(toPixels(m_game.racketBox()).adjusted(0.5, 0.5, -0.5, -0.5));
    for (int i = 0; i < kBallCount; ++i) {
        const BrickGame::Ball& ball = m_game.balls()[static_cast<size_t>(i)];
        if (!ball.shown)
            continue;
        // A ball's colour follows its index.
        p.setBrush(kBallColours[i]);
        p.drawEllipse(toPixels(ball.box()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void PlayField::mouseMoveEvent(QMouseEvent* event)
{
    // The pixel x is converted back to twips; for example, 100 px becomes 1500.
    Q_EMIT mouseMovedTo(event->position().x() * kTwipsPerPixel);
    QWidget::mouseMoveEvent(event);
}
