// Bayer tests: mosaics held as plain integer matrices, guarded source and
// destination planes of 8- or 16-bit samples, and the demosaicing formulas
// written out pixel by pixel, straight from their definitions (no rings, no
// pairs, no vectors) to compare the library with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace vzt::test::bayer {

// 0 red, 1 green, 2 blue at the four positions (0,0), (1,0), (0,1), (1,1).
inline constexpr int kGridColors[4][4] = {{2, 1, 1, 0}, {0, 1, 1, 2}, {1, 2, 0, 1}, {1, 0, 2, 1}};

inline int colorAt(int grid, long x, long y) { return kGridColors[grid][(x & 1) + 2 * (y & 1)]; }

inline int mirror(int p, int last) {
    while (p < 0 || p > last) p = p < 0 ? -p : 2 * last - p;
    return p;
}

// A whole mosaic as a W × H matrix.
struct Mosaic {
    int w = 0, h = 0;
    std::vector<int> v;
    Mosaic(int w_, int h_, int fill = 0) : w(w_), h(h_), v(static_cast<std::size_t>(w_) * h_, fill) {}
    int& at(int x, int y) { return v[static_cast<std::size_t>(y) * w + x]; }
    int at(int x, int y) const { return v[static_cast<std::size_t>(y) * w + x]; }
    // Mirrored read beyond the edges.
    int s(int x, int y) const { return at(mirror(x, w - 1), mirror(y, h - 1)); }
};

inline Mosaic randomMosaic(int w, int h, int maxValue, std::uint32_t seed) {
    Mosaic m(w, h);
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(0, maxValue);
    for (auto& e : m.v) e = d(gen);
    return m;
}

// The image whose h rows all equal row 0 of `row`: what an image stored as
// one row (source step 0) holds.
inline Mosaic repeatedRows(const Mosaic& row, int h) {
    Mosaic m(row.w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < row.w; ++x) m.at(x, y) = row.at(x, 0);
    return m;
}

// Samples with strong edges and flat patches, where the direction choices matter.
inline Mosaic texturedMosaic(int w, int h, int maxValue, std::uint32_t seed) {
    Mosaic m(w, h);
    std::mt19937 gen(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int base = ((x / 3 + y / 4) & 1) ? maxValue * 3 / 4 : maxValue / 5;
            const int noise = static_cast<int>(gen() % (maxValue / 16 + 1));
            m.at(x, y) = std::min(maxValue, base + noise + ((x + 2 * y) % 7 == 0 ? maxValue / 8 : 0));
        }
    return m;
}

// Output pixels: R, G, B per pixel, width × height, row-major.
struct Rgb {
    int w = 0, h = 0;
    std::vector<int> v;
    Rgb(int w_, int h_) : w(w_), h(h_), v(static_cast<std::size_t>(w_) * h_ * 3, 0) {}
    int& at(int x, int y, int c) { return v[(static_cast<std::size_t>(y) * w + x) * 3 + c]; }
    int at(int x, int y, int c) const { return v[(static_cast<std::size_t>(y) * w + x) * 3 + c]; }
};

// A guarded plane of T samples.
template <class T>
struct TypedPlane {
    GuardedPlane p;
    // The default padding keeps 16-bit rows an even number of bytes apart.
    TypedPlane(int samplesPerRow, int rows, Order order = Order::topDown, int padding = sizeof(T) == 1 ? 13 : 14)
        : p(samplesPerRow * static_cast<int>(sizeof(T)), rows, order, padding) {}
    T* data() { return reinterpret_cast<T*>(p.data()); }
    int step() const { return p.step(); }
    int get(int i, int y) const {
        T v;
        std::memcpy(&v, p.row(y) + i * sizeof(T), sizeof v);
        return v;
    }
    void set(int i, int y, int v) {
        const T t = static_cast<T>(v);
        std::memcpy(p.row(y) + i * sizeof(T), &t, sizeof t);
    }
};

template <class T>
TypedPlane<T> sourcePlane(const Mosaic& m, Order order = Order::topDown, int padding = sizeof(T) == 1 ? 13 : 14) {
    TypedPlane<T> p(m.w, m.h, order, padding);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) p.set(x, y, m.at(x, y));
    return p;
}

