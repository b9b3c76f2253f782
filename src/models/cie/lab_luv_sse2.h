// SSE2 twins of the 8u RGB-to-Lab and RGB-to-LUV row kernels (three
// channels, RGB or BGR order, and four-channel RGB to LUV): 16 pixels per
// step, split into channel registers and converted four lanes at a time.
//
// Each quad is first finished from single-precision roots good to 2e-7 by
// a short chain of operations that need not match the scalar's. Each value
// before its truncation is then known within a margin of the scalar's, and
// where the whole margin truncates to one integer that integer is the
// scalar's byte. Quads with a value closer to a step than its margin (under
// one in a hundred) are finished again with the exact roots of cbrtN and
// the scalar's operations in its order. Blocks where some pixel takes a
// line of the companding go a general path. Tests run every 8-bit input
// through each path and compare it with the scalar kernel.
#pragma once

#include <emmintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/fpstate.h"
#include "lumachroma/ac4_sse2.h"
#include "models/cie/cbrt_sse2.h"
#include "models/cie/lab_kernels.h"
#include "models/cie/luv_kernels.h"
#include "models/cie/rgb24_sse2.h"

namespace vzt::models::cie {

struct Quad {
    __m128 r, g, b;
};

// Three 32-bit results of four pixels (each in 0..255).
struct Out4 {
    __m128i c0, c1, c2;
};

inline __m128 ps(float v) { return _mm_set1_ps(v); }

// A constant of four equal lanes as a 16-byte operand in memory. GCC 12
// builds each _mm_set1_ps constant from a scalar (movss, shufps) wherever
// it needs one in a register; a table it cannot fold stays one memory
// operand. The tables are never written.
// Compilers without floating-point template arguments (clang before 18,
// which builds the fuzz target) take _mm_set1_ps.
#if defined(__cpp_nontype_template_args) && __cpp_nontype_template_args >= 201911L
template <float X>
struct Splat {
    alignas(16) static inline float v[4] = {X, X, X, X};
};
template <float X>
inline __m128 ps() {
    return _mm_load_ps(Splat<X>::v);
}
#define VZT_SPLAT(x) ps<(x)>()
#else
#define VZT_SPLAT(x) _mm_set1_ps(x)
#endif

// k0·a + k1·b + k2·c, left to right.
#define VZT_MULADD3(k0, k1, k2, a, b, c) \
    _mm_add_ps(_mm_add_ps(_mm_mul_ps(VZT_SPLAT(k0), a), _mm_mul_ps(VZT_SPLAT(k1), b)), _mm_mul_ps(VZT_SPLAT(k2), c))

// Each form converts four pixels twice at most. pre() forms the X, Y, Z
// sums and the masks of the companding branches; args() the arguments of
// the single-precision roots (good to 2e-7); bounds() the three values
// before truncation from those roots, by a shorter chain of operations
// (products with reciprocals in place of quotients), less and plus their
// `margin`, which bounds how far each lies from the value of the scalar
// kernel's chain (the root errors times the slope of the output, plus the
// rounding of both chains). exact() redoes the quad with the exact roots of
// cbrtN and the scalar operations in their order.

// The largest float s whose rounded quotient s / w does not exceed the
// lightness threshold: the quotient exceeds it exactly where s > T, as
// correctly rounded division is monotonic in s.
constexpr float sumThreshold(float w) {
    float s = kLightnessThreshold * w;
    while (s / w > kLightnessThreshold) s = std::bit_cast<float>(std::bit_cast<std::uint32_t>(s) - 1);
    for (;;) {
        const float next = std::bit_cast<float>(std::bit_cast<std::uint32_t>(s) + 1);
        if (next / w > kLightnessThreshold) return s;
        s = next;
    }
}

inline __m128 linearCompand(__m128 v) { return _mm_add_ps(_mm_mul_ps(VZT_SPLAT(7.787f), v), VZT_SPLAT(0.13793103f)); }

// The Lab forward of pixelRGBToLab_8u.
struct LabForm8u {
    static constexpr int M = 3;  // roots of X, Y, Z
    static constexpr float kWx = 242.366f, kWy = 255.0f, kWz = 277.632f;
    static constexpr float kTx = sumThreshold(kWx), kTy = sumThreshold(kWy), kTz = sumThreshold(kWz);
    // L = 2.55·(116·fY − 16) + 0.5 has slope 296 in fY, a = 500·(fX − fY) + 128.5
    // slope 500 in each root, b = 200·(fY − fZ) + 128.5 slope 200.
    static constexpr float margin[3] = {2e-4f, 3.5e-4f, 2e-4f};
    struct State {
        __m128 xs, ys, zs, mx, my, mz;
    };
    static State pre(const Quad& p) {
        constexpr auto& k = coefXyzFwd.m;
        State st;
        st.ys = VZT_MULADD3(k[1][2], k[1][1], k[1][0], p.b, p.g, p.r);
        st.xs = VZT_MULADD3(k[0][2], k[0][1], k[0][0], p.b, p.g, p.r);
        st.zs = VZT_MULADD3(k[2][2], k[2][1], k[2][0], p.b, p.g, p.r);
        st.mx = _mm_cmpgt_ps(st.xs, VZT_SPLAT(kTx));
        st.my = _mm_cmpgt_ps(st.ys, VZT_SPLAT(kTy));
        st.mz = _mm_cmpgt_ps(st.zs, VZT_SPLAT(kTz));
        return st;
    }
    // The arguments of the roots; returns the lanes that take the root in
    // all three branches.
    static __m128 args(const Quad& p, __m128* t) {
        const State st = pre(p);
        t[0] = _mm_mul_ps(st.xs, VZT_SPLAT(1.0f / kWx));
        t[1] = _mm_mul_ps(st.ys, VZT_SPLAT(1.0f / kWy));
        t[2] = _mm_mul_ps(st.zs, VZT_SPLAT(1.0f / kWz));
        return _mm_and_ps(_mm_and_ps(st.mx, st.my), st.mz);
    }
    // The bounds v − margin and v + margin of the three values; lanes
    // below a threshold take the line of the companding function.
    template <bool AllRoots>
    static void bounds(const Quad& p, const __m128* t, const __m128* root, __m128* lo, __m128* hi) {
        __m128 fx = root[0], fy = root[1], fz = root[2];
        if constexpr (AllRoots) {
            const __m128 l = _mm_mul_ps(fy, VZT_SPLAT(295.8f));
            lo[0] = _mm_sub_ps(l, VZT_SPLAT(40.3f + margin[0]));
            hi[0] = _mm_sub_ps(l, VZT_SPLAT(40.3f - margin[0]));
        } else {
            const State st = pre(p);
            fx = select(st.mx, fx, linearCompand(t[0]));
            fy = select(st.my, fy, linearCompand(t[1]));
            fz = select(st.mz, fz, linearCompand(t[2]));
            const __m128 l = select(st.my, _mm_sub_ps(_mm_mul_ps(fy, VZT_SPLAT(295.8f)), VZT_SPLAT(40.3f)),
                                    _mm_add_ps(_mm_mul_ps(t[1], VZT_SPLAT(2303.415f)), VZT_SPLAT(0.5f)));
            lo[0] = _mm_sub_ps(l, VZT_SPLAT(margin[0]));
            hi[0] = _mm_add_ps(l, VZT_SPLAT(margin[0]));
        }
        const __m128 a = _mm_mul_ps(_mm_sub_ps(fx, fy), VZT_SPLAT(500.0f));
        const __m128 b = _mm_mul_ps(_mm_sub_ps(fy, fz), VZT_SPLAT(200.0f));
        lo[1] = _mm_add_ps(a, VZT_SPLAT(128.5f - margin[1]));
        hi[1] = _mm_add_ps(a, VZT_SPLAT(128.5f + margin[1]));
        lo[2] = _mm_add_ps(b, VZT_SPLAT(128.5f - margin[2]));
        hi[2] = _mm_add_ps(b, VZT_SPLAT(128.5f + margin[2]));
    }
    static Out4 exact(const Quad& p) {
        const State st = pre(p);
        const __m128 x = _mm_div_ps(st.xs, VZT_SPLAT(kWx)), y = _mm_div_ps(st.ys, VZT_SPLAT(kWy)), z = _mm_div_ps(st.zs, VZT_SPLAT(kWz));
        const __m128 thr = VZT_SPLAT(kLightnessThreshold), one = VZT_SPLAT(1.0f);
        const __m128 mx = _mm_cmpgt_ps(x, thr), my = _mm_cmpgt_ps(y, thr), mz = _mm_cmpgt_ps(z, thr);
        __m128 t[3] = {select(mx, x, one), select(my, y, one), select(mz, z, one)};
        cbrtN<3>(t);
        const __m128 fx = select(mx, t[0], linearCompand(x));
        const __m128 fy = select(my, t[1], linearCompand(y));
        const __m128 fz = select(mz, t[2], linearCompand(z));
        const __m128 l = select(my, _mm_sub_ps(_mm_mul_ps(VZT_SPLAT(116.0f), fy), VZT_SPLAT(16.0f)), _mm_mul_ps(VZT_SPLAT(903.3f), y));
        const __m128 a = _mm_mul_ps(_mm_sub_ps(fx, fy), VZT_SPLAT(500.0f));
        const __m128 b = _mm_mul_ps(_mm_sub_ps(fy, fz), VZT_SPLAT(200.0f));
        return {_mm_cvttps_epi32(_mm_add_ps(_mm_div_ps(_mm_mul_ps(l, VZT_SPLAT(255.0f)), VZT_SPLAT(100.0f)), VZT_SPLAT(0.5f))),
                _mm_cvttps_epi32(_mm_add_ps(a, VZT_SPLAT(128.5f))), _mm_cvttps_epi32(_mm_add_ps(b, VZT_SPLAT(128.5f)))};
    }
};

// The LUV forward of pixelRGBToLUV_8u. u′ and v′ are ratios of the sums,
// so the approximation takes them from the sums directly.
struct LuvForm8u {
    static constexpr int M = 1;  // the root of Y
    static constexpr float kTy = sumThreshold(255.0f);
    // L = 2.55·L*; the chromaticity ratios are off by a few units in the
    // last place and are scaled by up to 13·L*·255/262 ≈ 1270.
    static constexpr float margin[3] = {2e-4f, 5e-4f, 6e-4f};
    struct State {
        __m128 xs, ys, zs, upper;
    };
    static State pre(const Quad& p) {
        constexpr auto& k = coefXyzFwd.m;
        State st;
        st.xs = VZT_MULADD3(k[0][0], k[0][1], k[0][2], p.r, p.g, p.b);
        st.ys = VZT_MULADD3(k[1][0], k[1][1], k[1][2], p.r, p.g, p.b);
        st.zs = VZT_MULADD3(k[2][0], k[2][1], k[2][2], p.r, p.g, p.b);
        st.upper = _mm_cmpgt_ps(st.ys, VZT_SPLAT(kTy));
        return st;
    }
    static __m128 args(const Quad& p, __m128* t) {
        const State st = pre(p);
        t[0] = _mm_mul_ps(st.ys, VZT_SPLAT(1.0f / 255.0f));
        return st.upper;
    }
    template <bool AllRoots>
    static void bounds(const Quad& p, const __m128* t, const __m128* root, __m128* lo, __m128* hi) {
        const State st = pre(p);
        __m128 l = _mm_sub_ps(_mm_mul_ps(VZT_SPLAT(116.0f), root[0]), VZT_SPLAT(16.0f));
        if constexpr (!AllRoots) l = select(st.upper, l, _mm_mul_ps(VZT_SPLAT(903.3f), t[0]));
        // A black pixel (all sums 0) gets u′ = v′ = 0 from a tiny denominator.
        const __m128 den = _mm_max_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(st.zs, VZT_SPLAT(3.0f)), st.xs), _mm_mul_ps(VZT_SPLAT(15.0f), st.ys)), VZT_SPLAT(1e-30f));
        const __m128 rden = _mm_div_ps(VZT_SPLAT(1.0f), den);
        const __m128 m = _mm_mul_ps(l, VZT_SPLAT(13.0f));
        const __m128 u = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(_mm_mul_ps(VZT_SPLAT(4.0f), st.xs), rden), VZT_SPLAT(kLuvUn)), m);
        const __m128 v = _mm_mul_ps(m, _mm_sub_ps(_mm_mul_ps(_mm_mul_ps(VZT_SPLAT(9.0f), st.ys), rden), VZT_SPLAT(kLuvVn)));
        const __m128 w[3] = {_mm_mul_ps(l, VZT_SPLAT(2.55f)), _mm_mul_ps(u, VZT_SPLAT(255.0f / 354.0f)),
                             _mm_mul_ps(v, VZT_SPLAT(255.0f / 262.0f))};
        const float offset[3] = {0.0f, 134.0f * 255.0f / 354.0f + 0.5f, 140.0f * 255.0f / 262.0f + 0.5f};
        for (int c = 0; c < 3; ++c) {
            lo[c] = _mm_add_ps(w[c], ps(offset[c] - margin[c]));
            hi[c] = _mm_add_ps(w[c], ps(offset[c] + margin[c]));
        }
    }
    static Out4 exact(const Quad& p) {
        const State st = pre(p);
        const __m128 one = VZT_SPLAT(1.0f), zero = _mm_setzero_ps();
        const __m128 x = _mm_div_ps(st.xs, VZT_SPLAT(255.0f)), y = _mm_div_ps(st.ys, VZT_SPLAT(255.0f)),
                     z = _mm_div_ps(st.zs, VZT_SPLAT(255.0f));
        const __m128 upper = _mm_cmpgt_ps(y, VZT_SPLAT(kLightnessThreshold));
        __m128 t = select(upper, y, one);
        cbrtN<1>(&t);
        const __m128 l = select(upper, _mm_sub_ps(_mm_mul_ps(VZT_SPLAT(116.0f), t), VZT_SPLAT(16.0f)), _mm_mul_ps(VZT_SPLAT(903.3f), y));
        // u′ = v′ = 0 where Y is 0; the division there is by 1 and discarded.
        const __m128 lit = _mm_cmpneq_ps(y, zero);
        const __m128 den =
            select(lit, _mm_add_ps(_mm_add_ps(_mm_mul_ps(z, VZT_SPLAT(3.0f)), x), _mm_mul_ps(VZT_SPLAT(15.0f), y)), one);
        const __m128 up = _mm_and_ps(lit, _mm_div_ps(_mm_mul_ps(VZT_SPLAT(4.0f), x), den));
        const __m128 vp = _mm_and_ps(lit, _mm_div_ps(_mm_mul_ps(VZT_SPLAT(9.0f), y), den));
        const __m128 m = _mm_mul_ps(l, VZT_SPLAT(13.0f));
        const __m128 u = _mm_mul_ps(_mm_sub_ps(up, VZT_SPLAT(kLuvUn)), m);
        const __m128 v = _mm_mul_ps(m, _mm_sub_ps(vp, VZT_SPLAT(kLuvVn)));
        auto enc = [](__m128 c, float off, float range) {
            return _mm_add_ps(_mm_div_ps(_mm_mul_ps(_mm_add_ps(c, ps(off)), VZT_SPLAT(255.0f)), ps(range)), VZT_SPLAT(0.5f));
        };
        return {_mm_cvttps_epi32(_mm_div_ps(_mm_mul_ps(VZT_SPLAT(255.0f), l), VZT_SPLAT(100.0f))),
                _mm_cvttps_epi32(enc(u, 134.0f, 354.0f)), _mm_cvttps_epi32(enc(v, 140.0f, 262.0f))};
    }
};

