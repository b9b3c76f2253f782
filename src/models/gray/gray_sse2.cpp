// SSE2 twins of the 8u gray kernel, bit-identical to rowColorToGray_8u. Each
// pixel goes to one int32 lane as the words (r, b) and (g, x); two
// _mm_madd_epi16 form the exact weighted sum, the rounding term is added, an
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

// Weights of the (r, b) and (g, x) words; x takes weight 0.
template <bool Wide>
struct GrayMadd {
    __m128i rb, g0, qrb, qg0;
    explicit GrayMadd(const GrayWeights8u& k) {
        const int q0 = wrapOf(k.w[0]), q1 = wrapOf(k.w[1]), q2 = wrapOf(k.w[2]);
        rb = _mm_set1_epi32(pairWeights(k.w[0] - 65536 * q0, k.w[2] - 65536 * q2));
        g0 = _mm_set1_epi32(pairWeights(k.w[1] - 65536 * q1, 0));
        qrb = _mm_set1_epi32(pairWeights(q0, q2));
        qg0 = _mm_set1_epi32(pairWeights(q1, 0));
    }

    // Four pixels of (r, g, b, x) bytes as 4 int32 results, shifted right by 15.
    __m128i gray4(__m128i v) const {
        const __m128i e = _mm_and_si128(v, _mm_set1_epi16(0x00FF));
        const __m128i o = _mm_srli_epi16(v, 8);
        __m128i s = _mm_add_epi32(_mm_madd_epi16(e, rb), _mm_madd_epi16(o, g0));
        if constexpr (Wide)
            s = _mm_add_epi32(s, _mm_slli_epi32(_mm_add_epi32(_mm_madd_epi16(e, qrb), _mm_madd_epi16(o, qg0)), 16));
        return _mm_srai_epi32(_mm_add_epi32(s, _mm_set1_epi32(16384)), 15);
    }
};

// Four three-byte pixels at p as (r, g, b, x) lanes without byte shuffles:
// pixels 0, 1 from the 8 bytes at p and pixels 2, 3 from the 8 bytes at
// p + 6, one in each half of a register; a 64-bit shift by one byte moves
// the second pixel of each half to bytes 4..6 of that half. Reads p[0..13].
inline __m128i rgbLanes4(const std::uint8_t* p) {
    const __m128i u = _mm_castps_si128(
        _mm_loadh_pi(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))),
                     reinterpret_cast<const __m64*>(p + 6)));
    const __m128i keep = _mm_set_epi32(0, -1, 0, -1);  // lanes 0 and 2 as loaded
    return _mm_or_si128(_mm_and_si128(keep, u), _mm_andnot_si128(keep, _mm_slli_epi64(u, 8)));
}

inline __m128i rgbaLanes4(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// 16 pixels of Channels bytes; the three-byte loads reach 2 bytes past the
// group, so that loop stops one pixel earlier.
template <int Channels, bool Wide>
void grayRow(const std::uint8_t* s, std::uint8_t* d, int width, const GrayWeights8u& k) {
    const GrayMadd<Wide> m(k);
    constexpr int reach = Channels == 3 ? 17 : 16;
    const auto lanes = [](const std::uint8_t* p) { return Channels == 3 ? rgbLanes4(p) : rgbaLanes4(p); };
    int x = 0;
    for (; x + reach <= width; x += 16) {
        const std::uint8_t* p = s + Channels * x;
        const __m128i a = _mm_packs_epi32(m.gray4(lanes(p)), m.gray4(lanes(p + 4 * Channels)));
        const __m128i b = _mm_packs_epi32(m.gray4(lanes(p + 8 * Channels)), m.gray4(lanes(p + 12 * Channels)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(a, b));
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
