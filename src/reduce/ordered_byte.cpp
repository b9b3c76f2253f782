// Ordered dithering of 8u samples by table, and the per-call match of the
// fixed-point form used by the vector rows.
#include "reduce/ordered_byte.h"

#include <algorithm>
#include <cmath>

#include "reduce/drivers.h"
#include "reduce/ordered.h"

namespace vzt::reduce {

namespace {

// Level number of the formula for one sample (before the output mapping).
int orderedLevel(int sample, float T, const Scale& s) {
    const float v = static_cast<float>(sample);
    int k = truncInt(v * s.inv);
    const float q = static_cast<float>(k) * s.step;
    if (v - q > T) ++k;
    return k;
}

}  // namespace

void buildOrderedByteTables(const Scale& s, const float T[4][4], OrderedByteTables& t) {
    std::uint16_t g[4][4][256];  // level numbers, 0..256
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int v = 0; v < 256; ++v) {
                g[r][c][v] = static_cast<std::uint16_t>(orderedLevel(v, T[r][c], s));
                t.result[r][c][v] = quantiseOrdered<P8u>(static_cast<std::uint8_t>(v), T[r][c], s);
            }
    t.M = s.M;
    t.L1 = s.L1;
    t.A = 0;
    for (auto& row : t.C)
        for (auto& c : row) c = 0;
    // g = (v × L1 + D) div 255 holds for v exactly when D lies in
    // [255 × g − v × L1, 255 × g + 254 − v × L1]; intersect over v.
    t.div255 = true;
    for (int r = 0; r < 4 && t.div255; ++r)
        for (int c = 0; c < 4 && t.div255; ++c) {
            long lo = 0, hi = 254;
            for (int v = 0; v < 256; ++v) {
                const long base = 255L * g[r][c][v] - static_cast<long>(v) * s.L1;
                lo = std::max(lo, base);
                hi = std::min(hi, base + 254);
            }
            if (lo > hi)
                t.div255 = false;
            else
                t.D[r][c] = static_cast<std::uint16_t>(lo);
        }
    if (t.div255) {
        t.fixedPoint = true;
        return;
    }
    // g = (v × A + C) >> 14 holds for v exactly when C lies in
    // [g × 2^14 − v × A, g × 2^14 + 2^14 − 1 − v × A]; intersect over v.
    t.fixedPoint = false;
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
            t.fixedPoint = true;
            return;
        }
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
