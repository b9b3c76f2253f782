// The CIE exports as table rows: each names its element types, its row
// kernel (a vector row or rowPixels over a pixel kernel) and whether its driver walks byte or element steps.
#pragma once

#include <cstddef>

#include "models/cie/cie_common.h"
#include "models/row_driver.h"

namespace vzt::models::cie {

enum class Steps { elements, bytes };

template <class S, class D, void (*Row)(const S*, D*, std::ptrdiff_t), Steps K>
VztStatus cieExport(const S* pSrc, int srcStep, D* pDst, int dstStep, VztiRegionSize roi) {
    if constexpr (K == Steps::bytes)
        return rowExportBytes(pSrc, srcStep, pDst, dstStep, roi, Row);
    else
        return rowExport(pSrc, srcStep, pDst, dstStep, roi, Row);
}

}  // namespace vzt::models::cie

// One export: vzt::impl::name over the row kernel `row` (a template-id may
// hold commas, so it comes last).
#define VZT_CIE_EXPORT(name, S, D, steps, ...)                                                     \
    VztStatus name(const S* pSrc, int srcStep, D* pDst, int dstStep, VztiRegionSize roi) {       \
        using ::vzt::models::cie::Steps;                                                         \
        return ::vzt::models::cie::cieExport<S, D, __VA_ARGS__, Steps::steps>(pSrc, srcStep, pDst, \
                                                                              dstStep, roi);      \
    }
