// Bit-depth reduction: the image drivers behind the 32 ReduceBits exports,
// one set per type pair (each defined for the eight pairs of pairs.h).
//
// Step forms: the no-dither drivers and the four-channel ordered drivers take
// the caller's byte steps; error diffusion and the C1/C3/AC4 ordered drivers
// take steps in whole samples of their side (the export shifts the byte step
// right arithmetically by 1 for 16-bit and by 2 for float samples).
#pragma once

#include <cstddef>

#include "reduce/scale.h"
#include "vztkl.h"

namespace vzt::reduce {

// Nearest level, no dithering (byte steps).
template <class P>
VztStatus roiReduceBitsNone(const typename P::Src* pSrc, int srcStep, typename P::Dst* pDst, int dstStep,
                            VztiRegionSize roi, int L1, Layout layout);

// Error diffusion (sample steps): Floyd–Steinberg for ditherType 1, Jarvis–
// Judice–Ninke for 2 and Stucki for 3; noise 0 rounds at half a step, noise
// 1..100 at thresholds from the noise tables.
template <class P>
VztStatus roiReduceBitsDiffusion(const typename P::Src* pSrc, std::ptrdiff_t srcStep, typename P::Dst* pDst,
                                 std::ptrdiff_t dstStep, VztiRegionSize roi, int L1, int noise, Layout layout,
                                 int ditherType, Vzt8u* pBuffer);

// Ordered dithering with the 4×4 matrix, with or without noise. C1, C3 and
// AC4 take sample steps, C4 byte steps (srcStep, dstStep in the units the
// layout uses).
template <class P>
VztStatus roiReduceBitsBayer(const typename P::Src* pSrc, std::ptrdiff_t srcStep, typename P::Dst* pDst,
                             std::ptrdiff_t dstStep, VztiRegionSize roi, int L1, int noise, Layout layout,
                             Vzt8u* pBuffer);

// The eight type pairs.
using P16s8u = Pair<Vzt16s, Vzt8u>;
using P16s = Pair<Vzt16s, Vzt16s>;
using P16u8u = Pair<Vzt16u, Vzt8u>;
using P16u = Pair<Vzt16u, Vzt16u>;
using P32f16s = Pair<Vzt32f, Vzt16s>;
using P32f16u = Pair<Vzt32f, Vzt16u>;
using P32f8u = Pair<Vzt32f, Vzt8u>;
using P8u = Pair<Vzt8u, Vzt8u>;

#define VZT_REDUCE_FOR_EACH_PAIR(X) X(P16s8u) X(P16s) X(P16u8u) X(P16u) X(P32f16s) X(P32f16u) X(P32f8u) X(P8u)

}  // namespace vzt::reduce
