// Bit-depth reduction written out from its formulas, independently of the
// library, for the tests' expected values: the working scale and output
// mapping of each type pair, nearest-level rounding, error diffusion in
// channel passes with full error rows, ordered dithering, and the seeded
// generator of the noise tables.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace vzt::test::reduce {

// ---- the generator --------------------------------------------------------

struct Rng {
    // Combines two generators: a subtract-with-borrow one over last1 to last3 and the linear
    // congruential lcg. Both start from fixed values whatever the constructor gets, so tables
    // built with different bounds hold the same random sequence at another scale.
    std::uint32_t lcg = 1131199209u, last1, last2, last3;
    std::uint32_t borrow = 0xFFFFFFFFu;
    double mean, scale;
    // scale is diff / 2^32, so a signed 32-bit number spans half of diff on either side of mean:
    // passing low + high and high - low yields values from low up to high.
    Rng(double sum, double diff) : last1(0), mean(sum * 0.5), scale(diff * 2.3283064365386963e-10) {
        last2 = last1 * 69069u + 1013904243u;
        last3 = last2 * 69069u + 1013904243u;
    }
    double next() {
        std::uint32_t t = last2 - last3 + borrow;
        borrow = (t >> 31) ? 0xFFFFFFFFu : 0u;
        if (borrow) t -= 18u;
        last3 = last2;
        last2 = last1;
        last1 = t;
        lcg = lcg * 69069u + 1013904243u;
        return static_cast<double>(static_cast<std::int32_t>(t + lcg)) * scale + mean;
    }
};

inline std::vector<int> indexTable() {
    Rng g(1024.0, 1024.0);
    std::vector<int> t(1024);
    // Values just below 1024 round up to 1024, so users of the table must mask what they compute
    // from it with 1023.
    for (auto& v : t) v = static_cast<int>(std::nearbyint(g.next()));  // default mode: halves to even
    return t;
}

inline std::vector<float> thresholdTable(float low, float high) {
    Rng g(static_cast<double>(low + high), static_cast<double>(high - low));
    std::vector<float> t(1024);
    for (auto& v : t) v = static_cast<float>(g.next());
    return t;
}

// ---- type pairs -----------------------------------------------------------

template <class S, class D>
struct Types {
    using Src = S;
    using Dst = D;
    static constexpr bool f = std::is_same_v<S, float>;
    static constexpr bool b = std::is_same_v<S, std::uint8_t>;
    static constexpr int full = sizeof(D) == 1 ? 255 : 65535;
    static constexpr bool sd = std::is_same_v<D, std::int16_t>;
    // Signed samples are shifted to 0..65535, so one set of formulas serves both 16-bit types; out
    // clamps and shifts back, turning 0 into -32768.
    static float v(S s) { return std::is_same_v<S, std::int16_t> ? float(int(s) + 32768) : float(s); }
    static D out(int r) {
        r = r < 0 ? 0 : r > full ? full : r;
        return D(sd ? r - 32768 : r);
    }
};

struct Scale {
    // step is the distance between neighbouring levels on the source scale and inv the number of
    // levels per source unit. M is step in units of 1/256, truncated, for byte sources and 0
    // otherwise.
    float step, inv;
    int M, L1;
};

template <class T>
Scale scaleOf(int L1) {
    const float l = float(L1);
    if (T::b) {
        float quo = 65280.0f / l;
        return {quo * 0.00390625f, l / 255.0f, int(double(quo) + 0.000009), L1};
    }
    if (T::f) return {1.0f / l, l, 0, L1};
    return {65535.0f / l, l / 65535.0f, 0, L1};
}

template <class T>
typename T::Dst levelOut(float q, int k, const Scale& s) {
    // Byte sources take the output from the level number k, the others from the level's value q,
    // so a caller must step up the one its type uses. For the middle of three levels bytes give (1
    // × 32640) >> 8 = 127, while 16-bit samples reduced to bytes give 32768 >> 8 = 128.
    if (T::b) return T::out((k * s.M) >> 8);
    if (T::f) return T::out(int(q * float(T::full) + 0.5f));
    if (sizeof(typename T::Dst) == 1) return T::out(int(q + 0.5f) >> 8);
    return T::out(int(q + 0.5f));
}

