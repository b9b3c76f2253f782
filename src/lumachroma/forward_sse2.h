// SSE2 core of the forward (RGB/BGR -> luma–chroma) row kernels, shared by
// every sampling (4:4:4, 4:2:2, 4:2:0). SSE2 only.
//
//   loadRgb16<Bytes, Bgr>(p)   16 packed pixels (C3: 48 bytes; C4/AC4: 64
//                              bytes, byte 3 ignored) as R, G, B of the even
//                              pixels (0, 2, .., 14) and of the odd pixels
//                              (1, 3, .., 15), 8 × int16 each. Reads exactly
//                              16 × Bytes bytes.
//   loadPlanes16(r, g, b)      the same from three planes (16 bytes each).
//   fixedSum8<kR, kG, kB, add, shift>(r, g, b)
//                              (kR·r + kG·g + kB·b + add) >> shift per lane, in
//                              exact int32 (arithmetic shift), as 8 × int16.
//                              Lanes may hold pixels (0..255) or sums of two or
//                              four pixels (0..1020). Multipliers up to ±65535:
//                              each outside int16 enters the madd as k ∓ 65536
//                              and its channel is added back after a shift by
//                              16 (then the rest of the shift). The add
//                              constant rides on a constant madd lane.
//   detail::MaddSplit          int16 weight pairs of an exact, unshifted int32
//                              sum (at most one multiplier outside int16).
//   interleaveBytes(even, odd) 8 even + 8 odd results -> 16 bytes in pixel
//                              order (low byte of each lane, as a scalar store).
//   lowBytes8(v)               the low bytes of 8 lanes in the low 8 bytes.
//   interleave3x16(c0, c1, c2, p)
//                              16 bytes of each of three channels -> 16 packed
//                              three-byte pixels at p (writes exactly 48 bytes).
//   interleaveEvenOdd3x16(even, odd, p)
//                              the same from the 8 even and 8 odd values of
//                              each channel (int16 lanes in 0..255).
//   toFloat(v, lo, hi)         8 non-negative int16 lanes as 2 × 4 floats.
//   quadSum<..>(p)             sums over quads of one pixel per int32 lane
//                              (QuadPairs of pack_sse2.h, e.g. four-byte
//                              pixels), two madds a sum.
//   quadDiffs(q), diffLumaSum<..>(p), diffChromaSum<..>(p)
//                              the 4:4:4 path of packed three-byte pixels
//                              without a channel split: 16 pixels as four
//                              quads (pixels 4i + q, each at the top of its
//                              lane as loadTopQuads3x16 leaves it) split into
//                              the middle byte and the differences of the
//                              outer bytes from it: one madd a chroma sum (for
//                              rows whose multipliers add up to zero), two a
//                              luma sum.
//   resultBytes4(a, b, c, d)   the result bytes of four sums merged into the
//                              bytes of each lane, which a dword transpose
//                              (pack_sse2.h) returns to packed order.
//
// Any set and any add constant are template arguments, so a kernel gets the
// same bits as the scalar formula (kR·R + kG·G + kB·B + K) >> s.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "lumachroma/pack_sse2.h"

