// The cube root of the lightness and companding functions, four lanes at a
// time, with the bits of the scalar cubeRoot_32f: the single-precision
// rounding of the double-precision power pow(t, 0.3333333333333333).
//
// Each lane forms an approximation y of t^(1/3) good to a few units in the
// last place of a double: an estimate of t^(-1/3) from the float's bits,
// one division-free correction in single precision and one in double, then
// y = t·r². y and the power then round to the same
// float unless y lies within kNearHalf double units of a point halfway
// between two floats (the 29 bits a float drops are then close to 2^28);
// such lanes, and lanes outside [2^-7, 2), take the scalar power instead.
// Over the 8-bit inputs of the Lab and LUV kernels this happens for about
// one cube root in 250 000, and a test runs every 8-bit input through both.
//
// cbrtApprox, the cheaper single-precision root the kernels decide by,
// starts from a table of seeds and takes two terms of a series.
#pragma once

#include <emmintrin.h>

#include <bit>
#include <cstdint>

#include "models/cie/cie_common.h"

namespace vzt::models::cie {

inline constexpr std::int32_t kNearHalf = 1 << 10;

// Lanes of m where `mask` is set take a, the others b.
inline __m128 select(__m128 mask, __m128 a, __m128 b) {
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// One correction of an estimate r of t^(-1/3): with e = 1 − t·r³,
// t^(-1/3) = r·(1 − e)^(-1/3) = r·(1 + e/3 + 2e²/9 + 14e³/81 + 35e⁴/243 + …).
inline __m128 invCbrtStep(__m128 t, __m128 r) {
    const __m128 e = _mm_sub_ps(_mm_set1_ps(1.0f), _mm_mul_ps(t, _mm_mul_ps(_mm_mul_ps(r, r), r)));
    __m128 p = _mm_add_ps(_mm_set1_ps(14.0f / 81.0f), _mm_mul_ps(e, _mm_set1_ps(35.0f / 243.0f)));
    p = _mm_add_ps(_mm_set1_ps(2.0f / 9.0f), _mm_mul_ps(e, p));
    p = _mm_add_ps(_mm_set1_ps(1.0f / 3.0f), _mm_mul_ps(e, p));
    return _mm_add_ps(r, _mm_mul_ps(_mm_mul_ps(r, e), p));
}
inline __m128d invCbrtStep(__m128d t, __m128d r) {
    const __m128d e = _mm_sub_pd(_mm_set1_pd(1.0), _mm_mul_pd(t, _mm_mul_pd(_mm_mul_pd(r, r), r)));
    const __m128d p = _mm_add_pd(_mm_set1_pd(1.0 / 3.0), _mm_mul_pd(e, _mm_set1_pd(2.0 / 9.0)));
    return _mm_add_pd(r, _mm_mul_pd(_mm_mul_pd(r, e), p));
}

// y = t^(1/3) in double for two lanes, from single-precision estimates r of t^(-1/3).
inline __m128d cbrtRefine(__m128d t, __m128d r) {
    r = invCbrtStep(t, r);
    return _mm_mul_pd(_mm_mul_pd(t, r), r);
}

// The first estimate of t^(-1/3): a third of the float's bits, negated
// (within about 4 %).
inline __m128 invCbrtBits(__m128 t) {
    const __m128i third =
        _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(_mm_castps_si128(t)), _mm_set1_ps(1.0f / 3.0f)));
    return _mm_castsi128_ps(_mm_sub_epi32(_mm_set1_epi32(0x54A2FA8C), third));
}

// The seeds of cbrtApprox, one per run of floats sharing their top 16 bits
// (sign, exponent and 7 mantissa bits) from 2^-7 up to 2: with lo and hi
// the ends of the run, s = 2 / (lo + hi) puts t·s within 2^-8 of 1 for
// every t of the run, and c = s^(-1/3) rounded to single precision. The
// table is built when compiling, by Newton steps in double precision.
struct CbrtSeed {
    float s, c;
};
inline constexpr std::uint32_t kSeedFirst = 0x3C00;  // top 16 bits of 2^-7
inline constexpr int kSeedCount = 0x400;              // up to 2

// The cube root of a in [2^-7, 2] to double precision: Newton's steps from
// above decrease toward the root until rounding stops them.
constexpr double cbrtNewton(double a) {
    double y = a > 1.0 ? a : 1.0;
    for (int i = 0; i < 200; ++i) {
        const double next = (2.0 * y + a / (y * y)) / 3.0;
        if (next >= y) break;
        y = next;
    }
    return y;
}

struct CbrtSeeds {
    CbrtSeed v[kSeedCount];
};
constexpr CbrtSeeds makeCbrtSeeds() {
    CbrtSeeds t{};
    for (int i = 0; i < kSeedCount; ++i) {
        const double lo = static_cast<double>(std::bit_cast<float>((kSeedFirst + i) << 16));
        const double hi = static_cast<double>(std::bit_cast<float>((kSeedFirst + i + 1) << 16));
        const float s = static_cast<float>(2.0 / (lo + hi));
        t.v[i] = {s, static_cast<float>(cbrtNewton(1.0 / static_cast<double>(s)))};
    }
    return t;
}
alignas(64) inline constexpr CbrtSeeds kCbrtSeeds = makeCbrtSeeds();

