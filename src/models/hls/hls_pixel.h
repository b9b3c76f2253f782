// The per-pixel HLS formulas, in single precision and in the order written
// (sums and products left to right, no contraction). Hue is in degrees
// (0 ≤ hue < 360); lightness and saturation on 0..1, or on 0..M for the
// integer forms of the RGB family.
#pragma once

#include <cstdint>

namespace vzt::models {

// Maximum and minimum as the vector unit takes them: a when the comparison
// holds, b otherwise.
inline float maxOf(float a, float b) { return a > b ? a : b; }
inline float minOf(float a, float b) { return a < b ? a : b; }

// Sample range of an integer HLS type: samples run 0..M after adding the
// offset (16s samples are offset by 32768).
template <class T>
struct HlsRange;
template <>
struct HlsRange<std::uint8_t> {
    static constexpr int M = 255, offset = 0;
};
template <>
struct HlsRange<std::uint16_t> {
    static constexpr int M = 65535, offset = 0;
};
template <>
struct HlsRange<std::int16_t> {
    static constexpr int M = 65535, offset = 32768;
};

// RGB family, integer types: R, G, B on 0..M to the stored H, L, S codes,
// each rounded by adding 0.5 and truncating.
template <int M>
inline void rgbToHlsInt(int R, int G, int B, int out[3]) {
    const int vmax = R > G ? (R > B ? R : B) : (G > B ? G : B);
    const int vmin = R < G ? (R < B ? R : B) : (G < B ? G : B);
    const float L = 0.5f * static_cast<float>(vmax + vmin);
    float H = 0.0f, S = 0.0f;
    if (vmax != vmin) {
        const float d = static_cast<float>(vmax - vmin), s = static_cast<float>(vmax + vmin);
        S = L <= static_cast<float>(M) / 2.0f ? d / s : d / (static_cast<float>(2 * M) - s);
        if (R == vmax)
            H = static_cast<float>(G - B) * 60.0f / d;
        else if (G == vmax)
            H = 60.0f * static_cast<float>(B - R) / d + 120.0f;
        else
            H = 60.0f * static_cast<float>(R - G) / d + 240.0f;
        if (H < 0.0f) H = H + 360.0f;
    }
    const float m = static_cast<float>(M);
    out[0] = static_cast<int>(H * m / 360.0f + 0.5f);
    out[1] = static_cast<int>(L + 0.5f);
    out[2] = static_cast<int>(S * m + 0.5f);
}

// RGB family, 32f: RGB on 0..1 to hue / 360, lightness, saturation. A pixel
// whose maximum and minimum differ by at most one float epsilon is gray.
inline void rgbToHls32f(float R, float G, float B, float out[3]) {
    const float vmax = maxOf(maxOf(R, G), B), vmin = minOf(minOf(G, R), B);
    const float d = vmax - vmin, s = vmin + vmax, L = 0.5f * s;
    float H = 0.0f, S = 0.0f;
    if (!(d <= 1.1920929e-7f)) {
        S = L <= 0.5f ? d / s : d / (2.0f - s);
        if (R == vmax)
            H = (G - B) * 60.0f / d;
        else if (G == vmax)
            H = 60.0f * (B - R) / d + 120.0f;
        else
            H = 60.0f * (R - G) / d + 240.0f;
        if (H < 0.0f) H = H + 360.0f;
    }
    out[0] = H / 360.0f;
    out[1] = L;
    out[2] = S;
}

// BGR family: B, G, R on 0..255 normalised to 0..1; hue in degrees,
// lightness and saturation on 0..1 (not yet scaled for storing).
inline void bgrToHlsUnit(int B, int G, int R, float& H, float& L, float& S) {
    const float b = static_cast<float>(B) / 255.0f, g = static_cast<float>(G) / 255.0f,
                r = static_cast<float>(R) / 255.0f;
    const int imax = B > G ? (B > R ? B : R) : (G > R ? G : R);
    const float vmax = static_cast<float>(imax) / 255.0f;
    const float vmin = minOf(b, minOf(g, r));
    const float d = vmax - vmin, s = vmax + vmin;
    L = 0.5f * s;
    H = 0.0f;
    S = 0.0f;
    if (d == 0.0f) return;
    S = L <= 0.5f ? d / s : d / (2.0f - s);
    if (R == imax)
        H = (g - b) * 60.0f / d;
    else if (G == imax)
        H = 60.0f * (b - r) / d + 120.0f;
    else
        H = 60.0f * (r - g) / d + 240.0f;
    if (H < 0.0f) H = H + 360.0f;
}

// R, G, B on 0..1 from hue in degrees, lightness and saturation on 0..1;
// shared by both families.
struct Rgb32f {
    float r, g, b;
};

inline float hlsValue(float m1, float m2, float x) {
    if (x < 60.0f) return (m2 - m1) * x / 60.0f + m1;
    if (x < 180.0f) return m2;
    if (x < 240.0f) return (m2 - m1) * (240.0f - x) / 60.0f + m1;
    return m1;
}

inline Rgb32f hlsToRgb(float h, float l, float s) {
    if (s == 0.0f) return {l, l, l};
    const float m2 = l <= 0.5f ? (1.0f + s) * l : l + s - s * l;
    const float m1 = (l + l) - m2;
    float hr = h + 120.0f;
    if (hr > 360.0f) hr = hr - 360.0f;
    float hb = h - 120.0f;
    if (hb < 0.0f) hb = hb + 360.0f;
    return {hlsValue(m1, m2, hr), hlsValue(m1, m2, h), hlsValue(m1, m2, hb)};
}

// Integer HLS codes on 0..M decoded to degrees and 0..1.
template <int M>
inline Rgb32f hlsToRgbInt(int H, int L, int S) {
    const float m = static_cast<float>(M);
    return hlsToRgb(static_cast<float>(H) * 360.0f / m, static_cast<float>(L) / m, static_cast<float>(S) / m);
}

// The stores of the BGR family: the single-precision product widened to
// double, raised by 1e-7 and truncated; the AC4R form of BGR to HLS instead
// adds 0.499999 in single precision.
inline std::uint8_t storeGuarded(float v) {
    return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(v) + 1e-7));
}
inline std::uint8_t storeNearHalf(float v) { return static_cast<std::uint8_t>(static_cast<int>(v + 0.499999f)); }

}  // namespace vzt::models