namespace vzt::sse2 {

// R, G, B of eight pixels (or of eight sums of pixels), one per int16 lane.
struct Rgb16 {
    __m128i r, g, b;
};

// Sixteen pixels split into the eight even and the eight odd ones.
struct EvenOdd {
    Rgb16 even, odd;
};

inline Rgb16 add(const Rgb16& a, const Rgb16& b) {
    return Rgb16{_mm_add_epi16(a.r, b.r), _mm_add_epi16(a.g, b.g), _mm_add_epi16(a.b, b.b)};
}

// The inverse of the three zip rounds of zip3x3: channels 0, 1, 2 of the
// even (e0..e2) and odd (o0..o2) pixels, 8 × int16 in 0..255 each, as 16
// packed three-byte pixels at p (writes exactly 48 bytes).
inline void interleaveEvenOdd3x16(const Rgb16& even, const Rgb16& odd, std::uint8_t* p) {
    __m128i a = _mm_packus_epi16(even.r, even.g), b = _mm_packus_epi16(even.b, odd.r),
            c = _mm_packus_epi16(odd.g, odd.b);
    for (int round = 0; round < 3; ++round) unzipRound3(a, b, c);
    store3x16(p, a, b, c);
}

// 16 bytes in pixel order -> the even pixels and the odd pixels as int16.
inline __m128i evenBytes(__m128i v) { return _mm_and_si128(v, _mm_set1_epi16(0x00FF)); }
inline __m128i oddBytes(__m128i v) { return _mm_srli_epi16(v, 8); }

inline EvenOdd splitEvenOdd(__m128i r, __m128i g, __m128i b) {
    return EvenOdd{Rgb16{evenBytes(r), evenBytes(g), evenBytes(b)}, Rgb16{oddBytes(r), oddBytes(g), oddBytes(b)}};
}

// The low and high 8 bytes of v as int16 lanes.
inline __m128i lowHalf16(__m128i v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
inline __m128i highHalf16(__m128i v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }

// Three zip rounds leave each channel of the even and of the odd pixels in
// one half register, so a zero extension of the halves completes the split.
template <int Bytes, bool Bgr>
inline EvenOdd loadRgb16(const std::uint8_t* p) {
    static_assert(Bytes == 3 || Bytes == 4);
    __m128i e0, e1, e2, o0, o1, o2;
    if constexpr (Bytes == 3) {
        __m128i a, b, c;
        zip3x3(p, a, b, c);
        e0 = lowHalf16(a), e1 = highHalf16(a), e2 = lowHalf16(b);
        o0 = highHalf16(b), o1 = lowHalf16(c), o2 = highHalf16(c);
    } else {
        __m128i a, b, c, d;
        zip4x3(p, a, b, c, d);
        e0 = lowHalf16(a), e1 = highHalf16(a), e2 = lowHalf16(b);
        o0 = lowHalf16(c), o1 = highHalf16(c), o2 = lowHalf16(d);
    }
    return Bgr ? EvenOdd{Rgb16{e2, e1, e0}, Rgb16{o2, o1, o0}} : EvenOdd{Rgb16{e0, e1, e2}, Rgb16{o0, o1, o2}};
}

inline EvenOdd loadPlanes16(const std::uint8_t* r, const std::uint8_t* g, const std::uint8_t* b) {
    return splitEvenOdd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(g)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
}

namespace detail {

constexpr bool fitsInt16(std::int32_t k) { return k >= -32768 && k <= 32767; }

// Two int16 weights in one int32 lane: lo multiplies the first element of a
// pair, hi the second.
constexpr std::int32_t pairWeights(std::int32_t lo, std::int32_t hi) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(hi) << 16) | (static_cast<std::uint32_t>(lo) & 0xFFFFu));
}

// Exact int32 sums kR·r + kG·g + kB·b for 4 lanes whose r, g, b are
// interleaved as (r, g) and (b, x) pairs: madd((r, g), (kR', kG')) +
// madd((b, x), (kB', kX)), where x is the channel whose multiplier needs a
// second int16 half.
template <std::int32_t KR, std::int32_t KG, std::int32_t KB>
struct MaddSplit {
    static_assert(int(!fitsInt16(KR)) + int(!fitsInt16(KG)) + int(!fitsInt16(KB)) <= 1,
                  "at most one multiplier per row may exceed int16");
    static_assert(KR > -65535 && KR < 65535 && KG > -65535 && KG < 65535 && KB > -65535 && KB < 65535);
    // 0: x = r, 1: x = g, 2: x = b (none split: weight 0).
    static constexpr int partner = !fitsInt16(KR) ? 0 : (!fitsInt16(KG) ? 1 : 2);
    static constexpr std::int32_t half(std::int32_t k) { return k / 2; }
    static constexpr std::int32_t wr = partner == 0 ? half(KR) : KR;
    static constexpr std::int32_t wg = partner == 1 ? half(KG) : KG;
    static constexpr std::int32_t wb = partner == 2 && !fitsInt16(KB) ? half(KB) : KB;
    static constexpr std::int32_t wx = partner == 0 ? KR - wr : (partner == 1 ? KG - wg : KB - wb);
    static_assert(fitsInt16(wr) && fitsInt16(wg) && fitsInt16(wb) && fitsInt16(wx));
};

// The second element of every (b, x) pair: a constant lane whose weight
// carries the add constant (every constant of the forward conversions is a
// multiple of it).
inline constexpr std::int16_t kAddLane = 2048;

