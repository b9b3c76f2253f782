// SSE2 twin of the 8u Lab-to-RGB pixel kernel (three channels, RGB or BGR
// order): 16 pixels per step, four lanes at a time through the scalar's
// operations in its order (the cubes and the matrix sums left to right),
// then its rounding by exact steps in single precision. The quotients of
// the scalar depend on one byte each: rounding to nearest they come from
// tables, in a directed mode the lanes divide as the scalar does. The bytes
// are the scalar kernel's either way; tests run every 8-bit input through
// both, and a sample in each directed mode.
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

// Rounding to nearest, the quotients and the cube of Y each depend on one
// byte and come from tables built when compiling, by the scalar's
// operations: fY and Y by the L byte, a / 500 by the a byte, b / 200 by the
// b byte. In a directed rounding mode the lanes divide as the scalar does.
struct LabInverseTables {
    float fyY[256][2];
    float a[256], b[256];
};
constexpr LabInverseTables makeLabInverseTables() {
    LabInverseTables t{};
    for (int i = 0; i < 256; ++i) {
        const float l = static_cast<float>(i) * 100.0f / 255.0f;
        const float fy = (l + 16.0f) / 116.0f;
        t.fyY[i][0] = fy;
        t.fyY[i][1] = kLabWhite255.ky * fy * fy * fy;
        t.a[i] = static_cast<float>(i - 128) / 500.0f;
        t.b[i] = (static_cast<float>(i) - 128.0f) / 200.0f;
    }
    return t;
}
alignas(64) inline constexpr LabInverseTables kLabInverse = makeLabInverseTables();

// fY, fX, fZ and Y of four pixels.
struct LabRoots {
    __m128 fy, fx, fz, y;
};

// From the tables, for the four pixels at s (three bytes each).
inline LabRoots labRootsFromTables(const std::uint8_t* s) {
    const TableQuad t = lookupQuad<3>(s, kLabInverse.fyY, kLabInverse.a, kLabInverse.b);
    return {t.first, _mm_add_ps(t.c1, t.first), _mm_sub_ps(t.first, t.c2), t.second};
}

// By the scalar's operations, from the L, a, b bytes as floats in r, g, b.
inline LabRoots labRootsByDivision(const Quad& q) {
    const __m128 l = _mm_div_ps(_mm_mul_ps(q.r, VZT_SPLAT(100.0f)), VZT_SPLAT(255.0f));
    const __m128 a = _mm_sub_ps(q.g, VZT_SPLAT(128.0f)), b = _mm_sub_ps(q.b, VZT_SPLAT(128.0f));
    const __m128 fy = _mm_div_ps(_mm_add_ps(l, VZT_SPLAT(16.0f)), VZT_SPLAT(116.0f));
    const __m128 fx = _mm_add_ps(_mm_div_ps(a, VZT_SPLAT(500.0f)), fy);
    const __m128 fz = _mm_sub_ps(fy, _mm_div_ps(b, VZT_SPLAT(200.0f)));
    const __m128 y = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(VZT_SPLAT(kLabWhite255.ky), fy), fy), fy);
    return {fy, fx, fz, y};
}

// The rest of pixelLabToRGB_8u for four pixels: the cubes of fX and fZ,
// the matrix and the rounding.
template <Order O>
inline Out4 labToRgbQuad(const LabRoots& f) {
    constexpr auto& k = coefXyzInv.m;
    auto cube = [](__m128 kw, __m128 v) { return _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(kw, v), v), v); };
    const __m128 x = cube(VZT_SPLAT(kLabWhite255.kx), f.fx), y = f.y, z = cube(VZT_SPLAT(kLabWhite255.kz), f.fz);
    const __m128i r = roundHalfUp(VZT_MULADD3(k[0][0], k[0][1], k[0][2], x, y, z));
    const __m128i g = roundHalfUp(VZT_MULADD3(k[1][0], k[1][1], k[1][2], x, y, z));
    const __m128i bl = roundHalfUp(VZT_MULADD3(k[2][0], k[2][1], k[2][2], x, y, z));
    return O == Order::rgb ? Out4{r, g, bl} : Out4{bl, g, r};
}

template <Order O>
inline void rowLabToRGB_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    rowInverse16<3, LabRoots, labRootsFromTables, labRootsByDivision, labToRgbQuad<O>>(s, d, width);
}

}  // namespace vzt::models::cie
