/*
 * Works on a PixelView's words in place. The flips swap or reverse rows, and the mosaic overwrites
 * each square block with the rounded average from blockAverage, calling back after every block.
 * mosaicSize turns a typed number into a block size, a stop or a retry.
 */
#include "tools/paint/PixelEffects.h"

#include <algorithm>
#include <cmath>

void PixelEffects::flipVertical(const PixelView& view)
{
    // Swaps row pairs from the outside in, leaving the middle row of an odd height; only `width`
    // words per row are touched, not the padding up to the stride.
    for (int top = 0, bottom = view.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(view.row(top), view.row(top) + view.width, view.row(bottom));
}

void PixelEffects::flipHorizontal(const PixelView& view)
{
    for (int y = 0; y < view.height; ++y)
        std::reverse(view.row(y), view.row(y) + view.width);
}

int PixelEffects::mosaicSize(double number)
{
    // NaN and infinity ask again.
    if (!std::isfinite(number))
        return -1;
    // Tested before rounding, so a huge number never overflows the int conversion: 1e12 gives 30.
    if (number >= double(kMaxMosaic))
        return kMaxMosaic;
    const int size = int(std::lround(number));
    // 0.4 rounds to 0 and ends the command; 4.6 rounds to 5 and is taken; 4.4 rounds to 4 and,
    // like any negative, asks again.
    if (size == 0)
        return 0;
    return size < kMinMosaic ? -1 : size;
}

quint32 PixelEffects::blockAverage(const PixelView& view, const QRect& block)
{
    const QRect inside = block & view.rect();
    if (inside.isEmpty())
        return PixelView::opaque(0x000000u);
    quint64 red = 0;
    quint64 green = 0;
    quint64 blue = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const quint32* row = view.row(y);
        for (int x = inside.left(); x <= inside.right(); ++x) {
            red += (row[x] >> 16) & 0xFF;
            green += (row[x] >> 8) & 0xFF;
            blue += row[x] & 0xFF;
        }
    }
    const quint64 count = quint64(inside.width()) * quint64(inside.height());
    // Rounds half up, since (sum × 2 + count) / (count × 2) is floor(sum / count + 0.5): red
    // values 1 and 2 give (6 + 2) / 4 = 2.
    auto average = [count](quint64 sum) { return quint32((sum * 2 + count) / (count * 2)); };
    return PixelView::opaque(average(red) << 16 | average(green) << 8 | average(blue));
}

void PixelEffects::mosaic(const PixelView& view, int size, const std::function<void()>& afterBlock)
{
    if (size <= 0)
        return;
    // Clipping to view.rect() makes the last blocks partial: a width of 23 with size 10 leaves a
    // final column 3 pixels wide.
    for (int left = 0; left < view.width; left += size) {
        for (int top = 0; top < view.height; top += size) {
            const QRect block = QRect(left, top, size, size) & view.rect();
            const quint32 colour = blockAverage(view, block);
            for (int y = block.top(); y <= block.bottom(); ++y)
                std::fill(view.row(y) + block.left(), view.row(y) + block.right() + 1, colour);
            if (afterBlock)
                afterBlock();
        }
    }
}
