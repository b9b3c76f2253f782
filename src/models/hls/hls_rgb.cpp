// RGB ⇄ HLS, RGB family (8u, 16u, 16s, 32f in C3 and AC4): the common
// color-model export (null pointers, then size; steps untested) over one
// row kernel per direction and type. The 8-bit rows take the vector
// kernels.
#include "models/hls/hls_rows.h"
#include "models/hls/hls_sse2.h"
#include "models/row_driver.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace {

using namespace models;

}  // namespace

namespace impl {

VZT_MODEL_ROW_EXPORT(vztiRGBToHLS_8u_C3R, Vzt8u, (rowRGBToHLS_8u_sse2<3>))
VZT_MODEL_ROW_EXPORT(vztiRGBToHLS_8u_AC4R, Vzt8u, (rowRGBToHLS_8u_sse2<4>))
VZT_MODEL_ROW_EXPORT(vztiRGBToHLS_16u_C3R, Vzt16u, (rowRGBToHLS<Vzt16u, 3>))
VZT_MODEL_ROW_EXPORT(vztiRGBToHLS_16u_AC4R, Vzt16u, (rowRGBToHLS<Vzt16u, 4>))
VZT_MODEL_ROW_EXPORT(vztiRGBToHLS_16s_C3R, Vzt16s, (rowRGBToHLS<Vzt16s, 3>))
VZT_MODEL_ROW_EXPORT(vztiRGBToHLS_16s_AC4R, Vzt16s, (rowRGBToHLS<Vzt16s, 4>))
VZT_MODEL_ROW_EXPORT(vztiRGBToHLS_32f_C3R, Vzt32f, (rowRGBToHLS_32f<3>))
VZT_MODEL_ROW_EXPORT(vztiRGBToHLS_32f_AC4R, Vzt32f, (rowRGBToHLS_32f<4>))
VZT_MODEL_ROW_EXPORT(vztiHLSToRGB_8u_C3R, Vzt8u, (rowHLSToRGB_8u_sse2<3>))
VZT_MODEL_ROW_EXPORT(vztiHLSToRGB_8u_AC4R, Vzt8u, (rowHLSToRGB_8u_sse2<4>))
VZT_MODEL_ROW_EXPORT(vztiHLSToRGB_16u_C3R, Vzt16u, (rowHLSToRGB<Vzt16u, 3>))
VZT_MODEL_ROW_EXPORT(vztiHLSToRGB_16u_AC4R, Vzt16u, (rowHLSToRGB<Vzt16u, 4>))
VZT_MODEL_ROW_EXPORT(vztiHLSToRGB_16s_C3R, Vzt16s, (rowHLSToRGB<Vzt16s, 3>))
VZT_MODEL_ROW_EXPORT(vztiHLSToRGB_16s_AC4R, Vzt16s, (rowHLSToRGB<Vzt16s, 4>))
VZT_MODEL_ROW_EXPORT(vztiHLSToRGB_32f_C3R, Vzt32f, (rowHLSToRGB_32f<3>))
VZT_MODEL_ROW_EXPORT(vztiHLSToRGB_32f_AC4R, Vzt32f, (rowHLSToRGB_32f<4>))

}  // namespace impl

}  // namespace vzt
