// Ordered dithering of 8u samples by table, and the per-call match of the
// integer forms used by the vector rows.
#include "reduce/ordered_byte.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cmath>

#include "reduce/drivers.h"
#include "reduce/ordered.h"
#include "reduce/ordered_sse2.h"

namespace vzt::reduce {

int sixteenLevelsResult(int sample, int d) {
    const int w = std::min(sample + d, 255);
    const int t = (w - ((w & 0xF0) >> 4)) & 0xF0;  // 16 × floor(w / 17)
    return t | (t >> 4);
}

namespace {

// The vector rows' output of a lane holding h = g × 256 + f: (g × M) >> 8 by
// an unsigned high multiply, then saturated as the signed lane it is packed
// from.
int levelLaneResult(std::uint32_t h, int M) {
    const std::uint32_t r = ((h & 0xFF00u) * static_cast<std::uint32_t>(M)) >> 16;
    return r > 32767 ? 0 : static_cast<int>(std::min<std::uint32_t>(r, 255));
}

}  // namespace

int offsetFormResult(int sample, int d, int e, int A, int M) {
    const std::uint32_t w = static_cast<std::uint32_t>(std::min(sample + d, 255));
    return levelLaneResult(((256 * w + static_cast<std::uint32_t>(e)) * static_cast<std::uint32_t>(A)) >> 16, M);
}

namespace {

constexpr auto byteRamp = [] {
    std::array<std::uint8_t, 256> a{};
    for (int i = 0; i < 256; ++i) a[i] = static_cast<std::uint8_t>(i);
    return a;
}();

// Level number of the formula for one sample (before the output mapping).
int orderedLevel(int sample, float T, const Scale& s) {
    const float v = static_cast<float>(sample);
    int k = truncInt(v * s.inv);
    const float q = static_cast<float>(k) * s.step;
    if (v - q > T) ++k;
    return k;
}

// Sixteen levels (M = 4352, only for L1 = 15, results 17 × g): per position,
// d = 17 − the first sample the formula raises above 0 (at most 17, one
// step). The form then holds for every sample, as the exhaustive test of
// every level count shows, so the call needs no table.
bool deriveSixteenLevels(const Scale& s, const float T[4][4], OrderedByteTables& t) {
    if (s.M != 4352) return false;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            int first = 1;
            while (first <= 17 && quantiseOrdered<P8u>(static_cast<std::uint8_t>(first), T[r][c], s) == 0) ++first;
            if (first > 17) return false;
            t.d[r][c] = static_cast<std::uint8_t>(17 - first);
        }
    return true;
}

// The offset form. g = x × A >> 24 lies in the run of levels [gLow, gHigh]
// that give the result of sample v exactly when x = 256 × w + e lies in
// [ceil(gLow × 2^24 / A), ceil((gHigh + 1) × 2^24 / A) − 1]; e is the
// intersection of these ranges over v, tried for a few A around 2^16 / step
// and d around step − T.
bool matchOffsetForm(const Scale& s, const float T[4][4], OrderedByteTables& t) {
    // Runs of levels by result: the first run of levels giving each result.
    int gLow[256], gHigh[256];
    for (int i = 0; i < 256; ++i) gLow[i] = -1, gHigh[i] = -2;
    for (int g = 0; g < 256; ++g) {
        const int r = levelLaneResult(static_cast<std::uint32_t>(g) << 8, s.M);
        if (gLow[r] < 0)
            gLow[r] = gHigh[r] = g;
        else if (gHigh[r] == g - 1)
            gHigh[r] = g;
    }
    const long nominal = std::min(65535L, std::lround(65536.0 * s.L1 / 255.0));
    for (long A : {nominal, nominal - 1, nominal + 1, nominal - 2, nominal + 2, nominal - 3, nominal + 3}) {
        if (A < 1 || A > 65535) continue;
        // The range of x for each result, once per A.
        long xLow[256], xHigh[256];
        for (int i = 0; i < 256; ++i)
            if (gLow[i] >= 0) {
                xLow[i] = ((static_cast<long>(gLow[i]) << 24) + A - 1) / A;
                xHigh[i] = ((static_cast<long>(gHigh[i] + 1) << 24) + A - 1) / A - 1;
            }
        bool ok = true;
        for (int r = 0; r < 4 && ok; ++r)
            for (int c = 0; c < 4 && ok; ++c) {
                const std::uint8_t* res = t.result[r][c];
                const int d0 = static_cast<int>(std::floor(static_cast<double>(s.step) - static_cast<double>(T[r][c])));
                ok = false;
                for (int d : {d0, d0 - 1, d0 + 1}) {
                    if (d < 0 || d > 255) continue;
                    long lo = 0, hi = 255;
                    for (int v = 0; v < 256 && lo <= hi; ++v) {
                        const int want = res[v];
                        if (gLow[want] < 0) {
                            lo = 1, hi = 0;
                            break;
                        }
                        const long w = std::min(v + d, 255);
                        lo = std::max(lo, xLow[want] - 256 * w);
                        hi = std::min(hi, xHigh[want] - 256 * w);
                    }
                    if (lo <= hi) {
                        t.d[r][c] = static_cast<std::uint8_t>(d);
                        t.e[r][c] = static_cast<std::uint8_t>(lo);
                        ok = true;
                        break;
                    }
                }
            }
        if (ok) {
            t.offsetA = static_cast<std::uint16_t>(A);
            return true;
        }
    }
    return false;
}

// g = (v × A + C) >> 14 holds for v exactly when C lies in
// [g × 2^14 − v × A, g × 2^14 + 2^14 − 1 − v × A]; intersect over v.
bool matchFixed32(const Scale& s, const float T[4][4], OrderedByteTables& t) {
    std::uint16_t g[4][4][256];  // level numbers, 0..256
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int v = 0; v < 256; ++v) g[r][c][v] = static_cast<std::uint16_t>(orderedLevel(v, T[r][c], s));
    const int nominal = static_cast<int>(std::lround(16384.0 * s.L1 / 255.0));
    for (int A : {nominal, nominal - 1, nominal + 1, nominal - 2, nominal + 2}) {
        if (A < 0 || A > 16384) continue;
        bool ok = true;
        for (int r = 0; r < 4 && ok; ++r)
            for (int c = 0; c < 4 && ok; ++c) {
                long lo = -(1L << 30), hi = 1L << 30;
                for (int v = 0; v < 256; ++v) {
                    const long base = static_cast<long>(g[r][c][v]) * 16384 - static_cast<long>(v) * A;
                    lo = std::max(lo, base);
                    hi = std::min(hi, base + 16383);
                }
                // At v = 0 the bound is g × 2^14 ≥ 0, so every sum is ≥ 0.
                if (lo > hi)
                    ok = false;
                else
                    t.C[r][c] = static_cast<std::int32_t>(lo);
            }
        if (ok) {
            t.A = A;
            return true;
        }
    }
    return false;
}

}  // namespace

