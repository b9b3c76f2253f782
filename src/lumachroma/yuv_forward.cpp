// RGB (and BGR with alpha) to analog YUV at 4:2:0, 4:2:2 and 4:4:4.
#include "lumachroma/ac4_forward_sse2.h"
#include "lumachroma/yuv_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt::yuv {
namespace {

// Row kernels, one per source and destination shape.
constexpr auto rowPairRGBToYUV420_8u_C3P3 = rowPairFwd420Sse2<fwd420, RgbC3In>;
// The packed and planar RGB kernels share the rule fwd420, so they differ only in the view that
// fetches the samples. Rows go in pairs because a 4:2:0 chroma sample covers two columns and two
// rows: a 4 x 2 pixel area gives 8 luma samples but only 2 of U and 2 of V.
constexpr auto rowPairRGBToYUV420_8u_P3 = rowPairFwd420Sse2<fwd420, PlanarIn>;
// The BGR kernel has a rule of its own, fwd420Trunc. The rule is just a template argument, so
// putting fwd420 here would still compile while exchanging the arithmetic behind the results.
constexpr auto rowPairBGRToYUV420_8u_AC4P3 = rowPairFwd420Sse2<fwd420Trunc, BgrAC4In>;
// Each 4:2:2 shape names a different rule (fwd422C2, fwd422C3P3, fwd422P3). Do not assume that the
// same pixels give the same bytes through two shapes, or fold the three into one kernel as if only
// the layout changed.
constexpr auto rowRGBToYUV422_8u_C3C2 = rowFwd422Sse2<fwd422C2, RgbC3In, YuvC2Out>;
constexpr auto rowRGBToYUV422_8u_C3P3 = rowFwd422Sse2<fwd422C3P3, RgbC3In, PlanarOut>;
constexpr auto rowRGBToYUV422_8u_P3 = rowFwd422Sse2<fwd422P3, PlanarIn, PlanarOut>;
constexpr auto rowRGBToYUV_8u_AC4 = rowFwd444Sse2<fwdAC4, RgbAC4In, YuvAC4Out>;
// This kernel and the two below share fwdC3 and differ only in their views, so a change to that
// rule reaches all three; the AC4 kernel above has fwdAC4 instead.
constexpr auto rowRGBToYUV_8u_C3P3 = rowFwd444Sse2<fwdC3, RgbC3In, PlanarOut>;
constexpr auto rowRGBToYUV_8u_C3 = rowFwd444Sse2<fwdC3, RgbC3In, YuvC3Out>;
constexpr auto rowRGBToYUV_8u_P3 = rowFwd444Sse2<fwdC3, PlanarIn, PlanarOut>;

// Whole-image paths of the contiguous 4:2:2 forms.
constexpr auto flatRGBToYUV422_8u_C3P3 = roiFlat422<rowRGBToYUV422_8u_C3P3, RgbC3In, PlanarOut>;
// The view types are spelled out because there is no call here to deduce them from; they must stay
// the ones the row kernel was built with.
constexpr auto flatRGBToYUV422_8u_P3 = roiFlat422<rowRGBToYUV422_8u_P3, PlanarIn, PlanarOut>;

// Views of the whole-image forms.
RgbC3In wholeRgbC3(const u8* p, VztiRegionSize s) { return RgbC3In{{p}, {3 * ptrdiff_t{s.width}}}; }
// Every plane steps by the width, so its rows must follow one another without padding: at width
// 640, row 2 starts at byte 1280.
PlanarIn wholeRgbP3(const u8* const p[3], VztiRegionSize s) { return planes3<PlanarIn>(p, s.width, s.width); }
// Only luma steps by the width. Both chroma planes step by chromaRow420(width), and the caller
// must have packed them to that length, or each row after the first lands in the wrong place.
PlanarOut wholeYuv420(u8* const p[3], VztiRegionSize s) { return planes3<PlanarOut>(p, s.width, chromaRow420(s.width)); }
// Chroma is halved across but not down at 4:2:2, so each chroma plane needs as many rows as the
// luma plane.
PlanarOut wholeYuv422(u8* const p[3], VztiRegionSize s) { return planes3<PlanarOut>(p, s.width, chromaRow422(s.width)); }

}  // namespace
}  // namespace vzt::yuv

namespace vzt::impl {
using namespace vzt::yuv;

VztStatus vztiBGRToYUV420_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                    VztiRegionSize regionSize) {
    // The views are built inside the lambda, so dstStep is not read until then runs it. Building
    // them ahead of this chain would index the arrays before their pointers were checked.
    return check().notNull(pSrc, pDst, dstStep).size(regionSize).planes(pDst, 3).then([&] {
        // roiRowPairs takes the RGB side first and the YUV side second. Here that happens to be
        // source before destination; the inverse conversions pass their destination first.
        return roiRowPairs<rowPairBGRToYUV420_8u_AC4P3>(BgrAC4In{{pSrc}, {srcStep}}, planes3<PlanarOut>(pDst, dstStep),
                                                        regionSize);
    });
}

VztStatus vztiRGBToYUV420_8u_C3P3(const Vzt8u* pSrc, Vzt8u* const pDst[3], VztiRegionSize imageSize) {
    return check().notNull(pSrc, pDst).size(imageSize).planes(pDst, 3).then([&] {
        // Same driver and kernel as the R form below; only the steps differ, derived from the
        // width instead of given by the caller.
        return roiRowPairs<rowPairRGBToYUV420_8u_C3P3>(wholeRgbC3(pSrc, imageSize), wholeYuv420(pDst, imageSize),
                                                       imageSize);
    });
}

