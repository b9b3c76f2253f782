// Photo YCC pixel formulas of every element type and the row kernel that
// applies one of them to a row (C3 or AC4). The 8u conversions also have
// SSE2 twins, bit-identical to rowYCC over every input.
//
// Float formulas run in single precision in the written order (no
// contraction); the 16-bit forms truncate toward zero; the 8-bit forms are
// pure 32-bit integer arithmetic with arithmetic shifts.
#pragma once

#include <cstdint>

#include "lumachroma/coefs.h"
#include "vztkl.h"

namespace vzt::models {

namespace ycc {

// Single-precision model constants.
constexpr float kLumaR = 0.299f, kLumaG = 0.587f, kLumaB = 0.114f;
constexpr float kGainY = 0.7132668f, kGainC1 = 0.4368627f, kGainC2 = 0.53192f;
constexpr float kOffC1 = 0.6117647f, kOffC2 = 0.5372549f;  // 156/255, 137/255
constexpr float kInvY = 1.3584f, kInvC1 = 2.2179f, kInvC2 = 1.8215f;
constexpr float kInvGC1 = 0.194f, kInvGC2 = 0.509f;

// Chroma offsets on the 16-bit scale.
constexpr int kOff16C1 = 40092, kOff16C2 = 35209;

constexpr std::int32_t trunc32(float v) { return static_cast<std::int32_t>(v); }

constexpr std::int32_t clamp16(std::int32_t v) { return v < 0 ? 0 : (v > 65535 ? 65535 : v); }

// clamp(x, 0, 1) as min then max, so a NaN passes through.
constexpr float clamp01(float v) {
    const float m = v > 1.0f ? 1.0f : v;
    return m < 0.0f ? 0.0f : m;
}

struct RGBToYCC_32f {
    static void pixel(const float* s, float* d) {
        const float r = s[0], g = s[1], b = s[2];
        const float yp = kLumaR * r + kLumaG * g + kLumaB * b;
        d[1] = (b - yp) * kGainC1 + kOffC1;
        d[0] = yp * kGainY;
        d[2] = (r - yp) * kGainC2 + kOffC2;
    }
};

// Samples offset by 32768, the Y′ of the float form, then rounded channels.
struct RGBToYCC_16s {
    static void pixel(const Vzt16s* s, Vzt16s* d) {
        const float r = float(s[0] + 32768), g = float(s[1] + 32768), b = float(s[2] + 32768);
        const float yp = kLumaR * r + kLumaG * g + kLumaB * b;
        const std::int32_t c1 = trunc32((b - yp) * kGainC1 + 40092.5f);
        const std::int32_t y = trunc32(yp * kGainY + 0.5f);
        const std::int32_t c2 = trunc32((r - yp) * kGainC2 + 35209.5f);
        d[0] = static_cast<Vzt16s>(y - 32768);
        d[1] = static_cast<Vzt16s>(c1 - 32768);
        d[2] = static_cast<Vzt16s>(c2 - 32768);
    }
};

// The matrix multiplied out, the rounding term after the first product.
struct RGBToYCC_16u {
    static void pixel(const Vzt16u* s, Vzt16u* d) {
        const float r = s[0], g = s[1], b = s[2];
        const std::int32_t y = trunc32(0.213267f * r + 0.5f + 0.418688f * g + 0.0813124f * b);
        const std::int32_t c1 = trunc32(-0.130621f * r + 40092.5f - 0.256437f * g + 0.387058f * b);
        const std::int32_t c2 = trunc32(0.372876f * r + 35209.5f - 0.312237f * g - 0.0606389f * b);
        d[0] = static_cast<Vzt16u>(y);
        d[1] = static_cast<Vzt16u>(c1);
        d[2] = static_cast<Vzt16u>(c2);
    }
};

// Q14 luma weights, Q12 gains; results stay within 0..254 without a clamp.
struct RGBToYCC_8u {
    static void pixel(const Vzt8u* s, Vzt8u* d) {
        const std::int32_t r = s[0], g = s[1], b = s[2];
        const std::int32_t l = 4898 * r + 9617 * g + 1867 * b;
        const std::int32_t y = ((l >> 10) * 2921) >> 16;
        const std::int32_t c1 = ((((b * 16384) - l) >> 10) * 1789 >> 16) + 156;
        const std::int32_t c2 = ((((r * 16384) - l) >> 10) * 2178 >> 16) + 137;
        d[0] = static_cast<Vzt8u>(y);
        d[1] = static_cast<Vzt8u>(c1);
        d[2] = static_cast<Vzt8u>(c2);
    }
};

struct YCCToRGB_32f {
    static void pixel(const float* s, float* d) {
        const float y = s[0] * kInvY;
        const float c1 = (s[1] - kOffC1) * kInvC1;
        const float c2 = (s[2] - kOffC2) * kInvC2;
        d[0] = clamp01(y + c2);
        d[1] = clamp01(y - kInvGC1 * c1 - c2 * kInvGC2);
        d[2] = clamp01(y + c1);
    }
};

// The 16-bit inverse on unsigned levels: the rounding term rides in y, the
// chroma offsets are subtracted in integers. Returns R, G, B in 0..65535.
struct Rgb32 {
    std::int32_t r, g, b;
};
inline Rgb32 yccToRgb16(std::int32_t Y, std::int32_t C1, std::int32_t C2) {
    const float y = float(Y) * kInvY + 0.5f;
    const float c1 = float(C1 - kOff16C1) * kInvC1;
    const float c2 = float(C2 - kOff16C2) * kInvC2;
    return Rgb32{clamp16(trunc32(y + c2)), clamp16(trunc32(y - kInvGC1 * c1 - c2 * kInvGC2)),
                 clamp16(trunc32(y + c1))};
}

struct YCCToRGB_16u {
    static void pixel(const Vzt16u* s, Vzt16u* d) {
        const Rgb32 v = yccToRgb16(s[0], s[1], s[2]);
        d[0] = static_cast<Vzt16u>(v.r);
        d[1] = static_cast<Vzt16u>(v.g);
        d[2] = static_cast<Vzt16u>(v.b);
    }
};

struct YCCToRGB_16s {
    static void pixel(const Vzt16s* s, Vzt16s* d) {
        const Rgb32 v = yccToRgb16(s[0] + 32768, s[1] + 32768, s[2] + 32768);
        d[0] = static_cast<Vzt16s>(v.r - 32768);
        d[1] = static_cast<Vzt16s>(v.g - 32768);
        d[2] = static_cast<Vzt16s>(v.b - 32768);
    }
};

// Q12 gains; the signed intermediates (-346..565) saturate through clampTable8u.
struct YCCToRGB_8u {
    static void pixel(const Vzt8u* s, Vzt8u* d) {
        const std::int32_t yy = 5564 * s[0];
        const std::int32_t a = 9084 * s[1] - 1417104;  // 156 · 9084
        const std::int32_t b = 7460 * s[2] - 1022020;  // 137 · 7460
        const std::int32_t r = (yy + b) >> 12;
        const std::int32_t bl = (yy + a) >> 12;
        const std::int32_t g = (yy * 16 - 794 * (a >> 8) - 2084 * (b >> 8)) >> 16;
        d[0] = clampTable8u[r];
        d[1] = clampTable8u[g];
        d[2] = clampTable8u[bl];
    }
};

}  // namespace ycc

// The row kernel of every YCC conversion: width pixels, Channels elements
// apart; element 3 of AC4 pixels is neither read nor written.
template <class Formula, int Channels, class T>
void rowYCC(const T* s, T* d, int width) {
    for (int x = 0; x < width; ++x, s += Channels, d += Channels) Formula::pixel(s, d);
}

// SSE2 twins of rowYCC<ycc::RGBToYCC_8u, Channels> and rowYCC<ycc::YCCToRGB_8u, Channels>.
template <int Channels>
void rowRGBToYCC_8u_sse2(const Vzt8u* s, Vzt8u* d, int width);
template <int Channels>
void rowYCCToRGB_8u_sse2(const Vzt8u* s, Vzt8u* d, int width);

}  // namespace vzt::models
