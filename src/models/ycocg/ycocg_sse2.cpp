// Vector twin of the RGB to YCoCg 8-bit row kernel.
#include "models/ycocg/ycocg_rows.h"

namespace vzt::models::ycocg {

void rowRGBToYCoCg_8u_C3P3_sse2(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* co, std::uint8_t* cg,
                                std::ptrdiff_t n) {
    rowToYCoCg<std::uint8_t, std::uint8_t, Rgb3, YCoCgOffset>(src, y, co, cg, n);
}

}  // namespace vzt::models::ycocg
