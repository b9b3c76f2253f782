// RGB ⇄ HSV (8u, 16u in C3 and AC4): the common color-model export (null
// pointers, then size; steps untested) over one row kernel per direction
// and type. The 8-bit rows take the vector kernels.
#include "models/hsv/hsv_rows.h"
#include "models/hsv/hsv_sse2.h"
#include "models/row_driver.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace {

using namespace models;

}  // namespace

namespace impl {

VZT_MODEL_ROW_EXPORT(vztiRGBToHSV_8u_C3R, Vzt8u, (rowRGBToHSV_8u_sse2<3>))
VZT_MODEL_ROW_EXPORT(vztiRGBToHSV_8u_AC4R, Vzt8u, (rowRGBToHSV_8u_sse2<4>))
VZT_MODEL_ROW_EXPORT(vztiRGBToHSV_16u_C3R, Vzt16u, (rowRGBToHSV<Vzt16u, 3>))
VZT_MODEL_ROW_EXPORT(vztiRGBToHSV_16u_AC4R, Vzt16u, (rowRGBToHSV<Vzt16u, 4>))
VZT_MODEL_ROW_EXPORT(vztiHSVToRGB_8u_C3R, Vzt8u, (rowHSVToRGB_8u_sse2<3>))
VZT_MODEL_ROW_EXPORT(vztiHSVToRGB_8u_AC4R, Vzt8u, (rowHSVToRGB_8u_sse2<4>))
VZT_MODEL_ROW_EXPORT(vztiHSVToRGB_16u_C3R, Vzt16u, (rowHSVToRGB<Vzt16u, 3>))
VZT_MODEL_ROW_EXPORT(vztiHSVToRGB_16u_AC4R, Vzt16u, (rowHSVToRGB<Vzt16u, 4>))

}  // namespace impl

}  // namespace vzt
