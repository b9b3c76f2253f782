// SSE2 twins of the row kernels of inverse_rows.h: 16 pixels per step for
// every row of the group, then the scalar kernel for the rest of the row.
// Nothing is read or written past the row: each shape says up to which pixel
// its whole vectors stay inside its planes (vectorEnd).
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "lumachroma/inverse_rows.h"
#include "lumachroma/inverse_sse2.h"

namespace vzt::sse2 {

inline __m128i load16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m128i load8(const std::uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline __m128i load4(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

// Chroma terms of 16 pixels (t[k] serves pixels 4k..4k+3) from 16 per-pixel
// Cb and Cr bytes.
template <class Core>
inline void termsPerPixel(__m128i cb, __m128i cr, ChromaTerms* t) {
    const __m128i zero = _mm_setzero_si128();
    Core::chroma8(_mm_unpacklo_epi8(cb, zero), _mm_unpacklo_epi8(cr, zero), t[0], t[1]);
    Core::chroma8(_mm_unpackhi_epi8(cb, zero), _mm_unpackhi_epi8(cr, zero), t[2], t[3]);
}

// Chroma terms of 16 pixels from 8 samples (16-bit lanes) that serve two pixels each.
template <class Core>
inline void termsPerPair(__m128i cb16, __m128i cr16, ChromaTerms* t) {
    ChromaTerms lo, hi;
    Core::chroma8(cb16, cr16, lo, hi);
    spreadPairs(lo, t[0], t[1]);
    spreadPairs(hi, t[2], t[3]);
}

// --- source shapes: luma bytes of each row and chroma terms of pixels x..x+15 ---

inline int vectorEnd(const Planar444&, int n) { return n; }
template <class Core>
inline void load16(const Planar444& s, int x, __m128i* y, ChromaTerms* t) {
    y[0] = load16(s.y + x);
    termsPerPixel<Core>(load16(s.cb + x), load16(s.cr + x), t);
}

inline int vectorEnd(const Packed444<3>&, int n) { return n; }
template <class Core>
inline void load16(const Packed444<3>& s, int x, __m128i* y, ChromaTerms* t) {
    __m128i cb, cr;
    loadC3x16(s.p + 3 * x, y[0], cb, cr);
    termsPerPixel<Core>(cb, cr, t);
}

inline int vectorEnd(const Planes420&, int n) { return n; }
template <class Core>
inline void load16(const Planes420& s, int x, __m128i* y, ChromaTerms* t) {
    const __m128i zero = _mm_setzero_si128();
    y[0] = load16(s.y[0] + x);
    y[1] = load16(s.y[1] + x);
    termsPerPair<Core>(_mm_unpacklo_epi8(load8(s.cb + x / 2), zero), _mm_unpacklo_epi8(load8(s.cr + x / 2), zero), t);
}

template <bool CrFirst>
inline int vectorEnd(const Pairs420<CrFirst>&, int n) {
    return n;
}
template <class Core, bool CrFirst>
inline void load16(const Pairs420<CrFirst>& s, int x, __m128i* y, ChromaTerms* t) {
    y[0] = load16(s.y[0] + x);
    y[1] = load16(s.y[1] + x);
    const __m128i c = load16(s.c + x);
    const __m128i first = _mm_and_si128(c, _mm_set1_epi16(0x00FF)), second = _mm_srli_epi16(c, 8);
    termsPerPair<Core>(CrFirst ? second : first, CrFirst ? first : second, t);
}

// The vector reads samples j..j+8 and may not cover the last pair.
inline int vectorEnd(const Filtered420& s, int) { return 2 * s.pairs - 2; }
template <class Core>
inline void load16(const Filtered420& s, int x, __m128i* y, ChromaTerms* t) {
    y[0] = load16(s.y[0] + x);
    y[1] = load16(s.y[1] + x);
    const int j = x / 2;
    const __m128i cb = load8(s.cb + j), cr = load8(s.cr + j);
    termsPerPixel<Core>(_mm_unpacklo_epi8(cb, _mm_avg_epu8(cb, load8(s.cb + j + 1))),
                        _mm_unpacklo_epi8(cr, _mm_avg_epu8(cr, load8(s.cr + j + 1))), t);
}

// Whole vectors stay within the full groups.
inline int vectorEnd(const Planes411& s, int) { return 4 * (s.last + 1); }
template <class Core>
inline void load16(const Planes411& s, int x, __m128i* y, ChromaTerms* t) {
    y[0] = load16(s.y + x);
    __m128i cb = load4(s.cb + x / 4), cr = load4(s.cr + x / 4);
    cb = _mm_unpacklo_epi8(cb, cb);
    cr = _mm_unpacklo_epi8(cr, cr);
    termsPerPixel<Core>(_mm_unpacklo_epi16(cb, cb), _mm_unpacklo_epi16(cr, cr), t);
}

// --- destinations ---------------------------------------------------------------

template <RgbOrder O>
inline void store16(const PackedRgb<O, AlphaRule::none>& d, int x, __m128i r, __m128i g, __m128i b) {
    storeC3x16<O>(d.p + 3 * x, r, g, b);
}
template <RgbOrder O>
inline void store16(const PackedRgb<O, AlphaRule::fill>& d, int x, __m128i r, __m128i g, __m128i b) {
    storeC4x16<O>(d.p + 4 * x, r, g, b, _mm_set1_epi8(static_cast<char>(d.alpha)));
}
inline void store16(const PlanarRgb& d, int x, __m128i r, __m128i g, __m128i b) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d.r + x), r);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d.g + x), g);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d.b + x), b);
}

template <InvCoefs C, InvRounding K, class S, class D>
concept HasVectorRow = requires(const S& s, const D& d, __m128i* y, ChromaTerms* t, __m128i v) {
    vectorEnd(s, 0);
    load16<InverseSse2<C, K>>(s, 0, y, t);
    store16(d, 0, v, v, v);
};

// Vector kernel: whole 16-pixel steps up to the shape's vector end, then the
// scalar kernel for pixels up to `to`.
template <InvCoefs C, InvRounding K, class S, class D>
void rowInverseSse2(const S& s, const D* d, int to) {
    using Core = InverseSse2<C, K>;
    const __m128i zero = _mm_setzero_si128();
    const int end = vectorEnd(s, to);
    int x = 0;
    for (; x + 16 <= end; x += 16) {
        __m128i y[S::rows];
        ChromaTerms t[4];
        load16<Core>(s, x, y, t);
        for (int r = 0; r < S::rows; ++r) {
            __m128i l0, l1, l2, l3, r0, g0, b0, r1, g1, b1;
            Core::luma8(_mm_unpacklo_epi8(y[r], zero), l0, l1);
            Core::luma8(_mm_unpackhi_epi8(y[r], zero), l2, l3);
            Core::combine8(l0, l1, t[0], t[1], r0, g0, b0);
            Core::combine8(l2, l3, t[2], t[3], r1, g1, b1);
            store16(d[r], x, _mm_packus_epi16(r0, r1), _mm_packus_epi16(g0, g1), _mm_packus_epi16(b0, b1));
        }
    }
    rowInverse<C, K>(s, d, x, to);
}

}  // namespace vzt::sse2
