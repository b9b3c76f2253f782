// RGB/BGR ⇄ CIE LUV exports over the color-model row driver. The 8u and
// 32f forward drivers take byte steps, the others whole elements; the 8u
// rows of both directions are the vector kernels.
#include "models/cie/cie_export.h"
#include "models/cie/lab_luv_sse2.h"
#include "models/cie/luv_inverse_sse2.h"
#include "models/cie/luv_kernels.h"
#include "vzt_impl_decls.h"

namespace vzt::impl {

using namespace models::cie;
// Binds exported names for RGB or BGR to LUV conversion, and back, to the row kernel that does the
// work. Forward kernels take a pixel through X, Y, Z to L, U, V; inverse ones decode L, U, V,
// rebuild X, Y, Z, apply the inverse matrix and clamp. The two constants select which end of the
// pixel holds R.
constexpr Order rgb = Order::rgb, bgr = Order::bgr;

// The step unit must match the direction for 32f: a packed row of 10 C3 pixels has step 120 going
// forward (bytes) but 30 coming back (elements). For 8u the two units coincide. The kernel stays
// the last argument because the preprocessor splits it at the commas in its template list. The 3
// or 4 given to rowPixels is the pixel stride; its pixel kernels write channels 0 to 2 only.
VZT_CIE_EXPORT(vztiRGBToLUV_8u_C3R, Vzt8u, Vzt8u, bytes, rowRGBToLUV_8u_C3_sse2<rgb>)
VZT_CIE_EXPORT(vztiRGBToLUV_8u_AC4R, Vzt8u, Vzt8u, bytes, rowRGBToLUV_8u_AC4_sse2)
VZT_CIE_EXPORT(vztiBGRToLUV_8u_C3R, Vzt8u, Vzt8u, bytes, rowRGBToLUV_8u_C3_sse2<bgr>)
VZT_CIE_EXPORT(vztiRGBToLUV_32f_C3R, Vzt32f, Vzt32f, bytes, rowPixels<3, Vzt32f, Vzt32f, pixelRGBToLUV_32f<rgb>>)
VZT_CIE_EXPORT(vztiRGBToLUV_32f_AC4R, Vzt32f, Vzt32f, bytes, rowPixels<4, Vzt32f, Vzt32f, pixelRGBToLUV_32f<rgb>>)
VZT_CIE_EXPORT(vztiBGRToLUV_32f_C3R, Vzt32f, Vzt32f, bytes, rowPixels<3, Vzt32f, Vzt32f, pixelRGBToLUV_32f<bgr>>)
VZT_CIE_EXPORT(vztiRGBToLUV_16u_C3R, Vzt16u, Vzt16u, elements, rowPixels<3, Vzt16u, Vzt16u, pixelRGBToLUV_16<Vzt16u>>)
VZT_CIE_EXPORT(vztiRGBToLUV_16u_AC4R, Vzt16u, Vzt16u, elements, rowPixels<4, Vzt16u, Vzt16u, pixelRGBToLUV_16<Vzt16u>>)
VZT_CIE_EXPORT(vztiRGBToLUV_16s_C3R, Vzt16s, Vzt16s, elements, rowPixels<3, Vzt16s, Vzt16s, pixelRGBToLUV_16<Vzt16s>>)
VZT_CIE_EXPORT(vztiRGBToLUV_16s_AC4R, Vzt16s, Vzt16s, elements, rowPixels<4, Vzt16s, Vzt16s, pixelRGBToLUV_16<Vzt16s>>)
VZT_CIE_EXPORT(vztiLUVToRGB_8u_C3R, Vzt8u, Vzt8u, bytes, rowLUVToRGB_8u_sse2<3, rgb>)
VZT_CIE_EXPORT(vztiLUVToRGB_8u_AC4R, Vzt8u, Vzt8u, bytes, rowLUVToRGB_8u_sse2<4, rgb>)
VZT_CIE_EXPORT(vztiLUVToBGR_8u_C3R, Vzt8u, Vzt8u, bytes, rowLUVToRGB_8u_sse2<3, bgr>)
VZT_CIE_EXPORT(vztiLUVToRGB_32f_C3R, Vzt32f, Vzt32f, elements, rowPixels<3, Vzt32f, Vzt32f, pixelLUVToRGB_32f<rgb>>)
VZT_CIE_EXPORT(vztiLUVToRGB_32f_AC4R, Vzt32f, Vzt32f, elements, rowPixels<4, Vzt32f, Vzt32f, pixelLUVToRGB_32f<rgb>>)
VZT_CIE_EXPORT(vztiLUVToBGR_32f_C3R, Vzt32f, Vzt32f, elements, rowPixels<3, Vzt32f, Vzt32f, pixelLUVToRGB_32f<bgr>>)
VZT_CIE_EXPORT(vztiLUVToRGB_16u_C3R, Vzt16u, Vzt16u, elements, rowPixels<3, Vzt16u, Vzt16u, pixelLUVToRGB_16u>)
VZT_CIE_EXPORT(vztiLUVToRGB_16u_AC4R, Vzt16u, Vzt16u, elements, rowPixels<4, Vzt16u, Vzt16u, pixelLUVToRGB_16u>)
VZT_CIE_EXPORT(vztiLUVToRGB_16s_C3R, Vzt16s, Vzt16s, elements, rowPixels<3, Vzt16s, Vzt16s, pixelLUVToRGB_16s>)
VZT_CIE_EXPORT(vztiLUVToRGB_16s_AC4R, Vzt16s, Vzt16s, elements, rowPixels<4, Vzt16s, Vzt16s, pixelLUVToRGB_16s>)

}  // namespace vzt::impl
