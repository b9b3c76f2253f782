// SSE2 rows of the 8u ordered dithering in the integer form matched for the
// call (ordered_byte.h), sixteen samples a step; the rest of the row by the
// form's scalar statement or by table.
#include <emmintrin.h>

#include "reduce/ordered_byte.h"

namespace vzt::reduce {

namespace {

inline __m128i load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline __m128i loadAligned(const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); }
inline void store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

// Runs `block(p, src, dst)` over the whole blocks of a row (three patterns
// of sixteen bytes for C3 rows, one otherwise), returns the bytes done. The
// loop takes 96 or 64 bytes a step while it can, then single patterns.
template <int Patterns, class Block>
std::ptrdiff_t forEachBlock(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t bytes, const Block& block) {
    constexpr int unit = 16 * Patterns, repeat = Patterns == 3 ? 2 : 4;
    const std::uint8_t* s = src;
    std::uint8_t* d = dst;
    for (std::ptrdiff_t n = bytes / (repeat * unit); n > 0; --n, s += repeat * unit, d += repeat * unit)
        for (int k = 0; k < repeat; ++k)
            for (int p = 0; p < Patterns; ++p) block(p, s + k * unit + 16 * p, d + k * unit + 16 * p);
    for (std::ptrdiff_t n = bytes % (repeat * unit) / unit; n > 0; --n, s += unit, d += unit)
        for (int p = 0; p < Patterns; ++p) block(p, s + 16 * p, d + 16 * p);
    return s - src;
}

// 17 × floor(w / 17) for bytes w = 16h + l (0 ≤ l < 16): w − h = 15h + l, and
// floor((15h + l) / 16) = h − [l < h] = floor(w / 17); q = 16 × floor(w / 17).
// Each 16-bit lane of q >> 4 holds two such quotients a0 + 256 × a1 (the
// shift moves no bits across bytes, the low nibbles of q being clear), and
// its product by 17 is 17 × a0 + 256 × 17 × a1 without carry.
template <int Patterns>
std::ptrdiff_t rowsSixteenLevels(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t bytes,
                                 const OrderedByteTables& t, int r) {
    __m128i D[Patterns];
    for (int p = 0; p < Patterns; ++p) D[p] = loadAligned(t.blockD[r][p]);
    const __m128i high = _mm_set1_epi8(static_cast<char>(0xF0)), low = _mm_set1_epi8(0x0F);
    // 17 = M / 256, taken from the tables so that the product stays one
    // multiplication rather than a shift, a copy and an addition.
    const __m128i seventeen = _mm_set1_epi16(static_cast<short>(t.M >> 8));
    return forEachBlock<Patterns>(src, dst, bytes, [&](int p, const std::uint8_t* s, std::uint8_t* d) {
        const __m128i w = _mm_adds_epu8(load(s), D[p]);
        const __m128i q = _mm_and_si128(_mm_sub_epi8(w, _mm_and_si128(_mm_srli_epi16(w, 4), low)), high);
        store(d, _mm_mullo_epi16(_mm_srli_epi16(q, 4), seventeen));
    });
}

// x = 256 × min(s + d, 255) + e, h = x × A >> 16 holds g × 256 in its high
// byte; (g × M) >> 8 is the high half of (h & 0xFF00) × M.
template <int Patterns>
std::ptrdiff_t rowsOffset(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t bytes,
                          const OrderedByteTables& t, int r) {
    __m128i D[Patterns], E[Patterns];
    for (int p = 0; p < Patterns; ++p) D[p] = loadAligned(t.blockD[r][p]), E[p] = loadAligned(t.blockE[r][p]);
    const __m128i A = _mm_set1_epi16(static_cast<short>(t.offsetA)), M = _mm_set1_epi16(static_cast<short>(t.M));
    const __m128i highByte = _mm_set1_epi16(static_cast<short>(0xFF00));
    return forEachBlock<Patterns>(src, dst, bytes, [&](int p, const std::uint8_t* s, std::uint8_t* d) {
        const __m128i w = _mm_adds_epu8(load(s), D[p]);
        const __m128i lo = _mm_mulhi_epu16(_mm_and_si128(_mm_mulhi_epu16(_mm_unpacklo_epi8(E[p], w), A), highByte), M);
        const __m128i hi = _mm_mulhi_epu16(_mm_and_si128(_mm_mulhi_epu16(_mm_unpackhi_epi8(E[p], w), A), highByte), M);
        store(d, _mm_packus_epi16(lo, hi));
    });
}

// g = (s × A + C) >> 14 in 32-bit lanes (even and odd samples apart), then
// (g × M) >> 8 as above.
template <int Patterns>
std::ptrdiff_t rowsFixed32(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t bytes,
                           const OrderedByteTables& t, int r) {
    __m128i C[Patterns][4];
    for (int p = 0; p < Patterns; ++p)
        for (int i = 0; i < 4; ++i) C[p][i] = loadAligned(t.blockC[r][p] + 4 * i);
    const __m128i Aeven = _mm_set1_epi32(t.A), Aodd = _mm_set1_epi32(t.A << 16);
    const __m128i M = _mm_set1_epi16(static_cast<short>(t.M)), zero = _mm_setzero_si128();
    const auto levels8 = [&](__m128i s16, const __m128i* c) {
        const __m128i ge = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(s16, Aeven), c[0]), 14);
        const __m128i go = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(s16, Aodd), c[1]), 14);
        const __m128i g = _mm_or_si128(ge, _mm_slli_epi32(go, 16));  // every g is 0..255
        return _mm_mulhi_epu16(_mm_slli_epi16(g, 8), M);           // (g × M) >> 8
    };
    return forEachBlock<Patterns>(src, dst, bytes, [&](int p, const std::uint8_t* s, std::uint8_t* d) {
        const __m128i v = load(s);
        const __m128i lo = levels8(_mm_unpacklo_epi8(v, zero), C[p]);
        const __m128i hi = levels8(_mm_unpackhi_epi8(v, zero), C[p] + 2);
        store(d, _mm_packus_epi16(lo, hi));
    });
}

template <int Patterns>
std::ptrdiff_t rowsOfForm(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t bytes,
                          const OrderedByteTables& t, int r) {
    switch (t.form) {
        case OrderedByteForm::sixteenLevels: return rowsSixteenLevels<Patterns>(src, dst, bytes, t, r);
        case OrderedByteForm::offset: return rowsOffset<Patterns>(src, dst, bytes, t, r);
        case OrderedByteForm::fixed32: return rowsFixed32<Patterns>(src, dst, bytes, t, r);
        case OrderedByteForm::table: break;
    }
    return 0;
}

}  // namespace

void rowReduceBitsBayerFixed_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width,
                                     const OrderedByteTables& t, int r) {
    const int stride = t.stride;
    const std::ptrdiff_t bytes = width * stride;
    const std::ptrdiff_t done =
        stride == 3 ? rowsOfForm<3>(src, dst, bytes, t, r) : rowsOfForm<1>(src, dst, bytes, t, r);
    // The rest of the row, whole pixels from done / stride on (the sixteen-
    // level form has no table).
    for (std::ptrdiff_t x = done / stride; x < width; ++x)
        for (int c = 0; c < stride; ++c) {
            const std::uint8_t v = src[x * stride + c];
            dst[x * stride + c] = t.form == OrderedByteForm::sixteenLevels
                                      ? static_cast<std::uint8_t>(sixteenLevelsResult(v, t.d[r][x & 3]))
                                      : t.result[r][x & 3][v];
        }
}

}  // namespace vzt::reduce
