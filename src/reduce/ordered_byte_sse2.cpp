// SSE2 rows of the 8u ordered dithering in the fixed-point form
// g = (s × A + C) >> 14, result min((g × M) >> 8, 255), sixteen samples a
// step; the rest of the row by table.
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
