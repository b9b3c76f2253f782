// YCbCr/YCrCb 4:2:0 and YCbCr 4:1:1 to RGB/BGR: each export is one entry over
// the templates of inverse.h.
#include "lumachroma/inverse.h"
#include "vzt_impl_decls.h"

namespace vzt {

using enum RgbOrder;
using enum AlphaRule;
using enum CheckOrder;

// The row-pair kernels of the YCrCb two-plane conversions.
void rowPairYCrCb420ToBGR_8u_P2C3(const Vzt8u* y0, const Vzt8u* y1, const Vzt8u* c, Vzt8u* d0, Vzt8u* d1,
                                  int pairs) {
    // The leading true says that the interleaved chroma row c holds Cr before Cb. In 4:2:0 one
    // chroma row belongs to two luma rows, so y0 and y1 must be the two rows that share c.
    // Three-byte pixels have no alpha, so that argument is left to its default.
    rowPair420P2<true, coefBt601Inv, roundHalfUp, bgr, none>(y0, y1, c, d0, d1, pairs);
}
void rowPairYCrCb420ToRGB_8u_P2C3(const Vzt8u* y0, const Vzt8u* y1, const Vzt8u* c, Vzt8u* d0, Vzt8u* d1,
                                  int pairs) {
    // Differs from the BGR kernel in channel order alone. A change of set or rounding has to be
    // made in all four YCrCb kernels, or their exports would disagree on the same source.
    rowPair420P2<true, coefBt601Inv, roundHalfUp, rgb, none>(y0, y1, c, d0, d1, pairs);
}
void rowPairYCrCb420ToBGR_8u_P2C4(const Vzt8u* y0, const Vzt8u* y1, const Vzt8u* c, Vzt8u* d0, Vzt8u* d1,
                                  int pairs, Vzt8u alpha) {
    // With fill, the caller's alpha becomes the fourth byte of the written pixels; the source
    // carries none.
    rowPair420P2<true, coefBt601Inv, roundHalfUp, bgr, fill>(y0, y1, c, d0, d1, pairs, alpha);
}
void rowPairYCrCb420ToRGB_8u_P2C4(const Vzt8u* y0, const Vzt8u* y1, const Vzt8u* c, Vzt8u* d0, Vzt8u* d1,
                                  int pairs, Vzt8u alpha) {
    rowPair420P2<true, coefBt601Inv, roundHalfUp, rgb, fill>(y0, y1, c, d0, d1, pairs, alpha);
}

// The kernel of a two-plane export: its order, alpha rule and chroma order.
template <bool CrFirst, RgbOrder O, AlphaRule A>
auto p2Kernel(Vzt8u alpha) {
    // The closure copies alpha because it is called after p2Kernel has returned; a reference would
    // point to a dead parameter. The pack takes the row arguments as the driver passes them, in
    // the order y0, y1, c, d0, d1, pairs, and alpha is appended last, so it must stay the last
    // parameter of rowPair420P2.
    return [alpha](auto... rows) { rowPair420P2<CrFirst, coefBt601Inv, roundHalfUp, O, A>(rows..., alpha); };
}

}  // namespace vzt

namespace vzt::impl {

// Three-plane 4:2:0 sources: plane order (CrSecond for YCrCb), set, rounding, order, alpha.
VztStatus vztiYCbCr420ToBGR_709CSC_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst,
                                            int dstStep, VztiRegionSize roi) {
    // The set is coefBt709Inv, while the 709HDTV export below uses coefBt709FullInv. The two
    // differ in arithmetic as well as in the alpha byte, so one cannot be had from the other by
    // dropping a channel.
    return ycbcr420P3ToPacked<Planes420, false, coefBt709Inv, roundHalfUp, bgr, none>(pSrc, srcStep, pDst, dstStep,
                                                                                      roi);
}
VztStatus vztiYCbCr420ToBGR_709HDTV_8u_P3C4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst,
                                             int dstStep, VztiRegionSize roi, Vzt8u alpha) {
    return ycbcr420P3ToPacked<Planes420, false, coefBt709FullInv, roundHalfUp, bgr, fill>(pSrc, srcStep, pDst,
                                                                                          dstStep, roi, alpha);
}
VztStatus vztiYCbCr420ToBGR_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                                     VztiRegionSize roi) {
    return ycbcr420P3ToPacked<Planes420, false, coefBt601Inv, roundHalfUp, bgr, none>(pSrc, srcStep, pDst, dstStep,
                                                                                      roi);
}
VztStatus vztiYCbCr420ToBGR_8u_P3C4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                                     VztiRegionSize roi, Vzt8u alpha) {
    return ycbcr420P3ToPacked<Planes420, false, coefBt601Inv, roundHalfUp, bgr, fill>(pSrc, srcStep, pDst, dstStep,
                                                                                      roi, alpha);
}
VztStatus vztiYCbCr420ToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                                     VztiRegionSize roi) {
    return ycbcr420P3ToPacked<Planes420, false, coefBt601Inv, roundHalfUp, rgb, none>(pSrc, srcStep, pDst, dstStep,
                                                                                      roi);
}
VztStatus vztiYCrCb420ToRGB_8u_P3C4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                                     VztiRegionSize roi, Vzt8u alpha) {
    // Here true makes pSrc[1] the Cr plane and pSrc[2] the Cb plane, the reverse of the YCbCr
    // exports above. With the wrong flag the call would still succeed, but with the two chroma
    // channels swapped.
    return ycbcr420P3ToPacked<Planes420, true, coefBt601Inv, roundHalfUp, rgb, fill>(pSrc, srcStep, pDst, dstStep,
                                                                                     roi, alpha);
}
VztStatus vztiYCrCb420ToBGR_Filter_8u_P3C4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst,
                                            int dstStep, VztiRegionSize roi, Vzt8u alpha) {
    // Three choices change together: Filtered420 replaces Planes420, the set is coefBt601InvD and
    // the rounding is roundDown. Results can therefore differ from the unfiltered exports even
    // where the chroma is flat.
    return ycbcr420P3ToPacked<Filtered420, true, coefBt601InvD, roundDown, bgr, fill>(pSrc, srcStep, pDst, dstStep,
                                                                                      roi, alpha);
}

