// SSE2 byte shuffles of packed pixel rows, shared by the forward and inverse
// cores: a zip network that splits 16 packed three- or four-byte pixels into
// their channels (or into the channels of the even and of the odd pixels) and
// the unzip network that packs them again. SSE2 only; every function reads or
// writes exactly the bytes of its 16 pixels.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vzt::sse2 {

// One round of the three-register zip: interleaves the halves (h0, h3),
// (h1, h4), (h2, h5) of 48 bytes, which moves byte x to 2x mod 47 (byte 47
// stays).
inline void zipRound3(__m128i& a, __m128i& b, __m128i& c) {
    const __m128i na = _mm_unpacklo_epi8(a, _mm_unpackhi_epi64(b, b));
    const __m128i nb = _mm_unpacklo_epi8(_mm_unpackhi_epi64(a, a), c);
    const __m128i nc = _mm_unpacklo_epi8(b, _mm_unpackhi_epi64(c, c));
    a = na;
    b = nb;
    c = nc;
}

// Three zip rounds move byte 3j + c of 16 C3 pixels to 8x mod 47: the
// channels of the even pixels to bytes 0..23 and of the odd ones to 24..47,
// i.e. a = (c0, c1) even, b = (c2 even, c0 odd), c = (c1, c2) odd, 8 bytes each.
inline void zip3x3(const std::uint8_t* p, __m128i& a, __m128i& b, __m128i& c) {
    a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    for (int round = 0; round < 3; ++round) zipRound3(a, b, c);
}

// Channel bytes 0, 1, 2 of 16 C3 pixels: a fourth round moves byte 3j + c
// to 16c + j.
inline void deinterleave3x16(const std::uint8_t* p, __m128i& c0, __m128i& c1, __m128i& c2) {
    zip3x3(p, c0, c1, c2);
    zipRound3(c0, c1, c2);
}

// Three rounds of the two-register zip (byte x of 32 to 2x mod 31) move
// byte 4j + c of 8 four-byte groups to 8c + j: a = (c0, c1), b = (c2, c3),
// 8 bytes each.
inline void zip2x3(const std::uint8_t* p, __m128i& a, __m128i& b) {
    a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    for (int round = 0; round < 3; ++round) {
        const __m128i lo = _mm_unpacklo_epi8(a, b);
        b = _mm_unpackhi_epi8(a, b);
        a = lo;
    }
}

// Byte c of each of 8 four-byte groups at p as 16-bit lanes, for all four c.
inline void groupBytes4x8(const std::uint8_t* p, __m128i* c) {
    __m128i a, b;
    zip2x3(p, a, b);
    const __m128i zero = _mm_setzero_si128();
    c[0] = _mm_unpacklo_epi8(a, zero);
    c[1] = _mm_unpackhi_epi8(a, zero);
    c[2] = _mm_unpacklo_epi8(b, zero);
    c[3] = _mm_unpackhi_epi8(b, zero);
}

// Byte c of each of 8 four-byte groups at p as 16-bit lanes, for all four c,
// with the groups in parity order 0, 2, 4, 6, 1, 3, 5, 7: two zip rounds move
// byte 4j + c to 16j + 4c mod 31, i.e. channel c of the even groups to
// bytes 4c..4c + 3 of a and of the odd groups to those of b, and dword
// unpacks put each channel's even and odd groups side by side.
inline void groupBytes4x8ParityOrder(const std::uint8_t* p, __m128i* c) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    for (int round = 0; round < 2; ++round) {
        const __m128i lo = _mm_unpacklo_epi8(a, b);
        b = _mm_unpackhi_epi8(a, b);
        a = lo;
    }
    const __m128i c01 = _mm_unpacklo_epi32(a, b), c23 = _mm_unpackhi_epi32(a, b);
    const __m128i zero = _mm_setzero_si128();
    c[0] = _mm_unpacklo_epi8(c01, zero);
    c[1] = _mm_unpackhi_epi8(c01, zero);
    c[2] = _mm_unpacklo_epi8(c23, zero);
    c[3] = _mm_unpackhi_epi8(c23, zero);
}

// One round of the four-register zip: interleaves the halves (h0, h4) ..
// (h3, h7) of 64 bytes, moving byte x to 2x mod 63.
inline void zipRound4(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
    const __m128i na = _mm_unpacklo_epi8(a, c), nb = _mm_unpackhi_epi8(a, c);
    const __m128i nc = _mm_unpacklo_epi8(b, d), nd = _mm_unpackhi_epi8(b, d);
    a = na;
    b = nb;
    c = nc;
    d = nd;
}

// Three rounds move byte 4j + c of 16 four-byte pixels to 8x mod 63: a =
// (c0, c1) even, b = (c2, c3) even, c = (c0, c1) odd, d = (c2, c3) odd.
inline void zip4x3(const std::uint8_t* p, __m128i& a, __m128i& b, __m128i& c, __m128i& d) {
    a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    for (int round = 0; round < 3; ++round) zipRound4(a, b, c, d);
}

