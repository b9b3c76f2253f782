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

}  // namespace sse2

// 4:4:4 to three planes.
template <const FixedForm& F, class Read>
inline void row444_sse2(const Read& read, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr, std::ptrdiff_t n) {
    using namespace sse2;
    const std::ptrdiff_t vectorPixels = n & ~std::ptrdiff_t(15);
    for (std::ptrdiff_t x = 0; x < vectorPixels; x += 16) {
        const YCbCr16 v = fixed444x16<F>(load16(read, x));
        store16(y + x, v.y);
        store16(cb + x, v.cb);
        store16(cr + x, v.cr);
    }
    row444<F, 1>(read, y, cb, cr, vectorPixels, n);
}

// 4:4:4 to packed three-byte YCbCr.
template <const FixedForm& F, class Read>
inline void row444ToC3_sse2(const Read& read, std::uint8_t* dst, std::ptrdiff_t n) {
    using namespace sse2;
    const std::ptrdiff_t vectorPixels = n & ~std::ptrdiff_t(15);
    static_assert(F.lumaAdd == kLumaStudioAdd && F.chromaAdd == kChromaAdd && F.chromaShift == 16,
                  "studio-range results (16..240): the saturating pack stores the low byte");
    for (std::ptrdiff_t x = 0; x < vectorPixels; x += 16) {
        const EvenOdd px = load16(read, x);
        interleaveEvenOdd3x16(fixed444x8<F>(px.even), fixed444x8<F>(px.odd), dst + 3 * x);
    }
    row444<F, 3>(read, dst, dst + 1, dst + 2, vectorPixels, n);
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
