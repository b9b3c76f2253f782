// Vector twins of the 16-bit colour-twist rows (std::uint16_t and
// std::int16_t; C3, AC4 and P3 layouts), built from the multiplying pieces of
// twist_vector.h: eight pixels per block, four pixels of one output channel
// per float vector.
//
// Unsigned results: the rounded lane minus 32768, packed with signed
// saturation and shifted back by flipping the top bit, is the lane clamped to
// 0..65535, as the scalar clamps (d ≥ 65535 gives 65535, d ≤ 0 and NaN 0).
//
// Signed results: the scalar rounds |d| by the unsigned rule and gives the
// result d's sign (d − 0.5 rounds to −(|d| + 0.5) rounded, rounding being
// symmetric), then the signed pack clamps to −32768..32767 as the scalar
// does; NaN, whose |d| the clamp at 0 turns into 0, gives 0.
//
// Four-channel rows store the three channel elements of each pixel (four
// bytes and two), so the alpha element is never written.
#include <emmintrin.h>

#include <cstring>
#include <type_traits>

#include "models/twist/twist_kernels.h"
#include "models/twist/twist_vector.h"

namespace vzt::models::twist {

namespace {

template <class T>
struct Wide;

template <>
struct Wide<std::uint16_t> {
    // Elements 0..3 and 4..7 of v as float lanes.
    static __m128 low(__m128i v) { return _mm_cvtepi32_ps(_mm_unpacklo_epi16(v, _mm_setzero_si128())); }
    static __m128 high(__m128i v) { return _mm_cvtepi32_ps(_mm_unpackhi_epi16(v, _mm_setzero_si128())); }
    // Elements 0, 2, 4, 6 and 1, 3, 5, 7 of v as 32-bit lanes.
    static __m128i even(__m128i v) { return _mm_and_si128(v, _mm_set1_epi32(0xFFFF)); }
    static __m128i odd(__m128i v) { return _mm_srli_epi32(v, 16); }
    template <bool Bounded>
    static __m128i lanes(__m128 d) {
        return vec::roundLanes<Bounded>(d);
    }
    static __m128i pack(__m128i a, __m128i b) {
        const __m128i bias = _mm_set1_epi32(32768);
        return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(a, bias), _mm_sub_epi32(b, bias)),
                             _mm_set1_epi16(-32768));
    }
};

template <>
struct Wide<std::int16_t> {
    static __m128 low(__m128i v) { return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16)); }
    static __m128 high(__m128i v) { return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16)); }
    static __m128i even(__m128i v) { return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16); }
    static __m128i odd(__m128i v) { return _mm_srai_epi32(v, 16); }
    template <bool Bounded>
    static __m128i lanes(__m128 d) {
        const __m128i sign = _mm_srai_epi32(_mm_castps_si128(d), 31);
        const __m128 magnitude = _mm_and_ps(d, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
        const __m128i m = vec::roundLanes<Bounded>(magnitude);
        return _mm_sub_epi32(_mm_xor_si128(m, sign), sign);
    }
    static __m128i pack(__m128i a, __m128i b) { return _mm_packs_epi32(a, b); }
};

// Eight pixels: in[k] holds input channel k, lane i the same pixel in all
// three; out[c] gets output channel c in the same lanes.
template <class T, bool Bounded>
inline void eight(const TwistLanes& w, const __m128i in[3], __m128i out[3]) {
    using W = Wide<T>;
    const __m128 lo[3] = {W::low(in[0]), W::low(in[1]), W::low(in[2])};
    const __m128 hi[3] = {W::high(in[0]), W::high(in[1]), W::high(in[2])};
    for (int c = 0; c < 3; ++c)
        out[c] = W::pack(W::template lanes<Bounded>(vec::channelSum(w, c, lo[0], lo[1], lo[2])),
                         W::template lanes<Bounded>(vec::channelSum(w, c, hi[0], hi[1], hi[2])));
}

// Eight packed pixels: 48 bytes, all read before any is written.
template <class T, bool Bounded>
struct BlockC3 {
    static constexpr int pixels = 8;
    static void run(const TwistLanes& w, const std::uint8_t* src, std::uint8_t* dst) {
        __m128i in[3] = {}, out[3] = {};
        vec::Split3<2>::split(src, in);
        eight<T, Bounded>(w, in, out);
        vec::Split3<2>::join(out, dst);
    }
};

