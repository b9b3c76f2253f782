// SSE2 twin of the 8-bit RGB-to-HSV row kernel. The integer parts (maximum,
// minimum, differences, which channel gives the hue) run on eight 16-bit
// lanes; the float parts on four lanes, each lane performing the scalar
// kernel's single-precision operations in its order. The three hue forms
// are one expression, h = (k + a·inv) + c·inv, with (k, a, c) = (0, G − B, 0)
// when R decides, (2, −(V − B), V − R) when G does and (4, V − G, −(V − R))
// when B does: adding 0 or a negated term changes no bit of the result
// (x − y is x + (−y), and no term is −0). Gray lanes take k = a = c = 0 and
// divide by 1, so no lane divides by zero and their hue and saturation are 0.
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
    __m128 x = _mm_div_ps(_mm_mul_ps(h, m), _mm_set1_ps(6.0f));
    x = _mm_add_ps(x, _mm_and_ps(_mm_cmplt_ps(x, _mm_setzero_ps()), m));
    H = _mm_cvttps_epi32(_mm_add_ps(x, half));
}

// The floats of eight signed 16-bit lanes given as s + 32768: the lanes
// become the low halves of floats 2^23 + s + 32768, less 2^23 + 32768.
inline __m128 lowFloatsBiased(__m128i biased) {
    return _mm_sub_ps(_mm_castsi128_ps(_mm_unpacklo_epi16(biased, _mm_set1_epi16(0x4B00))), _mm_set1_ps(8421376.0f));
}
inline __m128 highFloatsBiased(__m128i biased) {
    return _mm_sub_ps(_mm_castsi128_ps(_mm_unpackhi_epi16(biased, _mm_set1_epi16(0x4B00))), _mm_set1_ps(8421376.0f));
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

// HSV to RGB, four lanes of H, S, V floats to R, G, B codes. S = 0 needs no
// branch: then p = q = t = v exactly. The sextant floor is floor_32f's
// rounding by 1.5·2^23, which is exact for 0 ≤ h < 6.
inline void rgbFloat4(__m128 H, __m128 S, __m128 v, __m128i out[3]) {
    const __m128 one = _mm_set1_ps(1.0f), m = _mm_set1_ps(255.0f), big = _mm_set1_ps(12582912.0f);
    const __m128 s = _mm_div_ps(S, m);
    const __m128 h = _mm_and_ps(_mm_cmpneq_ps(H, m),
                                _mm_div_ps(_mm_div_ps(_mm_mul_ps(H, _mm_set1_ps(360.0f)), m), _mm_set1_ps(60.0f)));
    __m128 i = _mm_sub_ps(_mm_add_ps(h, big), big);
    i = _mm_sub_ps(i, _mm_and_ps(_mm_cmplt_ps(h, i), one));
    const __m128 f = _mm_sub_ps(h, i);
    const __m128 p = _mm_mul_ps(_mm_sub_ps(one, s), v);
    const __m128 q = _mm_mul_ps(_mm_sub_ps(one, _mm_mul_ps(s, f)), v);
    const __m128 t = _mm_mul_ps(_mm_sub_ps(one, _mm_mul_ps(s, _mm_sub_ps(one, f))), v);
    const __m128 e1 = _mm_cmpeq_ps(i, one), e2 = _mm_cmpeq_ps(i, _mm_set1_ps(2.0f)),
                 e3 = _mm_cmpeq_ps(i, _mm_set1_ps(3.0f)), e4 = _mm_cmpeq_ps(i, _mm_set1_ps(4.0f)),
                 e5 = _mm_cmpeq_ps(i, _mm_set1_ps(5.0f));
    // Sextants 0..5: R = v q p p t v, G = t v v q p p, B = p p t v v q.
    __m128 r = select(e1, q, v);
    r = select(_mm_or_ps(e2, e3), p, r);
    r = select(e4, t, r);
    __m128 g = select(_mm_or_ps(e1, e2), v, t);
    g = select(e3, q, g);
    g = select(_mm_or_ps(e4, e5), p, g);
    __m128 b = select(e2, t, p);
    b = select(_mm_or_ps(e3, e4), v, b);
    b = select(e5, q, b);
    const __m128 half = _mm_set1_ps(0.5f);
    out[0] = _mm_cvttps_epi32(_mm_add_ps(r, half));
    out[1] = _mm_cvttps_epi32(_mm_add_ps(g, half));
    out[2] = _mm_cvttps_epi32(_mm_add_ps(b, half));
}

// Eight pixels: H, S, V in 16-bit lanes to R, G, B.
inline void rgbCore8u(__m128i H, __m128i S, __m128i V, __m128i out[3]) {
    eightThroughFour(H, S, V, out, rgbFloat4);
}

}  // namespace sse2

template <int Ch>
inline void rowRGBToHSV_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    sse2::rowPacked8u<Ch>(
        src, dst, width, [](__m128i r, __m128i g, __m128i b, __m128i* out) { sse2::hsvCore8u(r, g, b, out); },
        rowRGBToHSV<std::uint8_t, Ch>);
}

template <int Ch>
inline void rowHSVToRGB_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    sse2::rowPacked8u<Ch>(
        src, dst, width, [](__m128i h, __m128i s, __m128i v, __m128i* out) { sse2::rgbCore8u(h, s, v, out); },
        rowHSVToRGB<std::uint8_t, Ch>);
}

}  // namespace vzt::models
