// vztiCFAToRGB_8u_C1C3R / vztiCFAToRGB_16u_C1C3R: the checks, the cut of the
// rectangle, the frame (general code, mirrored reads) and the interior (one
// row kernel per row kind and first site, SSE2 then the scalar tail).
#include <algorithm>
#include <cstdint>

#include "bayer/cfa_gradient.h"
#include "frame/checks.h"
#include "vzt_impl_decls.h"

namespace vzt::bayer {
namespace {

template <class T>
using InteriorRow = void (*)(const CfaRows<T>&, std::ptrdiff_t, T*);

template <class T, bool gradient, bool redRow, bool firstGreen>
void interiorRow(const CfaRows<T>& w, std::ptrdiff_t count, T* dst) {
    std::ptrdiff_t done;
    if constexpr (sizeof(T) == 1)
        done = rowCfaInterior_8u_sse2<redRow, firstGreen, gradient>(w, count, dst);
    else
        done = rowCfaInterior_16u_sse2<redRow, firstGreen, gradient>(w, count, dst);
    rowCfaInterior<T, redRow, firstGreen, gradient>(w, done, count, dst);
}

template <class T>
void cfaToRGB(const T* pSrc, VztiRect rect, VztiRegionSize size, std::ptrdiff_t srcStep, T* pDst,
              std::ptrdiff_t dstStep, VztiBayerGrid grid) {
    const std::int64_t W = size.width, H = size.height;
    // The cut is formed in 64 bits: x + width never wraps.
    std::int64_t width = rect.width, height = rect.height;
    if (rect.x + width > W) width = W - rect.x;
    if (rect.y + height > H) height = H - rect.y;
    if (width <= 0 || height <= 0) return;
    // A negative origin: only the rectangle's pixels inside the image are
    // converted, at their own output positions.
    const int x0 = static_cast<int>(std::max<std::int64_t>(rect.x, 0));
    const int y0 = static_cast<int>(std::max<std::int64_t>(rect.y, 0));
    const int xEnd = static_cast<int>(rect.x + width), yEnd = static_cast<int>(rect.y + height);
    if (x0 >= xEnd || y0 >= yEnd) return;

    const Mosaic<T> m{pSrc, srcStep, size.width, size.height};
    auto out = [&](int x, int y) {
        return rowAt(pDst, y - static_cast<std::ptrdiff_t>(rect.y), dstStep) + 3 * (x - static_cast<std::ptrdiff_t>(rect.x));
    };
    // Columns 2 .. W - 3 of every row go to a row kernel (in the two-pixel
    // frame rows without the gradient, their rows above and below mirrored);
    // the two columns at each edge to the general pixel code.
    const int ix0 = std::max(x0, 2), ix1 = std::min(xEnd, size.width - 2);
    static constexpr InteriorRow<T> rows[2][2][2] = {
        {{interiorRow<T, false, false, false>, interiorRow<T, false, false, true>},
         {interiorRow<T, false, true, false>, interiorRow<T, false, true, true>}},
        {{interiorRow<T, true, false, false>, interiorRow<T, true, false, true>},
         {interiorRow<T, true, true, false>, interiorRow<T, true, true, true>}}};
    for (int y = y0; y < yEnd; ++y) {
        if (ix0 >= ix1) {
            for (int x = x0; x < xEnd; ++x) cfaFramePixel(m, grid, x, y, out(x, y));
            continue;
        }
        for (int x = x0; x < std::min(xEnd, 2); ++x) cfaFramePixel(m, grid, x, y, out(x, y));
        for (int x = std::max(x0, size.width - 2); x < xEnd; ++x) cfaFramePixel(m, grid, x, y, out(x, y));
        const bool interior = y >= 2 && y <= size.height - 3;
        CfaRows<T> w;
        for (int k = 0; k < 5; ++k) w.r[k] = m.row(reflect(std::int64_t{y} - 2 + k, size.height - 1)) + ix0;
        const Color first = siteColor(grid, ix0, y);
        const bool redRow = first == red || (first == green && siteColor(grid, ix0 + 1, y) == red);
        rows[interior][redRow][first == green](w, ix1 - ix0, out(ix0, y));
    }
}

template <class T>
VztStatus cfaExport(const T* pSrc, VztiRect rect, VztiRegionSize size, std::ptrdiff_t srcStep, T* pDst,
                    std::ptrdiff_t dstStep, VztiBayerGrid grid) {
    return check().notNull(pSrc, pDst).size(size, 2, 2).fail(!validGrid(grid), vztStatusBadGrid).then([&] {
        cfaToRGB(pSrc, rect, size, srcStep, pDst, dstStep, grid);
        return vztStatusOk;
    });
}

}  // namespace
}  // namespace vzt::bayer

namespace vzt::impl {

VztStatus vztiCFAToRGB_8u_C1C3R(const Vzt8u* pSrc, VztiRect srcRect, VztiRegionSize srcSize, int srcStep, Vzt8u* pDst,
                                int dstStep, VztiBayerGrid grid) {
    return bayer::cfaExport(pSrc, srcRect, srcSize, srcStep, pDst, dstStep, grid);
}

// 16-bit steps count whole samples: an odd byte step loses its low bit
// toward minus infinity (arithmetic shift).
VztStatus vztiCFAToRGB_16u_C1C3R(const Vzt16u* pSrc, VztiRect srcRect, VztiRegionSize srcSize, int srcStep,
                                 Vzt16u* pDst, int dstStep, VztiBayerGrid grid) {
    return bayer::cfaExport(pSrc, srcRect, srcSize, std::ptrdiff_t{srcStep >> 1} * 2, pDst,
                            std::ptrdiff_t{dstStep >> 1} * 2, grid);
}

}  // namespace vzt::impl
