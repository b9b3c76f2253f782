// SSE2 lane arithmetic of the AHD green and colour rules in the samples' own
// width: 16 lanes of 8 bits or 8 lanes of 16 bits, with the scalar rules'
// integers. The rules' sums reach 10 (green) or 12 (colour) bits beyond a
// sample, so they are never formed: floors of halves and quarters come from
// pavg (the rounded-up half of a sum) less the parity bit where the sum is
// odd, and the final clamp comes from unsigned saturating adds and subtracts
// of the parts. Each identity is noted at its helper; M is the sample
// maximum, all divisions are floors.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <type_traits>

namespace vzt::bayer::sse2 {

inline __m128i select(__m128i m, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
}

// Lane operations of 8-bit samples.
struct Lanes8u {
    using T = std::uint8_t;
    static constexpr int n = 16;
    static __m128i avg(__m128i a, __m128i b) { return _mm_avg_epu8(a, b); }
    static __m128i adds(__m128i a, __m128i b) { return _mm_adds_epu8(a, b); }
    static __m128i subs(__m128i a, __m128i b) { return _mm_subs_epu8(a, b); }
    static __m128i add(__m128i a, __m128i b) { return _mm_add_epi8(a, b); }
    static __m128i sub(__m128i a, __m128i b) { return _mm_sub_epi8(a, b); }
    static __m128i cmpgt(__m128i a, __m128i b) { return _mm_cmpgt_epi8(a, b); }
    static __m128i minu(__m128i a, __m128i b) { return _mm_min_epu8(a, b); }
    static __m128i maxu(__m128i a, __m128i b) { return _mm_max_epu8(a, b); }
    static __m128i one() { return _mm_set1_epi8(1); }
    static __m128i three() { return _mm_set1_epi8(3); }
    static __m128i half() { return _mm_set1_epi8(static_cast<char>(0x80)); }
    // Lane j is a green site when (k + j) is even == e0Green.
    static __m128i greenMask(int k, bool e0Green) {
        return _mm_set1_epi16(((k & 1) == 0) == e0Green ? 0x00FF : static_cast<short>(0xFF00));
    }
};

// Lane operations of 16-bit samples; unsigned min and max come from the
// saturating difference (SSE2 has no pminuw).
struct Lanes16u {
    using T = std::uint16_t;
    static constexpr int n = 8;
    static __m128i avg(__m128i a, __m128i b) { return _mm_avg_epu16(a, b); }
    static __m128i adds(__m128i a, __m128i b) { return _mm_adds_epu16(a, b); }
    static __m128i subs(__m128i a, __m128i b) { return _mm_subs_epu16(a, b); }
    static __m128i add(__m128i a, __m128i b) { return _mm_add_epi16(a, b); }
    static __m128i sub(__m128i a, __m128i b) { return _mm_sub_epi16(a, b); }
    static __m128i cmpgt(__m128i a, __m128i b) { return _mm_cmpgt_epi16(a, b); }
    static __m128i minu(__m128i a, __m128i b) { return _mm_sub_epi16(a, _mm_subs_epu16(a, b)); }
    static __m128i maxu(__m128i a, __m128i b) { return _mm_add_epi16(b, _mm_subs_epu16(a, b)); }
    static __m128i one() { return _mm_set1_epi16(1); }
    static __m128i three() { return _mm_set1_epi16(3); }
    static __m128i half() { return _mm_set1_epi16(static_cast<short>(0x8000)); }
    static __m128i greenMask(int k, bool e0Green) {
        return ((k & 1) == 0) == e0Green ? _mm_set1_epi32(0x0000FFFF) : _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
    }
};

template <class T>
using LanesFor = std::conditional_t<sizeof(T) == 1, Lanes8u, Lanes16u>;

// (a + b) / 2: pavg rounds up, so the odd sums lose their parity bit.
template <class L>
inline __m128i halfFloor(__m128i a, __m128i b) {
    return L::sub(L::avg(a, b), _mm_and_si128(_mm_xor_si128(a, b), L::one()));
}

// clamp(p + d, 0, M) for d = r1 - r2 with r1 or r2 zero: one saturating add,
// one saturating subtract.
template <class L>
inline __m128i addDiffClamped(__m128i p, __m128i s, __m128i q) {
    return L::subs(L::adds(p, L::subs(s, q)), L::subs(q, s));
}

// The directional green, clamp(((2s - f - g) >> 2) + ((a + b) >> 1), min(a, b),
// max(a, b)). (2s - f - g) / 4 = (s - c) / 2 with c = ceil((f + g) / 2) (write
// f + g = 2c - e, e in {0, 1}: (2(s - c) + e) / 4 and (s - c) / 2 agree for
// both e), and pavg(s, M - c) = (s - c) / 2 + (M + 1) / 2 holds it offset by
// the half-range: its saturating excess over the half is the positive part,
// its shortfall the negative part. The sum with t2 = (a + b) / 2 saturates to
// 0..M, which contains min(a, b) .. max(a, b), so the clamp after it is exact.
template <class L>
inline __m128i directionalGreen(__m128i s, __m128i a, __m128i b, __m128i f, __m128i g) {
    const __m128i u = L::avg(s, _mm_xor_si128(L::avg(f, g), _mm_set1_epi32(-1)));
    const __m128i h = L::half();
    const __m128i v = L::subs(L::adds(halfFloor<L>(a, b), L::subs(u, h)), L::subs(h, u));
    return L::minu(L::maxu(v, L::minu(a, b)), L::maxu(a, b));
}

// The pair rule, clamp(s + ((c1 - g1) + (c2 - g2)) / 2, 0, M). With
// P = c1 + c2, Q = g1 + g2: (P - Q) / 2 = P / 2 - q where q = Q / 2 + 1 for
// Q odd and P even, else Q / 2; q = pavg(g1, g2) less 1 where both sums are
// odd, and q <= M (q = M needs g1 = g2 = M, an even Q). So the rule is
// clamp(P / 2 + (s - q)).
// The rule's part of the colour samples, P / 2 and the parity of P, is
// formed once where two estimates share c1 and c2.
struct PairSum {
    __m128i half, odd;
};

template <class L>
inline PairSum pairSum(__m128i c1, __m128i c2) {
    const __m128i pOdd = _mm_xor_si128(c1, c2);
    return {L::sub(L::avg(c1, c2), _mm_and_si128(pOdd, L::one())), pOdd};
}

template <class L>
inline __m128i pairRule(__m128i s, const PairSum& c, __m128i g1, __m128i g2) {
    const __m128i q = L::sub(L::avg(g1, g2), _mm_and_si128(_mm_and_si128(c.odd, _mm_xor_si128(g1, g2)), L::one()));
    return addDiffClamped<L>(c.half, s, q);
}

template <class L>
inline __m128i pairRule(__m128i s, __m128i c1, __m128i g1, __m128i c2, __m128i g2) {
    return pairRule<L>(s, pairSum<L>(c1, c2), g1, g2);
}

// (a + b + c + d) / 4 = (u + v + e) / 2 with u = (a + b) / 2, v = (c + d) / 2
// and e = 1 where both pair sums are odd (the sum is 2(u + v) + the two
// parity bits, and one stray bit does not reach the next multiple of 4);
// that half is pavg(u, v), less 1 where u + v is odd and e = 0.
template <class L>
inline __m128i quarterFloor(__m128i a, __m128i b, __m128i c, __m128i d) {
    const __m128i ab = _mm_xor_si128(a, b), cd = _mm_xor_si128(c, d), one = L::one();
    const __m128i u = L::sub(L::avg(a, b), _mm_and_si128(ab, one));
    const __m128i v = L::sub(L::avg(c, d), _mm_and_si128(cd, one));
    return L::sub(L::avg(u, v), _mm_and_si128(_mm_andnot_si128(_mm_and_si128(ab, cd), _mm_xor_si128(u, v)), one));
}

// The diagonal rule, clamp(gk + (O - G) / 4, 0, M) with O = o1 + .. + o4 and
// G = g1 + .. + g4: (O - G) / 4 = O / 4 - G / 4 - 1 where O mod 4 < G mod 4
// (the residues come from wrapping lane sums), and G / 4 + 1 <= M there
// (G mod 4 > 0 keeps G / 4 below M).
// O / 4 and O mod 4, formed once where two estimates share the colour samples.
struct QuarterSum {
    __m128i quarter, res;
};

template <class L>
inline QuarterSum quarterSum(__m128i o1, __m128i o2, __m128i o3, __m128i o4) {
    return {quarterFloor<L>(o1, o2, o3, o4), _mm_and_si128(L::add(L::add(o1, o2), L::add(o3, o4)), L::three())};
}

template <class L>
inline __m128i diagonalRule(__m128i gk, const QuarterSum& o, __m128i g1, __m128i g2, __m128i g3, __m128i g4) {
    const __m128i gRes = _mm_and_si128(L::add(L::add(g1, g2), L::add(g3, g4)), L::three());
    const __m128i gq = L::sub(quarterFloor<L>(g1, g2, g3, g4), L::cmpgt(gRes, o.res));
    return addDiffClamped<L>(o.quarter, gk, gq);
}

template <class L>
inline __m128i diagonalRule(__m128i gk, __m128i o1, __m128i o2, __m128i o3, __m128i o4, __m128i g1, __m128i g2,
                            __m128i g3, __m128i g4) {
    return diagonalRule<L>(gk, quarterSum<L>(o1, o2, o3, o4), g1, g2, g3, g4);
}

}  // namespace vzt::bayer::sse2
