// SSE2 twins of the forward row kernels (4:4:4 rows to planes or to packed
// three-byte pixels, 4:2:0 row pairs). Each converts whole groups of sixteen pixels of a row and finishes
// the row with the scalar kernel, so nothing past the row is read or written.
// The top-left pixel of a 4:2:0 block is an even pixel of the top row, so the
// even/odd split of the shared core gives P00, P01, P10, P11 directly.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "lumachroma/forward.h"
#include "lumachroma/forward_sse2.h"

namespace vzt {

namespace sse2 {

inline void store16(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline void store8(std::uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

template <const FixedForm& F>
inline __m128i fixedLuma8(const Rgb16& c) {
    constexpr FwdCoefs k = F.set;
    const __m128i y = fixedSum8<k.yR, k.yG, k.yB, F.lumaAdd, 16>(c.r, c.g, c.b);
    return F.limit1to254 ? limit16(y, 1, 254) : y;
}

template <const FixedForm& F, std::int32_t KR, std::int32_t KG, std::int32_t KB>
inline __m128i fixedChroma8(const Rgb16& s) {
    const __m128i c = fixedSum8<KR, KG, KB, F.chromaAdd, F.chromaShift>(s.r, s.g, s.b);
    return F.limit1to254 ? limit16(c, 1, 254) : c;
}

// Float lanes of eight pixels or sums.
struct Rgb32f {
    __m128 r[2], g[2], b[2];
};

inline Rgb32f toFloat(const Rgb16& c) {
    Rgb32f f;
    toFloat(c.r, f.r[0], f.r[1]);
    toFloat(c.g, f.g[0], f.g[1]);
    toFloat(c.b, f.b[0], f.b[1]);
    return f;
}

template <const FloatForm& F>
inline __m128 floatLimit(__m128 x) {
    if constexpr (F.limit0to255) return _mm_max_ps(_mm_min_ps(x, _mm_set1_ps(255.0f)), _mm_setzero_ps());
    return x;
}

// The luma of eight pixels in one of the two orders of the scalar kernel.
template <const FloatForm& F, bool RedFirst>
inline __m128i floatLuma8(const Rgb16& px) {
    const FwdCoefs32f& c = F.set;
    const Rgb32f f = toFloat(px);
    __m128 y[2];
    for (int h = 0; h < 2; ++h) {
        const __m128 r = _mm_mul_ps(_mm_set1_ps(c.yR), f.r[h]);
        const __m128 g = _mm_mul_ps(_mm_set1_ps(c.yG), f.g[h]);
        const __m128 b = _mm_mul_ps(_mm_set1_ps(c.yB), f.b[h]);
        const __m128 add = _mm_set1_ps(c.yAdd);
        y[h] = floatLimit<F>(RedFirst ? _mm_add_ps(_mm_add_ps(_mm_add_ps(r, add), g), b)
                                      : _mm_add_ps(_mm_add_ps(_mm_add_ps(g, add), b), r));
    }
    return truncToInt16(y[0], y[1]);
}

// The chroma of eight blocks from their sums, in the scalar kernel's order.
template <const FloatForm& F>
inline __m128i floatChroma8(const Rgb32f& s, float kR, float kG, float kB) {
    const FwdCoefs32f& c = F.set;
    __m128 v[2];
    for (int h = 0; h < 2; ++h) {
        const __m128 r = _mm_mul_ps(_mm_set1_ps(kR), s.r[h]);
        const __m128 g = _mm_mul_ps(_mm_set1_ps(kG), s.g[h]);
        const __m128 b = _mm_mul_ps(_mm_set1_ps(kB), s.b[h]);
        const __m128 add = _mm_set1_ps(c.blockAdd);
        const __m128 sum = F.chromaBlueFirst ? _mm_add_ps(_mm_add_ps(_mm_add_ps(b, add), r), g)
                                             : _mm_add_ps(_mm_add_ps(_mm_add_ps(r, add), b), g);
        v[h] = floatLimit<F>(_mm_add_ps(_mm_mul_ps(sum, _mm_set1_ps(c.blockScale)), _mm_set1_ps(c.roundAdd)));
    }
    return truncToInt16(v[0], v[1]);
}

template <class Src>
inline EvenOdd load16(const PackedReader<Src>& rd, std::ptrdiff_t x) {
    return loadRgb16<Src::bytes, Src::bgr>(rd.row + x * Src::bytes);
}
inline EvenOdd load16(const PlanarReader& rd, std::ptrdiff_t x) { return loadPlanes16(rd.r + x, rd.g + x, rd.b + x); }

}  // namespace sse2

namespace sse2 {

// Y, Cb, Cr of 16 pixels in pixel order.
struct YCbCr16 {
    __m128i y, cb, cr;
};

// Y, Cb, Cr of 8 pixels as the three channels of an Rgb16.
template <const FixedForm& F>
inline Rgb16 fixed444x8(const Rgb16& c) {
    constexpr FwdCoefs k = F.set;
    return Rgb16{fixedLuma8<F>(c), fixedChroma8<F, k.cbR, k.cbG, k.cbB>(c), fixedChroma8<F, k.crR, k.crG, k.crB>(c)};
}

template <const FixedForm& F>
inline YCbCr16 fixed444x16(const EvenOdd& px) {
    constexpr FwdCoefs k = F.set;
    return YCbCr16{interleaveBytes(fixedLuma8<F>(px.even), fixedLuma8<F>(px.odd)),
                   interleaveBytes(fixedChroma8<F, k.cbR, k.cbG, k.cbB>(px.even),
                                   fixedChroma8<F, k.cbR, k.cbG, k.cbB>(px.odd)),
                   interleaveBytes(fixedChroma8<F, k.crR, k.crG, k.crB>(px.even),
                                   fixedChroma8<F, k.crR, k.crG, k.crB>(px.odd))};
}

// Y, Cb, Cr sums of pixel quads whose channel bytes c0, c1, c2 are R, G, B
// (Bgr: B, G, R), for the forms whose sums stay in 0 .. 2^24 − 1 with a
// shift by 16 (the studio-range 4:4:4 sets).
template <const FixedForm& F, bool Bgr>
struct Quad444 {
    static constexpr FwdCoefs k = F.set;
    static constexpr bool applies =
        F.chromaShift == 16 && !F.limit1to254 &&
        detail::sumsIn24Bits(k.yR, k.yG, k.yB, F.lumaAdd) && detail::sumsIn24Bits(k.cbR, k.cbG, k.cbB, F.chromaAdd) &&
        detail::sumsIn24Bits(k.crR, k.crG, k.crB, F.chromaAdd);
    static __m128i y(const QuadPairs& p) {
        return quadSum<Bgr ? k.yB : k.yR, k.yG, Bgr ? k.yR : k.yB, F.lumaAdd>(p);
    }
    static __m128i cb(const QuadPairs& p) {
        return quadSum<Bgr ? k.cbB : k.cbR, k.cbG, Bgr ? k.cbR : k.cbB, F.chromaAdd>(p);
    }
    static __m128i cr(const QuadPairs& p) {
        return quadSum<Bgr ? k.crB : k.crR, k.crG, Bgr ? k.crR : k.crB, F.chromaAdd>(p);
    }
};

template <class Read>
inline constexpr int PackedBytes = 0;
template <class Src>
inline constexpr int PackedBytes<PackedReader<Src>> = Src::bytes;
template <class Read>
inline constexpr bool ReadsC3 = PackedBytes<Read> == 3;
template <class Read>
inline constexpr bool ReadsC4 = PackedBytes<Read> == 4;

// Y, Cb, Cr sums of pixel quads by chroma differences (quadDiffs), for the
// forms of Quad444 whose chroma rows add up to zero.
template <const FixedForm& F, bool Bgr>
struct DiffQuad444 {
    static constexpr FwdCoefs k = F.set;
    static constexpr std::int32_t yc0 = Bgr ? k.yB : k.yR, yc2 = Bgr ? k.yR : k.yB;
    static constexpr std::int32_t cbc0 = Bgr ? k.cbB : k.cbR, cbc2 = Bgr ? k.cbR : k.cbB;
    static constexpr std::int32_t crc0 = Bgr ? k.crB : k.crR, crc2 = Bgr ? k.crR : k.crB;
    static constexpr bool applies = Quad444<F, Bgr>::applies && detail::fitsDiffLuma(yc0, k.yG, yc2) &&
                                    detail::fitsDiffChroma(cbc0, k.cbG, cbc2) &&
                                    detail::fitsDiffChroma(crc0, k.crG, crc2);
    static __m128i y(const QuadDiffs& p) { return diffLumaSum<yc0, k.yG, yc2, F.lumaAdd>(p); }
    static __m128i cb(const QuadDiffs& p) { return diffChromaSum<cbc0, k.cbG, cbc2, F.chromaAdd>(p); }
    static __m128i cr(const QuadDiffs& p) { return diffChromaSum<crc0, k.crG, crc2, F.chromaAdd>(p); }
};

// 16 three-byte pixels at p to three planes: byte q of lane i of a plane is
// pixel 4i + q, one plane at a time. The quads come from loadTopQuads3x16;
// AtStart as there. (For planes the shift-and-mask interleave of result
// pairs measured faster than resultBytes4.)
template <const FixedForm& F, bool AtStart, class Src>
inline void planesC3x16(const PackedReader<Src>& rd, std::ptrdiff_t x, std::uint8_t* y, std::uint8_t* cb,
                        std::uint8_t* cr) {
    using Q = DiffQuad444<F, Src::bgr>;
    __m128i px[4];
    loadTopQuads3x16<AtStart>(rd.row + 3 * x, px);
    const QuadDiffs q[4] = {quadDiffs(px[0]), quadDiffs(px[1]), quadDiffs(px[2]), quadDiffs(px[3])};
    store16(y + x, interleaveResultPairs(resultPairs(Q::y(q[0]), Q::y(q[2])), resultPairs(Q::y(q[1]), Q::y(q[3]))));
    store16(cb + x,
            interleaveResultPairs(resultPairs(Q::cb(q[0]), Q::cb(q[2])), resultPairs(Q::cb(q[1]), Q::cb(q[3]))));
    store16(cr + x,
            interleaveResultPairs(resultPairs(Q::cr(q[0]), Q::cr(q[2])), resultPairs(Q::cr(q[1]), Q::cr(q[3]))));
}

template <const FixedForm& F, class Src>
inline void planesC4x16(const PackedReader<Src>& rd, std::ptrdiff_t x, std::uint8_t* y, std::uint8_t* cb,
                        std::uint8_t* cr) {
    using Q = Quad444<F, Src::bgr>;
    const std::uint8_t* p = rd.row + 4 * x;
    __m128i h[3][4];
    for (int k = 0; k < 4; ++k) {
        const QuadPairs q = quadC4<kQuadLane>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k)));
        h[0][k] = lowResult(Q::y(q));
        h[1][k] = lowResult(Q::cb(q));
        h[2][k] = lowResult(Q::cr(q));
    }
    std::uint8_t* out[3] = {y + x, cb + x, cr + x};
    for (int c = 0; c < 3; ++c)
        store16(out[c], _mm_packus_epi16(_mm_packs_epi32(h[c][0], h[c][1]), _mm_packs_epi32(h[c][2], h[c][3])));
}

template <const FixedForm& F, class Src>
inline __m128i pixelsC4x4(const std::uint8_t* p) {
    using Q = Quad444<F, Src::bgr>;
    const QuadPairs q = quadC4<kQuadLane>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    return interleaveResultPairs(resultPairs(Q::y(q), Q::cr(q)), lowResult(Q::cb(q)));
}

// 16 three-byte pixels to packed Y, Cb, Cr: the three stored registers hold
// (Y0 Cb0 Cr0 Y1), (Cb1 Cr1 Y2 Cb2), (Cr2 Y3 Cb3 Cr3) of quads 0..3 in their
// lane bytes. Each quad is split as late as its sums are needed, so that few
// registers are live at once.
template <const FixedForm& F, bool AtStart, class Src>
inline void packedC3x16(const PackedReader<Src>& rd, std::ptrdiff_t x, std::uint8_t* dst) {
    using Q = DiffQuad444<F, Src::bgr>;
    __m128i px[4], out[3];
    loadTopQuads3x16<AtStart>(rd.row + 3 * x, px);
    const QuadDiffs q0 = quadDiffs(px[0]), q1 = quadDiffs(px[1]);
    out[0] = resultBytes4(Q::y(q0), Q::cb(q0), Q::cr(q0), Q::y(q1));
    const QuadDiffs q2 = quadDiffs(px[2]);
    out[1] = resultBytes4(Q::cb(q1), Q::cr(q1), Q::y(q2), Q::cb(q2));
    const QuadDiffs q3 = quadDiffs(px[3]);
    out[2] = resultBytes4(Q::cr(q2), Q::y(q3), Q::cb(q3), Q::cr(q3));
    storePixelQuads3x16(dst + 3 * x, out);
}

}  // namespace sse2

