// Field-wise vertical chroma filters of the interlaced 4:2:2 ⇄ 4:2:0
// conversions: every output chroma row is a two-tap blend of two input
// chroma rows of its own field, d = (wa·a + wb·b + 2^shift / 2) >> shift with
// wa + wb = 2^shift, so no result leaves 0..255. A copied row is the blend
// {1, 0, 0}.
#pragma once

#include <emmintrin.h>

#include <cstddef>

#include "lumachroma/sampling/sampling.h"
#include "lumachroma/sampling/sampling_sse2.h"
#include "vztkl.h"

namespace vzt::sampling {

struct Taps {
    int wa, wb, shift;
};
inline constexpr Taps tapsCopy{1, 0, 0};
inline constexpr Taps taps31{3, 1, 2}, taps13{1, 3, 2};                        // 4:2:2 to 4:2:0
inline constexpr Taps taps53{5, 3, 3}, taps71{7, 1, 3}, taps17{1, 7, 3}, taps35{3, 5, 3};  // 4:2:0 to 4:2:2

// d[k·DS] = blend of a[k·SS] and b[k·SS], k < n.
template <int SS, int DS>
inline void rowBlend(const Vzt8u* a, const Vzt8u* b, Vzt8u* d, std::ptrdiff_t n, Taps t) {
    const int round = (1 << t.shift) >> 1;
    for (std::ptrdiff_t k = 0; k < n; ++k)
        d[k * DS] = static_cast<Vzt8u>((t.wa * a[k * SS] + t.wb * b[k * SS] + round) >> t.shift);
}

// Both chroma components of one output row from the chroma of rows a and b.
template <class S, class D>
inline void rowInterlaceChroma(const Rows<const Vzt8u>& a, const Rows<const Vzt8u>& b, const Rows<Vzt8u>& d,
                               std::ptrdiff_t n, Taps t) {
    rowBlend<S::cStride, D::cStride>(a.cb, b.cb, d.cb, n, t);
    rowBlend<S::cStride, D::cStride>(a.cr, b.cr, d.cr, n, t);
}

// A packed output row: its 2n luma samples (from row a) and its chroma.
template <class S, class D>
inline void rowInterlacePacked(const Rows<const Vzt8u>& a, const Rows<const Vzt8u>& b, const Rows<Vzt8u>& d,
                               std::ptrdiff_t n, Taps t) {
    rowLuma<S, D>(a.y, d.y, 2 * n);
    rowInterlaceChroma<S, D>(a, b, d, n, t);
}

namespace sse2 {

// The taps in 16-bit lanes.
struct TapLanes {
    explicit TapLanes(Taps t)
        : wa(_mm_set1_epi16(static_cast<short>(t.wa))), wb(_mm_set1_epi16(static_cast<short>(t.wb))),
          round(_mm_set1_epi16(static_cast<short>((1 << t.shift) >> 1))), shift(_mm_cvtsi32_si128(t.shift)) {}
    __m128i wa, wb, round, shift;
};

// 16 blends in 16-bit lanes (at most 8·255 + 4: no overflow).
[[gnu::always_inline]] inline __m128i blend16(__m128i a, __m128i b, const TapLanes& t) {
    const __m128i zero = _mm_setzero_si128();
    const auto half = [&](__m128i x, __m128i y) {
        const __m128i s = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, t.wa), _mm_mullo_epi16(y, t.wb)), t.round);
        return _mm_srl_epi16(s, t.shift);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)),
                            half(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
}

// 16 chroma samples of each component at j, for any layout.
template <class Side>
[[gnu::always_inline]] inline void loadCbCr(const Rows<const Vzt8u>& r, std::ptrdiff_t j, __m128i& cb, __m128i& cr) {
    if constexpr (Side::kind == Kind::packed) {
        Block b;
        Io<Side>::loadBlock(r, j, b);
        cb = b.cb;
        cr = b.cr;
    } else {
        Io<Side>::loadChroma(r, j, cb, cr);
    }
}

}  // namespace sse2

// Twin of rowInterlaceChroma, for a destination without packed groups.
template <class S, class D>
inline void rowInterlaceChromaSse2(Rows<const Vzt8u> a, Rows<const Vzt8u> b, Rows<Vzt8u> d, std::ptrdiff_t n,
                                   Taps t) {
    const sse2::TapLanes lanes(t);
    const std::ptrdiff_t j = sse2::forBlocks(n, [&](std::ptrdiff_t k) {
        __m128i acb, acr, bcb, bcr;
        sse2::loadCbCr<S>(a, k, acb, acr);
        sse2::loadCbCr<S>(b, k, bcb, bcr);
        sse2::Io<D>::storeChroma(d, k, sse2::blend16(acb, bcb, lanes), sse2::blend16(acr, bcr, lanes));
    });
    rowInterlaceChroma<S, D>(sse2::advance<S>(a, 0, j), sse2::advance<S>(b, 0, j), sse2::advance<D>(d, 0, j), n - j, t);
}

// Twin of rowInterlacePacked, from planes into packed groups.
template <class S, class D>
inline void rowInterlacePackedSse2(Rows<const Vzt8u> a, Rows<const Vzt8u> b, Rows<Vzt8u> d, std::ptrdiff_t n,
                                   Taps t) {
    static_assert(S::kind != Kind::packed && D::kind == Kind::packed, "planes to packed groups");
    const sse2::TapLanes lanes(t);
    const std::ptrdiff_t j = sse2::forBlocks(n, [&](std::ptrdiff_t k) {
        __m128i acb, acr, bcb, bcr;
        sse2::Io<S>::loadChroma(a, k, acb, acr);
        sse2::Io<S>::loadChroma(b, k, bcb, bcr);
        sse2::Block blk;
        sse2::Io<S>::loadLuma(a.y, 2 * k, blk.y0, blk.y1);
        blk.cb = sse2::blend16(acb, bcb, lanes);
        blk.cr = sse2::blend16(acr, bcr, lanes);
        sse2::Io<D>::storeBlock(d, k, blk);
    });
    rowInterlacePacked<S, D>(sse2::advance<S>(a, 2 * j, j), sse2::advance<S>(b, 2 * j, j),
                             sse2::advance<D>(d, 2 * j, j), n - j, t);
}

}  // namespace vzt::sampling
