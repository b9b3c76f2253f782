// Vector twins of the 8-bit colour-twist rows (C3, AC4 and P3 layouts).
//
// Packed rows take their products from per-call tables (TwistTables8u): a
// pixel is three lookups and two additions, v = (T0[s0] + T1[s1]) + T2[s2],
// which forms all three channel sums ((t0·s0 + t3) + t1·s1) + t2·s2 of the
// pixel in lanes 0..2, one rounding per operation as in the scalar kernel
// (adding the two looked-up floats in either operand order gives the same
// float). Per pixel that is fewer instructions than multiplying.
//
// Packed three-channel rows go sixteen pixels (48 bytes) at a time: the 48
// output bytes are twelve vectors of four lanes, lane j being channel j % 3
// of pixel j / 3, and five shuffles per four pixels move the pixel sums into
// that order. Four-channel rows convert each pixel's sums where they are and
// store its three bytes, so the alpha element is never written.
//
// Planar rows multiply instead (twist_vector.h), four pixels of one output
// channel per vector: they load each channel as it is, and the float adder
// rather than the instruction count bounds them.
//
// Packed rows convert the sums to bytes as the multiplying rows do
// (vec::roundLanes in twist_vector.h).
//
// A row is finished with the same vector code on copies of its last pixels,
// so nothing is read or written past the row.
#include <emmintrin.h>

#include "lumachroma/ac4_sse2.h"
#include "models/twist/twist_kernels.h"
#include "models/twist/twist_vector.h"

namespace vzt::models::twist {

void prepareTwistTables8u(const Twist3& m, TwistTables8u& tables) {
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 256; ++s) {
            const float v = static_cast<float>(s);
            float* e = tables.entry[k][s];
            for (int c = 0; c < 3; ++c) e[c] = k == 0 ? m.t[c][0] * v + m.t[c][3] : m.t[c][k] * v;
            e[3] = 0.0f;
        }
    // The entries are the contributions the bound is taken over.
    prepareTwistLanes<std::uint8_t>(m, tables.lanes);
}

