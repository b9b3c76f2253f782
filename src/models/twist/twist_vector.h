// SSE2 pieces of the multiplying colour-twist rows (8-bit planes, 16-bit
// rows): the channel sums of four pixels, their rounding to integer lanes,
// the mask split of packed three-channel pixels, and the row drivers that
// finish a row on copies of its last pixels.
//
// Sums: a vector holds one output channel of four pixels whose inputs are
// s0, s1, s2 (converted to float, which is exact for 8- and 16-bit
// integers), and every lane computes ((t0·s0 + t3) + t1·s1) + t2·s2 with one
// rounding per operation and no fused multiply-add: the scalar's sum.
//
// Rounding: rne(d), d rounded to the nearest integer, ties to even, is the
// scalar rule, rne(r − 0.5) of r = d + 0.5 rounded to float, for every d
// ≥ 0 but one: r − 0.5 equals d whenever d + 0.5 is exact, which it is
// unless d + 0.5 climbs into the next binade; there it lands on [N, N + 0.5]
// for N = 2^e ≥ 2 (even), and both rules give N, while for d in (0, 0.5)
// both give 0. At N = 1 the tie of d = 0.5 + 2^-24 makes r exactly 1, which
// the scalar takes to 0. When the weights keep every sum within ±2^22, the
// rows take rne(d − 2^-25), d − 2^-25 rounded to float (nearest, the only
// mode these rows run in) and then to an integer by cvtps2dq: for d ≥ 1
// the subtraction rounds back to d (2^-25 is at most a quarter of d's ulp,
// and at d = 1 the tie goes back to 1); on (0.5, 1), where the ulp is
// 2^-24, it is a tie between d and d − 2^-24 that goes to the one whose last
// bit is 0, still above 0.5 (rne 1, as for d) but for d = 0.5 + 2^-24, which
// lands on 0.5 and gives 0 as the scalar does; 0.5 becomes 0.5 − 2^-25
// exactly, and every d below stays below 0.5, all giving 0. So the lane is
// the scalar's for d ≥ 0, ≤ 0 for d < 0 and
// above the type's top for d above it, which the packs saturate. Other
// weights clamp d at 0 first by max (which also turns NaN into 0); then
// u = d + 2^23 puts rne(d) into u's low mantissa bits while d < 2^23, and
// subtracting the bits of 2^23 leaves it (or for larger d, up to +∞, a lane
// above every top), and the lanes holding 0.5 + 2^-24 get −1 added.
//
// Packed three-channel rows split their three loads with masks: in the q-th
// 16 bytes, element i belongs to channel (q·E + i) % 3, E elements a load,
// so the channel-c elements of the three loads merge by mask into one
// vector. The pixel whose channel-0 element is lane i of that vector has its
// channel-c element in lane (i + c) % E of its own (pixel p's elements
// 3p .. 3p + 2 are consecutive, and where they cross from one load to the
// next the lane wraps from E − 1 to 0), so rotating channel c down by c
// elements lines the pixels up, in an order of their own that the way back
// undoes: rotate up, merge by mask, store.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "models/twist/twist_kernels.h"

