// SSE2 rows of the 8u ordered dithering in an integer form of the level
// number g, result min((g × M) >> 8, 255), sixteen samples a step; the rest
// of the row by table.
#include <emmintrin.h>

#include "reduce/ordered_byte.h"

namespace vzt::reduce {

void rowReduceBitsBayerFixed_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width, int stride,
                                     const OrderedByteTables& t, int r) {
    // A sixteen-byte block holds whole pixels of C1 and C4 rows, so one set
    // of constants serves every block; C3 rows repeat every three blocks.
    const int patterns = stride == 3 ? 3 : 1;
    __m128i C[3][4];  // per pattern: even and odd samples of bytes 0–7, then of bytes 8–15
    for (int p = 0; p < patterns; ++p) {
        alignas(16) std::int32_t c[4][4];
        for (int j = 0; j < 16; ++j) {
            const int pixel = (16 * p + j) / stride;
            c[(j >> 3) * 2 + (j & 1)][(j & 7) >> 1] = t.C[r][pixel & 3];
        }
        for (int i = 0; i < 4; ++i) C[p][i] = _mm_load_si128(reinterpret_cast<const __m128i*>(c[i]));
    }
    __m128i D[3][2];  // per pattern: 16-bit offsets of bytes 0–7 and 8–15
    for (int p = 0; p < patterns; ++p) {
        alignas(16) std::uint16_t d[16];
        for (int j = 0; j < 16; ++j) d[j] = t.D[r][((16 * p + j) / stride) & 3];
        D[p][0] = _mm_load_si128(reinterpret_cast<const __m128i*>(d));
        D[p][1] = _mm_load_si128(reinterpret_cast<const __m128i*>(d + 8));
    }
    const __m128i L1 = _mm_set1_epi16(static_cast<short>(t.L1)), div255 = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i highByte = _mm_set1_epi16(static_cast<short>(0xFF00));
    const __m128i Aeven = _mm_set1_epi32(t.A), Aodd = _mm_set1_epi32(t.A << 16);
    const __m128i M = _mm_set1_epi16(static_cast<short>(t.M)), zero = _mm_setzero_si128();
    const std::ptrdiff_t bytes = width * stride;
    const std::ptrdiff_t blockBytes = 16 * patterns;
    std::ptrdiff_t i = 0;
    const auto levels8 = [&](__m128i s16, const __m128i* c) {
        const __m128i ge = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(s16, Aeven), c[0]), 14);
        const __m128i go = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(s16, Aodd), c[1]), 14);
        const __m128i g = _mm_or_si128(ge, _mm_slli_epi32(go, 16));  // every g is 0..255
        return _mm_mulhi_epu16(_mm_slli_epi16(g, 8), M);           // (g × M) >> 8
    };
    // (s × L1 + D) div 255 = (x × 0x8081) >> 23 for every 16-bit x; g << 8 is
    // then (hi << 1) & 0xFF00 with hi = (x × 0x8081) >> 16, as g ≤ 255.
    const auto levels255 = [&](__m128i s16, __m128i d) {
        const __m128i hi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(s16, L1), d), div255);
        return _mm_mulhi_epu16(_mm_and_si128(_mm_add_epi16(hi, hi), highByte), M);
    };
    if (t.div255) {
        for (; i + blockBytes <= bytes; i += blockBytes)
            for (int p = 0; p < patterns; ++p) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 16 * p));
                const __m128i lo = levels255(_mm_unpacklo_epi8(v, zero), D[p][0]);
                const __m128i hi = levels255(_mm_unpackhi_epi8(v, zero), D[p][1]);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 16 * p), _mm_packus_epi16(lo, hi));
            }
    }
    for (; i + blockBytes <= bytes; i += blockBytes)
        for (int p = 0; p < patterns; ++p) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 16 * p));
            const __m128i lo = levels8(_mm_unpacklo_epi8(v, zero), C[p]);
            const __m128i hi = levels8(_mm_unpackhi_epi8(v, zero), C[p] + 2);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 16 * p), _mm_packus_epi16(lo, hi));
        }
    // The rest of the row, whole pixels from i / stride on, by table.
    const std::ptrdiff_t x0 = i / stride;
    for (std::ptrdiff_t x = x0; x < width; ++x)
        for (int c = 0; c < stride; ++c) dst[x * stride + c] = t.result[r][x & 3][src[x * stride + c]];
}

}  // namespace vzt::reduce
