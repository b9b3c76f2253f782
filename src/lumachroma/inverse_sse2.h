// SSE2 core of the luma–chroma to RGB conversions, bit-exact to
// inversePixel() (pixel.h) for any inverse set and per-channel rounding.
//
// Arithmetic, all in 16-bit lanes. A channel's exact sum splits into a luma
// part A = gY·(Y − off) and a chroma part B = m1·u + m2·v + K (u = Cb − 128,
// v = Cr − 128). Both are kept as high word and low word, A = Ah·65536 + Al
// and B = Bh·65536 + Bl (Al, Bl unsigned), so that
//     (A + B) >> 16 = Ah + Bh + [Al + Bl ≥ 65536].
// Ah, Al come from mulhi / mullo of Y − off by the low part of gY (plus the
// high part times Y − off); Bh from the exact 32-bit chroma sum, once per
// chroma sample. The carry is a signed 16-bit compare of Al ^ 0x8000 with
// t = Bl ^ 0x7FFF (precomputed with B). Sets with gY = 65536 have Al = 0 and
// no carry. Every intermediate fits int16 and packuswb saturates the result
// to 0..255, which equals sat8 / clampTable8u.
// With chroma per pixel (4:4:4) there is nothing to share, and each channel
// is one exact 32-bit low sum instead (pixels8): ((Σ l·x + add) >> 16) + Σ h·x
// over the raw bytes, the offsets folded into `add`.
//
// Use. The set and rounding are template parameters (InverseSse2<set, rnd>):
//   - chroma8(cb16, cr16) : chroma terms (Chroma16) of 8 lanes, 16-bit 0..255.
//                           Subsampled shapes compute them once per chroma
//                           sample; lane j then serves every pixel of sample j.
//   - luma8(y16)          : luma terms (Luma16) of 8 pixels, 16-bit 0..255.
//   - combine8()          : unsaturated R, G, B of 8 pixels in 16-bit lanes.
//   - pixels8() / pixels16(): per-pixel Y, Cb, Cr to R, G, B.
//   - packedC3x16<order>(s, d): 16 packed three-byte pixels to packed RGB/BGR
//                           without a channel split: pixel quads (one pixel per
//                           int32 lane, pack_sse2.h), exact int32 sums whose
//                           high halves are packed with saturation and
//                           transposed back to pixel order;
//                           packedC3x16Lanes<order, atStart> the same from
//                           quads whose pixels sit at the top of their lanes,
//                           for the sets with a lane plan (lanes.ok).
// Rows are computed as even and odd pixels (Rgb16EO): with Y split by byte
// parity, chroma lane j of a 2:1 shape meets pixels 2j and 2j + 1 without any
// spreading, and the packed three-byte store starts one shuffle round ahead.
// Stores: storeC3x16 / storeC4x16 / storePlanes16 write 16 pixels in RGB or
// BGR order (C4: fourth byte = alpha), storeC3x16ParityPairs those of pixel
// pairs held in parity lane order; loadC3x16 / loadC3x16EO split 16 packed
// three-byte pixels into their three channels.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

#include "lumachroma/coefs.h"
#include "lumachroma/pack_sse2.h"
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

// Each term of four chroma samples used by two neighbouring pixels:
// lo serves pixels 0..3 (samples 0, 0, 1, 1), hi pixels 4..7 (samples 2, 2, 3, 3).
inline void spreadPairs(const ChromaTerms& t, ChromaTerms& lo, ChromaTerms& hi) {
    lo = ChromaTerms{_mm_unpacklo_epi32(t.r, t.r), _mm_unpacklo_epi32(t.g, t.g), _mm_unpacklo_epi32(t.b, t.b)};
    hi = ChromaTerms{_mm_unpackhi_epi32(t.r, t.r), _mm_unpackhi_epi32(t.g, t.g), _mm_unpackhi_epi32(t.b, t.b)};
}

// Chroma terms of 8 lanes per channel: h = Bh, t = Bl ^ 0x7FFF (carry threshold).
struct Chroma16 {
    __m128i hr, hg, hb, tr, tg, tb;
};
// Each lane of c twice: lo holds lanes 0, 0, 1, 1, .., 3, 3 and hi lanes 4, 4, .., 7, 7.
inline void spreadLanes(const Chroma16& c, Chroma16& lo, Chroma16& hi) {
    lo = Chroma16{_mm_unpacklo_epi16(c.hr, c.hr), _mm_unpacklo_epi16(c.hg, c.hg), _mm_unpacklo_epi16(c.hb, c.hb),
                  _mm_unpacklo_epi16(c.tr, c.tr), _mm_unpacklo_epi16(c.tg, c.tg), _mm_unpacklo_epi16(c.tb, c.tb)};
    hi = Chroma16{_mm_unpackhi_epi16(c.hr, c.hr), _mm_unpackhi_epi16(c.hg, c.hg), _mm_unpackhi_epi16(c.hb, c.hb),
                  _mm_unpackhi_epi16(c.tr, c.tr), _mm_unpackhi_epi16(c.tg, c.tg), _mm_unpackhi_epi16(c.tb, c.tb)};
}
// Luma terms of 8 pixels: h = Ah, l = Al ^ 0x8000.
struct Luma16 {
    __m128i h, l;
};
// Unsaturated R, G, B of 16 pixels: even pixels 0, 2, .., 14 and odd pixels 1, 3, .., 15.
struct Rgb16EO {
    __m128i re, ro, ge, go, be, bo;
};

