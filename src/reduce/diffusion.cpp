// Error diffusion: Floyd–Steinberg, Jarvis–Judice–Ninke and Stucki.
//
// Each channel is a pass of its own over the region, with error rows zeroed
// at its start. Pixels are taken left to right; a pixel gathers the weighted
// errors of its processed neighbours (single precision, in a fixed grouping),
// is rounded down to a level or up to the next one when the remainder
// exceeds the threshold (half a step, or a noise-table value), and stores the
// remainder as its own error. A wanted value at or above the full scale
// writes the top result, one below the bottom clip (or not a number) the
// bottom result; neither carries an error.
#include <algorithm>

#include "reduce/drivers.h"
#include "reduce/rng.h"

namespace vzt::reduce {

namespace {

enum class Kernel { floydSteinberg, jarvisJudiceNinke, stucki };

// Weights of the two wider kernels as the receiving pixel reads them.
struct WideWeights {
    float w3, w5, w7, n;
};
constexpr WideWeights jjnWeights{3.0f, 5.0f, 7.0f, 0.020833334f};
constexpr WideWeights stuckiWeights{2.0f, 4.0f, 8.0f, 0.023809524f};

// Quantises the wanted value d with threshold T; writes the result and
// returns the error the pixel passes on.
template <class P>
inline float quantiseDiffused(float d, float T, const Scale& s, typename P::Dst* out) {
    if (d >= P::scaleMax) {
        *out = P::store(P::dstFull);
        return 0.0f;
    }
    if (!(d >= P::scaleLow)) {  // below the bottom clip, or not a number
        *out = P::store(0);
        return 0.0f;
    }
    int k = static_cast<int>(d * s.inv);
    float q = static_cast<float>(k) * s.step;
    float r = d - q;
    if (r > T && k < s.L1) {
        ++k;
        q = q + s.step;
        r = d - q;
    }
    *out = levelResult<P>(q, k, s);
    return r;
}

// Threshold of pixel x in a row: half a step, or the noise table's entry.
struct Threshold {
    const NoiseTables* tables;  // null: no noise
    float half;
    float at(std::ptrdiff_t x, std::ptrdiff_t rowCounter) const {
        return tables ? tables->at(x, rowCounter) : half;
    }
};

// One row of one channel. E2, E1, E0 point at element 0 of their rows.
template <class P, Kernel K>
void rowReduceBitsDiffusion(const typename P::Src* src, typename P::Dst* dst, std::ptrdiff_t width, int stride,
                            const float* E2, const float* E1, float* E0, const Scale& s, const Threshold& t,
                            std::ptrdiff_t rowCounter) {
    for (std::ptrdiff_t x = 0; x < width; ++x) {
        const float v = P::value(src[x * stride]);
        float d;
        if constexpr (K == Kernel::floydSteinberg) {
            d = v + (((3.0f * E1[x + 1] + 5.0f * E1[x]) + E1[x - 1]) + 7.0f * E0[x - 1]) * 0.0625f;
        } else {
            constexpr WideWeights w = K == Kernel::stucki ? stuckiWeights : jjnWeights;
            const float a = (((E2[x - 1] + E2[x + 1]) + E1[x - 2]) + E1[x + 2]) * w.w3;
            const float b = (((E2[x] + E1[x - 1]) + E1[x + 1]) + E0[x - 2]) * w.w5;
            const float c = (E1[x] + E0[x - 1]) * w.w7 + (E2[x - 2] + E2[x + 2]);
            d = v + (a + (b + c)) * w.n;
        }
        E0[x] = quantiseDiffused<P>(d, t.at(x, rowCounter), s, dst + x * stride);
    }
}

template <class P, Kernel K>
void passes(const typename P::Src* pSrc, std::ptrdiff_t srcStep, typename P::Dst* pDst, std::ptrdiff_t dstStep,
            VztiRegionSize roi, Layout layout, float* rows, const Scale& s, const Threshold& t) {
    constexpr bool fs = K == Kernel::floydSteinberg;
    constexpr int margin = fs ? 1 : 2;
    constexpr int nRows = fs ? 2 : 3;
    const std::ptrdiff_t w = roi.width, rowLen = w + 2 * margin;
    const int stride = strideOf(layout);
    for (int c = 0; c < channelsOf(layout); ++c) {
        std::fill(rows, rows + nRows * rowLen, 0.0f);
        float* E[3] = {rows + margin, rows + rowLen + margin, rows + 2 * rowLen + margin};  // E0, E1, E2
        for (std::ptrdiff_t y = 0; y < roi.height; ++y) {
            rowReduceBitsDiffusion<P, K>(pSrc + y * srcStep + c, pDst + y * dstStep + c, w, stride,
                                         fs ? nullptr : E[2], E[1], E[0], s, t, 2 * y);
            if constexpr (fs) {
                std::swap(E[0], E[1]);
            } else {
                float* oldE2 = E[2];
                E[2] = E[1];
                E[1] = E[0];
                E[0] = oldE2;
            }
        }
    }
}

}  // namespace

template <class P>
VztStatus roiReduceBitsDiffusion(const typename P::Src* pSrc, std::ptrdiff_t srcStep, typename P::Dst* pDst,
                                 std::ptrdiff_t dstStep, VztiRegionSize roi, int L1, int noise, Layout layout,
                                 int ditherType, Vzt8u* pBuffer) {
    if (pBuffer == nullptr) return vztStatusNullPointer;
    std::uint8_t* base = alignedBase(pBuffer);
    const Scale s = workingScale<P>(L1);
    NoiseTables tables{};
    Threshold t{nullptr, 0.5f * s.step};
    float* rows = reinterpret_cast<float*>(base);
    if (noise != 0) {
        tables = buildNoiseTables(base, static_cast<float>(50 - noise) * s.step / 100.0f,
                                  static_cast<float>(50 + noise) * s.step / 100.0f);
        t.tables = &tables;
        rows = reinterpret_cast<float*>(base + noiseErrorRowsOffset);
    }
    if (ditherType == vztDitherFloydSteinberg)
        passes<P, Kernel::floydSteinberg>(pSrc, srcStep, pDst, dstStep, roi, layout, rows, s, t);
    else if (ditherType == vztDitherStucki)
        passes<P, Kernel::stucki>(pSrc, srcStep, pDst, dstStep, roi, layout, rows, s, t);
    else
        passes<P, Kernel::jarvisJudiceNinke>(pSrc, srcStep, pDst, dstStep, roi, layout, rows, s, t);
    return vztStatusOk;
}

#define VZT_INSTANTIATE(P)                                                                                   \
    template VztStatus roiReduceBitsDiffusion<P>(const P::Src*, std::ptrdiff_t, P::Dst*, std::ptrdiff_t,     \
                                                 VztiRegionSize, int, int, Layout, int, Vzt8u*);
VZT_REDUCE_FOR_EACH_PAIR(VZT_INSTANTIATE)
#undef VZT_INSTANTIATE

}  // namespace vzt::reduce
