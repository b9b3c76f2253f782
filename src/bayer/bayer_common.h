// What the Bayer functions share: the colour of a mosaic site from the grid
// and the parities of its position, mirror reflection about the edge pixel,
// and the view of a whole mosaic through its origin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/rows.h"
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
// most `last` beyond an edge). Keeps the parity of the position, which may
// lie beyond the int range (rows past the last of an image INT_MAX high).
inline int reflect(std::int64_t p, int last) {
    std::int64_t q = p;  // 2 * last - p is formed in 64 bits
    while (q < 0 || q > last) q = q < 0 ? -q : 2 * std::int64_t{last} - q;
    return static_cast<int>(q);
}

// Samples are read and written with vzt::load and vzt::store (16-bit rows
// may start at odd addresses: odd steps are followed byte for byte), rows
// are addressed with vzt::rowAt.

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
