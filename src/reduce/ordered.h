// Ordered dithering with the 4×4 Bayer matrix: the matrix and the quantiser
// of one sample, shared by the scalar rows and their vector twins.
#pragma once

#include <cstddef>

#include "reduce/scale.h"

namespace vzt::reduce {

// n/15 for n = 0 8 2 10 / 12 4 14 6 / 3 11 1 9 / 15 7 13 5, indexed
// [y & 3][x & 3] from the region's origin.
inline constexpr float bayerMatrix4x4[4][4] = {
    {0.0f / 15.0f, 8.0f / 15.0f, 2.0f / 15.0f, 10.0f / 15.0f},
    {12.0f / 15.0f, 4.0f / 15.0f, 14.0f / 15.0f, 6.0f / 15.0f},
    {3.0f / 15.0f, 11.0f / 15.0f, 1.0f / 15.0f, 9.0f / 15.0f},
    {15.0f / 15.0f, 7.0f / 15.0f, 13.0f / 15.0f, 5.0f / 15.0f},
};

// Float samples are first limited to −1..2 (not a number gives −1): every
// sample outside that range is written as the bottom or top result anyway,
// and the limit keeps v × inv within the integer range.
inline float limitFloatSample(float v) {
    v = v > -1.0f ? v : -1.0f;
    return v < 2.0f ? v : 2.0f;
}

// The level at or below v, or the next one when v − q exceeds T.
template <class P>
inline typename P::Dst quantiseOrdered(typename P::Src sample, float T, const Scale& s) {
    float v = P::value(sample);
    if constexpr (P::floatSrc) v = limitFloatSample(v);
    int k = truncInt(v * s.inv);
    float q = static_cast<float>(k) * s.step;
    if (v - q > T) {
        if constexpr (P::byteSrc)
            ++k;
        else
            q = q + s.step;
    }
    return levelResult<P>(q, k, s);
}

// One row of ordered dithering; threshold(x) gives the threshold of pixel x,
// shared by its channels (AC4: three of four, the fourth left untouched).
template <class P, class Threshold>
void rowReduceBitsBayer(const typename P::Src* s, typename P::Dst* d, std::ptrdiff_t width, Layout layout,
                        const Scale& sc, const Threshold& threshold) {
    const int channels = channelsOf(layout), stride = strideOf(layout);
    for (std::ptrdiff_t x = 0; x < width; ++x, s += stride, d += stride) {
        const float T = threshold(x);
        for (int c = 0; c < channels; ++c) d[c] = quantiseOrdered<P>(s[c], T, sc);
    }
}

}  // namespace vzt::reduce
