// YCbCr 4:4:4 to RGB/BGR: each export is one entry over the templates of inverse.h.
#include "lumachroma/ac4_inverse_sse2.h"
#include "lumachroma/inverse.h"
#include "vzt_impl_decls.h"

namespace vzt::impl {

using enum RgbOrder;
using enum AlphaRule;
using enum CheckOrder;

// At 4:4:4 the three planes have the same width, so a single srcStep serves them all, where the
// subsampled planar exports take an array of steps.
VztStatus vztiYCbCrToBGR_709CSC_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                         VztiRegionSize roi) {
    return ycbcrP3ToPacked<coefBt709Inv, roundHalfUp, bgr, none, common>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCbCrToBGR_709CSC_8u_P3C4R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                         VztiRegionSize roi, Vzt8u alpha) {
    return ycbcrP3ToPacked<coefBt709Inv, roundHalfUp, bgr, fill, common>(pSrc, srcStep, pDst, dstStep, roi, alpha);
}
VztStatus vztiYCbCrToBGR_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                  VztiRegionSize roi) {
    // The planar to packed exports without 709 in their name use coefBt601InvB; the planar to
    // planar export at the end uses coefBt601Inv, so their bytes may differ for the same source.
    return ycbcrP3ToPacked<coefBt601InvB, roundHalfUp, bgr, none, common>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCbCrToBGR_8u_P3C4R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                  VztiRegionSize roi, Vzt8u alpha) {
    return ycbcrP3ToPacked<coefBt601InvB, roundHalfUp, bgr, fill, common>(pSrc, srcStep, pDst, dstStep, roi, alpha);
}
VztStatus vztiYCbCrToRGB_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    // Byte 3 of a destination pixel is never written: its own vector row.
    return check().notNull(pSrc, pDst).size(roi).then([&] {
        // The planes follow the callable and reach it as s and d in that order; the third argument
        // is not needed. Capturing by reference works because the rows are converted before this
        // function returns.
        forEachRow(
            roi.height,
            [&](const Vzt8u* s, Vzt8u* d, std::ptrdiff_t) { rowYCbCrAC4ToAC4_sse2<coefBt601Inv, roundDown, rgb>(s, d, roi.width); },
            plane(pSrc, srcStep), plane(pDst, dstStep));
        return VztStatus{vztStatusOk};
    });
}
VztStatus vztiYCbCrToRGB_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    // The 3 is the number of bytes per source pixel.
    return ycbcrPackedToPacked<coefBt601InvB, roundHalfUp, 3, rgb, none>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCbCrToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                  VztiRegionSize roi) {
    return ycbcrP3ToPacked<coefBt601InvB, roundHalfUp, rgb, none, common>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCbCrToRGB_8u_P3C4R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                  VztiRegionSize roi, Vzt8u alpha) {
    // planesAfterSize replaces the common order of the other planar to packed exports here, so a
    // call with both a bad size and a null plane may return a different error than its
    // three-channel twin.
    return ycbcrP3ToPacked<coefBt601InvB, roundHalfUp, rgb, fill, planesAfterSize>(pSrc, srcStep, pDst, dstStep,
                                                                                   roi, alpha);
}
VztStatus vztiYCbCrToRGB_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep,
                                VztiRegionSize roi) {
    // No channel order or alpha rule is given, because R, G and B go to separate planes, which
    // share dstStep.
    return ycbcrP3ToP3<coefBt601Inv, roundHalfUp>(pSrc, srcStep, pDst, dstStep, roi);
}

}  // namespace vzt::impl
