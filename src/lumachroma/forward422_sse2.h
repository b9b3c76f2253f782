// Vector twins of the 4:2:2 rows whose pair chroma comes from the pair sum
// and of the 4:1:1 rows: 16 pixels (8 pairs) or 32 pixels (8 groups) per step
// on the shared forward core (exact int32 sums, the same add constants and
// shifts), then the rest of the row, lone pixel included, by the scalar row
// from the next pair or group on. Never reads or writes past the row.
#pragma once

#include <emmintrin.h>

#include "lumachroma/forward422.h"
#include "lumachroma/forward_sse2.h"

namespace vzt {
inline namespace forward422 {

// 16 source pixels from pixel x on, split into even and odd pixels.
template <class Fmt>
inline sse2::EvenOdd load16(const PackedReader<Fmt>& src, std::ptrdiff_t x) {
    return sse2::loadRgb16<Fmt::bytes, Fmt::bgr>(src.row + x * Fmt::bytes);
}
inline sse2::EvenOdd load16(const PlanarReader& src, std::ptrdiff_t x) {
    return sse2::loadPlanes16(src.r + x, src.g + x, src.b + x);
}

// Pairs j .. j + 7: luma of the first and second pixels, Cb and Cr, one per lane.
template <int Y0, int Cb, int Y1, int Cr>
inline void store8Pairs(const C2Dst<Y0, Cb, Y1, Cr>& dst, std::ptrdiff_t j, __m128i y0, __m128i y1, __m128i cb,
                        __m128i cr) {
    const auto at = [&](int k) { return k == Y0 ? y0 : k == Cb ? cb : k == Y1 ? y1 : cr; };
    // Slot bytes 0, 1 and 2, 3 as words, then the words of each slot side by side.
    const __m128i w01 = sse2::interleaveBytes(at(0), at(1));
    const __m128i w23 = sse2::interleaveBytes(at(2), at(3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst.p + 4 * j), _mm_unpacklo_epi16(w01, w23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst.p + 4 * j + 16), _mm_unpackhi_epi16(w01, w23));
}
inline void store8Pairs(const P3Dst& dst, std::ptrdiff_t j, __m128i y0, __m128i y1, __m128i cb, __m128i cr) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst.y + 2 * j), sse2::interleaveBytes(y0, y1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst.cb + j), sse2::lowBytes8(cb));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst.cr + j), sse2::lowBytes8(cr));
}

// The variant's saturation on 8 lanes. Sat::table is the identity for the
// results of coefBt601Fwd (16..240), so only the full-range limit remains.
template <Sat S>
inline __m128i store8(__m128i v) {
    if constexpr (S == Sat::range1) return sse2::limit16(v, 1, 254);
    return v;
}

template <Variant422 V, class Src, class Dst>
void rowRGBTo422_sse2(const Src& src, const Dst& dst, int width) {
    static_assert(V.chroma == PairChroma::sum, "the filtered rows have no vector twin");
    static_assert(V.sat != Sat::table || V.set.yR == coefBt601Fwd.yR, "the clamp is the identity only for BT.601");
    constexpr FwdCoefs c = V.set;
    std::ptrdiff_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const sse2::EvenOdd p = load16(src, x);
        const sse2::Rgb16 s = sse2::add(p.even, p.odd);
        const __m128i y0 = sse2::fixedSum8<c.yR, c.yG, c.yB, V.y0Add, 16>(p.even.r, p.even.g, p.even.b);
        const __m128i y1 = sse2::fixedSum8<c.yR, c.yG, c.yB, V.y1Add, 16>(p.odd.r, p.odd.g, p.odd.b);
        const __m128i cb = sse2::fixedSum8<c.cbR, c.cbG, c.cbB, V.cbAdd, 17>(s.r, s.g, s.b);
        const __m128i cr = sse2::fixedSum8<c.crR, c.crG, c.crB, V.crAdd, 17>(s.r, s.g, s.b);
        store8Pairs(dst, x / 2, store8<V.sat>(y0), store8<V.sat>(y1), store8<V.sat>(cb), store8<V.sat>(cr));
    }
    rowRGBTo422<V>(src, dst, width, x / 2);
}

// 4:1:1: the luma of 32 pixels, and the sums of their 8 groups of four
// (pair sums of neighbouring lanes added by a multiply-add with ones).
template <class Src>
void rowRGBTo411_sse2(const Src& src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr, int width) {
    constexpr FwdCoefs c = coefBt601Fwd;
    const __m128i ones = _mm_set1_epi16(1);
    std::ptrdiff_t x = 0;
    for (; x + 32 <= width; x += 32) {
        __m128i qr[2], qg[2], qb[2];
        for (int h = 0; h < 2; ++h) {
            const sse2::EvenOdd p = load16(src, x + 16 * h);
            const __m128i ye = sse2::fixedSum8<c.yR, c.yG, c.yB, kLumaRounded, 16>(p.even.r, p.even.g, p.even.b);
            const __m128i yo = sse2::fixedSum8<c.yR, c.yG, c.yB, kLumaRounded, 16>(p.odd.r, p.odd.g, p.odd.b);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(y + x + 16 * h), sse2::interleaveBytes(ye, yo));
            const sse2::Rgb16 s = sse2::add(p.even, p.odd);
            qr[h] = _mm_madd_epi16(s.r, ones);
            qg[h] = _mm_madd_epi16(s.g, ones);
            qb[h] = _mm_madd_epi16(s.b, ones);
        }
        const __m128i r = _mm_packs_epi32(qr[0], qr[1]), g = _mm_packs_epi32(qg[0], qg[1]),
                      b = _mm_packs_epi32(qb[0], qb[1]);
        const __m128i vcb = sse2::fixedSum8<c.cbR, c.cbG, c.cbB, kQuadEighth, 18>(r, g, b);
        const __m128i vcr = sse2::fixedSum8<c.crR, c.crG, c.crB, kQuadEighth, 18>(r, g, b);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cb + x / 4), sse2::lowBytes8(vcb));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cr + x / 4), sse2::lowBytes8(vcr));
    }
    rowRGBTo411(src, y, cb, cr, width, x / 4);
}

struct Sse2Rows {
    template <Variant422 V, class Src, class Dst>
    static void row(const Src& src, const Dst& dst, int width) {
        rowRGBTo422_sse2<V>(src, dst, width);
    }
    template <class Src>
    static void row411(const Src& src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr, int width) {
        rowRGBTo411_sse2(src, y, cb, cr, width);
    }
};

}  // namespace forward422

// The vector row of vztiRGBToYCbCr422_8u_C3C2R.
inline void rowRGBToYCbCr422_8u_C3C2_sse2(const std::uint8_t* src, std::uint8_t* dst, int width) {
    rowPackedToC2<kBt601Half, PackedReader<RgbC3>, YCbCr422C2, Sse2Rows>(src, dst, width);
}

}  // namespace vzt