// The four quads of 16 pixels, C (3 or 4) bytes apart, R in channel chR<O>.
template <int C, Order O>
inline void loadQuads(const std::uint8_t* s, Quad* quads) {
    const __m128i zero = _mm_setzero_si128();
    if constexpr (C == 3) {
        const Bytes3 v = loadSplit3(s);
        const __m128i ch[3] = {v.a, v.b, v.c};
        for (int h = 0; h < 2; ++h) {
            __m128i w[3];
            for (int c = 0; c < 3; ++c)
                w[c] = h == 0 ? _mm_unpacklo_epi8(ch[c], zero) : _mm_unpackhi_epi8(ch[c], zero);
            for (int g = 0; g < 2; ++g) {
                auto f = [&](int c) {
                    return _mm_cvtepi32_ps(g == 0 ? _mm_unpacklo_epi16(w[c], zero) : _mm_unpackhi_epi16(w[c], zero));
                };
                quads[2 * h + g] = Quad{f(chR<O>), f(1), f(chB<O>)};
            }
        }
    } else {
        const __m128i m = _mm_set1_epi32(0xFF);
        for (int q = 0; q < 4; ++q) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * q));
            auto f = [&](int c) { return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(v, 8 * c), m)); };
            quads[q] = Quad{f(chR<O>), f(1), f(chB<O>)};
        }
    }
}

