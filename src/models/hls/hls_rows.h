// Row kernels of the RGB–HLS conversions (RGB family): `width` pixels of
// Ch elements (3, or 4 with the fourth neither read nor written); channels
// 0, 1, 2 are R, G, B on one side and H, L, S on the other. Each pixel is
// read before any of its outputs is written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "models/hls/hls_pixel.h"

namespace vzt::models {

template <class T, int Ch>
inline void rowRGBToHLS(const T* src, T* dst, std::ptrdiff_t width) {
    using R = HlsRange<T>;
    for (std::ptrdiff_t x = 0; x < width; ++x, src += Ch, dst += Ch) {
        int out[3];
        rgbToHlsInt<R::M>(src[0] + R::offset, src[1] + R::offset, src[2] + R::offset, out);
        for (int c = 0; c < 3; ++c) dst[c] = static_cast<T>(out[c] - R::offset);
    }
}

template <int Ch>
inline void rowRGBToHLS_32f(const float* src, float* dst, std::ptrdiff_t width) {
    for (std::ptrdiff_t x = 0; x < width; ++x, src += Ch, dst += Ch) {
        float out[3];
        rgbToHls32f(src[0], src[1], src[2], out);
        for (int c = 0; c < 3; ++c) dst[c] = out[c];
    }
}

// No clamp: every value lies within 0..1 up to rounding, which the
// truncation after adding 0.5 absorbs.
template <class T, int Ch>
inline void rowHLSToRGB(const T* src, T* dst, std::ptrdiff_t width) {
    using R = HlsRange<T>;
    const float m = static_cast<float>(R::M);
    for (std::ptrdiff_t x = 0; x < width; ++x, src += Ch, dst += Ch) {
        const Rgb32f v = hlsToRgbInt<R::M>(src[0] + R::offset, src[1] + R::offset, src[2] + R::offset);
        dst[0] = static_cast<T>(static_cast<int>(v.r * m + 0.5f) - R::offset);
        dst[1] = static_cast<T>(static_cast<int>(v.g * m + 0.5f) - R::offset);
        dst[2] = static_cast<T>(static_cast<int>(v.b * m + 0.5f) - R::offset);
    }
}

template <int Ch>
inline void rowHLSToRGB_32f(const float* src, float* dst, std::ptrdiff_t width) {
    for (std::ptrdiff_t x = 0; x < width; ++x, src += Ch, dst += Ch) {
        const Rgb32f v = hlsToRgb(src[0] * 360.0f, src[1], src[2]);
        dst[0] = v.r;
        dst[1] = v.g;
        dst[2] = v.b;
    }
}

}  // namespace vzt::models
