// SSE2 forms of the AHD green, colour and vote stages, with the scalar
// stages' integers. Lanes are 16-bit for 8-bit samples (every intermediate
// lies within ±1020) and 32-bit for 16-bit ones (up to ±262140); each lane
// computes both site kinds and a fixed parity mask keeps the right one. The
// vector steps cover the elements whose reads need no reflection and lie
// inside the row; the scalar stage does the rest of the row.
#include <emmintrin.h>

#include <cstring>

#include "bayer/ahd_kernel.h"
#include "bayer/bayer_sse2.h"
#include "lumachroma/pack_sse2.h"

namespace vzt::bayer {
namespace {

inline __m128i sel(__m128i m, __m128i a, __m128i b) { return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b)); }

// 8 samples of 8 bits in 16-bit lanes.
struct Lanes8 {
    using T = std::uint8_t;
    static constexpr int n = 8;
    static __m128i load(const T* p) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
    }
    // Saturates to 0..255: the clamp of the colour rules.
    static void storeClamped(T* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v)); }
    static __m128i packClamped(__m128i lo, __m128i hi) { return _mm_packus_epi16(lo, hi); }
    static __m128i add(__m128i a, __m128i b) { return _mm_add_epi16(a, b); }
    static __m128i sub(__m128i a, __m128i b) { return _mm_sub_epi16(a, b); }
    template <int s>
    static __m128i sra(__m128i a) { return _mm_srai_epi16(a, s); }
    static __m128i min(__m128i a, __m128i b) { return _mm_min_epi16(a, b); }
    static __m128i max(__m128i a, __m128i b) { return _mm_max_epi16(a, b); }
    // Lane j is a green site when (k + j) is even == e0Green.
    static __m128i greenMask(int k, bool e0Green) {
        const bool evenGreen = ((k & 1) == 0) == e0Green;
        return _mm_set1_epi32(evenGreen ? 0x0000FFFF : static_cast<int>(0xFFFF0000u));
    }
};

// 4 samples of 16 bits in 32-bit lanes.
struct Lanes16 {
    using T = std::uint16_t;
    static constexpr int n = 4;
    static __m128i load(const T* p) {
        return _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
    }
    // Clamped to 0..65535, the low 16 bits of each lane kept.
    static __m128i clampLow16(__m128i v) {
        v = min(max(v, _mm_setzero_si128()), _mm_set1_epi32(65535));
        return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
    }
    static void storeClamped(T* p, __m128i v) {
        v = clampLow16(v);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packs_epi32(v, v));
    }
    static __m128i packClamped(__m128i lo, __m128i hi) { return _mm_packs_epi32(clampLow16(lo), clampLow16(hi)); }
    static __m128i add(__m128i a, __m128i b) { return _mm_add_epi32(a, b); }
    static __m128i sub(__m128i a, __m128i b) { return _mm_sub_epi32(a, b); }
    template <int s>
    static __m128i sra(__m128i a) { return _mm_srai_epi32(a, s); }
    static __m128i min(__m128i a, __m128i b) { return sel(_mm_cmpgt_epi32(a, b), b, a); }
    static __m128i max(__m128i a, __m128i b) { return sel(_mm_cmpgt_epi32(a, b), a, b); }
    static __m128i greenMask(int k, bool e0Green) {
        const bool evenGreen = ((k & 1) == 0) == e0Green;
        return evenGreen ? _mm_set_epi32(0, -1, 0, -1) : _mm_set_epi32(-1, 0, -1, 0);
    }
};

template <class T>
using LanesOf = std::conditional_t<sizeof(T) == 1, Lanes8, Lanes16>;

template <class L>
inline __m128i directionalGreen(__m128i s, __m128i a, __m128i b, __m128i f, __m128i g) {
    const __m128i t1 = L::template sra<2>(L::sub(L::sub(L::add(s, s), f), g));
    const __m128i v = L::add(t1, L::template sra<1>(L::add(a, b)));
    return L::min(L::max(v, L::min(a, b)), L::max(a, b));
}

}  // namespace

template <class T, bool e0Green>
int rowGreenAHD_sse2(const AhdFrame<T>& f, const T* const rows[5], int kFrom, int kTo, T* gH, T* gV) {
    using L = LanesOf<T>;
    const int xBase = f.x0 - 3;
    const __m128i green = L::greenMask(kFrom, e0Green);
    int k = kFrom;
    for (; k + L::n <= kTo; k += L::n) {
        const T* c = rows[2] + xBase + k;
        const __m128i s = L::load(c);
        const __m128i h = directionalGreen<L>(s, L::load(c - 1), L::load(c + 1), L::load(c - 2), L::load(c + 2));
        L::storeClamped(gH + k, sel(green, s, h));
        const std::ptrdiff_t X = xBase + k;
        const __m128i v =
            directionalGreen<L>(s, L::load(rows[1] + X), L::load(rows[3] + X), L::load(rows[0] + X), L::load(rows[4] + X));
        L::storeClamped(gV + k, sel(green, s, v));
    }
    return k;
}

