#pragma once

class QPainter;
class QRect;

// The five reel symbols and the five item pictures, drawn rather than loaded so that they
// scale with the field.
class SlotSymbol {
public:
    // Symbol 1-5 inside the square; 0 leaves the reel blank.
    static void S_Draw(QPainter& p, const QRect& square, int symbol);
    // Item 0 (long racket), 1-3 (ball 0-2), 4 (all three balls) inside its box.
    static void S_DrawItem(QPainter& p, const QRect& box, int item);
};
