// 4:2:2 and CbYCr 4:2:2 to RGB/BGR: the sixteen exports as table entries
// over three row drivers (packed to packed, packed to planes, planes to
// packed) and the row kernels of inverse422.h / inverse422_sse2.h.
#include "lumachroma/inverse422.h"

#include "frame/checks.h"
#include "frame/rows.h"
#include "lumachroma/inverse422_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt::inv422 {
namespace {

// The arithmetic of each export group.
using Bt601HalfUp = Inverse<coefBt601Inv, roundHalfUp>;
using Bt601Less1 = Inverse<coefBt601Inv, roundSmallNegative>;
using Bt601BHalfUp = Inverse<coefBt601InvB, roundHalfUp>;
using Bt709FullHalfUp = Inverse<coefBt709FullInv, roundHalfUp>;

using BGR3 = PackedDst<RgbOrder::bgr, AlphaRule::none>;
using RGB3 = PackedDst<RgbOrder::rgb, AlphaRule::none>;
using BGR4 = PackedDst<RgbOrder::bgr, AlphaRule::fill>;
using RGB4 = PackedDst<RgbOrder::rgb, AlphaRule::fill>;

// The one place that picks the kernel a row is converted with: the SSE2 twin
// of row422 (SSE2 is part of every x86-64 processor).
template <class Inv, class Src, class Dst>
inline void rowKernel422(const Src& s, const Dst& d, int width) {
    // A row is split in three: steps of 16 pixels in SSE2, then the remaining whole pairs, then an
    // odd pixel if the source converts one. At width 37 the vector loop does pixels 0 to 31, pairs
    // 16 and 17 give pixels 32 to 35, and pixel 36 is the odd one. The last two parts use the
    // scalar formula, so both paths must give equal bytes or a seam would show.
    row422Sse2<Inv>(s, d, width);
}

// Row kernels of the three shapes, over the variant's arithmetic and layouts.
template <class Inv, Order422 In, class Dst>
void rowPacked422ToPacked(const Vzt8u* src, Vzt8u* dst, int width, Vzt8u alpha) {
    // An odd last pixel has only two source bytes, so its missing chroma is taken from the pair
    // before. At width 5 in YCbCr order, pixel 4 reads luma from byte 8, Cb from byte 9 and Cr
    // from byte 7; at width 1 its single chroma byte serves as both. Three-byte layouts ignore
    // alpha.
    rowKernel422<Inv>(Packed422Src<In>{src}, Dst{dst, alpha}, width);
}
template <Order422 In>
void rowPacked422ToPlanes(const Vzt8u* src, Vzt8u* r, Vzt8u* g, Vzt8u* b, int width) {
    // The arithmetic is fixed to Bt601Less1, while the packed outputs of the same sources use
    // Bt601HalfUp. Planar and packed results may therefore differ in rounding.
    rowKernel422<Bt601Less1>(Packed422Src<In>{src}, PlanarDst{r, g, b}, width);
}
template <class Dst>
void rowPlanes422ToPacked(const Vzt8u* y, const Vzt8u* cb, const Vzt8u* cr, Vzt8u* dst, int width) {
    // The planar source converts width / 2 pairs, so width 5 writes pixels 0 to 3. The 0 is an
    // unused alpha for BGR3 and RGB3; a four-byte layout here would get alpha 0 in its pixels.
    rowKernel422<Bt601Less1>(Planar422Src{y, cb, cr}, Dst{dst, 0}, width);
}

using PackedRow = void (*)(const Vzt8u*, Vzt8u*, int, Vzt8u);
using ToPlanesRow = void (*)(const Vzt8u*, Vzt8u*, Vzt8u*, Vzt8u*, int);
using FromPlanesRow = void (*)(const Vzt8u*, const Vzt8u*, const Vzt8u*, Vzt8u*, int);

// Row drivers: each row's addresses by the caller's steps.
template <PackedRow Row>
void roiPacked422ToPacked(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi, Vzt8u alpha) {
    const Plane<const Vzt8u> src = plane(pSrc, srcStep);
    const Plane<Vzt8u> dst = plane(pDst, dstStep);
    // Row is a template argument, so the kernel is fixed at compile time for each driver instance.
    for (std::ptrdiff_t i = 0; i < roi.height; ++i) Row(src.row(i), dst.row(i), roi.width, alpha);
}
template <ToPlanesRow Row>
void roiPacked422ToPlanes(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize roi) {
    const Plane<const Vzt8u> src = plane(pSrc, srcStep);
    // The three destination planes share one step, unlike the planar sources below, which have a
    // step of their own per plane.
    const Plane<Vzt8u> r = plane(pDst[0], dstStep), g = plane(pDst[1], dstStep), b = plane(pDst[2], dstStep);
    for (std::ptrdiff_t i = 0; i < roi.height; ++i) Row(src.row(i), r.row(i), g.row(i), b.row(i), roi.width);
}
template <FromPlanesRow Row>
void roiPlanes422ToPacked(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                          VztiRegionSize roi) {
    // 4:2:2 halves the chroma across but not down, so row i of the luma goes with row i of both
    // chroma planes. Their separate steps let the half-width planes have a smaller pitch.
    const Plane<const Vzt8u> y = plane(pSrc[0], srcStep[0]), cb = plane(pSrc[1], srcStep[1]),
                             cr = plane(pSrc[2], srcStep[2]);
    const Plane<Vzt8u> dst = plane(pDst, dstStep);
    for (std::ptrdiff_t i = 0; i < roi.height; ++i) Row(y.row(i), cb.row(i), cr.row(i), dst.row(i), roi.width);
}

using PackedRoi = void (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize, Vzt8u);
using ToPlanesRoi = void (*)(const Vzt8u*, int, Vzt8u* const[3], int, VztiRegionSize);
using FromPlanesRoi = void (*)(const Vzt8u* const[3], const int[3], Vzt8u*, int, VztiRegionSize);

// The row kernels and drivers of the exports: the variant table.
constexpr PackedRow rowYCrCb422ToBGR_8u_C2C3 = rowPacked422ToPacked<Bt601HalfUp, orderYCrCb422, BGR3>;
// These pointers must stay constexpr, because the roi entries further down take them as template
// arguments.
constexpr PackedRow rowYCrCb422ToBGR_8u_C2C4 = rowPacked422ToPacked<Bt601HalfUp, orderYCrCb422, BGR4>;
constexpr PackedRow rowYCrCb422ToRGB_8u_C2C3 = rowPacked422ToPacked<Bt601HalfUp, orderYCrCb422, RGB3>;
constexpr PackedRow rowYCrCb422ToRGB_8u_C2C4 = rowPacked422ToPacked<Bt601HalfUp, orderYCrCb422, RGB4>;
constexpr ToPlanesRow rowYCbCr422ToRGB_8u_C2P3 = rowPacked422ToPlanes<orderYCbCr422>;
constexpr ToPlanesRow rowYCrCb422ToRGB_8u_C2P3 = rowPacked422ToPlanes<orderYCrCb422>;

// Joins a row kernel to its driver in one step, for the variants that have no named row constant.
template <class Inv, Order422 In, class Dst>
constexpr PackedRoi packedRoi = roiPacked422ToPacked<rowPacked422ToPacked<Inv, In, Dst>>;

constexpr PackedRoi roiCbYCr422ToBGR_709HDTV_8u_C2C3 = packedRoi<Bt709FullHalfUp, orderCbYCr422, BGR3>;
constexpr PackedRoi roiCbYCr422ToBGR_709HDTV_8u_C2C4 = packedRoi<Bt709FullHalfUp, orderCbYCr422, BGR4>;
// The plain CbYCr entries use coefBt601InvB, while the YCbCr and YCrCb ones use coefBt601Inv, so
// reordering the bytes of a source and calling the other export need not give identical pixels.
constexpr PackedRoi roiCbYCr422ToBGR_8u_C2C4 = packedRoi<Bt601BHalfUp, orderCbYCr422, BGR4>;
constexpr PackedRoi roiCbYCr422ToRGB_8u_C2C3 = packedRoi<Bt601BHalfUp, orderCbYCr422, RGB3>;
constexpr PackedRoi roiYCbCr422ToBGR_8u_C2C3 = packedRoi<Bt601HalfUp, orderYCbCr422, BGR3>;
constexpr PackedRoi roiYCbCr422ToBGR_8u_C2C4 = packedRoi<Bt601HalfUp, orderYCbCr422, BGR4>;
constexpr PackedRoi roiYCbCr422ToRGB_8u_C2C3 = packedRoi<Bt601HalfUp, orderYCbCr422, RGB3>;
constexpr PackedRoi roiYCbCr422ToRGB_8u_C2C4 = packedRoi<Bt601HalfUp, orderYCbCr422, RGB4>;
constexpr PackedRoi roiYCrCb422ToBGR_8u_C2C3 = roiPacked422ToPacked<rowYCrCb422ToBGR_8u_C2C3>;
constexpr PackedRoi roiYCrCb422ToBGR_8u_C2C4 = roiPacked422ToPacked<rowYCrCb422ToBGR_8u_C2C4>;
constexpr PackedRoi roiYCrCb422ToRGB_8u_C2C3 = roiPacked422ToPacked<rowYCrCb422ToRGB_8u_C2C3>;
constexpr PackedRoi roiYCrCb422ToRGB_8u_C2C4 = roiPacked422ToPacked<rowYCrCb422ToRGB_8u_C2C4>;
constexpr ToPlanesRoi roiYCbCr422ToRGB_8u_C2P3 = roiPacked422ToPlanes<rowYCbCr422ToRGB_8u_C2P3>;
constexpr ToPlanesRoi roiYCrCb422ToRGB_8u_C2P3 = roiPacked422ToPlanes<rowYCrCb422ToRGB_8u_C2P3>;
constexpr FromPlanesRoi roiYCbCr422ToBGR_8u_P3C3 = roiPlanes422ToPacked<rowPlanes422ToPacked<BGR3>>;
constexpr FromPlanesRoi roiYCbCr422ToRGB_8u_P3C3 = roiPlanes422ToPacked<rowPlanes422ToPacked<RGB3>>;

// Packed pairs to packed pixels: pointers, then the size.
template <PackedRoi Roi, int MinWidth>
VztStatus packedToPacked(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi, Vzt8u alpha) {
    // The conversion sits in the callable handed to then, so that no row is touched before the
    // pointers and size have been tested.
    return check().notNull(pSrc, pDst).size(roi, MinWidth, 1).then([&] {
        Roi(pSrc, srcStep, pDst, dstStep, roi, alpha);
        return vztStatusOk;
    });
}

// Packed pairs to three planes R, G, B sharing one step: the size is tested
// before the plane pointers.
template <ToPlanesRoi Roi>
VztStatus packedToPlanes(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize roi) {
    // The array pDst has to be tested before planes, which looks at its three elements.
    return check().notNull(pSrc, pDst).size(roi).planes(pDst, 3).then([&] {
        Roi(pSrc, srcStep, pDst, dstStep, roi);
        return vztStatusOk;
    });
}

// Three planes Y, Cb, Cr to packed pixels: every pointer, then the size;
// whole pairs only, an odd last column is left unwritten.
template <FromPlanesRoi Roi>
VztStatus planesToPacked(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                         VztiRegionSize roi) {
    // srcStep is an array here, so it is tested for null as well; the driver reads its three
    // entries.
    return check().notNull(pSrc, srcStep, pDst).planes(pSrc, 3).size(roi, 2, 1).then([&] {
        Roi(pSrc, srcStep, pDst, dstStep, roi);
        return vztStatusOk;
    });
}

}  // namespace
}  // namespace vzt::inv422

