// SSE2 twins of the 8u gray kernel: the Q15 weighted sum of each pixel in
// exact int32 lanes by two _mm_madd_epi16, an arithmetic shift by 15 and
// saturation to 0..255 by the two packs (packs to int16 is exact here, the
// unsigned pack then clamps like the scalar kernel). Whole groups of 16
// pixels, then the scalar kernel on the rest of the row: nothing is read or
// written past the row.
#include <emmintrin.h>

#include "lumachroma/forward_sse2.h"
#include "models/gray/gray_rows.h"

namespace vzt::models {

namespace {

constexpr std::int32_t pairWeights(std::int32_t lo, std::int32_t hi) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(hi) << 16) | (static_cast<std::uint32_t>(lo) & 0xFFFFu));
}

constexpr std::int16_t kRound = 16384;

// (r·w0 + g·w1) + (b·w2 + 1·16384) for the 8 pixels of int16 lanes r, g, b,
// shifted right by 15, as 8 int16 lanes.
struct GrayMadd3 {
    __m128i rg, b1;
    explicit GrayMadd3(const GrayWeights8u& k)
        : rg(_mm_set1_epi32(pairWeights(k.w[0], k.w[1]))), b1(_mm_set1_epi32(pairWeights(k.w[2], kRound))) {}

    __m128i gray8(__m128i r, __m128i g, __m128i b) const {
        const __m128i one = _mm_set1_epi16(1);
        const __m128i lo = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(r, g), rg),
                                         _mm_madd_epi16(_mm_unpacklo_epi16(b, one), b1));
        const __m128i hi = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(r, g), rg),
                                         _mm_madd_epi16(_mm_unpackhi_epi16(b, one), b1));
        return _mm_packs_epi32(_mm_srai_epi32(lo, 15), _mm_srai_epi32(hi, 15));
    }
};

// Four-byte pixels: the (r, b) and (g, alpha) words of each pixel; alpha
// takes weight 0 and the rounding term is added after the madds.
struct GrayMadd4 {
    __m128i rb, g0;
    explicit GrayMadd4(const GrayWeights8u& k)
        : rb(_mm_set1_epi32(pairWeights(k.w[0], k.w[2]))), g0(_mm_set1_epi32(pairWeights(k.w[1], 0))) {}

    // 4 pixels (16 bytes) as 4 int32 results, shifted right by 15.
    __m128i gray4(const std::uint8_t* p) const {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i e = _mm_and_si128(v, _mm_set1_epi16(0x00FF));
        const __m128i o = _mm_srli_epi16(v, 8);
        const __m128i s = _mm_add_epi32(_mm_madd_epi16(e, rb), _mm_madd_epi16(o, g0));
        return _mm_srai_epi32(_mm_add_epi32(s, _mm_set1_epi32(kRound)), 15);
    }
};

}  // namespace

void rowColorToGray_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, int width, const GrayWeights8u& k) {
    const GrayMadd3 m(k);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const sse2::EvenOdd p = sse2::loadRgb16<3, false>(s + 3 * x);
        const __m128i even = m.gray8(p.even.r, p.even.g, p.even.b);
        const __m128i odd = m.gray8(p.odd.r, p.odd.g, p.odd.b);
        const __m128i eo = _mm_packus_epi16(even, odd);  // e0..e7, o0..o7
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_unpacklo_epi8(eo, _mm_srli_si128(eo, 8)));
    }
    rowColorToGray_8u<3>(s + 3 * x, d + x, width - x, k);
}

void rowColorToGray_8u_AC4_sse2(const std::uint8_t* s, std::uint8_t* d, int width, const GrayWeights8u& k) {
    const GrayMadd4 m(k);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const std::uint8_t* p = s + 4 * x;
        const __m128i a = _mm_packs_epi32(m.gray4(p), m.gray4(p + 16));
        const __m128i b = _mm_packs_epi32(m.gray4(p + 32), m.gray4(p + 48));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(a, b));
    }
    rowColorToGray_8u<4>(s + 4 * x, d + x, width - x, k);
}

}  // namespace vzt::models
