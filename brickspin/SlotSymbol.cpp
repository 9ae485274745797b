/*
 * Paints the reel symbols and the falling-item pictures with QPainter inside given rectangles,
 * using plain shapes and text. Both functions save the painter first and restore it at the end, so
 * the caller's pen, brush, font and render hints come back as they were.
 */
#include "brickspin/SlotSymbol.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

// Ball colours in the order items 1 to 3 use them; item 4 draws all three in this order.
static const QColor kBallColours[3] = {QColor(255, 255, 0), QColor(255, 0, 0), QColor(0, 0, 255)};

void SlotSymbol::S_Draw(QPainter& p, const QRect& square, int symbol)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(square, Qt::white);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    // Shrunk by one pixel on the right and bottom so the one-pixel outline stays inside the
    // square.
    p.drawRect(square.adjusted(0, 0, -1, -1));
    // The drawing area sits two pixels in from each edge, clear of the border.
    const QRectF r = QRectF(square).adjusted(2, 2, -2, -2);
    switch (symbol) {
    case 1: {  // cherries
        p.setBrush(QColor(220, 0, 40));
        p.setPen(Qt::NoPen);
        // Each cherry is 45% of the area width, one in each lower corner, with stems meeting at
        // the top centre.
        const double d = r.width() * 0.45;
        p.drawEllipse(QRectF(r.left(), r.bottom() - d, d, d));
        p.drawEllipse(QRectF(r.right() - d, r.bottom() - d, d, d));
        p.setPen(QPen(QColor(0, 120, 0), 1));
        p.drawLine(QPointF(r.left() + d / 2, r.bottom() - d), QPointF(r.center().x(), r.top()));
        p.drawLine(QPointF(r.right() - d / 2, r.bottom() - d), QPointF(r.center().x(), r.top()));
        break;
    }
    case 2: {  // bell
        QPainterPath bell;
        // The sides curve from two pixels above the lower corners up to the top centre, and
        // closing the path draws the flat rim.
        bell.moveTo(r.left(), r.bottom() - 2);
        bell.quadTo(r.left() + 2, r.top(), r.center().x(), r.top());
        bell.quadTo(r.right() - 2, r.top(), r.right(), r.bottom() - 2);
        bell.closeSubpath();
        p.setBrush(QColor(240, 200, 0));
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.drawPath(bell);
        break;
    }
    case 3: {  // melon
        p.setBrush(QColor(40, 170, 40));
        p.setPen(QPen(QColor(0, 90, 0), 1));
        p.drawEllipse(r);
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    }
    case 4: {  // bar
        // The band covers the middle half of the height; in a 20-pixel area it runs from 5 to 15.
        p.fillRect(r.adjusted(0, r.height() * 0.25, 0, -r.height() * 0.25), QColor(0, 0, 180));
        QFont f = p.font();
        // The lettering is 45% of the area height but never below 5 pixels.
        f.setPixelSize(qMax(5, int(r.height() * 0.45)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, u"BAR"_s);
        break;
    }
    case 5: {  // seven
        QFont f = p.font();
        // The 7 is 110% of the area height, with at least 6 pixels.
        f.setPixelSize(qMax(6, int(r.height() * 1.1)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(220, 0, 0));
        p.drawText(r, Qt::AlignCenter, u"7"_s);
        break;
    }
    // Any other number, including 0, leaves the square white with its outline.
    default:
        break;
    }
    p.restore();
}

void SlotSymbol::S_DrawItem(QPainter& p, const QRect& box, int item)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the one-pixel outline lies within the box.
    const QRectF r = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(255, 255, 255, 230));
    // A corner radius of half the height gives fully round ends.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    // Pictures are 60% of the box height and centred vertically.
    const double d = r.height() * 0.6;
    const double y = r.center().y() - d / 2;
    if (item == 0) {
        p.setBrush(QColor(255, 128, 0));
        p.setPen(Qt::NoPen);
        // The long racket is an orange bar half the picture height, spanning the box less half its
        // height at each end.
        p.drawRect(QRectF(r.left() + r.height() / 2, r.center().y() - d / 4, r.width() - r.height(), d / 2));
    } else if (item >= 1 && item <= 3) {
        p.setBrush(kBallColours[item - 1]);
        p.drawEllipse(QRectF(r.center().x() - d / 2, y, d, d));
    } else {
        // Item 4, and any value above it, draws three balls 1.1 diameters apart; with d = 10 their
        // left edges sit at centre -16, -5 and +6.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(kBallColours[i]);
            p.drawEllipse(QRectF(r.center().x() - d * 1.6 + i * d * 1.1, y, d, d));
        }
    }
    p.restore();
}