// The results of four quads as three registers of 16 bytes, one per
// channel, each result clamped to 0..255.
inline Bytes3 channelBytes(const Out4* out) {
    auto bytes = [&](__m128i Out4::*c) {
        return _mm_packus_epi16(_mm_packs_epi32(out[0].*c, out[1].*c), _mm_packs_epi32(out[2].*c, out[3].*c));
    };
    return {bytes(&Out4::c0), bytes(&Out4::c1), bytes(&Out4::c2)};
}

// Stores the channel bytes of 16 pixels as channels 0..2 of three-byte
// pixels, or of four-byte pixels whose fourth byte is neither read nor
// written.
template <int C>
inline void storeQuads(std::uint8_t* d, const Bytes3& bytes) {
    if constexpr (C == 3)
        joinStore3(d, bytes);
    else
        vzt::sse2::storeKeep3x16(d, bytes.a, bytes.b, bytes.c);
}

// The truncations of the lower and upper bounds of each value of the four
// quads of a block, from the approximate roots.
template <class Form, bool AllRoots>
inline void finishQuads(const Quad* quads, const __m128* t, const __m128* root, Out4* lo, Out4* hi) {
    constexpr int M = Form::M;
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
        __m128 l[3], h[3];
        Form::template bounds<AllRoots>(quads[q], t + M * q, root + M * q, l, h);
        lo[q] = {_mm_cvttps_epi32(l[0]), _mm_cvttps_epi32(l[1]), _mm_cvttps_epi32(l[2])};
        hi[q] = {_mm_cvttps_epi32(h[0]), _mm_cvttps_epi32(h[1]), _mm_cvttps_epi32(h[2])};
    }
}

