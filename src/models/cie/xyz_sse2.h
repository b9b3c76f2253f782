// SSE2 twins of the 8u RGB-to-XYZ and XYZ-to-RGB row kernels: 16 pixels
// per step (4 for four-byte pixels), then the scalar pixel formula for the
// rest of the row.
//
// The Q16 sums are formed exactly with pmaddwd on (R, G), (B, G) and (B, B)
// pairs; the coefficients above 32767 are split in two equal halves
// (46868 = 2 × 23434 for Y from G, 62274 = 2 × 31137 for Z from B) so that
// every multiplier fits a signed 16-bit lane. The shift drops 16 bits as the
// scalar does; packus saturates Z at 255.
//
// The inverse coefficients reach 212368 and go negative: each is split as
// k = 128·h + l with 0 ≤ l < 128, and the six products h·128v and l·v of
// an output are three pmaddwd on (128X, 128Y), (128Z, X) and (Y, Z) pairs.
// The arithmetic shift drops 16 bits as the scalar's does; the packing
// clamps to 0..255.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "lumachroma/ac4_sse2.h"
#include "models/cie/rgb24_sse2.h"
#include "models/cie/xyz_kernels.h"

namespace vzt::models::cie {

inline __m128i pairs(std::int16_t a, std::int16_t b) {
    return _mm_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint16_t>(a)) |
                          (static_cast<std::int32_t>(static_cast<std::uint16_t>(b)) << 16));
}

// X, Y, Z of four pixels given as 16-bit (R, G), (B, G) and (B, B) pairs.
inline void xyzQuad(__m128i rg, __m128i bg, __m128i bb, __m128i& x, __m128i& y, __m128i& z) {
    const auto& k = coefXyzFwd_8u.m;
    static_assert(coefXyzFwd_8u.m[1][1] == 2 * 23434 && coefXyzFwd_8u.m[2][2] == 2 * 31137);
    x = _mm_add_epi32(_mm_madd_epi16(rg, pairs(k[0][0], k[0][1])), _mm_madd_epi16(bg, pairs(k[0][2], 0)));
    y = _mm_add_epi32(_mm_madd_epi16(rg, pairs(k[1][0], 23434)), _mm_madd_epi16(bg, pairs(k[1][2], 23434)));
    z = _mm_add_epi32(_mm_madd_epi16(rg, pairs(k[2][0], k[2][1])), _mm_madd_epi16(bb, pairs(31137, 31137)));
    x = _mm_srli_epi32(x, 16);
    y = _mm_srli_epi32(y, 16);
    z = _mm_srli_epi32(z, 16);
}

// X, Y, Z of eight pixels as 16-bit lanes.
inline void xyzOctet(__m128i r, __m128i g, __m128i b, __m128i& x, __m128i& y, __m128i& z) {
    __m128i x0, y0, z0, x1, y1, z1;
    xyzQuad(_mm_unpacklo_epi16(r, g), _mm_unpacklo_epi16(b, g), _mm_unpacklo_epi16(b, b), x0, y0, z0);
    xyzQuad(_mm_unpackhi_epi16(r, g), _mm_unpackhi_epi16(b, g), _mm_unpackhi_epi16(b, b), x1, y1, z1);
    x = _mm_packs_epi32(x0, x1);
    y = _mm_packs_epi32(y0, y1);
    z = _mm_packs_epi32(z0, z1);
}

// Three-byte pixels, sixteen a step: the three channels split into bytes,
// each half of them converted as eight 16-bit lanes by Octet; the last
// pixels by the scalar kernel.
using Octet = void (*)(__m128i, __m128i, __m128i, __m128i&, __m128i&, __m128i&);
template <Octet Eight, void (*Pixel)(const std::uint8_t*, std::uint8_t*)>
inline void rowOctets_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    const __m128i zero = _mm_setzero_si128();
    std::ptrdiff_t i = 0;
    for (; i + 16 <= width; i += 16) {
        const Bytes3 in = loadSplit3(s + 3 * i);
        __m128i l0, l1, l2, h0, h1, h2;
        Eight(_mm_unpacklo_epi8(in.a, zero), _mm_unpacklo_epi8(in.b, zero), _mm_unpacklo_epi8(in.c, zero), l0, l1, l2);
        Eight(_mm_unpackhi_epi8(in.a, zero), _mm_unpackhi_epi8(in.b, zero), _mm_unpackhi_epi8(in.c, zero), h0, h1, h2);
        joinStore3(d + 3 * i, {_mm_packus_epi16(l0, h0), _mm_packus_epi16(l1, h1), _mm_packus_epi16(l2, h2)});
    }
    rowPixels<3, std::uint8_t, std::uint8_t, Pixel>(s + 3 * i, d + 3 * i, width - i);
}

// Bytes 0..2 of the four pixels in the lanes of v to the four-byte pixels
// at d, whose fourth bytes are neither read nor written.
inline void storeKeep3x4(std::uint8_t* d, __m128i v) {
    vzt::sse2::storeKeep3x2(d, static_cast<std::uint64_t>(_mm_cvtsi128_si64(v)));
    vzt::sse2::storeKeep3x2(d + 8, static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v))));
}

inline void rowRGBToXYZ_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    rowOctets_8u_C3_sse2<xyzOctet, pixelRGBToXYZ_8u>(s, d, width);
}

