// Vector twin of the 8-bit three-channel colour-twist row.
//
// Sixteen pixels (48 bytes) at a time, computed where they are stored: the
// 48 output bytes are twelve vectors of four lanes, lane j being channel
// j % 3 of pixel j / 3. Each lane takes the weights of its channel and the
// three inputs of its pixel (gathered by shuffles from the widened source),
// and evaluates ((w0·s0 + w3) + w1·s1) + w2·s2 exactly as the scalar kernel,
// one rounding per operation, no fused multiply-add.
//
// Conversion to bytes: with d clamped below at 0 (NaN becomes 0 as well),
// r = d + 0.5 and u = r + (2^23 − 0.5), the integer 2^23 + rne(r − 0.5) sits
// in u's low mantissa bits while r ≤ 255.5. rne(r − 0.5) is the scalar rule
// (truncate r, an odd whole r steps down by one): for whole r the tie goes to
// the even neighbour, otherwise it is floor(r). Subtracting the bits of 2^23
// leaves that integer, or a larger one for r > 255.5, which the signed and
// unsigned packs then saturate to 255.
//
// The row is finished with the same vector code on a copy of the last
// pixels, so nothing is read or written past the row.
#include <emmintrin.h>

#include <cstring>

#include "models/twist/twist_kernels.h"

namespace vzt::models::twist {

namespace {

// Weights by lane for the three vectors of four pixels: vector k, lane l is
// channel (4k + l) % 3.
struct LaneWeights {
    __m128 w[3][4];  // [k][column]
    explicit LaneWeights(const Twist3& m) {
        for (int k = 0; k < 3; ++k)
            for (int col = 0; col < 4; ++col) {
                const int c0 = (4 * k) % 3, c1 = (4 * k + 1) % 3, c2 = (4 * k + 2) % 3, c3 = (4 * k + 3) % 3;
                w[k][col] = _mm_setr_ps(m.t[c0][col], m.t[c1][col], m.t[c2][col], m.t[c3][col]);
            }
    }
};

inline __m128 twistLanes(const __m128 (&w)[4], __m128 s0, __m128 s1, __m128 s2) {
    __m128 d = _mm_mul_ps(w[0], s0);
    d = _mm_add_ps(d, w[3]);
    d = _mm_add_ps(d, _mm_mul_ps(w[1], s1));
    d = _mm_add_ps(d, _mm_mul_ps(w[2], s2));
    return d;
}

// The bytes of d as 32-bit lanes: 0..255 or a larger value that saturates.
inline __m128i toByteLanes(__m128 d) {
    const __m128 r = _mm_add_ps(_mm_max_ps(d, _mm_setzero_ps()), _mm_set1_ps(0.5f));
    const __m128 u = _mm_add_ps(r, _mm_set1_ps(8388607.5f));
    return _mm_sub_epi32(_mm_castps_si128(u), _mm_set1_epi32(0x4B000000));
}

#define VZT_SHUF(a, b, i0, i1, i2, i3) _mm_shuffle_ps(a, b, _MM_SHUFFLE(i3, i2, i1, i0))
// One-source shuffle (pshufd: does not overwrite its source).
#define VZT_PICK(a, i0, i1, i2, i3) \
    _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(a), _MM_SHUFFLE(i3, i2, i1, i0)))

// Four pixels x0 = (r0 g0 b0 r1), x1 = (g1 b1 r2 g2), x2 = (b2 r3 g3 b3)
// (channel names for channels 0, 1, 2) to three vectors of byte lanes.
inline void fourPixels(const LaneWeights& lw, __m128 x0, __m128 x1, __m128 x2, __m128i out[3]) {
    // Vector 0: lanes of pixels 0, 0, 0, 1.
    const __m128 gb01 = VZT_SHUF(x0, x1, 1, 2, 0, 1);  // g0 b0 g1 b1
    out[0] = toByteLanes(twistLanes(lw.w[0], VZT_PICK(x0, 0, 0, 0, 3), VZT_PICK(gb01, 0, 0, 0, 2),
                                    VZT_PICK(gb01, 1, 1, 1, 3)));
    // Vector 1: pixels 1, 1, 2, 2.
    out[1] = toByteLanes(twistLanes(lw.w[1], VZT_SHUF(x0, x1, 3, 3, 2, 2), VZT_PICK(x1, 0, 0, 3, 3),
                                    VZT_SHUF(x1, x2, 1, 1, 0, 0)));
    // Vector 2: pixels 2, 3, 3, 3.
    const __m128 rg23 = VZT_SHUF(x1, x2, 2, 3, 1, 2);  // r2 g2 r3 g3
    out[2] = toByteLanes(twistLanes(lw.w[2], VZT_PICK(rg23, 0, 2, 2, 2), VZT_PICK(rg23, 1, 3, 3, 3),
                                    VZT_PICK(x2, 0, 3, 3, 3)));
}

#undef VZT_PICK
#undef VZT_SHUF

// Bytes 4i .. 4i + 3 of v as floats.
template <int I>
inline __m128 widen4(__m128i v) {
    const __m128i z = _mm_setzero_si128();
    const __m128i w = I < 2 ? _mm_unpacklo_epi8(v, z) : _mm_unpackhi_epi8(v, z);
    return _mm_cvtepi32_ps(I % 2 == 0 ? _mm_unpacklo_epi16(w, z) : _mm_unpackhi_epi16(w, z));
}

inline __m128i packBytes(const __m128i q[4]) {
    return _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
}

// Sixteen pixels: 48 bytes from src to dst (which may be the same bytes).
// The source floats are formed as the groups of four pixels need them and
// every 16 result bytes are packed as soon as they are complete, which keeps
// few vectors live at a time.
inline void sixteenPixels(const LaneWeights& lw, const std::uint8_t* src, std::uint8_t* dst) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 32));
    __m128i q[12];
    fourPixels(lw, widen4<0>(a), widen4<1>(a), widen4<2>(a), q);
    fourPixels(lw, widen4<3>(a), widen4<0>(b), widen4<1>(b), q + 3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), packBytes(q));
    fourPixels(lw, widen4<2>(b), widen4<3>(b), widen4<0>(c), q + 6);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16), packBytes(q + 4));
    fourPixels(lw, widen4<1>(c), widen4<2>(c), widen4<3>(c), q + 9);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 32), packBytes(q + 8));
}

}  // namespace

void rowTwist_8u_C3_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const Twist3& m) {
    const LaneWeights lw(m);
    std::ptrdiff_t x = 0;
    for (; x + 16 <= n; x += 16) sixteenPixels(lw, src + 3 * x, dst + 3 * x);
    if (x < n) {
        alignas(16) std::uint8_t tail[48] = {};
        const std::size_t bytes = static_cast<std::size_t>(3 * (n - x));
        std::memcpy(tail, src + 3 * x, bytes);
        sixteenPixels(lw, tail, tail);
        std::memcpy(dst + 3 * x, tail, bytes);
    }
}

}  // namespace vzt::models::twist
