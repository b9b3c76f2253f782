// Statistics and fill of the tone maps. The statistics take only the
// samples that are numbers: NaN samples are left out of the maximum and of
// the sum, and the mean divides by the count of the others.
#pragma once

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

// Mean of the region's samples that are numbers; false when none is.
bool meanImage_32f_C1(const Vzt32f* pSrc, int srcStep, VztiRegionSize size, double* pMean);

// Writes value into every pixel of the region.
void setImage_8u_C1(Vzt8u value, Vzt8u* pDst, int dstStep, VztiRegionSize size);

}  // namespace vzt::models::tonemap