template <class T, bool Bounded>
struct BlockP3 {
    static constexpr int pixels = 8;
    static void run(const TwistLanes& w, const std::uint8_t* const src[3], std::uint8_t* const dst[3]) {
        const __m128i in[3] = {vec::load16(src[0]), vec::load16(src[1]), vec::load16(src[2])};
        __m128i out[3] = {};
        eight<T, Bounded>(w, in, out);
        for (int c = 0; c < 3; ++c) vec::store16(dst[c], out[c]);
    }
};

// Four pixels of four elements (32 bytes): the channels come out of each
// pixel's two 32-bit lanes by shift and mask.
template <class T, bool Bounded>
struct BlockAC4 {
    static constexpr int pixels = 4;
    static void run(const TwistLanes& w, const std::uint8_t* src, std::uint8_t* dst) {
        using W = Wide<T>;
        const __m128i v0 = vec::load16(src), v1 = vec::load16(src + 16);
        // Pixel p's channels 0 and 2 are the even elements of its lanes, 1 the odd.
        const __m128 e0 = _mm_castsi128_ps(W::even(v0)), e1 = _mm_castsi128_ps(W::even(v1));
        const __m128 o0 = _mm_castsi128_ps(W::odd(v0)), o1 = _mm_castsi128_ps(W::odd(v1));
        const __m128 s0 = _mm_cvtepi32_ps(_mm_castps_si128(_mm_shuffle_ps(e0, e1, _MM_SHUFFLE(2, 0, 2, 0))));
        const __m128 s1 = _mm_cvtepi32_ps(_mm_castps_si128(_mm_shuffle_ps(o0, o1, _MM_SHUFFLE(2, 0, 2, 0))));
        const __m128 s2 = _mm_cvtepi32_ps(_mm_castps_si128(_mm_shuffle_ps(e0, e1, _MM_SHUFFLE(3, 1, 3, 1))));
        __m128i q[3];
        for (int c = 0; c < 3; ++c) q[c] = W::template lanes<Bounded>(vec::channelSum(w, c, s0, s1, s2));
        const __m128i x01 = W::pack(q[0], q[1]);                          // channel 0, then 1, of pixels 0..3
        const __m128i x2 = W::pack(q[2], q[2]);                           // channel 2 of pixels 0..3
        const __m128i pairs = _mm_unpacklo_epi16(x01, _mm_srli_si128(x01, 8));  // (c0, c1) of each pixel
        const auto p01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(pairs));
        const auto p23 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(pairs, pairs)));
        const auto third = static_cast<std::uint64_t>(_mm_cvtsi128_si64(x2));
        const std::uint64_t two[4] = {p01, p01 >> 32, p23, p23 >> 32};
        for (int i = 0; i < 4; ++i) {
            const auto first = static_cast<std::uint32_t>(two[i]);
            const auto last = static_cast<std::uint16_t>(third >> (16 * i));
            std::memcpy(dst + 8 * i, &first, 4);
            std::memcpy(dst + 8 * i + 4, &last, 2);
        }
    }
};

}  // namespace

template <class T>
void rowTwist16_C3_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const TwistLanes& lanes) {
    vec::withBound(lanes.bounded, [&](auto b) {
        vec::rowPacked<BlockC3<T, decltype(b)::value>, 6, 2>(src, dst, n, lanes);
    });
}

template <class T>
void rowTwist16_AC4_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const TwistLanes& lanes) {
    vec::withBound(lanes.bounded, [&](auto b) {
        vec::rowPacked<BlockAC4<T, decltype(b)::value>, 8, 2>(src, dst, n, lanes);
    });
}

template <class T>
void rowTwist16_P3_sse2(const std::uint8_t* const src[3], std::uint8_t* const dst[3], std::ptrdiff_t n,
                        const TwistLanes& lanes) {
    vec::withBound(lanes.bounded, [&](auto b) {
        vec::rowPlanar<BlockP3<T, decltype(b)::value>, 2>(src, dst, n, lanes);
    });
}

#define VZT_TWIST16_ROWS(T)                                                                                     \
    template void rowTwist16_C3_sse2<T>(const std::uint8_t*, std::uint8_t*, std::ptrdiff_t, const TwistLanes&);  \
    template void rowTwist16_AC4_sse2<T>(const std::uint8_t*, std::uint8_t*, std::ptrdiff_t, const TwistLanes&); \
    template void rowTwist16_P3_sse2<T>(const std::uint8_t* const[3], std::uint8_t* const[3], std::ptrdiff_t,   \
                                        const TwistLanes&);
VZT_TWIST16_ROWS(std::uint16_t)
VZT_TWIST16_ROWS(std::int16_t)
#undef VZT_TWIST16_ROWS

}  // namespace vzt::models::twist