template <class T, bool redRow, bool e0Green>
int rowColorAHD_sse2(const AhdFrame<T>& f, const AhdRow<T>& up, const AhdRow<T>& row, const AhdRow<T>& dn) {
    using L = LanesOf<T>;
    const int end = f.width + 5;  // elements 1 .. width + 4; reads reach element width + 5
    const __m128i green = L::greenMask(1, e0Green);
    int kDone = 1;
    for (int d = 0; d < 2; ++d) {
        T* own = redRow ? (d ? row.rV : row.rH) : (d ? row.bV : row.bH);
        T* other = redRow ? (d ? row.bV : row.bH) : (d ? row.rV : row.rH);
        const T* g = d ? row.gV : row.gH;
        const T* gu = d ? up.gV : up.gH;
        const T* gd = d ? dn.gV : dn.gH;
        const T* ou = redRow ? (d ? up.bV : up.bH) : (d ? up.rV : up.rH);
        const T* od = redRow ? (d ? dn.bV : dn.bH) : (d ? dn.rV : dn.rH);
        int k = 1;
        {
            // 16 bytes per step: one load per row position, both halves.
            constexpr int step = 16 / int(sizeof(T));
            const __m128i z = _mm_setzero_si128();
            for (; k + step <= end; k += step) {
                const T* at[18] = {own + k - 1, g + k - 1, own + k + 1, g + k + 1, g + k,      own + k,
                                   ou + k,      gu + k,    od + k,      gd + k,    ou + k - 1, gu + k - 1,
                                   ou + k + 1,  gu + k + 1, od + k - 1, gd + k - 1, od + k + 1, gd + k + 1};
                __m128i h[2][18];
                for (int j = 0; j < 18; ++j) {
                    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at[j]));
                    h[0][j] = sizeof(T) == 1 ? _mm_unpacklo_epi8(v, z) : _mm_unpacklo_epi16(v, z);
                    h[1][j] = sizeof(T) == 1 ? _mm_unpackhi_epi8(v, z) : _mm_unpackhi_epi16(v, z);
                }
                __m128i outOther[2], outOwn[2];
                for (int half = 0; half < 2; ++half) {
                    const __m128i* x = h[half];
                    const __m128i pairLR = L::add(L::template sra<1>(L::add(L::sub(x[0], x[1]), L::sub(x[2], x[3]))), x[4]);
                    const __m128i pairUD = L::add(L::template sra<1>(L::add(L::sub(x[6], x[7]), L::sub(x[8], x[9]))), x[4]);
                    const __m128i diag = L::add(L::add(L::sub(x[10], x[11]), L::sub(x[12], x[13])),
                                                L::add(L::sub(x[14], x[15]), L::sub(x[16], x[17])));
                    outOther[half] = sel(green, pairUD, L::add(L::template sra<2>(diag), x[4]));
                    outOwn[half] = sel(green, pairLR, x[5]);
                }
                _mm_storeu_si128(reinterpret_cast<__m128i*>(other + k), L::packClamped(outOther[0], outOther[1]));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(own + k), L::packClamped(outOwn[0], outOwn[1]));
            }
        }
        for (; k + L::n <= end; k += L::n) {
            const __m128i gk = L::load(g + k);
            // Own colour at the green sites, from the samples left and right.
            const __m128i ownOld = L::load(own + k);
            const __m128i pairLR = L::add(L::template sra<1>(L::add(L::sub(L::load(own + k - 1), L::load(g + k - 1)),
                                                                      L::sub(L::load(own + k + 1), L::load(g + k + 1)))),
                                          gk);
            // Other colour: up/down pair at green sites, the four diagonals elsewhere.
            const __m128i du = L::sub(L::load(ou + k), L::load(gu + k)), dd = L::sub(L::load(od + k), L::load(gd + k));
            const __m128i pairUD = L::add(L::template sra<1>(L::add(du, dd)), gk);
            const __m128i diag = L::add(
                L::add(L::sub(L::load(ou + k - 1), L::load(gu + k - 1)), L::sub(L::load(ou + k + 1), L::load(gu + k + 1))),
                L::add(L::sub(L::load(od + k - 1), L::load(gd + k - 1)), L::sub(L::load(od + k + 1), L::load(gd + k + 1))));
            const __m128i diagV = L::add(L::template sra<2>(diag), gk);
            L::storeClamped(other + k, sel(green, pairUD, diagV));
            L::storeClamped(own + k, sel(green, pairLR, ownOld));
        }
        kDone = k;
    }
    return kDone;
}