// Bytes at even positions and at odd positions as 16-bit lanes.
inline void evenOddBytes(__m128i v, __m128i& even, __m128i& odd) {
    even = _mm_and_si128(v, _mm_set1_epi16(0x00FF));
    odd = _mm_srli_epi16(v, 8);
}

// Quad q (pixels 4i + q in lane i) of 16 packed Y, Cb, Cr pixels, x from
// loadPixelQuads3x16 (byte positions as for quadC3): yCr = (Y, Cr) and yCb =
// (Y, Cb) as 16-bit halves of each int32 lane.
struct QuadYcc {
    __m128i yCr, yCb;
};
inline QuadYcc quadYcc(const __m128i* x, int q) {
    const __m128i byte0 = _mm_set1_epi32(0xFF), byte2 = _mm_set1_epi32(0xFF0000), word0 = _mm_set1_epi32(0xFFFF);
    switch (q) {
        case 0: {
            const QuadPairs p = quadC3<0>(x, 0);
            return QuadYcc{p.outer, _mm_or_si128(_mm_and_si128(x[0], byte0), p.middle)};
        }
        case 1: {
            const __m128i y = _mm_srli_epi32(x[0], 24);
            return QuadYcc{_mm_or_si128(y, _mm_and_si128(_mm_slli_epi32(x[1], 8), byte2)),
                           _mm_or_si128(y, _mm_and_si128(_mm_slli_epi32(x[1], 16), byte2))};
        }
        case 2: {
            const __m128i y = _mm_and_si128(_mm_srli_epi32(x[1], 16), byte0);
            return QuadYcc{_mm_or_si128(y, _mm_and_si128(_mm_slli_epi32(x[2], 16), byte2)),
                           _mm_or_si128(y, _mm_and_si128(_mm_srli_epi32(x[1], 8), byte2))};
        }
        default: {
            const QuadPairs p = quadC3<0>(x, 3);
            return QuadYcc{p.outer, _mm_or_si128(_mm_and_si128(p.outer, word0), p.middle)};
        }
    }
}

template <InvCoefs C, InvRounding K>
struct InverseSse2 {
    static constexpr SplitQ16 gY = splitQ16(C.gY), rCr = splitQ16(C.rCr), gCb = splitQ16(C.gCb),
                              gCr = splitQ16(C.gCr), bCb = splitQ16(C.bCb);
    // Whether Al can be nonzero (otherwise there is never a carry).
    static constexpr bool lumaCarry = gY.l != 0;

    // acc + h·x in 16 bits for a small compile-time h.
    template <std::int16_t H>
    static __m128i addH(__m128i acc, __m128i x) {
        if constexpr (H == 0) return acc;
        if constexpr (H == 1) return _mm_add_epi16(acc, x);
        if constexpr (H == -1) return _mm_sub_epi16(acc, x);
        if constexpr (H == 2) return _mm_add_epi16(acc, _mm_add_epi16(x, x));
        if constexpr (H < -1 || H > 2) return _mm_add_epi16(acc, _mm_mullo_epi16(x, _mm_set1_epi16(H)));
    }

