// SSE2 twin of the 8-bit RGB-to-HSV row kernel. The integer parts (maximum,
// minimum, differences, which channel gives the hue) run on eight 16-bit
// lanes; the float parts on four lanes, each lane performing the scalar
// kernel's single-precision operations in its order. The three hue forms
// are one expression, h = (k + a·inv) + c·inv, with (k, a, c) = (0, G − B, 0)
// when R decides, (2, −(V − B), V − R) when G does and (4, V − G, −(V − R))
// when B does: adding 0 or a negated term changes no bit of the result
// (x − y is x + (−y), and no term is −0). Gray lanes take k = a = c = 0 and
// divide by 1, so no lane divides by zero and their hue and saturation are 0.
// The SSE2 twin of the inverse kernel computes the codes of q and t on float
// lanes and that of p on 16-bit integer lanes, and lets each channel pick
// its code (or V) by the sextant on bytes, 16 pixels at a time.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "models/hsv/hsv_rows.h"
#include "models/packed8u_sse2.h"

namespace vzt::models {

namespace sse2 {

// Hue and saturation codes of four lanes from d, V and the terms k, a, c.
inline void hsvFloat4(__m128 d, __m128 v, __m128 k, __m128 a, __m128 c, __m128i& H, __m128i& S) {
    const __m128 one = _mm_set1_ps(1.0f), m = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    S = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_div_ps(d, _mm_max_ps(v, one)), m), half));
    const __m128 inv = _mm_div_ps(one, _mm_max_ps(d, one));
    const __m128 h = _mm_add_ps(_mm_add_ps(k, _mm_mul_ps(a, inv)), _mm_mul_ps(c, inv));
    // x < 0 exactly when h < 0 (h is never −0, and |x| ≥ 1/6 otherwise), so
    // the wrap is chosen before the division finishes.
    const __m128 wrap = _mm_and_ps(_mm_cmplt_ps(h, _mm_setzero_ps()), m);
    const __m128 x = _mm_add_ps(_mm_div_ps(_mm_mul_ps(h, m), _mm_set1_ps(6.0f)), wrap);
    H = _mm_cvttps_epi32(_mm_add_ps(x, half));
}

// Eight pixels: R, G, B in 16-bit lanes to H, S, V.
inline void hsvCore8u(__m128i r, __m128i g, __m128i b, __m128i out[3]) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i V = _mm_max_epi16(_mm_max_epi16(r, g), b);
    const __m128i d = _mm_sub_epi16(V, _mm_min_epi16(_mm_min_epi16(r, g), b));
    const __m128i vr = _mm_sub_epi16(V, r), vg = _mm_sub_epi16(V, g), vb = _mm_sub_epi16(V, b);
    // The later channel wins a tie for the maximum: B over G over R.
    const __m128i isB = _mm_cmpeq_epi16(vb, zero), notR = _mm_or_si128(isB, _mm_cmpeq_epi16(vg, zero));
    // a is G − B = (V − B) − (V − G) when R decides and its negation
    // otherwise: −(V − B) when G decides (V − G = 0), V − G when B does
    // (V − B = 0). c is V − R when G decides, −(V − R) when B does, else 0.
    const __m128i t = _mm_sub_epi16(vb, vg);
    const __m128i a = _mm_sub_epi16(_mm_xor_si128(t, notR), notR);
    const __m128i c = _mm_and_si128(notR, _mm_sub_epi16(_mm_xor_si128(vr, isB), isB));
    // k as the upper halves of the floats 4.0 (0x40800000) and 2.0 (0x40000000).
    const __m128i k = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi16(d, zero), notR),
                                    _mm_or_si128(_mm_set1_epi16(0x4000), _mm_and_si128(isB, _mm_set1_epi16(0x0080))));
    const __m128i bias = _mm_set1_epi16(-32768);
    const __m128i aBiased = _mm_xor_si128(a, bias), cBiased = _mm_xor_si128(c, bias);
    __m128i hLo, sLo, hHi, sHi;
    hsvFloat4(lowFloats(d), lowFloats(V), _mm_castsi128_ps(_mm_unpacklo_epi16(zero, k)), lowFloatsBiased(aBiased),
              lowFloatsBiased(cBiased), hLo, sLo);
    hsvFloat4(highFloats(d), highFloats(V), _mm_castsi128_ps(_mm_unpackhi_epi16(zero, k)), highFloatsBiased(aBiased),
              highFloatsBiased(cBiased), hHi, sHi);
    out[0] = lanes16(hLo, hHi);
    out[1] = lanes16(sLo, sHi);
    out[2] = V;
}

