// SSE2 helpers shared by the Bayer kernels.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace vzt::bayer::sse2 {

// Interleaves three planes of 8 16-bit samples into 8 packed R, G, B pixels
// (element j of plane c to sample 3j + c). The 24 samples are 12 pairs of
// three kinds, each kind built from two planes with masks and shifts:
// (c0[2j], c1[2j]), (c2[2j], c0[2j + 1]), (c1[2j + 1], c2[2j + 1]); the
// three stores take them in the order a0 b0 c0 a1 | b1 c1 a2 b2 | c2 a3 b3 c3.
inline void interleave3x8_16u(__m128i c0, __m128i c1, __m128i c2, void* p) {
    const __m128i low = _mm_set1_epi32(0x0000FFFF);
    const __m128i a = _mm_or_si128(_mm_and_si128(c0, low), _mm_slli_epi32(c1, 16));
    const __m128i b = _mm_or_si128(_mm_and_si128(c2, low), _mm_andnot_si128(low, c0));
    const __m128i c = _mm_or_si128(_mm_srli_epi32(c1, 16), _mm_andnot_si128(low, c2));
    auto ps = [](__m128i v) { return _mm_castsi128_ps(v); };
    const __m128 o0 = _mm_shuffle_ps(ps(_mm_unpacklo_epi32(a, b)), ps(_mm_unpacklo_epi32(c, a)), _MM_SHUFFLE(3, 0, 1, 0));
    const __m128 o1 = _mm_shuffle_ps(ps(_mm_unpacklo_epi32(b, c)), ps(_mm_unpackhi_epi32(a, b)), _MM_SHUFFLE(1, 0, 3, 2));
    const __m128 o2 = _mm_shuffle_ps(ps(_mm_unpackhi_epi32(c, a)), ps(_mm_unpackhi_epi32(b, c)), _MM_SHUFFLE(3, 2, 3, 0));
    auto* out = static_cast<unsigned char*>(p);  // 48 bytes, any alignment
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_castps_si128(o0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_castps_si128(o1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), _mm_castps_si128(o2));
}

// Interleaves three planes of 16 8-bit samples into 16 packed R, G, B
// pixels: the byte pairs (c0[2j], c1[2j]), (c2[2j], c0[2j + 1]),
// (c1[2j + 1], c2[2j + 1]) are 16-bit samples of three planes that
// interleave3x8_16u lays out.
inline void interleave3x16_8u(__m128i c0, __m128i c1, __m128i c2, std::uint8_t* p) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i a = _mm_or_si128(_mm_and_si128(c0, low), _mm_slli_epi16(c1, 8));
    const __m128i b = _mm_or_si128(_mm_and_si128(c2, low), _mm_andnot_si128(low, c0));
    const __m128i c = _mm_or_si128(_mm_srli_epi16(c1, 8), _mm_andnot_si128(low, c2));
    interleave3x8_16u(a, b, c, p);
}

}  // namespace vzt::bayer::sse2
