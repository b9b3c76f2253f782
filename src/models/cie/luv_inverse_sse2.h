// SSE2 twin of the 8u LUV-to-RGB pixel kernel (three-byte RGB or BGR, and
// four-byte RGB keeping the destination's fourth byte): 16 pixels per step,
// four lanes at a time through the scalar's operations in its order (its
// quotients, the guard of v′, the sums left to right, B's last terms in
// double). The decoded L, U, V, the luminance W and 13·L depend on one
// byte each: rounding to nearest they come from tables built when
// compiling, in a directed mode the lanes compute them as the scalar does.
// A black pixel (L = 0) divides by 1 in place of 13·L, so no lane meets a
// division by zero the scalar would not, and gets 0. The bytes are the
// scalar kernel's either way; tests run every 8-bit input through both,
// and a sample in each directed mode.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "models/cie/lab_luv_sse2.h"
#include "models/cie/luv_kernels.h"

namespace vzt::models::cie {

// W and 13·L by the L byte, U by the U byte, V by the V byte.
struct LuvInverseTables {
    float wdd[256][2];
    float u[256], v[256];
};
constexpr LuvInverseTables makeLuvInverseTables() {
    LuvInverseTables t{};
    for (int i = 0; i < 256; ++i) {
        const float l = static_cast<float>(i) * 100.0f / 255.0f;
        t.wdd[i][0] = luvLuminance(l) * kLuvInv8u.wScale;
        t.wdd[i][1] = 13.0f * l;
        t.u[i] = static_cast<float>(i) * 354.0f / 255.0f - 134.0f;
        t.v[i] = static_cast<float>(i) * 262.0f / 255.0f - 140.0f;
    }
    return t;
}
alignas(64) inline constexpr LuvInverseTables kLuvInverse = makeLuvInverseTables();

// The decoded values of four pixels; `lit` is set where L ≥ 9e-5.
struct LuvDecoded {
    __m128 w, dd, u, v, lit;
};

// From the tables, for the four pixels at s (C bytes each). L is 0 or at
// least 100/255, so a pixel is lit exactly where 13·L is above 0.
template <int C>
inline LuvDecoded luvFromTables(const std::uint8_t* s) {
    const TableQuad t = lookupQuad<C>(s, kLuvInverse.wdd, kLuvInverse.u, kLuvInverse.v);
    return {t.first, t.second, t.c1, t.c2, _mm_cmpgt_ps(t.second, _mm_setzero_ps())};
}

// By the scalar's operations, from the L, U, V bytes as floats in r, g, b.
inline LuvDecoded luvByDivision(const Quad& q) {
    const __m128 l = _mm_div_ps(_mm_mul_ps(q.r, VZT_SPLAT(100.0f)), VZT_SPLAT(255.0f));
    const __m128 u = _mm_sub_ps(_mm_div_ps(_mm_mul_ps(q.g, VZT_SPLAT(354.0f)), VZT_SPLAT(255.0f)), VZT_SPLAT(134.0f));
    const __m128 v = _mm_sub_ps(_mm_div_ps(_mm_mul_ps(q.b, VZT_SPLAT(262.0f)), VZT_SPLAT(255.0f)), VZT_SPLAT(140.0f));
    const __m128 c = _mm_div_ps(_mm_add_ps(VZT_SPLAT(16.0f), l), VZT_SPLAT(116.0f));
    const __m128 y = select(_mm_cmpge_ps(l, VZT_SPLAT(7.9996247f)), _mm_mul_ps(_mm_mul_ps(c, c), c),
                            _mm_div_ps(l, VZT_SPLAT(903.3f)));
    return {_mm_mul_ps(y, VZT_SPLAT(kLuvInv8u.wScale)), _mm_mul_ps(VZT_SPLAT(13.0f), l), u, v,
            _mm_cmpge_ps(l, VZT_SPLAT(9e-5f))};
}

// luvBlue of four lanes: the X and W terms in single precision, then 0.5
// and the Z term in double.
inline __m128i luvBlue4(__m128 x, __m128 w, __m128 z) {
    const __m128 bxw = _mm_sub_ps(_mm_mul_ps(VZT_SPLAT(0.055648f), x), _mm_mul_ps(VZT_SPLAT(0.204043f), w));
    auto half = [](__m128d b, __m128d zd) {
        return _mm_cvttpd_epi32(
            _mm_add_pd(_mm_add_pd(b, _mm_set1_pd(0.5)), _mm_mul_pd(zd, _mm_set1_pd(kXyzInvBZ_64f))));
    };
    const __m128i lo = half(_mm_cvtps_pd(bxw), _mm_cvtps_pd(z));
    const __m128i hi = half(_mm_cvtps_pd(_mm_movehl_ps(bxw, bxw)), _mm_cvtps_pd(_mm_movehl_ps(z, z)));
    return _mm_unpacklo_epi64(lo, hi);
}

// The rest of pixelLUVToRGB_8u for four pixels, before the clamp (which
// the packing to bytes does); unlit lanes get 0.
template <Order O>
inline Out4 luvToRgbQuad(const LuvDecoded& c) {
    constexpr LuvInvForm f = kLuvInv8u;
    static_assert(f.zXFirst);
    const __m128 dd = select(c.lit, c.dd, VZT_SPLAT(1.0f));
    __m128 vp = _mm_add_ps(_mm_div_ps(c.v, dd), VZT_SPLAT(f.vn));
    const __m128 tiny = _mm_cmplt_ps(_mm_andnot_ps(VZT_SPLAT(-0.0f), vp), VZT_SPLAT(f.eps));
    vp = select(tiny, _mm_add_ps(vp, VZT_SPLAT(9e-5f)), vp);
    const __m128 up = _mm_add_ps(_mm_div_ps(c.u, dd), VZT_SPLAT(f.un));
    const __m128 q = _mm_div_ps(c.w, vp);
    const __m128 x = _mm_mul_ps(_mm_mul_ps(up, VZT_SPLAT(2.25f)), q);
    const __m128 z = _mm_sub_ps(_mm_sub_ps(_mm_mul_ps(q, VZT_SPLAT(3.0f)), _mm_div_ps(x, VZT_SPLAT(3.0f))),
                                _mm_mul_ps(VZT_SPLAT(5.0f), c.w));
    const __m128 rs = _mm_sub_ps(
        _mm_sub_ps(_mm_add_ps(_mm_mul_ps(VZT_SPLAT(3.240479f), x), VZT_SPLAT(0.5f)), _mm_mul_ps(VZT_SPLAT(1.53715f), c.w)),
        _mm_mul_ps(VZT_SPLAT(0.498535f), z));
    const __m128 gs = _mm_add_ps(
        _mm_add_ps(_mm_add_ps(VZT_SPLAT(0.5f), _mm_mul_ps(VZT_SPLAT(-0.969256f), x)), _mm_mul_ps(VZT_SPLAT(1.875991f), c.w)),
        _mm_mul_ps(VZT_SPLAT(0.041556f), z));
    const __m128i lit = _mm_castps_si128(c.lit);
    const __m128i r = _mm_and_si128(lit, _mm_cvttps_epi32(rs)), g = _mm_and_si128(lit, _mm_cvttps_epi32(gs));
    const __m128i b = _mm_and_si128(lit, luvBlue4(x, c.w, z));
    return O == Order::rgb ? Out4{r, g, b} : Out4{b, g, r};
}

template <int C, Order O>
inline void rowLUVToRGB_8u_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    rowInverse16<C, LuvDecoded, luvFromTables<C>, luvByDivision, luvToRgbQuad<O>>(s, d, width);
}

}  // namespace vzt::models::cie
