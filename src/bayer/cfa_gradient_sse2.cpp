// SSE2 twins of the interior row of gradient-directed interpolation; lanes
// need no colour test. Pair means are pavgb/pavgw ((a + b + 1) >> 1
// exactly). 8-bit: the values of 16 pixels in byte lanes, the four-sample
// green from the two pair means with a one-bit correction, the diagonal means
// of the red/blue sites in 16-bit lanes; each pixel pair's six bytes gather
// as three 16-bit words and go out as one 8-byte store. 16-bit: both site
// kinds' values in every lane and a fixed parity mask picks one, four-sample
// means in 32-bit lanes. Reads stay inside the interior's two-pixel reach;
// the caller finishes the row with the scalar kernel.
#include <emmintrin.h>

#include <cstring>

#include "bayer/cfa_gradient.h"
#include "bayer/bayer_sse2.h"
#include "lumachroma/pack_sse2.h"

namespace vzt::bayer {
namespace {

inline __m128i ld(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline __m128i sel(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// (a + b + c + d + 2) >> 2 of the bytes of one parity (odd bytes when
// `odd`), left in the bytes of that parity, 0 in the others.
template <bool odd>
inline __m128i mean4Parity_8u(__m128i a, __m128i b, __m128i c, __m128i d) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    auto take = [&](__m128i v) { return odd ? _mm_srli_epi16(v, 8) : _mm_and_si128(v, low); };
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(take(a), take(b)), _mm_add_epi16(take(c), take(d)));
    const __m128i m = _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(2)), 2);
    return odd ? _mm_slli_epi16(m, 8) : m;
}

// Packs the low 16 bits of the 32-bit lanes of a and b (values 0..65535).
inline __m128i pack32to16(__m128i a, __m128i b) {
    return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16), _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
}

// (a + b + c + d + 2) >> 2 of unsigned 16-bit samples.
inline __m128i mean4_16u(__m128i a, __m128i b, __m128i c, __m128i d) {
    const __m128i z = _mm_setzero_si128(), two = _mm_set1_epi32(2);
    const __m128i lo = _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(a, z), _mm_unpacklo_epi16(b, z)),
                                     _mm_add_epi32(_mm_unpacklo_epi16(c, z), _mm_unpacklo_epi16(d, z)));
    const __m128i hi = _mm_add_epi32(_mm_add_epi32(_mm_unpackhi_epi16(a, z), _mm_unpackhi_epi16(b, z)),
                                     _mm_add_epi32(_mm_unpackhi_epi16(c, z), _mm_unpackhi_epi16(d, z)));
    return pack32to16(_mm_srli_epi32(_mm_add_epi32(lo, two), 2), _mm_srli_epi32(_mm_add_epi32(hi, two), 2));
}

// A channel value of 8 pixels of one parity: bytes of that parity of an
// 8-bit vector, or the low bytes of 16-bit lanes.
enum class Held { evenBytes, oddBytes, lanes };

// The value in the low or in the high byte of each 16-bit lane, 0 in the other.
template <Held h>
inline __m128i lowByte(__m128i v) {
    if constexpr (h == Held::oddBytes) return _mm_srli_epi16(v, 8);
    else if constexpr (h == Held::evenBytes) return _mm_and_si128(v, _mm_set1_epi16(0x00FF));
    else return v;
}
template <Held h>
inline __m128i highByte(__m128i v) {
    if constexpr (h == Held::oddBytes) return _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF00)));
    else return _mm_slli_epi16(v, 8);
}

// Writes 16 packed pixels from three vectors of 16-bit words, word j of w0,
// w1, w2 holding bytes 6j .. 6j + 5: the words of a pixel pair gather in the
// 64-bit lanes of four vectors, each lane stored with 8-byte stores 6 bytes
// apart, so every store but the last writes two bytes that the next store
// writes again. With `exact` the last pair is stored as 4 + 2 bytes;
// otherwise the two bytes after the 16 pixels are overwritten (the caller
// writes them again later).
template <bool exact>
inline void storePairs(std::uint8_t* p, __m128i w0, __m128i w1, __m128i w2) {
    const __m128i d0 = _mm_unpacklo_epi16(w0, w1), d1 = _mm_unpackhi_epi16(w0, w1);
    const __m128i z0 = _mm_unpacklo_epi16(w2, w2), z1 = _mm_unpackhi_epi16(w2, w2);
    const __m128i q[4] = {_mm_unpacklo_epi32(d0, z0), _mm_unpackhi_epi32(d0, z0), _mm_unpacklo_epi32(d1, z1),
                          _mm_unpackhi_epi32(d1, z1)};
    for (int k = 0; k < 4; ++k) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 12 * k), q[k]);
        if (!exact || k < 3) _mm_storeh_pi(reinterpret_cast<__m64*>(p + 12 * k + 6), _mm_castsi128_ps(q[k]));
    }
    if constexpr (exact) {
        const __m128i last = _mm_unpackhi_epi64(q[3], q[3]);
        const std::uint32_t head = static_cast<std::uint32_t>(_mm_cvtsi128_si32(last));
        const std::uint16_t tail = static_cast<std::uint16_t>(_mm_cvtsi128_si32(_mm_srli_epi64(last, 32)));
        std::memcpy(p + 42, &head, 4);
        std::memcpy(p + 46, &tail, 2);
    }
}

}  // namespace

