// SSE2 twins of the 8u RGB-to-Lab and RGB-to-LUV row kernels (three
// channels, RGB or BGR order, and four-channel RGB to LUV): 16 pixels per
// step, split into channel registers and converted four lanes at a time with the scalar kernels'
// single-precision operations in the same order.
//
// The cube roots are taken twice at most. A block is first finished with
// single-precision roots good to a few units in the last place; where every
// value before its truncation lies more than kStepMargin from a whole
// number, the exact roots cannot change a stored byte and the results stand.
// The other quads (about one in twenty) are finished again with the exact
// roots of cbrtN. A test runs every 8-bit input through both kernels.
// A row's last pixels go through a 16-pixel scratch block, so nothing is
// read or written beyond the row.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "models/cie/cbrt_sse2.h"
#include "models/cie/lab_kernels.h"
#include "models/cie/luv_kernels.h"
#include "models/cie/rgb24_sse2.h"

namespace vzt::models::cie {

struct Quad {
    __m128 r, g, b;
};

// Three 32-bit results of four pixels, as their low 8 bits.
struct Out4 {
    __m128i c0, c1, c2;
};

inline __m128 mulAdd3(float k0, __m128 a, float k1, __m128 b, float k2, __m128 c) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(k0), a), _mm_mul_ps(_mm_set1_ps(k1), b)),
                      _mm_mul_ps(_mm_set1_ps(k2), c));
}

inline __m128 ps(float v) { return _mm_set1_ps(v); }

// Each form converts four pixels in two halves around its cube roots, so
// that the roots of a whole 16-pixel block are taken together: pre() forms
// the M cube-root arguments of four pixels (lanes that do not use a root
// get 1), post() finishes from their roots.

// The Lab forward of pixelRGBToLab_8u.
struct LabForm8u {
    static constexpr int M = 3;  // X, Y, Z
    struct State {
        __m128 x, y, z, mx, my, mz;
    };
    static State pre(const Quad& p, __m128* t) {
        const auto& k = coefXyzFwd.m;
        const __m128 ys = mulAdd3(k[1][2], p.b, k[1][1], p.g, k[1][0], p.r);
        const __m128 xs = mulAdd3(k[0][2], p.b, k[0][1], p.g, k[0][0], p.r);
        const __m128 zs = mulAdd3(k[2][2], p.b, k[2][1], p.g, k[2][0], p.r);
        State st;
        st.y = _mm_div_ps(ys, ps(255.0f));
        st.x = _mm_div_ps(xs, ps(242.366f));
        st.z = _mm_div_ps(zs, ps(277.632f));
        const __m128 thr = ps(kLightnessThreshold), one = ps(1.0f);
        st.mx = _mm_cmpgt_ps(st.x, thr);
        st.my = _mm_cmpgt_ps(st.y, thr);
        st.mz = _mm_cmpgt_ps(st.z, thr);
        t[0] = select(st.mx, st.x, one);
        t[1] = select(st.my, st.y, one);
        t[2] = select(st.mz, st.z, one);
        return st;
    }
    static Out4 post(const State& st, const __m128* root, __m128* v) {
        auto linear = [](__m128 v) { return _mm_add_ps(_mm_mul_ps(ps(7.787f), v), ps(0.13793103f)); };
        const __m128 fx = select(st.mx, root[0], linear(st.x));
        const __m128 fy = select(st.my, root[1], linear(st.y));
        const __m128 fz = select(st.mz, root[2], linear(st.z));
        const __m128 l =
            select(st.my, _mm_sub_ps(_mm_mul_ps(ps(116.0f), fy), ps(16.0f)), _mm_mul_ps(ps(903.3f), st.y));
        const __m128 a = _mm_mul_ps(_mm_sub_ps(fx, fy), ps(500.0f));
        const __m128 b = _mm_mul_ps(_mm_sub_ps(fy, fz), ps(200.0f));
        v[0] = _mm_add_ps(_mm_div_ps(_mm_mul_ps(l, ps(255.0f)), ps(100.0f)), ps(0.5f));
        v[1] = _mm_add_ps(a, ps(128.5f));
        v[2] = _mm_add_ps(b, ps(128.5f));
        return {_mm_cvttps_epi32(v[0]), _mm_cvttps_epi32(v[1]), _mm_cvttps_epi32(v[2])};
    }
};

