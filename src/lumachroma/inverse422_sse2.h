// SSE2 twin of row422 (inverse422.h): 16 pixels (8 pairs) per step through
// the shared inverse core, the rest of the row by the scalar formula. Only
// the 4:2:2 unpacking lives here: the luma of the even and of the odd pixels
// and the chroma of each pair, whose lane j serves both pixels of pair j.
#pragma once

#include <emmintrin.h>

#include <cstddef>

#include "lumachroma/inverse422.h"
#include "lumachroma/inverse_sse2.h"

namespace vzt::inv422 {

// 16 pixels from an even pixel x: luma of the even pixels x, x+2, .., x+14 and
// of the odd pixels, and Cb and Cr of their 8 pairs, all in 16-bit lanes (lane
// j of each belongs to pair j).
struct Ycc422x16 {
    __m128i yEven, yOdd, cb, cr;
};

// 32 bytes of a packed row (8 pairs).
template <Order422 O>
inline Ycc422x16 load16(const Packed422Src<O>& s, std::ptrdiff_t x) {
    __m128i c[4];
    sse2::groupBytes4x8(s.p + 2 * x, c);
    return Ycc422x16{c[O.y0], c[O.y1], c[O.cb], c[O.cr]};
}

// 16 luma bytes and 8 bytes of each chroma plane.
inline Ycc422x16 load16(const Planar422Src& s, std::ptrdiff_t x) {
    const __m128i zero = _mm_setzero_si128();
    __m128i ye, yo;
    sse2::evenOddBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s.y + x)), ye, yo);
    const __m128i cb = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s.cb + x / 2));
    const __m128i cr = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s.cr + x / 2));
    return Ycc422x16{ye, yo, _mm_unpacklo_epi8(cb, zero), _mm_unpacklo_epi8(cr, zero)};
}

// Saturates and stores 16 pixels from pixel x.
template <RgbOrder O, AlphaRule A>
inline void store16(const PackedDst<O, A>& d, std::ptrdiff_t x, const sse2::Rgb16EO& p) {
    if constexpr (A == AlphaRule::fill)
        sse2::storeC4x16<O>(d.p + 4 * x, p, _mm_set1_epi8(static_cast<char>(d.alpha)));
    else
        sse2::storeC3x16<O>(d.p + 3 * x, p);
}
inline void store16(const PlanarDst& d, std::ptrdiff_t x, const sse2::Rgb16EO& p) {
    sse2::storePlanes16(d.r + x, d.g + x, d.b + x, p);
}

// Packed pairs to three-byte pixels: the lanes may take the pairs in parity
// order, which the unpacking gives as cheaply and the store packs with fewer
// shuffles.
template <class Src, class Dst>
inline constexpr bool ParityPairs = false;
template <Order422 Oi, RgbOrder O>
inline constexpr bool ParityPairs<Packed422Src<Oi>, PackedDst<O, AlphaRule::none>> = true;

template <Order422 O>
inline Ycc422x16 load16ParityOrder(const Packed422Src<O>& s, std::ptrdiff_t x) {
    __m128i c[4];
    sse2::groupBytes4x8ParityOrder(s.p + 2 * x, c);
    return Ycc422x16{c[O.y0], c[O.y1], c[O.cb], c[O.cr]};
}

template <RgbOrder O>
inline void storeParity16(const PackedDst<O, AlphaRule::none>& d, std::ptrdiff_t x, const sse2::Rgb16EO& p) {
    sse2::storeC3x16ParityPairs<O>(d.p + 3 * x, p);
}

template <class Inv, class Src, class Dst>
inline void row422Sse2(const Src& s, const Dst& d, int width) {
    using Core = sse2::InverseSse2<Inv::set, Inv::rounding>;
    std::ptrdiff_t x = 0;
    for (; x + 16 <= width; x += 16) {
        if constexpr (ParityPairs<Src, Dst>) {
            const Ycc422x16 in = load16ParityOrder(s, x);
            const sse2::Chroma16 c = Core::chroma8(in.cb, in.cr);
            storeParity16(d, x, Core::combine16(in.yEven, in.yOdd, c, c));
        } else {
            const Ycc422x16 in = load16(s, x);
            const sse2::Chroma16 c = Core::chroma8(in.cb, in.cr);
            store16(d, x, Core::combine16(in.yEven, in.yOdd, c, c));
        }
    }
    convertPairs422<Inv>(s, d, x / 2, width / 2);
    convertOddPixel422<Inv>(s, d, width);
}

}  // namespace vzt::inv422
