// SSE2 twin of the 8-bit RGB-to-HLS row kernel (RGB family). Sixteen
// pixels at a time: the maximum, minimum, lightness code and the choice of
// the deciding channel run on bytes, where they are exact (trunc(0.5·s +
// 0.5) is the rounded average (max + min + 1) >> 1); the saturation divisor
// (s when L ≤ 127.5, that is s ≤ 255, else 510 − s: the smaller of the two),
// 60 times the hue difference and the hue offset (120 or 240 by the deciding
// channel, 360 for a negative R-branch hue, else 0) on 16-bit lanes, as
// integers that convert to the same floats. The divisions and the stores run
// on four float lanes, each performing the scalar kernel's operations in its
// order. Gray lanes divide by 1 and give hue and saturation 0, as the scalar
// does.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "models/hls/hls_rows.h"
#include "models/packed8u_sse2.h"

namespace vzt::models {

namespace sse2 {

// Hue and saturation codes of four lanes from d, the saturation divisor
// q, 60 times the hue difference and the hue offset (0 for gray lanes, whose
// d and difference are 0 too). d and q are taken at least 1 for the
// divisions, which changes no result: a gray lane gives 0 / 1.
inline void hlsFloat4(__m128 d, __m128 q, __m128 num, __m128 offset, __m128i& H, __m128i& S) {
    const __m128 one = _mm_set1_ps(1.0f), m = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    S = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_div_ps(d, _mm_max_ps(q, one)), m), half));
    const __m128 hue = _mm_add_ps(_mm_div_ps(num, _mm_max_ps(d, one)), offset);
    H = _mm_cvttps_epi32(_mm_add_ps(_mm_div_ps(_mm_mul_ps(hue, m), _mm_set1_ps(360.0f)), half));
}

// Sixteen pixels: the bytes of R, G, B to those of H, L, S. The maximum,
// minimum, lightness code and the choice of the deciding channel run on
// bytes; d, q, the difference and the offset on 16-bit lanes.
inline void hlsCore16(__m128i r, __m128i g, __m128i b, __m128i& H, __m128i& L, __m128i& S) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i hi = _mm_max_epu8(_mm_max_epu8(r, g), b), lo = _mm_min_epu8(_mm_min_epu8(r, g), b);
    L = _mm_avg_epu8(hi, lo);
    const __m128i d = _mm_sub_epi8(hi, lo);
    // The first channel equal to the maximum decides, in the order R, G, B:
    // the difference is x − y with (x, y) = (G, B), (B, R) or (R, G).
    const __m128i isR = _mm_cmpeq_epi8(r, hi), isG = _mm_andnot_si128(isR, _mm_cmpeq_epi8(g, hi));
    const __m128i x = select(isR, g, select(isG, b, r)), y = select(isR, b, select(isG, r, g));
    __m128i h[2], s[2];
    for (int k = 0; k < 2; ++k) {
        auto widen = [k, zero](__m128i v) { return k ? _mm_unpackhi_epi8(v, zero) : _mm_unpacklo_epi8(v, zero); };
        const __m128i sum = _mm_add_epi16(widen(hi), widen(lo));
        const __m128i q = _mm_min_epi16(sum, _mm_sub_epi16(_mm_set1_epi16(510), sum));
        const __m128i diff = _mm_sub_epi16(widen(x), widen(y)), dw = widen(d);
        const __m128i num = _mm_mullo_epi16(diff, _mm_set1_epi16(60));
        // The offset as the upper halves of the floats 360 (0x43B40000, a
        // negative R-branch hue), 120 (0x42F00000) and 240 (0x43700000).
        const __m128i rw = k ? _mm_unpackhi_epi8(isR, isR) : _mm_unpacklo_epi8(isR, isR);
        const __m128i gw = k ? _mm_unpackhi_epi8(isG, isG) : _mm_unpacklo_epi8(isG, isG);
        const __m128i offset = select(rw, _mm_and_si128(_mm_cmpgt_epi16(zero, diff), _mm_set1_epi16(0x43B4)),
                                      select(gw, _mm_set1_epi16(0x42F0), _mm_set1_epi16(0x4370)));
        __m128i hLo, sLo, hHi, sHi;
        hlsFloat4(lowFloats(dw), lowFloats(q), lowFloatsSigned(num), _mm_castsi128_ps(_mm_unpacklo_epi16(zero, offset)),
                  hLo, sLo);
        hlsFloat4(highFloats(dw), highFloats(q), highFloatsSigned(num),
                  _mm_castsi128_ps(_mm_unpackhi_epi16(zero, offset)), hHi, sHi);
        h[k] = lanes16(hLo, hHi);
        s[k] = lanes16(sLo, sHi);
    }
    H = _mm_packus_epi16(h[0], h[1]);
    S = _mm_packus_epi16(s[0], s[1]);
}