// How fixedSum8 forms kR·r + kG·g + kB·b + Add for 4 lanes of (r, g) and
// (b, kAddLane) pairs: two _mm_madd_epi16 with int16 weights. A multiplier
// outside int16 enters as k − 65536·q (q = ±1), and q·c is added after the
// shift by 16: (S + 65536·q·c) >> 16 = (S >> 16) + q·c exactly; a larger
// shift then follows on the int16 result (floor of a floor).
template <std::int32_t KR, std::int32_t KG, std::int32_t KB, std::int32_t Add>
struct MaddPlan {
    static_assert(KR > -65536 && KR < 65536 && KG > -65536 && KG < 65536 && KB > -65536 && KB < 65536);
    static constexpr int wrap(std::int32_t k) { return k > 32767 ? 1 : (k < -32768 ? -1 : 0); }
    static constexpr int qr = wrap(KR), qg = wrap(KG), qb = wrap(KB);
    static constexpr bool wrapped = qr != 0 || qg != 0 || qb != 0;
    static constexpr std::int32_t wr = KR - 65536 * qr, wg = KG - 65536 * qg, wb = KB - 65536 * qb;
    static constexpr bool foldAdd = Add % kAddLane == 0 && fitsInt16(Add / kAddLane);
    static constexpr std::int32_t wAdd = foldAdd ? Add / kAddLane : 0;
    static_assert(fitsInt16(wr) && fitsInt16(wg) && fitsInt16(wb) && fitsInt16(wAdd));
};

// v + q·c on int16 lanes, q in −1..1.
template <int Q>
inline __m128i addMultiple(__m128i v, __m128i c) {
    if constexpr (Q > 0) return _mm_add_epi16(v, c);
    if constexpr (Q < 0) return _mm_sub_epi16(v, c);
    return v;
}

}  // namespace detail

// (kR·r + kG·g + kB·b + Add) >> Shift for 8 lanes, as int16 (the results
// must fit int16, which every conversion's results do). Sums of the same r,
// g, b share their unpacked pairs.
template <std::int32_t KR, std::int32_t KG, std::int32_t KB, std::int32_t Add, int Shift>
inline __m128i fixedSum8(__m128i r, __m128i g, __m128i b) {
    using P = detail::MaddPlan<KR, KG, KB, Add>;
    const __m128i wRG = _mm_set1_epi32(detail::pairWeights(P::wr, P::wg));
    const __m128i wBA = _mm_set1_epi32(detail::pairWeights(P::wb, P::wAdd));
    const __m128i lane = _mm_set1_epi16(detail::kAddLane);
    const auto sum4 = [&](__m128i rg, __m128i ba) {
        const __m128i s = _mm_add_epi32(_mm_madd_epi16(rg, wRG), _mm_madd_epi16(ba, wBA));
        return P::foldAdd ? s : _mm_add_epi32(s, _mm_set1_epi32(Add));
    };
    const __m128i lo = sum4(_mm_unpacklo_epi16(r, g), _mm_unpacklo_epi16(b, lane));
    const __m128i hi = sum4(_mm_unpackhi_epi16(r, g), _mm_unpackhi_epi16(b, lane));
    if constexpr (!P::wrapped) {
        return _mm_packs_epi32(_mm_srai_epi32(lo, Shift), _mm_srai_epi32(hi, Shift));
    } else {
        static_assert(Shift >= 16);
        __m128i v = _mm_packs_epi32(_mm_srai_epi32(lo, 16), _mm_srai_epi32(hi, 16));
        v = detail::addMultiple<P::qb>(detail::addMultiple<P::qg>(detail::addMultiple<P::qr>(v, r), g), b);
        return Shift == 16 ? v : _mm_srai_epi16(v, Shift - 16);
    }
}

// ---- per-pixel sums over pixel quads -------------------------------------------
// Sums over pixel quads (QuadPairs of pack_sse2.h with middle = (kQuadLane,
// c1)), each k0·c0 + k1·c1 + k2·c2 + Add. The constant lane carries the add
// constant; a middle multiplier outside int16 enters as k ∓ 65536 and the
// middle operand itself, whose int32 value is kQuadLane + 65536·c1, is added
// (or subtracted) once, its lane part taken off the lane weight.
inline constexpr std::int32_t kQuadLane = 2048;

