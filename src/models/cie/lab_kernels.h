// Pixel kernels of RGB ⇄ CIE Lab (three channels). The RGB side holds R in
// channel 0 (Order::rgb) or channel 2 (Order::bgr); the Lab side is always
// L, a, b.
#pragma once

#include <cstdint>

#include "models/cie/cie_common.h"

namespace vzt::models::cie {

// --- RGB to Lab ----------------------------------------------------------------

// The companding of the forward direction: the cube root above the
// lightness threshold, a line below it.
inline float labCompand(float t) { return t > kLightnessThreshold ? cubeRoot_32f(t) : 7.787f * t + 0.13793103f; }

struct Lab {
    float l, a, b;
};

// Output forms of the forward conversion.
enum class LabOut { f32, u8, u16 };

// X, Y, Z sums with the B term first, normalised by the white point.
template <Order O, LabOut F, class S>
inline Lab labFromRgb(const S* s) {
    const auto& k = coefXyzFwd.m;
    const float b = static_cast<float>(ld(s, chB<O>)), g = static_cast<float>(ld(s, 1)),
                r = static_cast<float>(ld(s, chR<O>));
    const float ys = k[1][2] * b + k[1][1] * g + k[1][0] * r;
    const float xs = k[0][2] * b + k[0][1] * g + k[0][0] * r;
    const float zs = k[2][2] * b + k[2][1] * g + k[2][0] * r;
    float x, y, z;
    if constexpr (F == LabOut::f32) {
        y = ys;
        x = static_cast<float>(static_cast<double>(xs) / 0.950456023);
        z = static_cast<float>(static_cast<double>(zs) / 1.08875394);
        if (y > 1.0f) y = 1.0f;
        if (x > 1.0f) x = 1.0f;
        if (z > 1.0f) z = 1.0f;
    } else {
        y = ys / 255.0f;
        x = xs / 242.366f;
        z = zs / 277.632f;
    }
    float fy, l;
    if (y > kLightnessThreshold) {
        if constexpr (F == LabOut::u16) {
            // L from the double-precision root, fY from its single-precision rounding.
            const double p = pow_64f(static_cast<double>(y), kOneThird);
            fy = static_cast<float>(p);
            l = static_cast<float>(116.0 * p - 16.0);
        } else {
            fy = cubeRoot_32f(y);
            l = 116.0f * fy - 16.0f;
        }
    } else {
        fy = 7.787f * y + 0.13793103f;
        l = 903.3f * y;
    }
    const float fx = labCompand(x), fz = labCompand(z);
    return {l, (fx - fy) * 500.0f, (fy - fz) * 200.0f};
}

template <Order O>
inline void pixelRGBToLab_32f(const float* s, float* d) {
    const Lab lab = labFromRgb<O, LabOut::f32>(s);
    st(d, 0, lab.l);
    st(d, 1, lab.a);
    st(d, 2, lab.b);
}

template <Order O>
inline void pixelRGBToLab_8u(const std::uint8_t* s, std::uint8_t* d) {
    const Lab lab = labFromRgb<O, LabOut::u8>(s);
    d[0] = static_cast<std::uint8_t>(trunc32(lab.l * 255.0f / 100.0f + 0.5f));
    d[1] = static_cast<std::uint8_t>(trunc32(lab.a + 128.5f));
    d[2] = static_cast<std::uint8_t>(trunc32(lab.b + 128.5f));
}

template <Order O>
inline void pixelRGBToLab_8u16u(const std::uint8_t* s, std::uint16_t* d) {
    const Lab lab = labFromRgb<O, LabOut::u16>(s);
    st(d, 0, static_cast<std::uint16_t>(trunc32(lab.l * 65535.0f / 100.0f)));
    st(d, 1, static_cast<std::uint16_t>(trunc32((lab.a + 128.0f) * 255.0f)));
    st(d, 2, static_cast<std::uint16_t>(trunc32((lab.b + 128.0f) * 255.0f)));
}

// --- Lab to RGB ----------------------------------------------------------------

// The white point the inverse multiplies by.
struct LabWhite {
    float kx, ky, kz;
};
inline constexpr LabWhite kLabWhite32f{0.950456f, 1.0f, 1.0887539f};
inline constexpr LabWhite kLabWhite255{242.366f, 255.0f, 277.632f};

struct Rgbf {
    float r, g, b;
};

// Always cubes: the inverse has no linear segment.
inline Rgbf rgbFromLab(const LabWhite& w, float l, float a, float b) {
    const auto& k = coefXyzInv.m;
    const float fy = (l + 16.0f) / 116.0f;
    const float fx = a / 500.0f + fy;
    const float fz = fy - b / 200.0f;
    const float x = w.kx * fx * fx * fx;
    const float y = w.ky * fy * fy * fy;
    const float z = w.kz * fz * fz * fz;
    return {k[0][0] * x + k[0][1] * y + k[0][2] * z, k[1][0] * x + k[1][1] * y + k[1][2] * z,
            k[2][0] * x + k[2][1] * y + k[2][2] * z};
}

template <Order O>
inline void pixelLabToRGB_32f(const float* s, float* d) {
    const Rgbf c = rgbFromLab(kLabWhite32f, ld(s, 0), ld(s, 1), ld(s, 2));
    st(d, chR<O>, c.r);
    st(d, 1, c.g);
    st(d, chB<O>, c.b);
}

// 8u: each result widened to double, 0.5 added there, truncated and clamped.
inline std::uint8_t labRound8u(float v) {
    return static_cast<std::uint8_t>(clampTo(trunc32(static_cast<double>(v) + 0.5), 0, 255));
}

template <Order O>
inline void pixelLabToRGB_8u(const std::uint8_t* s, std::uint8_t* d) {
    const float l = static_cast<float>(s[0]) * 100.0f / 255.0f;
    const float a = static_cast<float>(static_cast<std::int32_t>(s[1]) - 128);
    const float b = static_cast<float>(s[2]) - 128.0f;
    const Rgbf c = rgbFromLab(kLabWhite255, l, a, b);
    d[chR<O>] = labRound8u(c.r);
    d[1] = labRound8u(c.g);
    d[chB<O>] = labRound8u(c.b);
}

// 16u8u: truncated without a rounding term, then clamped.
inline std::uint8_t labTrunc8u(float v) { return static_cast<std::uint8_t>(clampTo(trunc32(v), 0, 255)); }

template <Order O>
inline void pixelLabToRGB_16u8u(const std::uint16_t* s, std::uint8_t* d) {
    const float l = static_cast<float>(ld(s, 0)) * 100.0f / 65535.0f;
    const float a = static_cast<float>(ld(s, 1)) / 255.0f - 128.0f;
    const float b = static_cast<float>(ld(s, 2)) / 255.0f - 128.0f;
    const Rgbf c = rgbFromLab(kLabWhite255, l, a, b);
    d[chR<O>] = labTrunc8u(c.r);
    d[1] = labTrunc8u(c.g);
    d[chB<O>] = labTrunc8u(c.b);
}

}  // namespace vzt::models::cie
