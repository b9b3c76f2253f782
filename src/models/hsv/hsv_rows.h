// RGB ⇄ HSV (8u, 16u): the per-pixel formulas in single precision, in the
// order written, and the row kernels over `width` pixels of Ch elements (the
// fourth of an AC4 pixel neither read nor written). Stored H = hue · M / 360
// (M itself stands for 360°), S = saturation · M, V = max(R, G, B).
#pragma once

#include <cstddef>
#include <cstdint>

#include "models/numeric.h"

namespace vzt::models {

template <int M>
inline void rgbToHsvPixel(int R, int G, int B, int out[3]) {
    static_assert(M == 255 || M == 65535);
    const int V = R > G ? (R > B ? R : B) : (G > B ? G : B);
    const int vmin = R < G ? (R < B ? R : B) : (G < B ? G : B);
    out[2] = V;
    if (V == 0 || V == vmin) {
        out[0] = 0;
        out[1] = 0;
        return;
    }
    const float d = static_cast<float>(V - vmin), v = static_cast<float>(V), m = static_cast<float>(M);
    out[1] = static_cast<int>(d / v * m + 0.5f);
    const float inv = 1.0f / d;
    const float cr = static_cast<float>(V - R) * inv;
    float h = 0.0f, x;
    // Each matching test overwrites h: on a tie for the maximum the later
    // channel decides.
    if constexpr (M == 255) {
        if (R == V) h = static_cast<float>(G - B) * inv;
        if (G == V) h = 2.0f - static_cast<float>(V - B) * inv + cr;
        if (B == V) h = static_cast<float>(V - G) * inv + 4.0f - cr;
        x = h * 255.0f / 6.0f;
        if (x < 0.0f) x = x + 255.0f;
    } else {
        const float cg = static_cast<float>(V - G) * inv, cb = static_cast<float>(V - B) * inv;
        if (R == V) h = cb - cg;
        if (G == V) h = 2.0f + cr - cb;
        if (B == V) h = 4.0f - cr + cg;
        if (h + 1.1920929e-7f < 0.0f) h = h + 6.0f;
        x = h * 65535.0f / 6.0f;
    }
    out[0] = static_cast<int>(x + 0.5f);
}

// Every value lies between 0 and V, so no clamp is needed.
template <int M>
inline void hsvToRgbPixel(int H, int S, int V, int out[3]) {
    if (S == 0) {
        out[0] = out[1] = out[2] = V;
        return;
    }
    const float v = static_cast<float>(V), m = static_cast<float>(M);
    const float s = static_cast<float>(S) / m;
    const float h = H == M ? 0.0f : static_cast<float>(H) * 360.0f / m / 60.0f;
    const float i = floor_32f(h);
    const float f = h - i;
    const float p = (1.0f - s) * v, q = (1.0f - s * f) * v, t = (1.0f - s * (1.0f - f)) * v;
    float r, g, b;
    if (i == 0.0f) {
        r = v, g = t, b = p;
    } else if (i == 1.0f) {
        r = q, g = v, b = p;
    } else if (i == 2.0f) {
        r = p, g = v, b = t;
    } else if (i == 3.0f) {
        r = p, g = q, b = v;
    } else if (i == 4.0f) {
        r = t, g = p, b = v;
    } else {  // 5: h < 6 for every code below M
        r = v, g = p, b = q;
    }
    out[0] = static_cast<int>(r + 0.5f);
    out[1] = static_cast<int>(g + 0.5f);
    out[2] = static_cast<int>(b + 0.5f);
}

template <class T, int Ch>
inline void rowRGBToHSV(const T* src, T* dst, std::ptrdiff_t width) {
    for (std::ptrdiff_t x = 0; x < width; ++x, src += Ch, dst += Ch) {
        int out[3];
        rgbToHsvPixel<sizeof(T) == 1 ? 255 : 65535>(src[0], src[1], src[2], out);
        for (int c = 0; c < 3; ++c) dst[c] = static_cast<T>(out[c]);
    }
}

template <class T, int Ch>
inline void rowHSVToRGB(const T* src, T* dst, std::ptrdiff_t width) {
    for (std::ptrdiff_t x = 0; x < width; ++x, src += Ch, dst += Ch) {
        int out[3];
        hsvToRgbPixel<sizeof(T) == 1 ? 255 : 65535>(src[0], src[1], src[2], out);
        for (int c = 0; c < 3; ++c) dst[c] = static_cast<T>(out[c]);
    }
}

}  // namespace vzt::models