    // Two 16-bit lanes (a, b) repeated, as the second operand of pmaddwd.
    static __m128i pairWeights(std::int16_t a, std::int16_t b) {
        return _mm_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint16_t>(a)) |
                              (static_cast<std::int32_t>(static_cast<std::uint16_t>(b)) << 16));
    }

    // High word and carry threshold of M·x + k for 8 lanes of x (int16).
    template <SplitQ16 M, std::int32_t Kc>
    static void term1(__m128i x, __m128i& h, __m128i& t) {
        constexpr std::int32_t kh = Kc >> 16, kl = Kc & 0xFFFF;
        __m128i hi = _mm_set1_epi16(static_cast<std::int16_t>(kh)), lo = _mm_setzero_si128();
        if constexpr (M.l != 0) {
            const __m128i l = _mm_set1_epi16(M.l);
            lo = _mm_mullo_epi16(x, l);
            hi = _mm_add_epi16(hi, _mm_mulhi_epi16(x, l));
            // Carry of lo + kl out of the low word.
            if constexpr (kl == 0x8000)
                hi = _mm_add_epi16(hi, _mm_srli_epi16(lo, 15));
            else if constexpr (kl != 0)
                hi = _mm_sub_epi16(hi, _mm_cmpgt_epi16(_mm_xor_si128(lo, _mm_set1_epi16(-32768)),
                                                       _mm_set1_epi16(static_cast<std::int16_t>((65535 - kl) ^ 0x8000))));
        }
        h = addH<M.h>(hi, x);
        t = lumaCarry ? _mm_sub_epi16(_mm_set1_epi16(static_cast<std::int16_t>(0x7FFF - kl)), lo) : lo;
    }

    // High word and carry threshold of M1·a + M2·b + k for 8 lanes of a and b (int16).
    template <SplitQ16 M1, SplitQ16 M2, std::int32_t Kc>
    static void term2(__m128i a, __m128i b, __m128i& h, __m128i& t) {
        const __m128i w = pairWeights(M1.l, M2.l);
        const __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi16(a, b), w), hi = _mm_madd_epi16(_mm_unpackhi_epi16(a, b), w);
        h = addH<M2.h>(addH<M1.h>(highOfSums(lo, hi, Kc), a), b);
        t = _mm_setzero_si128();
        if constexpr (lumaCarry) {
            constexpr std::int16_t t0 = static_cast<std::int16_t>(0x7FFF - (Kc & 0xFFFF));
            t = _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(t0), _mm_mullo_epi16(a, _mm_set1_epi16(M1.l))),
                              _mm_mullo_epi16(b, _mm_set1_epi16(M2.l)));
        }
    }

    // Chroma terms of 8 lanes of Cb and Cr (16-bit, 0..255).
    static Chroma16 chroma8(__m128i cb16, __m128i cr16) {
        const __m128i c128 = _mm_set1_epi16(128);
        const __m128i u = _mm_sub_epi16(cb16, c128), v = _mm_sub_epi16(cr16, c128);
        Chroma16 c;
        term1<rCr, K.r>(v, c.hr, c.tr);
        term2<gCb, gCr, K.g>(u, v, c.hg, c.tg);
        term1<bCb, K.b>(u, c.hb, c.tb);
        return c;
    }

    // Luma terms of 8 pixels (16-bit, 0..255).
    static Luma16 luma8(__m128i y16) {
        const __m128i y = C.lumaOffset ? _mm_sub_epi16(y16, _mm_set1_epi16(C.lumaOffset)) : y16;
        Luma16 l;
        if constexpr (lumaCarry) {
            const __m128i m = _mm_set1_epi16(gY.l);
            l.h = addH<gY.h>(_mm_mulhi_epi16(y, m), y);
            l.l = _mm_xor_si128(_mm_mullo_epi16(y, m), _mm_set1_epi16(-32768));
        } else {
            l.h = addH<gY.h>(_mm_setzero_si128(), y);
            l.l = _mm_setzero_si128();
        }
        return l;
    }

    static __m128i channel(const Luma16& l, __m128i h, __m128i t) {
        const __m128i s = _mm_add_epi16(l.h, h);
        if constexpr (lumaCarry) return _mm_sub_epi16(s, _mm_cmpgt_epi16(l.l, t));
        return s;
    }

    // Unsaturated R, G, B (16-bit lanes) of 8 pixels from their luma and chroma terms.
    static void combine8(const Luma16& l, const Chroma16& c, __m128i& r, __m128i& g, __m128i& b) {
        r = channel(l, c.hr, c.tr);
        g = channel(l, c.hg, c.tg);
        b = channel(l, c.hb, c.tb);
    }

    // 16 pixels from their even and odd luma (16-bit) and the chroma terms of each.
    static Rgb16EO combine16(__m128i yEven, __m128i yOdd, const Chroma16& cEven, const Chroma16& cOdd) {
        Rgb16EO p;
        combine8(luma8(yEven), cEven, p.re, p.ge, p.be);
        combine8(luma8(yOdd), cOdd, p.ro, p.go, p.bo);
        return p;
    }

    // (s + k) >> 16 as 16-bit lanes, for the 32-bit sums s of lanes 0..3 and 4..7.
    static __m128i highOfSums(__m128i lo, __m128i hi, std::int32_t k) {
        const __m128i kk = _mm_set1_epi32(k);
        return _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(lo, kk), 16), _mm_srai_epi32(_mm_add_epi32(hi, kk), 16));
    }

    // The add constant of a channel's low sum over raw Y, Cb, Cr (0..255): the
    // rounding, the low parts of the offsets and, as multiples of 65536 (which
    // pass through the shift), their high parts.
    static constexpr std::int32_t rawAdd(std::int32_t k, SplitQ16 mu, SplitQ16 mv) {
        const std::int64_t off = C.lumaOffset;
        const std::int64_t v = k - gY.l * off - 128 * (mu.l + mv.l) - 65536 * (gY.h * off + 128 * (mu.h + mv.h));
        return static_cast<std::int32_t>(v);
    }
    static constexpr SplitQ16 none{0, 0};
    static constexpr std::int32_t addR = rawAdd(K.r, none, rCr), addG = rawAdd(K.g, gCb, gCr),
                                  addB = rawAdd(K.b, bCb, none);

    // 8 pixels with per-pixel Y, Cb, Cr in 16-bit lanes (0..255); results
    // unsaturated. With chroma per pixel the whole low part of each channel,
    // luma included, is one 32-bit sum of the raw bytes:
    //     channel = ((Σ l·x + add) >> 16) + Σ h·x.
    // Sets without a luma carry take the cheaper split form.
    static void pixels8(__m128i y, __m128i cb, __m128i cr, __m128i& r, __m128i& g, __m128i& b) {
        if constexpr (!lumaCarry) {
            combine8(luma8(y), chroma8(cb, cr), r, g, b);
            return;
        }
        const __m128i yvLo = _mm_unpacklo_epi16(y, cr), yvHi = _mm_unpackhi_epi16(y, cr);
        const __m128i yuLo = _mm_unpacklo_epi16(y, cb), yuHi = _mm_unpackhi_epi16(y, cb);
        const __m128i wR = pairWeights(gY.l, rCr.l), wB = pairWeights(gY.l, bCb.l);
        const __m128i wG = pairWeights(gY.l, gCb.l), wGv = pairWeights(0, gCr.l);
        const __m128i hy = addH<gY.h>(_mm_setzero_si128(), y);
        r = addH<rCr.h>(_mm_add_epi16(highOfSums(_mm_madd_epi16(yvLo, wR), _mm_madd_epi16(yvHi, wR), addR), hy), cr);
        b = addH<bCb.h>(_mm_add_epi16(highOfSums(_mm_madd_epi16(yuLo, wB), _mm_madd_epi16(yuHi, wB), addB), hy), cb);
        const __m128i gLo = _mm_add_epi32(_mm_madd_epi16(yuLo, wG), _mm_madd_epi16(yvLo, wGv));
        const __m128i gHi = _mm_add_epi32(_mm_madd_epi16(yuHi, wG), _mm_madd_epi16(yvHi, wGv));
        g = addH<gCr.h>(addH<gCb.h>(_mm_add_epi16(highOfSums(gLo, gHi, addG), hy), cb), cr);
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

    // ---- packed three-byte rows over pixel quads ----------------------------
    // A quad holds, as int32 lanes, yCr = Y + 65536·Cr and yCb = Y + 65536·Cb
    // of four pixels (QuadYcc). A channel with multipliers mu (Cb) and mv (Cr)
    // is exactly
    //   madd(yCr, (gY.l − mv.h, mv.l)) + madd(yCb, (−mu.h, mu.l)) + add
    //     + gY.h·65536·Y + mv.h·yCr + mu.h·yCb,
    // the luma low part riding on yCb instead when the channel has no Cr term;
    // its high half is the unsaturated result.
    template <int H>
    static __m128i addTimes(__m128i acc, __m128i v) {
        static_assert(H >= -2 && H <= 2);
        if constexpr (H > 0) acc = _mm_add_epi32(acc, v);
        if constexpr (H > 1) acc = _mm_add_epi32(acc, v);
        if constexpr (H < 0) acc = _mm_sub_epi32(acc, v);
        if constexpr (H < -1) acc = _mm_sub_epi32(acc, v);
        return acc;
    }
    template <SplitQ16 Mu, SplitQ16 Mv, std::int32_t Add>
    static __m128i quadChannel(const QuadYcc& q, __m128i yHigh) {
        constexpr bool crTerm = Mv.l != 0 || Mv.h != 0, cbTerm = Mu.l != 0 || Mu.h != 0;
        static_assert(crTerm || cbTerm);
        // Luma low weight on yCr (or on yCb without a Cr term), less what the h·pair additions bring.
        constexpr std::int32_t wY = gY.l - (crTerm ? Mv.h : Mu.h), wYCb = crTerm ? -Mu.h : wY;
        static_assert(wY >= -32768 && wY <= 32767);
        __m128i s = crTerm ? _mm_madd_epi16(q.yCr, pairWeights(static_cast<std::int16_t>(wY), Mv.l))
                           : _mm_madd_epi16(q.yCb, pairWeights(static_cast<std::int16_t>(wYCb), Mu.l));
        if constexpr (crTerm && cbTerm)
            s = _mm_add_epi32(s, _mm_madd_epi16(q.yCb, pairWeights(static_cast<std::int16_t>(wYCb), Mu.l)));
        s = _mm_add_epi32(s, _mm_set1_epi32(Add));
        return addTimes<Mu.h>(addTimes<Mv.h>(addTimes<gY.h>(s, yHigh), q.yCr), q.yCb);
    }
    // R, G, B sums of one quad, each taken when asked for.
    struct Quad {
        QuadYcc q;
        __m128i yHigh;  // 65536·Y
        explicit Quad(const QuadYcc& v) : q(v), yHigh(_mm_slli_epi32(v.yCr, 16)) {}
        __m128i r() const { return quadChannel<none, rCr, addR>(q, yHigh); }
        __m128i g() const { return quadChannel<gCb, gCr, addG>(q, yHigh); }
        __m128i b() const { return quadChannel<bCb, none, addB>(q, yHigh); }
        template <RgbOrder O>
        __m128i first() const { return O == RgbOrder::rgb ? r() : b(); }
        template <RgbOrder O>
        __m128i third() const { return O == RgbOrder::rgb ? b() : r(); }
    };
    // ---- top lanes: each pixel at the top of its int32 lane -------------
    // With pixel bytes (previous, Y, Cb, Cr) in a lane (loadTopQuads3x16),
    // one 16-bit shift gives a = (Y, Cr) as 16-bit halves (int32 Y + 65536·Cr)
    // and one mask c = 65536·Cb. Multipliers larger than int16 enter through
    // scales of the halves (pmullw) and whole copies of a:
    //   R = madd(k·a, (wYR, wCrR)) + tR·a                         + addR,
    //   G = madd(u, (wYB, gCb)) + madd(a, (−tG, wCrG)) + tG·a      + addG,
    //   B = madd(pmullw(u, (1, m)), (wYB, wCbB))                   + addB,
    // where u = (kB·Y, Cb) = pmullw(a, (kB, 0)) + c, k·wYR + tR = gY,
    // k·wCrR + 65536·tR = rCr, kB·wYB = gY, wCrG + 65536·tG = gCr and
    // m·wCbB = bCb. Every product and sum is exact in int32, so the high half
    // of each sum is the unsaturated result of inversePixel.
    struct LanePlan {
        bool ok;
        std::int32_t k, tR, wYR, wCrR, kB, wYB, tG, wCrG, m, wCbB;
    };
    static constexpr LanePlan lanePlan() {
        const auto fits = [](std::int64_t w) { return w >= -32768 && w <= 32767; };
        // Scales keep 255·scale within int16.
        constexpr std::int32_t maxScale = 128;
        LanePlan p{};
        if (!fits(C.gCb)) return p;
        bool r = false;
        for (std::int32_t k = 1; k <= maxScale && !r; ++k)
            for (std::int32_t t = -2; t <= 2 && !r; ++t) {
                const std::int64_t y = std::int64_t(C.gY) - t, v = std::int64_t(C.rCr) - 65536 * std::int64_t(t);
                r = y % k == 0 && fits(y / k) && v % k == 0 && fits(v / k);
                if (r) {
                    p.k = k;
                    p.tR = t;
                    p.wYR = static_cast<std::int32_t>(y / k);
                    p.wCrR = static_cast<std::int32_t>(v / k);
                }
            }
        for (p.kB = 1; p.kB <= maxScale && !(C.gY % p.kB == 0 && fits(C.gY / p.kB)); ++p.kB) {}
        for (p.m = 1; p.m <= maxScale && !(C.bCb % p.m == 0 && fits(C.bCb / p.m)); ++p.m) {}
        // The fewest whole copies of a for G's Cr multiplier.
        for (p.tG = 0; p.tG <= 2 && !fits(std::int64_t(C.gCr) - 65536 * std::int64_t(p.tG)); p.tG = p.tG > 0 ? -p.tG : 1 - p.tG) {}
        if (!r || p.kB > maxScale || p.m > maxScale || p.tG > 2) return p;
        p.wYB = C.gY / p.kB;
        p.wCbB = C.bCb / p.m;
        p.wCrG = C.gCr - 65536 * p.tG;
        p.ok = true;
        return p;
    }
    static constexpr LanePlan lanes = lanePlan();
    static constexpr std::int32_t offsetAdd(std::int32_t k, std::int32_t mu, std::int32_t mv) {
        return k - C.gY * C.lumaOffset - 128 * (mu + mv);
    }
    // R, G, B sums of one quad of aligned lanes.
    struct LaneSums {
        __m128i r, g, b;
    };
    // The constants of laneSums, one 16-byte row each, read as memory operands.
    struct alignas(16) LaneConstants {
        std::int32_t row[12][4];
    };
    enum LaneRow { cbMask, scaleK, weightsR, weightsGa, scaleKB, weightsGu, scaleM, weightsB, addRowR, addRowG, addRowB, oddBytes };
    static constexpr std::int32_t pairOf(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(a)) |
                                         (static_cast<std::uint32_t>(static_cast<std::uint16_t>(b)) << 16));
    }
    static constexpr LaneConstants laneConstantsOf(const LanePlan& p) {
        const std::int32_t v[12] = {0x00FF0000,
                                    pairOf(p.k, p.k),
                                    pairOf(p.wYR, p.wCrR),
                                    pairOf(-p.tG, p.wCrG),
                                    pairOf(p.kB, 0),
                                    pairOf(p.wYB, C.gCb),
                                    pairOf(1, p.m),
                                    pairOf(p.wYB, p.wCbB),
                                    offsetAdd(K.r, 0, C.rCr),
                                    offsetAdd(K.g, C.gCb, C.gCr),
                                    offsetAdd(K.b, C.bCb, 0),
                                    static_cast<std::int32_t>(0xFF00FF00u)};
        LaneConstants t{};
        for (int r = 0; r < 12; ++r)
            for (int l = 0; l < 4; ++l) t.row[r][l] = v[r];
        return t;
    }
    alignas(16) static constexpr LaneConstants laneConstants = laneConstantsOf(lanes);
    static __m128i row(LaneRow r) { return _mm_load_si128(reinterpret_cast<const __m128i*>(laneConstants.row[r])); }
    [[gnu::always_inline]] static LaneSums laneSums(__m128i q) {
        constexpr LanePlan p = lanes;
        __m128i c, r, g;
        // q becomes a = (Y, Cr), then u = (kB·Y, Cb), then the B sum; c is
        // 65536·Cb, then a copy of u. Written out so that every value used
        // twice is copied once and the last use of each takes its register
        // (the compiler makes up to twice as many copies here).
        asm("movdqa %[a], %[c]\n\t"
            "pand %c[o0](%[t]), %[c]\n\t"
            "psrlw $8, %[a]\n\t"
            "movdqa %[a], %[r]\n\t"
            "pmullw %[o1], %[r]\n\t"
            "pmaddwd %[o2], %[r]\n\t"
            ".rept %c[rUp]\n\tpaddd %[a], %[r]\n\t.endr\n\t"
            ".rept %c[rDown]\n\tpsubd %[a], %[r]\n\t.endr\n\t"
            "paddd %[o8], %[r]\n\t"
            "movdqa %[a], %[g]\n\t"
            "pmaddwd %[o3], %[g]\n\t"
            ".rept %c[gUp]\n\tpaddd %[a], %[g]\n\t.endr\n\t"
            ".rept %c[gDown]\n\tpsubd %[a], %[g]\n\t.endr\n\t"
            "paddd %[o9], %[g]\n\t"
            "pmullw %[o4], %[a]\n\t"
            "paddd %[c], %[a]\n\t"
            "movdqa %[a], %[c]\n\t"
            "pmaddwd %[o5], %[c]\n\t"
            "paddd %[c], %[g]\n\t"
            "pmullw %[o6], %[a]\n\t"
            "pmaddwd %[o7], %[a]\n\t"
            "paddd %c[o10](%[t]), %[a]"
            : [a] "+x"(q), [c] "=&x"(c), [r] "=&x"(r), [g] "=&x"(g)
            : [t] "r"(&laneConstants), "m"(laneConstants), [o0] "i"(16 * cbMask), [o1] "x"(row(scaleK)),
              [o2] "x"(row(weightsR)), [o3] "x"(row(weightsGa)), [o4] "x"(row(scaleKB)), [o5] "x"(row(weightsGu)),
              [o6] "x"(row(scaleM)), [o7] "x"(row(weightsB)), [o8] "x"(row(addRowR)), [o9] "x"(row(addRowG)),
              [o10] "i"(16 * addRowB), [rUp] "i"(p.tR > 0 ? p.tR : 0), [rDown] "i"(p.tR < 0 ? -p.tR : 0),
              [gUp] "i"(p.tG > 0 ? p.tG : 0), [gDown] "i"(p.tG < 0 ? -p.tG : 0));
        return LaneSums{r, g, q};
    }
    // Bytes 0..7 and 8..15 of the result: the saturated high halves of the
    // sums a (lane i to byte 2i) and b (lane i to byte 2i + 8), and
    // of c and d in the odd bytes between. packuswb saturates each lane's
    // high half to the byte it leaves at an odd position; one shift and one
    // mask take the odd bytes of both packs.
    [[gnu::always_inline]] static __m128i saturatedHighPairs(__m128i a, __m128i b, __m128i c, __m128i d) {
        asm("packuswb %[b], %[a]\n\t"
            "packuswb %[d], %[c]\n\t"
            "psrlw $8, %[a]\n\t"
            "pand %c[o](%[t]), %[c]\n\t"
            "por %[c], %[a]"
            : [a] "+x"(a), [c] "+x"(c)
            : [b] "x"(b), [d] "x"(d), [t] "r"(&laneConstants), "m"(laneConstants), [o] "i"(16 * oddBytes));
        return a;
    }
    // 16 packed three-byte pixels at s to 48 bytes of R, G, B (or B, G, R) at
    // d, reading the byte before s unless AtStart (see loadTopQuads3x16).
    template <RgbOrder O, bool AtStart>
    [[gnu::always_inline]] static void packedC3x16Lanes(const std::uint8_t* s, std::uint8_t* d) {
        static_assert(lanes.ok);
        const auto first = [](const LaneSums& v) { return O == RgbOrder::rgb ? v.r : v.b; };
        const auto third = [](const LaneSums& v) { return O == RgbOrder::rgb ? v.b : v.r; };
        __m128i px[4];
        loadTopQuads3x16<AtStart>(s, px);
        // Output lane i of register 0 is (first, G, third) of quad 0 and first of quad 1,
        // of register 1 the rest of quad 1 and the first two of quad 2, of register 2
        // the rest. Registers 0 and 1 come from one 16-bit interleave of ab and cd.
        const LaneSums q0 = laneSums(px[0]), q1 = laneSums(px[1]);
        const __m128i ab = saturatedHighPairs(first(q0), q1.g, q0.g, third(q1));
        const LaneSums q2 = laneSums(px[2]);
        const __m128i cd = saturatedHighPairs(third(q0), first(q2), first(q1), q2.g);
        const LaneSums q3 = laneSums(px[3]);
        const __m128i ef = saturatedHighPairs(third(q2), q3.g, first(q3), third(q3));
        storeRows3x16(d, ab, cd, ef);
    }
    // Writes the 48 bytes of pixel-quad registers 0 and 1 = the 16-bit
    // interleaves of ab and cd (low and high halves) and register 2 = the
    // interleave of ef's halves, as storePixelQuads3x16 does.
    [[gnu::always_inline]] static void storeRows3x16(std::uint8_t* d, __m128i ab, __m128i cd, __m128i ef) {
        __m128i t;
        auto* m = reinterpret_cast<__m128i_u*>(d);
        asm("movdqa %[ab], %[t]\n\t"
            "punpcklwd %[cd], %[ab]\n\t"
            "punpckhwd %[cd], %[t]\n\t"
            "pshufd $0xee, %[ef], %[cd]\n\t"
            "punpcklwd %[cd], %[ef]\n\t"
            // x0, x1, x2 in ab, t, ef: the three gathers, then the three stored registers.
            "movaps %[ab], %[cd]\n\t"
            "shufps $0x88, %[t], %[ab]\n\t"
            "shufps $0xdd, %[ef], %[t]\n\t"
            "shufps $0xd8, %[cd], %[ef]\n\t"
            "movaps %[ab], %[cd]\n\t"
            "shufps $0x88, %[ef], %[ab]\n\t"
            "shufps $0xdd, %[t], %[ef]\n\t"
            "shufps $0xd8, %[cd], %[t]\n\t"
            "movups %[ab], %[m0]\n\t"
            "movups %[t], %[m1]\n\t"
            "movups %[ef], %[m2]"
            : [m0] "=m"(m[0]), [m1] "=m"(m[1]), [m2] "=m"(m[2]), [ab] "+x"(ab), [cd] "+x"(cd), [ef] "+x"(ef),
              [t] "=&x"(t));
    }
    // The high halves of a and c as the 16-bit lanes 2i and 2i + 1.
    static __m128i highHalves(__m128i a, __m128i c) {
        return _mm_or_si128(_mm_srli_epi32(a, 16), _mm_and_si128(c, _mm_set1_epi32(static_cast<std::int32_t>(0xFFFF0000u))));
    }
    // The saturated results of four sets of sums as the bytes 0, 1, 2, 3 (a, b, c, d) of each lane.
    static __m128i saturatedBytes4(__m128i a, __m128i b, __m128i c, __m128i d) {
        const __m128i v = _mm_packus_epi16(highHalves(a, c), highHalves(b, d));  // a0 c0 .. a3 c3 | b0 d0 .. b3 d3
        return _mm_unpacklo_epi8(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 2, 3, 2)));
    }
    // 16 packed three-byte pixels at s to 48 bytes of R, G, B (or B, G, R)
    // at d. Each quad's sums are taken as late as they are needed.
    template <RgbOrder O>
    [[gnu::always_inline]] static void packedC3x16(const std::uint8_t* s, std::uint8_t* d) {
        __m128i px[3], out[3];
        loadPixelQuads3x16(s, px);
        const Quad q0(quadYcc(px, 0)), q1(quadYcc(px, 1));
        out[0] = saturatedBytes4(q0.template first<O>(), q0.g(), q0.template third<O>(), q1.template first<O>());
        const Quad q2(quadYcc(px, 2));
        out[1] = saturatedBytes4(q1.g(), q1.template third<O>(), q2.template first<O>(), q2.g());
        const Quad q3(quadYcc(px, 3));
        out[2] = saturatedBytes4(q2.template third<O>(), q3.template first<O>(), q3.g(), q3.template third<O>());
        storePixelQuads3x16(d, out);
    }

    // 16 pixels from per-pixel Y, Cb, Cr split into even and odd pixels (16-bit lanes).
    static Rgb16EO pixels16EO(__m128i ye, __m128i yo, __m128i cbe, __m128i cbo, __m128i cre, __m128i cro) {
        Rgb16EO p;
        pixels8(ye, cbe, cre, p.re, p.ge, p.be);
        pixels8(yo, cbo, cro, p.ro, p.go, p.bo);
        return p;
    }
};

