// 4:2:2 luma–chroma to RGB/BGR: the source and destination shapes and the
// scalar row kernels. Every pixel goes through inversePixel with its own luma
// byte and the chroma of its pixel pair; the variants (byte order, set,
// rounding, channel order, alpha, layout) are template parameters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lumachroma/coefs.h"
#include "lumachroma/pixel.h"
#include "lumachroma/rgb_order.h"

namespace vzt::inv422 {

// The bytes of one pixel pair: two luma samples sharing one Cb and one Cr.
struct Pair422 {
    std::int32_t y0, y1, cb, cr;
};
// One pixel's luma and chroma.
struct Ycc {
    std::int32_t y, cb, cr;
};

// Byte offsets of Y0, Y1, Cb and Cr inside the four bytes of a packed pair.
// The first two bytes of the order (a luma and a chroma byte) also form the
// two-byte group of a last pixel of an odd width.
struct Order422 {
    int y0, y1, cb, cr;
};
inline constexpr Order422 orderYCbCr422{0, 2, 1, 3};  // Y0 Cb Y1 Cr
inline constexpr Order422 orderYCrCb422{0, 2, 3, 1};  // Y0 Cr Y1 Cb
inline constexpr Order422 orderCbYCr422{1, 3, 0, 2};  // Cb Y0 Cr Y1

// A packed 4:2:2 source row (2 bytes per pixel).
template <Order422 O>
struct Packed422Src {
    static constexpr Order422 order = O;
    static constexpr bool convertsOddPixel = true;
    const std::uint8_t* p;

    Pair422 pair(std::ptrdiff_t j) const {
        const std::uint8_t* q = p + 4 * j;
        return Pair422{q[O.y0], q[O.y1], q[O.cb], q[O.cr]};
    }

    // The last pixel of an odd width: its group holds its luma and the first
    // chroma byte of the order; the other chroma comes from the preceding
    // pair, or is the same byte when the row is one pixel wide.
    Ycc oddPixel(int width) const {
        constexpr bool ownIsCb = O.cb < 2;
        constexpr int own = ownIsCb ? O.cb : O.cr;
        constexpr int other = (ownIsCb ? O.cr : O.cb) - 4;
        const std::uint8_t* q = p + 2 * static_cast<std::ptrdiff_t>(width - 1);
        const std::int32_t c = q[own];
        const std::int32_t d = width > 1 ? q[other] : c;
        return ownIsCb ? Ycc{q[O.y0], c, d} : Ycc{q[O.y0], d, c};
    }
};

// Three-plane YCbCr 4:2:2 source row: chroma byte j serves pixels 2j, 2j + 1.
// Only whole pairs are converted.
struct Planar422Src {
    static constexpr bool convertsOddPixel = false;
    const std::uint8_t *y, *cb, *cr;

    Pair422 pair(std::ptrdiff_t j) const { return Pair422{y[2 * j], y[2 * j + 1], cb[j], cr[j]}; }
};

// Packed destination row of three or four bytes per pixel (rgb_order.h).
template <RgbOrder O, AlphaRule A>
struct PackedDst {
    static_assert(A != AlphaRule::keep);
    std::uint8_t* p;
    std::uint8_t alpha;

    void put(std::ptrdiff_t x, const Rgb32& v) const {
        storeRgbPixel<O, A>(p + pixelBytes(A) * x, clampTable8u[v.r], clampTable8u[v.g], clampTable8u[v.b], alpha);
    }
};

// Three destination planes R, G, B.
struct PlanarDst {
    std::uint8_t *r, *g, *b;

    void put(std::ptrdiff_t x, const Rgb32& v) const {
        r[x] = clampTable8u[v.r];
        g[x] = clampTable8u[v.g];
        b[x] = clampTable8u[v.b];
    }
};

// The per-pixel arithmetic of one variant: a coefficient set and its rounding.
template <const InvCoefs& C, const InvRounding& K>
struct Inverse {
    static constexpr const InvCoefs& set = C;
    static constexpr const InvRounding& rounding = K;
    static constexpr Rgb32 pixel(std::int32_t y, std::int32_t cb, std::int32_t cr) {
        return inversePixel(C, K, y, cb, cr);
    }
};

// Pairs j0 .. j1 - 1 of a row.
template <class Inv, class Src, class Dst>
inline void convertPairs422(const Src& s, const Dst& d, std::ptrdiff_t j0, std::ptrdiff_t j1) {
    for (std::ptrdiff_t j = j0; j < j1; ++j) {
        const Pair422 q = s.pair(j);
        d.put(2 * j, Inv::pixel(q.y0, q.cb, q.cr));
        d.put(2 * j + 1, Inv::pixel(q.y1, q.cb, q.cr));
    }
}

// The last pixel of an odd width, where the source converts it.
template <class Inv, class Src, class Dst>
inline void convertOddPixel422(const Src& s, const Dst& d, int width) {
    if constexpr (Src::convertsOddPixel) {
        if (width & 1) {
            const Ycc t = s.oddPixel(width);
            d.put(width - 1, Inv::pixel(t.y, t.cb, t.cr));
        }
    }
}

// The scalar row kernel of every variant: all whole pairs, then an odd pixel.
template <class Inv, class Src, class Dst>
inline void row422(const Src& s, const Dst& d, int width) {
    convertPairs422<Inv>(s, d, 0, width / 2);
    convertOddPixel422<Inv>(s, d, width);
}

}  // namespace vzt::inv422