namespace vzt::impl {

// Each export: vzti<F>R over the driver roi<F>, with its check order and
// minimum width.
#define VZT_PACKED_TO_C3(F, minWidth)                                                                           \
    VztStatus vzti##F##R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize) { \
        return inv422::packedToPacked<inv422::roi##F, minWidth>(pSrc, srcStep, pDst, dstStep, regionSize, 0);   \
    }
// F is pasted into both names, so an entry needs a matching roi constant or it will not compile:
// YCbCr422ToBGR_8u_C2C4 defines vztiYCbCr422ToBGR_8u_C2C4R over roiYCbCr422ToBGR_8u_C2C4.
#define VZT_PACKED_TO_C4(F, minWidth)                                                                             \
    VztStatus vzti##F##R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize,     \
                         Vzt8u alpha) {                                                                           \
        return inv422::packedToPacked<inv422::roi##F, minWidth>(pSrc, srcStep, pDst, dstStep, regionSize, alpha); \
    }
#define VZT_PACKED_TO_PLANES(F)                                                                  \
    VztStatus vzti##F##R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep,      \
                         VztiRegionSize regionSize) {                                            \
        return inv422::packedToPlanes<inv422::roi##F>(pSrc, srcStep, pDst, dstStep, regionSize); \
    }