namespace {

// The three channel sums of the pixel at p in lanes 0..2.
inline __m128 pixelSums(const TwistTables8u& tb, const std::uint8_t* p) {
    __m128 v = _mm_load_ps(tb.entry[0][p[0]]);
    v = _mm_add_ps(v, _mm_load_ps(tb.entry[1][p[1]]));
    return _mm_add_ps(v, _mm_load_ps(tb.entry[2][p[2]]));
}

inline __m128i packBytes(const __m128i q[4]) {
    return _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
}

// The channel sums of eight packed pixels (24 source bytes at s), as
// pixelSums forms them. The entry offsets (byte × 16) come from three 8-byte
// loads: of each, the even bytes' offsets fill the 16-bit fields of one
// register, the odd bytes' those of another (a shift and a mask each), and
// each field is taken from the bottom, the register then shifted down in
// place. Per byte that is a bit over two ALU operations and an eighth of a
// load, where loading each byte and scaling it costs a load and a shift:
// the table lookups leave the load ports fewer loads to share. Written in
// assembly because the compiler, given the same steps, keeps shifted copies
// of the registers and runs out of them.
#define VZT_SPLIT(off)                                   \
    "movq " #off "(%[s]), %%rax\n\t"                     \
    "movq %%rax, %%rdx\n\t"                              \
    "shlq $4, %%rax\n\t"                                 \
    "shrq $4, %%rdx\n\t"                                 \
    "andq %[m], %%rax\n\t" /* even bytes × 16 */          \
    "andq %[m], %%rdx\n\t" /* odd bytes × 16 */
// op (movaps for input 0, addps for 1 and 2) of entry table k at the offset
// in the bottom field of r, into pixel sum v; then the next field down.
#define VZT_TAKE(r16, r64, op, k, v)                     \
    "movzwl %%" r16 ", %%ecx\n\t"                        \
    op " " #k "*4096(%[t],%%rcx), %[v" #v "]\n\t"        \
    "shrq $16, %%" r64 "\n\t"
// The same with the register's last field, which is all that is left of it.
#define VZT_LAST(r64, op, k, v) op " " #k "*4096(%[t],%%" r64 "), %[v" #v "]\n\t"

struct Sums8 {
    __m128 v0, v1, v2, v3, v4, v5, v6, v7;
};

inline Sums8 eightPixelSums(const TwistTables8u& tb, const std::uint8_t* s) {
    __m128 v0, v1, v2, v3, v4, v5, v6, v7;
    asm(VZT_SPLIT(0)                                                      // bytes 0..7
        VZT_TAKE("ax", "rax", "movaps", 0, 0) VZT_TAKE("dx", "rdx", "addps", 1, 0)
        VZT_TAKE("ax", "rax", "addps", 2, 0) VZT_TAKE("dx", "rdx", "movaps", 0, 1)
        VZT_TAKE("ax", "rax", "addps", 1, 1) VZT_TAKE("dx", "rdx", "addps", 2, 1)
        VZT_LAST("rax", "movaps", 0, 2) VZT_LAST("rdx", "addps", 1, 2)
        VZT_SPLIT(8)                                                      // bytes 8..15
        VZT_TAKE("ax", "rax", "addps", 2, 2) VZT_TAKE("dx", "rdx", "movaps", 0, 3)
        VZT_TAKE("ax", "rax", "addps", 1, 3) VZT_TAKE("dx", "rdx", "addps", 2, 3)
        VZT_TAKE("ax", "rax", "movaps", 0, 4) VZT_TAKE("dx", "rdx", "addps", 1, 4)
        VZT_LAST("rax", "addps", 2, 4) VZT_LAST("rdx", "movaps", 0, 5)
        VZT_SPLIT(16)                                                     // bytes 16..23
        VZT_TAKE("ax", "rax", "addps", 1, 5) VZT_TAKE("dx", "rdx", "addps", 2, 5)
        VZT_TAKE("ax", "rax", "movaps", 0, 6) VZT_TAKE("dx", "rdx", "addps", 1, 6)
        VZT_TAKE("ax", "rax", "addps", 2, 6) VZT_TAKE("dx", "rdx", "movaps", 0, 7)
        VZT_LAST("rax", "addps", 1, 7) VZT_LAST("rdx", "addps", 2, 7)
        : [v0] "=&x"(v0), [v1] "=&x"(v1), [v2] "=&x"(v2), [v3] "=&x"(v3), [v4] "=&x"(v4), [v5] "=&x"(v5),
          [v6] "=&x"(v6), [v7] "=&x"(v7)
        : [s] "r"(s), [t] "r"(tb.entry), [m] "r"(0x0FF00FF00FF00FF0ull),
          "m"(*reinterpret_cast<const std::uint8_t(*)[24]>(s)), "m"(tb)
        : "rax", "rcx", "rdx", "cc");
    return {v0, v1, v2, v3, v4, v5, v6, v7};
}

#undef VZT_SPLIT
#undef VZT_TAKE
#undef VZT_LAST

#define VZT_SHUF(a, b, i0, i1, i2, i3) _mm_shuffle_ps(a, b, _MM_SHUFFLE(i3, i2, i1, i0))

// The sums v0..v3 = (c0 c1 c2 0) of four packed pixels to three vectors of
// byte lanes: (v0.0 v0.1 v0.2 v1.0), (v1.1 v1.2 v2.0 v2.1),
// (v2.2 v3.0 v3.1 v3.2).
template <bool Bounded>
inline void fourPixels(__m128 v0, __m128 v1, __m128 v2, __m128 v3, __m128i out[3]) {
    out[0] = vec::roundLanes<Bounded>(VZT_SHUF(v0, VZT_SHUF(v0, v1, 2, 2, 0, 0), 0, 1, 0, 2));
    out[1] = vec::roundLanes<Bounded>(VZT_SHUF(v1, v2, 1, 2, 0, 1));
    out[2] = vec::roundLanes<Bounded>(VZT_SHUF(VZT_SHUF(v2, v3, 2, 2, 0, 0), v3, 0, 2, 1, 2));
}

#undef VZT_SHUF

// Sixteen packed pixels: 48 bytes from src to dst. Each 16 output bytes are
// stored as soon as they are complete, which keeps few vectors live; by then
// the source bytes they cover have been read, so src and dst may be the same.
template <bool Bounded>
struct BlockC3 {
    static constexpr int pixels = 16;
    static void run(const TwistTables8u& tb, const std::uint8_t* src, std::uint8_t* dst) {
        __m128i q[12];
        const Sums8 a = eightPixelSums(tb, src);
        fourPixels<Bounded>(a.v0, a.v1, a.v2, a.v3, q);
        fourPixels<Bounded>(a.v4, a.v5, a.v6, a.v7, q + 3);
        vec::store16(dst, packBytes(q));
        const Sums8 b = eightPixelSums(tb, src + 24);
        fourPixels<Bounded>(b.v0, b.v1, b.v2, b.v3, q + 6);
        vec::store16(dst + 16, packBytes(q + 4));
        fourPixels<Bounded>(b.v4, b.v5, b.v6, b.v7, q + 9);
        vec::store16(dst + 32, packBytes(q + 8));
    }
};


// Eight pixels of four bytes: elements 0..2 of each destination pixel (two
// stores of two and one byte), element 3 untouched. Each four pixels are
// stored before the next four are read, which touches none of their bytes,
// so src and dst may be the same.
template <bool Bounded>
struct BlockAC4 {
    static constexpr int pixels = 8;
    static void four(const TwistTables8u& tb, const std::uint8_t* src, std::uint8_t* dst) {
        __m128i q[4];
        for (int p = 0; p < 4; ++p) q[p] = vec::roundLanes<Bounded>(pixelSums(tb, src + 4 * p));
        const __m128i b = packBytes(q);  // pixel p in bytes 4p .. 4p + 2
        sse2::storeKeep3x2(dst, static_cast<std::uint64_t>(_mm_cvtsi128_si64(b)));
        sse2::storeKeep3x2(dst + 8, static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(b, b))));
    }
    static void run(const TwistTables8u& tb, const std::uint8_t* src, std::uint8_t* dst) {
        four(tb, src, dst);
        four(tb, src + 16, dst + 16);
    }
};

