// SSE2 twin of the 8-bit RGB-to-HSV row kernel: sixteen pixels at a time,
// without dividing. The maximum, minimum and the choice of the deciding
// channel run on bytes; the saturation and hue codes are rounded quotients
// from one reciprocal estimate per pixel. They equal the scalar kernel's
// codes but on hue ties, where its roundings may end on either side; a
// table of the scalar's own results settles those (see hsvCore16).
// The SSE2 twin of the inverse kernel computes the codes of p and of q or t
// as rounded integer quotients and lets each channel pick its code (or V) by
// the sextant on bytes, 16 pixels at a time (see rgbCore16).
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "frame/fpstate.h"
#include "models/hsv/hsv_rows.h"
#include "models/hue_ties_sse2.h"
#include "models/packed8u_sse2.h"

namespace vzt::models {

namespace sse2 {

// Sixteen pixels: the bytes of R, G, B to those of H, S, V, without
// dividing. With d = V − min, the saturation code trunc(d / V · 255 + 0.5)
// is floor(255d / V + 1/2) for every d and V, ties included (the tests try
// every input). The hue in sextants is k + (x − y) / d, with k = 0, 2, 4 and
// (x, y) = (G, B), (B, R), (R, G) as R, G or B decides (B over G over R on
// a tie for the maximum), and 6 added to a negative hue; as 42.5k is an
// integer, the hue code trunc(h · 255 / 6 + 0.5) is 42.5k +
// floor(42.5 (x − y) / d + 1/2), but where that quotient lies on a half
// (85(x − y) + d a multiple of 2d) the scalar kernel's roundings end on
// either side, which the tie table settles. hueCodes16 computes both codes
// with V' = max(V, 1) for the divisor.
[[gnu::always_inline]] inline void hsvCore16(__m128i r, __m128i g, __m128i b, __m128i& H, __m128i& S, __m128i& V,
                                             const HueTieList& ties, HueTieList::Cursor& at) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1), c85 = _mm_set1_epi8(85);
    const __m128i gb = _mm_max_epu8(g, b);
    V = _mm_max_epu8(r, gb);
    const __m128i d = _mm_sub_epi8(V, _mm_min_epu8(_mm_min_epu8(r, g), b));
    const __m128i isB = _mm_cmpeq_epi8(b, V), isG = _mm_cmpeq_epi8(g, V);
    // x as picked; y is the third channel, R + G + B − V − x (modulo 256).
    auto pick = [](__m128i m, __m128i a, __m128i b) { return _mm_xor_si128(b, _mm_and_si128(_mm_xor_si128(a, b), m)); };
    const __m128i x = pick(isB, r, pick(isG, b, g));
    const __m128i y = _mm_sub_epi8(_mm_sub_epi8(_mm_add_epi8(_mm_add_epi8(r, g), b), V), x);
    // The hue offset 42.5k modulo 256: 85 when G decides, 170 when B does,
    // 255 (k = 6) when R does with G < B, else 0.
    const __m128i notR = _mm_or_si128(isB, isG);
    const __m128i wrap = _mm_cmpeq_epi8(_mm_or_si128(notR, _mm_cmpeq_epi8(gb, g)), zero);
    const __m128i offset = _mm_add_epi8(_mm_add_epi8(_mm_and_si128(notR, c85), _mm_and_si128(isB, c85)), wrap);
    hueCodes16(d, _mm_max_epu8(V, one), x, y, offset, H, S, ties, at);
}

// HSV to RGB. In every sextant one channel is v, one p = (1 − s)·v and one
// q = (1 − s·f)·v (odd sextants) or t = (1 − s·(1 − f))·v (even ones).
// With P = S·V, p is V − P / 255 and q or t is V − P·u / 21675, where
// u = |2H − 85m| (m = 1, 3, 5 for H below 85, below 170, from 170 on; the
// code 255 gives u = 85 as h = 0 does) is 85 times f or 1 − f. As 255 and
// 21675 are odd, neither quotient ever lies on a half, and the codes are
// V less the rounded quotients. The scalar kernel's float operations give
// exactly these codes on every input but four (the tests try them all):
// P = 42834 (S and V are 177 and 242) with the hue codes 202 and 223, where
// its q or t ends one above.
constexpr int kTurnOddP = 42834;

