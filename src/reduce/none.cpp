// Bit-depth reduction without dithering: every sample goes to the level
// nearest to it as a fraction u of the full scale, and that level's fraction
// of the destination's full scale is written, rounded.
//
// The 16-bit sources take the level below u and step up when the remainder
// exceeds half a level; the 8u and float sources round L1 × u at once and
// correct the rare case where that leaves u more than half a level above.
#include <array>

#include "frame/rows.h"
#include "reduce/drivers.h"

namespace vzt::reduce {

namespace {

struct NoneScale {
    float L1, l, m;  // L1, 1/L1 and half of it, single precision
};

// One sample, exactly as the formula is written (single precision throughout).
template <class P>
typename P::Dst noneSample(typename P::Src s, const NoneScale& c) {
    constexpr float full = static_cast<float>(P::dstFull);
    float u;
    if constexpr (P::floatSrc) {
        if (s > 1.0f) return P::store(P::dstFull);
        if (!(s >= 0.0f)) return P::store(0);  // below 0 or not a number
        u = s;
    } else {
        u = P::value(s) / static_cast<float>(P::byteSrc ? 255 : 65535);
    }
    const int k = P::wordSrc ? static_cast<int>(c.L1 * u) : static_cast<int>(c.L1 * u + 0.5f);
    float w = static_cast<float>(k) * c.l;
    if (u - w > c.m) w = w + c.l;
    return P::store(saturate(static_cast<int>(w * full + 0.5f), P::dstFull));
}

template <class P, class Map>
void rowReduceBitsNone(const typename P::Src* s, typename P::Dst* d, std::ptrdiff_t width, Layout layout,
                       const Map& map) {
    const int channels = channelsOf(layout), stride = strideOf(layout);
    for (std::ptrdiff_t x = 0; x < width; ++x, s += stride, d += stride)
        for (int c = 0; c < channels; ++c) d[c] = map(s[c]);
}

}  // namespace

template <class P>
VztStatus roiReduceBitsNone(const typename P::Src* pSrc, int srcStep, typename P::Dst* pDst, int dstStep,
                            VztiRegionSize roi, int L1, Layout layout) {
    NoneScale c;
    c.L1 = static_cast<float>(L1);
    c.l = 1.0f / c.L1;
    c.m = 0.5f * c.l;
    if constexpr (P::byteSrc) {
        // An 8-bit sample has 256 values: tabulate the formula once per call.
        std::array<Vzt8u, 256> table;
        for (int v = 0; v < 256; ++v) table[v] = noneSample<P>(static_cast<Vzt8u>(v), c);
        const auto map = [&](Vzt8u s) { return table[s]; };
        for (std::ptrdiff_t y = 0; y < roi.height; ++y)
            rowReduceBitsNone<P>(rowAt(pSrc, y, srcStep), rowAt(pDst, y, dstStep), roi.width, layout, map);
    } else {
        const auto map = [&](typename P::Src s) { return noneSample<P>(s, c); };
        for (std::ptrdiff_t y = 0; y < roi.height; ++y)
            rowReduceBitsNone<P>(rowAt(pSrc, y, srcStep), rowAt(pDst, y, dstStep), roi.width, layout, map);
    }
    return vztStatusOk;
}

#define VZT_INSTANTIATE(P)                                                                                   \
    template VztStatus roiReduceBitsNone<P>(const P::Src*, int, P::Dst*, int, VztiRegionSize, int, Layout);
VZT_REDUCE_FOR_EACH_PAIR(VZT_INSTANTIATE)
#undef VZT_INSTANTIATE

}  // namespace vzt::reduce
