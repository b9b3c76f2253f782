#include "models/tonemap/tonemap_stats.h"

#include <cstddef>
#include <cstring>

#include "models/elements.h"

namespace vzt::models::tonemap {

namespace {

inline bool isNumber(float x) { return x == x; }
// A NaN sample adds nothing; adding +0 instead leaves every partial sum as it
// was (a partial sum starts at +0 and so is never −0).
inline double term(float x) { return isNumber(x) ? static_cast<double>(x) : 0.0; }

}  // namespace

bool maxVector_32f(const float* src, int n, float* pMax) {
    bool any = false;
    float m = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float x = loadAt<float>(reinterpret_cast<const std::uint8_t*>(src), i);
        if (!isNumber(x)) continue;
        if (!any || x > m) m = x;
        any = true;
    }
    if (any) *pMax = m;
    return any;
}

bool maxImage_32f_C1(const Vzt32f* pSrc, int srcStep, VztiRegionSize size, float* pMax) {
    bool any = false;
    float m = 0.0f;
    for (std::ptrdiff_t r = 0; r < size.height; ++r) {
        float rowMax;
        if (!maxVector_32f(reinterpret_cast<const float*>(byteRow(pSrc, r, srcStep)), size.width, &rowMax)) continue;
        if (!any || rowMax > m) m = rowMax;
        any = true;
    }
    if (any) *pMax = m;
    return any;
}

// Two running sums, E over the even columns and O over the odd ones, carry
// from row to row. A row of w samples has P = w / 2 pairs: when P ≥ 8 its
// first 16·(P / 8) samples go in blocks of 16 to ten partial sums (a_i takes
// offset 2i, b0 offsets 1, 5, 9, 13 and b1 offsets 3, 7, 11, 15; a0 starts
// at E, b0 at O), folded back as E = ((a0 + a2) + (a4 + a6)) + ((a1 + a3) +
// (a5 + a7)) and O = b0 + b1; the remaining pairs add to E and O in turn and
// a last odd sample to E. The sum is O + E. Every addition is in double
// precision in exactly this order.
void sumImage_32f_C1(const Vzt32f* pSrc, int srcStep, VztiRegionSize size, double* pSum, std::int64_t* pCount) {
    double e = 0.0, o = 0.0;
    std::int64_t count = 0;
    const std::ptrdiff_t w = size.width, pairs = w / 2;
    for (std::ptrdiff_t r = 0; r < size.height; ++r) {
        const std::uint8_t* row = byteRow(pSrc, r, srcStep);
        auto s = [row](std::ptrdiff_t i) { return loadAt<float>(row, i); };
        std::ptrdiff_t j = 0;
        if (pairs >= 8) {
            double a[8] = {e, 0, 0, 0, 0, 0, 0, 0}, b0 = o, b1 = 0.0;
            const std::ptrdiff_t blocks = pairs / 8;
            for (std::ptrdiff_t k = 0; k < blocks; ++k) {
                const std::ptrdiff_t base = 16 * k;
                for (int i = 0; i < 8; ++i) a[i] += term(s(base + 2 * i));
                for (int i = 1; i < 16; i += 4) b0 += term(s(base + i));
                for (int i = 3; i < 16; i += 4) b1 += term(s(base + i));
            }
            e = ((a[0] + a[2]) + (a[4] + a[6])) + ((a[1] + a[3]) + (a[5] + a[7]));
            o = b0 + b1;
            j = 8 * blocks;
        }
        for (; j < pairs; ++j) {
            e += term(s(2 * j));
            o += term(s(2 * j + 1));
        }
        if (w % 2 != 0) e += term(s(w - 1));
        for (std::ptrdiff_t i = 0; i < w; ++i) count += isNumber(s(i)) ? 1 : 0;
    }
    *pSum = o + e;
    *pCount = count;
}

bool meanImage_32f_C1(const Vzt32f* pSrc, int srcStep, VztiRegionSize size, double* pMean) {
    double sum;
    std::int64_t count;
    sumImage_32f_C1_sse2(pSrc, srcStep, size, &sum, &count);
    if (count == 0) return false;
    *pMean = sum / static_cast<double>(count);
    return true;
}

void mapRow(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, float e) {
    for (std::ptrdiff_t x = 0; x < n; ++x) dst[x] = mapSample(loadAt<float>(src, x), e);
}

void setImage_8u_C1(Vzt8u value, Vzt8u* pDst, int dstStep, VztiRegionSize size) {
    for (std::ptrdiff_t r = 0; r < size.height; ++r)
        std::memset(byteRow(pDst, r, dstStep), value, static_cast<std::size_t>(size.width));
}

}  // namespace vzt::models::tonemap