// Sixteen pixels of three planes: each plane's 16 bytes widen to four float
// vectors, and each output plane gets one 16-byte store.
template <bool Bounded>
struct BlockP3 {
    static constexpr int pixels = 16;
    static void run(const TwistLanes& w, const std::uint8_t* const src[3], std::uint8_t* const dst[3]) {
        const __m128i z = _mm_setzero_si128();
        __m128i half[3][2] = {};
        for (int k = 0; k < 3; ++k) {
            const __m128i v = vec::load16(src[k]);
            half[k][0] = _mm_unpacklo_epi8(v, z);
            half[k][1] = _mm_unpackhi_epi8(v, z);
        }
        __m128i q[3][4] = {};
        for (int g = 0; g < 4; ++g) {
            __m128 s[3];
            for (int k = 0; k < 3; ++k) {
                const __m128i h = half[k][g / 2];
                s[k] = _mm_cvtepi32_ps(g % 2 == 0 ? _mm_unpacklo_epi16(h, z) : _mm_unpackhi_epi16(h, z));
            }
            for (int c = 0; c < 3; ++c)
                q[c][g] = vec::roundLanes<Bounded>(vec::channelSum(w, c, s[0], s[1], s[2]));
        }
        for (int c = 0; c < 3; ++c) vec::store16(dst[c], packBytes(q[c]));
    }
};

}  // namespace

void rowTwist_8u_C3_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const TwistTables8u& tables) {
    vec::withBound(tables.lanes.bounded, [&](auto b) {
        vec::rowPacked<BlockC3<decltype(b)::value>, 3, 1>(src, dst, n, tables);
    });
}

void rowTwist_8u_AC4_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const TwistTables8u& tables) {
    vec::withBound(tables.lanes.bounded, [&](auto b) {
        vec::rowPacked<BlockAC4<decltype(b)::value>, 4, 1>(src, dst, n, tables);
    });
}

void rowTwist_8u_P3_sse2(const std::uint8_t* const src[3], std::uint8_t* const dst[3], std::ptrdiff_t n,
                         const TwistLanes& lanes) {
    vec::withBound(lanes.bounded, [&](auto b) { vec::rowPlanar<BlockP3<decltype(b)::value>, 1>(src, dst, n, lanes); });
}

}  // namespace vzt::models::twist
