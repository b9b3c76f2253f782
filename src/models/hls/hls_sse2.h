// SSE2 twin of the 8-bit RGB-to-HLS row kernel (RGB family). The integer
// parts run on eight 16-bit lanes, where they are exact: the lightness code
// trunc(0.5·s + 0.5) is (s + 1) >> 1, the test L ≤ 127.5 is s ≤ 255, and
// 60 times a difference, 510 − s and the hue offset (120 or 240 by the
// deciding channel, 360 for a negative R-branch hue, else 0) are integers
// that convert to the same floats. The divisions and the stores run on four
// float lanes, each performing the scalar kernel's operations in its order.
// Gray lanes divide by 1 and give hue and saturation 0, as the scalar does.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "models/hls/hls_rows.h"
#include "models/packed8u_sse2.h"

namespace vzt::models {

namespace sse2 {

// Hue and saturation codes of four lanes from d, the saturation divisor,
// 60 times the hue difference, max(d, 1) and the hue offset.
inline void hlsFloat4(__m128 d, __m128 den, __m128 num, __m128 dd, __m128 offset, __m128i& H, __m128i& S) {
    const __m128 m = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    S = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_div_ps(d, den), m), half));
    const __m128 hue = _mm_add_ps(_mm_div_ps(num, dd), offset);
    H = _mm_cvttps_epi32(_mm_add_ps(_mm_div_ps(_mm_mul_ps(hue, m), _mm_set1_ps(360.0f)), half));
}

// Eight pixels: R, G, B in 16-bit lanes to H, L, S.
inline void hlsCore8u(__m128i r, __m128i g, __m128i b, __m128i out[3]) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i hi = _mm_max_epi16(_mm_max_epi16(r, g), b), lo = _mm_min_epi16(_mm_min_epi16(r, g), b);
    const __m128i sum = _mm_add_epi16(hi, lo), d = _mm_sub_epi16(hi, lo);
    const __m128i den = _mm_max_epi16(
        select(_mm_cmpgt_epi16(sum, _mm_set1_epi16(255)), _mm_sub_epi16(_mm_set1_epi16(510), sum), sum), one);
    // The first channel equal to the maximum decides, in the order R, G, B.
    const __m128i isR = _mm_cmpeq_epi16(r, hi), isG = _mm_andnot_si128(isR, _mm_cmpeq_epi16(g, hi));
    const __m128i diff = select(isR, _mm_sub_epi16(g, b), select(isG, _mm_sub_epi16(b, r), _mm_sub_epi16(r, g)));
    const __m128i num = _mm_mullo_epi16(diff, _mm_set1_epi16(60));
    const __m128i wrap = _mm_and_si128(_mm_cmpgt_epi16(zero, diff), _mm_set1_epi16(360));
    const __m128i offset = select(isR, wrap, select(isG, _mm_set1_epi16(120), _mm_set1_epi16(240)));
    const __m128i dd = _mm_max_epi16(d, one);
    __m128i hLo, sLo, hHi, sHi;
    hlsFloat4(lowFloats(d), lowFloats(den), lowFloatsSigned(num), lowFloats(dd), lowFloats(offset), hLo, sLo);
    hlsFloat4(highFloats(d), highFloats(den), highFloatsSigned(num), highFloats(dd), highFloats(offset), hHi, sHi);
    out[0] = lanes16(hLo, hHi);
    out[1] = _mm_srli_epi16(_mm_add_epi16(sum, one), 1);
    out[2] = lanes16(sLo, sHi);
}

}  // namespace sse2

template <int Ch>
inline void rowRGBToHLS_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    sse2::rowPacked8u<Ch>(
        src, dst, width, [](__m128i r, __m128i g, __m128i b, __m128i* out) { sse2::hlsCore8u(r, g, b, out); },
        rowRGBToHLS<std::uint8_t, Ch>);
}

}  // namespace vzt::models
