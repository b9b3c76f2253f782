// Ordered dithering: each sample takes the level at or below it, or the next
// one up when its distance above that level exceeds the threshold of its
// position, B(x, y) × step, or with noise (B(x, y) + table value) × step.
// The channels of a pixel share its threshold.
#include "frame/rows.h"
#include "reduce/drivers.h"
#include "reduce/ordered.h"
#include "reduce/ordered_byte.h"
#include "reduce/ordered_sse2.h"
#include "reduce/rng.h"

namespace vzt::reduce {

template <class P>
VztStatus roiReduceBitsBayer(const typename P::Src* pSrc, std::ptrdiff_t srcStep, typename P::Dst* pDst,
                             std::ptrdiff_t dstStep, VztiRegionSize roi, int L1, int noise, Layout layout,
                             Vzt8u* pBuffer) {
    if (noise != 0 && pBuffer == nullptr) return vztStatusNullPointer;
    NoiseTables tables{};
    if (noise != 0)
        tables = buildNoiseTables(alignedBase(pBuffer), static_cast<float>(-noise) / 100.0f,
                                  static_cast<float>(noise) / 100.0f);
    const Scale s = workingScale<P>(L1);
    float scaled[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) scaled[r][c] = bayerMatrix4x4[r][c] * s.step;

    // C4 walks rows by byte steps, the other layouts by sample steps.
    const bool bytes = layout == Layout::c4;
    if constexpr (P::byteSrc) {
        // Without noise, tabulate the results (or match an integer form) once
        // when the region is large enough to repay it.
        if (noise == 0 &&
            orderedByteTablesRepay(s, layout, static_cast<std::int64_t>(roi.width) * roi.height * channelsOf(layout))) {
            OrderedByteTables table;
            buildOrderedByteTables(s, scaled, layout, table);
            const bool vector = table.form != OrderedByteForm::table;
            for (std::ptrdiff_t y = 0; y < roi.height; ++y) {
                const auto* src = bytes ? rowAt(pSrc, y, srcStep) : pSrc + y * srcStep;
                auto* dst = bytes ? rowAt(pDst, y, dstStep) : pDst + y * dstStep;
                if (vector)
                    rowReduceBitsBayerFixed_8u_sse2(src, dst, roi.width, table, int(y & 3));
                else
                    rowReduceBitsBayerTable_8u(src, dst, roi.width, channelsOf(layout), strideOf(layout), table,
                                               int(y & 3));
            }
            return vztStatusOk;
        }
    }
    for (std::ptrdiff_t y = 0; y < roi.height; ++y) {
        const auto* src = bytes ? rowAt(pSrc, y, srcStep) : pSrc + y * srcStep;
        auto* dst = bytes ? rowAt(pDst, y, dstStep) : pDst + y * dstStep;
        const float* B = bayerMatrix4x4[y & 3];
        const float* T = scaled[y & 3];
        if (noise != 0)
            rowReduceBitsBayer_sse2<P>(src, dst, roi.width, layout, s,
                                       [&](std::ptrdiff_t x) { return (B[x & 3] + tables.at(x, 2 * y)) * s.step; });
        else
            rowReduceBitsBayer_sse2<P>(src, dst, roi.width, layout, s, [&](std::ptrdiff_t x) { return T[x & 3]; });
    }
    return vztStatusOk;
}

#define VZT_INSTANTIATE(P)                                                                                   \
    template VztStatus roiReduceBitsBayer<P>(const P::Src*, std::ptrdiff_t, P::Dst*, std::ptrdiff_t,         \
                                             VztiRegionSize, int, int, Layout, Vzt8u*);
VZT_REDUCE_FOR_EACH_PAIR(VZT_INSTANTIATE)
#undef VZT_INSTANTIATE

}  // namespace vzt::reduce
