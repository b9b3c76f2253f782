// SSE2 pieces shared by the 8-bit RGB-to-HSV and RGB-to-HLS rows (RGB
// family), whose saturation and hue codes are rounded quotients: one
// reciprocal estimate per pixel gives both, and the hue quotients lying on a
// half, where the scalar kernels' roundings may end on either side, are
// listed as the row is converted and settled from a table of the scalar
// kernel's own results.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "models/packed8u_sse2.h"

namespace vzt::models::sse2 {

// The hue ties that a scalar kernel's roundings end one below the rounded
// quotient: bit d of row m is set when a pixel of chroma d whose hue code
// lies on the tie m gives m − 1. Each (m, d) names one hue, T / d sextants
// with T = (2m − 1)·d / 85, and the kernels' hue depends only on T and d
// (they read channel differences only), so one pixel per tie, with maximum
// 255, settles it.
struct HueTies8u {
    std::uint32_t down[256][8];
    bool isDown(int m, int d) const { return (down[m][d >> 5] >> (d & 31)) & 1u; }
};
// hueOf(r, g, b) is the scalar kernel's hue code of a pixel.
template <class HueOf>
inline HueTies8u hueTies8u(HueOf hueOf) {
    HueTies8u t{};
    for (int d = 1; d < 256; ++d)
        for (int m = 1; m < 256; ++m) {
            if (d * (2 * m - 1) % 85 != 0) continue;
            // The pixel of maximum 255, minimum lo and hue T / d: the sextant
            // T / d and its fraction f set the middle channel.
            const int T = d * (2 * m - 1) / 85, lo = 255 - d, f = T % d;
            int rgb[3];
            switch (T / d) {
                case 0: rgb[0] = 255, rgb[1] = lo + f, rgb[2] = lo; break;
                case 1: rgb[0] = 255 - f, rgb[1] = 255, rgb[2] = lo; break;
                case 2: rgb[0] = lo, rgb[1] = 255, rgb[2] = lo + f; break;
                case 3: rgb[0] = lo, rgb[1] = 255 - f, rgb[2] = 255; break;
                case 4: rgb[0] = lo + f, rgb[1] = lo, rgb[2] = 255; break;
                default: rgb[0] = 255, rgb[1] = lo, rgb[2] = 255 - f; break;
            }
            if (hueOf(rgb[0], rgb[1], rgb[2]) != m) t.down[m][d >> 5] |= 1u << (d & 31);
        }
    return t;
}

// The ties of a stretch of a row (about one pixel in 54 lies on a tie): the
// cores, 16 pixels at a time and in pixel order, store the chroma bytes of
// every block and list the blocks holding a tie with their tie lanes,
// position | lanes << 16, without a branch; `settle` then corrects the
// stored hue codes.
struct HueTieList {
    static constexpr int kPixels = 1024;
    alignas(16) std::uint8_t chroma[kPixels];
    std::uint32_t blocks[kPixels / 16];

    struct Cursor {
        std::uint8_t* chroma;
        std::uint32_t* block;
    };
    Cursor start() { return {chroma, blocks}; }
    [[gnu::always_inline]] void add(Cursor& at, int ties, __m128i d) const {
        _mm_store_si128(reinterpret_cast<__m128i*>(at.chroma), d);
        *at.block = static_cast<std::uint32_t>(at.chroma - chroma) | static_cast<std::uint32_t>(ties) << 16;
        at.block += ties != 0;
        at.chroma += 16;
    }
    // The hue codes (channel 0 of pixels of Ch elements from dst) of the
    // tie lanes, less the tie table's bit.
    void settle(const Cursor& end, std::uint8_t* dst, int Ch, const HueTies8u& table) const {
        for (const std::uint32_t* k = blocks; k != end.block; ++k) {
            const int block = static_cast<int>(*k & 0xFFFF);
            for (unsigned lanes = *k >> 16; lanes; lanes &= lanes - 1) {
                const int at = block + std::countr_zero(lanes);
                std::uint8_t* p = dst + std::ptrdiff_t(Ch) * at;
                *p = static_cast<std::uint8_t>(*p - table.isDown(*p, chroma[at]));
            }
        }
    }
};

// 1/x to within 3.1e-7 relative (1 ≤ x < 2^16): the estimate (within
// 1.5 · 2^-12) and one Newton step, whose error is the square of the
// estimate's plus three roundings.
inline __m128 reciprocal(__m128 x) {
    const __m128 r = _mm_rcp_ps(x);
    return _mm_mul_ps(r, _mm_sub_ps(_mm_set1_ps(2.0f), _mm_mul_ps(x, r)));
}

// Four lanes of the integers p = a·q, s = d² and n = (x − y)·a as floats
// (a the saturation's divisor, q = max(d, 1), both at most 255) to the
// saturation code floor(255d / a + 1/2 + 2^-11) and U, 512 times the hue
// quotient 42.5 (x − y) / d plus 1/2, rounded to the nearest integer
// (|U| ≤ 22016): both quotients come from one reciprocal of p, as 255 s / p
// and 42.5 n / p, each within 1.3e-4 (see hueCodes16).
inline void hueQuotients4(__m128 p, __m128 s, __m128 n, __m128i& S, __m128i& U) {
    const __m128 r = reciprocal(p);
    S = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(s, r), _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f + 0x1p-11f)));
    U = _mm_cvtps_epi32(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(n, r), _mm_set1_ps(42.5f * 512.0f)), _mm_set1_ps(256.0f)));
}

