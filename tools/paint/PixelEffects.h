#pragma once

#include "tools/paint/PixelView.h"

#include <QRect>
#include <functional>

// The whole-picture effects, worked on the picture's pixels in place.
namespace PixelEffects {

constexpr int kMinMosaic = 5;
constexpr int kMaxMosaic = 30;
constexpr int kDefaultMosaic = 10;

// Rows reversed: the picture upside down.
void flipVertical(const PixelView& view);
// Columns reversed: the picture left to right.
void flipHorizontal(const PixelView& view);

// What an answer to the mosaic question asks for: 0 ends the command, -1 asks again, else the
// block size. A number is rounded; below the least size asks again, above the largest is it.
int mosaicSize(double number);
// The average colour of the picture's pixels within `block` (pixels outside the picture are left
// out), each of red, green and blue rounded to the nearest whole; black when none is inside.
quint32 blockAverage(const PixelView& view, const QRect& block);
// Square blocks of `size` from the top left, column by column (across outside, down inside),
// partial blocks at the right and bottom included, each filled with its average colour.
// `afterBlock` runs after every block, so a window can take its pending events.
void mosaic(const PixelView& view, int size, const std::function<void()>& afterBlock = {});

}  // namespace PixelEffects
