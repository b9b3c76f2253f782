// RGB/BGR to two-plane YCbCr 4:2:0 in single precision: one kernel template
// over the source format and the float variant (set, operation order,
// saturation); the 64-bit form shares it with 64-bit sizes and steps.
#include "frame/checks.h"
#include "lumachroma/forward.h"
#include "lumachroma/forward_rows_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace {

// The one dispatch point of the float family.
template <class Src, const FloatForm& F>
void kernelFloat420(const RowPair420& p, std::ptrdiff_t blocks) {
    rowPairFloat420_sse2<Src, F>(p, blocks);
}

// Check group d: the destinations, then the source (-8); at least 1 × 1 (-6).
template <class Src, const FloatForm& F>
VztStatus toP2Float(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep,
                    VztiRegionSize roi) {
    return check().notNull(pDstY, pDstC, pSrc).size(roi).then([&] {
        roiToYCbCr420(pSrc, srcStep, destP2(pDstY, dstYStep, pDstC, dstCStep), roi.width / 2, roi.height / 2,
                      kernelFloat420<Src, F>);
        return roundedStatus(roi, 2, 2);
    });
}

}  // namespace

namespace impl {

VztStatus vztiBGRToYCbCr420_8u_AC4P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC,
                                      int dstCStep, VztiRegionSize roi) {
    return toP2Float<BgrC4, formBgr420Bt601_32f>(pSrc, srcStep, pDstY, dstYStep, pDstC, dstCStep, roi);
}
VztStatus vztiBGRToYCbCr420_8u_C3P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC,
                                     int dstCStep, VztiRegionSize roi) {
    return toP2Float<BgrC3, formBgr420Bt601_32f>(pSrc, srcStep, pDstY, dstYStep, pDstC, dstCStep, roi);
}
VztStatus vztiRGBToYCbCr420_8u_C3P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC,
                                     int dstCStep, VztiRegionSize roi) {
    return toP2Float<RgbC3, formRgb420Bt601_32f>(pSrc, srcStep, pDstY, dstYStep, pDstC, dstCStep, roi);
}
VztStatus vztiRGBToYCbCr420_8u_C4P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC,
                                     int dstCStep, VztiRegionSize roi) {
    return toP2Float<RgbC4, formRgb420Bt601_32f>(pSrc, srcStep, pDstY, dstYStep, pDstC, dstCStep, roi);
}

// Check group e: the destinations, then the source (-8); the 64-bit width,
// then the 64-bit height (-6). Sizes, steps and row offsets are 64-bit.
VztStatus vztiRGBToYCbCr420_HDTV709r6_8u_C3P2R_L(const Vzt8u* pSrc, int64_t srcStep, Vzt8u* pDstY,
                                                 int64_t dstYStep, Vzt8u* pDstC, int64_t dstCStep,
                                                 VztiRegionSizeL roi) {
    return check()
        .notNull(pDstY, pDstC, pSrc)
        .fail(roi.width < 1, vztStatusBadSize)
        .fail(roi.height < 1, vztStatusBadSize)
        .then([&] {
            roiToYCbCr420(pSrc, srcStep, destP2(pDstY, dstYStep, pDstC, dstCStep), roi.width / 2, roi.height / 2,
                          kernelFloat420<RgbC3, formRgb420Bt709Full_32f>);
            return (roi.width % 2 != 0 || roi.height % 2 != 0) ? vztStatusRegionRounded : vztStatusOk;
        });
}

}  // namespace impl

}  // namespace vzt