// ---- the methods, one channel sample at a time ----------------------------

template <class T>
typename T::Dst none(typename T::Src s, int L1) {
    const float l1 = float(L1), l = 1.0f / l1, m = 0.5f * l;
    float u;
    if (T::f) {
        if (s > 1.0f) return T::out(T::full);
        // The negated test sends NaN to 0 along with the negative samples.
        if (!(s >= 0.0f)) return T::out(0);
        u = float(s);
    } else {
        u = T::v(s) / (T::b ? 255.0f : 65535.0f);
    }
    // 16-bit samples are truncated here and rounded up by the half-step test below. With three
    // levels 50000 gives u = 0.763 and k = 1; the remainder 0.263 exceeds m = 0.25, so w becomes
    // 1.
    const int k = (T::f || T::b) ? int(l1 * u + 0.5f) : int(l1 * u);
    float w = float(k) * l;
    if (u - w > m) w = w + l;
    return T::out(int(w * float(T::full) + 0.5f));
}

template <class T>
typename T::Dst ordered(typename T::Src s, float thr, const Scale& sc) {
    const float v = T::v(s);
    // Takes the level at or below the sample and steps up when the remainder passes the threshold.
    // Byte 100 with two levels leaves a remainder of 100: it becomes 255 against matrix entry 4
    // (threshold 68) and 0 against entry 8 (threshold 136).
    int k = int(v * sc.inv);
    float q = float(k) * sc.step;
    if (v - q > thr) {
        if (T::b)
            ++k;
        else
            q = q + sc.step;
    }
    return levelOut<T>(q, k, sc);
}

constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// ---- whole images ---------------------------------------------------------
// Images are packed rows of width × stride samples. `dst` holds the
// destination's previous content (its AC4 alpha must survive).

struct Shape {
    int width, height, channels, stride;
};

template <class T>
void noneImage(const std::vector<typename T::Src>& src, std::vector<typename T::Dst>& dst, Shape sh, int L1) {
    for (int y = 0; y < sh.height; ++y)
        for (int x = 0; x < sh.width; ++x)
            for (int c = 0; c < sh.channels; ++c) {
                // Elements from channels up to stride are skipped, which keeps the fourth element
                // of AC4.
                const std::size_t i = (std::size_t(y) * sh.width + x) * sh.stride + c;
                dst[i] = none<T>(src[i], L1);
            }
}

template <class T>
void orderedImage(const std::vector<typename T::Src>& src, std::vector<typename T::Dst>& dst, Shape sh, int L1,
                  int noise) {
    const Scale sc = scaleOf<T>(L1);
    const auto idx = indexTable();
    const auto thr = thresholdTable(float(-noise) / 100.0f, float(noise) / 100.0f);
    for (int y = 0; y < sh.height; ++y)
        for (int x = 0; x < sh.width; ++x) {
            const float B = kBayer[y & 3][x & 3] / 15.0f;
            // The threshold is shared by a pixel's channels. Noise shifts it by up to that
            // percentage of a step and can make it negative; the clamp in out then catches a level
            // past the top.
            const float t = noise ? (B + thr[(x + 2 * y + idx[x & 1023]) & 1023]) * sc.step : B * sc.step;
            for (int c = 0; c < sh.channels; ++c) {
                const std::size_t i = (std::size_t(y) * sh.width + x) * sh.stride + c;
                dst[i] = ordered<T>(src[i], t, sc);
            }
        }
}

