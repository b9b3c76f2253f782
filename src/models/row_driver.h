// The shape shared by the color-model exports: the export tests its pointers
// and size, a row driver walks the rows by the caller's steps, and a row
// kernel converts the pixels of one row.
//
// Steps arrive in bytes. The 16-bit exports walk rows in elements of the
// byte step shifted right by 1, the 32-bit ones by 2 (arithmetic shifts, so a
// step that is not a multiple of the element size is rounded toward minus
// infinity); 8-bit exports keep the byte step. Row offsets are formed as
// ptrdiff_t row × step.
#pragma once

#include <cstddef>

#include "frame/checks.h"
#include "frame/rows.h"
#include "vztkl.h"

namespace vzt::models {

// Calls row(srcRow, dstRow, width) once per row of the region, the rows
// elemStep elements apart on each side.
template <class S, class D, class Row>
inline void roiRows(const S* pSrc, std::ptrdiff_t srcElemStep, D* pDst, std::ptrdiff_t dstElemStep,
                    VztiRegionSize regionSize, Row&& row) {
    for (std::ptrdiff_t y = 0; y < regionSize.height; ++y)
        row(pSrc + y * srcElemStep, pDst + y * dstElemStep, regionSize.width);
}

// The common export: null source, then null destination (-8); width, then
// height below 1 (-6); steps untested; then every row through the kernel and
// status 0. S and D are the element types, which fix the element steps.
template <class S, class D, class Row>
inline VztStatus rowExport(const S* pSrc, int srcStep, D* pDst, int dstStep, VztiRegionSize regionSize,
                           Row&& row) {
    return check().notNull(pSrc).notNull(pDst).size(regionSize).then([&] {
        roiRows(pSrc, elementStep<S>(srcStep), pDst, elementStep<D>(dstStep), regionSize, row);
        return vztStatusOk;
    });
}

// As rowExport, for the drivers that take the byte steps unchanged whatever
// the element type; a row of a multi-byte type may then start at any byte.
template <class S, class D, class Row>
inline VztStatus rowExportBytes(const S* pSrc, int srcStep, D* pDst, int dstStep, VztiRegionSize regionSize,
                                Row&& row) {
    return check().notNull(pSrc).notNull(pDst).size(regionSize).then([&] {
        for (std::ptrdiff_t y = 0; y < regionSize.height; ++y)
            row(rowAt(pSrc, y, srcStep), rowAt(pDst, y, dstStep), regionSize.width);
        return vztStatusOk;
    });
}

// rowExport for drivers that prepare per-call state (weights, say) once before
// the first row: prepare() runs only after every check passed and returns the
// row callable.
template <class S, class D, class Prepare>
inline VztStatus rowExportPrepared(const S* pSrc, int srcStep, D* pDst, int dstStep, VztiRegionSize regionSize,
                                   Prepare&& prepare) {
    return check().notNull(pSrc).notNull(pDst).size(regionSize).then([&] {
        roiRows(pSrc, elementStep<S>(srcStep), pDst, elementStep<D>(dstStep), regionSize, prepare());
        return vztStatusOk;
    });
}

}  // namespace vzt::models

// The whole body of an export of the common shape over one row kernel
// (source and destination of one element type T): one table line per export.
#define VZT_MODEL_ROW_EXPORT(name, T, row)                                                        \
    VztStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, VztiRegionSize regionSize) { \
        return ::vzt::models::rowExport(pSrc, srcStep, pDst, dstStep, regionSize, row);           \
    }