// --- packed three-byte rows ---------------------------------------------------
// The zip and unzip networks of pack_sse2.h: four zips split 16 packed pixels
// into their channels and four unzips pack them again; channels split by pixel
// parity, [c0 even, c1 even | c2 even, c0 odd | c1 odd, c2 odd], are three
// zips from the packed pixels and three unzips back.

// Splits 16 packed three-byte pixels (48 bytes at s) into channels 0, 1, 2.
inline void loadC3x16(const std::uint8_t* s, __m128i& c0, __m128i& c1, __m128i& c2) { deinterleave3x16(s, c0, c1, c2); }

// 16 packed three-byte pixels as the 16-bit lanes of each channel's even and
// odd pixels: e[c] = channel c of pixels 0, 2, .., 14, o[c] of pixels 1, .., 15.
inline void loadC3x16EO(const std::uint8_t* s, __m128i* e, __m128i* o) {
    __m128i a, b, c;
    zip3x3(s, a, b, c);
    const __m128i zero = _mm_setzero_si128();
    e[0] = _mm_unpacklo_epi8(a, zero);
    e[1] = _mm_unpackhi_epi8(a, zero);
    e[2] = _mm_unpacklo_epi8(b, zero);
    o[0] = _mm_unpackhi_epi8(b, zero);
    o[1] = _mm_unpacklo_epi8(c, zero);
    o[2] = _mm_unpackhi_epi8(c, zero);
}

