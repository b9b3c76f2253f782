// The copying gray conversions: a gray sample into channels 0..2 of a C3 or
// C4 pixel (C4 takes alpha in element 3), and the luma bytes of a packed
// Y0 Cb Y1 Cr row into a gray row. Rows advance by whole byte steps, so 16-
// and 32-bit samples move with memcpy (a row may be misaligned for them);
// samples are copied bit for bit.
#include <cstring>

#include "models/row_driver.h"
#include "vzt_impl_decls.h"

namespace vzt::models {

namespace {

// Gray to Channels-element pixels of T; with 4 channels element 3 is alpha.
template <class T, int Channels>
void rowGrayToRGB(const Vzt8u* s, Vzt8u* d, int width, T alpha) {
    for (int x = 0; x < width; ++x, s += sizeof(T), d += Channels * sizeof(T)) {
        T px[Channels];
        std::memcpy(&px[0], s, sizeof(T));
        px[1] = px[0];
        px[2] = px[0];
        if constexpr (Channels == 4) px[3] = alpha;
        std::memcpy(d, px, sizeof px);
    }
}

template <class T, int Channels>
VztStatus roiGrayToRGB(const T* pSrc, int srcStep, T* pDst, int dstStep, VztiRegionSize r, T alpha = T{}) {
    return rowExport(reinterpret_cast<const Vzt8u*>(pSrc), srcStep, reinterpret_cast<Vzt8u*>(pDst), dstStep, r,
                     [alpha](const Vzt8u* s, Vzt8u* d, int width) { rowGrayToRGB<T, Channels>(s, d, width, alpha); });
}

// Byte x of the gray row is byte 2x of the Y0 Cb Y1 Cr row; an odd width
// ends on the Y0 of an incomplete pair.
void rowYCbCr422ToGray(const Vzt8u* s, Vzt8u* d, int width) {
    for (int x = 0; x < width; ++x) d[x] = s[2 * x];
}

}  // namespace

}  // namespace vzt::models

namespace vzt::impl {

using namespace vzt::models;

// Both layouts of one element type: C1C3R, and C1C4R with alpha.
#define VZT_GRAY_TO_RGB(T, tag)                                                                          \
    VztStatus vztiGrayToRGB_##tag##_C1C3R(const T* pSrc, int srcStep, T* pDst, int dstStep,              \
                                          VztiRegionSize regionSize) {                                   \
        return roiGrayToRGB<T, 3>(pSrc, srcStep, pDst, dstStep, regionSize);                             \
    }                                                                                                    \
    VztStatus vztiGrayToRGB_##tag##_C1C4R(const T* pSrc, int srcStep, T* pDst, int dstStep,              \
                                          VztiRegionSize regionSize, T alpha) {                          \
        return roiGrayToRGB<T, 4>(pSrc, srcStep, pDst, dstStep, regionSize, alpha);                      \
    }

VZT_GRAY_TO_RGB(Vzt8u, 8u)
VZT_GRAY_TO_RGB(Vzt16u, 16u)
VZT_GRAY_TO_RGB(Vzt32f, 32f)

#undef VZT_GRAY_TO_RGB

VztStatus vztiYCbCr422ToGray_8u_C2C1R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep,
                                      VztiRegionSize regionSize) {
    return rowExport(pSrc, srcStep, pDst, dstStep, regionSize, rowYCbCr422ToGray);
}

}  // namespace vzt::impl