// Channel bytes 0, 1, 2 of 16 four-byte pixels (byte 3 dropped): a fourth
// round moves byte 4j + c to 16c + j.
inline void deinterleave4x16(const std::uint8_t* p, __m128i& c0, __m128i& c1, __m128i& c2) {
    __m128i d;
    zip4x3(p, c0, c1, c2, d);
    zipRound4(c0, c1, c2, d);
}

// The inverse of zipRound3: the even bytes of the 48 before the odd ones,
// moving byte x to 24x mod 47.
inline void unzipRound3(__m128i& c0, __m128i& c1, __m128i& c2) {
    const __m128i lowByte = _mm_set1_epi16(0x00FF);
    const __m128i e0 = _mm_and_si128(c0, lowByte), e1 = _mm_and_si128(c1, lowByte), e2 = _mm_and_si128(c2, lowByte);
    const __m128i o0 = _mm_srli_epi16(c0, 8), o1 = _mm_srli_epi16(c1, 8), o2 = _mm_srli_epi16(c2, 8);
    c0 = _mm_packus_epi16(e0, e1);  // h0 h1
    c1 = _mm_packus_epi16(e2, o0);  // h2 h3
    c2 = _mm_packus_epi16(o1, o2);  // h4 h5
}

inline void store3x16(std::uint8_t* p, __m128i c0, __m128i c1, __m128i c2) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), c0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), c1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), c2);
}

// The inverse of deinterleave3x16: four unzip rounds move byte 16c + j to
// 3j + c.
inline void interleave3x16(__m128i c0, __m128i c1, __m128i c2, std::uint8_t* p) {
    for (int round = 0; round < 4; ++round) unzipRound3(c0, c1, c2);
    store3x16(p, c0, c1, c2);
}

// Byte j of channel c to byte 4j + c: 16 four-byte pixels, 64 bytes at p.
inline void interleave4x16(__m128i c0, __m128i c1, __m128i c2, __m128i c3, std::uint8_t* p) {
    const __m128i p01l = _mm_unpacklo_epi8(c0, c1), p01h = _mm_unpackhi_epi8(c0, c1);
    const __m128i p23l = _mm_unpacklo_epi8(c2, c3), p23h = _mm_unpackhi_epi8(c2, c3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi16(p01l, p23l));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_unpackhi_epi16(p01l, p23l));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), _mm_unpacklo_epi16(p01h, p23h));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 48), _mm_unpackhi_epi16(p01h, p23h));
}

// Dword transposes of 16 three-byte pixels (48 bytes, dwords s0..s11): lane
// i of register r is dword 3i + r, i.e. bytes 12i + 4r .. 12i + 4r + 3, so
// lane i of the three registers together holds pixels 4i .. 4i + 3. Single
// precision shuffles (SSE) move the dwords; they do not look at the bits.
template <int Imm>
inline __m128i shuffleDwords(__m128i a, __m128i b) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), Imm));
}

// Reads exactly 48 bytes: x[0] = (s0, s3, s6, s9), x[1] = (s1, s4, s7, s10), x[2] = (s2, s5, s8, s11).
inline void loadPixelQuads3x16(const std::uint8_t* p, __m128i* x) {
    const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i s2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i e = shuffleDwords<_MM_SHUFFLE(2, 1, 3, 2)>(s1, s2);  // s6 s7 s9 s10
    const __m128i f = shuffleDwords<_MM_SHUFFLE(1, 0, 2, 1)>(s0, s1);  // s1 s2 s4 s5
    x[0] = shuffleDwords<_MM_SHUFFLE(2, 0, 3, 0)>(s0, e);
    x[1] = shuffleDwords<_MM_SHUFFLE(3, 1, 2, 0)>(f, e);
    x[2] = shuffleDwords<_MM_SHUFFLE(3, 0, 3, 1)>(f, s2);
}

// The same quads with each pixel at bytes 1..3 of its lane: register q holds
// pixels q, q + 4, q + 8, q + 12 (lane i = pixel 4i + q), byte 0 of a lane
// being the last byte of the pixel before. Pixel j sits in lane 0 and pixel
// j + 4 in lane 3 of the 16 bytes at 3j − 1, so one shuffle of two loads
// gives a quad. The loads start one byte before the 16 pixels and end with
// them; AtStart (the first pixels of a row) takes the first load at p and
// shifts it, so that exactly 48 bytes are read.
template <bool AtStart>
inline void loadTopQuads3x16(const std::uint8_t* p, __m128i* q) {
    const auto at = [p](int o) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + o)); };
    const __m128i first = AtStart ? _mm_slli_si128(at(0), 1) : at(-1);
    q[0] = shuffleDwords<_MM_SHUFFLE(3, 0, 3, 0)>(first, at(23));
    q[1] = shuffleDwords<_MM_SHUFFLE(3, 0, 3, 0)>(at(2), at(26));
    q[2] = shuffleDwords<_MM_SHUFFLE(3, 0, 3, 0)>(at(5), at(29));
    q[3] = shuffleDwords<_MM_SHUFFLE(3, 0, 3, 0)>(at(8), at(32));
}

