// vztiDemosaicAHD_8u_C1C3R / vztiDemosaicAHD_16u_C1C3R: the checks, the
// clamp of the region, cfaPhase from the grid and the origin's parities, and
// the dispatch to the phase kernel (ahd_kernel.h).
#include <algorithm>
#include <cstdint>

#include "bayer/ahd_kernel.h"
#include "frame/checks.h"
#include "vzt_impl_decls.h"

namespace vzt::bayer {
namespace {

template <class T>
using AhdKernel = void (*)(const T*, int, const VztiRect*, T*, int, T*, int, int, int);

// Calls the kernel of cfaPhase with a copy of the region record; a phase
// outside 0..3 calls nothing.
template <class T>
void demosaicAHDPhase(const T* pSrc, int srcStep, const VztiRect* pRegion, T* pDst, int dstStep, T* pBuffer,
                      int bufferStep, int cfaPhase, int lastColumn, int lastRow) {
    static constexpr AhdKernel<T> kernels[4] = {demosaicAHD<T, 0>, demosaicAHD<T, 1>, demosaicAHD<T, 2>,
                                                demosaicAHD<T, 3>};
    if (cfaPhase < 0 || cfaPhase > 3) return;
    const VztiRect region = *pRegion;
    kernels[cfaPhase](pSrc, srcStep, &region, pDst, dstStep, pBuffer, bufferStep, lastColumn, lastRow);
}

template <class T>
VztStatus demosaicAHDExport(const T* pSrc, VztiRect srcRect, VztiRegionSize srcSize, int srcStep, T* pDst,
                            int dstStep, VztiBayerGrid grid, T* pBuffer, int bufferStep) {
    return check().notNull(pSrc, pDst).size(srcSize, 5, 5).fail(!validGrid(grid), vztStatusBadGrid).then([&] {
        // A negative origin moves onto the image with its size kept; then the
        // region is cut at the right and bottom edges (exact for any int).
        const int x0 = std::max(srcRect.x, 0), y0 = std::max(srcRect.y, 0);
        const int width = std::min(srcRect.width, srcSize.width - x0);
        const int height = std::min(srcRect.height, srcSize.height - y0);
        if (width <= 0 || height <= 0) return vztStatusOk;
        // The work buffer is needed from here on.
        if (pBuffer == nullptr) return vztStatusNullPointer;
        // The origin's layout: the grid's phase, XOR 3 for an odd column, XOR 1 for an odd row.
        static constexpr int basePhase[4] = {2, 0, 1, 3};
        const int cfaPhase = basePhase[grid] ^ ((x0 & 1) ? 3 : 0) ^ ((y0 & 1) ? 1 : 0);
        const VztiRect region{x0, y0, width, height};
        demosaicAHDPhase(pSrc, srcStep, &region, pDst, dstStep, pBuffer, bufferStep, cfaPhase, srcSize.width - 1,
                         srcSize.height - 1);
        return vztStatusOk;
    });
}

}  // namespace
}  // namespace vzt::bayer

namespace vzt::impl {

VztStatus vztiDemosaicAHD_16u_C1C3R(const Vzt16u* pSrc, VztiRect srcRect, VztiRegionSize srcSize, int srcStep,
                                    Vzt16u* pDst, int dstStep, VztiBayerGrid grid, Vzt16u* pBuffer, int bufferStep) {
    return bayer::demosaicAHDExport(pSrc, srcRect, srcSize, srcStep, pDst, dstStep, grid, pBuffer, bufferStep);
}

VztStatus vztiDemosaicAHD_8u_C1C3R(const Vzt8u* pSrc, VztiRect srcRect, VztiRegionSize srcSize, int srcStep,
                                   Vzt8u* pDst, int dstStep, VztiBayerGrid grid, Vzt8u* pBuffer, int bufferStep) {
    return bayer::demosaicAHDExport(pSrc, srcRect, srcSize, srcStep, pDst, dstStep, grid, pBuffer, bufferStep);
}

}  // namespace vzt::impl