// 16 pixels of three planes as the 16-bit lanes of each channel's even and odd pixels.
inline void loadPlanes16EO(const std::uint8_t* p0, const std::uint8_t* p1, const std::uint8_t* p2, __m128i* e,
                           __m128i* o) {
    const std::uint8_t* p[3] = {p0, p1, p2};
    for (int c = 0; c < 3; ++c) evenOddBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p[c])), e[c], o[c]);
}

// Writes 16 pixels as 48 bytes of R, G, B (or B, G, R) triples at d.
template <RgbOrder O>
inline void storeC3x16(std::uint8_t* d, __m128i r, __m128i g, __m128i b) {
    interleave3x16(O == RgbOrder::rgb ? r : b, g, O == RgbOrder::rgb ? b : r, d);
}

// Saturates and writes 16 pixels given as even and odd pixels, 48 bytes at d.
template <RgbOrder O>
inline void storeC3x16(std::uint8_t* d, const Rgb16EO& p) {
    const bool rgb = O == RgbOrder::rgb;
    __m128i a = _mm_packus_epi16(rgb ? p.re : p.be, p.ge);
    __m128i m = _mm_packus_epi16(rgb ? p.be : p.re, rgb ? p.ro : p.bo);
    __m128i c = _mm_packus_epi16(p.go, rgb ? p.bo : p.ro);
    for (int i = 0; i < 3; ++i) unzipRound3(a, m, c);
    store3x16(d, a, m, c);
}