namespace detail {

template <std::int32_t K0, std::int32_t K1, std::int32_t K2, std::int32_t Add>
struct QuadPlan {
    static_assert(fitsInt16(K0) && fitsInt16(K2));
    static constexpr int q = K1 > 32767 ? 1 : (K1 < -32768 ? -1 : 0);
    static constexpr std::int32_t w1 = K1 - 65536 * q;
    static_assert((Add - q * kQuadLane) % kQuadLane == 0, "the add constant must be a multiple of the lane");
    static constexpr std::int32_t wLane = (Add - q * kQuadLane) / kQuadLane;
    static_assert(fitsInt16(w1) && fitsInt16(wLane));
};

// Whether every sum k0·c0 + k1·c1 + k2·c2 + Add over bytes lies in
// 0 .. 2^24 − 1, so that bits 16..23 are the result of a shift by 16 and the
// bits above are zero.
constexpr bool sumsIn24Bits(std::int32_t k0, std::int32_t k1, std::int32_t k2, std::int32_t add) {
    const auto neg = [](std::int32_t k) { return std::int64_t(k < 0 ? k : 0); };
    const auto pos = [](std::int32_t k) { return std::int64_t(k > 0 ? k : 0); };
    return add + 255 * (neg(k0) + neg(k1) + neg(k2)) >= 0 && add + 255 * (pos(k0) + pos(k1) + pos(k2)) < (1 << 24);
}

}  // namespace detail

// k0·c0 + k1·c1 + k2·c2 + Add of the four pixels, exact int32.
template <std::int32_t K0, std::int32_t K1, std::int32_t K2, std::int32_t Add>
inline __m128i quadSum(const QuadPairs& p) {
    using P = detail::QuadPlan<K0, K1, K2, Add>;
    const __m128i s = _mm_add_epi32(_mm_madd_epi16(p.outer, _mm_set1_epi32(detail::pairWeights(K0, K2))),
                                    _mm_madd_epi16(p.middle, _mm_set1_epi32(detail::pairWeights(P::wLane, P::w1))));
    if constexpr (P::q > 0) return _mm_add_epi32(s, p.middle);
    if constexpr (P::q < 0) return _mm_sub_epi32(s, p.middle);
    return s;
}

// ---- per-pixel sums by differences ---------------------------------------------
// k0·c0 + k1·c1 + k2·c2 = k0·(c0 − c1) + k2·(c2 − c1) + (k0 + k1 + k2)·c1.
// From a lane of loadTopQuads3x16 (bytes: previous, c0, c1, c2) a word
// shuffle and a mask give the middle byte in both halves, middle = (c1, c1),
// and a 16-bit shift and one subtraction the differences diffs = (c0 − c1,
// c2 − c1) (int16 in −255..255). A chroma row, whose multipliers add up to
// zero, takes one madd on diffs; a luma row one on diffs and one on middle,
// whose two weights add up to k0 + k1 + k2. The add constants are added whole.
struct QuadDiffs {
    __m128i middle, diffs;
};

inline QuadDiffs quadDiffs(__m128i x) {
    const __m128i middleWords = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 1, 1)), _MM_SHUFFLE(3, 3, 1, 1));
    const __m128i middle = _mm_and_si128(middleWords, _mm_set1_epi16(0x00FF));
    return QuadDiffs{middle, _mm_sub_epi16(_mm_srli_epi16(x, 8), middle)};
}

namespace detail {

// Whether a row k0, k1, k2 of multipliers fits the difference sums: int16
// outer multipliers, and for chroma a zero sum, for luma a sum that splits
// into two int16 halves.
constexpr bool fitsDiffChroma(std::int32_t k0, std::int32_t k1, std::int32_t k2) {
    return k0 + k1 + k2 == 0 && fitsInt16(k0) && fitsInt16(k2);
}
constexpr bool fitsDiffLuma(std::int32_t k0, std::int32_t k1, std::int32_t k2) {
    const std::int32_t t = k0 + k1 + k2;
    return fitsInt16(k0) && fitsInt16(k2) && fitsInt16(t / 2) && fitsInt16(t - t / 2);
}

}  // namespace detail