// kind 1 Floyd–Steinberg, 2 Jarvis–Judice–Ninke, 3 Stucki.
template <class T>
void diffusionImage(const std::vector<typename T::Src>& src, std::vector<typename T::Dst>& dst, Shape sh, int L1,
                    int noise, int kind) {
    const Scale sc = scaleOf<T>(L1);
    const float MAX = T::f ? 1.0f : T::b ? 255.0f : 65535.0f;
    const float LOW = T::f ? 1.1920929e-7f : 0.0f;
    const auto idx = indexTable();
    // Thresholds centre on half a step: noise 20 spreads them from 30 to 70 percent of a step.
    const auto thr = thresholdTable(float(50 - noise) * sc.step / 100.0f, float(50 + noise) * sc.step / 100.0f);
    const int W = sh.width, H = sh.height;
    for (int c = 0; c < sh.channels; ++c) {
        // err[y][x] with zero margins: rows above the image and columns
        // outside it read as 0.
        std::vector<std::vector<float>> err(H + 2, std::vector<float>(W + 4, 0.0f));
        auto E = [&](int y, int x) { return (y < 0 || x < 0 || x >= W) ? 0.0f : err[y][x + 2]; };
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::size_t i = (std::size_t(y) * W + x) * sh.stride + c;
                const float v = T::v(src[i]);
                float d;
                if (kind == 1) {
                    // The grouping of the float sums is part of the formula: another order of
                    // additions can round differently and change a level.
                    d = v + (((3.0f * E(y - 1, x + 1) + 5.0f * E(y - 1, x)) + E(y - 1, x - 1)) + 7.0f * E(y, x - 1)) *
                                0.0625f;
                } else {
                    const float w3 = kind == 3 ? 2.0f : 3.0f, w5 = kind == 3 ? 4.0f : 5.0f,
                                w7 = kind == 3 ? 8.0f : 7.0f, n = kind == 3 ? 0.023809524f : 0.020833334f;
                    // The weights add up to 42 for kind 3 and 48 for kind 2, and n is the float
                    // reciprocal.
                    const float a =
                        (((E(y - 2, x - 1) + E(y - 2, x + 1)) + E(y - 1, x - 2)) + E(y - 1, x + 2)) * w3;
                    const float b = (((E(y - 2, x) + E(y - 1, x - 1)) + E(y - 1, x + 1)) + E(y, x - 2)) * w5;
                    const float cc = (E(y - 1, x) + E(y, x - 1)) * w7 + (E(y - 2, x - 2) + E(y - 2, x + 2));
                    d = v + (a + (b + cc)) * n;
                }
                const float t = noise ? thr[(x + 2 * y + idx[x & 1023]) & 1023] : 0.5f * sc.step;
                // Stays 0 for samples clamped to either end, so overshoot is dropped and a NaN
                // does not spread to its neighbours.
                float e = 0.0f;
                if (d >= MAX) {
                    dst[i] = T::out(T::full);
                } else if (d < LOW || d != d) {
                    dst[i] = T::out(0);
                } else {
                    int k = int(d * sc.inv);
                    float q = float(k) * sc.step, r = d - q;
                    // The remainder is carried on, negative after a step up. Two-level bytes of
                    // 100 in the first row, kind 1, no noise: the first gives 0 and leaves 100;
                    // the next is 100 + 7 × 100 / 16 = 143.75, above 127.5, so it gives 255 and
                    // leaves -111.25.
                    if (r > t && k < L1) {
                        ++k;
                        q = q + sc.step;
                        r = d - q;
                    }
                    e = r;
                    dst[i] = levelOut<T>(q, k, sc);
                }
                err[y][x + 2] = e;
            }
    }
}

// The whole image by the method a call names: dither 0 none, 4 the ordered
// 4×4 matrix, 1..3 error diffusion of that kind.
template <class T>
void methodImage(const std::vector<typename T::Src>& src, std::vector<typename T::Dst>& dst, Shape sh, int L1,
                 int noise, int dither) {
    if (dither == 0)
        noneImage<T>(src, dst, sh, L1);
    else if (dither == 4)
        orderedImage<T>(src, dst, sh, L1, noise);
    else
        diffusionImage<T>(src, dst, sh, L1, noise, dither);
}

}  // namespace vzt::test::reduce
