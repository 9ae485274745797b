/*
 * Builds a complete 24-bit bitmap file in memory from a picture's pixels. It sizes one zero-filled
 * buffer from the padded row length and writes both headers field by field in little-endian order,
 * through helpers that advance a shared write pointer. It then copies the pixel rows, from the
 * last picture row to the first.
 */
#include "tools/paint/BmpFile.h"

#include <QtEndian>

namespace {

constexpr quint32 kPixelsPerMetre = 3780;  // 96 dots per inch

void put16(char*& at, quint16 value)
{
    qToLittleEndian(value, at);
    at += 2;
}

void put32(char*& at, quint32 value)
{
    qToLittleEndian(value, at);
    at += 4;
}

}  // namespace

QByteArray BmpFile::F_Encode(const PixelView& view)
{
    if (view.width <= 0 || view.height <= 0 || !view.bits)
        return {};
    // Each row holds three bytes a pixel, rounded up to a multiple of four: a width of 5 gives 15
    // bytes, padded to 16.
    const qsizetype rowBytes = (qsizetype(view.width) * 3 + 3) / 4 * 4;
    const qsizetype pixelBytes = rowBytes * view.height;
    const qsizetype offset = kFileHeaderBytes + kInfoHeaderBytes;
    // The buffer starts zero-filled, so the padding at the end of each row needs no writes of its
    // own.
    QByteArray file(offset + pixelBytes, '\0');
    char* at = file.data();
    *at++ = 'B';
    *at++ = 'M';
    put32(at, quint32(file.size()));
    put32(at, 0);  // reserved
    put32(at, quint32(offset));
    put32(at, kInfoHeaderBytes);
    put32(at, quint32(view.width));
    put32(at, quint32(view.height));  // positive: bottom-up rows
    put16(at, 1);                     // planes
    put16(at, 24);                    // bits a pixel
    put32(at, 0);                     // no compression
    put32(at, quint32(pixelBytes));
    put32(at, kPixelsPerMetre);
    put32(at, kPixelsPerMetre);
    put32(at, 0);  // colours used: all
    put32(at, 0);  // important colours: all

    // The header gives a positive height, which means rows run bottom-up, so picture row height-1
    // is written first.
    for (int y = view.height - 1; y >= 0; --y) {
        const quint32* source = view.row(y);
        char* out = at;
        for (int x = 0; x < view.width; ++x) {
            // The low byte goes out first, then the next two, giving the blue, green, red order
            // the format stores; the top byte is left out.
            const quint32 pixel = source[x];
            *out++ = char(pixel & 0xFF);
            *out++ = char((pixel >> 8) & 0xFF);
            *out++ = char((pixel >> 16) & 0xFF);
        }
        // Steps by the padded row length rather than by the three bytes a pixel just written.
        at += rowBytes;
    }
    return file;
}
