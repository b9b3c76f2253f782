// What the CIE conversions (XYZ, LUV, Lab) share: the RGB–XYZ matrices for
// the sRGB primaries and the D65 white, their 8-bit fixed-point forms, the
// CIE 1976 lightness, and the scalar helpers of their row kernels.
//
// Arithmetic in every kernel is written in the order it is evaluated: sums
// and products left to right, single precision unless a line widens to
// double. Those orders decide the last bit and must not be regrouped.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "models/numeric.h"

namespace vzt::models::cie {

// A 3×3 matrix: row i gives output i from inputs 0, 1, 2.
struct Matrix3f {
    float m[3][3];
};
struct Matrix3i {
    std::int32_t m[3][3];
};

// RGB to XYZ (rows X, Y, Z; columns R, G, B).
inline constexpr Matrix3f coefXyzFwd{{{0.412453f, 0.35758f, 0.180423f},
                                      {0.212671f, 0.71516f, 0.072169f},
                                      {0.019334f, 0.119193f, 0.950227f}}};
// XYZ to RGB (rows R, G, B; columns X, Y, Z).
inline constexpr Matrix3f coefXyzInv{{{3.240479f, -1.53715f, -0.498535f},
                                      {-0.969256f, 1.875991f, 0.041556f},
                                      {0.055648f, -0.204043f, 1.057311f}}};
// The double-precision value of the one coefficient some kernels apply in double.
inline constexpr double kXyzInvBZ_64f = 1.057311;

// The 8-bit forms: each coefficient × 65536, truncated toward zero.
inline constexpr Matrix3i coefXyzFwd_8u{{{27030, 23434, 11824}, {13937, 46868, 4729}, {1267, 7811, 62274}}};
inline constexpr Matrix3i coefXyzInv_8u{{{212368, -100738, -32671}, {-63521, 122944, 2723}, {3646, -13372, 69291}}};

// The cube root of the lightness and companding functions.
inline constexpr double kOneThird = 0.3333333333333333;
inline constexpr float kLightnessThreshold = 0.008856f;

inline float cubeRoot_32f(float t) { return static_cast<float>(pow_64f(static_cast<double>(t), kOneThird)); }

// CIE 1976 lightness L* (0..100) of a relative luminance Y (white = 1).
inline float cieLightness(float y) {
    if (y > kLightnessThreshold) return 116.0f * cubeRoot_32f(y) - 16.0f;
    return 903.3f * y;
}

// Conversion toward zero to a signed 32-bit integer as the processor does
// it: a NaN or a value outside the int range gives INT_MIN.
inline std::int32_t trunc32(float x) { return _mm_cvttss_si32(_mm_set_ss(x)); }
inline std::int32_t trunc32(double x) { return _mm_cvttsd_si32(_mm_set_sd(x)); }

// min(v, hi) then max(·, lo).
template <class T>
constexpr T clampTo(T v, T lo, T hi) {
    v = v > hi ? hi : v;
    return v < lo ? lo : v;
}

// Element access that tolerates rows at any byte address (some drivers take
// byte steps, so a float row need not be 4-byte aligned).
template <class T>
inline T ld(const T* p, std::ptrdiff_t i) {
    T v;
    std::memcpy(&v, p + i, sizeof v);
    return v;
}
template <class T>
inline void st(T* p, std::ptrdiff_t i, T v) {
    std::memcpy(p + i, &v, sizeof v);
}

// Limits to [0, 1]; a NaN passes both comparisons unchanged.
inline float clampUnit(float v) {
    if (v > 1.0f) v = 1.0f;
    if (v < 0.0f) v = 0.0f;
    return v;
}

// One row: `width` pixels, C elements apart (a kernel may take a generic
// pixel S and destination pixel D of different element types).
template <int C, class S, class D, void (*Pixel)(const S*, D*)>
inline void rowPixels(const S* s, D* d, std::ptrdiff_t width) {
    for (std::ptrdiff_t i = 0; i < width; ++i) Pixel(s + C * i, d + C * i);
}

// Sample types of the integer kernels: 16s samples are processed as
// unsigned values offset by 32768.
template <class T>
struct Sample;
template <>
struct Sample<std::uint8_t> {
    static constexpr std::int32_t offset = 0;
};
template <>
struct Sample<std::uint16_t> {
    static constexpr std::int32_t offset = 0;
};
template <>
struct Sample<std::int16_t> {
    static constexpr std::int32_t offset = 32768;
};

// The unsigned level of a stored sample, and the stored sample of a level.
template <class T>
inline std::int32_t level(T s) {
    return static_cast<std::int32_t>(s) + Sample<T>::offset;
}
template <class T>
inline T fromLevel(std::int32_t v) {
    return static_cast<T>(v - Sample<T>::offset);
}

// Channel order of the RGB side: R in channel 0 (rgb) or channel 2 (bgr).
enum class Order { rgb, bgr };
template <Order O>
constexpr int chR = O == Order::rgb ? 0 : 2;
template <Order O>
constexpr int chB = O == Order::rgb ? 2 : 0;

}  // namespace vzt::models::cie