// Compares pixels (x, y) of `want` with the destination's pixels, offset by
// (ox, oy) in the destination.
template <class T>
::testing::AssertionResult rgbEquals(const TypedPlane<T>& dst, const Rgb& want, int ox = 0, int oy = 0) {
    for (int y = 0; y < want.h; ++y)
        for (int x = 0; x < want.w; ++x)
            for (int c = 0; c < 3; ++c)
                if (dst.get(3 * (x + ox) + c, y + oy) != want.at(x, y, c))
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") channel " << c
                                                         << ": got " << dst.get(3 * (x + ox) + c, y + oy)
                                                         << ", want " << want.at(x, y, c);
    return ::testing::AssertionSuccess();
}

// ---- Gradient-directed interpolation -------------------------------------

inline void gradientPixel(const Mosaic& m, int grid, int x, int y, int out[3]) {
    const int s = m.s(x, y), l = m.s(x - 1, y), r = m.s(x + 1, y), u = m.s(x, y - 1), d = m.s(x, y + 1);
    const int c = colorAt(grid, x, y);
    if (c == 1) {
        const int rowColor = colorAt(grid, x + 1, y);
        out[rowColor] = (l + r + 1) / 2;
        out[2 - rowColor] = (u + d + 1) / 2;
        out[1] = s;
        return;
    }
    out[c] = s;
    out[2 - c] = (m.s(x - 1, y - 1) + m.s(x + 1, y - 1) + m.s(x - 1, y + 1) + m.s(x + 1, y + 1) + 2) / 4;
    const bool interior = x >= 2 && x <= m.w - 3 && y >= 2 && y <= m.h - 3;
    const int mean4 = (l + r + u + d + 2) / 4;
    if (!interior) {
        out[1] = mean4;
        return;
    }
    const int dv = std::abs(m.at(x, y - 2) - m.at(x, y + 2)), dh = std::abs(m.at(x - 2, y) - m.at(x + 2, y));
    out[1] = dv < dh ? (u + d + 1) / 2 : dh < dv ? (l + r + 1) / 2 : mean4;
}

// The pixels (x0 .. x0+w-1, y0 .. y0+h-1) of the image.
inline Rgb gradientRef(const Mosaic& m, int grid, int x0, int y0, int w, int h) {
    Rgb out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) gradientPixel(m, grid, x0 + x, y0 + y, &out.at(x, y, 0));
    return out;
}

// ---- AHD demosaicing ------------------------------------------------------

// Every intermediate of AHD over the clamped region (x0, y0, w, h) as whole
// planes: greens over the region widened by 3, red and blue by 2,
// homogeneityDiff by 1; then the vote.
struct AhdModel {
    int x0, y0, w, h, maxV;
    int pw, ph;                      // plane size: region widened by 3 on each side
    std::vector<int> gd[2], rd[2], bd[2], hd;  // d = 0 horizontal, 1 vertical
    int idx(int X, int Y) const { return (Y - (y0 - 3)) * pw + (X - (x0 - 3)); }
};

