// SSE2 twins of the 4:1:1 chroma rules (sampling.h): blocks of 16 4:1:1
// chroma samples, taken from or spread to 32 samples of the other sampling
// with byte masks, packs and unpacks; the rest of a row by the scalar rule.
#pragma once

#include <emmintrin.h>

#include "lumachroma/sampling/sampling.h"
#include "lumachroma/sampling/sampling_sse2.h"

namespace vzt::sampling {
namespace sse2 {

// The even-indexed (Odd = false) or odd-indexed bytes of a, then of b.
template <bool Odd>
[[gnu::always_inline]] inline __m128i pickBytes(__m128i a, __m128i b) {
    if constexpr (Odd) return _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
    const __m128i lowMask = _mm_set1_epi16(0x00FF);
    return _mm_packus_epi16(_mm_and_si128(a, lowMask), _mm_and_si128(b, lowMask));
}

// 32 chroma samples of each component at sample j, for any layout.
template <class Side>
[[gnu::always_inline]] inline void loadChroma32(const Rows<const Vzt8u>& r, std::ptrdiff_t j, __m128i* cb,
                                                __m128i* cr) {
    Io<Side>::loadChroma(r, j, cb[0], cr[0]);
    Io<Side>::loadChroma(r, j + 16, cb[1], cr[1]);
}
template <class Side>
[[gnu::always_inline]] inline void storeChroma32(const Rows<Vzt8u>& r, std::ptrdiff_t j, const __m128i* cb,
                                                 const __m128i* cr) {
    Io<Side>::storeChroma(r, j, cb[0], cr[0]);
    Io<Side>::storeChroma(r, j + 16, cb[1], cr[1]);
}

}  // namespace sse2

// Twin of rowChroma422To411, between layouts without packed groups.
template <class S, class D>
inline void rowChroma422To411Sse2(Rows<const Vzt8u> s, Rows<Vzt8u> d, std::ptrdiff_t q) {
    const std::ptrdiff_t j = sse2::forBlocks(q, [&](std::ptrdiff_t k) {
        __m128i cb[2], cr[2];
        sse2::loadChroma32<S>(s, 2 * k, cb, cr);
        sse2::Io<D>::storeChroma(d, k, sse2::pickBytes<false>(cb[0], cb[1]), sse2::pickBytes<false>(cr[0], cr[1]));
    });
    rowChroma422To411<S, D>(sse2::advance<S>(s, 0, 2 * j), sse2::advance<D>(d, 0, j), q - j);
}

// Twin of rowChroma411To422, between layouts without packed groups.
template <class S, class D>
inline void rowChroma411To422Sse2(Rows<const Vzt8u> s, Rows<Vzt8u> d, std::ptrdiff_t q) {
    const std::ptrdiff_t j = sse2::forBlocks(q, [&](std::ptrdiff_t k) {
        __m128i cb, cr;
        sse2::Io<S>::loadChroma(s, k, cb, cr);
        const __m128i cb2[2] = {_mm_unpacklo_epi8(cb, cb), _mm_unpackhi_epi8(cb, cb)};
        const __m128i cr2[2] = {_mm_unpacklo_epi8(cr, cr), _mm_unpackhi_epi8(cr, cr)};
        sse2::storeChroma32<D>(d, 2 * k, cb2, cr2);
    });
    rowChroma411To422<S, D>(sse2::advance<S>(s, 0, j), sse2::advance<D>(d, 0, 2 * j), q - j);
}

// Twin of rowChroma411To420.
template <class S, class D>
inline void rowChroma411To420Sse2(Rows<const Vzt8u> s0, Rows<const Vzt8u> s1, Rows<Vzt8u> d, std::ptrdiff_t q) {
    const std::ptrdiff_t j = sse2::forBlocks(q, [&](std::ptrdiff_t k) {
        __m128i cb0, cr0, cb1, cr1;
        sse2::Io<S>::loadChroma(s0, k, cb0, cr0);
        sse2::Io<S>::loadChroma(s1, k, cb1, cr1);
        const __m128i cb[2] = {_mm_unpacklo_epi8(cb0, cb1), _mm_unpackhi_epi8(cb0, cb1)};
        const __m128i cr[2] = {_mm_unpacklo_epi8(cr0, cr1), _mm_unpackhi_epi8(cr0, cr1)};
        sse2::storeChroma32<D>(d, 2 * k, cb, cr);
    });
    rowChroma411To420<S, D>(sse2::advance<S>(s0, 0, j), sse2::advance<S>(s1, 0, j), sse2::advance<D>(d, 0, 2 * j),
                            q - j);
}

// Twin of rowChroma420To411.
template <class S, class D>
inline void rowChroma420To411Sse2(Rows<const Vzt8u> s, Rows<Vzt8u> d, std::ptrdiff_t q, int parity) {
    const auto blocks = [&]<bool Odd>() {
        return sse2::forBlocks(q, [&](std::ptrdiff_t k) {
            __m128i cb[2], cr[2];
            sse2::loadChroma32<S>(s, 2 * k, cb, cr);
            sse2::Io<D>::storeChroma(d, k, sse2::pickBytes<Odd>(cb[0], cb[1]), sse2::pickBytes<Odd>(cr[0], cr[1]));
        });
    };
    const std::ptrdiff_t j = parity ? blocks.template operator()<true>() : blocks.template operator()<false>();
    rowChroma420To411<S, D>(sse2::advance<S>(s, 0, 2 * j), sse2::advance<D>(d, 0, j), q - j, parity);
}

// Twin of rowSample422To411 from packed groups: two blocks of 16 pairs give
// 64 luma samples and, of their 32 chroma samples, the even ones.
template <class S, class D>
inline void rowSample422To411Sse2(Rows<const Vzt8u> s, Rows<Vzt8u> d, std::ptrdiff_t q) {
    static_assert(S::kind == Kind::packed && D::kind != Kind::packed, "packed source");
    const std::ptrdiff_t j = sse2::forBlocks(q, [&](std::ptrdiff_t k) {
        sse2::Block b0, b1;
        sse2::Io<S>::loadBlock(s, 2 * k, b0);
        sse2::Io<S>::loadBlock(s, 2 * k + 16, b1);
        sse2::Io<D>::storeLuma(d.y, 4 * k, b0.y0, b0.y1);
        sse2::Io<D>::storeLuma(d.y, 4 * k + 32, b1.y0, b1.y1);
        sse2::Io<D>::storeChroma(d, k, sse2::pickBytes<false>(b0.cb, b1.cb), sse2::pickBytes<false>(b0.cr, b1.cr));
    });
    rowSample422To411<S, D>(sse2::advance<S>(s, 4 * j, 2 * j), sse2::advance<D>(d, 4 * j, j), q - j);
}

// Twin of rowSample411To422 into packed groups: 16 chroma samples, each
// doubled, with 64 luma samples make two blocks.
template <class S, class D>
inline void rowSample411To422Sse2(Rows<const Vzt8u> s, Rows<Vzt8u> d, std::ptrdiff_t q) {
    static_assert(S::kind != Kind::packed && D::kind == Kind::packed, "packed destination");
    const std::ptrdiff_t j = sse2::forBlocks(q, [&](std::ptrdiff_t k) {
        __m128i cb, cr;
        sse2::Io<S>::loadChroma(s, k, cb, cr);
        sse2::Block b;
        sse2::Io<S>::loadLuma(s.y, 4 * k, b.y0, b.y1);
        b.cb = _mm_unpacklo_epi8(cb, cb);
        b.cr = _mm_unpacklo_epi8(cr, cr);
        sse2::Io<D>::storeBlock(d, 2 * k, b);
        sse2::Io<S>::loadLuma(s.y, 4 * k + 32, b.y0, b.y1);
        b.cb = _mm_unpackhi_epi8(cb, cb);
        b.cr = _mm_unpackhi_epi8(cr, cr);
        sse2::Io<D>::storeBlock(d, 2 * k + 16, b);
    });
    rowSample411To422<S, D>(sse2::advance<S>(s, 4 * j, j), sse2::advance<D>(d, 4 * j, 2 * j), q - j);
}

}  // namespace vzt::sampling
