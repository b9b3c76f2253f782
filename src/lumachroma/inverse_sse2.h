// SSE2 core of the luma–chroma to RGB conversions, bit-exact to
// inversePixel() (pixel.h) for any inverse set and per-channel rounding.
//
// Arithmetic. Each Q16 multiplier m is split as m = h·65536 + l with l in
// int16 range. For a channel the exact 32-bit sum is
//     S = gY·(Y − off) + m1·u + m2·v + K          (u = Cb − 128, v = Cr − 128)
// and is formed lane by lane without loss: the l-parts by pmaddwd / pmulhw,
// the h-parts in 16 bits and moved into the high half of the 32-bit lane.
// S >> 16 (arithmetic) is then packed to int16 and packuswb saturates it to
// 0..255, which equals sat8 / clampTable8u for every value that can occur.
//
// Use. The set and rounding are template parameters (InverseSse2<set, rnd>):
//   - chroma8(cb, cr)  : chroma terms of 8 chroma samples, 16-bit lanes 0..255;
//                        offsets and rounding are folded in. Subsampled shapes
//                        compute them once per chroma sample and spread them
//                        with spreadPairs() (2:1) before combining.
//   - luma8(y)         : luma terms of 8 pixels, 16-bit lanes 0..255.
//   - combine8()       : unsaturated R, G, B of 8 pixels in 16-bit lanes.
//   - pixels16()       : 16 pixels from per-pixel Y, Cb, Cr bytes to R, G, B bytes.
// Stores: storeC3x16 / storeC4x16 interleave 16 pixels of R, G, B bytes into
// a packed row in RGB or BGR order (C4: fourth byte = alpha);
// loadC3x16 splits 16 packed three-byte pixels into their three channels.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "lumachroma/coefs.h"
#include "lumachroma/rgb_order.h"

namespace vzt::sse2 {

// A Q16 multiplier as h·65536 + l, l in −32768..32767.
struct SplitQ16 {
    std::int16_t h, l;
};
constexpr SplitQ16 splitQ16(std::int32_t m) {
    const std::int32_t h = (m + 32768) >> 16;
    return SplitQ16{static_cast<std::int16_t>(h), static_cast<std::int16_t>(m - h * 65536)};
}

// 32-bit chroma terms of four pixels (or four chroma samples), one per channel.
struct ChromaTerms {
    __m128i r, g, b;
};

// Two 16-bit lanes (a, b) repeated, as the second operand of pmaddwd.
inline __m128i pairConst(std::int16_t a, std::int16_t b) {
    return _mm_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint16_t>(a)) |
                          (static_cast<std::int32_t>(static_cast<std::uint16_t>(b)) << 16));
}

// Each term of four chroma samples used by two neighbouring pixels:
// lo serves pixels 0..3 (samples 0, 0, 1, 1), hi pixels 4..7 (samples 2, 2, 3, 3).
inline void spreadPairs(const ChromaTerms& t, ChromaTerms& lo, ChromaTerms& hi) {
    lo = ChromaTerms{_mm_unpacklo_epi32(t.r, t.r), _mm_unpacklo_epi32(t.g, t.g), _mm_unpacklo_epi32(t.b, t.b)};
    hi = ChromaTerms{_mm_unpackhi_epi32(t.r, t.r), _mm_unpackhi_epi32(t.g, t.g), _mm_unpackhi_epi32(t.b, t.b)};
}

template <InvCoefs C, InvRounding K>
struct InverseSse2 {
    static constexpr SplitQ16 gY = splitQ16(C.gY), rCr = splitQ16(C.rCr), gCb = splitQ16(C.gCb),
                              gCr = splitQ16(C.gCr), bCb = splitQ16(C.bCb);

    // h·x in 16 bits for a small compile-time h.
    static __m128i mulH(__m128i x, std::int16_t h) {
        if (h == 0) return _mm_setzero_si128();
        if (h == 1) return x;
        return _mm_mullo_epi16(x, _mm_set1_epi16(h));
    }