// 4:4:4 to three planes.
template <const FixedForm& F, class Read>
inline void row444_sse2(const Read& read, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr, std::ptrdiff_t n) {
    using namespace sse2;
    std::ptrdiff_t x = 0;
    if constexpr (ReadsC3<Read> && DiffQuad444<F, false>::applies) {
        x = topQuadSteps(n, [&](std::ptrdiff_t i, auto atStart) {
            planesC3x16<F, decltype(atStart)::value>(read, i, y, cb, cr);
        });
    } else {
        for (; x + 16 <= n; x += 16) {
            if constexpr (ReadsC4<Read> && Quad444<F, false>::applies) {
                planesC4x16<F>(read, x, y, cb, cr);
            } else {
                const YCbCr16 v = fixed444x16<F>(load16(read, x));
                store16(y + x, v.y);
                store16(cb + x, v.cb);
                store16(cr + x, v.cr);
            }
        }
    }
    row444<F, 1>(read, y, cb, cr, x, n);
}

// 4:4:4 to packed three-byte YCbCr.
template <const FixedForm& F, class Read>
inline void row444ToC3_sse2(const Read& read, std::uint8_t* dst, std::ptrdiff_t n) {
    using namespace sse2;
    static_assert(F.lumaAdd == kLumaStudioAdd && F.chromaAdd == kChromaAdd && F.chromaShift == 16,
                  "studio-range results (16..240): the saturating pack stores the low byte");
    std::ptrdiff_t x = 0;
    if constexpr (ReadsC3<Read> && DiffQuad444<F, false>::applies) {
        x = topQuadSteps(n, [&](std::ptrdiff_t i, auto atStart) {
            packedC3x16<F, decltype(atStart)::value>(read, i, dst);
        });
    } else {
        for (; x + 16 <= n; x += 16) {
            const EvenOdd px = load16(read, x);
            interleaveEvenOdd3x16(fixed444x8<F>(px.even), fixed444x8<F>(px.odd), dst + 3 * x);
        }
    }
    row444<F, 3>(read, dst, dst + 1, dst + 2, x, n);
}