// The rare paths of a block, kept out of line: they start again from the
// source bytes (not yet overwritten when converting in place).
// finishQuads for a block where some lane takes a line of the companding.
template <int C, Order O, class Form>
[[gnu::noinline]] void finishMixed(const std::uint8_t* s, const __m128* t, const __m128* root, Out4* lo, Out4* hi) {
    Quad quads[4];
    loadQuads<C, O>(s, quads);
    finishQuads<Form, false>(quads, t, root, lo, hi);
}
// The quads with a pixel whose bounds truncate apart (a clear bit of
// `same`), again from the exact roots.
template <int C, Order O, class Form>
[[gnu::noinline]] void redoExact(const std::uint8_t* s, Out4* out, int same) {
    Quad quads[4];
    loadQuads<C, O>(s, quads);
    for (int q = 0; q < 4; ++q)
        if (((same >> (4 * q)) & 0xF) != 0xF) out[q] = Form::exact(quads[q]);
}

// 16 pixels, C bytes apart: each quad from the approximate roots unless a
// value lies too close to a truncation step, then from the exact ones. The
// roots of the whole block are taken together: their long chains are
// independent, and with the steps of several chains side by side the
// processor's scheduler finds ready work in all of them.
template <int C, Order O, class Form>
inline void block16(const std::uint8_t* s, std::uint8_t* d) {
    constexpr int M = Form::M;
    // Roots in groups of G (six for Lab, four for LUV) whose steps interleave.
    constexpr int G = 4 * M % 6 == 0 ? 6 : 4 * M;
    Quad quads[4];
    loadQuads<C, O>(s, quads);
    __m128 t[4 * M], root[4 * M];
    __m128 roots = _mm_castsi128_ps(_mm_set1_epi32(-1));
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) roots = _mm_and_ps(roots, Form::args(quads[q], t + M * q));
#pragma GCC unroll 1
    for (int k = 0; k < 4 * M; k += G) cbrtApprox<G>(t + k, root + k);
    Out4 lo[4], hi[4];
    if (_mm_movemask_ps(roots) == 0xF)
        finishQuads<Form, true>(quads, t, root, lo, hi);
    else
        finishMixed<C, O, Form>(s, t, root, lo, hi);
    // The pixels whose three bounds truncate alike, one bit each.
    const Bytes3 bl = channelBytes(lo), bh = channelBytes(hi);
    const int same = _mm_movemask_epi8(_mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(bl.a, bh.a), _mm_cmpeq_epi8(bl.b, bh.b)), _mm_cmpeq_epi8(bl.c, bh.c)));
    if (same != 0xFFFF) {
        redoExact<C, O, Form>(s, lo, same);
        storeQuads<C>(d, channelBytes(lo));
    } else {
        storeQuads<C>(d, bl);
    }
}