// t^(1/3) in single precision within 2e-7 for t in [2^-7, 1] (the
// kernels that decide by a margin whether the exact root could change their
// result rely on that bound). With s and c the seeds of t's run and
// e = 1 − t·s (|e| ≤ 2^-8): t^(1/3) = c·(1 − e)^(1/3) = c·(1 − e/3 − e²/9
// − 5e³/81 − …), taken through e²; the remainder lies below 5e-9. Lanes
// outside [2^-7, 2) read some seed of the table and get no root.
// Takes N vectors at once, the steps of their chains interleaved.
template <int N>
inline void cbrtApprox(const __m128* t, __m128* y) {
    __m128 s[N], c[N], e[N], p[N];
    for (int k = 0; k < N; ++k) {
        // The four run numbers, two per 64-bit move to the integer registers.
        const __m128i idx = _mm_and_si128(_mm_srli_epi32(_mm_castps_si128(t[k]), 16), _mm_set1_epi32(kSeedCount - 1));
        const std::uint64_t i01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(idx));
        const std::uint64_t i23 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(idx, idx)));
        auto seed = [](std::uint64_t i) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kCbrtSeeds.v[i]));
        };
        const __m128i q0 = seed(i01 & 0xFFFFFFFF), q1 = seed(i01 >> 32), q2 = seed(i23 & 0xFFFFFFFF), q3 = seed(i23 >> 32);
        // (s0 s1 c0 c1) and (s2 s3 c2 c3)
        const __m128 a01 = _mm_castsi128_ps(_mm_unpacklo_epi32(q0, q1));
        const __m128 a23 = _mm_castsi128_ps(_mm_unpacklo_epi32(q2, q3));
        s[k] = _mm_movelh_ps(a01, a23);
        c[k] = _mm_movehl_ps(a23, a01);
    }
    for (int k = 0; k < N; ++k) e[k] = _mm_sub_ps(_mm_set1_ps(1.0f), _mm_mul_ps(t[k], s[k]));
    for (int k = 0; k < N; ++k)
        p[k] = _mm_add_ps(_mm_set1_ps(1.0f / 3.0f), _mm_mul_ps(e[k], _mm_set1_ps(1.0f / 9.0f)));
    for (int k = 0; k < N; ++k) y[k] = _mm_sub_ps(c[k], _mm_mul_ps(_mm_mul_ps(c[k], e[k]), p[k]));
}

// The double-precision estimates of t^(1/3): lanes 0, 1 in lo, 2, 3 in hi.
// One single-precision correction of the first estimate leaves about 3e-6.
inline void cbrtEstimate(__m128 t, __m128d& lo, __m128d& hi) {
    const __m128 r = invCbrtStep(t, invCbrtBits(t));
    lo = cbrtRefine(_mm_cvtps_pd(t), _mm_cvtps_pd(r));
    hi = cbrtRefine(_mm_cvtps_pd(_mm_movehl_ps(t, t)), _mm_cvtps_pd(_mm_movehl_ps(r, r)));
}

// The low 32 bits of each of the two doubles of a and of b, as four lanes.
inline __m128i lowWords(__m128d a, __m128d b) {
    return _mm_unpacklo_epi64(_mm_shuffle_epi32(_mm_castpd_si128(a), 0x08),
                              _mm_shuffle_epi32(_mm_castpd_si128(b), 0x08));
}

// The float roots of the estimates, and the lanes that need the power.
inline __m128 cbrtRound(__m128 t, __m128d ylo, __m128d yhi, int& exact) {
    const __m128i dropped = _mm_sub_epi32(_mm_and_si128(lowWords(ylo, yhi), _mm_set1_epi32(0x1FFFFFFF)),
                                          _mm_set1_epi32(1 << 28));
    const __m128i nearHalf = _mm_and_si128(_mm_cmpgt_epi32(dropped, _mm_set1_epi32(-kNearHalf)),
                                           _mm_cmplt_epi32(dropped, _mm_set1_epi32(kNearHalf)));
    const __m128 inRange = _mm_and_ps(_mm_cmpge_ps(t, _mm_set1_ps(0.0078125f)), _mm_cmplt_ps(t, _mm_set1_ps(2.0f)));
    exact = _mm_movemask_ps(_mm_or_ps(_mm_castsi128_ps(nearHalf), _mm_andnot_ps(inRange, _mm_set1_ps(-0.0f))));
    return _mm_movelh_ps(_mm_cvtpd_ps(ylo), _mm_cvtpd_ps(yhi));
}

// Replaces each of the N vectors v[k] by its cube roots. The N estimates
// are independent and interleave in the pipeline.
template <int N>
inline void cbrtN(__m128* v) {
    __m128d lo[N], hi[N];
    for (int k = 0; k < N; ++k) cbrtEstimate(v[k], lo[k], hi[k]);
    int anyExact = 0, exact[N];
    __m128 y[N];
    for (int k = 0; k < N; ++k) {
        y[k] = cbrtRound(v[k], lo[k], hi[k], exact[k]);
        anyExact |= exact[k];
    }
    if (anyExact != 0) {
        for (int k = 0; k < N; ++k) {
            if (exact[k] == 0) continue;
            alignas(16) float tv[4], yv[4];
            _mm_store_ps(tv, v[k]);
            _mm_store_ps(yv, y[k]);
            for (int j = 0; j < 4; ++j)
                if (exact[k] & (1 << j)) yv[j] = cubeRoot_32f(tv[j]);
            y[k] = _mm_load_ps(yv);
        }
    }
    for (int k = 0; k < N; ++k) v[k] = y[k];
}

inline __m128 cbrt4(__m128 t) {
    cbrtN<1>(&t);
    return t;
}

}  // namespace vzt::models::cie