// HSV to RGB. In every sextant one channel is v, one p = (1 − s)·v and one
// q = (1 − s·f)·v (odd sextants) or t = (1 − s·(1 − f))·v (even ones), so a
// pixel needs one value (1 − s·w)·v, w being f or 1 − f by its sextant. w
// depends on the hue code alone and comes from a table of the scalar's own
// values (h = 0 for the code 255).
struct HsvWeights8u {
    float w[256];
};
inline const HsvWeights8u& hsvWeights8u() {
    static const HsvWeights8u table = [] {
        HsvWeights8u t{};
        for (int H = 0; H < 256; ++H) {
            const float h = H == 255 ? 0.0f : static_cast<float>(H) * 360.0f / 255.0f / 60.0f;
            const float i = floor_32f(h), f = h - i;
            t.w[H] = i == 1.0f || i == 3.0f || i == 5.0f ? f : 1.0f - f;
        }
        return t;
    }();
    return table;
}

// Four lanes of S, V floats and w to the codes of (1 − s·w)·v. S = 0 needs
// no branch: then the value is v exactly.
inline __m128i turnCodes4(__m128 S, __m128 v, __m128 w) {
    const __m128 one = _mm_set1_ps(1.0f), half = _mm_set1_ps(0.5f);
    const __m128 s = _mm_div_ps(S, _mm_set1_ps(255.0f));
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, _mm_mul_ps(s, w)), v), half));
}

// Eight pixels: H, S, V in 16-bit lanes to the codes of p and of q or t.
// The code of p = (1 − s)·v is the integer N = (255 − S)·V divided by 255
// and rounded, ((N + 128) + ((N + 128) >> 8)) >> 8 for N ≤ 65025: the exact
// quotient lies at least 1/510 from a half, while the float operations stay
// within 10^-4 of it.
[[gnu::always_inline]] inline void rgbCodes8(__m128i H, __m128i S, __m128i V, const float* weight, __m128i& P,
                                             __m128i& X) {
    const __m128i n = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(255), S), V), _mm_set1_epi16(128));
    P = _mm_srli_epi16(_mm_add_epi16(n, _mm_srli_epi16(n, 8)), 8);
    X = lanes16(turnCodes4(lowFloats(S), lowFloats(V), gather4<0>(weight, H)),
                turnCodes4(highFloats(S), highFloats(V), gather4<4>(weight, H)));
}

// Sixteen pixels: the bytes of H, S, V to those of R, G, B. The sextant
// floor(h) of h = 6·H / 255 (0 for the code 255) steps at the codes 43, 85,
// 128, 170 and 213, h lying at least 1/85 from an integer elsewhere. By
// sextant R = v q p p t v, G = t v v q p p, B = p p t v v q: v is the base,
// p the low code and q or t the turn of pickBySextant (v rounds to V
// itself).
[[gnu::always_inline]] inline void rgbCore16(__m128i H, __m128i S, __m128i V, __m128i& R, __m128i& G, __m128i& B,
                                             const float* weight) {
    const __m128i zero = _mm_setzero_si128();
    __m128i p[2], x[2];
    rgbCodes8(_mm_unpacklo_epi8(H, zero), _mm_unpacklo_epi8(S, zero), _mm_unpacklo_epi8(V, zero), weight, p[0], x[0]);
    rgbCodes8(_mm_unpackhi_epi8(H, zero), _mm_unpackhi_epi8(S, zero), _mm_unpackhi_epi8(V, zero), weight, p[1], x[1]);
    pickBySextant(H, V, _mm_packus_epi16(p[0], p[1]), _mm_packus_epi16(x[0], x[1]), R, G, B);
}

}  // namespace sse2

template <int Ch>
inline void rowRGBToHSV_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    sse2::rowPacked8u<Ch>(src, dst, width, sse2::bytesThroughWords([](__m128i r, __m128i g, __m128i b, __m128i* out) {
                              sse2::hsvCore8u(r, g, b, out);
                          }),
                          rowRGBToHSV<std::uint8_t, Ch>);
}

template <int Ch>
inline void rowHSVToRGB_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    const float* weight = sse2::hsvWeights8u().w;
    sse2::rowPacked8u<Ch>(
        src, dst, width,
        [weight](__m128i h, __m128i s, __m128i v, __m128i& r, __m128i& g, __m128i& b) {
            sse2::rgbCore16(h, s, v, r, g, b, weight);
        },
        rowHSVToRGB<std::uint8_t, Ch>);
}

}  // namespace vzt::models
