// The ReduceBits exports: argument checks in their fixed order, the level
// count, and the dispatch by method and layout to the pair's drivers; and
// the work-buffer size query.
#include <cstdint>
#include <limits>

#include "frame/checks.h"
#include "frame/rows.h"
#include "reduce/drivers.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace reduce {

namespace {

// Checks the arguments, then hands the image to the driver for ditherType. The type itself is
// judged last, inside the lambda, so a bad noise or level count is reported before a bad type. A
// null pBuffer is not checked here: the diffusion driver refuses it itself, and the no-dither path
// never receives it.
template <class P, Layout L>
VztStatus reduceBits(const typename P::Src* pSrc, int srcStep, typename P::Dst* pDst, int dstStep,
                     VztiRegionSize roi, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer) {
    using S = typename P::Src;
    using D = typename P::Dst;
    // The test subtracts 2 as unsigned, so one comparison bounds both ends: levels 1 wraps to
    // 4294967295 and fails, while 2..256 pass for 8-bit results and 2..65536 for 16-bit. The 8-bit
    // limit also keeps L1 + 1 at 256 or less, inside the 258 entries of Quantiser::byteOut.
    constexpr unsigned maxLevelsLess2 = sizeof(D) == 1 ? 254u : 65534u;
    return check()
        .notNull(pSrc, pDst)
        .size(roi)
        .fail(static_cast<unsigned>(noise) > 100u, vztStatusBadNoise)
        .fail(static_cast<unsigned>(levels) - 2u > maxLevelsLess2, vztStatusBadLevels)
        .then([&] {
            const int L1 = levels - 1;
            switch (ditherType) {
                case vztDitherNone:
                    return roiReduceBitsNone<P>(pSrc, srcStep, pDst, dstStep, roi, L1, L);
                case vztDitherBayer4x4:
                    // Only C4 passes its byte steps through; converting them here as well would
                    // make the driver walk the wrong rows.
                    if constexpr (L == Layout::c4)
                        return roiReduceBitsBayer<P>(pSrc, srcStep, pDst, dstStep, roi, L1, noise, L, pBuffer);
                    else
                        return roiReduceBitsBayer<P>(pSrc, elementStep<S>(srcStep), pDst, elementStep<D>(dstStep), roi,
                                                     L1, noise, L, pBuffer);
                // One driver serves all three, and byKernel treats whatever is neither
                // Floyd–Steinberg nor Stucki as Jarvis–Judice–Ninke, so no other type may reach
                // it.
                case vztDitherFloydSteinberg:
                case vztDitherJarvisJudiceNinke:
                case vztDitherStucki:
                    return roiReduceBitsDiffusion<P>(pSrc, elementStep<S>(srcStep), pDst, elementStep<D>(dstStep), roi,
                                                     L1, noise, L, ditherType, pBuffer);
                default:
                    return VztStatus{vztStatusBadDitherType};
            }
        });
}

}  // namespace

}  // namespace reduce

namespace impl {

#define VZT_REDUCE_EXPORT(tag, P, layoutWord, layout)                                                          \
    VztStatus vztiReduceBits_##tag##_##layoutWord##R(const reduce::P::Src* pSrc, int srcStep, reduce::P::Dst* pDst, \
                                                     int dstStep, VztiRegionSize regionSize, int noise,           \
                                                     VztDitherType ditherType, int levels, Vzt8u* pBuffer) {      \
        return reduce::reduceBits<reduce::P, reduce::Layout::layout>(pSrc, srcStep, pDst, dstStep, regionSize,   \
                                                                     noise, ditherType, levels, pBuffer);         \
    }
#define VZT_REDUCE_EXPORTS(tag, P)              \
    VZT_REDUCE_EXPORT(tag, P, AC4, ac4)         \
    VZT_REDUCE_EXPORT(tag, P, C1, c1)           \
    VZT_REDUCE_EXPORT(tag, P, C3, c3)           \
    VZT_REDUCE_EXPORT(tag, P, C4, c4)

// Each pair listed here also needs its entry in VZT_REDUCE_FOR_EACH_PAIR, because the diffusion
// driver is instantiated explicitly in its own source file.
VZT_REDUCE_EXPORTS(16s8u, P16s8u)
VZT_REDUCE_EXPORTS(16s, P16s)
VZT_REDUCE_EXPORTS(16u8u, P16u8u)
VZT_REDUCE_EXPORTS(16u, P16u)
VZT_REDUCE_EXPORTS(32f16s, P32f16s)
VZT_REDUCE_EXPORTS(32f16u, P32f16u)
VZT_REDUCE_EXPORTS(32f8u, P32f8u)
VZT_REDUCE_EXPORTS(8u, P8u)

#undef VZT_REDUCE_EXPORTS
#undef VZT_REDUCE_EXPORT

// Error rows of the method, then 6144 bytes of noise tables and two
// generator states of 56 bytes each rounded up to 64, then 64 bytes for the
// alignment of the base. Computed in 64 bits: a size that does not fit an
// int is refused with -6 rather than reported wrapped.
VztStatus vztiReduceBitsGetBufferSize(VztChannelLayout channels, VztiRegionSize regionSize, int noise,
                                      VztDitherType ditherType, int* pBufferSize) {
    // Height and channel count do not enter the size: passes() clears and reuses the same error
    // rows for each channel, and each band overwrites them for the next.
    return check()
        .notNull(pBufferSize)
        .width(regionSize.width, 1)
        .fail(channels != 1 && channels != 3 && channels != 4 && channels != 9, vztStatusBadChannels)
        .fail(static_cast<unsigned>(noise) > 100u, vztStatusBadNoise)
        .then([&] {
            if (ditherType == vztDitherNone) {
                *pBufferSize = 0;
                return VztStatus{vztStatusOk};
            }
            const std::int64_t w = regionSize.width;
            std::int64_t size;
            switch (ditherType) {
                case vztDitherBayer4x4: size = 0; break;
                // Two rows of w + 2 floats, the margin being one float at each end. Width 100
                // without noise gives 816, then 880 with the alignment bytes.
                case vztDitherFloydSteinberg: size = (2 * w + 4) * 4; break;
                case vztDitherJarvisJudiceNinke:
                // Three rows of w + 4 floats, since these kernels reach two columns to either
                // side.
                case vztDitherStucki: size = (3 * w + 12) * 4; break;
                default: return VztStatus{vztStatusBadDitherType};
            }
            if (noise != 0) size += 6144 + 64 + 64;
            // Ordered dithering without noise stores nothing and stays at 0.
            if (size != 0) size += 64;
            // On this path *pBufferSize is left unwritten.
            if (size > std::numeric_limits<int>::max()) return VztStatus{vztStatusBadSize};
            *pBufferSize = static_cast<int>(size);
            return VztStatus{vztStatusOk};
        });
}

}  // namespace impl

}  // namespace vzt
