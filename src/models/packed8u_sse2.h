// SSE2 row frame of the 8-bit hue models (HSV, HLS): 16 packed pixels are
// split into their channel bytes by the byte networks of the luma–chroma
// kernels, handed to a core eight pixels at a time (16-bit lanes), and the
// three result channels are packed again. AC4 destinations keep byte 3 of
// every pixel unread and unwritten. Every row finishes with the scalar
// kernel, so nothing past the row is read or written.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "lumachroma/ac4_sse2.h"
#include "lumachroma/pack_sse2.h"

namespace vzt::models::sse2 {

// Converts the row: core(r, g, b, out) maps eight pixels of channels 0, 1, 2
// (16-bit lanes, 0..255) to the three output channels (16-bit lanes,
// 0..255); scalar(src, dst, n) is the scalar row kernel that finishes it.
template <int Ch, class Core, class Scalar>
inline void rowPacked8u(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width, Core core,
                        Scalar scalar) {
    static_assert(Ch == 3 || Ch == 4);
    const __m128i zero = _mm_setzero_si128();
    std::ptrdiff_t x = 0;
    for (; x + 16 <= width; x += 16) {
        __m128i c0, c1, c2;
        if constexpr (Ch == 3)
            vzt::sse2::deinterleave3x16(src + 3 * x, c0, c1, c2);
        else
            vzt::sse2::deinterleave4x16(src + 4 * x, c0, c1, c2);
        __m128i lo[3], hi[3];
        core(_mm_unpacklo_epi8(c0, zero), _mm_unpacklo_epi8(c1, zero), _mm_unpacklo_epi8(c2, zero), lo);
        core(_mm_unpackhi_epi8(c0, zero), _mm_unpackhi_epi8(c1, zero), _mm_unpackhi_epi8(c2, zero), hi);
        const __m128i o0 = _mm_packus_epi16(lo[0], hi[0]), o1 = _mm_packus_epi16(lo[1], hi[1]),
                      o2 = _mm_packus_epi16(lo[2], hi[2]);
        if constexpr (Ch == 3)
            vzt::sse2::interleave3x16(o0, o1, o2, dst + 3 * x);
        else
            vzt::sse2::storeKeep3x16(dst + 4 * x, o0, o1, o2);
    }
    scalar(src + Ch * x, dst + Ch * x, width - x);
}

// Lane-wise helpers of the cores.
inline __m128i select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// Eight 16-bit lanes as two groups of four floats: unsigned (0..32767) and
// signed values.
inline __m128 lowFloats(__m128i v) { return _mm_cvtepi32_ps(_mm_unpacklo_epi16(v, _mm_setzero_si128())); }
inline __m128 highFloats(__m128i v) { return _mm_cvtepi32_ps(_mm_unpackhi_epi16(v, _mm_setzero_si128())); }
inline __m128 lowFloatsSigned(__m128i v) { return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16)); }
inline __m128 highFloatsSigned(__m128i v) { return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16)); }

// Two groups of four 32-bit results (each fitting 16 bits) to eight 16-bit lanes.
inline __m128i lanes16(__m128i lo, __m128i hi) { return _mm_packs_epi32(lo, hi); }

}  // namespace vzt::models::sse2