    // l1·a + l2·b + K + ((h1·a + h2·b) << 16) for the four pixels of pairs (a, b).
    static __m128i chromaChannel(__m128i pairs, __m128i hsum, SplitQ16 m1, SplitQ16 m2, std::int32_t k) {
        const __m128i lsum = _mm_madd_epi16(pairs, pairConst(m1.l, m2.l));
        return _mm_add_epi32(_mm_add_epi32(lsum, _mm_set1_epi32(k)), hsum);
    }

    // Chroma terms of 8 chroma samples: lo for samples 0..3, hi for 4..7.
    static void chroma8(__m128i cb16, __m128i cr16, ChromaTerms& lo, ChromaTerms& hi) {
        const __m128i c128 = _mm_set1_epi16(128), zero = _mm_setzero_si128();
        const __m128i u = _mm_sub_epi16(cb16, c128), v = _mm_sub_epi16(cr16, c128);
        const __m128i pl = _mm_unpacklo_epi16(u, v), ph = _mm_unpackhi_epi16(u, v);
        const __m128i hr = mulH(v, rCr.h);
        const __m128i hg = _mm_add_epi16(mulH(u, gCb.h), mulH(v, gCr.h));
        const __m128i hb = mulH(u, bCb.h);
        constexpr SplitQ16 none{0, 0};
        lo.r = chromaChannel(pl, _mm_unpacklo_epi16(zero, hr), none, rCr, K.r);
        hi.r = chromaChannel(ph, _mm_unpackhi_epi16(zero, hr), none, rCr, K.r);
        lo.g = chromaChannel(pl, _mm_unpacklo_epi16(zero, hg), gCb, gCr, K.g);
        hi.g = chromaChannel(ph, _mm_unpackhi_epi16(zero, hg), gCb, gCr, K.g);
        lo.b = chromaChannel(pl, _mm_unpacklo_epi16(zero, hb), bCb, none, K.b);
        hi.b = chromaChannel(ph, _mm_unpackhi_epi16(zero, hb), bCb, none, K.b);
    }

    // gY·(Y − off) as exact 32-bit values of pixels 0..3 (lo) and 4..7 (hi).
    static void luma8(__m128i y16, __m128i& lo, __m128i& hi) {
        const __m128i y = C.lumaOffset ? _mm_sub_epi16(y16, _mm_set1_epi16(C.lumaOffset)) : y16;
        const __m128i high = mulH(y, gY.h);
        if constexpr (gY.l == 0) {
            const __m128i zero = _mm_setzero_si128();
            lo = _mm_unpacklo_epi16(zero, high);
            hi = _mm_unpackhi_epi16(zero, high);
        } else {
            const __m128i l = _mm_set1_epi16(gY.l);
            const __m128i pl = _mm_mullo_epi16(y, l);
            const __m128i ph = _mm_add_epi16(_mm_mulhi_epi16(y, l), high);
            lo = _mm_unpacklo_epi16(pl, ph);
            hi = _mm_unpackhi_epi16(pl, ph);
        }
    }

    static __m128i shiftPack(__m128i ylo, __m128i yhi, __m128i clo, __m128i chi) {
        return _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(ylo, clo), 16),
                               _mm_srai_epi32(_mm_add_epi32(yhi, chi), 16));
    }

    // Unsaturated R, G, B (16-bit lanes) of 8 pixels from their luma terms and
    // their per-pixel chroma terms (lo: pixels 0..3, hi: 4..7).
    static void combine8(__m128i ylo, __m128i yhi, const ChromaTerms& lo, const ChromaTerms& hi, __m128i& r,
                         __m128i& g, __m128i& b) {
        r = shiftPack(ylo, yhi, lo.r, hi.r);
        g = shiftPack(ylo, yhi, lo.g, hi.g);
        b = shiftPack(ylo, yhi, lo.b, hi.b);
    }

    // 8 pixels with per-pixel Y, Cb, Cr in 16-bit lanes (0..255); results unsaturated.
    static void pixels8(__m128i y16, __m128i cb16, __m128i cr16, __m128i& r, __m128i& g, __m128i& b) {
        ChromaTerms lo, hi;
        chroma8(cb16, cr16, lo, hi);
        __m128i ylo, yhi;
        luma8(y16, ylo, yhi);
        combine8(ylo, yhi, lo, hi, r, g, b);
    }

    // 16 pixels with per-pixel Y, Cb, Cr bytes; results saturated bytes.
    static void pixels16(__m128i y, __m128i cb, __m128i cr, __m128i& r, __m128i& g, __m128i& b) {
        const __m128i zero = _mm_setzero_si128();
        __m128i r0, g0, b0, r1, g1, b1;
        pixels8(_mm_unpacklo_epi8(y, zero), _mm_unpacklo_epi8(cb, zero), _mm_unpacklo_epi8(cr, zero), r0, g0, b0);
        pixels8(_mm_unpackhi_epi8(y, zero), _mm_unpackhi_epi8(cb, zero), _mm_unpackhi_epi8(cr, zero), r1, g1, b1);
        r = _mm_packus_epi16(r0, r1);
        g = _mm_packus_epi16(g0, g1);
        b = _mm_packus_epi16(b0, b1);
    }
};

