// Vector twin of the 8-bit three-channel colour-twist row.
#include "models/twist/twist_kernels.h"

namespace vzt::models::twist {

void rowTwist_8u_C3_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const Twist3& m) {
    const std::uint8_t* const in[3] = {src, src + 1, src + 2};
    std::uint8_t* const out[3] = {dst, dst + 1, dst + 2};
    rowTwist<std::uint8_t, 3, 3>(in, out, n, m);
}

}  // namespace vzt::models::twist
