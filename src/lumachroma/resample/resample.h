// Row kernels of the chroma resampling, visible to the kernel tests: each
// vector form handles 16 source columns at a time and finishes with its
// scalar form from column `from` on.
#pragma once

#include "lumachroma/resample/filter_rows.h"
#include "vztkl.h"

namespace vzt::resample {

VztStatus copyPlane_8u(const u8* pSrc, int srcStep, u8* pDst, int dstStep, VztiRegionSize roi);

void rowPair1620To420(const u8* s0, const u8* s1, bool lastRow, u8* d0, u8* d1, int W, int round);
void rowPair1620To420Scalar(const u8* s0, const u8* s1, u8* d0, u8* d1, int from, int W, int round);
void row411To420(const u8* s, u8* d, int W);
void row411To420Scalar(const u8* s, u8* d, int from, int W);
void rowEvenSamples(const u8* s, u8* d, int n);
void rowEvenSamplesScalar(const u8* s, u8* d, int from, int n);
void rowEvenMean(const u8* a, const u8* b, u8* d, int n);
void rowEvenMeanScalar(const u8* a, const u8* b, u8* d, int from, int n);

}  // namespace vzt::resample