// Takes no minimum width, since planesToPacked itself asks for 2, the smallest width that holds a
// pair.
#define VZT_PLANES_TO_PACKED(F)                                                                      \
    VztStatus vzti##F##R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, \
                         VztiRegionSize regionSize) {                                                \
        return inv422::planesToPacked<inv422::roi##F>(pSrc, srcStep, pDst, dstStep, regionSize);     \
    }

// The second argument is the smallest accepted width. It is 2 for the packed YCbCr to BGR entries
// but 1 for their RGB twins, so a one-pixel-wide region fails the size test in the former and is
// converted in the latter.
VZT_PACKED_TO_C3(CbYCr422ToBGR_709HDTV_8u_C2C3, 1)
VZT_PACKED_TO_C4(CbYCr422ToBGR_709HDTV_8u_C2C4, 1)
VZT_PACKED_TO_C4(CbYCr422ToBGR_8u_C2C4, 1)
VZT_PACKED_TO_C3(CbYCr422ToRGB_8u_C2C3, 1)
VZT_PACKED_TO_C3(YCbCr422ToBGR_8u_C2C3, 2)
VZT_PACKED_TO_C4(YCbCr422ToBGR_8u_C2C4, 2)
VZT_PLANES_TO_PACKED(YCbCr422ToBGR_8u_P3C3)
VZT_PACKED_TO_C3(YCbCr422ToRGB_8u_C2C3, 1)
VZT_PACKED_TO_C4(YCbCr422ToRGB_8u_C2C4, 1)
VZT_PACKED_TO_PLANES(YCbCr422ToRGB_8u_C2P3)
VZT_PLANES_TO_PACKED(YCbCr422ToRGB_8u_P3C3)
VZT_PACKED_TO_C3(YCrCb422ToBGR_8u_C2C3, 1)
VZT_PACKED_TO_C4(YCrCb422ToBGR_8u_C2C4, 1)
VZT_PACKED_TO_C3(YCrCb422ToRGB_8u_C2C3, 1)
VZT_PACKED_TO_C4(YCrCb422ToRGB_8u_C2C4, 1)
VZT_PACKED_TO_PLANES(YCrCb422ToRGB_8u_C2P3)

#undef VZT_PACKED_TO_C3
#undef VZT_PACKED_TO_C4
#undef VZT_PACKED_TO_PLANES
#undef VZT_PLANES_TO_PACKED

}  // namespace vzt::impl
