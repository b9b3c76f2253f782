// Row kernels of the gray conversions (ColorToGray and RGBToGray share them):
// one gray element per pixel from channels 0..2 of a C3 or AC4 pixel, element
// 3 of AC4 never read.
//
// The weights in force are picked once per call (gray…Weights): a null
// pointer selects the defaults 0.299, 0.587, 0.114 (as floats). Results of a
// weighted sum outside the destination's range saturate to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vzt::models {

// The default weights, single precision.
inline constexpr float grayWeightsDefault[3] = {0.299f, 0.587f, 0.114f};

// 8u weights in Q15: trunc(c · 32768 + 0.5) in double precision, saturated
// to the int32 range (NaN gives 0). The defaults are 9798, 19235, 3736.
struct GrayWeights8u {
    std::int32_t w[3];
};

constexpr std::int32_t grayWeightQ15(float c) {
    const double v = static_cast<double>(c) * 32768.0 + 0.5;
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(v);
}

constexpr GrayWeights8u grayWeights8u(const float* coeffs) {
    if (coeffs == nullptr) return GrayWeights8u{{9798, 19235, 3736}};
    return GrayWeights8u{{grayWeightQ15(coeffs[0]), grayWeightQ15(coeffs[1]), grayWeightQ15(coeffs[2])}};
}

// The sum s0·w0 + s1·w1 + s2·w2 + 16384 in 64 bits, shifted right by 15
// (floor) and saturated to 0..255.
inline std::uint8_t grayPixel8u(std::uint32_t s0, std::uint32_t s1, std::uint32_t s2, const GrayWeights8u& k) {
    const std::int64_t g = (std::int64_t{s0} * k.w[0] + std::int64_t{s1} * k.w[1] + std::int64_t{s2} * k.w[2] + 16384) >> 15;
    return static_cast<std::uint8_t>(g < 0 ? 0 : (g > 255 ? 255 : g));
}

// Scalar reference of the 8u kernel.
template <int Channels>
void rowColorToGray_8u(const std::uint8_t* s, std::uint8_t* d, int width, const GrayWeights8u& k) {
    for (int x = 0; x < width; ++x, s += Channels) d[x] = grayPixel8u(s[0], s[1], s[2], k);
}

// Whether the SSE2 twins take these weights: each within -65536..65535, so
// every sum fits int32 (the defaults and any caller weight of magnitude below 2).
constexpr bool grayWeightsFitSse2(const GrayWeights8u& k) {
    for (std::int32_t w : k.w)
        if (w < -65536 || w > 65535) return false;
    return true;
}

// SSE2 twins, bit-identical to rowColorToGray_8u for weights that fit them.
void rowColorToGray_8u_C3_sse2(const std::uint8_t* s, std::uint8_t* d, int width, const GrayWeights8u& k);
void rowColorToGray_8u_AC4_sse2(const std::uint8_t* s, std::uint8_t* d, int width, const GrayWeights8u& k);

// Single-precision weights: the caller's, or the defaults.
struct GrayWeights32f {
    float c[3];
};
inline GrayWeights32f grayWeights32f(const float* coeffs) {
    const float* c = coeffs != nullptr ? coeffs : grayWeightsDefault;
    return GrayWeights32f{{c[0], c[1], c[2]}};
}

// 64f: the caller's doubles, or the float defaults widened.
struct GrayWeights64f {
    double c[3];
};
inline GrayWeights64f grayWeights64f(const double* coeffs) {
    if (coeffs == nullptr)
        return GrayWeights64f{{double(grayWeightsDefault[0]), double(grayWeightsDefault[1]), double(grayWeightsDefault[2])}};
    return GrayWeights64f{{coeffs[0], coeffs[1], coeffs[2]}};
}

// trunc(f) saturated to 0..65535; a NaN gives 0.
inline std::int32_t saturateTrunc16(float f) {
    if (!(f > 0.0f)) return 0;
    if (f >= 65535.0f) return 65535;
    return static_cast<std::int32_t>(f);
}

// ((s0·c0 + 0.5) + s1·c1) + s2·c2 in single precision on unsigned levels.
inline float graySum16(float s0, float s1, float s2, const GrayWeights32f& k) {
    return ((s0 * k.c[0] + 0.5f) + s1 * k.c[1]) + s2 * k.c[2];
}

template <int Channels>
void rowColorToGray_16u(const std::uint16_t* s, std::uint16_t* d, int width, const GrayWeights32f& k) {
    for (int x = 0; x < width; ++x, s += Channels)
        d[x] = static_cast<std::uint16_t>(saturateTrunc16(graySum16(s[0], s[1], s[2], k)));
}

// Signed samples offset by 32768 (exact in single precision), the result
// offset back.
template <int Channels>
void rowColorToGray_16s(const std::int16_t* s, std::int16_t* d, int width, const GrayWeights32f& k) {
    for (int x = 0; x < width; ++x, s += Channels) {
        const float g = graySum16(float(s[0] + 32768), float(s[1] + 32768), float(s[2] + 32768), k);
        d[x] = static_cast<std::int16_t>(saturateTrunc16(g) - 32768);
    }
}

template <int Channels>
void rowColorToGray_32f(const float* s, float* d, int width, const GrayWeights32f& k) {
    for (int x = 0; x < width; ++x, s += Channels) d[x] = (k.c[0] * s[0] + k.c[1] * s[1]) + k.c[2] * s[2];
}

// 64f rows advance by byte steps, so rows may be misaligned for doubles:
// the kernel takes byte rows and moves doubles with memcpy.
template <int Channels>
void rowColorToGray_64f(const std::uint8_t* s, std::uint8_t* d, int width, const GrayWeights64f& k) {
    for (int x = 0; x < width; ++x, s += Channels * sizeof(double), d += sizeof(double)) {
        double v[3];
        std::memcpy(v, s, sizeof v);
        const double g = (k.c[0] * v[0] + k.c[1] * v[1]) + k.c[2] * v[2];
        std::memcpy(d, &g, sizeof g);
    }
}

}  // namespace vzt::models
