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

// --- source shapes: luma bytes of each row and chroma terms of pixels x..x+15 ---

// 4:4:4 shapes give the pixels of x..x+15 (chroma per pixel); the others give
// the luma bytes of row r and the chroma terms of the step, one set for both
// pixel parities (chroma16) or one for each (chroma16EO).

inline int vectorEnd(const Planar444&, int n) { return n; }
template <class Core>
inline Rgb16EO pixels16(const Planar444& s, int x) {
    __m128i e[3], o[3];
    loadPlanes16EO(s.y + x, s.cb + x, s.cr + x, e, o);
    return Core::pixels16EO(e[0], o[0], e[1], o[1], e[2], o[2]);
}

inline int vectorEnd(const Packed444<3>&, int n) { return n; }
template <class Core>
inline Rgb16EO pixels16(const Packed444<3>& s, int x) {
    __m128i e[3], o[3];
    loadC3x16EO(s.p + 3 * x, e, o);
    return Core::pixels16EO(e[0], o[0], e[1], o[1], e[2], o[2]);
}

// Samples j..j+7 serve pixel pairs j..j+7: lane j for both parities.
inline int vectorEnd(const Planes420&, int n) { return n; }
template <class Core>
inline Chroma16 chroma16(const Planes420& s, int x) {
    const __m128i zero = _mm_setzero_si128();
    return Core::chroma8(_mm_unpacklo_epi8(load8(s.cb + x / 2), zero), _mm_unpacklo_epi8(load8(s.cr + x / 2), zero));
}
inline __m128i luma16(const Planes420& s, int r, int x) { return load16(s.y[r] + x); }

template <bool CrFirst>
inline int vectorEnd(const Pairs420<CrFirst>&, int n) {
    return n;
}
template <class Core, bool CrFirst>
inline Chroma16 chroma16(const Pairs420<CrFirst>& s, int x) {
    __m128i first, second;
    evenOddBytes(load16(s.c + x), first, second);
    return Core::chroma8(CrFirst ? second : first, CrFirst ? first : second);
}
template <bool CrFirst>
inline __m128i luma16(const Pairs420<CrFirst>& s, int r, int x) {
    return load16(s.y[r] + x);
}

// The vector reads samples j..j+8 and may not cover the last pair.
inline int vectorEnd(const Filtered420& s, int) { return 2 * s.pairs - 2; }
template <class Core>
inline void chroma16EO(const Filtered420& s, int x, Chroma16& even, Chroma16& odd) {
    const __m128i zero = _mm_setzero_si128();
    const int j = x / 2;
    const __m128i cb = load8(s.cb + j), cr = load8(s.cr + j);
    const __m128i cbNext = _mm_avg_epu8(cb, load8(s.cb + j + 1)), crNext = _mm_avg_epu8(cr, load8(s.cr + j + 1));
    even = Core::chroma8(_mm_unpacklo_epi8(cb, zero), _mm_unpacklo_epi8(cr, zero));
    odd = Core::chroma8(_mm_unpacklo_epi8(cbNext, zero), _mm_unpacklo_epi8(crNext, zero));
}
inline __m128i luma16(const Filtered420& s, int r, int x) { return load16(s.y[r] + x); }

// Whole vectors stay within the full groups. Lane i of either parity is
// pixel 2i or 2i + 1, both in group i / 2.
inline int vectorEnd(const Planes411& s, int) { return 4 * (s.last + 1); }
template <class Core>
inline Chroma16 chroma16(const Planes411& s, int x) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i cb = load4(s.cb + x / 4), cr = load4(s.cr + x / 4);
    return Core::chroma8(_mm_unpacklo_epi8(_mm_unpacklo_epi8(cb, cb), zero),
                         _mm_unpacklo_epi8(_mm_unpacklo_epi8(cr, cr), zero));
}
inline __m128i luma16(const Planes411& s, int, int x) { return load16(s.y + x); }
// 32 pixels (8 groups) from x: each group's chroma terms computed once, lane
// j of `first` serving pixels x..x+15 and of `second` x+16..x+31 as above.
template <class Core>
inline void chroma32(const Planes411& s, int x, Chroma16& first, Chroma16& second) {
    const __m128i zero = _mm_setzero_si128();
    spreadLanes(Core::chroma8(_mm_unpacklo_epi8(load8(s.cb + x / 4), zero), _mm_unpacklo_epi8(load8(s.cr + x / 4), zero)),
                first, second);
}

// --- destinations ---------------------------------------------------------------

template <RgbOrder O>
inline void store16(const PackedRgbOut<O, AlphaRule::none>& d, int x, const Rgb16EO& p) {
    storeC3x16<O>(d.p + 3 * x, p);
}
template <RgbOrder O>
inline void store16(const PackedRgbOut<O, AlphaRule::fill>& d, int x, const Rgb16EO& p) {
    storeC4x16<O>(d.p + 4 * x, p, _mm_set1_epi8(static_cast<char>(d.alpha)));
}
inline void store16(const PlanarRgb& d, int x, const Rgb16EO& p) { storePlanes16(d.r + x, d.g + x, d.b + x, p); }

