// RGB/BGR ⇄ CIE LUV exports over the color-model row driver. The 32f forward
// driver takes byte steps; every other 32f and 16-bit driver walks whole
// elements.
#include "models/cie/lab_luv_sse2.h"
#include "models/cie/luv_kernels.h"
#include "models/cie/xyz_kernels.h"
#include "models/row_driver.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace {

using namespace models::cie;

enum class Steps { elements, bytes };

template <int C, class T, void (*Pixel)(const T*, T*), Steps K = Steps::elements>
VztStatus luv(const T* pSrc, int srcStep, T* pDst, int dstStep, VztiRegionSize roi) {
    auto row = [](const T* s, T* d, std::ptrdiff_t w) { rowPixels<C, T, T, Pixel>(s, d, w); };
    if constexpr (K == Steps::bytes)
        return models::rowExportBytes(pSrc, srcStep, pDst, dstStep, roi, row);
    else
        return models::rowExport(pSrc, srcStep, pDst, dstStep, roi, row);
}

constexpr Order rgb = Order::rgb, bgr = Order::bgr;

// The 8u three-channel forward rows take the vector kernel.
template <Order O>
VztStatus luvFwd8uC3(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return models::rowExport(pSrc, srcStep, pDst, dstStep, roi, rowRGBToLUV_8u_C3_sse2<O>);
}

}  // namespace

namespace impl {

#define VZT_LUV_EXPORT(name, C, T, ...)                                                      \
    VztStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, VztiRegionSize roi) { \
        return luv<C, T, __VA_ARGS__>(pSrc, srcStep, pDst, dstStep, roi);                   \
    }

VztStatus vztiRGBToLUV_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return luvFwd8uC3<rgb>(pSrc, srcStep, pDst, dstStep, roi);
}
VZT_LUV_EXPORT(vztiRGBToLUV_8u_AC4R, 4, Vzt8u, pixelRGBToLUV_8u<rgb>)
VztStatus vztiBGRToLUV_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return luvFwd8uC3<bgr>(pSrc, srcStep, pDst, dstStep, roi);
}
VZT_LUV_EXPORT(vztiRGBToLUV_32f_C3R, 3, Vzt32f, pixelRGBToLUV_32f<rgb>, Steps::bytes)
VZT_LUV_EXPORT(vztiRGBToLUV_32f_AC4R, 4, Vzt32f, pixelRGBToLUV_32f<rgb>, Steps::bytes)
VZT_LUV_EXPORT(vztiBGRToLUV_32f_C3R, 3, Vzt32f, pixelRGBToLUV_32f<bgr>, Steps::bytes)
VZT_LUV_EXPORT(vztiRGBToLUV_16u_C3R, 3, Vzt16u, pixelRGBToLUV_16<Vzt16u>)
VZT_LUV_EXPORT(vztiRGBToLUV_16u_AC4R, 4, Vzt16u, pixelRGBToLUV_16<Vzt16u>)
VZT_LUV_EXPORT(vztiRGBToLUV_16s_C3R, 3, Vzt16s, pixelRGBToLUV_16<Vzt16s>)
VZT_LUV_EXPORT(vztiRGBToLUV_16s_AC4R, 4, Vzt16s, pixelRGBToLUV_16<Vzt16s>)
VZT_LUV_EXPORT(vztiLUVToRGB_8u_C3R, 3, Vzt8u, pixelLUVToRGB_8u<rgb>)
VZT_LUV_EXPORT(vztiLUVToRGB_8u_AC4R, 4, Vzt8u, pixelLUVToRGB_8u<rgb>)
VZT_LUV_EXPORT(vztiLUVToBGR_8u_C3R, 3, Vzt8u, pixelLUVToRGB_8u<bgr>)
VZT_LUV_EXPORT(vztiLUVToRGB_32f_C3R, 3, Vzt32f, pixelLUVToRGB_32f<rgb>)
VZT_LUV_EXPORT(vztiLUVToRGB_32f_AC4R, 4, Vzt32f, pixelLUVToRGB_32f<rgb>)
VZT_LUV_EXPORT(vztiLUVToBGR_32f_C3R, 3, Vzt32f, pixelLUVToRGB_32f<bgr>)
VZT_LUV_EXPORT(vztiLUVToRGB_16u_C3R, 3, Vzt16u, pixelLUVToRGB_16u)
VZT_LUV_EXPORT(vztiLUVToRGB_16u_AC4R, 4, Vzt16u, pixelLUVToRGB_16u)
VZT_LUV_EXPORT(vztiLUVToRGB_16s_C3R, 3, Vzt16s, pixelLUVToRGB_16s)
VZT_LUV_EXPORT(vztiLUVToRGB_16s_AC4R, 4, Vzt16s, pixelLUVToRGB_16s)

#undef VZT_LUV_EXPORT

}  // namespace impl
}  // namespace vzt