// 4:2:0, fixed point: four luma vectors and one Cb, one Cr vector per eight blocks.
template <class Src, const FixedForm& F, int CStride>
inline void rowPairFixed420_sse2(const RowPair420& p, std::ptrdiff_t blocks) {
    using namespace sse2;
    constexpr FwdCoefs k = F.set;
    const std::ptrdiff_t vectorBlocks = blocks & ~std::ptrdiff_t(7);
    for (std::ptrdiff_t j = 0; j < vectorBlocks; j += 8) {
        const EvenOdd top = loadRgb16<Src::bytes, Src::bgr>(p.src0 + 2 * j * Src::bytes);
        const EvenOdd bottom = loadRgb16<Src::bytes, Src::bgr>(p.src1 + 2 * j * Src::bytes);
        store16(p.y0 + 2 * j, interleaveBytes(fixedLuma8<F>(top.even), fixedLuma8<F>(top.odd)));
        store16(p.y1 + 2 * j, interleaveBytes(fixedLuma8<F>(bottom.even), fixedLuma8<F>(bottom.odd)));
        const Rgb16 s = add(add(top.even, top.odd), add(bottom.even, bottom.odd));
        const __m128i cb = fixedChroma8<F, k.cbR, k.cbG, k.cbB>(s);
        const __m128i cr = fixedChroma8<F, k.crR, k.crG, k.crB>(s);
        if constexpr (CStride == 1) {
            store8(p.cb + j, lowBytes8(cb));
            store8(p.cr + j, lowBytes8(cr));
        } else {
            static_assert(CStride == 2);
            store16(p.cb + 2 * j, interleaveBytes(cb, cr));
        }
    }
    rowPairFixed420<Src, F, CStride>(p, vectorBlocks, blocks);
}

