// SSE2 twin of the 8u Lab-to-RGB pixel kernel (three channels, RGB or BGR
// order): 16 pixels per step, split into channel registers, four lanes at a
// time through the scalar's operations in its order (true quotients, the
// cubes and the matrix sums left to right), then its rounding by exact
// steps in single precision. The bytes are the scalar kernel's in every
// rounding mode; a test runs every 8-bit input through both.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "models/cie/lab_kernels.h"
#include "models/cie/lab_luv_sse2.h"

namespace vzt::models::cie {

// labRound8u of four lanes before its clamp, which the packing to bytes
// does. From 0 on, trunc32(double(v) + 0.5) is floor(v + 0.5) (the sum is
// exact in double unless v is below 2^-31, where either truncates to 0):
// the truncation n of v plus one where v − n, which is exact, reaches 0.5.
// Below 0 both are at most 0; a NaN or a value from 2^31 on gives INT_MIN
// (plus one), which the clamp takes to 0 as well. No step rounds, so the
// rounding mode changes nothing.
inline __m128i roundHalfUp(__m128 v) {
    const __m128i n = _mm_cvttps_epi32(v);
    const __m128 up = _mm_cmpge_ps(_mm_sub_ps(v, _mm_cvtepi32_ps(n)), VZT_SPLAT(0.5f));
    return _mm_sub_epi32(n, _mm_castps_si128(up));
}

// Four pixels of pixelLabToRGB_8u: L, a, b bytes as floats in r, g, b.
template <Order O>
inline Out4 labToRgbQuad(const Quad& q) {
    constexpr auto& k = coefXyzInv.m;
    constexpr LabWhite w = kLabWhite255;
    const __m128 l = _mm_div_ps(_mm_mul_ps(q.r, VZT_SPLAT(100.0f)), VZT_SPLAT(255.0f));
    const __m128 a = _mm_sub_ps(q.g, VZT_SPLAT(128.0f)), b = _mm_sub_ps(q.b, VZT_SPLAT(128.0f));
    const __m128 fy = _mm_div_ps(_mm_add_ps(l, VZT_SPLAT(16.0f)), VZT_SPLAT(116.0f));
    const __m128 fx = _mm_add_ps(_mm_div_ps(a, VZT_SPLAT(500.0f)), fy);
    const __m128 fz = _mm_sub_ps(fy, _mm_div_ps(b, VZT_SPLAT(200.0f)));
    auto cube = [](__m128 kw, __m128 f) { return _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(kw, f), f), f); };
    const __m128 x = cube(VZT_SPLAT(w.kx), fx), y = cube(VZT_SPLAT(w.ky), fy), z = cube(VZT_SPLAT(w.kz), fz);
    const __m128i r = roundHalfUp(VZT_MULADD3(k[0][0], k[0][1], k[0][2], x, y, z));
    const __m128i g = roundHalfUp(VZT_MULADD3(k[1][0], k[1][1], k[1][2], x, y, z));
    const __m128i bl = roundHalfUp(VZT_MULADD3(k[2][0], k[2][1], k[2][2], x, y, z));
    return O == Order::rgb ? Out4{r, g, bl} : Out4{bl, g, r};
}

template <Order O>
inline void blockLabToRGB_8u(const std::uint8_t* s, std::uint8_t* d) {
    Quad quads[4];
    loadQuads<3, Order::rgb>(s, quads);
    Out4 out[4];
    for (int q = 0; q < 4; ++q) out[q] = labToRgbQuad<O>(quads[q]);
    storeQuads<3>(d, out, channelBytes(out));
}

template <Order O>
inline void rowLabToRGB_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    rowOf16<3, blockLabToRGB_8u<O>>(s, d, width);
}

}  // namespace vzt::models::cie
