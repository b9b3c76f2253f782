// SSE2 twin of row422 (inverse422.h): 16 pixels (8 pairs) per step through
// the shared inverse core, the rest of the row by the scalar formula. Only
// the 4:2:2 unpacking lives here: the luma of each pixel and the chroma of
// each pair, which the core spreads to both pixels of the pair.
#pragma once

#include <emmintrin.h>

#include <cstddef>

#include "lumachroma/inverse422.h"
#include "lumachroma/inverse_sse2.h"

namespace vzt::inv422 {

// 16 pixels from an even pixel x: luma of pixels x..x+7 and x+8..x+15, and
// Cb and Cr of their 8 pairs, all in 16-bit lanes.
struct Ycc422x16 {
    __m128i y0, y1, cb, cr;
};

// 32 bytes of a packed row. The luma bytes sit at even or odd positions;
// the chroma bytes between them alternate, the format's first chroma first.
template <Order422 O>
inline Ycc422x16 load16(const Packed422Src<O>& s, std::ptrdiff_t x) {
    static_assert(O.y1 == O.y0 + 2 && O.cb % 2 != O.y0 % 2 && O.cr % 2 != O.y0 % 2);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.p + 2 * x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.p + 2 * x + 16));
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    const auto evenBytes = [&](__m128i v) { return _mm_and_si128(v, lowBytes); };
    const auto oddBytes = [](__m128i v) { return _mm_srli_epi16(v, 8); };
    const __m128i ya = O.y0 == 0 ? evenBytes(a) : oddBytes(a), yb = O.y0 == 0 ? evenBytes(b) : oddBytes(b);
    const __m128i ca = O.y0 == 0 ? oddBytes(a) : evenBytes(a), cb = O.y0 == 0 ? oddBytes(b) : evenBytes(b);
    const __m128i lowWords = _mm_set1_epi32(0xFFFF);
    const __m128i first = _mm_packs_epi32(_mm_and_si128(ca, lowWords), _mm_and_si128(cb, lowWords));
    const __m128i second = _mm_packs_epi32(_mm_srli_epi32(ca, 16), _mm_srli_epi32(cb, 16));
    return O.cb < O.cr ? Ycc422x16{ya, yb, first, second} : Ycc422x16{ya, yb, second, first};
}

// 16 luma bytes and 8 bytes of each chroma plane.
inline Ycc422x16 load16(const Planar422Src& s, std::ptrdiff_t x) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.y + x));
    const __m128i cb = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s.cb + x / 2));
    const __m128i cr = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s.cr + x / 2));
    return Ycc422x16{_mm_unpacklo_epi8(y, zero), _mm_unpackhi_epi8(y, zero), _mm_unpacklo_epi8(cb, zero),
                     _mm_unpacklo_epi8(cr, zero)};
}

// Stores 16 saturated pixels from pixel x.
template <RgbOrder O, AlphaRule A>
inline void store16(const PackedDst<O, A>& d, std::ptrdiff_t x, __m128i r, __m128i g, __m128i b) {
    if constexpr (A == AlphaRule::fill)
        sse2::storeC4x16<O>(d.p + 4 * x, r, g, b, _mm_set1_epi8(static_cast<char>(d.alpha)));
    else
        sse2::storeC3x16<O>(d.p + 3 * x, r, g, b);
}
inline void store16(const PlanarDst& d, std::ptrdiff_t x, __m128i r, __m128i g, __m128i b) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d.r + x), r);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d.g + x), g);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d.b + x), b);
}

template <class Inv, class Src, class Dst>
inline void row422Sse2(const Src& s, const Dst& d, int width) {
    using Core = sse2::InverseSse2<Inv::set, Inv::rounding>;
    std::ptrdiff_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const Ycc422x16 in = load16(s, x);
        sse2::ChromaTerms c0, c1, p0, p1, p2, p3;
        Core::chroma8(in.cb, in.cr, c0, c1);
        sse2::spreadPairs(c0, p0, p1);
        sse2::spreadPairs(c1, p2, p3);
        __m128i ylo, yhi, r0, g0, b0, r1, g1, b1;
        Core::luma8(in.y0, ylo, yhi);
        Core::combine8(ylo, yhi, p0, p1, r0, g0, b0);
        Core::luma8(in.y1, ylo, yhi);
        Core::combine8(ylo, yhi, p2, p3, r1, g1, b1);
        store16(d, x, _mm_packus_epi16(r0, r1), _mm_packus_epi16(g0, g1), _mm_packus_epi16(b0, b1));
    }
    convertPairs422<Inv>(s, d, x / 2, width / 2);
    convertOddPixel422<Inv>(s, d, width);
}

}  // namespace vzt::inv422
