// Row kernels of RGB ⇄ CIE LUV. The RGB side holds R in channel 0 (Order::rgb)
// or channel 2 (Order::bgr); the LUV side is always L, U, V. Pixels lie C
// elements apart; a four-channel destination keeps its alpha. Each pixel is
// read before it is written.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "models/cie/cie_common.h"

namespace vzt::models::cie {

// --- RGB to LUV ----------------------------------------------------------------

struct Xyz {
    float x, y, z;
};

inline Xyz xyzSums(float r, float g, float b) {
    const auto& k = coefXyzFwd.m;
    return {k[0][0] * r + k[0][1] * g + k[0][2] * b, k[1][0] * r + k[1][1] * g + k[1][2] * b,
            k[2][0] * r + k[2][1] * g + k[2][2] * b};
}

inline constexpr float kLuvUn = 0.197839f, kLuvVn = 0.468342f;

struct Luv {
    float l, u, v;
};

// u*, v* from X, Y, Z (on any common scale) and the lightness.
inline Luv luvFromXyz(const Xyz& c, float l) {
    float up = 0.0f, vp = 0.0f;
    if (c.y != 0.0f) {
        const float den = c.z * 3.0f + c.x + 15.0f * c.y;
        up = 4.0f * c.x / den;
        vp = 9.0f * c.y / den;
    }
    const float m = l * 13.0f;
    return {l, (up - kLuvUn) * m, m * (vp - kLuvVn)};
}

template <Order O>
inline void pixelRGBToLUV_8u(const std::uint8_t* s, std::uint8_t* d) {
    const Xyz sum = xyzSums(s[chR<O>], s[1], s[chB<O>]);
    const Xyz c{sum.x / 255.0f, sum.y / 255.0f, sum.z / 255.0f};
    const Luv luv = luvFromXyz(c, cieLightness(c.y));
    d[0] = static_cast<std::uint8_t>(trunc32(255.0f * luv.l / 100.0f));
    d[1] = static_cast<std::uint8_t>(trunc32((luv.u + 134.0f) * 255.0f / 354.0f + 0.5f));
    d[2] = static_cast<std::uint8_t>(trunc32((luv.v + 140.0f) * 255.0f / 262.0f + 0.5f));
}

template <Order O>
inline void pixelRGBToLUV_32f(const float* s, float* d) {
    const Xyz c = xyzSums(ld(s, chR<O>), ld(s, 1), ld(s, chB<O>));
    const Luv luv = luvFromXyz(c, cieLightness(c.y));
    st(d, 0, luv.l);
    st(d, 1, luv.u);
    st(d, 2, luv.v);
}

// 16u and 16s: the sums stay on the 0..65535 scale; y = Y / 65535 decides
// the lightness branch.
template <class T>
inline void pixelRGBToLUV_16(const T* s, T* d) {
    const Xyz c = xyzSums(static_cast<float>(level(ld(s, 0))), static_cast<float>(level(ld(s, 1))),
                          static_cast<float>(level(ld(s, 2))));
    const float y = c.y / 65535.0f;
    const float l = y <= kLightnessThreshold ? 903.3f * c.y / 65535.0f : 116.0f * cubeRoot_32f(y) - 16.0f;
    const Luv luv = luvFromXyz(c, l);
    st(d, 0, fromLevel<T>(trunc32(65535.0f * luv.l / 100.0f + 0.5f)));
    st(d, 1, fromLevel<T>(trunc32((luv.u + 134.0f) * 65535.0f / 354.0f + 0.5f)));
    st(d, 2, fromLevel<T>(trunc32((luv.v + 140.0f) * 65535.0f / 262.0f + 0.5f)));
}

// --- LUV to RGB ----------------------------------------------------------------

// Per-type constants of the inverse: white chromaticity, the guard of v′,
// the scale of the luminance W and the order of Z's terms.
struct LuvInvForm {
    float un, vn, eps, wScale;
    bool zXFirst;  // Z = q·3 − X/3 − 5·W instead of q·3 − 5·W − X/3
};
inline constexpr LuvInvForm kLuvInv8u{0.19783941f, 0.46834221f, 1.1920929e-7f, 255.0f, true};
inline constexpr LuvInvForm kLuvInv16u{0.19783941f, 0.46834221f, 1.1920929e-5f, 1.0f, false};
inline constexpr LuvInvForm kLuvInv16s{0.19783941f, 0.46834221f, 1.1920929e-5f, 65535.0f, false};
inline constexpr LuvInvForm kLuvInv32f{kLuvUn, kLuvVn, 1.1920929e-7f, 1.0f, false};

// The luminance Y of a lightness L: the cube above the knee, the linear
// segment below it.
constexpr float luvLuminance(float l) {
    if (l >= 7.9996247f) {
        const float t = (16.0f + l) / 116.0f;
        return t * t * t;
    }
    return l / 903.3f;
}

// X, W (the scaled luminance) and Z of a decoded L, U, V; false for a black
// pixel (L below 9e-5 or NaN).
inline bool xyzFromLuv(const LuvInvForm& f, float l, float u, float v, Xyz& out) {
    if (!(l >= 9e-5f)) return false;
    const float y = luvLuminance(l);
    const float w = y * f.wScale;
    const float dd = 13.0f * l;
    float vp = v / dd + f.vn;
    if (std::fabs(vp) < f.eps) vp = vp + 9e-5f;
    const float up = u / dd + f.un;
    const float q = w / vp;
    const float x = up * 2.25f * q;
    const float z = f.zXFirst ? q * 3.0f - x / 3.0f - 5.0f * w : q * 3.0f - 5.0f * w - x / 3.0f;
    out = {x, w, z};
    return true;
}

// B of the 8u and 16s inverses: the X and W terms in single precision, then
// 0.5 and the Z term in double.
inline std::int32_t luvBlue(const Xyz& c) {
    const double bxw = static_cast<double>(0.055648f * c.x - 0.204043f * c.y);
    return trunc32(bxw + 0.5 + static_cast<double>(c.z) * kXyzInvBZ_64f);
}

template <Order O>
inline void pixelLUVToRGB_8u(const std::uint8_t* s, std::uint8_t* d) {
    const float l = static_cast<float>(s[0]) * 100.0f / 255.0f;
    const float u = static_cast<float>(s[1]) * 354.0f / 255.0f - 134.0f;
    const float v = static_cast<float>(s[2]) * 262.0f / 255.0f - 140.0f;
    Xyz c;
    std::int32_t r = 0, g = 0, b = 0;
    if (xyzFromLuv(kLuvInv8u, l, u, v, c)) {
        r = trunc32(3.240479f * c.x + 0.5f - 1.53715f * c.y - 0.498535f * c.z);
        g = trunc32(0.5f + -0.969256f * c.x + 1.875991f * c.y + 0.041556f * c.z);
        b = luvBlue(c);
    }
    d[chR<O>] = static_cast<std::uint8_t>(clampTo(r, 0, 255));
    d[1] = static_cast<std::uint8_t>(clampTo(g, 0, 255));
    d[chB<O>] = static_cast<std::uint8_t>(clampTo(b, 0, 255));
}

template <Order O>
inline void pixelLUVToRGB_32f(const float* s, float* d) {
    Xyz c;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    if (xyzFromLuv(kLuvInv32f, ld(s, 0), ld(s, 1), ld(s, 2), c)) {
        r = 3.240479f * c.x - 1.53715f * c.y - 0.498535f * c.z;
        g = 1.875991f * c.y + -0.969256f * c.x + 0.041556f * c.z;
        b = 0.055648f * c.x - 0.204043f * c.y + 1.057311f * c.z;
    }
    st(d, chR<O>, clampUnit(r));
    st(d, 1, clampUnit(g));
    st(d, chB<O>, clampUnit(b));
}

// Decoded L, U, V of a 16-bit level triple.
inline Luv decodeLuv16(std::int32_t l16, std::int32_t u16, std::int32_t v16) {
    return {static_cast<float>(l16) * 100.0f / 65535.0f, static_cast<float>(u16) * 354.0f / 65535.0f - 134.0f,
            static_cast<float>(v16) * 262.0f / 65535.0f - 140.0f};
}

inline void pixelLUVToRGB_16u(const std::uint16_t* s, std::uint16_t* d) {
    const Luv luv = decodeLuv16(ld(s, 0), ld(s, 1), ld(s, 2));
    Xyz c;
    std::int32_t r = 0, g = 0, b = 0;
    if (xyzFromLuv(kLuvInv16u, luv.l, luv.u, luv.v, c)) {
        r = trunc32((3.240479f * c.x - 1.53715f * c.y - 0.498535f * c.z) * 65535.0f + 0.5f);
        g = trunc32((1.875991f * c.y + -0.969256f * c.x + 0.041556f * c.z) * 65535.0f + 0.5f);
        const double bxw = static_cast<double>(0.055648f * c.x - 0.204043f * c.y);
        const float bs = static_cast<float>((bxw + static_cast<double>(c.z) * kXyzInvBZ_64f) * 65535.0);
        b = trunc32(bs + 0.5f);
    }
    st(d, 0, static_cast<std::uint16_t>(clampTo(r, 0, 65535)));
    st(d, 1, static_cast<std::uint16_t>(clampTo(g, 0, 65535)));
    st(d, 2, static_cast<std::uint16_t>(clampTo(b, 0, 65535)));
}

inline void pixelLUVToRGB_16s(const std::int16_t* s, std::int16_t* d) {
    const Luv luv = decodeLuv16(level(ld(s, 0)), level(ld(s, 1)), level(ld(s, 2)));
    Xyz c;
    std::int32_t r = 0, g = 0, b = 0;
    if (xyzFromLuv(kLuvInv16s, luv.l, luv.u, luv.v, c)) {
        r = trunc32(0.5f - 1.53715f * c.y + 3.240479f * c.x - 0.498535f * c.z);
        g = trunc32(0.5f + 1.875991f * c.y + -0.969256f * c.x + 0.041556f * c.z);
        b = luvBlue(c);
    }
    st(d, 0, fromLevel<std::int16_t>(clampTo(r, 0, 65535)));
    st(d, 1, fromLevel<std::int16_t>(clampTo(g, 0, 65535)));
    st(d, 2, fromLevel<std::int16_t>(clampTo(b, 0, 65535)));
}

}  // namespace vzt::models::cie