// One channel of HLS to RGB on four lanes: the two sloped pieces share one
// division, their numerator chosen first ((m2 − m1) · x or (m2 − m1) · (240 − x)).
inline __m128 hlsChannel4(__m128 m1, __m128 m2, __m128 x) {
    const __m128 rising = _mm_cmplt_ps(x, _mm_set1_ps(60.0f));
    const __m128 w = select(rising, x, _mm_sub_ps(_mm_set1_ps(240.0f), x));
    const __m128 sloped = _mm_add_ps(_mm_div_ps(_mm_mul_ps(_mm_sub_ps(m2, m1), w), _mm_set1_ps(60.0f)), m1);
    const __m128 flat =
        select(_mm_cmplt_ps(x, _mm_set1_ps(180.0f)), m2, select(_mm_cmplt_ps(x, _mm_set1_ps(240.0f)), sloped, m1));
    return select(rising, sloped, flat);
}

// Four lanes of H, L, S codes to R, G, B codes. S = 0 needs no branch:
// then m1 = m2 = l exactly and every channel is l.
inline void rgbFromHls4(__m128 H, __m128 L, __m128 S, __m128i out[3]) {
    const __m128 m = _mm_set1_ps(255.0f), one = _mm_set1_ps(1.0f), c120 = _mm_set1_ps(120.0f),
                 c360 = _mm_set1_ps(360.0f);
    const __m128 h = _mm_div_ps(_mm_mul_ps(H, c360), m), l = _mm_div_ps(L, m), s = _mm_div_ps(S, m);
    const __m128 m2 = select(_mm_cmple_ps(l, _mm_set1_ps(0.5f)), _mm_mul_ps(_mm_add_ps(one, s), l),
                             _mm_sub_ps(_mm_add_ps(l, s), _mm_mul_ps(s, l)));
    const __m128 m1 = _mm_sub_ps(_mm_add_ps(l, l), m2);
    __m128 hr = _mm_add_ps(h, c120);
    hr = select(_mm_cmpgt_ps(hr, c360), _mm_sub_ps(hr, c360), hr);
    __m128 hb = _mm_sub_ps(h, c120);
    hb = select(_mm_cmplt_ps(hb, _mm_setzero_ps()), _mm_add_ps(hb, c360), hb);
    const __m128 half = _mm_set1_ps(0.5f);
    out[0] = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(hlsChannel4(m1, m2, hr), m), half));
    out[1] = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(hlsChannel4(m1, m2, h), m), half));
    out[2] = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(hlsChannel4(m1, m2, hb), m), half));
}

// Eight pixels: H, L, S in 16-bit lanes to R, G, B.
inline void rgbFromHlsCore8u(__m128i H, __m128i L, __m128i S, __m128i out[3]) {
    eightThroughFour(H, L, S, out, rgbFromHls4);
}

}  // namespace sse2

template <int Ch>
inline void rowRGBToHLS_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    sse2::rowPacked8u<Ch>(src, dst, width, sse2::hlsCore16, rowRGBToHLS<std::uint8_t, Ch>);
}

template <int Ch>
inline void rowHLSToRGB_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width) {
    sse2::rowPacked8u<Ch>(src, dst, width, sse2::bytesThroughWords([](__m128i h, __m128i l, __m128i s, __m128i* out) {
                              sse2::rgbFromHlsCore8u(h, l, s, out);
                          }),
                          rowHLSToRGB<std::uint8_t, Ch>);
}

}  // namespace vzt::models