// Runs step(x, atStart) over the 16-pixel steps of a row of n pixels, the
// first one with atStart true; returns the first pixel left.
template <class Step>
inline std::ptrdiff_t topQuadSteps(std::ptrdiff_t n, Step step) {
    if (n < 16) return 0;
    step(std::ptrdiff_t(0), std::true_type{});
    std::ptrdiff_t x = 16;
    for (; x + 16 <= n; x += 16) step(x, std::false_type{});
    return x;
}

// The inverse of loadPixelQuads3x16: writes exactly 48 bytes. Six shuffles:
// each of three gathers holds two of the dword pairs the stores take,
// (x0.0, x1.0) and (x0.2, x1.2) in a, (x1.1, x2.1) and (x1.3, x2.3) in b,
// (x2.0, x0.1) and (x2.2, x0.3) in c (lanes 0 and 2, 1 and 3).
inline void storePixelQuads3x16(std::uint8_t* p, const __m128i* x) {
    const __m128i a = shuffleDwords<_MM_SHUFFLE(2, 0, 2, 0)>(x[0], x[1]);  // x0.0 x0.2 x1.0 x1.2
    const __m128i b = shuffleDwords<_MM_SHUFFLE(3, 1, 3, 1)>(x[1], x[2]);  // x1.1 x1.3 x2.1 x2.3
    const __m128i c = shuffleDwords<_MM_SHUFFLE(3, 1, 2, 0)>(x[2], x[0]);  // x2.0 x2.2 x0.1 x0.3
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), shuffleDwords<_MM_SHUFFLE(2, 0, 2, 0)>(a, c));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), shuffleDwords<_MM_SHUFFLE(3, 1, 2, 0)>(b, a));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), shuffleDwords<_MM_SHUFFLE(3, 1, 3, 1)>(c, b));
}

// Four pixels of 16 packed three-byte pixels, one per int32 lane, as the two
// madd operands of weighted sums of their channel bytes c0, c1, c2 (16-bit
// halves, low first): outer = (c0, c2) and middle = (Lane, c1), the low half
// of middle a constant (zero when Lane is 0, so that middle = 65536·c1).
struct QuadPairs {
    __m128i outer, middle;
};

template <std::int32_t Lane>
inline __m128i withLane(__m128i v, __m128i lane) {
    return Lane == 0 ? v : _mm_or_si128(v, lane);
}

// Quad q of 16 packed three-byte pixels: pixels 4i + q in lane i. With x
// from loadPixelQuads3x16, pixel 4i is bytes 0..2 of x[0], pixel 4i + 1
// byte 3 of x[0] and bytes 0, 1 of x[1], pixel 4i + 2 bytes 2, 3 of x[1]
// and byte 0 of x[2], pixel 4i + 3 bytes 1..3 of x[2].
template <std::int32_t Lane>
inline QuadPairs quadC3(const __m128i* x, int q) {
    const __m128i byte0 = _mm_set1_epi32(0xFF), byte2 = _mm_set1_epi32(0xFF0000), bytes02 = _mm_set1_epi32(0xFF00FF);
    const __m128i lane = _mm_set1_epi32(Lane);
    switch (q) {
        case 0:
            return QuadPairs{_mm_and_si128(x[0], bytes02),
                             withLane<Lane>(_mm_and_si128(_mm_slli_epi32(x[0], 8), byte2), lane)};
        case 1:
            return QuadPairs{_mm_or_si128(_mm_srli_epi32(x[0], 24), _mm_and_si128(_mm_slli_epi32(x[1], 8), byte2)),
                             withLane<Lane>(_mm_and_si128(_mm_slli_epi32(x[1], 16), byte2), lane)};
        case 2:
            return QuadPairs{_mm_or_si128(_mm_and_si128(_mm_srli_epi32(x[1], 16), byte0),
                                          _mm_and_si128(_mm_slli_epi32(x[2], 16), byte2)),
                             withLane<Lane>(_mm_and_si128(_mm_srli_epi32(x[1], 8), byte2), lane)};
        default:
            return QuadPairs{_mm_srli_epi16(x[2], 8), withLane<Lane>(_mm_and_si128(x[2], byte2), lane)};
    }
}

// Four consecutive four-byte pixels (one per int32 lane, byte 3 ignored) as
// QuadPairs with the middle lane Lane.
template <std::int32_t Lane>
inline QuadPairs quadC4(__m128i x) {
    const __m128i byte2 = _mm_set1_epi32(0xFF0000), bytes02 = _mm_set1_epi32(0xFF00FF);
    return QuadPairs{_mm_and_si128(x, bytes02),
                     withLane<Lane>(_mm_and_si128(_mm_slli_epi32(x, 8), byte2), _mm_set1_epi32(Lane))};
}

// Four pixels from loadTopQuads3x16 (channel bytes at 1..3 of each lane) as
// QuadPairs with the middle lane Lane: one 16-bit shift gives the outer pair.
template <std::int32_t Lane>
inline QuadPairs quadTop(__m128i x) {
    return QuadPairs{_mm_srli_epi16(x, 8), withLane<Lane>(_mm_and_si128(x, _mm_set1_epi32(0xFF0000)), _mm_set1_epi32(Lane))};
}

}  // namespace vzt::sse2
