// Color to gray (caller weights, or the defaults when coeffs is null) and
// RGB to gray (always the defaults), for C3 and AC4 sources: one driver per
// element type picks the weights once per call after the checks, then hands
// every row to the type's kernel. The 8u rows take the SSE2 twin whenever
// the Q15 weights fit it (always for the defaults).
#include "models/gray/gray_rows.h"
#include "models/row_driver.h"
#include "vzt_impl_decls.h"

namespace vzt::models {

namespace {

template <int Channels>
VztStatus roiColorToGray_8u(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize r,
                            const Vzt32f* coeffs) {
    return rowExportPrepared(pSrc, srcStep, pDst, dstStep, r, [coeffs] {
        const GrayWeights8u k = grayWeights8u(coeffs);
        const bool vector = grayWeightsFitSse2(k);
        return [k, vector](const Vzt8u* s, Vzt8u* d, int width) {
            if (!vector)
                rowColorToGray_8u<Channels>(s, d, width, k);
            else if constexpr (Channels == 3)
                rowColorToGray_8u_C3_sse2(s, d, width, k);
            else
                rowColorToGray_8u_AC4_sse2(s, d, width, k);
        };
    });
}

// 16u, 16s and 32f: element steps, single-precision weights.
template <class T, int Channels, void (*Row)(const T*, T*, int, const GrayWeights32f&)>
VztStatus roiColorToGray(const T* pSrc, int srcStep, T* pDst, int dstStep, VztiRegionSize r, const Vzt32f* coeffs) {
    return rowExportPrepared(pSrc, srcStep, pDst, dstStep, r, [coeffs] {
        const GrayWeights32f k = grayWeights32f(coeffs);
        return [k](const T* s, T* d, int width) { Row(s, d, width, k); };
    });
}

// 64f: rows advance by whole byte steps.
template <int Channels>
VztStatus roiColorToGray_64f(const Vzt64f* pSrc, int srcStep, Vzt64f* pDst, int dstStep, VztiRegionSize r,
                             const Vzt64f* coeffs) {
    return rowExportPrepared(reinterpret_cast<const Vzt8u*>(pSrc), srcStep, reinterpret_cast<Vzt8u*>(pDst), dstStep,
                             r, [coeffs] {
                                 const GrayWeights64f k = grayWeights64f(coeffs);
                                 return [k](const Vzt8u* s, Vzt8u* d, int width) {
                                     rowColorToGray_64f<Channels>(s, d, width, k);
                                 };
                             });
}

}  // namespace

}  // namespace vzt::models

namespace vzt::impl {

using namespace vzt::models;

// One export per line: the element type's driver, its channel count, and the
// caller's weights (ColorToGray) or none (RGBToGray).
#define VZT_GRAY_EXPORTS(T, tag, layout, driver)                                                                 \
    VztStatus vztiColorToGray_##tag##_##layout(const T* pSrc, int srcStep, T* pDst, int dstStep,                  \
                                               VztiRegionSize regionSize, const Vzt32f coeffs[3]) {                \
        return driver(pSrc, srcStep, pDst, dstStep, regionSize, coeffs);                                          \
    }                                                                                                             \
    VztStatus vztiRGBToGray_##tag##_##layout(const T* pSrc, int srcStep, T* pDst, int dstStep,                    \
                                             VztiRegionSize regionSize) {                                         \
        return driver(pSrc, srcStep, pDst, dstStep, regionSize, nullptr);                                         \
    }

VZT_GRAY_EXPORTS(Vzt8u, 8u, C3C1R, roiColorToGray_8u<3>)
VZT_GRAY_EXPORTS(Vzt8u, 8u, AC4C1R, roiColorToGray_8u<4>)
VZT_GRAY_EXPORTS(Vzt16u, 16u, C3C1R, (roiColorToGray<Vzt16u, 3, rowColorToGray_16u<3>>))
VZT_GRAY_EXPORTS(Vzt16u, 16u, AC4C1R, (roiColorToGray<Vzt16u, 4, rowColorToGray_16u<4>>))
VZT_GRAY_EXPORTS(Vzt16s, 16s, C3C1R, (roiColorToGray<Vzt16s, 3, rowColorToGray_16s<3>>))
VZT_GRAY_EXPORTS(Vzt16s, 16s, AC4C1R, (roiColorToGray<Vzt16s, 4, rowColorToGray_16s<4>>))
VZT_GRAY_EXPORTS(Vzt32f, 32f, C3C1R, (roiColorToGray<Vzt32f, 3, rowColorToGray_32f<3>>))
VZT_GRAY_EXPORTS(Vzt32f, 32f, AC4C1R, (roiColorToGray<Vzt32f, 4, rowColorToGray_32f<4>>))

#undef VZT_GRAY_EXPORTS

VztStatus vztiColorToGray_64f_C3C1R(const Vzt64f* pSrc, int srcStep, Vzt64f* pDst, int dstStep,
                                    VztiRegionSize regionSize, const Vzt64f coeffs[3]) {
    return roiColorToGray_64f<3>(pSrc, srcStep, pDst, dstStep, regionSize, coeffs);
}
VztStatus vztiColorToGray_64f_AC4C1R(const Vzt64f* pSrc, int srcStep, Vzt64f* pDst, int dstStep,
                                     VztiRegionSize regionSize, const Vzt64f coeffs[3]) {
    return roiColorToGray_64f<4>(pSrc, srcStep, pDst, dstStep, regionSize, coeffs);
}

}  // namespace vzt::impl
