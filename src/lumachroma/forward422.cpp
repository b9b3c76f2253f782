// RGB/BGR to 4:2:2: packed YCbCr, YCrCb and CbYCr, and three planes. The
// rows run vectorised.
#include "lumachroma/cbycr_filter_sse2.h"
#include "lumachroma/forward422_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt::impl {

using Src = const Vzt8u*;
using Dst = Vzt8u*;
using Roi = VztiRegionSize;
using RgbIn = PackedReader<RgbC3>;
using BgrIn = PackedReader<BgrC3>;
using Bgr4In = PackedReader<BgrC4>;  // AC4: alpha never read

VztStatus vztiBGRToCbYCr422_709HDTV_8u_AC4C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    // The row is assembled from a coefficient variant, a pixel reader, a byte layout and a vector
    // row set. Only the reader separates this export from the C3 one below.
    return roiPackedToC2<rowPackedToC2<kFull709CbYCr, Bgr4In, CbYCr422C2, Sse2Rows>, 1>(pSrc, srcStep, pDst, dstStep,
                                                                                        roi);
}
VztStatus vztiBGRToCbYCr422_709HDTV_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowPackedToC2<kFull709CbYCr, BgrIn, CbYCr422C2, Sse2Rows>, 1>(pSrc, srcStep, pDst, dstStep,
                                                                                       roi);
}
VztStatus vztiBGRToCbYCr422_8u_AC4C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    // The CbYCr layout takes kBt601CbYCr, while the BGR exports to YCbCr take kBt601Eighth.
    // Changing one variant therefore does not carry over to the other byte order.
    return roiPackedToC2<rowPackedToC2<kBt601CbYCr, Bgr4In, CbYCr422C2, Sse2Rows>, 1>(pSrc, srcStep, pDst, dstStep,
                                                                                      roi);
}
VztStatus vztiBGRToYCbCr422_8u_AC4C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    // The driver's last argument is 2 here and in the C3 twin, but 1 in the other packed-source
    // two-channel exports, so the calls cannot be copied from one another unchanged.
    return roiPackedToC2<rowPackedToC2<kBt601Eighth, Bgr4In, YCbCr422C2, Sse2Rows>, 2>(pSrc, srcStep, pDst, dstStep,
                                                                                       roi);
}
VztStatus vztiBGRToYCbCr422_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowPackedToC2<kBt601Eighth, BgrIn, YCbCr422C2, Sse2Rows>, 2>(pSrc, srcStep, pDst, dstStep,
                                                                                      roi);
}
VztStatus vztiRGBToCbYCr422Gamma_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    // Shares its row function with vztiRGBToCbYCr422_8u_C3C2R and differs only in the reader, so
    // an edit to that row affects both exports.
    return roiPackedToC2<rowRGBToCbYCr422Filtered_8u_C3C2_sse2<GammaRgbC3Reader>, 1>(pSrc, srcStep, pDst, dstStep,
                                                                                     roi);
}
VztStatus vztiRGBToCbYCr422_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    // Uses the filtered row rather than rowPackedToC2, which the BGR exports to CbYCr use; the
    // source order is thus not the only difference between them.
    return roiPackedToC2<rowRGBToCbYCr422Filtered_8u_C3C2_sse2<RgbIn>, 1>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToYCbCr422_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    return roiPackedToC2<rowRGBToYCbCr422_8u_C3C2_sse2, 1>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToYCrCb422_8u_C3C2R(Src pSrc, int srcStep, Dst pDst, int dstStep, Roi roi) {
    // Uses kBt601Half, not the kBt601Eighth of the BGR exports to YCbCr.
    return roiPackedToC2<rowPackedToC2<kBt601Half, RgbIn, YCrCb422C2, Sse2Rows>, 1>(pSrc, srcStep, pDst, dstStep, roi);
}

VztStatus vztiBGRToYCbCr422_8u_AC4P3R(Src pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], Roi roi) {
    // Takes the same kBt601Eighth variant as the packed BGR to YCbCr exports, so a change to that
    // variant reaches both the packed and the three-plane output.
    return roiPackedToP3<rowPackedToP3<kBt601Eighth, Bgr4In, Sse2Rows>, 2, 1>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCbCr422_8u_C3P3R(Src pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], Roi roi) {
    return roiPackedToP3<rowPackedToP3<kBt601Eighth, BgrIn, Sse2Rows>, 2, 1>(pSrc, srcStep, pDst, dstStep, roi);
}
// This one leaves the last column of an odd width unwritten.
VztStatus vztiRGBToYCbCr422_8u_C3P3R(Src pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], Roi roi) {
    // Replacing this variant with kBt601Eighth would change how the last column of an odd width is
    // treated.
    return roiPackedToP3<rowPackedToP3<kBt601EighthNoLone, RgbIn, Sse2Rows>, 2, 1>(pSrc, srcStep, pDst, dstStep,
                                                                                   roi);
}

VztStatus vztiRGBToYCbCr422_8u_P3C2R(const Vzt8u* const pSrc[3], int srcStep, Dst pDst, int dstStep, Roi roi) {
    // The three source planes share one srcStep, while each has its own pointer. The variant is
    // kBt601HalfTable, separate from the kBt601Half of the packed RGB to YCrCb export.
    return roiPlanarToC2<rowPlanarToC2<kBt601HalfTable, YCbCr422C2, Sse2Rows>>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToYCrCb422_8u_P3C2R(const Vzt8u* const pSrc[3], int srcStep, Dst pDst, int dstStep, Roi roi) {
    // Only the layout argument differs from the YCbCr export above; variant and driver are the
    // same.
    return roiPlanarToC2<rowPlanarToC2<kBt601HalfTable, YCrCb422C2, Sse2Rows>>(pSrc, srcStep, pDst, dstStep, roi);
}

}  // namespace vzt::impl
