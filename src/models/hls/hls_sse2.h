// SSE2 twin of the 8-bit RGB-to-HLS row kernel (RGB family). Sixteen
// pixels at a time, without dividing: the maximum, minimum, lightness code
// and the choice of the deciding channel run on bytes, where they are exact
// (trunc(0.5·s + 0.5) is the rounded average (max + min + 1) >> 1); the
// saturation and hue codes are rounded quotients from one reciprocal
// estimate per pixel, as for RGB to HSV, with the hue ties settled from a
// table of the scalar's own results (see hlsCore16). The inverse twin,
// which the BGR family's HLS to BGR shares with its own store, is described
// at hlsSlopes8u; the BGR family's forward twin at hlsUnit4.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "models/hls/hls_rows.h"
#include "models/hue_ties_sse2.h"
#include "models/packed8u_sse2.h"

namespace vzt::models {

namespace sse2 {

// The maximum and minimum of the R, G, B bytes of 16 pixels and the channel
// deciding the hue: the first equal to the maximum in the order R, G, B,
// whose hue difference is x − y with (x, y) = (G, B), (B, R) or (R, G).
struct HueChoice16 {
    __m128i hi, lo, isR, isG, x, y;
};
inline HueChoice16 hueChoice16(__m128i r, __m128i g, __m128i b) {
    HueChoice16 c{};
    c.hi = _mm_max_epu8(_mm_max_epu8(r, g), b);
    c.lo = _mm_min_epu8(_mm_min_epu8(r, g), b);
    c.isR = _mm_cmpeq_epi8(r, c.hi);
    c.isG = _mm_andnot_si128(c.isR, _mm_cmpeq_epi8(g, c.hi));
    c.x = select(c.isR, g, select(c.isG, b, r));
    c.y = select(c.isR, b, select(c.isG, r, g));
    return c;
}

// Sixteen pixels: the bytes of R, G, B to those of H, L, S, without
// dividing. The lightness code is the rounded average of the maximum and
// minimum. With d = max − min and the saturation divisor a = s or 510 − s
// (s = max + min, the first when L ≤ 127.5: the smaller of the two, and at
// least d), the scalar's trunc(d / a · 255 + 0.5) is the same operation as
// the HSV saturation's with a for V, so it is floor(255d / a + 1/2). The hue
// code trunc((60 (x − y) / d + offset) · 255 / 360 + 0.5) is 85j +
// floor(42.5 (x − y) / d + 1/2) (offset = 120j, j = 0, 1, 2 as R, G or B
// decides, 3 for a negative R hue), but where that quotient lies on a half
// the scalar's roundings end on either side, which its own tie table
// settles. hueCodes16 computes both codes, as for HSV with a for V (same
// ranges, same margins); gray lanes give hue and saturation 0.
[[gnu::always_inline]] inline void hlsCore16(__m128i r, __m128i g, __m128i b, __m128i& H, __m128i& L, __m128i& S,
                                             const HueTieList& ties, HueTieList::Cursor& at) {
    const auto [hi, lo, isR, isG, x, y] = hueChoice16(r, g, b);
    L = _mm_avg_epu8(hi, lo);
    // a = min(s, 510 − s) from two saturating byte sums (the smaller of the
    // two never saturates), at least 1.
    const __m128i ones = _mm_set1_epi8(-1);
    const __m128i a =
        _mm_min_epu8(_mm_adds_epu8(hi, lo), _mm_adds_epu8(_mm_xor_si128(hi, ones), _mm_xor_si128(lo, ones)));
    // The hue offset 85j modulo 256: 0 or 255 (G < B) when R decides, 85
    // when G does, 170 when B does.
    const __m128i wrap = _mm_andnot_si128(_mm_cmpeq_epi8(_mm_max_epu8(g, b), g), isR);
    const __m128i offset = _mm_or_si128(
        wrap, _mm_andnot_si128(isR, select(isG, _mm_set1_epi8(85), _mm_set1_epi8(static_cast<char>(170)))));
    hueCodes16(_mm_sub_epi8(hi, lo), _mm_max_epu8(a, _mm_set1_epi8(1)), x, y, offset, H, S, ties, at);
}

// HLS to RGB. Of the three channel hues (h + 120, h and h − 120, wrapped as
// the scalar kernel wraps them) at most one lies on a sloped piece (below
// 60 or from 180 to 240); the others take m2 or m1. So every pixel needs the
// codes of m1 and m2 and of one sloped value ((m2 − m1) · w) / 60 + m1, w
// being x or 240 − x of its sloped channel. w depends on the hue code alone
// and comes from a table of the scalar's own values; a hue with no sloped
// channel (the codes 170 and 255) takes w = 0, whose sloped value is m1
// itself.
inline const float* hlsSlopes8u() {
    static const HueTable8u table = hueTable8u([](int H) {
        const float h = static_cast<float>(H) * 360.0f / 255.0f;
        float hr = h + 120.0f, hb = h - 120.0f;
        if (hr > 360.0f) hr = hr - 360.0f;
        if (hb < 0.0f) hb = hb + 360.0f;
        float w = 0.0f;
        for (const float x : {hr, h, hb}) {
            if (x < 60.0f) w = x;
            if (x >= 180.0f && x < 240.0f) w = 240.0f - x;
        }
        return w;
    });
    return table.w;
}

// The stores of y = value · 255 (four lanes, 0 ≤ y ≤ 255). The RGB family
// adds 0.5 and truncates. The BGR family truncates y widened to double plus
// 1e-7 (storeGuarded): that moves y to the next integer only from the float
// 1 − 2^-24, since below every larger integer the floats lie at least 2^-23
// apart, so it is the truncation of y with that one value raised to 1.
struct StoreHalfUp {
    static __m128i codes(__m128 y) { return _mm_cvttps_epi32(_mm_add_ps(y, _mm_set1_ps(0.5f))); }
};
struct StoreGuarded {
    static __m128i codes(__m128 y) {
        const __m128i belowOne = _mm_cmpeq_epi32(_mm_castps_si128(y), _mm_set1_epi32(0x3F7FFFFF));
        return _mm_sub_epi32(_mm_cvttps_epi32(y), belowOne);
    }
};

// The AC4R store of BGR to HLS: y plus 0.499999 in single precision,
// truncated.
struct StoreNearHalf {
    static __m128i codes(__m128 y) { return _mm_cvttps_epi32(_mm_add_ps(y, _mm_set1_ps(0.499999f))); }
};

// BGR family forward, four lanes: the maximum, minimum and hue pair x, y of
// the bytes as floats and the hue offset of the deciding channel (0 for R,
// 120 for G, 240 for B) to the stored H, L, S codes. Each value is divided by
// 255 and the rest follows the scalar kernel's operations in its order; a
// negative hue (R deciding) gains 360. Gray lanes (d = 0) have x = y and R
// deciding, so hue and saturation come out 0 as the scalar's early return
// gives them; their divisors are raised to 1/1024, below any d or saturation
// divisor of a colored pixel (at least 1/255), so nothing divides by zero.
template <class Store>
inline void hlsUnit4(__m128 hi, __m128 lo, __m128 x, __m128 y, __m128 offset, __m128i& H, __m128i& L, __m128i& S) {
    const __m128 k = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f), least = _mm_set1_ps(1.0f / 1024.0f);
    const __m128 vmax = _mm_div_ps(hi, k), vmin = _mm_div_ps(lo, k);
    const __m128 d = _mm_sub_ps(vmax, vmin), s = _mm_add_ps(vmax, vmin), l = _mm_mul_ps(half, s);
    const __m128 q = select(_mm_cmple_ps(l, half), s, _mm_sub_ps(_mm_set1_ps(2.0f), s));
    const __m128 sat = _mm_div_ps(d, _mm_max_ps(q, least));
    const __m128 diff = _mm_sub_ps(_mm_div_ps(x, k), _mm_div_ps(y, k));
    __m128 hue = _mm_add_ps(_mm_div_ps(_mm_mul_ps(diff, _mm_set1_ps(60.0f)), _mm_max_ps(d, least)), offset);
    hue = _mm_add_ps(hue, _mm_and_ps(_mm_cmplt_ps(hue, _mm_setzero_ps()), _mm_set1_ps(360.0f)));
    H = Store::codes(_mm_div_ps(_mm_mul_ps(hue, k), _mm_set1_ps(360.0f)));
    L = Store::codes(_mm_mul_ps(l, k));
    S = Store::codes(_mm_mul_ps(sat, k));
}

// BGR family forward, sixteen pixels: the bytes of R, G, B to those of H,
// L, S. The choice of the deciding channel runs on bytes as in hlsCore16.
template <class Store>
inline void hlsUnitCore16(__m128i r, __m128i g, __m128i b, __m128i& H, __m128i& L, __m128i& S) {
    const __m128i zero = _mm_setzero_si128();
    const HueChoice16 c = hueChoice16(r, g, b);
    // The offset bytes: 0 for R, else 120 for G and 240 for B.
    const __m128i offset = _mm_andnot_si128(c.isR, select(c.isG, _mm_set1_epi8(120), _mm_set1_epi8(-16)));
    __m128i h[2] = {}, l[2] = {}, s[2] = {};
    for (int k = 0; k < 2; ++k) {
        auto widen = [k, zero](__m128i v) { return k ? _mm_unpackhi_epi8(v, zero) : _mm_unpacklo_epi8(v, zero); };
        const __m128i hi = widen(c.hi), lo = widen(c.lo), x = widen(c.x), y = widen(c.y), off = widen(offset);
        __m128i h4[2] = {}, l4[2] = {}, s4[2] = {};
        hlsUnit4<Store>(lowFloats(hi), lowFloats(lo), lowFloats(x), lowFloats(y), lowFloats(off), h4[0], l4[0], s4[0]);
        hlsUnit4<Store>(highFloats(hi), highFloats(lo), highFloats(x), highFloats(y), highFloats(off), h4[1], l4[1],
                        s4[1]);
        h[k] = lanes16(h4[0], h4[1]);
        l[k] = lanes16(l4[0], l4[1]);
        s[k] = lanes16(s4[0], s4[1]);
    }
    H = _mm_packus_epi16(h[0], h[1]);
    L = _mm_packus_epi16(l[0], l[1]);
    S = _mm_packus_epi16(s[0], s[1]);
}

// Four lanes of L, S floats and the slope w to the codes of m1, m2 and the
// sloped value. S = 0 needs no branch: then m1 = m2 = l exactly, the sloped
// value is l too, and every channel is l.
template <class Store>
inline void hlsCodes4(__m128 L, __m128 S, __m128 w, __m128i& C1, __m128i& C2, __m128i& CS) {
    const __m128 m = _mm_set1_ps(255.0f), one = _mm_set1_ps(1.0f), half = _mm_set1_ps(0.5f);
    const __m128 l = _mm_div_ps(L, m), s = _mm_div_ps(S, m);
    const __m128 m2 = select(_mm_cmple_ps(l, half), _mm_mul_ps(_mm_add_ps(one, s), l),
                             _mm_sub_ps(_mm_add_ps(l, s), _mm_mul_ps(s, l)));
    const __m128 m1 = _mm_sub_ps(_mm_add_ps(l, l), m2);
    const __m128 v = _mm_add_ps(_mm_div_ps(_mm_mul_ps(_mm_sub_ps(m2, m1), w), _mm_set1_ps(60.0f)), m1);
    C1 = Store::codes(_mm_mul_ps(m1, m));
    C2 = Store::codes(_mm_mul_ps(m2, m));
    CS = Store::codes(_mm_mul_ps(v, m));
}

// Eight pixels: H, L, S in 16-bit lanes to the codes of m1, m2 and the
// sloped value in 16-bit lanes.
template <class Store>
[[gnu::always_inline]] inline void hlsCodes8(__m128i H, __m128i L, __m128i S, const float* slope, __m128i& C1,
                                             __m128i& C2, __m128i& CS) {
    __m128i c1[2] = {}, c2[2] = {}, cs[2] = {};
    hlsCodes4<Store>(lowFloats(L), lowFloats(S), gather4<0>(slope, H), c1[0], c2[0], cs[0]);
    hlsCodes4<Store>(highFloats(L), highFloats(S), gather4<4>(slope, H), c1[1], c2[1], cs[1]);
    C1 = lanes16(c1[0], c1[1]);
    C2 = lanes16(c2[0], c2[1]);
    CS = lanes16(cs[0], cs[1]);
}

// Sixteen pixels: the bytes of H, L, S to those of R, G, B. h = 360·H / 255
// crosses 60, 120, ..., 300 at the codes 43, 85, 128, 170 and 213 and lies
// at least 12/17 from a multiple of 60 elsewhere, so the additions of 120
// and the comparisons of the scalar kernel follow the sextant. By sextant
// 0..5 R takes m2 in 0 and 5, m1 in 2 and 3 and the sloped value in 1 and
// 4; G m2 in 1 and 2, m1 in 4 and 5, the sloped value in 0 and 3; B m2 in 3
// and 4, m1 in 0 and 1, the sloped value in 2 and 5: m2 is the base, m1 the
// low code and the sloped value the turn of pickBySextant. The code 255
// (h = 360) counts as sextant 0, where G takes its sloped value, m1 for
// w = 0, as the scalar does.
template <class Store>
[[gnu::always_inline]] inline void rgbFromHls16(__m128i H, __m128i L, __m128i S, __m128i& R, __m128i& G, __m128i& B,
                                                const float* slope) {
    const __m128i zero = _mm_setzero_si128();
    __m128i c1[2] = {}, c2[2] = {}, cs[2] = {};
    hlsCodes8<Store>(_mm_unpacklo_epi8(H, zero), _mm_unpacklo_epi8(L, zero), _mm_unpacklo_epi8(S, zero), slope,
                     c1[0], c2[0], cs[0]);
    hlsCodes8<Store>(_mm_unpackhi_epi8(H, zero), _mm_unpackhi_epi8(L, zero), _mm_unpackhi_epi8(S, zero), slope,
                     c1[1], c2[1], cs[1]);
    pickBySextant(H, _mm_packus_epi16(c2[0], c2[1]), _mm_packus_epi16(c1[0], c1[1]), _mm_packus_epi16(cs[0], cs[1]),
                  R, G, B);
}

}  // namespace sse2

template <int Ch>
inline void rowRGBToHLS_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    sse2::rowHueTies8u<Ch>(
        src, dst, width, sse2::tiesOf<rgbToHlsInt<255>>,
        [](__m128i r, __m128i g, __m128i b, __m128i& h, __m128i& l, __m128i& s, const sse2::HueTieList& ties,
           sse2::HueTieList::Cursor& at) { sse2::hlsCore16(r, g, b, h, l, s, ties, at); },
        rowRGBToHLS<std::uint8_t, Ch>);
}

template <int Ch>
inline void rowHLSToRGB_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    if (!sse2::roundsToNearest()) return rowHLSToRGB<std::uint8_t, Ch>(src, dst, width);
    const float* slope = sse2::hlsSlopes8u();
    sse2::rowPacked8u<Ch>(
        src, dst, width,
        [slope](__m128i h, __m128i l, __m128i s, __m128i& r, __m128i& g, __m128i& b) {
            sse2::rgbFromHls16<sse2::StoreHalfUp>(h, l, s, r, g, b, slope);
        },
        rowHLSToRGB<std::uint8_t, Ch>);
}

}  // namespace vzt::models
