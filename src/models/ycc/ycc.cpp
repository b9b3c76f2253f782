// RGB to Photo YCC and back, for 8u, 16u, 16s and 32f pixels in C3 and AC4
// layouts: every export is one table line over rowExport and the type's row
// kernel (ycc_rows.h); the 8u rows run their SSE2 twins.
#include "models/row_driver.h"
#include "models/ycc/ycc_rows.h"
#include "vzt_impl_decls.h"

namespace vzt::impl {

using namespace vzt::models;
using namespace vzt::models::ycc;

VZT_MODEL_ROW_EXPORT(vztiRGBToYCC_8u_C3R, Vzt8u, rowRGBToYCC_8u_sse2<3>)
VZT_MODEL_ROW_EXPORT(vztiRGBToYCC_8u_AC4R, Vzt8u, rowRGBToYCC_8u_sse2<4>)
VZT_MODEL_ROW_EXPORT(vztiRGBToYCC_16u_C3R, Vzt16u, (rowYCC<RGBToYCC_16u, 3, Vzt16u>))
VZT_MODEL_ROW_EXPORT(vztiRGBToYCC_16u_AC4R, Vzt16u, (rowYCC<RGBToYCC_16u, 4, Vzt16u>))
VZT_MODEL_ROW_EXPORT(vztiRGBToYCC_16s_C3R, Vzt16s, (rowYCC<RGBToYCC_16s, 3, Vzt16s>))
VZT_MODEL_ROW_EXPORT(vztiRGBToYCC_16s_AC4R, Vzt16s, (rowYCC<RGBToYCC_16s, 4, Vzt16s>))
VZT_MODEL_ROW_EXPORT(vztiRGBToYCC_32f_C3R, Vzt32f, (rowYCC<RGBToYCC_32f, 3, Vzt32f>))
VZT_MODEL_ROW_EXPORT(vztiRGBToYCC_32f_AC4R, Vzt32f, (rowYCC<RGBToYCC_32f, 4, Vzt32f>))
VZT_MODEL_ROW_EXPORT(vztiYCCToRGB_8u_C3R, Vzt8u, rowYCCToRGB_8u_sse2<3>)
VZT_MODEL_ROW_EXPORT(vztiYCCToRGB_8u_AC4R, Vzt8u, rowYCCToRGB_8u_sse2<4>)
VZT_MODEL_ROW_EXPORT(vztiYCCToRGB_16u_C3R, Vzt16u, (rowYCC<YCCToRGB_16u, 3, Vzt16u>))
VZT_MODEL_ROW_EXPORT(vztiYCCToRGB_16u_AC4R, Vzt16u, (rowYCC<YCCToRGB_16u, 4, Vzt16u>))
VZT_MODEL_ROW_EXPORT(vztiYCCToRGB_16s_C3R, Vzt16s, (rowYCC<YCCToRGB_16s, 3, Vzt16s>))
VZT_MODEL_ROW_EXPORT(vztiYCCToRGB_16s_AC4R, Vzt16s, (rowYCC<YCCToRGB_16s, 4, Vzt16s>))
VZT_MODEL_ROW_EXPORT(vztiYCCToRGB_32f_C3R, Vzt32f, (rowYCC<YCCToRGB_32f, 3, Vzt32f>))
VZT_MODEL_ROW_EXPORT(vztiYCCToRGB_32f_AC4R, Vzt32f, (rowYCC<YCCToRGB_32f, 4, Vzt32f>))

}  // namespace vzt::impl
