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

// Hue and saturation codes of four lanes from d, max(V, 1), max(d, 1) and
// the terms k, a, c.
inline void hsvFloat4(__m128 d, __m128 v, __m128 dd, __m128 k, __m128 a, __m128 c, __m128i& H, __m128i& S) {
    const __m128 m = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    S = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_div_ps(d, v), m), half));
    const __m128 inv = _mm_div_ps(_mm_set1_ps(1.0f), dd);
    const __m128 h = _mm_add_ps(_mm_add_ps(k, _mm_mul_ps(a, inv)), _mm_mul_ps(c, inv));
    __m128 x = _mm_div_ps(_mm_mul_ps(h, m), _mm_set1_ps(6.0f));
    x = _mm_add_ps(x, _mm_and_ps(_mm_cmplt_ps(x, _mm_setzero_ps()), m));
    H = _mm_cvttps_epi32(_mm_add_ps(x, half));
}

// Eight pixels: R, G, B in 16-bit lanes to H, S, V.
inline void hsvCore8u(__m128i r, __m128i g, __m128i b, __m128i out[3]) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i V = _mm_max_epi16(_mm_max_epi16(r, g), b);
    const __m128i d = _mm_sub_epi16(V, _mm_min_epi16(_mm_min_epi16(r, g), b));
    const __m128i vr = _mm_sub_epi16(V, r), vg = _mm_sub_epi16(V, g), vb = _mm_sub_epi16(V, b);
    // The later channel wins a tie for the maximum: B over G over R.
    const __m128i isB = _mm_cmpeq_epi16(vb, zero), isG = _mm_andnot_si128(isB, _mm_cmpeq_epi16(vg, zero));
    const __m128i a = select(isB, vg, select(isG, _mm_sub_epi16(zero, vb), _mm_sub_epi16(g, b)));
    const __m128i c = _mm_or_si128(_mm_and_si128(isG, vr), _mm_and_si128(isB, _mm_sub_epi16(zero, vr)));
    const __m128i k = _mm_and_si128(_mm_cmpgt_epi16(d, zero), _mm_or_si128(_mm_and_si128(isB, _mm_set1_epi16(4)),
                                                                          _mm_and_si128(isG, _mm_set1_epi16(2))));
    const __m128i v1 = _mm_max_epi16(V, one), d1 = _mm_max_epi16(d, one);
    __m128i hLo, sLo, hHi, sHi;
    hsvFloat4(lowFloats(d), lowFloats(v1), lowFloats(d1), lowFloats(k), lowFloatsSigned(a), lowFloatsSigned(c), hLo,
              sLo);
    hsvFloat4(highFloats(d), highFloats(v1), highFloats(d1), highFloats(k), highFloatsSigned(a),
              highFloatsSigned(c), hHi, sHi);
    out[0] = lanes16(hLo, hHi);
    out[1] = lanes16(sLo, sHi);
    out[2] = V;
}

}  // namespace sse2

template <int Ch>
inline void rowRGBToHSV_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    sse2::rowPacked8u<Ch>(
        src, dst, width, [](__m128i r, __m128i g, __m128i b, __m128i* out) { sse2::hsvCore8u(r, g, b, out); },
        rowRGBToHSV<std::uint8_t, Ch>);
}

}  // namespace vzt::models
