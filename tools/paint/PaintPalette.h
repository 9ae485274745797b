#pragma once

#include <QtGlobal>
#include <array>

// The painter's sixteen palette colours as 0xRRGGBB: the basic colour keywords of the web in
// their usual order (black, navy, green, teal, maroon, purple, olive, silver, gray, blue, lime,
// aqua, red, fuchsia, yellow, white).
namespace PaintPalette {

inline constexpr std::array<quint32, 16> kColors{
    0x000000u, 0x000080u, 0x008000u, 0x008080u, 0x800000u, 0x800080u, 0x808000u, 0xC0C0C0u,
    0x808080u, 0x0000FFu, 0x00FF00u, 0x00FFFFu, 0xFF0000u, 0xFF00FFu, 0xFFFF00u, 0xFFFFFFu,
};

}  // namespace PaintPalette
