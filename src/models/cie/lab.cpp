// RGB/BGR ⇄ CIE Lab exports: three-channel rows walked by their byte steps;
// the 8u rows of both directions are the vector kernels.
#include "models/cie/cie_export.h"
#include "models/cie/lab_inverse_sse2.h"
#include "models/cie/lab_kernels.h"
#include "models/cie/lab_luv_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt::impl {

using namespace models::cie;
// Short names for the template arguments in the rows below. They must be constant expressions, and
// they pick the channel of R on the RGB side only: with bgr, chR is 2 and chB is 0, while Lab
// stays L, a, b.
constexpr Order rgb = Order::rgb, bgr = Order::bgr;

// The element types given to the macro must match those of the row kernel, whose pointer it
// becomes. Byte steps can leave a float or 16-bit row unaligned, so the pixel kernels here reach
// such samples through ld and st.
VZT_CIE_EXPORT(vztiRGBToLab_32f_C3R, Vzt32f, Vzt32f, bytes, rowPixels<3, Vzt32f, Vzt32f, pixelRGBToLab_32f<rgb>>)
VZT_CIE_EXPORT(vztiBGRToLab_32f_C3R, Vzt32f, Vzt32f, bytes, rowPixels<3, Vzt32f, Vzt32f, pixelRGBToLab_32f<bgr>>)
VZT_CIE_EXPORT(vztiRGBToLab_8u_C3R, Vzt8u, Vzt8u, bytes, rowRGBToLab_8u_C3_sse2<rgb>)
VZT_CIE_EXPORT(vztiBGRToLab_8u_C3R, Vzt8u, Vzt8u, bytes, rowRGBToLab_8u_C3_sse2<bgr>)
VZT_CIE_EXPORT(vztiBGRToLab_8u16u_C3R, Vzt8u, Vzt16u, bytes, rowPixels<3, Vzt8u, Vzt16u, pixelRGBToLab_8u16u<bgr>>)
VZT_CIE_EXPORT(vztiLabToRGB_32f_C3R, Vzt32f, Vzt32f, bytes, rowPixels<3, Vzt32f, Vzt32f, pixelLabToRGB_32f<rgb>>)
VZT_CIE_EXPORT(vztiLabToBGR_32f_C3R, Vzt32f, Vzt32f, bytes, rowPixels<3, Vzt32f, Vzt32f, pixelLabToRGB_32f<bgr>>)
VZT_CIE_EXPORT(vztiLabToRGB_8u_C3R, Vzt8u, Vzt8u, bytes, rowLabToRGB_8u_C3_sse2<rgb>)
VZT_CIE_EXPORT(vztiLabToBGR_8u_C3R, Vzt8u, Vzt8u, bytes, rowLabToRGB_8u_C3_sse2<bgr>)
VZT_CIE_EXPORT(vztiLabToBGR_16u8u_C3R, Vzt16u, Vzt8u, bytes, rowPixels<3, Vzt16u, Vzt8u, pixelLabToRGB_16u8u<bgr>>)

}  // namespace vzt::impl