// Two-plane 4:2:0 sources.
VztStatus vztiYCbCr420ToBGR_8u_P2C3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep,
                                     Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    // The 0 only fills p2Kernel's alpha parameter, as the rule none leaves no byte for it. The
    // false means that Cb comes before Cr in pSrcC.
    return ycbcr420P2ToPacked<common>(pSrcY, srcYStep, pSrcC, srcCStep, pDst, dstStep, roi,
                                      p2Kernel<false, bgr, none>(0));
}
VztStatus vztiYCbCr420ToBGR_8u_P2C4R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep,
                                     Vzt8u* pDst, int dstStep, VztiRegionSize roi, Vzt8u alpha) {
    return ycbcr420P2ToPacked<common>(pSrcY, srcYStep, pSrcC, srcCStep, pDst, dstStep, roi,
                                      p2Kernel<false, bgr, fill>(alpha));
}
VztStatus vztiYCbCr420ToRGB_8u_P2C3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep,
                                     Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return ycbcr420P2ToPacked<common>(pSrcY, srcYStep, pSrcC, srcCStep, pDst, dstStep, roi,
                                      p2Kernel<false, rgb, none>(0));
}
VztStatus vztiYCbCr420ToRGB_8u_P2C4R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep,
                                     Vzt8u* pDst, int dstStep, VztiRegionSize roi, Vzt8u alpha) {
    return ycbcr420P2ToPacked<common>(pSrcY, srcYStep, pSrcC, srcCStep, pDst, dstStep, roi,
                                      p2Kernel<false, rgb, fill>(alpha));
}
VztStatus vztiYCrCb420ToBGR_8u_P2C3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep,
                                     Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    // Goes through the named row function, which reaches rowPair420P2 with the same template
    // arguments as p2Kernel<true, bgr, none>. The named functions have external linkage, so
    // changing their signature can affect more than this export.
    return ycbcr420P2ToPacked<common>(pSrcY, srcYStep, pSrcC, srcCStep, pDst, dstStep, roi,
                                      [](auto... rows) { rowPairYCrCb420ToBGR_8u_P2C3(rows...); });
}
VztStatus vztiYCrCb420ToRGB_8u_P2C3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep,
                                     Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return ycbcr420P2ToPacked<common>(pSrcY, srcYStep, pSrcC, srcCStep, pDst, dstStep, roi,
                                      [](auto... rows) { rowPairYCrCb420ToRGB_8u_P2C3(rows...); });
}
VztStatus vztiYCrCb420ToBGR_8u_P2C4R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep,
                                     Vzt8u* pDst, int dstStep, VztiRegionSize roi, Vzt8u alpha) {
    // The two four-channel YCrCb exports use sizeFirst where the other two-plane ones use common.
    // The check order decides which error is returned when several arguments are bad, so making it
    // uniform could change the status a caller sees.
    return ycbcr420P2ToPacked<sizeFirst>(pSrcY, srcYStep, pSrcC, srcCStep, pDst, dstStep, roi,
                                         [alpha](auto... rows) { rowPairYCrCb420ToBGR_8u_P2C4(rows..., alpha); });
}
VztStatus vztiYCrCb420ToRGB_8u_P2C4R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep,
                                     Vzt8u* pDst, int dstStep, VztiRegionSize roi, Vzt8u alpha) {
    return ycbcr420P2ToPacked<sizeFirst>(pSrcY, srcYStep, pSrcC, srcCStep, pDst, dstStep, roi,
                                         [alpha](auto... rows) { rowPairYCrCb420ToRGB_8u_P2C4(rows..., alpha); });
}

// Three-plane 4:1:1 sources.
VztStatus vztiYCbCr411ToBGR_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                                     VztiRegionSize roi) {
    // In 4:1:1 one Cb and one Cr serve four neighbouring pixels of a row, so pixels 4 to 7 take
    // chroma sample 1, and rows are not paired. The set and rounding also differ from the 4:2:0
    // exports.
    return ycbcr411P3ToPacked<coefBt601InvC, roundDown, bgr, none>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCbCr411ToBGR_8u_P3C4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep,
                                     VztiRegionSize roi, Vzt8u alpha) {
    return ycbcr411P3ToPacked<coefBt601InvC, roundDown, bgr, fill>(pSrc, srcStep, pDst, dstStep, roi, alpha);
}

}  // namespace vzt::impl