// A row in blocks of 16 pixels, C bytes apart; its last pixels go through a
// 16-pixel scratch block, so nothing is read or written beyond the row.
template <int C, void (*Block)(const std::uint8_t*, std::uint8_t*)>
inline void rowOf16(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    std::ptrdiff_t i = 0;
    for (; i + 16 <= width; i += 16) Block(s + C * i, d + C * i);
    if (i < width) {
        const std::ptrdiff_t n = width - i;
        std::uint8_t in[16 * C] = {}, out[16 * C] = {};
        std::memcpy(in, s + C * i, static_cast<std::size_t>(C * n));
        Block(in, out);
        // Channels 0..2 of each pixel: a fourth byte is not written.
        for (std::ptrdiff_t p = 0; p < n; ++p) std::memcpy(d + C * (i + p), out + C * p, 3);
    }
}

// The per-byte table entries of four pixels C bytes apart, for the inverse
// rows: a pair of floats by channel 0 (lanes `first` and `second`) and one
// float each by channels 1 and 2.
struct TableQuad {
    __m128 first, second, c1, c2;
};
template <int C>
inline TableQuad lookupQuad(const std::uint8_t* s, const float (*pairs)[2], const float* t1, const float* t2) {
    auto pair = [&](int p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pairs[s[C * p]])); };
    // (a0 a1 b0 b1) and (a2 a3 b2 b3)
    const __m128 p01 = _mm_castsi128_ps(_mm_unpacklo_epi32(pair(0), pair(1)));
    const __m128 p23 = _mm_castsi128_ps(_mm_unpacklo_epi32(pair(2), pair(3)));
    auto four = [&](const float* table, int c) {
        const __m128 v01 = _mm_unpacklo_ps(_mm_load_ss(&table[s[c]]), _mm_load_ss(&table[s[C + c]]));
        const __m128 v23 = _mm_unpacklo_ps(_mm_load_ss(&table[s[2 * C + c]]), _mm_load_ss(&table[s[3 * C + c]]));
        return _mm_movelh_ps(v01, v23);
    };
    return {_mm_movelh_ps(p01, p23), _mm_movehl_ps(p23, p01), four(t1, 1), four(t2, 2)};
}

