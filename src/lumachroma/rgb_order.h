// Byte order and alpha rule of packed RGB/BGR destinations.
#pragma once

#include <cstdint>

namespace vzt {

// Byte 0 of a packed pixel holds red (rgb) or blue (bgr); byte 1 is green.
enum class RgbOrder { rgb, bgr };

// Fourth byte of a destination pixel: none (three-byte pixels), fill (written
// with the caller's alpha), keep (four-byte pixels whose byte 3 is neither
// read nor written).
enum class AlphaRule { none, fill, keep };

constexpr int pixelBytes(AlphaRule a) { return a == AlphaRule::none ? 3 : 4; }

// Stores one saturated pixel.
template <RgbOrder O, AlphaRule A>
inline void storeRgbPixel(std::uint8_t* d, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t alpha) {
    d[0] = O == RgbOrder::rgb ? r : b;
    d[1] = g;
    d[2] = O == RgbOrder::rgb ? b : r;
    if constexpr (A == AlphaRule::fill) d[3] = alpha;
}

}  // namespace vzt
