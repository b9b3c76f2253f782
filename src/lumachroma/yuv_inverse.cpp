// Analog YUV at 4:2:0, 4:2:2 and 4:4:4 to RGB or BGR.
#include "lumachroma/yuv_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt::yuv {
namespace {

// The planar and C3 RGB kernels share invRB, while the AC4 one takes invAll and the BGR one
// invFloor. The BGR output is therefore not simply the RGB output with its channels swapped.
constexpr auto rowPairYUV420ToRGB_8u_P3 = rowPairInv420Sse2<invRB, PlanarOut>;
constexpr auto rowPairYUV420ToRGB_8u_P3C3 = rowPairInv420Sse2<invRB, RgbC3Out>;
constexpr auto rowPairYUV420ToRGB_8u_P3AC4 = rowPairInv420Sse2<invAll, RgbC4Out>;
constexpr auto rowPairYUV420ToBGR_8u_P3C3 = rowPairInv420Sse2<invFloor, BgrC3Out>;
// The four 4:2:2 kernels each have a different rule: invAll, invRB, invRBLoneFloor and invFloor.
// Moving an entry point to another kernel changes its arithmetic as well as its layout.
constexpr auto rowYUV422ToRGB_8u_C2C3 = rowInv422Sse2<invAll, YuvC2In, RgbC3Out>;
constexpr auto rowYUV422ToRGB_8u_P3 = rowInv422Sse2<invRB, PlanarIn, PlanarOut>;
constexpr auto rowYUV422ToRGB_8u_P3C3 = rowInv422Sse2<invRBLoneFloor, PlanarIn, RgbC3Out>;
constexpr auto rowYUV422ToRGB_8u_P3AC4 = rowInv422Sse2<invFloor, PlanarIn, RgbC4Out>;
// Of the 4:4:4 kernels only the two with planar input share a rule, invBRB; the three with packed
// input use invRB, invAll and invB.
constexpr auto rowYUVToRGB_8u_AC4 = rowInv444Sse2<invRB, YuvAC4In, RgbAC4Out>;
constexpr auto rowYUVToRGB_8u_C3C4 = rowInv444Sse2<invAll, YuvC3In, RgbC4Out>;
constexpr auto rowYUVToRGB_8u_C3 = rowInv444Sse2<invB, YuvC3In, RgbC3Out>;
constexpr auto rowYUVToRGB_8u_P3C3 = rowInv444Sse2<invBRB, PlanarIn, RgbC3Out>;
constexpr auto rowYUVToRGB_8u_P3 = rowInv444Sse2<invBRB, PlanarIn, PlanarOut>;

// A plain roiRows instance, unlike the two roiFlat422 ones below. Its view types are written out
// because naming a template instance without a call leaves nothing to deduce them from.
constexpr auto roiYUV422ToRGB_8u_P3AC4 = roiRows<rowYUV422ToRGB_8u_P3AC4, PlanarIn, RgbC4Out>;
constexpr auto flatYUV422ToRGB_8u_P3 = roiFlat422<rowYUV422ToRGB_8u_P3, PlanarIn, PlanarOut>;
constexpr auto flatYUV422ToRGB_8u_P3C3 = roiFlat422<rowYUV422ToRGB_8u_P3C3, PlanarIn, RgbC3Out>;

// A packed 4:2:2 row one pixel wide holds Y and U only: V' is taken equal to
// U' and nothing is rounded. No byte beside the pair is read.
void rowYUV422ToRGB_8u_C2C3Single(YuvC2In in, RgbC3Out out, ptrdiff_t) {
    // V belongs to the second byte pair of a packed group, which a row of one pixel does not have,
    // so in.v must not be called here.
    const std::int32_t u = in.u(0);
    // The one U value fills both chroma arguments: Y = 50 with U = 90 is converted as U = 90, V =
    // 90. Only pixel 0 is written and the width parameter is ignored, so this kernel fits no
    // region wider than one pixel.
    putRgb(out, 0, inverse(coefYuvInv, floorAll, in.y(0), u, u));
}

VztStatus roiYUV422ToRGB_8u_C2C3(YuvC2In in, RgbC3Out out, VztiRegionSize r) {
    // The width is the same for every row, so the choice is made once for the region. Without this
    // branch a one-pixel row would go to the general kernel, which has the rule invAll instead of
    // the floorAll used above.
    if (r.width == 1) return roiRows<rowYUV422ToRGB_8u_C2C3Single>(in, out, r);
    // Every width other than 1 comes here, odd ones such as 3 included.
    return roiRows<rowYUV422ToRGB_8u_C2C3>(in, out, r);
}

// Views of the whole-image forms.
PlanarIn wholeYuv420(const u8* const p[3], VztiRegionSize s) {
    // Luma steps by the width and both chroma planes by chromaRow420(width), so the source planes
    // must be packed without padding to exactly these lengths.
    return planes3<PlanarIn>(p, s.width, chromaRow420(s.width));
}
PlanarIn wholeYuv422(const u8* const p[3], VztiRegionSize s) {
    // The step comes from chromaRow422, not chromaRow420: keep the two helpers with their own
    // samplings even where they give equal lengths.
    return planes3<PlanarIn>(p, s.width, chromaRow422(s.width));
}
PlanarOut wholeRgbP3(u8* const p[3], VztiRegionSize s) { return planes3<PlanarOut>(p, s.width, s.width); }
// The width is widened before it is multiplied. In int arithmetic, 3 * width would overflow from a
// width of 715827883 on.
RgbC3Out wholeRgbC3(u8* p, VztiRegionSize s) { return RgbC3Out{{p}, {3 * ptrdiff_t{s.width}}}; }

}  // namespace
}  // namespace vzt::yuv