// Eight lanes of P = S·V and u to round(P·u / 21675): the product in 32-bit
// lanes (at most 5 527 125, exact as a float) times the float reciprocal of
// 21675, converted rounding to nearest; the tests confirm the quotient
// against the exact one for every product up to 255·255·85.
inline __m128i turnQuotient8(__m128i P, __m128i u) {
    const __m128i lo = _mm_mullo_epi16(P, u), hi = _mm_mulhi_epu16(P, u);
    const __m128 rcp = _mm_set1_ps(1.0f / 21675.0f);
    auto quotient = [rcp](__m128i m) { return _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(m), rcp)); };
    return lanes16(quotient(_mm_unpacklo_epi16(lo, hi)), quotient(_mm_unpackhi_epi16(lo, hi)));
}

// Eight lanes of P = S·V to round(P / 255) = ((P + 128) + ((P + 128) >> 8)) >> 8
// (P ≤ 65025).
inline __m128i lowQuotient8(__m128i P) {
    const __m128i n = _mm_add_epi16(P, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(n, _mm_srli_epi16(n, 8)), 8);
}

// Sixteen pixels: the bytes of H, S, V to those of R, G, B. The sextant
// floor(h) of h = 6·H / 255 (0 for the code 255) steps at the codes 43, 85,
// 128, 170 and 213, h lying at least 1/85 from an integer elsewhere. By
// sextant R = v q p p t v, G = t v v q p p, B = p p t v v q: v is the base,
// p the low code and q or t the turn of pickBySextant (v rounds to V
// itself).
[[gnu::always_inline]] inline void rgbCore16(__m128i H, __m128i S, __m128i V, __m128i& R, __m128i& G, __m128i& B) {
    const __m128i zero = _mm_setzero_si128(), c85 = _mm_set1_epi8(85);
    const Sextants16 k6 = sextants16(H);
    // r = H − 85·(m − 1) / 2 runs 0..84 and u = |2r − 85| (the code 255
    // taken as 0).
    const __m128i r = _mm_sub_epi8(_mm_sub_epi8(k6.turned, _mm_and_si128(k6.from[2], c85)),
                                   _mm_and_si128(k6.from[4], c85));
    const __m128i r2 = _mm_add_epi8(r, r);
    const __m128i u = _mm_or_si128(_mm_subs_epu8(r2, c85), _mm_subs_epu8(c85, r2));
    __m128i low[2] = {}, turn[2] = {}, odd[2] = {};
    for (int k = 0; k < 2; ++k) {
        auto widen = [k, zero](__m128i v) { return k ? _mm_unpackhi_epi8(v, zero) : _mm_unpacklo_epi8(v, zero); };
        const __m128i P = _mm_mullo_epi16(widen(S), widen(V));
        low[k] = lowQuotient8(P);
        turn[k] = turnQuotient8(P, widen(u));
        odd[k] = _mm_cmpeq_epi16(P, _mm_set1_epi16(static_cast<short>(kTurnOddP)));
    }
    // The four inputs where the scalar's turn code is one above: u = 21 from
    // the code 170 on is the hue codes 202 and 223.
    const __m128i up = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(u, _mm_set1_epi8(21)), k6.from[4]),
                                     _mm_packs_epi16(odd[0], odd[1]));
    const __m128i p = _mm_sub_epi8(V, _mm_packus_epi16(low[0], low[1]));
    const __m128i x = _mm_sub_epi8(_mm_sub_epi8(V, _mm_packus_epi16(turn[0], turn[1])), up);
    pickBySextant(k6, V, p, x, R, G, B);
}

}  // namespace sse2

template <int Ch>
inline void rowRGBToHSV_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    sse2::rowHueTies8u<Ch>(
        src, dst, width, sse2::tiesOf<rgbToHsvPixel<255>>,
        [](__m128i r, __m128i g, __m128i b, __m128i& h, __m128i& s, __m128i& v, const sse2::HueTieList& ties,
           sse2::HueTieList::Cursor& at) { sse2::hsvCore16(r, g, b, h, s, v, ties, at); },
        rowRGBToHSV<std::uint8_t, Ch>);
}

template <int Ch>
inline void rowHSVToRGB_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    // The four exceptional inputs are those of rounding to nearest; the
    // other modes take the scalar kernel.
    if (!sse2::roundsToNearest()) return rowHSVToRGB<std::uint8_t, Ch>(src, dst, width);
    sse2::rowPacked8u<Ch>(
        src, dst, width,
        [](__m128i h, __m128i s, __m128i v, __m128i& r, __m128i& g, __m128i& b) { sse2::rgbCore16(h, s, v, r, g, b); },
        rowHSVToRGB<std::uint8_t, Ch>);
}

}  // namespace vzt::models