// Saturates and writes 16 pixels given as even and odd pixels of 8 pixel
// pairs whose lanes hold the pairs in parity order 0, 2, 4, 6, 1, 3, 5, 7
// (groupBytes4x8ParityOrder), 48 bytes at d. The bytes of a pair are the
// 16-bit units u1 = (first, G) of its even pixel, u2 = (third of the even,
// first of the odd pixel) and u3 = (G, third) of the odd pixel; pairs 2m and
// 2m + 1 fill the dwords (u1, u2), (u3, u1'), (u2', u3') of three pixel-quad
// registers (lane m), which storePixelQuads3x16 writes out.
template <RgbOrder O>
inline void storeC3x16ParityPairs(std::uint8_t* d, const Rgb16EO& p) {
    const bool rgb = O == RgbOrder::rgb;
    const __m128i x = _mm_packus_epi16(rgb ? p.re : p.be, rgb ? p.be : p.re);  // first | third, even pixels
    const __m128i y = _mm_packus_epi16(p.ge, rgb ? p.ro : p.bo);               // G even | first odd
    const __m128i z = _mm_packus_epi16(p.go, rgb ? p.bo : p.ro);               // G odd | third odd
    const __m128i u1 = _mm_unpacklo_epi8(x, y), u2 = _mm_unpackhi_epi8(x, y);
    const __m128i u3 = _mm_unpacklo_epi8(z, _mm_unpackhi_epi64(z, z));
    const __m128i quads[3] = {_mm_unpacklo_epi16(u1, u2), _mm_unpacklo_epi16(u3, _mm_unpackhi_epi64(u1, u1)),
                              _mm_unpackhi_epi16(u2, u3)};
    storePixelQuads3x16(d, quads);
}

