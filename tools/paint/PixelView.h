#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

// A picture's pixels as 32-bit words 0xAARRGGBB, row after row. The view borrows the words and
// never owns them, so a window's picture is worked on in place. Pictures of the painter are
// opaque: every word it writes carries alpha 0xFF.
struct PixelView {
    quint32* bits = nullptr;
    int width = 0;
    int height = 0;
    qsizetype stride = 0;  // words from the start of one row to the start of the next

    static constexpr quint32 opaque(quint32 rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

    QRect rect() const { return {0, 0, width, height}; }
    bool contains(QPoint p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height; }
    quint32* row(int y) const { return bits + qsizetype(y) * stride; }
    quint32 pixel(QPoint p) const { return row(p.y())[p.x()]; }
};