namespace vzt::impl {
using namespace vzt::yuv;

VztStatus vztiYUV420ToBGR_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                                   VztiRegionSize regionSize) {
    // The extra arguments 2, 2 to size appear in this entry point alone; the others pass only the
    // region. Keep the difference when using one form as the model for another.
    return check().notNull(pSrc, srcStep, pDst).size(regionSize, 2, 2).planes(pSrc, 3).then([&] {
        // The destination view comes first: roiRowPairs expects the RGB side before the YUV side
        // in both directions. The roiRows calls in this file go the other way, source before
        // destination.
        return roiRowPairs<rowPairYUV420ToBGR_8u_P3C3>(BgrC3Out{{pDst}, {dstStep}}, planes3<PlanarIn>(pSrc, srcStep),
                                                       regionSize);
    });
}

VztStatus vztiYUV420ToRGB_8u_P3(const Vzt8u* const pSrc[3], Vzt8u* const pDst[3], VztiRegionSize imageSize) {
    return check().notNull(pSrc, pDst).size(imageSize).planes(pSrc, 3).planes(pDst, 3).then([&] {
        return roiRowPairs<rowPairYUV420ToRGB_8u_P3>(wholeRgbP3(pDst, imageSize), wholeYuv420(pSrc, imageSize),
                                                     imageSize);
    });
}

VztStatus vztiYUV420ToRGB_8u_P3AC4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                                    VztiRegionSize regionSize) {
    return check().notNull(pSrc, srcStep, pDst).size(regionSize).planes(pSrc, 3).then([&] {
        // The third value of RgbC4Out is where vztiYUVToRGB_8u_C3C4R passes its alpha argument.
        // This form has no such parameter and fixes it at 0.
        return roiRowPairs<rowPairYUV420ToRGB_8u_P3AC4>(RgbC4Out{{pDst}, {dstStep}, 0},
                                                        planes3<PlanarIn>(pSrc, srcStep), regionSize);
    });
}

VztStatus vztiYUV420ToRGB_8u_P3C3(const Vzt8u* const pSrc[3], Vzt8u* pDst, VztiRegionSize imageSize) {
    return check().notNull(pSrc, pDst).size(imageSize).planes(pSrc, 3).then([&] {
        // The tight steps from the two view helpers are all that separates this from the R form
        // below, which runs the same kernel under the same driver.
        return roiRowPairs<rowPairYUV420ToRGB_8u_P3C3>(wholeRgbC3(pDst, imageSize), wholeYuv420(pSrc, imageSize),
                                                       imageSize);
    });
}

VztStatus vztiYUV420ToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                                   VztiRegionSize regionSize) {
    return check().notNull(pSrc, srcStep, pDst).size(regionSize).planes(pSrc, 3).then([&] {
        return roiRowPairs<rowPairYUV420ToRGB_8u_P3C3>(RgbC3Out{{pDst}, {dstStep}}, planes3<PlanarIn>(pSrc, srcStep),
                                                       regionSize);
    });
}

VztStatus vztiYUV420ToRGB_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], int dstStep,
                                 VztiRegionSize regionSize) {
    return check().notNull(pSrc, srcStep, pDst).size(regionSize).planes(pSrc, 3).planes(pDst, 3).then([&] {
        return roiRowPairs<rowPairYUV420ToRGB_8u_P3>(planes3<PlanarOut>(pDst, dstStep, dstStep),
                                                     planes3<PlanarIn>(pSrc, srcStep), regionSize);
    });
}

VztStatus vztiYUV422ToRGB_8u_C2C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep,
                                   VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst).size(regionSize).then([&] {
        // Goes through the width test in roiYUV422ToRGB_8u_C2C3. Calling roiRows with the general
        // kernel directly would bypass the one-pixel case.
        return roiYUV422ToRGB_8u_C2C3(YuvC2In{{pSrc}, {srcStep}}, RgbC3Out{{pDst}, {dstStep}}, regionSize);
    });
}

