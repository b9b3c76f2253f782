// Gradient-directed interpolation of a Bayer mosaic (vztiCFAToRGB_*).
//
// Every output pixel keeps its own sample and takes the two missing colours
// by bilinear interpolation; green at a red or blue pixel of the interior
// (two pixels or more from every edge) follows the direction, vertical or
// horizontal, in which the pixel's own colour changes less:
//
//   dV = |S(x, y-2) - S(x, y+2)|, dH = |S(x-2, y) - S(x+2, y)|
//   dV < dH: (up + down + 1) >> 1;  dH < dV: (left + right + 1) >> 1;
//   otherwise, and everywhere in the two-pixel frame: (l + r + u + d + 2) >> 2.
//
// Red/blue at a green site: the pair mean along the row for the row's colour,
// along the column for the other; at the opposite colour's site the mean of
// the four diagonals, (sum + 2) >> 2. Reads beyond the edges are mirrored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "bayer/bayer_common.h"

namespace vzt::bayer {

// Writes R, G, B of frame pixel (x, y): the table's rules with the
// four-neighbour green, every read mirrored into the image.
template <class T>
inline void cfaFramePixel(const Mosaic<T>& m, VztiBayerGrid grid, int x, int y, T* out) {
    const int xl = reflect(x - 1, m.width - 1), xr = reflect(x + 1, m.width - 1);
    const T* rc = m.row(y);
    const T* ru = m.row(reflect(y - 1, m.height - 1));
    const T* rd = m.row(reflect(y + 1, m.height - 1));
    const int s = load(rc + x), l = load(rc + xl), r = load(rc + xr), u = load(ru + x), d = load(rd + x);
    const Color c = siteColor(grid, x, y);
    int rgb[3];
    if (c == green) {
        // The colour of the left/right neighbours is the row's colour.
        const Color rowColor = siteColor(grid, x + 1, y);
        rgb[rowColor] = (l + r + 1) >> 1;
        rgb[2 - rowColor] = (u + d + 1) >> 1;
        rgb[green] = s;
    } else {
        rgb[c] = s;
        rgb[green] = (l + r + u + d + 2) >> 2;
        rgb[2 - c] = (load(ru + xl) + load(ru + xr) + load(rd + xl) + load(rd + xr) + 2) >> 2;
    }
    for (int k = 0; k < 3; ++k) store(out + k, static_cast<T>(rgb[k]));
}

// The five source rows around an interior row, each at the row's first
// converted column.
template <class T>
struct CfaRows {
    const T* r[5];  // rows y-2 .. y+2
};

// One pixel at column offset i of a red row (redRow) or blue row, two or
// more columns from the image's edges; `isGreen` fixes its site. Without
// `gradient` (the frame rows) green is always the four-neighbour mean.
template <class T, bool redRow, bool isGreen, bool gradient = true>
inline void cfaInteriorPixel(const CfaRows<T>& w, std::ptrdiff_t i, T* out) {
    const T* c = w.r[2] + i;
    const int s = load(c), l = load(c - 1), r = load(c + 1);
    const int u = load(w.r[1] + i), d = load(w.r[3] + i);
    int own, g, cross;
    if constexpr (isGreen) {
        g = s;
        own = (l + r + 1) >> 1;
        cross = (u + d + 1) >> 1;
    } else {
        own = s;
        if constexpr (gradient) {
            const int dv = std::abs(load(w.r[0] + i) - load(w.r[4] + i));
            const int dh = std::abs(load(c - 2) - load(c + 2));
            g = dv < dh ? (u + d + 1) >> 1 : dh < dv ? (l + r + 1) >> 1 : (l + r + u + d + 2) >> 2;
        } else {
            g = (l + r + u + d + 2) >> 2;
        }
        cross = (load(w.r[1] + i - 1) + load(w.r[1] + i + 1) + load(w.r[3] + i - 1) + load(w.r[3] + i + 1) + 2) >> 2;
    }
    store(out + 0, static_cast<T>(redRow ? own : cross));
    store(out + 1, static_cast<T>(g));
    store(out + 2, static_cast<T>(redRow ? cross : own));
}

// Scalar reference of a row: `count` pixels from column offset
// `from`, two per step (a green site and its neighbour in the order of the
// row), a single last pixel for an odd count.
template <class T, bool redRow, bool firstGreen, bool gradient = true>
inline void rowCfaInterior(const CfaRows<T>& w, std::ptrdiff_t from, std::ptrdiff_t count, T* dst) {
    std::ptrdiff_t i = from;
    for (; i + 2 <= count; i += 2) {
        cfaInteriorPixel<T, redRow, firstGreen, gradient>(w, i, dst + 3 * i);
        cfaInteriorPixel<T, redRow, !firstGreen, gradient>(w, i + 1, dst + 3 * (i + 1));
    }
    if (i < count) cfaInteriorPixel<T, redRow, firstGreen, gradient>(w, i, dst + 3 * i);
}

// SSE2 twins: convert whole vectors from offset 0 and return how many
// pixels they converted (the caller finishes with the scalar row). The
// 16-bit row converts whole vectors of 8; the 8-bit row converts a row of 16
// or more pixels up to its end or the pixel before it (a last vector overlaps
// the one before), a shorter row not at all.
template <bool redRow, bool firstGreen, bool gradient = true>
std::ptrdiff_t rowCfaInterior_8u_sse2(const CfaRows<std::uint8_t>& w, std::ptrdiff_t count, std::uint8_t* dst);
template <bool redRow, bool firstGreen, bool gradient = true>
std::ptrdiff_t rowCfaInterior_16u_sse2(const CfaRows<std::uint16_t>& w, std::ptrdiff_t count, std::uint16_t* dst);

}  // namespace vzt::bayer
