// SSE2 row frame of the 8-bit hue models (HSV, HLS): packed pixels are split
// into their channel bytes, handed to a core 16 pixels at a time, and the
// three result channels are packed again. C3 rows go 32 pixels at a time
// through six registers (five rounds of interleaving the two halves of the
// 96 bytes move byte 3i + c to 32c + i, since each round moves byte p to 2p
// mod 95) and are stored through four-byte pixels (store3x16), then 16 at a
// time through the byte networks of the luma–chroma kernels; AC4 rows go 16
// at a time, and their destination keeps byte 3 of every pixel unread and
// unwritten. Every row finishes with the scalar kernel, so nothing past the
// row is read or written; a block writes only its own pixels, after reading
// them all, so a row converted in place gives the same result.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "frame/fpstate.h"
#include "lumachroma/ac4_sse2.h"
#include "lumachroma/pack_sse2.h"

namespace vzt::models::sse2 {

// One round on 96 bytes (32 three-byte pixels) in six registers: the two
// 48-byte halves interleaved (the byte at p moves to 2p mod 95).
inline void interleaveHalves(__m128i v[6]) {
    const __m128i a0 = _mm_unpacklo_epi8(v[0], v[3]), a1 = _mm_unpackhi_epi8(v[0], v[3]);
    const __m128i a2 = _mm_unpacklo_epi8(v[1], v[4]), a3 = _mm_unpackhi_epi8(v[1], v[4]);
    const __m128i a4 = _mm_unpacklo_epi8(v[2], v[5]), a5 = _mm_unpackhi_epi8(v[2], v[5]);
    v[0] = a0, v[1] = a1, v[2] = a2, v[3] = a3, v[4] = a4, v[5] = a5;
}

// Stores four pixels given as four-byte lanes (byte 3 zero) as 12 packed
// bytes at p: in each 64-bit half the second pixel moves down by one byte,
// giving six packed bytes and two zeros, and the halves are written by
// 8-byte stores 6 bytes apart. That writes two bytes past the pixels, which
// the next store overwrites; `last` instead writes the high half as the 8
// bytes that end at p + 12 (its six bytes behind two already written), so
// nothing past the pixels is written.
inline void store3x4(__m128i px, std::uint8_t* p, bool last) {
    const __m128i m0 = _mm_set1_epi64x(0x0000000000FFFFFF), m1 = _mm_set1_epi64x(0x0000FFFFFF000000);
    const __m128i z = _mm_or_si128(_mm_and_si128(px, m0), _mm_and_si128(_mm_srli_epi64(px, 8), m1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), z);
    if (!last)
        _mm_storeh_pi(reinterpret_cast<__m64*>(p + 6), _mm_castsi128_ps(z));
    else
        _mm_storeh_pi(reinterpret_cast<__m64*>(p + 4),
                      _mm_castsi128_ps(_mm_or_si128(_mm_slli_epi64(z, 16), _mm_slli_si128(_mm_srli_epi64(z, 32), 8))));
}

// 16 pixels of three channel bytes, packed at p (48 bytes, nothing past
// them written when `last`).
inline void store3x16(__m128i c0, __m128i c1, __m128i c2, std::uint8_t* p, bool last) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a0 = _mm_unpacklo_epi8(c0, c1), a1 = _mm_unpackhi_epi8(c0, c1);
    const __m128i b0 = _mm_unpacklo_epi8(c2, zero), b1 = _mm_unpackhi_epi8(c2, zero);
    store3x4(_mm_unpacklo_epi16(a0, b0), p, false);
    store3x4(_mm_unpackhi_epi16(a0, b0), p + 12, false);
    store3x4(_mm_unpacklo_epi16(a1, b1), p + 24, false);
    store3x4(_mm_unpackhi_epi16(a1, b1), p + 36, last);
}

// Converts the row: core(c0, c1, c2, o0, o1, o2) maps the channel bytes of
// 16 pixels (channels 0, 1, 2 in, in pixel order) to the three output
// channels, called on the blocks of 16 in the order of the row; scalar(src,
// dst, n) is the scalar row kernel that finishes it.
template <int Ch, class Core, class Scalar>
[[gnu::always_inline]] inline void rowPacked8u(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width,
                                               Core core, Scalar scalar) {
    static_assert(Ch == 3 || Ch == 4);
    std::ptrdiff_t x = 0;
    if constexpr (Ch == 3) {
        // Five rounds move byte 3i + c of 32 pixels to 32c + i.
        for (; x + 32 <= width; x += 32) {
            __m128i v[6];
            for (int k = 0; k < 6; ++k) v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x + 16 * k));
            for (int r = 0; r < 5; ++r) interleaveHalves(v);
            __m128i w[6];
            core(v[0], v[2], v[4], w[0], w[2], w[4]);
            store3x16(w[0], w[2], w[4], dst + 3 * x, false);
            core(v[1], v[3], v[5], w[1], w[3], w[5]);
            store3x16(w[1], w[3], w[5], dst + 3 * x + 48, true);
        }
    }
    for (; x + 16 <= width; x += 16) {
        __m128i c0, c1, c2, o0, o1, o2;
        if constexpr (Ch == 3)
            vzt::sse2::deinterleave3x16(src + 3 * x, c0, c1, c2);
        else
            vzt::sse2::deinterleave4x16(src + 4 * x, c0, c1, c2);
        core(c0, c1, c2, o0, o1, o2);
        if constexpr (Ch == 3)
            vzt::sse2::interleave3x16(o0, o1, o2, dst + 3 * x);
        else
            vzt::sse2::storeKeep3x16(dst + 4 * x, o0, o1, o2);
    }
    scalar(src + Ch * x, dst + Ch * x, width - x);
}

