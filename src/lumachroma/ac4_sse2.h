// SSE2 pieces of the four-byte same-layout conversions (YCbCr <-> RGB and
// YUV <-> RGB, AC4 to AC4) and of RGB AC4 to YUV with the alpha copied to a
// fourth plane; the rows are in ac4_forward_sse2.h and ac4_inverse_sse2.h.
//
// A same-layout AC4 destination keeps byte 3 of every pixel: it is neither
// read nor written, so another thread may own that channel. A 16-byte store
// would write it and a read-modify-write of it would race, so each pixel's
// three bytes leave the vector by one 16-bit and one 8-bit store. Sources are
// loaded whole (byte 3 included, then dropped). Each row converts whole
// groups of 16 pixels and finishes with the scalar row from the next pixel
// on, so nothing past the row is read or written.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>


namespace vzt {

namespace sse2 {

// Bytes 0, 1, 2 of two four-byte pixels held in a 64-bit word, stored at
// d[0..2] and d[4..6]; d[3] and d[7] are not touched. Each shift brings the
// next bytes down in place (the empty asm keeps the compiler from turning
// the chain into shifts of copies of px).
inline void storeKeep3x2(std::uint8_t* d, std::uint64_t px) {
    const auto next = [&px] {
        px >>= 16;
        asm("" : "+r"(px));
    };
    auto low = static_cast<std::uint16_t>(px);
    std::memcpy(d, &low, 2);
    next();
    d[2] = static_cast<std::uint8_t>(px);
    next();
    low = static_cast<std::uint16_t>(px);
    std::memcpy(d + 4, &low, 2);
    next();
    d[6] = static_cast<std::uint8_t>(px);
}

// 16 pixels of channel bytes c0, c1, c2 (pixel order) into bytes 0, 1, 2 of
// the 16 four-byte pixels at d; byte 3 of each pixel keeps its value.
inline void storeKeep3x16(std::uint8_t* d, __m128i c0, __m128i c1, __m128i c2) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i p01l = _mm_unpacklo_epi8(c0, c1), p01h = _mm_unpackhi_epi8(c0, c1);
    const __m128i p2l = _mm_unpacklo_epi8(c2, zero), p2h = _mm_unpackhi_epi8(c2, zero);
    const __m128i px[4] = {_mm_unpacklo_epi16(p01l, p2l), _mm_unpackhi_epi16(p01l, p2l),
                           _mm_unpacklo_epi16(p01h, p2h), _mm_unpackhi_epi16(p01h, p2h)};
    for (int k = 0; k < 4; ++k) {
        storeKeep3x2(d + 16 * k, static_cast<std::uint64_t>(_mm_cvtsi128_si64(px[k])));
        storeKeep3x2(d + 16 * k + 8, static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(px[k], px[k]))));
    }
}

// Byte 3 of 16 four-byte pixels at s, in pixel order.
inline __m128i alphaBytes16(const std::uint8_t* s) {
    __m128i v[4];
    for (int k = 0; k < 4; ++k) v[k] = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * k)), 24);
    return _mm_packus_epi16(_mm_packs_epi32(v[0], v[1]), _mm_packs_epi32(v[2], v[3]));
}

}  // namespace sse2

// Byte 3 of each of the n four-byte pixels at s to a[0..n−1].
inline void rowCopyAlpha_sse2(const std::uint8_t* s, std::uint8_t* a, std::ptrdiff_t n) {
    std::ptrdiff_t x = 0;
    for (; x + 16 <= n; x += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(a + x), sse2::alphaBytes16(s + 4 * x));
    for (; x < n; ++x) a[x] = s[4 * x + 3];
}

}  // namespace vzt