template <class Core, class S>
concept PerPixelVectorShape = requires(const S& s) { pixels16<Core>(s, 0); };
template <class Core, class S>
concept SharedChromaVectorShape = requires(const S& s) {
    chroma16<Core>(s, 0);
    luma16(s, 0, 0);
};
template <class Core, class S>
concept ParityChromaVectorShape = requires(const S& s, Chroma16& c) {
    chroma16EO<Core>(s, 0, c, c);
    luma16(s, 0, 0);
};

// Packed three-byte Y, Cb, Cr to packed three-byte RGB/BGR: pixel quads, no channel split.
template <class S, class D>
inline constexpr bool QuadPackedRow = false;
template <RgbOrder O>
inline constexpr bool QuadPackedRow<Packed444<3>, PackedRgbOut<O, AlphaRule::none>> = true;

template <class Core, class S>
concept SpreadChromaVectorShape = requires(const S& s, Chroma16& c) { chroma32<Core>(s, 0, c, c); };

template <InvCoefs C, InvRounding K, class S, class D>
concept HasVectorRow = requires(const S& s, const D& d, const Rgb16EO& p) {
    vectorEnd(s, 0);
    store16(d, 0, p);
} && (PerPixelVectorShape<InverseSse2<C, K>, S> || SharedChromaVectorShape<InverseSse2<C, K>, S> ||
      ParityChromaVectorShape<InverseSse2<C, K>, S>);

// The rows of a group from the chroma terms of the even and the odd pixels.
template <class Core, class S, class D>
inline void rows16(const S& s, const D* d, int x, const Chroma16& even, const Chroma16& odd) {
    for (int r = 0; r < S::rows; ++r) {
        __m128i ye, yo;
        evenOddBytes(luma16(s, r, x), ye, yo);
        store16(d[r], x, Core::combine16(ye, yo, even, odd));
    }
}

// Vector kernel: whole 16-pixel steps (first 32-pixel steps where chroma
// spans 32 pixels) up to the shape's vector end, then the scalar kernel for
// pixels up to `to`. The chroma terms of a step serve every row of the group.
template <InvCoefs C, InvRounding K, class S, class D>
void rowInverseSse2(const S& s, const D* d, int to) {
    using Core = InverseSse2<C, K>;
    const int end = vectorEnd(s, to);
    int x = 0;
    if constexpr (SpreadChromaVectorShape<Core, S>) {
        for (; x + 32 <= end; x += 32) {
            Chroma16 first, second;
            chroma32<Core>(s, x, first, second);
            rows16<Core>(s, d, x, first, first);
            rows16<Core>(s, d, x + 16, second, second);
        }
    }
    if constexpr (QuadPackedRow<S, D> && Core::lanes.ok) {
        if (end >= 16) {
            // The first step reads nothing before the row. The others step one
            // source pointer, two steps a round; the destination stays at a
            // fixed distance from it.
            const std::uint8_t* src = s.p;
            Core::template packedC3x16Lanes<D::order, true>(src, d[0].p);
            x = end / 16 * 16;
            const std::uint8_t* const srcEnd = src + 3 * x;
            std::uintptr_t apart = reinterpret_cast<std::uintptr_t>(d[0].p) - reinterpret_cast<std::uintptr_t>(src);
            asm("" : "+r"(apart));
            const auto to = [apart](const std::uint8_t* p) {
                return reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::uintptr_t>(p) + apart);
            };
            src += 48;
            if ((x / 16) % 2 == 0) {
                Core::template packedC3x16Lanes<D::order, false>(src, to(src));
                src += 48;
            }
            for (; src != srcEnd; src += 96) {
                Core::template packedC3x16Lanes<D::order, false>(src, to(src));
                Core::template packedC3x16Lanes<D::order, false>(src + 48, to(src + 48));
            }
        }
    }
    for (; x + 16 <= end; x += 16) {
        if constexpr (QuadPackedRow<S, D>) {
            Core::template packedC3x16<D::order>(s.p + 3 * x, d[0].p + 3 * x);
        } else if constexpr (PerPixelVectorShape<Core, S>) {
            store16(d[0], x, pixels16<Core>(s, x));
        } else if constexpr (SharedChromaVectorShape<Core, S>) {
            const Chroma16 c = chroma16<Core>(s, x);
            rows16<Core>(s, d, x, c, c);
        } else {
            Chroma16 even, odd;
            chroma16EO<Core>(s, x, even, odd);
            rows16<Core>(s, d, x, even, odd);
        }
    }
    rowInverse<C, K>(s, d, x, to);
}

}  // namespace vzt::sse2