// Rows whose tables hold the scalar kernel's values rounding to nearest take
// the scalar kernel in the other modes, so the tables are only ever built,
// and used, rounding to nearest.
using vzt::roundsToNearest;

// A float per 8-bit hue code, of(H) for H = 0..255: the tables the inverse
// rows gather from.
struct HueTable8u {
    float w[256];
};
template <class Of>
inline HueTable8u hueTable8u(Of of) {
    HueTable8u t{};
    for (int H = 0; H < 256; ++H) t.w[H] = of(H);
    return t;
}

// Lane-wise helpers of the cores.
inline __m128i select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}
inline __m128 select(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }

// The sextants of 16 hue codes H: sextant k holds the codes from 0, 43, 85,
// 128, 170, 213 (6·H / 255 reaching k) to the next, and the code 255 (a full
// turn) counts as sextant 0. from[k] is the byte mask of the codes in
// sextant k or above (k = 1..5), `turned` the codes with 255 taken as 0.
struct Sextants16 {
    __m128i turned, from[6];
};
inline Sextants16 sextants16(__m128i H) {
    Sextants16 s{};
    s.turned = _mm_andnot_si128(_mm_cmpeq_epi8(H, _mm_set1_epi8(-1)), H);
    const __m128i sign = _mm_set1_epi8(-128), h = _mm_xor_si128(s.turned, sign);
    const int steps[6] = {0, 43, 85, 128, 170, 213};
    for (int k = 1; k < 6; ++k)
        s.from[k] = _mm_cmpgt_epi8(h, _mm_xor_si128(_mm_set1_epi8(static_cast<char>(steps[k] - 1)), sign));
    return s;
}

// The channels of 16 pixels of a hue model's inverse, each taking one of
// three codes by the sextant: R takes `low` in sextants 2 and 3 and `turn`
// in 1 and 4, G `low` in 4 and 5 and `turn` in 0 and 3, B `low` in 0 and 1
// and `turn` in 2 and 5; each takes `base` in the other two. Picks run as
// base ^ ((base ^ x) & mask), the masks being disjoint.
inline void pickBySextant(const Sextants16& k, __m128i base, __m128i low, __m128i turn, __m128i& R, __m128i& G,
                          __m128i& B) {
    const __m128i* g = k.from;
    const __m128i toLow = _mm_xor_si128(base, low), toTurn = _mm_xor_si128(base, turn);
    const __m128i turn14 = _mm_or_si128(_mm_xor_si128(g[1], g[2]), _mm_xor_si128(g[4], g[5]));
    R = _mm_xor_si128(_mm_xor_si128(base, _mm_and_si128(toLow, _mm_xor_si128(g[2], g[4]))),
                      _mm_and_si128(toTurn, turn14));
    // G leaves its turn in sextants 1, 2, 4 and 5: from 1 on but not in 3.
    const __m128i keepG = _mm_andnot_si128(_mm_xor_si128(g[3], g[4]), g[1]);
    G = _mm_xor_si128(_mm_xor_si128(base, _mm_and_si128(toLow, g[4])), _mm_andnot_si128(keepG, toTurn));
    const __m128i turn25 = _mm_or_si128(_mm_xor_si128(g[2], g[3]), g[5]);
    B = _mm_xor_si128(_mm_xor_si128(base, _mm_andnot_si128(g[2], toLow)), _mm_and_si128(toTurn, turn25));
}
inline void pickBySextant(__m128i H, __m128i base, __m128i low, __m128i turn, __m128i& R, __m128i& G, __m128i& B) {
    pickBySextant(sextants16(H), base, low, turn, R, G, B);
}

// Eight 16-bit lanes as two groups of four floats: unsigned (0..32767) and
// signed values.
inline __m128 lowFloats(__m128i v) { return _mm_cvtepi32_ps(_mm_unpacklo_epi16(v, _mm_setzero_si128())); }
inline __m128 highFloats(__m128i v) { return _mm_cvtepi32_ps(_mm_unpackhi_epi16(v, _mm_setzero_si128())); }
inline __m128 lowFloatsSigned(__m128i v) { return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16)); }
inline __m128 highFloatsSigned(__m128i v) { return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16)); }

// The table entries t[i] of the four 16-bit lanes at, ..., at + 3 of the
// indices, as four floats.
template <int at>
[[gnu::always_inline]] inline __m128 gather4(const float* t, __m128i index) {
    return _mm_setr_ps(t[_mm_extract_epi16(index, at)], t[_mm_extract_epi16(index, at + 1)],
                       t[_mm_extract_epi16(index, at + 2)], t[_mm_extract_epi16(index, at + 3)]);
}

// Two groups of four 32-bit results (each fitting 16 bits) to eight 16-bit
// lanes.
inline __m128i lanes16(__m128i lo, __m128i hi) { return _mm_packs_epi32(lo, hi); }

}  // namespace vzt::models::sse2