// The LUV forward of pixelRGBToLUV_8u.
struct LuvForm8u {
    static constexpr int M = 1;  // Y
    struct State {
        __m128 x, y, z, upper;
    };
    static State pre(const Quad& p, __m128* t) {
        const auto& k = coefXyzFwd.m;
        State st;
        st.x = _mm_div_ps(mulAdd3(k[0][0], p.r, k[0][1], p.g, k[0][2], p.b), ps(255.0f));
        st.y = _mm_div_ps(mulAdd3(k[1][0], p.r, k[1][1], p.g, k[1][2], p.b), ps(255.0f));
        st.z = _mm_div_ps(mulAdd3(k[2][0], p.r, k[2][1], p.g, k[2][2], p.b), ps(255.0f));
        st.upper = _mm_cmpgt_ps(st.y, ps(kLightnessThreshold));
        t[0] = select(st.upper, st.y, ps(1.0f));
        return st;
    }
    static Out4 post(const State& st, const __m128* root, __m128* out) {
        const __m128 one = ps(1.0f), zero = _mm_setzero_ps();
        const __m128 l =
            select(st.upper, _mm_sub_ps(_mm_mul_ps(ps(116.0f), root[0]), ps(16.0f)), _mm_mul_ps(ps(903.3f), st.y));
        // u′ = v′ = 0 where Y is 0; the division there is by 1 and discarded.
        const __m128 lit = _mm_cmpneq_ps(st.y, zero);
        const __m128 den = select(
            lit, _mm_add_ps(_mm_add_ps(_mm_mul_ps(st.z, ps(3.0f)), st.x), _mm_mul_ps(ps(15.0f), st.y)), one);
        const __m128 up = _mm_and_ps(lit, _mm_div_ps(_mm_mul_ps(ps(4.0f), st.x), den));
        const __m128 vp = _mm_and_ps(lit, _mm_div_ps(_mm_mul_ps(ps(9.0f), st.y), den));
        const __m128 m = _mm_mul_ps(l, ps(13.0f));
        const __m128 u = _mm_mul_ps(_mm_sub_ps(up, ps(kLuvUn)), m);
        const __m128 v = _mm_mul_ps(m, _mm_sub_ps(vp, ps(kLuvVn)));
        auto enc = [](__m128 c, float off, float range) {
            return _mm_add_ps(_mm_div_ps(_mm_mul_ps(_mm_add_ps(c, ps(off)), ps(255.0f)), ps(range)), ps(0.5f));
        };
        out[0] = _mm_div_ps(_mm_mul_ps(ps(255.0f), l), ps(100.0f));
        out[1] = enc(u, 134.0f, 354.0f);
        out[2] = enc(v, 140.0f, 262.0f);
        return {_mm_cvttps_epi32(out[0]), _mm_cvttps_epi32(out[1]), _mm_cvttps_epi32(out[2])};
    }
};

// Whether any lane of the three values before truncation lies within
// kStepMargin of a whole number (or is not a number).
inline constexpr float kStepMargin = 2e-3f;
inline bool nearStep(const __m128* v) {
    __m128 near = _mm_setzero_ps();
    for (int c = 0; c < 3; ++c) {
        const __m128 f = _mm_sub_ps(v[c], _mm_cvtepi32_ps(_mm_cvttps_epi32(v[c])));
        const __m128 a = _mm_andnot_ps(_mm_set1_ps(-0.0f), f);
        near = _mm_or_ps(near, _mm_cmpnge_ps(a, _mm_set1_ps(kStepMargin)));
        near = _mm_or_ps(near, _mm_cmpngt_ps(_mm_set1_ps(1.0f - kStepMargin), a));
    }
    return _mm_movemask_ps(near) != 0;
}

