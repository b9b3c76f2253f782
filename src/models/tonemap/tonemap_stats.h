// Statistics and fill of the tone maps. The statistics take only the
// samples that are numbers: NaN samples are left out of the maximum and of
// the sum, and the mean divides by the count of the others.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vztkl.h"

namespace vzt::models::tonemap {

// Maximum of the n ≥ 1 samples of a run that are numbers; false (and *pMax
// untouched) when none is.
bool maxVector_32f(const float* src, int n, float* pMax);

// Maximum of the region's samples that are numbers; false when none is.
bool maxImage_32f_C1(const Vzt32f* pSrc, int srcStep, VztiRegionSize size, float* pMax);

// Sum of the region's samples that are numbers, in double precision, with
// the grouping described in sumImage's definition, and their count.
void sumImage_32f_C1(const Vzt32f* pSrc, int srcStep, VztiRegionSize size, double* pSum, std::int64_t* pCount);

// Vector twin of sumImage_32f_C1: the same partial sums in the same order,
// two to a vector.
void sumImage_32f_C1_sse2(const Vzt32f* pSrc, int srcStep, VztiRegionSize size, double* pSum, std::int64_t* pCount);

// Mean of the region's samples that are numbers; false when none is.
bool meanImage_32f_C1(const Vzt32f* pSrc, int srcStep, VztiRegionSize size, double* pMean);

// One row of the mapping pass: v = x · e in single precision; NaN and v ≤ 0
// give 0, v ≥ 255 gives 255, the rest are truncated. The scalar kernel goes
// left to right one sample at a time; the vector twin takes 16 at a time and
// serves rows whose source and destination do not overlap.
inline Vzt8u mapSample(float x, float e) {
    const float v = x * e;
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<Vzt8u>(static_cast<int>(v));
}
void mapRow(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, float e);
void mapRow_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, float e);

// Writes value into every pixel of the region.
void setImage_8u_C1(Vzt8u value, Vzt8u* pDst, int dstStep, VztiRegionSize size);

}  // namespace vzt::models::tonemap
