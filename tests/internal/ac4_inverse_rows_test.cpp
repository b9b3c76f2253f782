// The scalar and vector rows of packed YCbCr AC4 to RGB AC4, compiled apart
// from the forward headers (both name a PackedRgb); ac4_cbycr_sse2_test.cpp
// compares them.
#include <cstdint>

#include "lumachroma/ac4_inverse_sse2.h"

namespace vzt::test {

void rowYCbCrToRGB_8u_AC4_scalar(const std::uint8_t* s, std::uint8_t* d, int w) {
    const PackedRgb<RgbOrder::rgb, AlphaRule::keep> dst{d, 0};
    rowInverse<coefBt601Inv, roundDown>(Packed444<4>{s}, &dst, 0, w);
}

void rowYCbCrToRGB_8u_AC4_vector(const std::uint8_t* s, std::uint8_t* d, int w) {
    rowYCbCrAC4ToAC4_sse2<coefBt601Inv, roundDown, RgbOrder::rgb>(s, d, w);
}

}  // namespace vzt::test
