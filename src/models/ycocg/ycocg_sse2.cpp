// Vector twin of the RGB to YCoCg 8-bit row kernel (Co and Cg offset by 128).
//
// Thirty-two pixels at a time: five rounds of byte unpacking take 96 packed
// bytes apart into the R, G and B bytes of the 32 pixels; the transform runs
// on 16-bit lanes with the offsets folded into the shifts,
//   Y = (R + 2G + B + 2) >> 2,
//   Co + 128 = (R − B + 257) >> 1,
//   Cg + 128 = (2G − R − B + 514) >> 2,
// all sums non-negative; Co + 128 and Cg + 128 lie in 1..256 and the
// unsigned pack saturates 256 to 255, as the scalar kernel's min does. The
// row is finished with the same code on a copy of its last pixels, so
// nothing is read or written past the row.
#include <emmintrin.h>

#include <cstring>

#include "models/ycocg/ycocg_rows.h"

namespace vzt::models::ycocg {

namespace {

// One round: c[i] and c[i + 3] interleaved bytewise into n[2i], n[2i + 1].
inline void unpackRound(__m128i c[6]) {
    __m128i n[6];
    for (int i = 0; i < 3; ++i) {
        n[2 * i] = _mm_unpacklo_epi8(c[i], c[i + 3]);
        n[2 * i + 1] = _mm_unpackhi_epi8(c[i], c[i + 3]);
    }
    for (int i = 0; i < 6; ++i) c[i] = n[i];
}

// Y, Co + 128, Cg + 128 of eight pixels in 16-bit lanes.
inline void transform8(__m128i r, __m128i g, __m128i b, __m128i& y, __m128i& co, __m128i& cg) {
    const __m128i rb = _mm_add_epi16(r, b), g2 = _mm_add_epi16(g, g);
    y = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, g2), _mm_set1_epi16(2)), 2);
    co = _mm_srli_epi16(_mm_add_epi16(_mm_sub_epi16(r, b), _mm_set1_epi16(257)), 1);
    cg = _mm_srli_epi16(_mm_add_epi16(_mm_sub_epi16(g2, rb), _mm_set1_epi16(514)), 2);
}

// Sixteen pixels given as their R, G, B bytes.
inline void planes16(__m128i r, __m128i g, __m128i b, std::uint8_t* y, std::uint8_t* co, std::uint8_t* cg) {
    const __m128i z = _mm_setzero_si128();
    __m128i y0, co0, cg0, y1, co1, cg1;
    transform8(_mm_unpacklo_epi8(r, z), _mm_unpacklo_epi8(g, z), _mm_unpacklo_epi8(b, z), y0, co0, cg0);
    transform8(_mm_unpackhi_epi8(r, z), _mm_unpackhi_epi8(g, z), _mm_unpackhi_epi8(b, z), y1, co1, cg1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(y), _mm_packus_epi16(y0, y1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(co), _mm_packus_epi16(co0, co1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cg), _mm_packus_epi16(cg0, cg1));
}

inline void pixels32(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* co, std::uint8_t* cg) {
    __m128i c[6];
    for (int i = 0; i < 6; ++i) c[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16 * i));
    for (int round = 0; round < 5; ++round) unpackRound(c);
    // c = R of pixels 0..15, R of 16..31, G 0..15, G 16..31, B 0..15, B 16..31.
    planes16(c[0], c[2], c[4], y, co, cg);
    planes16(c[1], c[3], c[5], y + 16, co + 16, cg + 16);
}

}  // namespace

void rowRGBToYCoCg_8u_C3P3_sse2(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* co, std::uint8_t* cg,
                                std::ptrdiff_t n) {
    std::ptrdiff_t x = 0;
    for (; x + 32 <= n; x += 32) pixels32(src + 3 * x, y + x, co + x, cg + x);
    if (x < n) {
        const std::size_t left = static_cast<std::size_t>(n - x);
        alignas(16) std::uint8_t in[96] = {}, out[3][32];
        std::memcpy(in, src + 3 * x, 3 * left);
        pixels32(in, out[0], out[1], out[2]);
        std::memcpy(y + x, out[0], left);
        std::memcpy(co + x, out[1], left);
        std::memcpy(cg + x, out[2], left);
    }
}

}  // namespace vzt::models::ycocg