// k0·c0 + k1·c1 + k2·c2 + Add of the four pixels, exact int32.
template <std::int32_t K0, std::int32_t K1, std::int32_t K2, std::int32_t Add>
inline __m128i diffLumaSum(const QuadDiffs& p) {
    static_assert(detail::fitsDiffLuma(K0, K1, K2));
    constexpr std::int32_t t = K0 + K1 + K2;
    const __m128i s = _mm_add_epi32(_mm_madd_epi16(p.diffs, _mm_set1_epi32(detail::pairWeights(K0, K2))),
                                    _mm_madd_epi16(p.middle, _mm_set1_epi32(detail::pairWeights(t / 2, t - t / 2))));
    return _mm_add_epi32(s, _mm_set1_epi32(Add));
}
template <std::int32_t K0, std::int32_t K1, std::int32_t K2, std::int32_t Add>
inline __m128i diffChromaSum(const QuadDiffs& p) {
    static_assert(detail::fitsDiffChroma(K0, K1, K2));
    return _mm_add_epi32(_mm_madd_epi16(p.diffs, _mm_set1_epi32(detail::pairWeights(K0, K2))), _mm_set1_epi32(Add));
}

// Bits 16..23 of sums in 0 .. 2^24 − 1 moved to byte 0 of their lane
// (lowResult) or left at byte 2 with the bits below cleared (highResult); a
// lane of lowResult(a) | highResult(c) holds two results, and the bytes of
// two such lanes ab, cd interleave as ab | cd << 8.
inline __m128i lowResult(__m128i s) { return _mm_srli_epi32(s, 16); }
inline __m128i highResult(__m128i s) { return _mm_and_si128(s, _mm_set1_epi32(static_cast<std::int32_t>(0xFFFF0000u))); }
inline __m128i resultPairs(__m128i lo, __m128i hi) { return _mm_or_si128(lowResult(lo), highResult(hi)); }
inline __m128i interleaveResultPairs(__m128i ac, __m128i bd) { return _mm_or_si128(ac, _mm_slli_epi32(bd, 8)); }

// The results of four sets of sums as the bytes 0, 1, 2, 3 (a, b, c, d) of
// each lane. One operation a sum moves its result byte and clears the rest: a
// shift (byte 0), a madd of the high half by 256 (byte 1), a mask (byte 2)
// and a 16-bit multiply of the high half by 256 (byte 3); the two multiplies
// take the multiply pipes, which the shifts and shuffles do not use.
inline __m128i resultBytes4(__m128i a, __m128i b, __m128i c, __m128i d) {
    const __m128i highTimes256 = _mm_set1_epi32(256 << 16);
    const __m128i ra = _mm_srli_epi32(a, 16), rb = _mm_madd_epi16(b, highTimes256);
    const __m128i rc = _mm_and_si128(c, _mm_set1_epi32(0x00FF0000)), rd = _mm_mullo_epi16(d, highTimes256);
    return _mm_or_si128(_mm_or_si128(ra, rb), _mm_or_si128(rc, rd));
}


// Low bytes of the even and odd results, in pixel order.
inline __m128i interleaveBytes(__m128i even, __m128i odd) {
    return _mm_or_si128(evenBytes(even), _mm_slli_epi16(odd, 8));
}

// Low bytes of 8 int16 lanes in the low 8 bytes (store with _mm_storel_epi64).
inline __m128i lowBytes8(__m128i v) {
    const __m128i b = evenBytes(v);
    return _mm_packus_epi16(b, b);
}

// Limits 8 int16 lanes to lo..hi.
inline __m128i limit16(__m128i v, std::int16_t lo, std::int16_t hi) {
    return _mm_max_epi16(_mm_min_epi16(v, _mm_set1_epi16(hi)), _mm_set1_epi16(lo));
}

// 8 non-negative int16 lanes as floats (exact).
inline void toFloat(__m128i v, __m128& lo, __m128& hi) {
    const __m128i z = _mm_setzero_si128();
    lo = _mm_cvtepi32_ps(_mm_unpacklo_epi16(v, z));
    hi = _mm_cvtepi32_ps(_mm_unpackhi_epi16(v, z));
}

// Truncation toward zero of 2 × 4 floats, as 8 int16 lanes.
inline __m128i truncToInt16(__m128 lo, __m128 hi) {
    return _mm_packs_epi32(_mm_cvttps_epi32(lo), _mm_cvttps_epi32(hi));
}

}  // namespace vzt::sse2
