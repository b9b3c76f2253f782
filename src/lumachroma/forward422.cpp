// RGB/BGR to 4:2:2: packed YCbCr, YCrCb and CbYCr, and three planes.
#include "lumachroma/forward422.h"

#include "vzt_impl_decls.h"

namespace vzt::impl {

using Src = const Vzt8u*;
using Dst = Vzt8u*;
using Roi = VztiRegionSize;

VztStatus vztiBGRToCbYCr422_709HDTV_8u_AC4C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowPackedToC2<kFull709CbYCr, PackedReader<BgrC4>, CbYCr422C2>, 1>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToCbYCr422_709HDTV_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowPackedToC2<kFull709CbYCr, PackedReader<BgrC3>, CbYCr422C2>, 1>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToCbYCr422_8u_AC4C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowPackedToC2<kBt601CbYCr, PackedReader<BgrC4>, CbYCr422C2>, 1>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCbCr422_8u_AC4C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowPackedToC2<kBt601Eighth, PackedReader<BgrC4>, YCbCr422C2>, 2>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCbCr422_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowPackedToC2<kBt601Eighth, PackedReader<BgrC3>, YCbCr422C2>, 2>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToCbYCr422Gamma_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowPackedToC2<kBt601Filtered, GammaRgbC3Reader, CbYCr422C2>, 1>(pSrc, srcStep, pDst, dstStep,
                                                                                   roi);
}
VztStatus vztiRGBToCbYCr422_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowPackedToC2<kBt601Filtered, PackedReader<RgbC3>, CbYCr422C2>, 1>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToYCbCr422_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowRGBToYCbCr422_8u_C3C2_sse2, 1>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToYCrCb422_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowPackedToC2<kBt601Half, PackedReader<RgbC3>, YCrCb422C2>, 1>(pSrc, srcStep, pDst, dstStep, roi);
}

VztStatus vztiBGRToYCbCr422_8u_AC4P3R(Src pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], Roi roi) {
    return roiPackedToP3<rowPackedToP3<kBt601Eighth, PackedReader<BgrC4>>, 2, 1>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCbCr422_8u_C3P3R(Src pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], Roi roi) {
    return roiPackedToP3<rowPackedToP3<kBt601Eighth, PackedReader<BgrC3>>, 2, 1>(pSrc, srcStep, pDst, dstStep, roi);
}
// This one tests the plane pointers after the size, and leaves the last
// column of an odd width unwritten.
VztStatus vztiRGBToYCbCr422_8u_C3P3R(Src pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], Roi roi) {
    return roiPackedToP3<rowPackedToP3<kBt601EighthNoLone, PackedReader<RgbC3>>, 2, 1, PlaneCheck::afterSize>(pSrc, srcStep, pDst,
                                                                                               dstStep, roi);
}

VztStatus vztiRGBToYCbCr422_8u_P3C2R(const Vzt8u* const pSrc[3], int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPlanarToC2<rowPlanarToC2<kBt601HalfTable, YCbCr422C2>>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToYCrCb422_8u_P3C2R(const Vzt8u* const pSrc[3], int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPlanarToC2<rowPlanarToC2<kBt601HalfTable, YCrCb422C2>>(pSrc, srcStep, pDst, dstStep, roi);
}

}  // namespace vzt::impl
