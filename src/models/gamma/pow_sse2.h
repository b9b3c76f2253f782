// The power x^0.45 of the float forward gamma's packed and planar forms,
// four samples at a time.
//
// pow_32f(x, 0.45f) is the double-precision power rounded once to single.
// The vector form writes x = c_j·(1 + r)·2^k, with c_j the centre of the
// 1/1024 interval of x's significand (|r| <= 2^-11), and takes
// x^c = 2^(c·k) · c_j^c · (1 + r)^c from three tables (c_j^c, 1/c_j and
// 2^(c·k)) and three terms of the binomial series (the rest is below
// 2^-48.5), evaluated as 1 + r·(b1 + r·(b2 + r·b3)): a double within 2^-48
// (relative) of the power, so within 32 units of its last place, then
// rounded to single. Where that double lies within 1024 units of its last
// place of a midpoint between two floats the rounding could go either way,
// and the lane is left to pow_32f; so is every lane that is not a positive
// normal float. Decided lanes equal pow_32f. Valid in the round-to-nearest
// mode only.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace vzt::models::gamma {

// Tables for c = 0.45f (generated when the library is built).
extern const double gammaPowTable[1024][2];  // {c_j^c, 2^-23 / c_j}, c_j = 1 + (2j + 1)/2048
// 2^(c·(e - 127)) for the biased exponent e below 255; for 255 (infinities
// and NaNs) a quiet NaN whose low 32 bits 0x10000000 sit on the midpoint
// test below, so that such lanes come out undecided.
extern const double gammaPowScale[256];
extern const double gammaPowSeries[3];  // binomial coefficients of (1 + r)^c, orders 1..3

// The constants of the vector power, loaded once (per row) into registers.
struct Pow045 {
    __m128d b1 = _mm_set1_pd(gammaPowSeries[0]), b2 = _mm_set1_pd(gammaPowSeries[1]),
            b3 = _mm_set1_pd(gammaPowSeries[2]);

    // Two lanes: d the significand's distance from c_j in units of 2^-23,
    // j0, j1 the byte offsets of their rows of gammaPowTable, e0, e1 those
    // of their scales.
    __m128d pair(__m128d d, std::uint32_t j0, std::uint32_t j1, std::uint32_t e0, std::uint32_t e1) const {
        const char* table = reinterpret_cast<const char*>(gammaPowTable);
        const char* scale = reinterpret_cast<const char*>(gammaPowScale);
        const __m128d t0 = _mm_load_pd(reinterpret_cast<const double*>(table + j0));
        const __m128d t1 = _mm_load_pd(reinterpret_cast<const double*>(table + j1));
        const __m128d r = _mm_mul_pd(d, _mm_unpackhi_pd(t0, t1));
        const __m128d sc = _mm_loadh_pd(_mm_load_sd(reinterpret_cast<const double*>(scale + e0)),
                                        reinterpret_cast<const double*>(scale + e1));
        const __m128d T = _mm_mul_pd(sc, _mm_unpacklo_pd(t0, t1));
        // (1 + r)^c = 1 + r·(b1 + r·(b2 + r·b3)); y = T + (T·r)·(...).
        const __m128d s = _mm_add_pd(_mm_mul_pd(_mm_add_pd(_mm_mul_pd(b3, r), b2), r), b1);
        return _mm_add_pd(T, _mm_mul_pd(_mm_mul_pd(T, r), s));
    }

    // x^0.45f for four lanes that hold positive floats of exponent above
    // zero (normal, infinite or NaN); *undecided gets the mask (bit i for
    // lane i) of the lanes left to the scalar power: infinities, NaNs and
    // lanes whose rounding the double cannot settle. A lane of any other
    // float gets a value of no meaning, computed without a fault.
    __m128 power(__m128 x, int* undecided) const {
        const __m128i u = _mm_castps_si128(x);
        // Byte offsets into the tables: 16·j (j from bits 13..22) and 8·e (e
        // the biased exponent), two lanes at a time through a general
        // register.
        const __m128i jo = _mm_and_si128(_mm_srli_epi32(u, 9), _mm_set1_epi32(0x3FF0));
        const __m128i eo = _mm_and_si128(_mm_srli_epi32(u, 20), _mm_set1_epi32(0x7F8));
        const auto j01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(jo));
        const auto e01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eo));
        const auto j23 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(jo, jo)));
        const auto e23 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(eo, eo)));
        const auto lo = [](std::uint64_t v) { return static_cast<std::uint32_t>(v); };
        const auto hi = [](std::uint64_t v) { return static_cast<std::uint32_t>(v >> 32); };
        const __m128i d = _mm_sub_epi32(_mm_and_si128(u, _mm_set1_epi32(0x1FFF)), _mm_set1_epi32(0x1000));
        const __m128d y01 = pair(_mm_cvtepi32_pd(d), lo(j01), hi(j01), lo(e01), hi(e01));
        const __m128d y23 = pair(_mm_cvtepi32_pd(_mm_shuffle_epi32(d, _MM_SHUFFLE(3, 2, 3, 2))), lo(j23), hi(j23),
                                 lo(e23), hi(e23));
        // Settled: the 29 bits below single precision at least 1024 from the
        // half (with the half moved to 0 and 1024 added, at least 2048).
        const __m128i low =
            _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(y01), _mm_castpd_ps(y23), _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i settled = _mm_cmpgt_epi32(
            _mm_and_si128(_mm_add_epi32(low, _mm_set1_epi32(0x10000000 + 1024)), _mm_set1_epi32(0x1FFFFFFF)),
            _mm_set1_epi32(2047));
        *undecided = _mm_movemask_ps(_mm_castsi128_ps(settled)) ^ 0xF;
        return _mm_movelh_ps(_mm_cvtpd_ps(y01), _mm_cvtpd_ps(y23));
    }

    // x^0.45f for any four lanes; returns the mask of the lanes left
    // undecided (not positive normal floats, or near a midpoint), whose
    // result lanes hold no meaningful value.
    int decided(__m128 x, __m128* result) const {
        int undecided = 0;
        *result = power(x, &undecided);
        // Zeros, negatives and subnormals lie below the least normal float.
        return undecided | _mm_movemask_ps(_mm_cmplt_ps(x, _mm_set1_ps(0x1p-126f)));
    }
};

}  // namespace vzt::models::gamma
