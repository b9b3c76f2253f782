// RGB ⇄ CIE XYZ exports: each is one line over the color-model row driver
// with its kernel and channel count (3 for C3, 4 for AC4).
#include "models/cie/xyz_kernels.h"
#include "models/cie/xyz_sse2.h"
#include "models/row_driver.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace {

using namespace models::cie;

template <int C, class T, void (*Pixel)(const T*, T*)>
VztStatus xyz(const T* pSrc, int srcStep, T* pDst, int dstStep, VztiRegionSize roi) {
    return models::rowExport(pSrc, srcStep, pDst, dstStep, roi,
                             [](const T* s, T* d, std::ptrdiff_t w) { rowPixels<C, T, T, Pixel>(s, d, w); });
}

// The C3 forward row takes the vector kernel.
VztStatus xyzFwd8uC3(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return models::rowExport(pSrc, srcStep, pDst, dstStep, roi, rowRGBToXYZ_8u_C3_sse2);
}

}  // namespace

namespace impl {

#define VZT_XYZ_EXPORT(name, C, T, pixel)                                                    \
    VztStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, VztiRegionSize roi) { \
        return xyz<C, T, pixel>(pSrc, srcStep, pDst, dstStep, roi);                         \
    }

VztStatus vztiRGBToXYZ_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return xyzFwd8uC3(pSrc, srcStep, pDst, dstStep, roi);
}
VZT_XYZ_EXPORT(vztiRGBToXYZ_8u_AC4R, 4, Vzt8u, pixelRGBToXYZ_8u)
VZT_XYZ_EXPORT(vztiRGBToXYZ_16u_C3R, 3, Vzt16u, pixelRGBToXYZ_16<Vzt16u>)
VZT_XYZ_EXPORT(vztiRGBToXYZ_16u_AC4R, 4, Vzt16u, pixelRGBToXYZ_16<Vzt16u>)
VZT_XYZ_EXPORT(vztiRGBToXYZ_16s_C3R, 3, Vzt16s, pixelRGBToXYZ_16<Vzt16s>)
VZT_XYZ_EXPORT(vztiRGBToXYZ_16s_AC4R, 4, Vzt16s, pixelRGBToXYZ_16<Vzt16s>)
VZT_XYZ_EXPORT(vztiRGBToXYZ_32f_C3R, 3, Vzt32f, pixelRGBToXYZ_32f)
VZT_XYZ_EXPORT(vztiRGBToXYZ_32f_AC4R, 4, Vzt32f, pixelRGBToXYZ_32f)
VZT_XYZ_EXPORT(vztiXYZToRGB_8u_C3R, 3, Vzt8u, pixelXYZToRGB_8u)
VZT_XYZ_EXPORT(vztiXYZToRGB_8u_AC4R, 4, Vzt8u, pixelXYZToRGB_8u)
VZT_XYZ_EXPORT(vztiXYZToRGB_16u_C3R, 3, Vzt16u, pixelXYZToRGB_16u)
VZT_XYZ_EXPORT(vztiXYZToRGB_16u_AC4R, 4, Vzt16u, pixelXYZToRGB_16u)
VZT_XYZ_EXPORT(vztiXYZToRGB_16s_C3R, 3, Vzt16s, pixelXYZToRGB_16s)
VZT_XYZ_EXPORT(vztiXYZToRGB_16s_AC4R, 4, Vzt16s, pixelXYZToRGB_16s)
VZT_XYZ_EXPORT(vztiXYZToRGB_32f_C3R, 3, Vzt32f, pixelXYZToRGB_32f)
VZT_XYZ_EXPORT(vztiXYZToRGB_32f_AC4R, 4, Vzt32f, pixelXYZToRGB_32f)

#undef VZT_XYZ_EXPORT

}  // namespace impl
}  // namespace vzt
