// Vector twins of the tone maps' sum and mapping row.
#include <emmintrin.h>

#include <cstddef>

#include "models/elements.h"
#include "models/tonemap/tonemap_stats.h"

namespace vzt::models::tonemap {

namespace {

inline double term(float x) { return x == x ? static_cast<double>(x) : 0.0; }

// Four samples with NaN lanes replaced by +0, and the count of the others
// added to cnt (a true comparison lane is −1).
inline __m128 numbers(const std::uint8_t* p, __m128i& cnt) {
    const __m128 v = _mm_loadu_ps(reinterpret_cast<const float*>(p));
    const __m128 ord = _mm_cmpord_ps(v, v);
    cnt = _mm_sub_epi32(cnt, _mm_castps_si128(ord));
    return _mm_and_ps(v, ord);
}

inline __m128d highPair(__m128 v) { return _mm_cvtps_pd(_mm_movehl_ps(v, v)); }

}  // namespace

// The partial sums of sumImage_32f_C1 two to a vector: (a0, a1), (a2, a3),
// (a4, a5), (a6, a7) take the even offsets (0, 2), (4, 6), (8, 10),
// (12, 14) of each block and (b0, b1) the odd pairs (1, 3), (5, 7), (9, 11),
// (13, 15) in turn; the fold adds (a0 + a2, a1 + a3) to (a4 + a6, a5 + a7)
// and then the two halves, as the scalar kernel does.
void sumImage_32f_C1_sse2(const Vzt32f* pSrc, int srcStep, VztiRegionSize size, double* pSum,
                          std::int64_t* pCount) {
    double e = 0.0, o = 0.0;
    std::int64_t count = 0;
    const std::ptrdiff_t w = size.width, pairs = w / 2;
    for (std::ptrdiff_t r = 0; r < size.height; ++r) {
        const std::uint8_t* row = byteRow(pSrc, r, srcStep);
        std::ptrdiff_t j = 0;
        if (pairs >= 8) {
            __m128d a01 = _mm_set_pd(0.0, e), a23 = _mm_setzero_pd(), a45 = _mm_setzero_pd(),
                    a67 = _mm_setzero_pd(), b = _mm_set_pd(0.0, o);
            __m128i cnt = _mm_setzero_si128();
            const std::ptrdiff_t blocks = pairs / 8;
            for (std::ptrdiff_t k = 0; k < blocks; ++k) {
                const std::uint8_t* p = row + 64 * k;
                const __m128 v0 = numbers(p, cnt), v1 = numbers(p + 16, cnt), v2 = numbers(p + 32, cnt),
                             v3 = numbers(p + 48, cnt);
                const __m128 ev0 = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 0, 2, 0));  // 0 2 4 6
                const __m128 ev1 = _mm_shuffle_ps(v2, v3, _MM_SHUFFLE(2, 0, 2, 0));  // 8 10 12 14
                const __m128 od0 = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 1, 3, 1));  // 1 3 5 7
                const __m128 od1 = _mm_shuffle_ps(v2, v3, _MM_SHUFFLE(3, 1, 3, 1));  // 9 11 13 15
                a01 = _mm_add_pd(a01, _mm_cvtps_pd(ev0));
                a23 = _mm_add_pd(a23, highPair(ev0));
                a45 = _mm_add_pd(a45, _mm_cvtps_pd(ev1));
                a67 = _mm_add_pd(a67, highPair(ev1));
                b = _mm_add_pd(b, _mm_cvtps_pd(od0));
                b = _mm_add_pd(b, highPair(od0));
                b = _mm_add_pd(b, _mm_cvtps_pd(od1));
                b = _mm_add_pd(b, highPair(od1));
            }
            const __m128d f = _mm_add_pd(_mm_add_pd(a01, a23), _mm_add_pd(a45, a67));
            e = _mm_cvtsd_f64(f) + _mm_cvtsd_f64(_mm_unpackhi_pd(f, f));
            o = _mm_cvtsd_f64(b) + _mm_cvtsd_f64(_mm_unpackhi_pd(b, b));
            alignas(16) std::int32_t lanes[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), cnt);
            count += std::int64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
            j = 8 * blocks;
        }
        for (std::ptrdiff_t i = 2 * j; i < w; ++i) count += loadAt<float>(row, i) == loadAt<float>(row, i) ? 1 : 0;
        for (; j < pairs; ++j) {
            e += term(loadAt<float>(row, 2 * j));
            o += term(loadAt<float>(row, 2 * j + 1));
        }
        if (w % 2 != 0) e += term(loadAt<float>(row, w - 1));
    }
    *pSum = o + e;
    *pCount = count;
}

// min(255, v) keeps a NaN v (the second operand), max(·, 0) then turns it
// into 0; the truncating conversion of 0..255 and the packs are exact.
void mapRow_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, float e) {
    const __m128 ev = _mm_set1_ps(e), hi = _mm_set1_ps(255.0f), zero = _mm_setzero_ps();
    auto four = [&](const std::uint8_t* p) {
        const __m128 v = _mm_mul_ps(_mm_loadu_ps(reinterpret_cast<const float*>(p)), ev);
        return _mm_cvttps_epi32(_mm_max_ps(_mm_min_ps(hi, v), zero));
    };
    std::ptrdiff_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const std::uint8_t* p = src + 4 * x;
        const __m128i lo = _mm_packs_epi32(four(p), four(p + 16)), up = _mm_packs_epi32(four(p + 32), four(p + 48));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, up));
    }
    for (; x < n; ++x) dst[x] = mapSample(loadAt<float>(src, x), e);
}

}  // namespace vzt::models::tonemap