// Low bytes of four 32-bit lanes of each of a, b (eight 16-bit lanes).
inline __m128i low16(__m128i a, __m128i b) {
    const __m128i m = _mm_set1_epi32(0xFF);
    return _mm_packs_epi32(_mm_and_si128(a, m), _mm_and_si128(b, m));
}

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

// Stores the low bytes of the results of four quads as channels 0..2; a
// four-byte pixel keeps its fourth byte.
template <int C>
inline void storeQuads(std::uint8_t* d, const Out4* out) {
    if constexpr (C == 3) {
        auto bytes = [&](__m128i Out4::*c) {
            return _mm_packus_epi16(low16(out[0].*c, out[1].*c), low16(out[2].*c, out[3].*c));
        };
        joinStore3(d, {bytes(&Out4::c0), bytes(&Out4::c1), bytes(&Out4::c2)});
    } else {
        const __m128i m = _mm_set1_epi32(0xFF);
        for (int q = 0; q < 4; ++q) {
            __m128i* p = reinterpret_cast<__m128i*>(d + 16 * q);
            const __m128i alpha = _mm_and_si128(_mm_loadu_si128(p), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
            const __m128i c0 = _mm_and_si128(out[q].c0, m);
            const __m128i c1 = _mm_slli_epi32(_mm_and_si128(out[q].c1, m), 8);
            const __m128i c2 = _mm_slli_epi32(_mm_and_si128(out[q].c2, m), 16);
            _mm_storeu_si128(p, _mm_or_si128(_mm_or_si128(c0, c1), _mm_or_si128(c2, alpha)));
        }
    }
}

// 16 pixels, C bytes apart.
template <int C, Order O, class Form>
inline void block16(const std::uint8_t* s, std::uint8_t* d) {
    Quad quads[4];
    loadQuads<C, O>(s, quads);
    typename Form::State st[4];
    __m128 t[4 * Form::M];
    for (int q = 0; q < 4; ++q) st[q] = Form::pre(quads[q], t + Form::M * q);
    Out4 out[4];
    // First with single-precision roots: a quad whose results all lie
    // clear of the truncation steps keeps them; the others are redone with
    // the exact roots.
    int redo = 0;
    __m128 approx[4 * Form::M];
    for (int k = 0; k < 4 * Form::M; ++k) approx[k] = cbrtApprox(t[k]);
    for (int q = 0; q < 4; ++q) {
        __m128 v[3];
        out[q] = Form::post(st[q], approx + Form::M * q, v);
        if (nearStep(v)) redo |= 1 << q;
    }
    if (redo != 0) {
        cbrtN<4 * Form::M>(t);
        __m128 v[3];
        for (int q = 0; q < 4; ++q)
            if (redo & (1 << q)) out[q] = Form::post(st[q], t + Form::M * q, v);
    }
    storeQuads<C>(d, out);
}

template <int C, Order O, class Form>
inline void rowBlocks16(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    std::ptrdiff_t i = 0;
    for (; i + 16 <= width; i += 16) block16<C, O, Form>(s + C * i, d + C * i);
    if (i < width) {
        const std::size_t n = static_cast<std::size_t>(C * (width - i));
        std::uint8_t in[16 * C] = {}, out[16 * C] = {};
        std::memcpy(in, s + C * i, n);
        std::memcpy(out, d + C * i, n);
        block16<C, O, Form>(in, out);
        std::memcpy(d + C * i, out, n);
    }
}

template <Order O>
inline void rowRGBToLab_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    rowBlocks16<3, O, LabForm8u>(s, d, width);
}
inline void rowRGBToLUV_8u_AC4_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    rowBlocks16<4, Order::rgb, LuvForm8u>(s, d, width);
}
template <Order O>
inline void rowRGBToLUV_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t width) {
    rowBlocks16<3, O, LuvForm8u>(s, d, width);
}

}  // namespace vzt::models::cie