// Writes 16 pixels as 64 bytes of R, G, B, alpha (or B, G, R, alpha) at d.
template <RgbOrder O>
inline void storeC4x16(std::uint8_t* d, __m128i r, __m128i g, __m128i b, __m128i alpha) {
    if constexpr (O == RgbOrder::rgb)
        interleave4x16(r, g, b, alpha, d);
    else
        interleave4x16(b, g, r, alpha, d);
}

// Saturates and writes 16 pixels given as even and odd pixels, 64 bytes at d.
template <RgbOrder O>
inline void storeC4x16(std::uint8_t* d, const Rgb16EO& p, __m128i alpha) {
    const bool rgb = O == RgbOrder::rgb;
    const __m128i first = _mm_packus_epi16(rgb ? p.re : p.be, rgb ? p.ro : p.bo);  // [even | odd]
    const __m128i third = _mm_packus_epi16(rgb ? p.be : p.re, rgb ? p.bo : p.ro);
    const __m128i g = _mm_packus_epi16(p.ge, p.go);
    const __m128i fgE = _mm_unpacklo_epi8(first, g), fgO = _mm_unpackhi_epi8(first, g);
    const __m128i taE = _mm_unpacklo_epi8(third, alpha), taO = _mm_unpackhi_epi8(third, alpha);
    const __m128i e0 = _mm_unpacklo_epi16(fgE, taE), e1 = _mm_unpackhi_epi16(fgE, taE);  // pixels 0..6, 8..14
    const __m128i o0 = _mm_unpacklo_epi16(fgO, taO), o1 = _mm_unpackhi_epi16(fgO, taO);  // pixels 1..7, 9..15
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi32(e0, o0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), _mm_unpackhi_epi32(e0, o0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32), _mm_unpacklo_epi32(e1, o1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 48), _mm_unpackhi_epi32(e1, o1));
}

// Saturates 8 even and 8 odd pixels of one channel and writes them in pixel order.
inline void storePlane16(std::uint8_t* d, __m128i even, __m128i odd) {
    const __m128i v = _mm_packus_epi16(even, odd);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, _mm_srli_si128(v, 8)));
}
inline void storePlanes16(std::uint8_t* r, std::uint8_t* g, std::uint8_t* b, const Rgb16EO& p) {
    storePlane16(r, p.re, p.ro);
    storePlane16(g, p.ge, p.go);
    storePlane16(b, p.be, p.bo);
}

}  // namespace vzt::sse2
