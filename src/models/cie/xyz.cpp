// RGB ⇄ CIE XYZ exports over the color-model row driver (element steps):
// 3 channels for C3, 4 for AC4; the 8u rows of both directions are the vector kernels.
#include "models/cie/cie_export.h"
#include "models/cie/xyz_kernels.h"
#include "models/cie/xyz_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt::impl {

using namespace models::cie;

// Binds each exported conversion to the kernel that handles one row, chosen by direction, sample
// type and pixel size. The 8u kernels take 16 three-byte or 4 four-byte pixels a step and pass the
// remainder to the scalar formula, so a 21-pixel C3 row is 16 vector and 5 scalar pixels; both
// paths must agree exactly, or a result would depend on its column. The other types run one pixel
// formula through rowPixels. Towards XYZ only Z is limited, since an 8u Z can reach 277 before it
// is cut to 255; towards RGB all three channels are clamped.
VZT_CIE_EXPORT(vztiRGBToXYZ_8u_C3R, Vzt8u, Vzt8u, elements, rowRGBToXYZ_8u_C3_sse2)
VZT_CIE_EXPORT(vztiRGBToXYZ_8u_AC4R, Vzt8u, Vzt8u, elements, rowRGBToXYZ_8u_AC4_sse2)
VZT_CIE_EXPORT(vztiRGBToXYZ_16u_C3R, Vzt16u, Vzt16u, elements, rowPixels<3, Vzt16u, Vzt16u, pixelRGBToXYZ_16<Vzt16u>>)
VZT_CIE_EXPORT(vztiRGBToXYZ_16u_AC4R, Vzt16u, Vzt16u, elements, rowPixels<4, Vzt16u, Vzt16u, pixelRGBToXYZ_16<Vzt16u>>)
VZT_CIE_EXPORT(vztiRGBToXYZ_16s_C3R, Vzt16s, Vzt16s, elements, rowPixels<3, Vzt16s, Vzt16s, pixelRGBToXYZ_16<Vzt16s>>)
VZT_CIE_EXPORT(vztiRGBToXYZ_16s_AC4R, Vzt16s, Vzt16s, elements, rowPixels<4, Vzt16s, Vzt16s, pixelRGBToXYZ_16<Vzt16s>>)
VZT_CIE_EXPORT(vztiRGBToXYZ_32f_C3R, Vzt32f, Vzt32f, elements, rowPixels<3, Vzt32f, Vzt32f, pixelRGBToXYZ_32f>)
VZT_CIE_EXPORT(vztiRGBToXYZ_32f_AC4R, Vzt32f, Vzt32f, elements, rowPixels<4, Vzt32f, Vzt32f, pixelRGBToXYZ_32f>)
VZT_CIE_EXPORT(vztiXYZToRGB_8u_C3R, Vzt8u, Vzt8u, elements, rowXYZToRGB_8u_C3_sse2)
VZT_CIE_EXPORT(vztiXYZToRGB_8u_AC4R, Vzt8u, Vzt8u, elements, rowXYZToRGB_8u_AC4_sse2)
VZT_CIE_EXPORT(vztiXYZToRGB_16u_C3R, Vzt16u, Vzt16u, elements, rowPixels<3, Vzt16u, Vzt16u, pixelXYZToRGB_16<Vzt16u>>)
VZT_CIE_EXPORT(vztiXYZToRGB_16u_AC4R, Vzt16u, Vzt16u, elements, rowPixels<4, Vzt16u, Vzt16u, pixelXYZToRGB_16<Vzt16u>>)
VZT_CIE_EXPORT(vztiXYZToRGB_16s_C3R, Vzt16s, Vzt16s, elements, rowPixels<3, Vzt16s, Vzt16s, pixelXYZToRGB_16<Vzt16s>>)
VZT_CIE_EXPORT(vztiXYZToRGB_16s_AC4R, Vzt16s, Vzt16s, elements, rowPixels<4, Vzt16s, Vzt16s, pixelXYZToRGB_16<Vzt16s>>)
VZT_CIE_EXPORT(vztiXYZToRGB_32f_C3R, Vzt32f, Vzt32f, elements, rowPixels<3, Vzt32f, Vzt32f, pixelXYZToRGB_32f>)
VZT_CIE_EXPORT(vztiXYZToRGB_32f_AC4R, Vzt32f, Vzt32f, elements, rowPixels<4, Vzt32f, Vzt32f, pixelXYZToRGB_32f>)

}  // namespace vzt::impl