VztStatus vztiRGBToYUV420_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                   VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst, dstStep).size(regionSize).planes(pDst, 3).then([&] {
        return roiRowPairs<rowPairRGBToYUV420_8u_C3P3>(RgbC3In{{pSrc}, {srcStep}}, planes3<PlanarOut>(pDst, dstStep),
                                                       regionSize);
    });
}

VztStatus vztiRGBToYUV420_8u_P3(const Vzt8u* const pSrc[3], Vzt8u* const pDst[3], VztiRegionSize imageSize) {
    return check().notNull(pSrc, pDst).size(imageSize).planes(pSrc, 3).planes(pDst, 3).then([&] {
        return roiRowPairs<rowPairRGBToYUV420_8u_P3>(wholeRgbP3(pSrc, imageSize), wholeYuv420(pDst, imageSize),
                                                     imageSize);
    });
}

VztStatus vztiRGBToYUV420_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                 VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst, dstStep).size(regionSize).planes(pSrc, 3).planes(pDst, 3).then([&] {
        // One srcStep serves all three RGB planes, as their rows are equally long. The destination
        // needs an array of steps because luma and chroma rows differ in length.
        return roiRowPairs<rowPairRGBToYUV420_8u_P3>(planes3<PlanarIn>(pSrc, srcStep, srcStep),
                                                     planes3<PlanarOut>(pDst, dstStep), regionSize);
    });
}

VztStatus vztiRGBToYUV422_8u_C3C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep,
                                   VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst).size(regionSize).then([&] {
        // Packed 4:2:2 takes two bytes a pixel, so a row 640 pixels wide fills 1280 bytes of the
        // single destination.
        return roiRows<rowRGBToYUV422_8u_C3C2>(RgbC3In{{pSrc}, {srcStep}}, YuvC2Out{{pDst}, {dstStep}}, regionSize);
    });
}

VztStatus vztiRGBToYUV422_8u_C3P3(const Vzt8u* pSrc, Vzt8u* const pDst[3], VztiRegionSize imageSize) {
    return check().notNull(pSrc, pDst).size(imageSize).planes(pDst, 3).then([&] {
        // This form goes through roiFlat422 while the R form below uses roiRows, both with the
        // same row kernel. A change to how a region is walked has to be considered for each.
        return flatRGBToYUV422_8u_C3P3(wholeRgbC3(pSrc, imageSize), wholeYuv422(pDst, imageSize),
                                                  imageSize);
    });
}

VztStatus vztiRGBToYUV422_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                   VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst, dstStep).size(regionSize).planes(pDst, 3).then([&] {
        return roiRows<rowRGBToYUV422_8u_C3P3>(RgbC3In{{pSrc}, {srcStep}}, planes3<PlanarOut>(pDst, dstStep),
                                               regionSize);
    });
}

VztStatus vztiRGBToYUV422_8u_P3(const Vzt8u* const pSrc[3], Vzt8u* const pDst[3], VztiRegionSize imageSize) {
    return check().notNull(pSrc, pDst).size(imageSize).planes(pSrc, 3).planes(pDst, 3).then([&] {
        return flatRGBToYUV422_8u_P3(wholeRgbP3(pSrc, imageSize), wholeYuv422(pDst, imageSize), imageSize);
    });
}

VztStatus vztiRGBToYUV422_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                 VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst, dstStep).size(regionSize).planes(pSrc, 3).planes(pDst, 3).then([&] {
        return roiRows<rowRGBToYUV422_8u_P3>(planes3<PlanarIn>(pSrc, srcStep, srcStep),
                                             planes3<PlanarOut>(pDst, dstStep), regionSize);
    });
}

VztStatus vztiRGBToYUV_8u_AC4P4R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[4], int dstStep,
                                 VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst).size(regionSize).planes(pDst, 4).then([&] {
        // The four-plane view is listed by hand, since planes3 covers three planes. At 4:4:4 no
        // plane is subsampled, so dstStep repeats for all of them.
        const PlanarOutN<4> out{{pDst[0], pDst[1], pDst[2], pDst[3]}, {dstStep, dstStep, dstStep, dstStep}};
        return roiRows<rowRGBToYUV_8u_AC4P4_sse2>(RgbAC4In{{pSrc}, {srcStep}}, out, regionSize);
    });
}

VztStatus vztiRGBToYUV_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst).size(regionSize).then([&] {
        return roiRows<rowRGBToYUV_8u_AC4>(RgbAC4In{{pSrc}, {srcStep}}, YuvAC4Out{{pDst}, {dstStep}}, regionSize);
    });
}

VztStatus vztiRGBToYUV_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep,
                                VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst).size(regionSize).planes(pDst, 3).then([&] {
        return roiRows<rowRGBToYUV_8u_C3P3>(RgbC3In{{pSrc}, {srcStep}}, planes3<PlanarOut>(pDst, dstStep, dstStep),
                                            regionSize);
    });
}

VztStatus vztiRGBToYUV_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst).size(regionSize).then([&] {
        return roiRows<rowRGBToYUV_8u_C3>(RgbC3In{{pSrc}, {srcStep}}, YuvC3Out{{pDst}, {dstStep}}, regionSize);
    });
}

VztStatus vztiRGBToYUV_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep,
                              VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst).size(regionSize).planes(pSrc, 3).planes(pDst, 3).then([&] {
        return roiRows<rowRGBToYUV_8u_P3>(planes3<PlanarIn>(pSrc, srcStep, srcStep),
                                          planes3<PlanarOut>(pDst, dstStep, dstStep), regionSize);
    });
}

}  // namespace vzt::impl
