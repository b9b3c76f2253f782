// SSE2 twins of the 8u gray kernel, bit-identical to rowColorToGray_8u. Each
// pixel goes to one int32 lane of 16-bit words; two _mm_madd_epi16 (the even
// and the odd bytes of the lanes) form the exact weighted sum, the rounding term is added, an
// arithmetic shift by 15 follows, and the two packs saturate to 0..255 (the
// signed pack is exact for these sums, the unsigned one clamps like the
// scalar kernel). Whole groups of 16 pixels, then the scalar kernel on the
// rest of the row: nothing is read or written past the row.
//
// Weights that fit int16 enter the madds as they are. A weight in
// 32768..65535 (or -65536..-32769) enters as w ∓ 65536, and ±65536·s is
// added back as (Σ q·s) << 16 from a second pair of madds with q = ±1.
#include <emmintrin.h>

#include "models/gray/gray_rows.h"

namespace vzt::models {

namespace {

constexpr std::int32_t pairWeights(std::int32_t lo, std::int32_t hi) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(hi) << 16) | (static_cast<std::uint32_t>(lo) & 0xFFFFu));
}

constexpr int wrapOf(std::int32_t w) { return w > 32767 ? 1 : (w < -32768 ? -1 : 0); }

constexpr bool narrow(const GrayWeights8u& k) {
    return wrapOf(k.w[0]) == 0 && wrapOf(k.w[1]) == 0 && wrapOf(k.w[2]) == 0;
}

// One int32 lane a pixel, in one of two byte layouts: (r, g, b, x), whose
// words are (r, b) in the even bytes and (g, x) in the odd ones, or
// (x, r, g, b), whose even-byte words are (x, g) and odd-byte words (r, b);
// x takes weight 0. Each lane gets the weights of its layout.
struct LaneWeights {
    std::int32_t even, odd;
};
constexpr LaneWeights rgbxWeights(std::int32_t w0, std::int32_t w1, std::int32_t w2) {
    return {pairWeights(w0, w2), pairWeights(w1, 0)};
}
constexpr LaneWeights xrgbWeights(std::int32_t w0, std::int32_t w1, std::int32_t w2) {
    return {pairWeights(0, w1), pairWeights(w0, w2)};
}

template <bool Wide>
struct GrayMadd {
    __m128i even, odd, qEven, qOdd;
    // Lanes 0 and 2 take layout `first`, lanes 1 and 3 layout `second`.
    template <class Layout>
    GrayMadd(const GrayWeights8u& k, Layout first, Layout second) {
        const int q0 = wrapOf(k.w[0]), q1 = wrapOf(k.w[1]), q2 = wrapOf(k.w[2]);
        const std::int32_t v0 = k.w[0] - 65536 * q0, v1 = k.w[1] - 65536 * q1, v2 = k.w[2] - 65536 * q2;
        const LaneWeights a = first(v0, v1, v2), b = second(v0, v1, v2);
        const LaneWeights qa = first(q0, q1, q2), qb = second(q0, q1, q2);
        even = _mm_set_epi32(b.even, a.even, b.even, a.even);
        odd = _mm_set_epi32(b.odd, a.odd, b.odd, a.odd);
        qEven = _mm_set_epi32(qb.even, qa.even, qb.even, qa.even);
        qOdd = _mm_set_epi32(qb.odd, qa.odd, qb.odd, qa.odd);
    }

    // Four pixel lanes as 4 int32 results, shifted right by 15.
    __m128i gray4(__m128i v) const {
        const __m128i e = _mm_and_si128(v, _mm_set1_epi16(0x00FF));
        const __m128i o = _mm_srli_epi16(v, 8);
        __m128i s = _mm_add_epi32(_mm_madd_epi16(e, even), _mm_madd_epi16(o, odd));
        if constexpr (Wide)
            s = _mm_add_epi32(s, _mm_slli_epi32(_mm_add_epi32(_mm_madd_epi16(e, qEven), _mm_madd_epi16(o, qOdd)), 16));
        return _mm_srai_epi32(_mm_add_epi32(s, _mm_set1_epi32(16384)), 15);
    }
};

// Four three-byte pixels at p as lanes without byte shuffles: the 8 bytes at
// p − 1 hold pixel 0 as (x, r, g, b) and pixel 1 as (r, g, b, x), the 8 bytes
// at p + 5 pixels 2 and 3 the same way. Reads p[-1..12].
inline __m128i rgbLanes4(const std::uint8_t* p) {
    return _mm_castps_si128(_mm_loadh_pi(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p - 1))),
                                         reinterpret_cast<const __m64*>(p + 5)));
}

inline __m128i rgbaLanes4(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// 16 pixels a step. The three-byte loads reach one byte before and one past
// each group, so that loop runs from pixel 1 to at least one pixel before
// the end; the scalar kernel takes the rest.
template <int Channels, bool Wide>
void grayRow(const std::uint8_t* s, std::uint8_t* d, int width, const GrayWeights8u& k) {
    const GrayMadd<Wide> m = Channels == 3 ? GrayMadd<Wide>(k, xrgbWeights, rgbxWeights)
                                           : GrayMadd<Wide>(k, rgbxWeights, rgbxWeights);
    constexpr int first = Channels == 3 ? 1 : 0, reach = Channels == 3 ? 17 : 16;
    const auto lanes = [](const std::uint8_t* p) { return Channels == 3 ? rgbLanes4(p) : rgbaLanes4(p); };
    int x = 0;
    if (width >= first + reach) {
        rowColorToGray_8u<Channels>(s, d, first, k);
        for (x = first; x + reach <= width; x += 16) {
            const std::uint8_t* p = s + Channels * x;
            const __m128i a = _mm_packs_epi32(m.gray4(lanes(p)), m.gray4(lanes(p + 4 * Channels)));
            const __m128i b = _mm_packs_epi32(m.gray4(lanes(p + 8 * Channels)), m.gray4(lanes(p + 12 * Channels)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(a, b));
        }
    }
    rowColorToGray_8u<Channels>(s + Channels * x, d + x, width - x, k);
}

template <int Channels>
void grayRowAny(const std::uint8_t* s, std::uint8_t* d, int width, const GrayWeights8u& k) {
    if (narrow(k))
        grayRow<Channels, false>(s, d, width, k);
    else
        grayRow<Channels, true>(s, d, width, k);
}

}  // namespace

void rowColorToGray_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, int width, const GrayWeights8u& k) {
    grayRowAny<3>(s, d, width, k);
}

void rowColorToGray_8u_AC4_sse2(const std::uint8_t* s, std::uint8_t* d, int width, const GrayWeights8u& k) {
    grayRowAny<4>(s, d, width, k);
}

}  // namespace vzt::models