// --- packed three-byte rows ---------------------------------------------------
// With the 48 bytes of three registers as one sequence, zip3() interleaves its
// first and second halves byte by byte (index i → 2i mod 47) and unzip3()
// gathers the even bytes before the odd ones (i → 24i mod 47). Four zips move
// byte 3p + c to 16c + p (2^4 = 16 ≡ 1/3 mod 47), four unzips back (24^4 ≡ 3).

inline void zip3(__m128i& a, __m128i& b, __m128i& c) {
    const __m128i n0 = _mm_unpacklo_epi8(a, _mm_srli_si128(b, 8));
    const __m128i n1 = _mm_unpackhi_epi8(a, _mm_slli_si128(c, 8));
    const __m128i n2 = _mm_unpacklo_epi8(b, _mm_srli_si128(c, 8));
    a = n0;
    b = n1;
    c = n2;
}

inline void unzip3(__m128i& a, __m128i& b, __m128i& c) {
    const __m128i m = _mm_set1_epi16(0x00FF);
    const __m128i ea = _mm_and_si128(a, m), eb = _mm_and_si128(b, m), ec = _mm_and_si128(c, m);
    const __m128i oa = _mm_srli_epi16(a, 8), ob = _mm_srli_epi16(b, 8), oc = _mm_srli_epi16(c, 8);
    a = _mm_packus_epi16(ea, eb);
    b = _mm_packus_epi16(ec, oa);
    c = _mm_packus_epi16(ob, oc);
}

// Splits 16 packed three-byte pixels (48 bytes at s) into channels 0, 1, 2.
inline void loadC3x16(const std::uint8_t* s, __m128i& c0, __m128i& c1, __m128i& c2) {
    c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
    c2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
    for (int i = 0; i < 4; ++i) zip3(c0, c1, c2);
}

// Writes 16 pixels as 48 bytes of R, G, B (or B, G, R) triples at d.
template <RgbOrder O>
inline void storeC3x16(std::uint8_t* d, __m128i r, __m128i g, __m128i b) {
    __m128i a = O == RgbOrder::rgb ? r : b, m = g, c = O == RgbOrder::rgb ? b : r;
    for (int i = 0; i < 4; ++i) unzip3(a, m, c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), m);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32), c);
}

// Writes 16 pixels as 64 bytes of R, G, B, alpha (or B, G, R, alpha) at d.
template <RgbOrder O>
inline void storeC4x16(std::uint8_t* d, __m128i r, __m128i g, __m128i b, __m128i alpha) {
    const __m128i first = O == RgbOrder::rgb ? r : b, third = O == RgbOrder::rgb ? b : r;
    const __m128i p01l = _mm_unpacklo_epi8(first, g), p01h = _mm_unpackhi_epi8(first, g);
    const __m128i p23l = _mm_unpacklo_epi8(third, alpha), p23h = _mm_unpackhi_epi8(third, alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi16(p01l, p23l));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), _mm_unpackhi_epi16(p01l, p23l));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32), _mm_unpacklo_epi16(p01h, p23h));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 48), _mm_unpackhi_epi16(p01h, p23h));
}

}  // namespace vzt::sse2
