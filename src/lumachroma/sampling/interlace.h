// Field-wise vertical chroma filters of the interlaced 4:2:2 ⇄ 4:2:0
// conversions: every output chroma row is a two-tap blend of two input
// chroma rows of its own field, d = (wa·a + wb·b + 2^(shift−1)) >> shift with
// wa + wb = 2^shift, so no result leaves 0..255.
#pragma once

#include <emmintrin.h>

#include <cstddef>

#include "vztkl.h"

namespace vzt::sampling {

struct Taps {
    int wa, wb, shift;
};
inline constexpr Taps taps31{3, 1, 2}, taps13{1, 3, 2};                        // 4:2:2 to 4:2:0
inline constexpr Taps taps53{5, 3, 3}, taps71{7, 1, 3}, taps17{1, 7, 3}, taps35{3, 5, 3};  // 4:2:0 to 4:2:2

// d[k·DS] = blend of a[k·SS] and b[k·SS], k < n.
template <int SS, int DS>
inline void rowBlend(const Vzt8u* a, const Vzt8u* b, Vzt8u* d, std::ptrdiff_t n, Taps t) {
    const int round = 1 << (t.shift - 1);
    for (std::ptrdiff_t k = 0; k < n; ++k)
        d[k * DS] = static_cast<Vzt8u>((t.wa * a[k * SS] + t.wb * b[k * SS] + round) >> t.shift);
}

// Twin of rowBlend for contiguous rows: 16 samples at a time in 16-bit lanes
// (at most 8·255 + 4, no overflow), then the scalar blend for the rest.
template <int SS, int DS>
inline void rowBlendSse2(const Vzt8u* a, const Vzt8u* b, Vzt8u* d, std::ptrdiff_t n, Taps t) {
    std::ptrdiff_t k = 0;
    if constexpr (SS == 1 && DS == 1) {
        const __m128i zero = _mm_setzero_si128(), wa = _mm_set1_epi16(static_cast<short>(t.wa)),
                      wb = _mm_set1_epi16(static_cast<short>(t.wb)),
                      round = _mm_set1_epi16(static_cast<short>(1 << (t.shift - 1)));
        const __m128i shift = _mm_cvtsi32_si128(t.shift);
        for (; k + 16 <= n; k += 16) {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
            const auto half = [&](__m128i x, __m128i y) {
                const __m128i s = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, wa), _mm_mullo_epi16(y, wb)), round);
                return _mm_srl_epi16(s, shift);
            };
            const __m128i lo = half(_mm_unpacklo_epi8(va, zero), _mm_unpacklo_epi8(vb, zero));
            const __m128i hi = half(_mm_unpackhi_epi8(va, zero), _mm_unpackhi_epi8(vb, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_packus_epi16(lo, hi));
        }
    }
    rowBlend<SS, DS>(a + k * SS, b + k * SS, d + k * DS, n - k, t);
}

}  // namespace vzt::sampling
