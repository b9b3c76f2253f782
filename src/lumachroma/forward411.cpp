// BGR to YCbCr 4:1:1 in three planes, on vector rows.
#include "lumachroma/forward422_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt::impl {

// Blue is taken from byte 0 and red from byte 2 of each four-byte pixel, so pixel 5 starts at byte
// 20.
VztStatus vztiBGRToYCbCr411_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                      VztiRegionSize roi) {
    return roiPackedToP3<rowPackedTo411<PackedReader<BgrC4>, Sse2Rows>, 4, 4>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCbCr411_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                     VztiRegionSize roi) {
    // Only the reader differs from the AC4 form: with three-byte pixels, pixel 5 starts at byte
    // 15.
    return roiPackedToP3<rowPackedTo411<PackedReader<BgrC3>, Sse2Rows>, 4, 4>(pSrc, srcStep, pDst, dstStep, roi);
}

}  // namespace vzt::impl
