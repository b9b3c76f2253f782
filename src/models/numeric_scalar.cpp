// The scalar numeric routines: powers and floor.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "frame/fpstate.h"
#include "models/numeric.h"

namespace vzt::models {

namespace {

std::uint32_t bitsOf(float x) {
    std::uint32_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

}  // namespace

double pow_64f(double x, double y) {
    // 64-bit significands on the legacy unit while computing; the exception
    // mask, precision and rounding fields come back from the saved word.
    const std::uint32_t saved = getFpuControlWord();
    setFpuControlWord(0x300, 0x300);
    const int savedErrno = errno;
    const double r = std::pow(x, y);
    errno = savedErrno;
    setFpuControlWord(saved, 0xF3F);
    return r;
}

float pow_32f(float x, float y) {
    // The special values coincide with those of the double-precision power;
    // y = ±1 gives x or the single-precision reciprocal, which the rounding of
    // the exact double quotient also gives.
    const int savedErrno = errno;
    const float r = static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
    errno = savedErrno;
    return r;
}

float floor_32f(float x) {
    const std::uint32_t u = bitsOf(x);
    const std::uint32_t e = (u >> 23) & 0xFF;
    if (e < 149) {
        const float big = 12582912.0f;  // 1.5·2^23 rounds x to an integer
        float r = (x + big) - big;
        if (x < r) r = r - 1.0f;
        if (e > 126) return r;
        if ((u & 0x7FFFFFFFu) == 0) return x;  // ±0
        return (u >> 31) ? -1.0f : 0.0f;
    }
    if (e == 149) return (u & 1u) ? x - 0.5f : x;
    return x;  // |x| ≥ 2^23, infinities and NaN
}

}  // namespace vzt::models
