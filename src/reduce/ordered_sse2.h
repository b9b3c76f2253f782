// SSE2 twin of the ordered-dithering row: four samples a vector, each lane
// computing the single-sample formula of quantiseOrdered with the same
// single-precision operations in the same order. Saturation is applied to
// the float value before the conversion, which gives the same integers as
// saturating after it for every value these rows produce.
#pragma once

#include <emmintrin.h>

#include <cstring>

#include "reduce/ordered.h"

namespace vzt::reduce {

namespace orderedSse2 {

// Four samples on the working scale.
template <class S>
inline __m128 load4(const S* p) {
    if constexpr (std::is_same_v<S, float>) {
        return _mm_loadu_ps(p);
    } else if constexpr (sizeof(S) == 2) {
        __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        if constexpr (std::is_same_v<S, std::int16_t>) w = _mm_xor_si128(w, _mm_set1_epi16(-32768));  // s + 32768
        return _mm_cvtepi32_ps(_mm_unpacklo_epi16(w, _mm_setzero_si128()));
    } else {
        std::int32_t b;
        std::memcpy(&b, p, 4);
        const __m128i z = _mm_setzero_si128();
        return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(b), z), z));
    }
}

// Stores four results r (0..dstFull) in the destination's form.
template <class D>
inline void store4(D* p, __m128i r) {
    if constexpr (sizeof(D) == 1) {
        const __m128i w = _mm_packs_epi32(r, r);
        const std::int32_t b = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
        std::memcpy(p, &b, 4);
    } else {
        // r − 32768 fits a signed 16-bit lane; 16u adds the 32768 back.
        __m128i w = _mm_packs_epi32(_mm_sub_epi32(r, _mm_set1_epi32(32768)), _mm_setzero_si128());
        if constexpr (std::is_same_v<D, std::uint16_t>) w = _mm_xor_si128(w, _mm_set1_epi16(-32768));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), w);
    }
}

template <class P>
struct Consts {
    __m128 step, inv, M, full;
    explicit Consts(const Scale& s)
        : step(_mm_set1_ps(s.step)),
          inv(_mm_set1_ps(s.inv)),
          M(_mm_set1_ps(static_cast<float>(s.M))),
          full(_mm_set1_ps(static_cast<float>(P::dstFull))) {}
};

// quantiseOrdered for four lanes; the results before the 16s offset.
template <class P>
inline __m128i quantise4(__m128 v, __m128 T, const Consts<P>& c) {
    if constexpr (P::floatSrc) v = _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(-1.0f)), _mm_set1_ps(2.0f));
    const __m128i k = _mm_cvttps_epi32(_mm_mul_ps(v, c.inv));
    const __m128 q = _mm_mul_ps(_mm_cvtepi32_ps(k), c.step);
    const __m128 up = _mm_cmpgt_ps(_mm_sub_ps(v, q), T);
    const __m128 zero = _mm_setzero_ps();
    if constexpr (P::byteSrc) {
        // (k × M) >> 8: the product is exact in single precision (below 2^24).
        const __m128 kM = _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(k, _mm_castps_si128(up))), c.M);
        return _mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(kM, _mm_set1_ps(0.00390625f)), _mm_set1_ps(255.0f)));
    } else {
        const __m128 qUp = _mm_add_ps(q, _mm_and_ps(up, c.step));
        if constexpr (P::floatSrc) {
            const __m128 x = _mm_add_ps(_mm_mul_ps(qUp, c.full), _mm_set1_ps(0.5f));
            return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(x, zero), c.full));
        } else {
            const __m128 x = _mm_add_ps(qUp, _mm_set1_ps(0.5f));
            const __m128i r = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(x, zero), _mm_set1_ps(65535.0f)));
            return sizeof(typename P::Dst) == 1 ? _mm_srli_epi32(r, 8) : r;
        }
    }
}

}  // namespace orderedSse2

template <class P, class Threshold>
void rowReduceBitsBayer_sse2(const typename P::Src* s, typename P::Dst* d, std::ptrdiff_t width, Layout layout,
                             const Scale& sc, const Threshold& threshold) {
    using namespace orderedSse2;
    const Consts<P> c(sc);
    std::ptrdiff_t x = 0;
    switch (layout) {
        case Layout::c1:
            for (; x + 4 <= width; x += 4) {
                const __m128 T = _mm_setr_ps(threshold(x), threshold(x + 1), threshold(x + 2), threshold(x + 3));
                store4(d + x, quantise4<P>(load4(s + x), T, c));
            }
            break;
        case Layout::c3:
            // Four pixels are three vectors; their thresholds t0 t0 t0 t1 | t1 t1 t2 t2 | t2 t3 t3 t3.
            for (; x + 4 <= width; x += 4) {
                const float t0 = threshold(x), t1 = threshold(x + 1), t2 = threshold(x + 2), t3 = threshold(x + 3);
                store4(d + 3 * x, quantise4<P>(load4(s + 3 * x), _mm_setr_ps(t0, t0, t0, t1), c));
                store4(d + 3 * x + 4, quantise4<P>(load4(s + 3 * x + 4), _mm_setr_ps(t1, t1, t2, t2), c));
                store4(d + 3 * x + 8, quantise4<P>(load4(s + 3 * x + 8), _mm_setr_ps(t2, t3, t3, t3), c));
            }
            break;
        case Layout::c4:
            for (; x < width; ++x) store4(d + 4 * x, quantise4<P>(load4(s + 4 * x), _mm_set1_ps(threshold(x)), c));
            break;
        case Layout::ac4:
            // The fourth element is neither read into the result nor written.
            for (; x < width; ++x) {
                alignas(16) std::int32_t r[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(r),
                                quantise4<P>(load4(s + 4 * x), _mm_set1_ps(threshold(x)), c));
                for (int ch = 0; ch < 3; ++ch) d[4 * x + ch] = P::store(r[ch]);
            }
            break;
    }
    const int stride = strideOf(layout);
    rowReduceBitsBayer<P>(s + x * stride, d + x * stride, width - x, layout, sc,
                          [&](std::ptrdiff_t i) { return threshold(x + i); });
}

}  // namespace vzt::reduce