// Sixteen pixels: the bytes of d (max − min), the saturation divisor a
// (from d to 255, or 1 for gray lanes), the hue pair x, y and the hue offset
// (the code of the deciding channel's start, modulo 256) to the saturation
// code floor(255d / a + 1/2) and the hue code offset + floor(42.5 (x − y) /
// d + 1/2), 0 for gray lanes (d = 0), whose ties it lists. Off a half the
// saturation quotient lies at least 1/510 from the next rounding step
// (denominators up to 510), so the bias 2^-11 lifts the halves clear of the
// error and moves nothing else past a step. The hue quotient plus 1/2 is
// taken 512 times and rounded to the nearest integer U: exactly a multiple
// of 512 on a half (85(x − y) + d a multiple of 2d), at least 512/510 from
// one elsewhere, so U >> 9 is the floor and the low 9 bits of U are 0
// exactly on a half.
[[gnu::always_inline]] inline void hueCodes16(__m128i d, __m128i a, __m128i x, __m128i y, __m128i offset, __m128i& H,
                                              __m128i& S, const HueTieList& ties, HueTieList::Cursor& at) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sw[2] = {}, uw[2] = {};
    for (int half = 0; half < 2; ++half) {
        auto widen = [half, zero](__m128i v) { return half ? _mm_unpackhi_epi8(v, zero) : _mm_unpacklo_epi8(v, zero); };
        const __m128i dw = widen(d), aw = widen(a);
        const __m128i p = _mm_mullo_epi16(aw, _mm_max_epi16(dw, _mm_set1_epi16(1))), s = _mm_mullo_epi16(dw, dw);
        const __m128i diff = _mm_sub_epi16(widen(x), widen(y));
        const __m128i nLo = _mm_mullo_epi16(diff, aw), nHi = _mm_mulhi_epi16(diff, aw);
        __m128i s4[2] = {}, u4[2] = {};
        hueQuotients4(lowFloats(p), lowFloats(s), _mm_cvtepi32_ps(_mm_unpacklo_epi16(nLo, nHi)), s4[0], u4[0]);
        hueQuotients4(highFloats(p), highFloats(s), _mm_cvtepi32_ps(_mm_unpackhi_epi16(nLo, nHi)), s4[1], u4[1]);
        sw[half] = lanes16(s4[0], s4[1]);
        uw[half] = lanes16(u4[0], u4[1]);
    }
    S = _mm_packus_epi16(sw[0], sw[1]);
    const __m128i rounded = _mm_packs_epi16(_mm_srai_epi16(uw[0], 9), _mm_srai_epi16(uw[1], 9));
    H = _mm_andnot_si128(_mm_cmpeq_epi8(d, zero), _mm_add_epi8(rounded, offset));
    const __m128i low9 = _mm_set1_epi16(511);
    const __m128i onHalf = _mm_packs_epi16(_mm_and_si128(uw[0], low9), _mm_and_si128(uw[1], low9));
    ties.add(at, _mm_movemask_epi8(_mm_cmpeq_epi8(onHalf, zero)), d);
}

// The hue ties where the scalar pixel kernel Pixel(r, g, b, out), out[0]
// being the hue code, ends one below.
template <void (*Pixel)(int, int, int, int*)>
inline const HueTies8u& tiesOf() {
    static const HueTies8u table = hueTies8u([](int r, int g, int b) {
        int out[3];
        Pixel(r, g, b, out);
        return out[0];
    });
    return table;
}

// Converts a row whose core lists its hue ties: core(c0, c1, c2, o0, o1, o2,
// ties, at) as for rowPacked8u, in stretches of HueTieList::kPixels, each
// settled from the table of tieTable() once converted. The quotients hold
// when the vector unit rounds to nearest, the mode it starts in; the others
// take the scalar kernel, and the table is only ever built rounding to
// nearest.
template <int Ch, class Core, class Scalar>
inline void rowHueTies8u(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width,
                         const HueTies8u& (*tieTable)(), Core core, Scalar scalar) {
    if (!roundsToNearest()) return scalar(src, dst, width);
    const HueTies8u& table = tieTable();
    for (std::ptrdiff_t x = 0; x < width; x += HueTieList::kPixels) {
        const std::ptrdiff_t n = std::min<std::ptrdiff_t>(width - x, HueTieList::kPixels);
        HueTieList ties;
        HueTieList::Cursor at = ties.start();
        rowPacked8u<Ch>(
            src + Ch * x, dst + Ch * x, n,
            [&ties, &at, core](__m128i c0, __m128i c1, __m128i c2, __m128i& o0, __m128i& o1, __m128i& o2) {
                core(c0, c1, c2, o0, o1, o2, ties, at);
            },
            scalar);
        ties.settle(at, dst + Ch * x, Ch, table);
    }
}

}  // namespace vzt::models::sse2
