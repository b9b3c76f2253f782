// SSE2 twin of the filtered CbYCr 4:2:2 row (RGB C3 to CbYCr C2, with or
// without the forward transfer table): 8 pairs per step.
//
// The chroma of pair j is floor(C(P0) / 2) + q + floor(C(P1) / 4), shifted by
// 16 with the filter's add constant, where q is floor(C(P1) / 4) of pair
// j − 1 (0 for the first pair). The weighted sums C are exact int32 lanes;
// the quarter terms of 8 pairs are moved up by one lane to give each pair the
// q of its left neighbour, the lane that falls out carried to the next step.
// The scalar row finishes the row (it takes q from the pixel left of its
// first pair) and converts the lone pixel of an odd width. SSE2 has no table
// lookup: the transfer-table form looks each byte up with a scalar load and
// inserts it straight into its 16-bit lane (faster here than mapping the
// bytes into a buffer and loading that).
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "lumachroma/forward422.h"
#include "lumachroma/forward422_sse2.h"
#include "lumachroma/forward_sse2.h"

namespace vzt {

namespace sse2 {

// kR·r + kG·g + kB·b of 8 lanes as exact int32: lanes 0..3 in lo, 4..7 in hi.
template <std::int32_t KR, std::int32_t KG, std::int32_t KB>
inline void weightedSum32(const Rgb16& c, __m128i& lo, __m128i& hi) {
    using S = detail::MaddSplit<KR, KG, KB>;
    const __m128i wRG = _mm_set1_epi32(detail::pairWeights(S::wr, S::wg));
    const __m128i wBX = _mm_set1_epi32(detail::pairWeights(S::wb, S::wx));
    const __m128i x = S::partner == 0 ? c.r : (S::partner == 1 ? c.g : c.b);
    lo = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(c.r, c.g), wRG),
                       _mm_madd_epi16(_mm_unpacklo_epi16(c.b, x), wBX));
    hi = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(c.r, c.g), wRG),
                       _mm_madd_epi16(_mm_unpackhi_epi16(c.b, x), wBX));
}

// One chroma channel of 8 pairs; `carry` holds the previous step's quarter
// terms (lane 3 is the q of this step's first pair) and receives this step's.
template <std::int32_t KR, std::int32_t KG, std::int32_t KB>
inline __m128i filteredChroma8(const EvenOdd& p, __m128i& carry) {
    __m128i e0, e1, o0, o1;
    weightedSum32<KR, KG, KB>(p.even, e0, e1);
    weightedSum32<KR, KG, KB>(p.odd, o0, o1);
    const __m128i q0 = _mm_srai_epi32(o0, 2), q1 = _mm_srai_epi32(o1, 2);
    const __m128i left0 = _mm_or_si128(_mm_slli_si128(q0, 4), _mm_srli_si128(carry, 12));
    const __m128i left1 = _mm_or_si128(_mm_slli_si128(q1, 4), _mm_srli_si128(q0, 12));
    carry = q1;
    const __m128i add = _mm_set1_epi32(kFilterAdd);
    const __m128i s0 = _mm_add_epi32(_mm_add_epi32(_mm_srai_epi32(e0, 1), left0), _mm_add_epi32(q0, add));
    const __m128i s1 = _mm_add_epi32(_mm_add_epi32(_mm_srai_epi32(e1, 1), left1), _mm_add_epi32(q1, add));
    return _mm_packs_epi32(_mm_srai_epi32(s0, 16), _mm_srai_epi32(s1, 16));
}

}  // namespace sse2

inline namespace forward422 {

// 16 pixels from pixel x on as even and odd R, G, B lanes: loaded from the
// row, or (transfer-table form) each byte looked up with a scalar load and
// inserted into its lane, which also does the deinterleaving.
inline sse2::EvenOdd loadFiltered16(const PackedReader<RgbC3>& src, std::ptrdiff_t x) {
    return sse2::loadRgb16<3, false>(src.row + 3 * x);
}
template <std::size_t... L>
inline __m128i mappedLanes8(const std::uint8_t* s, std::index_sequence<L...>) {
    __m128i v = _mm_setzero_si128();
    ((v = _mm_insert_epi16(v, gammaFwdTable8u[s[6 * L]], L)), ...);
    return v;
}
inline sse2::EvenOdd loadFiltered16(const GammaRgbC3Reader& src, std::ptrdiff_t x) {
    const std::uint8_t* s = src.row + 3 * x;
    constexpr auto lanes = std::make_index_sequence<8>{};
    return sse2::EvenOdd{{mappedLanes8(s, lanes), mappedLanes8(s + 1, lanes), mappedLanes8(s + 2, lanes)},
                         {mappedLanes8(s + 3, lanes), mappedLanes8(s + 4, lanes), mappedLanes8(s + 5, lanes)}};
}

template <Variant422 V, class Src, class Dst>
void rowRGBToCbYCr422Filtered_sse2(const Src& src, const Dst& dst, int width) {
    static_assert(V.chroma == PairChroma::filtered && V.sat == Sat::none);
    constexpr FwdCoefs c = V.set;
    __m128i qCb = _mm_setzero_si128(), qCr = _mm_setzero_si128();
    std::ptrdiff_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const sse2::EvenOdd p = loadFiltered16(src, x);
        const __m128i y0 = sse2::fixedSum8<c.yR, c.yG, c.yB, V.y0Add, 16>(p.even.r, p.even.g, p.even.b);
        const __m128i y1 = sse2::fixedSum8<c.yR, c.yG, c.yB, V.y1Add, 16>(p.odd.r, p.odd.g, p.odd.b);
        const __m128i cb = sse2::filteredChroma8<c.cbR, c.cbG, c.cbB>(p, qCb);
        const __m128i cr = sse2::filteredChroma8<c.crR, c.crG, c.crB>(p, qCr);
        store8Pairs(dst, x / 2, y0, y1, cb, cr);
    }
    rowRGBTo422<V>(src, dst, width, x / 2);
}

// Row kernels of the two exports, in the C2 call shape.
template <class Src>
void rowRGBToCbYCr422Filtered_8u_C3C2_sse2(const std::uint8_t* src, std::uint8_t* dst, int width) {
    rowRGBToCbYCr422Filtered_sse2<kBt601Filtered>(Src{src}, CbYCr422C2{dst}, width);
}

}  // namespace forward422

}  // namespace vzt