// An inverse row of C-byte pixels: each quad's decoded values D come, when
// rounding to nearest, from the per-byte tables (Tables on the quad's
// bytes), in a directed mode from the scalar's operations (Divide on the
// quad as floats); Finish gives the results.
template <int C, class D, D (*Tables)(const std::uint8_t*), Out4 (*Finish)(const D&)>
inline void blockFromTables(const std::uint8_t* s, std::uint8_t* d) {
    Out4 out[4];
    for (int q = 0; q < 4; ++q) out[q] = Finish(Tables(s + 4 * C * q));
    storeQuads<C>(d, channelBytes(out));
}
template <int C, class D, D (*Divide)(const Quad&), Out4 (*Finish)(const D&)>
inline void blockDividing(const std::uint8_t* s, std::uint8_t* d) {
    Quad quads[4];
    loadQuads<C, Order::rgb>(s, quads);
    Out4 out[4];
    for (int q = 0; q < 4; ++q) out[q] = Finish(Divide(quads[q]));
    storeQuads<C>(d, channelBytes(out));
}
template <int C, class D, D (*Tables)(const std::uint8_t*), D (*Divide)(const Quad&), Out4 (*Finish)(const D&)>
inline void rowInverse16(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    if (roundsToNearest())
        rowOf16<C, blockFromTables<C, D, Tables, Finish>>(s, d, width);
    else
        rowOf16<C, blockDividing<C, D, Divide, Finish>>(s, d, width);
}

// The fast chain's margins are proven rounding to nearest; in a directed
// rounding mode the row is the scalar kernel's.
template <int C, Order O, class Form, void (*Pixel)(const std::uint8_t*, std::uint8_t*)>
inline void rowBlocks16(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    if (!roundsToNearest()) return rowPixels<C, std::uint8_t, std::uint8_t, Pixel>(s, d, width);
    rowOf16<C, block16<C, O, Form>>(s, d, width);
}

template <Order O>
inline void rowRGBToLab_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    rowBlocks16<3, O, LabForm8u, pixelRGBToLab_8u<O>>(s, d, width);
}
inline void rowRGBToLUV_8u_AC4_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    rowBlocks16<4, Order::rgb, LuvForm8u, pixelRGBToLUV_8u<Order::rgb>>(s, d, width);
}
template <Order O>
inline void rowRGBToLUV_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    rowBlocks16<3, O, LuvForm8u, pixelRGBToLUV_8u<O>>(s, d, width);
}

}  // namespace vzt::models::cie