void buildOrderedByteTables(const Scale& s, const float T[4][4], Layout layout, OrderedByteTables& t) {
    t.M = s.M;
    t.L1 = s.L1;
    t.stride = strideOf(layout);
    t.A = 0;
    t.offsetA = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t.d[r][c] = t.e[r][c] = 0, t.C[r][c] = 0;
    // AC4 rows keep the fourth element: they go by table.
    if (layout != Layout::ac4 && deriveSixteenLevels(s, T, t)) {
        t.form = OrderedByteForm::sixteenLevels;
    } else {
        // The table by the vector row of the formula (bit-identical to it).
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                const float threshold = T[r][c];
                rowReduceBitsBayer_sse2<P8u>(byteRamp.data(), t.result[r][c], 256, Layout::c1, s,
                                             [threshold](std::ptrdiff_t) { return threshold; });
            }
        if (layout == Layout::ac4)
            t.form = OrderedByteForm::table;
        else if (matchOffsetForm(s, T, t))
            t.form = OrderedByteForm::offset;
        else if (matchFixed32(s, T, t))
            t.form = OrderedByteForm::fixed32;
        else
            t.form = OrderedByteForm::table;
    }
    // Byte j of block p of a row holds a sample of pixel (16 × p + j) / stride.
    const int stride = t.stride, patterns = stride == 3 ? 3 : 1;
    for (int r = 0; r < 4; ++r)
        for (int p = 0; p < patterns; ++p)
            for (int j = 0; j < 16; ++j) {
                const int c = ((16 * p + j) / stride) & 3;
                t.blockD[r][p][j] = t.d[r][c];
                t.blockE[r][p][j] = t.e[r][c];
                // The 32-bit form takes even and odd samples of bytes 0–7, then of 8–15.
                t.blockC[r][p][((j >> 3) * 2 + (j & 1)) * 4 + ((j & 7) >> 1)] = t.C[r][c];
            }
}

void rowReduceBitsBayerTable_8u(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width, int channels,
                                int stride, const OrderedByteTables& t, int r) {
    for (std::ptrdiff_t x = 0; x < width; ++x, src += stride, dst += stride) {
        const std::uint8_t* table = t.result[r][x & 3];
        for (int c = 0; c < channels; ++c) dst[c] = table[src[c]];
    }
}

}  // namespace vzt::reduce
