// The power x^0.45 of the float forward gamma's packed and planar forms,
// four samples at a time.
//
// pow_32f(x, 0.45f) is the double-precision power rounded once to single.
// The vector form writes x = c_j·(1 + r)·2^k, with c_j the centre of the
// 1/1024 interval of x's significand (|r| <= 2^-11), and takes
// x^c = 2^(c·k) · c_j^c · (1 + r)^c from two tables and three terms of the
// binomial series (the fourth is below 2^-49), evaluated as
// 1 + r·((b1 + b2·r) + b3·r²): a double within 2^-48
// (relative) of the power, then rounded to single. Where that double lies
// within 1024 units of its last place (about 2^-42) of a midpoint between
// two floats the rounding could go either way, and the lane is left to
// pow_32f; so is every lane that is not a positive normal float. Decided
// lanes equal pow_32f. Valid in the round-to-nearest mode only.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace vzt::models::gamma {

// Tables for c = 0.45f (generated when the library is built).
extern const double gammaPowTable[1024][2];  // {c_j^c, 2^-23 / c_j}, c_j = 1 + (2j + 1)/2048
extern const double gammaPowScale[256];      // 2^(c·(e - 127)) for the biased exponent e
extern const double gammaPowSeries[3];       // binomial coefficients of (1 + r)^c, orders 1..3

// The constants of the vector power, loaded once (per row) into registers.
struct Pow045 {
    __m128d b1 = _mm_set1_pd(gammaPowSeries[0]), b2 = _mm_set1_pd(gammaPowSeries[1]),
            b3 = _mm_set1_pd(gammaPowSeries[2]);
    const double (*table)[2] = gammaPowTable;
    const double* scale = gammaPowScale;

    // Two lanes: d the significand's distance from c_j in units of 2^-23.
    __m128d pair(__m128d d, int j0, int j1, int e0, int e1) const {
        const __m128d t0 = _mm_load_pd(table[j0]), t1 = _mm_load_pd(table[j1]);
        const __m128d r = _mm_mul_pd(d, _mm_unpackhi_pd(t0, t1));
        const __m128d T = _mm_mul_pd(_mm_set_pd(scale[e1], scale[e0]), _mm_unpacklo_pd(t0, t1));
        // (1 + r)^c = 1 + r·((b1 + b2·r) + b3·r²); y = T + (T·r)·(...), in a
        // short dependency chain.
        const __m128d s = _mm_add_pd(_mm_add_pd(_mm_mul_pd(b2, r), b1), _mm_mul_pd(b3, _mm_mul_pd(r, r)));
        return _mm_add_pd(T, _mm_mul_pd(_mm_mul_pd(T, r), s));
    }

    // x^0.45f for four lanes; returns the mask (bit i for lane i) of the
    // lanes left undecided, whose result lanes hold no meaningful value.
    int decided(__m128 x, __m128* result) const {
        const __m128i u = _mm_castps_si128(x);
        // Positive normal: bits - 0x00800000 below 0x7F000000, compared unsigned.
        const __m128i bias = _mm_set1_epi32(static_cast<int>(0x80000000u));
        const __m128i normal = _mm_cmplt_epi32(_mm_xor_si128(_mm_sub_epi32(u, _mm_set1_epi32(0x00800000)), bias),
                                               _mm_xor_si128(_mm_set1_epi32(0x7F000000), bias));
        // Word 2i: j of lane i (bits 13..22), word 2i+1: its biased exponent.
        const __m128i je = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(u, 13), _mm_set1_epi32(1023)),
                                        _mm_slli_epi32(_mm_srli_epi32(u, 23), 16));
        const __m128i d = _mm_sub_epi32(_mm_and_si128(u, _mm_set1_epi32(0x1FFF)), _mm_set1_epi32(0x1000));
        const __m128d y01 = pair(_mm_cvtepi32_pd(d), _mm_extract_epi16(je, 0), _mm_extract_epi16(je, 2),
                                 _mm_extract_epi16(je, 1) & 255, _mm_extract_epi16(je, 3) & 255);
        const __m128d y23 = pair(_mm_cvtepi32_pd(_mm_shuffle_epi32(d, _MM_SHUFFLE(3, 2, 3, 2))), _mm_extract_epi16(je, 4),
                                 _mm_extract_epi16(je, 6), _mm_extract_epi16(je, 5) & 255, _mm_extract_epi16(je, 7) & 255);
        *result = _mm_movelh_ps(_mm_cvtpd_ps(y01), _mm_cvtpd_ps(y23));
        // Undecided: the 29 bits below single precision within 1024 of the half
        // (with the half moved to 0 and 1024 added, below 2048).
        const __m128i low =
            _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(y01), _mm_castpd_ps(y23), _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i nearHalf = _mm_cmplt_epi32(
            _mm_and_si128(_mm_add_epi32(low, _mm_set1_epi32(0x10000000 + 1024)), _mm_set1_epi32(0x1FFFFFFF)),
            _mm_set1_epi32(2048));
        return _mm_movemask_ps(
            _mm_castsi128_ps(_mm_or_si128(nearHalf, _mm_andnot_si128(normal, _mm_set1_epi32(-1)))));
    }
};

}  // namespace vzt::models::gamma
