#pragma once

#include "tools/paint/PixelView.h"

#include <QPoint>

// Paints the area of `seed`'s colour that `seed` belongs to, reaching across edges only (four
// neighbours), with `value`. Returns the number of pixels painted: 0 for a seed outside the
// picture or one that already has `value`. Work and memory grow with the painted area, not with
// the picture.
qsizetype floodFill(const PixelView& view, QPoint seed, quint32 value);
