// Luma–chroma to RGB: the row driver, the kernel dispatch and the entry
// templates that the exports of inverse444.cpp and inverse420.cpp are
// tables of. An entry is (source shape, coefficient set, rounding, channel
// order, alpha rule, check order).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "frame/checks.h"
#include "frame/rows.h"
#include "lumachroma/inverse_rows.h"
#include "lumachroma/inverse_rows_sse2.h"
#include "vztkl.h"

namespace vzt {

// The one dispatch point: the vector kernel wherever the shape and the
// destination have one, else the scalar kernel.
template <InvCoefs C, InvRounding K, class S, class D>
inline void rowInverseBest(const S& s, const D* d, int width) {
    if constexpr (sse2::HasVectorRow<C, K, S, D>)
        sse2::rowInverseSse2<C, K>(s, d, width);
    else
        rowInverse<C, K>(s, d, 0, width);
}

// Walks `groups` rows (or row pairs): src(i) gives group i's source shape,
// dst(i, r) the destination of its row r.
template <InvCoefs C, InvRounding K, class Src, class Dst>
void roiYCbCrToRGB(std::ptrdiff_t groups, int width, Src src, Dst dst) {
    for (std::ptrdiff_t i = 0; i < groups; ++i) {
        const auto s = src(i);
        using S = decltype(s);
        decltype(dst(i, 0)) d[S::rows];
        for (int r = 0; r < S::rows; ++r) d[r] = dst(i, r);
        rowInverseBest<C, K>(s, d, width);
    }
}

// Where the plane pointers inside the source array are tested.
enum class CheckOrder {
    common,           // pointers and planes, then the size
    planesAfterSize,  // pointers and arrays, the size, then the planes
    sizeFirst,        // the size, then the pointers
};

// The checks of a three-plane source: pSrc and the other pointers (step
// array, destination), the planes of pSrc and the size in order Ck.
template <CheckOrder Ck, class... P>
inline Checks checkPlanarSource(const Vzt8u* const* pSrc, VztiRegionSize roi, int minWidth, const P*... others) {
    Checks c = check();
    c.notNull(pSrc, others...);
    if constexpr (Ck == CheckOrder::common) c.planes(pSrc, 3).size(roi, minWidth, 1);
    if constexpr (Ck == CheckOrder::planesAfterSize) c.size(roi, minWidth, 1).planes(pSrc, 3);
    return c;
}

template <class D>
inline D* planeRow(D* base, std::ptrdiff_t y, int step) {
    return rowAt(base, y, step);
}

// --- 4:4:4 ------------------------------------------------------------------------

// Three planes with one step to a packed destination.
template <InvCoefs C, InvRounding K, RgbOrder O, AlphaRule A, CheckOrder Ck>
VztStatus ycbcrP3ToPacked(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi,
                          Vzt8u alpha = 0) {
    return checkPlanarSource<Ck>(pSrc, roi, 1, pDst).then([&] {
        roiYCbCrToRGB<C, K>(
            roi.height, roi.width,
            [&](std::ptrdiff_t y) {
                return Planar444{planeRow(pSrc[0], y, srcStep), planeRow(pSrc[1], y, srcStep),
                                 planeRow(pSrc[2], y, srcStep)};
            },
            [&](std::ptrdiff_t y, int) { return PackedRgbOut<O, A>{planeRow(pDst, y, dstStep), alpha}; });
        return VztStatus{vztStatusOk};
    });
}

// Three planes to three planes, one step per side; the planes of both sides
// are tested after the size.
template <InvCoefs C, InvRounding K>
VztStatus ycbcrP3ToP3(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep,
                      VztiRegionSize roi) {
    return check().notNull(pSrc, pDst).size(roi).planes(pSrc, 3).planes(pDst, 3).then([&] {
        roiYCbCrToRGB<C, K>(
            roi.height, roi.width,
            [&](std::ptrdiff_t y) {
                return Planar444{planeRow(pSrc[0], y, srcStep), planeRow(pSrc[1], y, srcStep),
                                 planeRow(pSrc[2], y, srcStep)};
            },
            [&](std::ptrdiff_t y, int) {
                return PlanarRgb{planeRow(pDst[0], y, dstStep), planeRow(pDst[1], y, dstStep),
                                 planeRow(pDst[2], y, dstStep)};
            });
        return VztStatus{vztStatusOk};
    });
}

// Packed Y, Cb, Cr pixels of `Bytes` bytes to packed RGB.
template <InvCoefs C, InvRounding K, int Bytes, RgbOrder O, AlphaRule A>
VztStatus ycbcrPackedToPacked(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return check().notNull(pSrc, pDst).size(roi).then([&] {
        roiYCbCrToRGB<C, K>(
            roi.height, roi.width, [&](std::ptrdiff_t y) { return Packed444<Bytes>{planeRow(pSrc, y, srcStep)}; },
            [&](std::ptrdiff_t y, int) { return PackedRgbOut<O, A>{planeRow(pDst, y, dstStep), 0}; });
        return VztStatus{vztStatusOk};
    });
}

// --- 4:2:0 and 4:1:1 ------------------------------------------------------------

// Three planes with three steps, 4:2:0 (Shape Planes420 or Filtered420): row
// pairs over whole 2×2 blocks. A YCrCb source passes its planes as Y, Cr, Cb
// (CrSecond), so that plane 1 is Cr.
template <class Shape, bool CrSecond, InvCoefs C, InvRounding K, RgbOrder O, AlphaRule A>
VztStatus ycbcr420P3ToPacked(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                             VztiRegionSize roi, Vzt8u alpha = 0) {
    return checkPlanarSource<CheckOrder::planesAfterSize>(pSrc, roi, 1, srcStep, pDst).then([&] {
        const int pairs = roi.width / 2;
        const Vzt8u* cbPlane = pSrc[CrSecond ? 2 : 1];
        const Vzt8u* crPlane = pSrc[CrSecond ? 1 : 2];
        const int cbStep = srcStep[CrSecond ? 2 : 1], crStep = srcStep[CrSecond ? 1 : 2];
        roiYCbCrToRGB<C, K>(
            roi.height / 2, 2 * pairs,
            [&](std::ptrdiff_t i) {
                const Vzt8u* y[2] = {planeRow(pSrc[0], 2 * i, srcStep[0]), planeRow(pSrc[0], 2 * i + 1, srcStep[0])};
                const Vzt8u *cb = planeRow(cbPlane, i, cbStep), *cr = planeRow(crPlane, i, crStep);
                if constexpr (std::is_same_v<Shape, Filtered420>)
                    return Shape{{y[0], y[1]}, cb, cr, pairs};
                else
                    return Shape{{y[0], y[1]}, cb, cr};
            },
            [&](std::ptrdiff_t i, int r) { return PackedRgbOut<O, A>{planeRow(pDst, 2 * i + r, dstStep), alpha}; });
        return roundedStatus(roi, 2, 2);
    });
}

// Row-pair kernel of a luma plane and a plane of chroma pairs, 4:2:0: two
// luma rows, one chroma row, two destination rows, `pairs` column pairs.
template <bool CrFirst, InvCoefs C, InvRounding K, RgbOrder O, AlphaRule A>
void rowPair420P2(const Vzt8u* y0, const Vzt8u* y1, const Vzt8u* c, Vzt8u* d0, Vzt8u* d1, int pairs,
                  Vzt8u alpha = 0) {
    const PackedRgbOut<O, A> d[2] = {{d0, alpha}, {d1, alpha}};
    rowInverseBest<C, K>(Pairs420<CrFirst>{{y0, y1}, c}, d, 2 * pairs);
}

// Row-pair driver of the two-plane 4:2:0 sources: checks in order Ck, then
// kernel(y0, y1, c, d0, d1, pairs) for each of the height / 2 row pairs.
template <CheckOrder Ck, class Kernel>
VztStatus ycbcr420P2ToPacked(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst,
                             int dstStep, VztiRegionSize roi, Kernel kernel) {
    Checks c = check();
    if constexpr (Ck == CheckOrder::sizeFirst)
        c.size(roi).notNull(pSrcY, pSrcC, pDst);
    else
        c.notNull(pSrcY, pSrcC, pDst).size(roi);
    return c.then([&] {
        const std::ptrdiff_t rowPairs = roi.height / 2;
        for (std::ptrdiff_t i = 0; i < rowPairs; ++i)
            kernel(planeRow(pSrcY, 2 * i, srcYStep), planeRow(pSrcY, 2 * i + 1, srcYStep),
                   planeRow(pSrcC, i, srcCStep), planeRow(pDst, 2 * i, dstStep), planeRow(pDst, 2 * i + 1, dstStep),
                   roi.width / 2);
        return roundedStatus(roi, 2, 2);
    });
}

// Three planes with three steps, 4:1:1: every row, the whole region.
template <InvCoefs C, InvRounding K, RgbOrder O, AlphaRule A>
VztStatus ycbcr411P3ToPacked(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                             VztiRegionSize roi, Vzt8u alpha = 0) {
    return checkPlanarSource<CheckOrder::common>(pSrc, roi, 4, srcStep, pDst).then([&] {
        const int last = roi.width / 4 - 1;
        roiYCbCrToRGB<C, K>(
            roi.height, roi.width,
            [&](std::ptrdiff_t y) {
                return Planes411{planeRow(pSrc[0], y, srcStep[0]), planeRow(pSrc[1], y, srcStep[1]),
                                 planeRow(pSrc[2], y, srcStep[2]), last};
            },
            [&](std::ptrdiff_t y, int) { return PackedRgbOut<O, A>{planeRow(pDst, y, dstStep), alpha}; });
        return VztStatus{vztStatusOk};
    });
}

}  // namespace vzt
