// Bit-depth reduction without dithering: every sample goes to the level
// nearest to it as a fraction u of the full scale, and that level's fraction
// of the destination's full scale is written, rounded.
//
// The 16-bit sources take the level below u and step up when the remainder
// exceeds half a level; the 8u and float sources round L1 × u at once and
// correct the rare case where that leaves u more than half a level above.
#include <array>
#include <cstring>

#include "frame/rows.h"
#include "reduce/drivers.h"
#include "reduce/ordered_sse2.h"

namespace vzt::reduce {

namespace {

struct NoneScale {
    float L1, l, m;  // L1, 1/L1 and half of it, single precision
};

// One sample, exactly as the formula is written (single precision throughout).
template <class P>
typename P::Dst noneSample(typename P::Src s, const NoneScale& c) {
    constexpr float full = static_cast<float>(P::dstFull);
    float u;
    if constexpr (P::floatSrc) {
        if (s > 1.0f) return P::store(P::dstFull);
        if (!(s >= 0.0f)) return P::store(0);  // below 0 or not a number
        u = s;
    } else {
        u = P::value(s) / static_cast<float>(P::byteSrc ? 255 : 65535);
    }
    const int k = P::wordSrc ? static_cast<int>(c.L1 * u) : static_cast<int>(c.L1 * u + 0.5f);
    float w = static_cast<float>(k) * c.l;
    if (u - w > c.m) w = w + c.l;
    return P::store(saturate(static_cast<int>(w * full + 0.5f), P::dstFull));
}

// Rows take byte steps, so a 16-bit or float row may start at any byte:
// samples are moved with memcpy (or unaligned vector loads).
template <class P, class Map>
void rowReduceBitsNone(const typename P::Src* s, typename P::Dst* d, std::ptrdiff_t width, Layout layout,
                       const Map& map) {
    using S = typename P::Src;
    using D = typename P::Dst;
    const int channels = channelsOf(layout), stride = strideOf(layout);
    for (std::ptrdiff_t x = 0; x < width; ++x, s += stride, d += stride)
        for (int c = 0; c < channels; ++c) {
            S v;
            std::memcpy(&v, s + c, sizeof(S));
            const D r = map(v);
            std::memcpy(d + c, &r, sizeof(D));
        }
}

// noneSample for four lanes: the same operations in the same order (a true
// division for the 16-bit sources); the results before the 16s offset.
template <class P>
inline __m128i noneSamples4(const typename P::Src* p, const NoneScale& c) {
    const __m128 full = _mm_set1_ps(static_cast<float>(P::dstFull));
    const __m128 v = orderedSse2::load4(p);
    __m128 u, t;
    if constexpr (P::floatSrc) {
        u = v;
        t = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(c.L1), u), _mm_set1_ps(0.5f));
    } else {
        u = _mm_div_ps(v, _mm_set1_ps(65535.0f));
        t = _mm_mul_ps(_mm_set1_ps(c.L1), u);
    }
    const __m128 l = _mm_set1_ps(c.l);
    __m128 w = _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(t)), l);
    w = _mm_add_ps(w, _mm_and_ps(_mm_cmpgt_ps(_mm_sub_ps(u, w), _mm_set1_ps(c.m)), l));  // w + l, or w + 0
    const __m128 x = _mm_add_ps(_mm_mul_ps(w, full), _mm_set1_ps(0.5f));
    __m128i r = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(x, _mm_setzero_ps()), full));
    if constexpr (P::floatSrc) {
        // Above 1: the top value; below 0 or not a number: the bottom value.
        const __m128i top = _mm_castps_si128(_mm_cmpgt_ps(v, _mm_set1_ps(1.0f)));
        const __m128i outside = _mm_or_si128(top, _mm_castps_si128(_mm_cmpnge_ps(v, _mm_setzero_ps())));
        r = _mm_or_si128(_mm_andnot_si128(outside, r), _mm_and_si128(top, _mm_set1_epi32(P::dstFull)));
    }
    return r;
}

template <class P>
void rowReduceBitsNone_sse2(const typename P::Src* s, typename P::Dst* d, std::ptrdiff_t width, Layout layout,
                            const NoneScale& c) {
    const auto map = [&](typename P::Src v) { return noneSample<P>(v, c); };
    std::ptrdiff_t x = 0;
    if (layout == Layout::ac4) {
        for (; x < width; ++x) {
            alignas(16) std::int32_t r[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(r), noneSamples4<P>(s + 4 * x, c));
            for (int ch = 0; ch < 3; ++ch) {
                const typename P::Dst out = P::store(r[ch]);
                std::memcpy(d + 4 * x + ch, &out, sizeof(out));
            }
        }
        return;
    }
    // Every sample of the row is reduced: take them four at a time in memory order.
    const int stride = strideOf(layout);
    const std::ptrdiff_t n = width * stride;
    std::ptrdiff_t i = 0;
    for (; i + 4 <= n; i += 4) orderedSse2::store4(d + i, noneSamples4<P>(s + i, c));
    rowReduceBitsNone<P>(s + i, d + i, n - i, Layout::c1, map);
}

}  // namespace

template <class P>
VztStatus roiReduceBitsNone(const typename P::Src* pSrc, int srcStep, typename P::Dst* pDst, int dstStep,
                            VztiRegionSize roi, int L1, Layout layout) {
    NoneScale c;
    c.L1 = static_cast<float>(L1);
    c.l = 1.0f / c.L1;
    c.m = 0.5f * c.l;
    if constexpr (P::byteSrc) {
        // An 8-bit sample has 256 values: tabulate the formula once per call.
        std::array<Vzt8u, 256> table;
        for (int v = 0; v < 256; ++v) table[v] = noneSample<P>(static_cast<Vzt8u>(v), c);
        const auto map = [&](Vzt8u s) { return table[s]; };
        for (std::ptrdiff_t y = 0; y < roi.height; ++y)
            rowReduceBitsNone<P>(rowAt(pSrc, y, srcStep), rowAt(pDst, y, dstStep), roi.width, layout, map);
    } else {
        for (std::ptrdiff_t y = 0; y < roi.height; ++y)
            rowReduceBitsNone_sse2<P>(rowAt(pSrc, y, srcStep), rowAt(pDst, y, dstStep), roi.width, layout, c);
    }
    return vztStatusOk;
}

#define VZT_INSTANTIATE(P)                                                                                   \
    template VztStatus roiReduceBitsNone<P>(const P::Src*, int, P::Dst*, int, VztiRegionSize, int, Layout);
VZT_REDUCE_FOR_EACH_PAIR(VZT_INSTANTIATE)
#undef VZT_INSTANTIATE

}  // namespace vzt::reduce