// Single precision, two-plane layout.
template <class Src, const FloatForm& F>
inline void rowPairFloat420_sse2(const RowPair420& p, std::ptrdiff_t blocks) {
    using namespace sse2;
    const FwdCoefs32f& c = F.set;
    constexpr bool topLeftRed = F.topLeftRedFirst;
    const std::ptrdiff_t vectorBlocks = blocks & ~std::ptrdiff_t(7);
    for (std::ptrdiff_t j = 0; j < vectorBlocks; j += 8) {
        const EvenOdd top = loadRgb16<Src::bytes, Src::bgr>(p.src0 + 2 * j * Src::bytes);
        const EvenOdd bottom = loadRgb16<Src::bytes, Src::bgr>(p.src1 + 2 * j * Src::bytes);
        store16(p.y0 + 2 * j, interleaveBytes(floatLuma8<F, topLeftRed>(top.even), floatLuma8<F, !topLeftRed>(top.odd)));
        store16(p.y1 + 2 * j,
                interleaveBytes(floatLuma8<F, !topLeftRed>(bottom.even), floatLuma8<F, !topLeftRed>(bottom.odd)));
        const Rgb32f s = toFloat(add(add(top.even, top.odd), add(bottom.even, bottom.odd)));
        store16(p.cb + 2 * j, interleaveBytes(floatChroma8<F>(s, c.cbR, c.cbG, c.cbB),
                                              floatChroma8<F>(s, c.crR, c.crG, c.crB)));
    }
    rowPairFloat420<Src, F>(p, vectorBlocks, blocks);
}

}  // namespace vzt