namespace vzt::models::twist::vec {

// Output channel c of four pixels whose inputs are s0, s1, s2.
inline __m128 channelSum(const TwistLanes& w, int c, __m128 s0, __m128 s1, __m128 s2) {
    __m128 d = _mm_add_ps(_mm_mul_ps(_mm_load_ps(w.t[c][0]), s0), _mm_load_ps(w.t[c][3]));
    d = _mm_add_ps(d, _mm_mul_ps(_mm_load_ps(w.t[c][1]), s1));
    return _mm_add_ps(d, _mm_mul_ps(_mm_load_ps(w.t[c][2]), s2));
}

// The scalar's rounding of d ≥ 0 as 32-bit lanes; a lane ≤ 0 for d < 0.
template <bool Bounded>
inline __m128i roundLanes(__m128 d) {
    if constexpr (Bounded) return _mm_cvtps_epi32(_mm_sub_ps(d, _mm_set1_ps(0x1p-25f)));
    d = _mm_max_ps(d, _mm_setzero_ps());
    const __m128 u = _mm_add_ps(d, _mm_set1_ps(8388608.0f));
    const __m128i tie = _mm_cmpeq_epi32(_mm_castps_si128(d), _mm_set1_epi32(0x3F000001));  // 0.5 + 2^-24
    return _mm_add_epi32(_mm_sub_epi32(_mm_castps_si128(u), _mm_set1_epi32(0x4B000000)), tie);
}

inline __m128i load16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store16(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Byte i of v moved to lane (i − N) % 16 (N = 16 − M moves it M lanes up).
template <int N>
inline __m128i rotateDown(__m128i v) {
    return _mm_or_si128(_mm_srli_si128(v, N), _mm_slli_si128(v, 16 - N));
}

// Three loads of packed three-channel pixels with Size-byte elements.
template <int Size>
struct Split3 {
    static constexpr int elems = 16 / Size;
    // Elements i with i % 3 == r.
    static __m128i everyThird(int r) {
        if constexpr (Size == 1)
            return r == 0   ? _mm_setr_epi8(-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1)
                   : r == 1 ? _mm_setr_epi8(0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0)
                            : _mm_setr_epi8(0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0);
        else
            return r == 0   ? _mm_setr_epi16(-1, 0, 0, -1, 0, 0, -1, 0)
                   : r == 1 ? _mm_setr_epi16(0, -1, 0, 0, -1, 0, 0, -1)
                            : _mm_setr_epi16(0, 0, -1, 0, 0, -1, 0, 0);
    }
    // The elements of load q that hold channel c: (q·elems + i) % 3 == c.
    static __m128i lanesOf(int q, int c) { return everyThird(((c - q * elems) % 3 + 3) % 3); }
    static __m128i gather(const __m128i a[3], int c) {
        return _mm_or_si128(_mm_or_si128(_mm_and_si128(a[0], lanesOf(0, c)), _mm_and_si128(a[1], lanesOf(1, c))),
                            _mm_and_si128(a[2], lanesOf(2, c)));
    }
    static __m128i scatter(const __m128i o[3], int q) {
        return _mm_or_si128(_mm_or_si128(_mm_and_si128(o[0], lanesOf(q, 0)), _mm_and_si128(o[1], lanesOf(q, 1))),
                            _mm_and_si128(o[2], lanesOf(q, 2)));
    }
    // 48 bytes to the three channels, lane i the same pixel in all three.
    static void split(const std::uint8_t* src, __m128i in[3]) {
        const __m128i a[3] = {load16(src), load16(src + 16), load16(src + 32)};
        in[0] = gather(a, 0);
        in[1] = rotateDown<Size>(gather(a, 1));
        in[2] = rotateDown<2 * Size>(gather(a, 2));
    }
    // The way back: three channels in split's lanes to 48 bytes.
    static void join(const __m128i out[3], std::uint8_t* dst) {
        const __m128i o[3] = {out[0], rotateDown<16 - Size>(out[1]), rotateDown<16 - 2 * Size>(out[2])};
        for (int q = 0; q < 3; ++q) store16(dst + 16 * q, scatter(o, q));
    }
};

// A packed row of Bytes-byte pixels through Block (Block::pixels at a time,
// channel elements of Size bytes); the last pixels go through it on a zeroed
// copy, and only their three channel elements are copied back (the block
// leaves any fourth element of the copy, so the copy-back skips it).
template <class Block, int Bytes, int Size, class Lanes>
void rowPacked(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const Lanes& w) {
    constexpr std::ptrdiff_t P = Block::pixels;
    std::ptrdiff_t x = 0;
    for (; x + P <= n; x += P) Block::run(w, src + Bytes * x, dst + Bytes * x);
    if (x < n) {
        alignas(16) std::uint8_t in[Bytes * P] = {}, out[Bytes * P];
        std::memcpy(in, src + Bytes * x, static_cast<std::size_t>(Bytes * (n - x)));
        Block::run(w, in, out);
        for (std::ptrdiff_t i = 0; i < n - x; ++i) std::memcpy(dst + Bytes * (x + i), out + Bytes * i, 3 * Size);
    }
}

// A row of three planes of Size-byte elements through Block.
template <class Block, int Size, class Lanes>
void rowPlanar(const std::uint8_t* const src[3], std::uint8_t* const dst[3], std::ptrdiff_t n, const Lanes& w) {
    constexpr std::ptrdiff_t P = Block::pixels;
    std::ptrdiff_t x = 0;
    for (; x + P <= n; x += P) {
        const std::uint8_t* const in[3] = {src[0] + Size * x, src[1] + Size * x, src[2] + Size * x};
        std::uint8_t* const out[3] = {dst[0] + Size * x, dst[1] + Size * x, dst[2] + Size * x};
        Block::run(w, in, out);
    }
    if (x < n) {
        const auto bytes = static_cast<std::size_t>(Size * (n - x));
        alignas(16) std::uint8_t in[3][Size * P] = {}, out[3][Size * P];
        for (int c = 0; c < 3; ++c) std::memcpy(in[c], src[c] + Size * x, bytes);
        const std::uint8_t* const tin[3] = {in[0], in[1], in[2]};
        std::uint8_t* const tout[3] = {out[0], out[1], out[2]};
        Block::run(w, tin, tout);
        for (int c = 0; c < 3; ++c) std::memcpy(dst[c] + Size * x, out[c], bytes);
    }
}

// Calls row(std::true_type) when the sums are bounded, else
// row(std::false_type): the bound as a compile-time flag of the row.
template <class Row>
void withBound(bool bounded, Row row) {
    if (bounded)
        row(std::true_type{});
    else
        row(std::false_type{});
}

}  // namespace vzt::models::twist::vec