// Four-byte pixels: four per register, channels taken by masks and shifts
// straight into the 16-bit pairs; the fourth byte of the destination is
// neither read nor written.
inline void rowRGBToXYZ_8u_AC4_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    const __m128i lo = _mm_set1_epi32(0xFF), mid = _mm_set1_epi32(0xFF0000);
    std::ptrdiff_t i = 0;
    for (; i + 4 <= width; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        const __m128i r = _mm_and_si128(v, lo), g16 = _mm_and_si128(_mm_slli_epi32(v, 8), mid);
        const __m128i b = _mm_and_si128(_mm_srli_epi32(v, 16), lo), b16 = _mm_and_si128(v, mid);
        __m128i x, y, z;
        xyzQuad(_mm_or_si128(r, g16), _mm_or_si128(b, g16), _mm_or_si128(b, b16), x, y, z);
        z = _mm_min_epi16(z, lo);  // Z ≤ 277 lies in the low 16-bit half
        storeKeep3x4(d + 4 * i, _mm_or_si128(_mm_or_si128(x, _mm_slli_epi32(y, 8)), _mm_slli_epi32(z, 16)));
    }
    rowPixels<4, std::uint8_t, std::uint8_t, pixelRGBToXYZ_8u>(s + 4 * i, d + 4 * i, width - i);
}

// The high and low parts of an inverse coefficient.
constexpr std::int16_t coefHigh(std::int32_t k) { return static_cast<std::int16_t>((k - (k & 127)) / 128); }
constexpr std::int16_t coefLow(std::int32_t k) { return static_cast<std::int16_t>(k & 127); }

// R, G, B of four pixels given as 16-bit (128X, 128Y), (128Z, X) and (Y, Z)
// pairs, before their clamp.
inline void rgbQuad(__m128i xy7, __m128i z7x, __m128i yz, __m128i& r, __m128i& g, __m128i& b) {
    const auto& k = coefXyzInv_8u.m;
    auto sum = [&](int o) {
        const __m128i hxy = pairs(coefHigh(k[o][0]), coefHigh(k[o][1]));
        const __m128i hzlx = pairs(coefHigh(k[o][2]), coefLow(k[o][0]));
        const __m128i lyz = pairs(coefLow(k[o][1]), coefLow(k[o][2]));
        const __m128i s = _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(xy7, hxy), _mm_madd_epi16(z7x, hzlx)),
                                        _mm_madd_epi16(yz, lyz));
        return _mm_srai_epi32(s, 16);
    };
    r = sum(0);
    g = sum(1);
    b = sum(2);
}

// R, G, B of eight pixels as 16-bit lanes.
inline void rgbOctet(__m128i x, __m128i y, __m128i z, __m128i& r, __m128i& g, __m128i& b) {
    const __m128i x7 = _mm_slli_epi16(x, 7), y7 = _mm_slli_epi16(y, 7), z7 = _mm_slli_epi16(z, 7);
    __m128i r0, g0, b0, r1, g1, b1;
    rgbQuad(_mm_unpacklo_epi16(x7, y7), _mm_unpacklo_epi16(z7, x), _mm_unpacklo_epi16(y, z), r0, g0, b0);
    rgbQuad(_mm_unpackhi_epi16(x7, y7), _mm_unpackhi_epi16(z7, x), _mm_unpackhi_epi16(y, z), r1, g1, b1);
    r = _mm_packs_epi32(r0, r1);
    g = _mm_packs_epi32(g0, g1);
    b = _mm_packs_epi32(b0, b1);
}

inline void rowXYZToRGB_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    rowOctets_8u_C3_sse2<rgbOctet, pixelXYZToRGB_8u>(s, d, width);
}

// Four-byte pixels, four per register, the pairs taken by masks and
// shifts; the fourth byte of the destination is neither read nor written.
inline void rowXYZToRGB_8u_AC4_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    const __m128i lo = _mm_set1_epi32(0xFF), lo7 = _mm_set1_epi32(0xFF << 7), mid = _mm_set1_epi32(0xFF0000);
    const __m128i hi7 = _mm_set1_epi32(0xFF << 23);
    std::ptrdiff_t i = 0;
    for (; i + 4 <= width; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        const __m128i xy7 = _mm_or_si128(_mm_slli_epi32(_mm_and_si128(v, lo), 7), _mm_and_si128(_mm_slli_epi32(v, 15), hi7));
        const __m128i z7x = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 9), lo7), _mm_and_si128(_mm_slli_epi32(v, 16), mid));
        const __m128i yz = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 8), lo), _mm_and_si128(v, mid));
        __m128i r, g, b;
        rgbQuad(xy7, z7x, yz, r, g, b);
        // Each clamped to 0..255 in the low byte of its lane.
        const __m128i rg = _mm_packs_epi32(r, g), bb = _mm_packs_epi32(b, b);
        const __m128i bytes = _mm_packus_epi16(rg, bb);  // r0..r3 g0..g3 b0..b3 b0..b3
        const __m128i rgl = _mm_unpacklo_epi8(bytes, _mm_srli_si128(bytes, 4));  // r0 g0 r1 g1 ...
        const __m128i b0 = _mm_unpacklo_epi8(_mm_srli_si128(bytes, 8), _mm_setzero_si128());  // b0 0 b1 0 ...
        storeKeep3x4(d + 4 * i, _mm_unpacklo_epi16(rgl, b0));  // r g b 0 per pixel
    }
    rowPixels<4, std::uint8_t, std::uint8_t, pixelXYZToRGB_8u>(s + 4 * i, d + 4 * i, width - i);
}

}  // namespace vzt::models::cie
