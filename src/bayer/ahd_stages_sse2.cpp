// SSE2 forms of the AHD green, colour and vote stages, with the scalar
// stages' integers. The green rules, and the colour rules of 8-bit samples,
// run in the samples' own width (16 lanes of 8 bits, 8 of 16 bits;
// ahd_lanes_sse2.h); each lane computes both site kinds and a fixed parity
// mask keeps the right one. The colour rules of 16-bit samples run in 32-bit
// lanes, one pair of sites each. The vector steps cover the elements whose
// reads need no reflection and lie inside the row; the scalar stage does the
// rest of the row.
#include <emmintrin.h>

#include <cstring>

#include "bayer/ahd_kernel.h"
#include "bayer/ahd_lanes_sse2.h"
#include "bayer/bayer_sse2.h"

namespace vzt::bayer {
namespace {

inline __m128i ld(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void st(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

}  // namespace

// 16-bit samples in pairs of elements (a non-green site and the green site
// right of it) per 32-bit lane, so that each lane forms only the one
// directional green its non-green site needs: the rule's sums in 32 bits,
// less 32768 and packed with signed saturation (the clamp to 0 .. 65535),
// then clamped between the two green neighbours, also held less 32768, by
// signed 16-bit min and max, and the top bit flipped back. A step covers 16
// elements from a non-green site; a last step moved back (by an even
// count) to end at kTo or one before forms some elements again, alike.
template <bool e0Green>
int rowGreenPairs16_sse2(const AhdFrame<std::uint16_t>& f, const std::uint16_t* const rows[5], int kFrom, int kTo,
                         std::uint16_t* gH, std::uint16_t* gV) {
    using T = std::uint16_t;
    const int xBase = f.x0 - 3;
    const __m128i low = _mm_set1_epi32(0xFFFF), bias = _mm_set1_epi32(32768);
    const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
    auto first = [&](const T* p) { return _mm_and_si128(ld(p), low); };
    // The directional greens of the 4 pairs of one half, less 32768 and
    // before the clamp, and the two green neighbours less 32768 (whose sum
    // halves to (a + b) / 2 - 32768).
    struct Half {
        __m128i v, a, b;
    };
    auto half = [&](__m128i s, __m128i a, __m128i b, __m128i fs, __m128i gs) {
        const __m128i t1 = _mm_srai_epi32(_mm_sub_epi32(_mm_sub_epi32(_mm_add_epi32(s, s), fs), gs), 2);
        const __m128i a1 = _mm_sub_epi32(a, bias), b1 = _mm_sub_epi32(b, bias);
        return Half{_mm_add_epi32(t1, _mm_srai_epi32(_mm_add_epi32(a1, b1), 1)), a1, b1};
    };
    auto green = [&](const Half& h0, const Half& h1) {
        const __m128i a = _mm_packs_epi32(h0.a, h1.a), b = _mm_packs_epi32(h0.b, h1.b);
        const __m128i v = _mm_packs_epi32(h0.v, h1.v);
        return _mm_xor_si128(_mm_min_epi16(_mm_max_epi16(v, _mm_min_epi16(a, b)), _mm_max_epi16(a, b)), flip);
    };
    auto step = [&](int k) {
        const std::ptrdiff_t X = xBase + k;
        const T* c = rows[2] + X;
        Half h[2] = {}, v[2] = {};
        for (int j = 0; j < 2; ++j) {
            const T* cj = c + 8 * j;
            const __m128i s = first(cj);
            h[j] = half(s, first(cj - 1), _mm_srli_epi32(ld(cj), 16), first(cj - 2), first(cj + 2));
            v[j] = half(s, first(rows[1] + X + 8 * j), first(rows[3] + X + 8 * j), first(rows[0] + X + 8 * j),
                        first(rows[4] + X + 8 * j));
        }
        // The green sites' samples (the second of each pair) as 8 samples.
        const __m128i kept = _mm_packs_epi32(_mm_srai_epi32(ld(c), 16), _mm_srai_epi32(ld(c + 8), 16));
        const __m128i gh = green(h[0], h[1]), gv = green(v[0], v[1]);
        st(gH + k, _mm_unpacklo_epi16(gh, kept));
        st(gH + k + 8, _mm_unpackhi_epi16(gh, kept));
        st(gV + k, _mm_unpacklo_epi16(gv, kept));
        st(gV + k + 8, _mm_unpackhi_epi16(gv, kept));
    };
    int k = kFrom;
    for (; k + 16 <= kTo; k += 16) step(k);
    if (k > kFrom && k < kTo - 1) {
        k = kTo - 16 - ((kTo - kFrom) & 1);
        step(k);
        k += 16;
    }
    return k;
}

// 8-bit samples in 16 lanes of their own width.
template <class T, bool e0Green>
int rowGreenLanes_sse2(const AhdFrame<T>& f, const T* const rows[5], int kFrom, int kTo, T* gH, T* gV) {
    using L = sse2::LanesFor<T>;
    const int xBase = f.x0 - 3;
    const __m128i green = L::greenMask(kFrom, e0Green);
    int k = kFrom;
    for (; k + L::n <= kTo; k += L::n) {
        const std::ptrdiff_t X = xBase + k;
        const T* c = rows[2] + X;
        const __m128i s = ld(c);
        const __m128i h = sse2::directionalGreen<L>(s, ld(c - 1), ld(c + 1), ld(c - 2), ld(c + 2));
        st(gH + k, sse2::select(green, s, h));
        const __m128i v = sse2::directionalGreen<L>(s, ld(rows[1] + X), ld(rows[3] + X), ld(rows[0] + X), ld(rows[4] + X));
        st(gV + k, sse2::select(green, s, v));
    }
    return k;
}

template <class T, bool e0Green>
int rowGreenAHD_sse2(const AhdFrame<T>& f, const T* const rows[5], int kFrom, int kTo, T* gH, T* gV) {
    if constexpr (sizeof(T) == 2)
        return rowGreenPairs16_sse2<e0Green>(f, rows, kFrom, kTo, gH, gV);
    else
        return rowGreenLanes_sse2<T, e0Green>(f, rows, kFrom, kTo, gH, gV);
}

// The rows a colour step reads and writes, both estimates: this row's own
// colour (its samples, replaced at green sites) and other colour, the other
// colour of the rows above and below (read at their sample sites, alike in
// both estimates), and the greens of the three rows.
template <class T, bool redRow>
struct ColourRows {
    T* own[2];
    T* other[2];
    const T *ou, *od;
    const T* g[2];
    const T* gu[2];
    const T* gd[2];
    ColourRows(const AhdRow<T>& up, const AhdRow<T>& row, const AhdRow<T>& dn)
        : own{redRow ? row.rH : row.bH, redRow ? row.rV : row.bV},
          other{redRow ? row.bH : row.rH, redRow ? row.bV : row.rV},
          ou(redRow ? up.bH : up.rH),
          od(redRow ? dn.bH : dn.rH),
          g{row.gH, row.gV},
          gu{up.gH, up.gV},
          gd{dn.gH, dn.gV} {}
};

// 16-bit estimates in pairs of elements (a green site and the non-green
// site right of it) per 32-bit lane, so that each lane forms only the rules
// its sites need, with the scalar rules' integers: 32-bit sums and
// differences, arithmetic shifts, and the clamp to 0 .. 65535 from a signed
// saturating pack of the result less 32768 (added back by flipping the top
// bit). A pair's green site G takes its own colour from the samples at G - 1
// and G + 1 and the other colour from those above and below it; the
// non-green site G + 1 keeps its sample and takes the other colour from the
// diagonals G and G + 2 of the rows above and below. A step covers 16
// elements from a green site, reading elements k - 1 .. k + 16.
template <bool redRow, bool e0Green>
int rowColorPairs16_sse2(const AhdFrame<std::uint16_t>& f, const AhdRow<std::uint16_t>& up,
                         const AhdRow<std::uint16_t>& row, const AhdRow<std::uint16_t>& dn, int kFrom) {
    using T = std::uint16_t;
    const int end = f.width + 5;  // elements 1 .. width + 4; reads reach element width + 5
    const ColourRows<T, redRow> c(up, row, dn);
    const __m128i low = _mm_set1_epi32(0xFFFF), bias = _mm_set1_epi32(32768);
    const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
    // The first (green) and second element of each pair of the 8 elements from p.
    auto first = [&](const T* p) { return _mm_and_si128(ld(p), low); };
    auto second = [&](const T* p) { return _mm_srli_epi32(ld(p), 16); };
    // Clamped results of the pairs of two halves as 8 samples.
    auto clamp = [&](__m128i a, __m128i b) { return _mm_xor_si128(_mm_packs_epi32(a, b), flip); };
    int k = kFrom;
    for (; k + 16 <= end; k += 16) {
        // The colour samples, shared by both estimates: own colour left and
        // right of each green site, other colour above and below it and on
        // the diagonals of the next site.
        __m128i ownSum[2] = {}, udSum[2] = {}, diagSum[2] = {};
        for (int h = 0; h < 2; ++h) {
            const int b = k + 8 * h;
            ownSum[h] = _mm_add_epi32(first(c.own[0] + b - 1), second(c.own[0] + b));
            udSum[h] = _mm_add_epi32(first(c.ou + b), first(c.od + b));
            diagSum[h] = _mm_add_epi32(udSum[h], _mm_add_epi32(second(c.ou + b + 1), second(c.od + b + 1)));
        }
        // The non-green sites' samples (the second of each pair) as 8 samples.
        const __m128i kept = _mm_packs_epi32(_mm_srai_epi32(ld(c.own[0] + k), 16), _mm_srai_epi32(ld(c.own[0] + k + 8), 16));
        for (int d = 0; d < 2; ++d) {
            __m128i lr[2] = {}, ud[2] = {}, diag[2] = {};
            for (int h = 0; h < 2; ++h) {
                const int b = k + 8 * h;
                const __m128i gOdd = second(c.g[d] + b);
                const __m128i gGreen = _mm_sub_epi32(first(c.g[d] + b), bias), gNext = _mm_sub_epi32(gOdd, bias);
                const __m128i sides = _mm_add_epi32(first(c.g[d] + b - 1), gOdd);
                lr[h] = _mm_add_epi32(_mm_srai_epi32(_mm_sub_epi32(ownSum[h], sides), 1), gGreen);
                const __m128i vertical = _mm_add_epi32(first(c.gu[d] + b), first(c.gd[d] + b));
                ud[h] = _mm_add_epi32(_mm_srai_epi32(_mm_sub_epi32(udSum[h], vertical), 1), gGreen);
                const __m128i corners = _mm_add_epi32(vertical, _mm_add_epi32(second(c.gu[d] + b + 1), second(c.gd[d] + b + 1)));
                diag[h] = _mm_add_epi32(_mm_srai_epi32(_mm_sub_epi32(diagSum[h], corners), 2), gNext);
            }
            const __m128i ownOut = clamp(lr[0], lr[1]);
            st(c.own[d] + k, _mm_unpacklo_epi16(ownOut, kept));
            st(c.own[d] + k + 8, _mm_unpackhi_epi16(ownOut, kept));
            const __m128i udOut = clamp(ud[0], ud[1]), diagOut = clamp(diag[0], diag[1]);
            st(c.other[d] + k, _mm_unpacklo_epi16(udOut, diagOut));
            st(c.other[d] + k + 8, _mm_unpackhi_epi16(udOut, diagOut));
        }
    }
    return k;
}

// 8-bit estimates in 16 sample-width lanes, both estimates in one pass: the
// colour samples the rules read (this row's own colour left and right of a
// green site, the other colour above, below and on the diagonals) are the
// same mosaic samples in the horizontal and the vertical rows, so their
// loads and their parts of the rules are shared; only the greens differ.
// The lanes a site does not keep read other values and are dropped by the
// mask.
template <class T, bool redRow, bool e0Green>
int rowColorLanes_sse2(const AhdFrame<T>& f, const AhdRow<T>& up, const AhdRow<T>& row, const AhdRow<T>& dn, int kFrom) {
    using L = sse2::LanesFor<T>;
    const int end = f.width + 5;  // elements 1 .. width + 4; reads reach element width + 5
    const __m128i green = L::greenMask(kFrom, e0Green);
    const ColourRows<T, redRow> c(up, row, dn);
    int k = kFrom;
    for (; k + L::n <= end; k += L::n) {
        const sse2::PairSum lr = sse2::pairSum<L>(ld(c.own[0] + k - 1), ld(c.own[0] + k + 1));
        const sse2::PairSum ud = sse2::pairSum<L>(ld(c.ou + k), ld(c.od + k));
        const sse2::QuarterSum diag = sse2::quarterSum<L>(ld(c.ou + k - 1), ld(c.ou + k + 1), ld(c.od + k - 1), ld(c.od + k + 1));
        for (int d = 0; d < 2; ++d) {
            const __m128i gk = ld(c.g[d] + k);
            // Own colour at the green sites, from the samples left and right.
            const __m128i pairLR = sse2::pairRule<L>(gk, lr, ld(c.g[d] + k - 1), ld(c.g[d] + k + 1));
            // Other colour: up/down pair at green sites, the four diagonals elsewhere.
            const __m128i pairUD = sse2::pairRule<L>(gk, ud, ld(c.gu[d] + k), ld(c.gd[d] + k));
            const __m128i cross = sse2::diagonalRule<L>(gk, diag, ld(c.gu[d] + k - 1), ld(c.gu[d] + k + 1),
                                                        ld(c.gd[d] + k - 1), ld(c.gd[d] + k + 1));
            st(c.other[d] + k, sse2::select(green, pairUD, cross));
            st(c.own[d] + k, sse2::select(green, pairLR, ld(c.own[d] + k)));
        }
    }
    return k;
}

template <class T, bool redRow, bool e0Green>
int rowColorAHD_sse2(const AhdFrame<T>& f, const AhdRow<T>& up, const AhdRow<T>& row, const AhdRow<T>& dn, int kFrom) {
    if constexpr (sizeof(T) == 2)
        return rowColorPairs16_sse2<redRow, e0Green>(f, up, row, dn, kFrom);
    else
        return rowColorLanes_sse2<T, redRow, e0Green>(f, up, row, dn, kFrom);
}

// Vote and output of 16 pixels per step while their loads stay inside the
// rows (homogeneity elements i .. i + 17, estimate elements up to i + 18):
// the 3×3 sums of homogeneityDiff (-36 .. 36, so 16-bit sums of 16-bit
// elements pack to bytes exactly) in 16 byte lanes; each pixel follows the
// sign of the last non-zero sum at or before it, or the vote carried from
// the previous step; the chosen estimate's R, G, B interleaved. Returns
// where it stopped; `vote` carries the last non-zero sum's sign.
// The last non-zero sum comes from keys: lane j holds 2 (j + 1) + (1 where
// its sum is positive) where its sum is not zero, else 0, so the largest key
// of lanes 0 .. j (a prefix maximum by shifts of 1, 2, 4, 8 lanes) is that
// of the last non-zero sum, and its low bit the choice. The carried choice
// enters lane 0 as the key 1 or 0, below every lane's own.
// 16-bit elements are summed by columns first: the column sums of elements
// i .. i + 15 and i + 10 .. i + 17 give the ones from i + 1 and i + 2 by
// moving lanes.
template <class T>
int rowVoteAHD_sse2(const HomogElem<T>* hu, const HomogElem<T>* hc, const HomogElem<T>* hd, const AhdRow<T>& row,
                    int width, int& vote, T* dst) {
    const __m128i z = _mm_setzero_si128();
    const T *rH = row.rH + 3, *gH = row.gH + 3, *bH = row.bH + 3, *rV = row.rV + 3, *gV = row.gV + 3, *bV = row.bV + 3;
    std::ptrdiff_t i = 0;
    using L = sse2::LanesFor<T>;
    // The 3×3 sums of the 16 pixels from j, in bytes.
    auto sums = [&](std::ptrdiff_t j) {
        if constexpr (sizeof(T) == 1) {
            __m128i s = L::add(L::add(ld(hu + j), ld(hu + j + 1)), ld(hu + j + 2));
            s = L::add(s, L::add(L::add(ld(hc + j), ld(hc + j + 1)), ld(hc + j + 2)));
            return L::add(s, L::add(L::add(ld(hd + j), ld(hd + j + 1)), ld(hd + j + 2)));
        } else {
            auto column = [&](std::ptrdiff_t k) { return _mm_add_epi16(_mm_add_epi16(ld(hu + k), ld(hc + k)), ld(hd + k)); };
            const __m128i c0 = column(j), c8 = column(j + 8), c10 = column(j + 10);
            const __m128i c1 = _mm_or_si128(_mm_srli_si128(c0, 2), _mm_slli_si128(c8, 14));
            const __m128i c2 = _mm_or_si128(_mm_srli_si128(c0, 4), _mm_slli_si128(c8, 12));
            const __m128i c9 = _mm_or_si128(_mm_srli_si128(c8, 2), _mm_slli_si128(_mm_srli_si128(c10, 12), 14));
            return _mm_packs_epi16(_mm_add_epi16(_mm_add_epi16(c0, c1), c2), _mm_add_epi16(_mm_add_epi16(c8, c9), c10));
        }
    };
    // The maximum of each lane and the lane `shift` bytes below it.
    auto spread = [&](auto shift, __m128i k) { return _mm_max_epu8(k, _mm_slli_si128(k, decltype(shift)::value)); };
    const __m128i laneKeys = _mm_setr_epi8(2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32);
    const __m128i one = _mm_set1_epi8(1);
    __m128i carriedKey = _mm_cvtsi32_si128(vote > 0 ? 1 : 0);
    // The horizontal estimate's value where h is all ones, else the vertical one's.
    auto pick = [](__m128i h, __m128i hv, __m128i vv) { return _mm_xor_si128(vv, _mm_and_si128(h, _mm_xor_si128(hv, vv))); };
    // The chosen estimate of the L::n pixels from j, to out.
    auto output = [&](std::ptrdiff_t j, __m128i h, T* out) {
        const __m128i r = pick(h, ld(rH + j), ld(rV + j)), g = pick(h, ld(gH + j), ld(gV + j)),
                      b = pick(h, ld(bH + j), ld(bV + j));
        if constexpr (sizeof(T) == 1)
            sse2::interleave3x16_8u(r, g, b, out);
        else
            sse2::interleave3x8_16u(r, g, b, out);
    };
    for (T* out = dst; i + 16 <= width; i += 16, out += 48) {
        // The step's index as the compiler cannot follow it, so that the rows
        // are addressed from their bases and the index rather than by a
        // pointer each, advanced each step.
        asm("" : "+r"(i));
        const __m128i s = sums(i);
        __m128i key = _mm_andnot_si128(_mm_cmpeq_epi8(s, z), _mm_sub_epi8(laneKeys, _mm_cmpgt_epi8(s, z)));
        key = _mm_max_epu8(key, carriedKey);
        key = spread(std::integral_constant<int, 1>{}, key);
        key = spread(std::integral_constant<int, 2>{}, key);
        key = spread(std::integral_constant<int, 4>{}, key);
        key = spread(std::integral_constant<int, 8>{}, key);
        const __m128i choice = _mm_and_si128(key, one);
        const __m128i h = _mm_cmpgt_epi8(choice, z);
        carriedKey = _mm_srli_si128(choice, 15);
        if constexpr (sizeof(T) == 1) {
            output(i, h, out);
        } else {
            output(i, _mm_unpacklo_epi8(h, h), out);
            output(i + 8, _mm_unpackhi_epi8(h, h), out + 24);
        }
    }
    vote = _mm_cvtsi128_si32(carriedKey) ? 1 : -1;
    return static_cast<int>(i);
}

#define VZT_AHD_STAGES(T)                                                                                        \
    template int rowGreenAHD_sse2<T, false>(const AhdFrame<T>&, const T* const[5], int, int, T*, T*);             \
    template int rowGreenAHD_sse2<T, true>(const AhdFrame<T>&, const T* const[5], int, int, T*, T*);              \
    template int rowColorAHD_sse2<T, false, false>(const AhdFrame<T>&, const AhdRow<T>&, const AhdRow<T>&,        \
                                                   const AhdRow<T>&, int);                                       \
    template int rowColorAHD_sse2<T, false, true>(const AhdFrame<T>&, const AhdRow<T>&, const AhdRow<T>&,         \
                                                  const AhdRow<T>&, int);                                        \
    template int rowColorAHD_sse2<T, true, false>(const AhdFrame<T>&, const AhdRow<T>&, const AhdRow<T>&,         \
                                                  const AhdRow<T>&, int);                                        \
    template int rowColorAHD_sse2<T, true, true>(const AhdFrame<T>&, const AhdRow<T>&, const AhdRow<T>&,          \
                                                 const AhdRow<T>&, int);                                         \
    template int rowVoteAHD_sse2<T>(const HomogElem<T>*, const HomogElem<T>*, const HomogElem<T>*, const AhdRow<T>&, \
                                    int, int&, T*);
VZT_AHD_STAGES(std::uint8_t)
VZT_AHD_STAGES(std::uint16_t)
#undef VZT_AHD_STAGES

}  // namespace vzt::bayer
