#pragma once

#include "tools/paint/PixelView.h"

#include <QByteArray>

// The one file format the painter writes: a Windows bitmap of 24 bits a pixel, uncompressed,
// rows from the bottom up, each padded to four bytes, at 96 dots per inch (one pixel a screen
// pixel). Every reader of bitmaps takes this form.
namespace BmpFile {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;

// The whole file for the picture's pixels (alpha is dropped). Empty for an empty picture.
QByteArray F_Encode(const PixelView& view);

}  // namespace BmpFile