template <bool redRow, bool firstGreen, bool gradient>
std::ptrdiff_t rowCfaInterior_8u_sse2(const CfaRows<std::uint8_t>& w, std::ptrdiff_t count, std::uint8_t* dst) {
    if (count < 16) return 0;
    const __m128i one = _mm_set1_epi8(1), two = _mm_set1_epi16(2);
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    auto even = [&](__m128i v) { return _mm_and_si128(v, lowBytes); };
    auto odd = [](__m128i v) { return _mm_srli_epi16(v, 8); };
    const std::uint8_t *r0 = w.r[0], *r1 = w.r[1], *r2 = w.r[2], *r3 = w.r[3], *r4 = w.r[4];
    // Green sites are the even pixels when the row starts green.
    constexpr Held greenBytes = firstGreen ? Held::evenBytes : Held::oddBytes;
    constexpr Held colorBytes = firstGreen ? Held::oddBytes : Held::evenBytes;
    auto block = [&]<bool exact>(std::ptrdiff_t i) {
        const __m128i s = ld(r2 + i), l = ld(r2 + i - 1), r = ld(r2 + i + 1);
        const __m128i u = ld(r1 + i), d = ld(r3 + i);
        const __m128i hPair = _mm_avg_epu8(l, r), vPair = _mm_avg_epu8(u, d);
        // (l + r + u + d + 2) >> 2 from the two pair means, which round up:
        // their mean is one too large exactly when one of the pairs has an
        // odd sum and the two pair means differ in their low bit.
        const __m128i oddPair = _mm_or_si128(_mm_xor_si128(l, r), _mm_xor_si128(u, d));
        const __m128i x = _mm_xor_si128(hPair, vPair);
        __m128i g;
        if constexpr (gradient) {
            const __m128i u2 = ld(r0 + i), d2 = ld(r4 + i), l2 = ld(r2 + i - 2), rr2 = ld(r2 + i + 2);
            const __m128i dv = _mm_or_si128(_mm_subs_epu8(u2, d2), _mm_subs_epu8(d2, u2));
            const __m128i dh = _mm_or_si128(_mm_subs_epu8(l2, rr2), _mm_subs_epu8(rr2, l2));
            const __m128i mn = _mm_min_epu8(dv, dh);
            const __m128i vTakes = _mm_cmpeq_epi8(mn, dv), hTakes = _mm_cmpeq_epi8(mn, dh);  // dv <= dh, dh <= dv
            // p and q are the same pair mean unless dv = dh, where they are
            // the two pair means and the corrected mean of p and q is the
            // four-neighbour mean.
            const __m128i p = _mm_xor_si128(hPair, _mm_and_si128(vTakes, x));
            const __m128i q = _mm_xor_si128(vPair, _mm_and_si128(hTakes, x));
            const __m128i fix = _mm_and_si128(_mm_and_si128(_mm_xor_si128(p, q), oddPair), one);
            g = _mm_sub_epi8(_mm_avg_epu8(p, q), fix);
        } else {
            g = _mm_sub_epi8(_mm_avg_epu8(hPair, vPair), _mm_and_si128(_mm_and_si128(x, oddPair), one));
        }
        // The four diagonals of a red/blue site: columns -1 and +1 of the
        // rows above and below, as even and odd bytes of loads at i -+ 1.
        const __m128i diagSum =
            firstGreen ? _mm_add_epi16(_mm_add_epi16(even(u), even(d)),
                                       _mm_add_epi16(odd(ld(r1 + i + 1)), odd(ld(r3 + i + 1))))
                       : _mm_add_epi16(_mm_add_epi16(even(ld(r1 + i - 1)), even(ld(r3 + i - 1))),
                                       _mm_add_epi16(odd(u), odd(d)));
        const __m128i diag = _mm_srli_epi16(_mm_add_epi16(diagSum, two), 2);
        // Green sites: own colour = row pair, cross colour = column pair;
        // red/blue sites: own colour = the sample, green, the diagonals.
        // Word j of w0, w1, w2: R, G of pixel 2j; B of pixel 2j, R of pixel
        // 2j + 1; G, B of pixel 2j + 1.
        const __m128i gR = redRow ? hPair : vPair, gB = redRow ? vPair : hPair;  // at the green sites
        const __m128i cR = redRow ? s : diag, cB = redRow ? diag : s;            // at the red/blue sites
        constexpr Held cRHeld = redRow ? colorBytes : Held::lanes, cBHeld = redRow ? Held::lanes : colorBytes;
        __m128i w0, w1, w2;
        if constexpr (firstGreen) {
            w0 = _mm_or_si128(lowByte<greenBytes>(gR), highByte<greenBytes>(s));
            w1 = _mm_or_si128(lowByte<greenBytes>(gB), highByte<cRHeld>(cR));
            w2 = _mm_or_si128(lowByte<colorBytes>(g), highByte<cBHeld>(cB));
        } else {
            w0 = _mm_or_si128(lowByte<cRHeld>(cR), highByte<colorBytes>(g));
            w1 = _mm_or_si128(lowByte<cBHeld>(cB), highByte<greenBytes>(gR));
            w2 = _mm_or_si128(lowByte<greenBytes>(s), highByte<greenBytes>(gB));
        }
        storePairs<exact>(dst + 3 * i, w0, w1, w2);
    };
    // Every block but the last overwrites the first two bytes after its 16
    // pixels, which a later block writes again. The last block, on a site
    // of the row's first kind, ends at the row's end or one pixel before it
    // and may write again pixels already written, with the same values.
    const std::ptrdiff_t last = (count - 16) & ~std::ptrdiff_t{1};
    for (std::ptrdiff_t i = 0; i < last; i += 16) block.template operator()<false>(i);
    block.template operator()<true>(last);
    return last + 16;
}

