// Pieces shared by the scalar and vector forms of the power with a constant
// exponent: its constants, bit access and the logarithm of a significand.
#pragma once

#include <cstdint>
#include <cstring>

#include "models/numeric.h"

namespace vzt::models::numeric_detail {

inline constexpr double kC2 = -0.4999999999992423;  // ln(1 + r) ≈ r + c2·r² + c3·r³
inline constexpr double kC3 = 0.33333333333238757;
inline constexpr double kLn2 = 0.6931471805599453;
inline constexpr double kK = 184.6649652337873;        // 128 / ln 2
inline constexpr double kS = 6755399441055744.0;       // 1.5·2^52: rounds to an integer in the low bits
inline constexpr double kD = 0.0054152123481245725;    // ln 2 / 128
inline constexpr double kE6 = 0.16666666666666666;     // e^z - 1 ≈ z + z²/2 + z³/6
inline constexpr double kE2 = 0.5;
inline constexpr double kE23 = 9744803446.248903;      // e^23, lifts subnormal bases
inline constexpr double kElementLimit = 708.396484375;  // |y| from which the result is 0 or ∞

inline std::uint32_t bitsOf(float x) {
    std::uint32_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}
inline std::uint64_t bitsOf(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}
inline float floatFromBits(std::uint32_t u) {
    float x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}
inline double doubleFromBits(std::uint64_t u) {
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

// Element access that needs no alignment.
inline float loadF(const float* p) {
    float x;
    std::memcpy(&x, p, sizeof x);
    return x;
}
inline void storeF(float* p, float x) { std::memcpy(p, &x, sizeof x); }

// ln(m·2^k) for a significand m in [1, 2) whose nearest multiple of 1/256
// (halves upward) is 1 + j/256: r = (m - (1 + j/256))·inv_j, then
// ((c3·r + c2)·r)·r + r + (k·ln2 + ln_j).
inline double logOfSignificand(double m, int k, int j) {
    const double r = (m - (1.0 + j * (1.0 / 256))) * powLogTable[j][1];
    const double p = ((kC3 * r + kC2) * r) * r + r;
    return p + (k * kLn2 + powLogTable[j][0]);
}

}  // namespace vzt::models::numeric_detail