inline int ahdGreenAlong(int s, int a, int b, int f, int g) {
    // Arithmetic shifts: floor division by 4 and 2.
    const int t1 = (2 * s - f - g) >> 2, t2 = (a + b) >> 1, v = t1 + t2;
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

inline void ahdLumaChroma(int r, int g, int b, long out[3]) {
    out[0] = (66 * r + 129 * g + 25 * b + 128) >> 8;
    out[1] = (-38 * r - 74 * g + 112 * b + 128) >> 8;
    out[2] = (112 * r - 94 * g - 18 * b + 128) >> 8;
}

inline Rgb ahdRef(const Mosaic& m, int grid, int x0, int y0, int w, int h, int maxV, AhdModel* keep = nullptr) {
    AhdModel md{x0, y0, w, h, maxV, w + 6, h + 6, {}, {}, {}, {}};
    for (int d = 0; d < 2; ++d) {
        md.gd[d].assign(std::size_t(md.pw) * md.ph, -1);
        md.rd[d].assign(std::size_t(md.pw) * md.ph, -1);
        md.bd[d].assign(std::size_t(md.pw) * md.ph, -1);
    }
    md.hd.assign(std::size_t(md.pw) * md.ph, 0);
    auto S = [&](int X, int Y) { return m.s(X, Y); };
    for (int Y = y0 - 3; Y <= y0 + h + 2; ++Y)
        for (int X = x0 - 3; X <= x0 + w + 2; ++X) {
            const int s = S(X, Y);
            if (colorAt(grid, X, Y) == 1) {
                md.gd[0][md.idx(X, Y)] = md.gd[1][md.idx(X, Y)] = s;
            } else {
                md.gd[0][md.idx(X, Y)] = ahdGreenAlong(s, S(X - 1, Y), S(X + 1, Y), S(X - 2, Y), S(X + 2, Y));
                md.gd[1][md.idx(X, Y)] = ahdGreenAlong(s, S(X, Y - 1), S(X, Y + 1), S(X, Y - 2), S(X, Y + 2));
            }
        }
    auto clampV = [&](int v) { return std::clamp(v, 0, maxV); };
    for (int Y = y0 - 2; Y <= y0 + h + 1; ++Y)
        for (int X = x0 - 2; X <= x0 + w + 1; ++X)
            for (int d = 0; d < 2; ++d) {
                const auto& g = md.gd[d];
                int rgb[3];
                const int c = colorAt(grid, X, Y), s = S(X, Y);
                rgb[1] = g[md.idx(X, Y)];
                if (c == 1) {
                    const int rowColor = colorAt(grid, X + 1, Y);
                    const int t1 = (S(X - 1, Y) - g[md.idx(X - 1, Y)]) + (S(X + 1, Y) - g[md.idx(X + 1, Y)]);
                    const int t2 = (S(X, Y - 1) - g[md.idx(X, Y - 1)]) + (S(X, Y + 1) - g[md.idx(X, Y + 1)]);
                    rgb[rowColor] = clampV((t1 >> 1) + s);
                    rgb[2 - rowColor] = clampV((t2 >> 1) + s);
                } else {
                    int t = 0;
                    for (int dy = -1; dy <= 1; dy += 2)
                        for (int dx = -1; dx <= 1; dx += 2) t += S(X + dx, Y + dy) - g[md.idx(X + dx, Y + dy)];
                    rgb[c] = s;
                    rgb[2 - c] = clampV((t >> 2) + g[md.idx(X, Y)]);
                }
                md.rd[d][md.idx(X, Y)] = rgb[0];
                md.bd[d][md.idx(X, Y)] = rgb[2];
            }
    auto lc = [&](int d, int X, int Y, long out[3]) {
        const int i = md.idx(X, Y);
        ahdLumaChroma(md.rd[d][i], md.gd[d][i], md.bd[d][i], out);
    };
    for (int Y = y0 - 1; Y <= y0 + h; ++Y)
        for (int X = x0 - 1; X <= x0 + w; ++X) {
            const int nx[4] = {X - 1, X + 1, X, X}, ny[4] = {Y, Y, Y - 1, Y + 1};
            long L[2][4], C[2][4];
            for (int d = 0; d < 2; ++d) {
                long p[3];
                lc(d, X, Y, p);
                for (int j = 0; j < 4; ++j) {
                    long q[3];
                    lc(d, nx[j], ny[j], q);
                    L[d][j] = std::labs(q[0] - p[0]);
                    C[d][j] = (q[1] - p[1]) * (q[1] - p[1]) + (q[2] - p[2]) * (q[2] - p[2]);
                }
            }
            const long epsL = std::min(std::max(L[0][0], L[0][1]), std::max(L[1][2], L[1][3]));
            const long epsC = std::min(std::max(C[0][0], C[0][1]), std::max(C[1][2], C[1][3]));
            int count[2] = {0, 0};
            for (int d = 0; d < 2; ++d)
                for (int j = 0; j < 4; ++j) count[d] += L[d][j] <= epsL && C[d][j] <= epsC;
            md.hd[md.idx(X, Y)] = count[0] - count[1];
        }
    Rgb out(w, h);
    for (int y = 0; y < h; ++y) {
        int vote = 1;
        for (int x = 0; x < w; ++x) {
            const int X = x0 + x, Y = y0 + y;
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) sum += md.hd[md.idx(X + dx, Y + dy)];
            if (sum != 0) vote = sum;
            const int d = vote > 0 ? 0 : 1, i = md.idx(X, Y);
            out.at(x, y, 0) = md.rd[d][i];
            out.at(x, y, 1) = md.gd[d][i];
            out.at(x, y, 2) = md.bd[d][i];
        }
    }
    if (keep) *keep = md;
    return out;
}

}  // namespace vzt::test::bayer
