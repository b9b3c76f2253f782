// Scalar row kernels of the luma–chroma to RGB conversions.
//
// Every conversion applies inversePixel() to each output pixel; the families
// differ only in where a pixel's Y, Cb and Cr come from (the source shape)
// and how R, G, B are stored (the destination). A shape covers one row, or a
// pair of rows that share one chroma row (4:2:0), and answers luma(r, x),
// cbAt(x), crAt(x) for pixel x of row r of the group.
#pragma once

#include <algorithm>
#include <cstdint>

#include "lumachroma/coefs.h"
#include "lumachroma/pixel.h"
#include "lumachroma/rgb_order.h"

namespace vzt {

// 4:4:4 from three planes.
struct Planar444 {
    static constexpr int rows = 1;
    const std::uint8_t *y, *cb, *cr;
    int luma(int, int x) const { return y[x]; }
    int cbAt(int x) const { return cb[x]; }
    int crAt(int x) const { return cr[x]; }
};

// 4:4:4 from packed Y, Cb, Cr pixels of `Bytes` bytes (a fourth byte is not read).
template <int Bytes>
struct Packed444 {
    static constexpr int rows = 1;
    const std::uint8_t* p;
    int luma(int, int x) const { return p[Bytes * x]; }
    int cbAt(int x) const { return p[Bytes * x + 1]; }
    int crAt(int x) const { return p[Bytes * x + 2]; }
};

// 4:2:0 row pair from two chroma planes: sample j serves pixels 2j and 2j + 1.
struct Planes420 {
    static constexpr int rows = 2;
    const std::uint8_t *y[2], *cb, *cr;
    int luma(int r, int x) const { return y[r][x]; }
    int cbAt(int x) const { return cb[x >> 1]; }
    int crAt(int x) const { return cr[x >> 1]; }
};

// 4:2:0 row pair from one plane of chroma pairs (Cb, Cr or, with CrFirst, Cr, Cb).
template <bool CrFirst>
struct Pairs420 {
    static constexpr int rows = 2;
    const std::uint8_t *y[2], *c;
    int luma(int r, int x) const { return y[r][x]; }
    int cbAt(int x) const { return c[(x & ~1) + (CrFirst ? 1 : 0)]; }
    int crAt(int x) const { return c[(x & ~1) + (CrFirst ? 0 : 1)]; }
};

// 4:2:0 row pair with horizontally interpolated chroma: the odd pixel of a
// pair takes the upward-rounded mean of its sample and the next one, except
// in the last pair, which has no next sample.
struct Filtered420 {
    static constexpr int rows = 2;
    const std::uint8_t *y[2], *cb, *cr;
    int pairs;
    static int at(const std::uint8_t* c, int x, int pairs) {
        const int j = x >> 1;
        return (x & 1) && j + 1 < pairs ? (c[j] + c[j + 1] + 1) >> 1 : c[j];
    }
    int luma(int r, int x) const { return y[r][x]; }
    int cbAt(int x) const { return at(cb, x, pairs); }
    int crAt(int x) const { return at(cr, x, pairs); }
};

// 4:1:1 row: sample j serves pixels 4j..4j+3; pixels past the last full
// group reuse its sample (`last` = width / 4 − 1).
struct Planes411 {
    static constexpr int rows = 1;
    const std::uint8_t *y, *cb, *cr;
    int last;
    int luma(int, int x) const { return y[x]; }
    int cbAt(int x) const { return cb[std::min(x >> 2, last)]; }
    int crAt(int x) const { return cr[std::min(x >> 2, last)]; }
};

// Packed RGB/BGR destination row.
template <RgbOrder O, AlphaRule A>
struct PackedRgbOut {
    static constexpr RgbOrder order = O;
    static constexpr AlphaRule alphaRule = A;
    std::uint8_t* p;
    std::uint8_t alpha;
    void put(int x, std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
        storeRgbPixel<O, A>(p + pixelBytes(A) * x, r, g, b, alpha);
    }
};

// Three-plane R, G, B destination row.
struct PlanarRgb {
    std::uint8_t *r, *g, *b;
    void put(int x, std::uint8_t rv, std::uint8_t gv, std::uint8_t bv) const {
        r[x] = rv;
        g[x] = gv;
        b[x] = bv;
    }
};

// Reference kernel: pixels from..to−1 of every row of the group.
template <InvCoefs C, InvRounding K, class S, class D>
void rowInverse(const S& s, const D* d, int from, int to) {
    for (int r = 0; r < S::rows; ++r)
        for (int x = from; x < to; ++x) {
            const Rgb32 p = inversePixel(C, K, s.luma(r, x), s.cbAt(x), s.crAt(x));
            d[r].put(x, clampTable8u[p.r], clampTable8u[p.g], clampTable8u[p.b]);
        }
}

}  // namespace vzt
