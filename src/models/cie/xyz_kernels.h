// Row kernels of RGB ⇄ CIE XYZ. Pixels lie C elements apart (3 or 4); only
// channels 0..2 are read and written, so a four-channel destination keeps its
// alpha. Each pixel is read before it is written, which makes in-place calls
// safe.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lumachroma/coefs.h"
#include "models/cie/cie_common.h"

namespace vzt::models::cie {

// 8u RGB to XYZ: integer sums without rounding term, Z saturated by table.
inline void pixelRGBToXYZ_8u(const std::uint8_t* s, std::uint8_t* d) {
    const auto& k = coefXyzFwd_8u.m;
    const std::int32_t r = s[0], g = s[1], b = s[2];
    const std::int32_t x = (k[0][0] * r + k[0][1] * g + k[0][2] * b) >> 16;
    const std::int32_t y = (k[1][0] * r + k[1][1] * g + k[1][2] * b) >> 16;
    const std::int32_t z = (k[2][0] * r + k[2][1] * g + k[2][2] * b) >> 16;
    d[0] = static_cast<std::uint8_t>(x);
    d[1] = static_cast<std::uint8_t>(y);
    d[2] = clampTable8u[z];
}

// 8u XYZ to RGB: integer sums, arithmetic shift, clamped to 0..255.
inline void pixelXYZToRGB_8u(const std::uint8_t* s, std::uint8_t* d) {
    const auto& k = coefXyzInv_8u.m;
    const std::int32_t x = s[0], y = s[1], z = s[2];
    const std::int32_t r = (k[0][0] * x + k[0][1] * y + k[0][2] * z) >> 16;
    const std::int32_t g = (k[1][0] * x + k[1][1] * y + k[1][2] * z) >> 16;
    const std::int32_t b = (k[2][0] * x + k[2][1] * y + k[2][2] * z) >> 16;
    d[0] = static_cast<std::uint8_t>(clampTo(r, 0, 255));
    d[1] = static_cast<std::uint8_t>(clampTo(g, 0, 255));
    d[2] = static_cast<std::uint8_t>(clampTo(b, 0, 255));
}

// 16u and 16s RGB to XYZ in single precision, rounding by +0.5 after the
// first product; only Z can leave 0..65535 and only Z is clamped.
template <class T>
inline void pixelRGBToXYZ_16(const T* s, T* d) {
    const auto& k = coefXyzFwd.m;
    const float r = static_cast<float>(level(ld(s, 0)));
    const float g = static_cast<float>(level(ld(s, 1)));
    const float b = static_cast<float>(level(ld(s, 2)));
    const std::int32_t x = trunc32(k[0][0] * r + 0.5f + k[0][1] * g + k[0][2] * b);
    const std::int32_t y = trunc32(k[1][0] * r + 0.5f + k[1][1] * g + k[1][2] * b);
    const std::int32_t z = trunc32(k[2][0] * r + 0.5f + k[2][1] * g + k[2][2] * b);
    st(d, 0, fromLevel<T>(x));
    st(d, 1, fromLevel<T>(y));
    st(d, 2, fromLevel<T>(clampTo(z, 0, 65535)));
}

// 16u and 16s XYZ to RGB in single precision on the levels, except that the
// 16u B adds its rounding and Z term in double precision.
template <class T>
inline void pixelXYZToRGB_16(const T* s, T* d) {
    const auto& k = coefXyzInv.m;
    const float x = static_cast<float>(level(ld(s, 0)));
    const float y = static_cast<float>(level(ld(s, 1)));
    const float z = static_cast<float>(level(ld(s, 2)));
    const std::int32_t r = trunc32(k[0][0] * x + 0.5f + k[0][1] * y + k[0][2] * z);
    const std::int32_t g = trunc32(k[1][0] * x + 0.5f + k[1][1] * y + k[1][2] * z);
    std::int32_t b;
    if constexpr (Sample<T>::offset == 0) {
        const double bxy = static_cast<double>(k[2][0] * x + k[2][1] * y);
        b = trunc32(bxy + 0.5 + static_cast<double>(z) * kXyzInvBZ_64f);
    } else {
        b = trunc32(k[2][0] * x + 0.5f + k[2][1] * y + k[2][2] * z);
    }
    st(d, 0, fromLevel<T>(clampTo(r, 0, 65535)));
    st(d, 1, fromLevel<T>(clampTo(g, 0, 65535)));
    st(d, 2, fromLevel<T>(clampTo(b, 0, 65535)));
}

// 32f RGB to XYZ: X and Y as computed, Z limited to [0, 1].
inline void pixelRGBToXYZ_32f(const float* s, float* d) {
    const auto& k = coefXyzFwd.m;
    const float r = ld(s, 0), g = ld(s, 1), b = ld(s, 2);
    const float x = k[0][0] * r + k[0][1] * g + k[0][2] * b;
    const float y = k[1][0] * r + k[1][1] * g + k[1][2] * b;
    const float z = k[2][0] * r + k[2][1] * g + k[2][2] * b;
    st(d, 0, x);
    st(d, 1, y);
    st(d, 2, clampUnit(z));
}

// 32f XYZ to RGB: each channel limited to [0, 1].
inline void pixelXYZToRGB_32f(const float* s, float* d) {
    const auto& k = coefXyzInv.m;
    const float x = ld(s, 0), y = ld(s, 1), z = ld(s, 2);
    const float r = k[0][0] * x + k[0][1] * y + k[0][2] * z;
    const float g = k[1][0] * x + k[1][1] * y + k[1][2] * z;
    const float b = k[2][0] * x + k[2][1] * y + k[2][2] * z;
    st(d, 0, clampUnit(r));
    st(d, 1, clampUnit(g));
    st(d, 2, clampUnit(b));
}

}  // namespace vzt::models::cie
