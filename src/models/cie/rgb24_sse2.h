// Three-channel byte rows in SSE2 registers: 16 pixels (48 bytes) split
// into one register per channel and joined back.
//
// The split repeats one step four times: the six 8-byte halves h0..h5 of
// the three registers are interleaved byte by byte as (h0, h3), (h1, h4),
// (h2, h5). Each step doubles the run of equal channels (1, 2, 4, 8, 16).
// The join undoes the step four times: even and odd bytes of each register
// are separated again and packed back into the halves they came from.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace vzt::models::cie {

struct Bytes3 {
    __m128i a, b, c;
};

inline Bytes3 splitStep(Bytes3 v) {
    return {_mm_unpacklo_epi8(v.a, _mm_unpackhi_epi64(v.b, v.b)), _mm_unpacklo_epi8(_mm_unpackhi_epi64(v.a, v.a), v.c),
            _mm_unpacklo_epi8(v.b, _mm_unpackhi_epi64(v.c, v.c))};
}

inline Bytes3 joinStep(Bytes3 v) {
    const __m128i lo = _mm_set1_epi16(0x00FF);
    const __m128i e0 = _mm_and_si128(v.a, lo), e1 = _mm_and_si128(v.b, lo), e2 = _mm_and_si128(v.c, lo);
    const __m128i o0 = _mm_srli_epi16(v.a, 8), o1 = _mm_srli_epi16(v.b, 8), o2 = _mm_srli_epi16(v.c, 8);
    return {_mm_packus_epi16(e0, e1), _mm_packus_epi16(e2, o0), _mm_packus_epi16(o1, o2)};
}

// 48 interleaved bytes to channels 0, 1 and 2 of 16 pixels.
inline Bytes3 loadSplit3(const std::uint8_t* p) {
    Bytes3 v{_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
             _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)),
             _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32))};
    for (int i = 0; i < 4; ++i) v = splitStep(v);
    return v;
}

// Channels 0, 1 and 2 of 16 pixels to 48 interleaved bytes.
inline void joinStore3(std::uint8_t* p, Bytes3 v) {
    for (int i = 0; i < 4; ++i) v = joinStep(v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v.a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), v.b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), v.c);
}

}  // namespace vzt::models::cie
