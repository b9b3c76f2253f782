// RGB/BGR ⇄ CIE Lab exports: three-channel rows walked by their byte steps.
#include "models/cie/lab_kernels.h"
#include "models/cie/lab_luv_sse2.h"
#include "models/row_driver.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace {

using namespace models::cie;

template <class S, class D, void (*Pixel)(const S*, D*)>
VztStatus lab(const S* pSrc, int srcStep, D* pDst, int dstStep, VztiRegionSize roi) {
    return models::rowExportBytes(pSrc, srcStep, pDst, dstStep, roi,
                                  [](const S* s, D* d, std::ptrdiff_t w) { rowPixels<3, S, D, Pixel>(s, d, w); });
}

constexpr Order rgb = Order::rgb, bgr = Order::bgr;

// The 8u forward rows take the vector kernel.
template <Order O>
VztStatus labFwd8u(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return models::rowExportBytes(pSrc, srcStep, pDst, dstStep, roi, rowRGBToLab_8u_C3_sse2<O>);
}

}  // namespace

namespace impl {

#define VZT_LAB_EXPORT(name, S, D, pixel)                                                    \
    VztStatus name(const S* pSrc, int srcStep, D* pDst, int dstStep, VztiRegionSize roi) { \
        return lab<S, D, pixel>(pSrc, srcStep, pDst, dstStep, roi);                         \
    }

VZT_LAB_EXPORT(vztiRGBToLab_32f_C3R, Vzt32f, Vzt32f, pixelRGBToLab_32f<rgb>)
VZT_LAB_EXPORT(vztiBGRToLab_32f_C3R, Vzt32f, Vzt32f, pixelRGBToLab_32f<bgr>)
VztStatus vztiRGBToLab_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return labFwd8u<rgb>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToLab_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return labFwd8u<bgr>(pSrc, srcStep, pDst, dstStep, roi);
}
VZT_LAB_EXPORT(vztiBGRToLab_8u16u_C3R, Vzt8u, Vzt16u, pixelRGBToLab_8u16u<bgr>)
VZT_LAB_EXPORT(vztiLabToRGB_32f_C3R, Vzt32f, Vzt32f, pixelLabToRGB_32f<rgb>)
VZT_LAB_EXPORT(vztiLabToBGR_32f_C3R, Vzt32f, Vzt32f, pixelLabToRGB_32f<bgr>)
VZT_LAB_EXPORT(vztiLabToRGB_8u_C3R, Vzt8u, Vzt8u, pixelLabToRGB_8u<rgb>)
VZT_LAB_EXPORT(vztiLabToBGR_8u_C3R, Vzt8u, Vzt8u, pixelLabToRGB_8u<bgr>)
VZT_LAB_EXPORT(vztiLabToBGR_16u8u_C3R, Vzt16u, Vzt8u, pixelLabToRGB_16u8u<bgr>)

#undef VZT_LAB_EXPORT

}  // namespace impl
}  // namespace vzt
