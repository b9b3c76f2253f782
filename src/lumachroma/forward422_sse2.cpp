// Vector twin of the RGB C3 to YCbCr 4:2:2 C2 row (placeholder: scalar).
#include "lumachroma/forward422.h"

namespace vzt {

void rowRGBToYCbCr422_8u_C3C2_sse2(const std::uint8_t* src, std::uint8_t* dst, int width) {
    rowRGBToYCbCr422_8u_C3C2(src, dst, width);
}

}  // namespace vzt