template <bool redRow, bool firstGreen, bool gradient>
std::ptrdiff_t rowCfaInterior_16u_sse2(const CfaRows<std::uint16_t>& w, std::ptrdiff_t count, std::uint16_t* dst) {
    const __m128i colorLane = _mm_set_epi32(firstGreen ? -65536 : 0xFFFF, firstGreen ? -65536 : 0xFFFF,
                                            firstGreen ? -65536 : 0xFFFF, firstGreen ? -65536 : 0xFFFF);
    const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
    const std::uint16_t *r0 = w.r[0], *r1 = w.r[1], *r2 = w.r[2], *r3 = w.r[3], *r4 = w.r[4];
    std::ptrdiff_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i s = ld(r2 + i), l = ld(r2 + i - 1), r = ld(r2 + i + 1);
        const __m128i u = ld(r1 + i), d = ld(r3 + i);
        const __m128i hPair = _mm_avg_epu16(l, r), vPair = _mm_avg_epu16(u, d);
        const __m128i u2 = gradient ? ld(r0 + i) : s, d2 = gradient ? ld(r4 + i) : s;
        const __m128i l2 = gradient ? ld(r2 + i - 2) : s, rr2 = gradient ? ld(r2 + i + 2) : s;
        const __m128i dv = _mm_xor_si128(_mm_or_si128(_mm_subs_epu16(u2, d2), _mm_subs_epu16(d2, u2)), bias);
        const __m128i dh = _mm_xor_si128(_mm_or_si128(_mm_subs_epu16(l2, rr2), _mm_subs_epu16(rr2, l2)), bias);
        const __m128i vLess = _mm_cmplt_epi16(dv, dh), hLess = _mm_cmplt_epi16(dh, dv);
        const __m128i mean = mean4_16u(l, r, u, d);
        const __m128i g = gradient ? sel(vLess, vPair, sel(hLess, hPair, mean)) : mean;
        const __m128i diag = mean4_16u(ld(r1 + i - 1), ld(r1 + i + 1), ld(r3 + i - 1), ld(r3 + i + 1));
        const __m128i outG = sel(colorLane, g, s);
        const __m128i own = sel(colorLane, s, hPair);
        const __m128i cross = sel(colorLane, diag, vPair);
        sse2::interleave3x8_16u(redRow ? own : cross, outG, redRow ? cross : own, dst + 3 * i);
    }
    return i;
}

#define VZT_CFA_SSE2(redRow, firstGreen, gradient)                                                               \
    template std::ptrdiff_t rowCfaInterior_8u_sse2<redRow, firstGreen, gradient>(const CfaRows<std::uint8_t>&,      \
                                                                                 std::ptrdiff_t, std::uint8_t*);    \
    template std::ptrdiff_t rowCfaInterior_16u_sse2<redRow, firstGreen, gradient>(const CfaRows<std::uint16_t>&,    \
                                                                                  std::ptrdiff_t, std::uint16_t*);
VZT_CFA_SSE2(false, false, false)
VZT_CFA_SSE2(false, true, false)
VZT_CFA_SSE2(true, false, false)
VZT_CFA_SSE2(true, true, false)
VZT_CFA_SSE2(false, false, true)
VZT_CFA_SSE2(false, true, true)
VZT_CFA_SSE2(true, false, true)
VZT_CFA_SSE2(true, true, true)
#undef VZT_CFA_SSE2

}  // namespace vzt::bayer