// Vote and output of pixels i .. i + 15 (8u) or i .. i + 7 (16u): the 3×3
// sums of homogeneityDiff, each zero sum replaced by the last non-zero one
// before it (a prefix fill in 1, 2, 4, 8 lanes, then the carried vote from
// the previous vector), the chosen estimate's R, G, B interleaved. Returns
// the new carried vote.
template <class T>
int rowVoteAHD_sse2(const HomogElem<T>* hu, const HomogElem<T>* hc, const HomogElem<T>* hd, const AhdRow<T>& row,
                    int i, int vote, T* dst) {
    auto ld = [](const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); };
    const __m128i z = _mm_setzero_si128();
    __m128i h;
    if constexpr (sizeof(T) == 1) {
        __m128i s = _mm_add_epi8(_mm_add_epi8(ld(hu + i), ld(hu + i + 1)), ld(hu + i + 2));
        s = _mm_add_epi8(s, _mm_add_epi8(_mm_add_epi8(ld(hc + i), ld(hc + i + 1)), ld(hc + i + 2)));
        s = _mm_add_epi8(s, _mm_add_epi8(_mm_add_epi8(ld(hd + i), ld(hd + i + 1)), ld(hd + i + 2)));
        s = sel(_mm_cmpeq_epi8(s, z), _mm_slli_si128(s, 1), s);
        s = sel(_mm_cmpeq_epi8(s, z), _mm_slli_si128(s, 2), s);
        s = sel(_mm_cmpeq_epi8(s, z), _mm_slli_si128(s, 4), s);
        s = sel(_mm_cmpeq_epi8(s, z), _mm_slli_si128(s, 8), s);
        s = sel(_mm_cmpeq_epi8(s, z), _mm_set1_epi8(static_cast<char>(vote)), s);
        h = _mm_cmpgt_epi8(s, z);
        vote = static_cast<std::int8_t>(_mm_extract_epi16(s, 7) >> 8);
        const int k = i + 3;
        vzt::sse2::interleave3x16(sel(h, ld(row.rH + k), ld(row.rV + k)), sel(h, ld(row.gH + k), ld(row.gV + k)),
                                  sel(h, ld(row.bH + k), ld(row.bV + k)), dst + 3 * i);
    } else {
        __m128i s = _mm_add_epi16(_mm_add_epi16(ld(hu + i), ld(hu + i + 1)), ld(hu + i + 2));
        s = _mm_add_epi16(s, _mm_add_epi16(_mm_add_epi16(ld(hc + i), ld(hc + i + 1)), ld(hc + i + 2)));
        s = _mm_add_epi16(s, _mm_add_epi16(_mm_add_epi16(ld(hd + i), ld(hd + i + 1)), ld(hd + i + 2)));
        s = sel(_mm_cmpeq_epi16(s, z), _mm_slli_si128(s, 2), s);
        s = sel(_mm_cmpeq_epi16(s, z), _mm_slli_si128(s, 4), s);
        s = sel(_mm_cmpeq_epi16(s, z), _mm_slli_si128(s, 8), s);
        s = sel(_mm_cmpeq_epi16(s, z), _mm_set1_epi16(static_cast<short>(vote)), s);
        h = _mm_cmpgt_epi16(s, z);
        vote = static_cast<std::int16_t>(_mm_extract_epi16(s, 7));
        const int k = i + 3;
        sse2::interleave3x8_16u(sel(h, ld(row.rH + k), ld(row.rV + k)), sel(h, ld(row.gH + k), ld(row.gV + k)),
                                sel(h, ld(row.bH + k), ld(row.bV + k)), dst + 3 * i);
    }
    return vote;
}

#define VZT_AHD_STAGES(T)                                                                                        \
    template int rowGreenAHD_sse2<T, false>(const AhdFrame<T>&, const T* const[5], int, int, T*, T*);             \
    template int rowGreenAHD_sse2<T, true>(const AhdFrame<T>&, const T* const[5], int, int, T*, T*);              \
    template int rowColorAHD_sse2<T, false, false>(const AhdFrame<T>&, const AhdRow<T>&, const AhdRow<T>&,        \
                                                   const AhdRow<T>&);                                            \
    template int rowColorAHD_sse2<T, false, true>(const AhdFrame<T>&, const AhdRow<T>&, const AhdRow<T>&,         \
                                                  const AhdRow<T>&);                                             \
    template int rowColorAHD_sse2<T, true, false>(const AhdFrame<T>&, const AhdRow<T>&, const AhdRow<T>&,         \
                                                  const AhdRow<T>&);                                             \
    template int rowColorAHD_sse2<T, true, true>(const AhdFrame<T>&, const AhdRow<T>&, const AhdRow<T>&,          \
                                                 const AhdRow<T>&);                                              \
    template int rowVoteAHD_sse2<T>(const HomogElem<T>*, const HomogElem<T>*, const HomogElem<T>*, const AhdRow<T>&, \
                                    int, int, T*);
VZT_AHD_STAGES(std::uint8_t)
VZT_AHD_STAGES(std::uint16_t)
#undef VZT_AHD_STAGES

}  // namespace vzt::bayer