VztStatus vztiYUV422ToRGB_8u_P3(const Vzt8u* const pSrc[3], Vzt8u* const pDst[3], VztiRegionSize imageSize) {
    return check().notNull(pSrc, pDst).size(imageSize).planes(pSrc, 3).planes(pDst, 3).then([&] {
        // Source before destination here, as roiFlat422 takes the views in the order of its
        // template arguments, PlanarIn then PlanarOut.
        return flatYUV422ToRGB_8u_P3(wholeYuv422(pSrc, imageSize), wholeRgbP3(pDst, imageSize), imageSize);
    });
}

VztStatus vztiYUV422ToRGB_8u_P3AC4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                                    VztiRegionSize regionSize) {
    return check().notNull(pSrc, srcStep, pDst).size(regionSize).planes(pSrc, 3).then([&] {
        // As in the 4:2:0 AC4 form, the value in the alpha position is fixed at 0.
        return roiYUV422ToRGB_8u_P3AC4(planes3<PlanarIn>(pSrc, srcStep), RgbC4Out{{pDst}, {dstStep}, 0},
                                                regionSize);
    });
}

VztStatus vztiYUV422ToRGB_8u_P3C3(const Vzt8u* const pSrc[3], Vzt8u* pDst, VztiRegionSize imageSize) {
    return check().notNull(pSrc, pDst).size(imageSize).planes(pSrc, 3).then([&] {
        return flatYUV422ToRGB_8u_P3C3(wholeYuv422(pSrc, imageSize), wholeRgbC3(pDst, imageSize),
                                                  imageSize);
    });
}

VztStatus vztiYUV422ToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                                   VztiRegionSize regionSize) {
    return check().notNull(pSrc, srcStep, pDst).size(regionSize).planes(pSrc, 3).then([&] {
        // Shares its row kernel with the whole-image form above but not its driver, which there is
        // roiFlat422.
        return roiRows<rowYUV422ToRGB_8u_P3C3>(planes3<PlanarIn>(pSrc, srcStep), RgbC3Out{{pDst}, {dstStep}},
                                               regionSize);
    });
}

VztStatus vztiYUV422ToRGB_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], int dstStep,
                                 VztiRegionSize regionSize) {
    return check().notNull(pSrc, srcStep, pDst).size(regionSize).planes(pSrc, 3).planes(pDst, 3).then([&] {
        // srcStep is an array because chroma rows are shorter than luma rows; the RGB planes are
        // all full width, so the one dstStep is passed for the first plane and again for the other
        // two.
        return roiRows<rowYUV422ToRGB_8u_P3>(planes3<PlanarIn>(pSrc, srcStep),
                                             planes3<PlanarOut>(pDst, dstStep, dstStep), regionSize);
    });
}

VztStatus vztiYUVToRGB_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst).size(regionSize).then([&] {
        // RgbAC4Out is given no alpha value, unlike the RgbC4Out views elsewhere in this file; the
        // two are not interchangeable.
        return roiRows<rowYUVToRGB_8u_AC4>(YuvAC4In{{pSrc}, {srcStep}}, RgbAC4Out{{pDst}, {dstStep}}, regionSize);
    });
}

VztStatus vztiYUVToRGB_8u_C3C4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize,
                                Vzt8u alpha) {
    return check().notNull(pSrc, pDst).size(regionSize).then([&] {
        // The only conversion here whose caller chooses the alpha; it travels in the view, so the
        // row kernel needs no extra parameter.
        return roiRows<rowYUVToRGB_8u_C3C4>(YuvC3In{{pSrc}, {srcStep}}, RgbC4Out{{pDst}, {dstStep}, alpha},
                                            regionSize);
    });
}

VztStatus vztiYUVToRGB_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst).size(regionSize).then([&] {
        return roiRows<rowYUVToRGB_8u_C3>(YuvC3In{{pSrc}, {srcStep}}, RgbC3Out{{pDst}, {dstStep}}, regionSize);
    });
}

VztStatus vztiYUVToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst).size(regionSize).planes(pSrc, 3).then([&] {
        return roiRows<rowYUVToRGB_8u_P3C3>(planes3<PlanarIn>(pSrc, srcStep, srcStep), RgbC3Out{{pDst}, {dstStep}},
                                            regionSize);
    });
}

VztStatus vztiYUVToRGB_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep,
                              VztiRegionSize regionSize) {
    return check().notNull(pSrc, pDst).size(regionSize).planes(pSrc, 3).planes(pDst, 3).then([&] {
        // Without subsampling all planes have rows of equal length, so one step per side is enough
        // and there is no step array to check for null.
        return roiRows<rowYUVToRGB_8u_P3>(planes3<PlanarIn>(pSrc, srcStep, srcStep),
                                          planes3<PlanarOut>(pDst, dstStep, dstStep), regionSize);
    });
}

}  // namespace vzt::impl
