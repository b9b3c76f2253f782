// Row views, variant tables, scalar row kernels and row drivers of the YUV
// conversions. A view holds the current row of each of its planes and their
// steps; kernels read pixels through px()/y()/u()/v() and write through
// put…(), so one kernel template serves every layout of a shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "frame/checks.h"
#include "frame/rows.h"
#include "lumachroma/yuv_pixel.h"

namespace vzt::yuv {

using u8 = std::uint8_t;
using std::ptrdiff_t;

// Three samples of one pixel in the order of the space's name (R, G, B or Y, U, V).
struct Px {
    std::int32_t c0, c1, c2;
};

// Row y of every plane of a view.
template <class View>
inline View rowOf(View v, ptrdiff_t y) {
    for (std::size_t i = 0; i < std::size(v.p); ++i) v.p[i] = rowAt(v.p[i], y, v.step[i]);
    return v;
}

// ---- sources ----------------------------------------------------------------

// Interleaved pixels of Bytes bytes; the three channels at byte I0, I1, I2.
template <int Bytes, int I0, int I1, int I2>
struct PackedIn {
    const u8* p[1];
    ptrdiff_t step[1];
    Px px(ptrdiff_t x) const {
        const u8* q = p[0] + Bytes * x;
        return Px{q[I0], q[I1], q[I2]};
    }
};
using RgbC3In = PackedIn<3, 0, 1, 2>;
using BgrAC4In = PackedIn<4, 2, 1, 0>;
using RgbAC4In = PackedIn<4, 0, 1, 2>;
using YuvC3In = PackedIn<3, 0, 1, 2>;
using YuvAC4In = PackedIn<4, 0, 1, 2>;

// Three planes. At 4:2:2 plane 0 is luma and planes 1, 2 hold one sample per pair.
struct PlanarIn {
    const u8* p[3];
    ptrdiff_t step[3];
    Px px(ptrdiff_t x) const { return Px{p[0][x], p[1][x], p[2][x]}; }
    std::int32_t y(ptrdiff_t x) const { return p[0][x]; }
    std::int32_t u(ptrdiff_t j) const { return p[1][j]; }
    std::int32_t v(ptrdiff_t j) const { return p[2][j]; }
    // The V that serves the lone last pixel of an odd row, at chroma index j.
    std::int32_t loneV(ptrdiff_t j) const { return p[2][j]; }
};

// Packed 4:2:2 Y0 U Y1 V. The lone last pixel of an odd row has Y and U of
// its own and borrows the V of the previous pair.
struct YuvC2In {
    const u8* p[1];
    ptrdiff_t step[1];
    std::int32_t y(ptrdiff_t x) const { return p[0][2 * x]; }
    std::int32_t u(ptrdiff_t j) const { return p[0][4 * j + 1]; }
    std::int32_t v(ptrdiff_t j) const { return p[0][4 * j + 3]; }
    std::int32_t loneV(ptrdiff_t j) const { return p[0][4 * j - 1]; }
};

// ---- destinations -------------------------------------------------------------

// Interleaved pixels; with WriteAlpha the fourth byte receives `alpha`,
// otherwise it is neither read nor written.
template <int Bytes, int I0, int I1, int I2, bool WriteAlpha = false>
struct PackedOut {
    u8* p[1];
    ptrdiff_t step[1];
    u8 alpha = 0;
    void put(ptrdiff_t x, u8 a, u8 b, u8 c) const {
        u8* q = p[0] + Bytes * x;
        q[I0] = a;
        q[I1] = b;
        q[I2] = c;
        if constexpr (WriteAlpha) q[3] = alpha;
    }
};
using RgbC3Out = PackedOut<3, 0, 1, 2>;
using BgrC3Out = PackedOut<3, 2, 1, 0>;
using RgbAC4Out = PackedOut<4, 0, 1, 2>;        // alpha kept
using RgbC4Out = PackedOut<4, 0, 1, 2, true>;   // alpha written
using YuvC3Out = PackedOut<3, 0, 1, 2>;
using YuvAC4Out = PackedOut<4, 0, 1, 2>;

// N planes (3, or 4 with an alpha plane that put() leaves alone).
template <int N>
struct PlanarOutN {
    u8* p[N];
    ptrdiff_t step[N];
    void put(ptrdiff_t x, u8 a, u8 b, u8 c) const {
        p[0][x] = a;
        p[1][x] = b;
        p[2][x] = c;
    }
    void putY(ptrdiff_t x, u8 v) const { p[0][x] = v; }
    void putU(ptrdiff_t j, u8 v) const { p[1][j] = v; }
    void putV(ptrdiff_t j, u8 v) const { p[2][j] = v; }
};
using PlanarOut = PlanarOutN<3>;

// Packed 4:2:2 Y0 U Y1 V.
struct YuvC2Out {
    u8* p[1];
    ptrdiff_t step[1];
    void putY(ptrdiff_t x, u8 v) const { p[0][2 * x] = v; }
    void putU(ptrdiff_t j, u8 v) const { p[0][4 * j + 1] = v; }
    void putV(ptrdiff_t j, u8 v) const { p[0][4 * j + 3] = v; }
};

// The rows of one 4:2:0 row pair: luma rows 2i and 2i+1, chroma row i.
template <class T>
struct Pair420 {
    T* y0;
    T* y1;
    T* u;
    T* v;
};

template <class View>
inline auto pairRows(const View& yuv, ptrdiff_t i) {
    return Pair420<std::remove_pointer_t<std::remove_cvref_t<decltype(yuv.p[0])>>>{rowAt(yuv.p[0], 2 * i, yuv.step[0]),
                                                              rowAt(yuv.p[0], 2 * i + 1, yuv.step[0]),
                                                              rowAt(yuv.p[1], i, yuv.step[1]),
                                                              rowAt(yuv.p[2], i, yuv.step[2])};
}

// ---- variant tables -----------------------------------------------------------

// Forward: rounding constant k of B − Y and R − Y per group size, luma rule.
struct Fwd444 {
    std::int32_t k;
};
struct Fwd422 {
    std::int32_t kPair, kLone;
    bool loneTruncY;   // the lone last pixel of an odd row stores L >> 16
    bool loneWritesV;  // false: the lone pixel's group gets Y and U only
};
struct Fwd420 {
    std::int32_t k;
    bool truncY;
};

inline constexpr Fwd444 fwdC3{0x7fff};  // C3P3R, C3R, P3R, AC4P4R
inline constexpr Fwd444 fwdAC4{0x8000};
inline constexpr Fwd422 fwd422C2{0x8000, 0x8000, false, false};
inline constexpr Fwd422 fwd422C3P3{0xffff, 0x7fff, false, true};
inline constexpr Fwd422 fwd422P3{0xffff, 0x7fff, true, true};
inline constexpr Fwd420 fwd420{0x1ffff, false};
inline constexpr Fwd420 fwd420Trunc{0x1ffff, true};

// Inverse: set and per-channel rounding (pairs and the lone last pixel of an odd 4:2:2 row).
struct Inv {
    InvCoefs set;
    InvRounding k;
    InvRounding kLone;
};

inline constexpr Inv invRB{coefYuvInv, roundRB, roundRB};
inline constexpr Inv invAll{coefYuvInv, roundAll, roundAll};
inline constexpr Inv invFloor{coefYuvInv, floorAll, floorAll};
inline constexpr Inv invRBLoneFloor{coefYuvInv, roundRB, floorAll};
inline constexpr Inv invB{coefYuvInv, roundB, roundB};
inline constexpr Inv invBRB{coefYuvInvB, roundRB, roundRB};

// ---- scalar row kernels -------------------------------------------------------

template <Fwd444 V, class In, class Out>
void rowFwd444(In in, Out out, ptrdiff_t w) {
    for (ptrdiff_t x = 0; x < w; ++x) {
        const Px s = in.px(x);
        const std::int32_t l = lumaSum(s.c0, s.c1, s.c2);
        const Uv c = chroma(s.c2, s.c0, l, V.k, 16);
        out.put(x, lumaRounded(l), c.u, c.v);
    }
}

template <Fwd422 V, class In, class Out>
void rowFwd422(In in, Out out, ptrdiff_t w) {
    const ptrdiff_t pairs = w / 2;
    for (ptrdiff_t j = 0; j < pairs; ++j) {
        const Px a = in.px(2 * j), b = in.px(2 * j + 1);
        const std::int32_t la = lumaSum(a.c0, a.c1, a.c2), lb = lumaSum(b.c0, b.c1, b.c2);
        out.putY(2 * j, lumaRounded(la));
        out.putY(2 * j + 1, lumaRounded(lb));
        const Uv c = chroma(a.c2 + b.c2, a.c0 + b.c0, la + lb, V.kPair, 17);
        out.putU(j, c.u);
        out.putV(j, c.v);
    }
    if (w & 1) {
        const Px a = in.px(w - 1);
        const std::int32_t l = lumaSum(a.c0, a.c1, a.c2);
        out.putY(w - 1, luma(l, V.loneTruncY));
        const Uv c = chroma(a.c2, a.c0, l, V.kLone, 16);
        out.putU(pairs, c.u);
        if constexpr (V.loneWritesV) out.putV(pairs, c.v);
    }
}

template <Fwd420 V, class In>
void rowPairFwd420(In r0, In r1, Pair420<u8> o, ptrdiff_t w) {
    for (ptrdiff_t j = 0; j < w / 2; ++j) {
        const ptrdiff_t x = 2 * j;
        const Px a = r0.px(x), b = r0.px(x + 1), c = r1.px(x), d = r1.px(x + 1);
        const std::int32_t la = lumaSum(a.c0, a.c1, a.c2), lb = lumaSum(b.c0, b.c1, b.c2);
        const std::int32_t lc = lumaSum(c.c0, c.c1, c.c2), ld = lumaSum(d.c0, d.c1, d.c2);
        o.y0[x] = luma(la, V.truncY);
        o.y0[x + 1] = luma(lb, V.truncY);
        o.y1[x] = luma(lc, V.truncY);
        o.y1[x + 1] = luma(ld, V.truncY);
        const Uv uv = chroma(a.c2 + b.c2 + c.c2 + d.c2, a.c0 + b.c0 + c.c0 + d.c0, la + lb + lc + ld, V.k, 18);
        o.u[j] = uv.u;
        o.v[j] = uv.v;
    }
}

template <class Out>
inline void putRgb(const Out& out, ptrdiff_t x, Rgb8 c) {
    out.put(x, c.r, c.g, c.b);
}

template <Inv V, class In, class Out>
void rowInv444(In in, Out out, ptrdiff_t w) {
    for (ptrdiff_t x = 0; x < w; ++x) {
        const Px s = in.px(x);
        putRgb(out, x, inverse(V.set, V.k, s.c0, s.c1, s.c2));
    }
}

template <Inv V, class In, class Out>
void rowInv422(In in, Out out, ptrdiff_t w) {
    const ptrdiff_t pairs = w / 2;
    for (ptrdiff_t j = 0; j < pairs; ++j) {
        const std::int32_t u = in.u(j), v = in.v(j);
        putRgb(out, 2 * j, inverse(V.set, V.k, in.y(2 * j), u, v));
        putRgb(out, 2 * j + 1, inverse(V.set, V.k, in.y(2 * j + 1), u, v));
    }
    if (w & 1) putRgb(out, w - 1, inverse(V.set, V.kLone, in.y(w - 1), in.u(pairs), in.loneV(pairs)));
}

template <Inv V, class Out>
void rowPairInv420(Out d0, Out d1, Pair420<const u8> in, ptrdiff_t w) {
    for (ptrdiff_t j = 0; j < w / 2; ++j) {
        const std::int32_t u = in.u[j], v = in.v[j];
        const ptrdiff_t x = 2 * j;
        putRgb(d0, x, inverse(V.set, V.k, in.y0[x], u, v));
        putRgb(d0, x + 1, inverse(V.set, V.k, in.y0[x + 1], u, v));
        putRgb(d1, x, inverse(V.set, V.k, in.y1[x], u, v));
        putRgb(d1, x + 1, inverse(V.set, V.k, in.y1[x + 1], u, v));
    }
}

// ---- row drivers --------------------------------------------------------------

// One kernel call per row (4:4:4 and 4:2:2).
template <auto Kernel, class In, class Out>
VztStatus roiRows(In in, Out out, VztiRegionSize r) {
    for (ptrdiff_t y = 0; y < r.height; ++y) Kernel(rowOf(in, y), rowOf(out, y), r.width);
    return vztStatusOk;
}

// Whole contiguous 4:2:2 image: with an even width no pair straddles two
// rows, so an image of at least 256 pixels is converted as one row of
// width × height pixels (a 64-bit count: every image is converted whole).
template <auto Kernel, class In, class Out>
VztStatus roiFlat422(In in, Out out, VztiRegionSize r) {
    const std::int64_t n = std::int64_t{r.width} * r.height;
    if (r.width % 2 == 0 && n >= 256) {
        Kernel(in, out, static_cast<ptrdiff_t>(n));
        return vztStatusOk;
    }
    return roiRows<Kernel>(in, out, r);
}

// One kernel call per 4:2:0 row pair: RGB rows 2i and 2i+1 with the YUV rows
// of pair i. A last odd row or column is neither read nor written.
template <auto Kernel, class Rgb, class Yuv>
VztStatus roiRowPairs(Rgb rgb, Yuv yuv, VztiRegionSize r) {
    for (ptrdiff_t i = 0; i < r.height / 2; ++i)
        Kernel(rowOf(rgb, 2 * i), rowOf(rgb, 2 * i + 1), pairRows(yuv, i), r.width);
    return roundedStatus(r, 2, 2);
}

// ---- views of the whole-image forms (contiguous rows, implied steps) -------------

// Row bytes of a chroma plane of a whole image.
constexpr ptrdiff_t chromaRow420(int w) { return w / 2; }
constexpr ptrdiff_t chromaRow422(int w) { return (w + 1) / 2; }

template <class View, class T>
inline View planes3(T* const p[3], ptrdiff_t s0, ptrdiff_t s12) {
    return View{{p[0], p[1], p[2]}, {s0, s12, s12}};
}
template <class View, class T>
inline View planes3(T* const p[3], const int s[3]) {
    return View{{p[0], p[1], p[2]}, {s[0], s[1], s[2]}};
}

}  // namespace vzt::yuv
