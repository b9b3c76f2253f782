// SSE2 helpers shared by the Bayer kernels.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace vzt::bayer::sse2 {

// Interleaves three planes of 8 16-bit samples into 8 packed R, G, B pixels:
// three rounds of "even elements of the 24 before the odd ones" move element
// 8c + j to 3j + c.
inline void interleave3x8_16u(__m128i c0, __m128i c1, __m128i c2, std::uint16_t* p) {
    for (int round = 0; round < 3; ++round) {
        const __m128i e0 = _mm_srai_epi32(_mm_slli_epi32(c0, 16), 16), o0 = _mm_srai_epi32(c0, 16);
        const __m128i e1 = _mm_srai_epi32(_mm_slli_epi32(c1, 16), 16), o1 = _mm_srai_epi32(c1, 16);
        const __m128i e2 = _mm_srai_epi32(_mm_slli_epi32(c2, 16), 16), o2 = _mm_srai_epi32(c2, 16);
        c0 = _mm_packs_epi32(e0, e1);
        c1 = _mm_packs_epi32(e2, o0);
        c2 = _mm_packs_epi32(o1, o2);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), c0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), c1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), c2);
}

}  // namespace vzt::bayer::sse2
