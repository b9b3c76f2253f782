// What the Bayer functions share: the colour of a mosaic site from the grid
// and the parities of its position, mirror reflection about the edge pixel,
// and the view of a whole mosaic through its origin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "vztkl.h"

namespace vzt::bayer {

enum Color : int { red = 0, green = 1, blue = 2 };

// Colours of pixels (0,0), (1,0), (0,1), (1,1) for each VztiBayerGrid value.
inline constexpr Color gridColors[4][4] = {
    {blue, green, green, red},  // vztiBayerBGGR
    {red, green, green, blue},  // vztiBayerRGGB
    {green, blue, red, green},  // vztiBayerGBRG
    {green, red, blue, green},  // vztiBayerGRBG
};

inline bool validGrid(VztiBayerGrid grid) { return grid >= 0 && grid <= 3; }

// Colour of image pixel (x, y); only the parities count, so negative
// positions keep the colour of their parity.
inline Color siteColor(VztiBayerGrid grid, std::int64_t x, std::int64_t y) {
    return gridColors[grid][(x & 1) + 2 * (y & 1)];
}

// The grid value that names the layout of a window whose first pixel is
// (x, y): an odd column swaps the layout's columns, an odd row its rows.
inline VztiBayerGrid windowGrid(VztiBayerGrid grid, std::int64_t x, std::int64_t y) {
    static constexpr VztiBayerGrid swapColumns[4] = {vztiBayerGBRG, vztiBayerGRBG, vztiBayerBGGR, vztiBayerRGGB};
    static constexpr VztiBayerGrid swapRows[4] = {vztiBayerGRBG, vztiBayerGBRG, vztiBayerRGGB, vztiBayerBGGR};
    if (x & 1) grid = swapColumns[grid];
    if (y & 1) grid = swapRows[grid];
    return grid;
}

// Mirror reflection about the edge pixel into 0 .. last, repeated until the
// position lies inside (a single reflection suffices when the position is at
// most `last` beyond an edge). Keeps the parity of the position.
inline int reflect(int p, int last) {
    std::int64_t q = p;  // 2 * last - p is formed in 64 bits
    while (q < 0 || q > last) q = q < 0 ? -q : 2 * std::int64_t{last} - q;
    return static_cast<int>(q);
}

// Samples and elements are read and written through memcpy: 16-bit rows may
// start at odd addresses (odd steps are followed byte for byte).
template <class T>
inline T load(const T* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T>
inline void store(T* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Address of row y of rows `step` bytes apart.
template <class T>
inline T* rowAt(T* base, std::ptrdiff_t y, std::ptrdiff_t step) {
    using Byte = std::conditional_t<std::is_const_v<T>, const std::uint8_t, std::uint8_t>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(base) + y * step);
}

// A whole mosaic: sample (x, y) lies y × step bytes after `base`, plus x samples.
template <class T>
struct Mosaic {
    const T* base;
    std::ptrdiff_t step;  // in bytes
    int width, height;

    const T* row(std::ptrdiff_t y) const { return rowAt(base, y, step); }
    // The sample at (x, y), reflected into the image where it lies outside.
    int at(int x, int y) const { return load(row(reflect(y, height - 1)) + reflect(x, width - 1)); }
};

}  // namespace vzt::bayer
