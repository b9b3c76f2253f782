// RGB/BGR to YCbCr and YCrCb 4:2:0 in fixed point: one row-pair driver and
// one kernel template over the source format, the coefficient variant and
// the chroma layout; each export is a row of the table below.
#include "frame/checks.h"
#include "lumachroma/forward.h"
#include "lumachroma/forward_rows_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace {

// The one dispatch point of the fixed-point family: vector kernel over whole
// vectors, the scalar formula for the rest of each row pair.
template <class Src, const FixedForm& F, int CStride>
void kernelFixed420(const RowPair420& p, std::ptrdiff_t blocks) {
    // Every fixed-point export here reaches its arithmetic through this call, so it must store the
    // same bytes as rowPairFixed420 for the blocks [0, blocks).
    rowPairFixed420_sse2<Src, F, CStride>(p, blocks);
}

template <class Src, const FixedForm& F, int CStride>
void convertFixed420(const std::uint8_t* src, int srcStep, const Dest420& d, VztiRegionSize roi) {
    // The integer halving drops an odd last column and row: a 5 × 3 region gives 2 blocks and 1
    // row pair, so column 4 and row 2 are neither read nor written.
    roiToYCbCr420(src, srcStep, d, roi.width / 2, roi.height / 2, kernelFixed420<Src, F, CStride>);
}

// Check group a: pointers and planes (-8), then at least 2 × 2 (-6).
template <class Src, const FixedForm& F, bool CrFirst>
VztStatus toP3(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize roi) {
    // pDst itself is tested before the three pointers it holds. The 2 × 2 minimum means that at
    // least one block and one row pair exist once the conversion starts.
    return check().notNull(pSrc, pDst, dstStep).planes(pDst, 3).size(roi, 2, 2).then([&] {
        // CStride is 1 because Cb and Cr each have a plane of their own. CrFirst only changes
        // which plane and step destP3 picks for each; the arithmetic stays the same.
        convertFixed420<Src, F, 1>(pSrc, srcStep, destP3<CrFirst>(pDst, dstStep), roi);
        // The status is formed after the conversion, so for an odd region the whole blocks have
        // already been written when the caller sees it.
        return roundedStatus(roi, 2, 2);
    });
}

// Check group b: pointers (-8), then at least 2 × 2 (-6).
template <class Src, const FixedForm& F>
VztStatus toP2(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep,
               VztiRegionSize roi) {
    return check().notNull(pSrc, pDstY, pDstC).size(roi, 2, 2).then([&] {
        // CStride is 2 and Cr starts one byte after Cb: block j fills bytes 2j and 2j + 1 of the
        // chroma row. A width of 6 gives 3 pairs, hence 6 bytes, and both components advance by
        // dstCStep.
        convertFixed420<Src, F, 2>(pSrc, srcStep, destP2(pDstY, dstYStep, pDstC, dstCStep), roi);
        return roundedStatus(roi, 2, 2);
    });
}

}  // namespace

// The row-pair kernel and driver of packed RGB to three planes, BT.601.
void rowPairRGBToYCbCr420_8u_C3P3(const RowPair420& p, std::ptrdiff_t blocks) {
    // For a white block the BT.601 luma is (255 × 56296 + 0x108000) >> 16 = 235. The Cb weights
    // add up to zero, which leaves 0x2008000 >> 18 = 128.
    kernelFixed420<RgbC3, form420Bt601, 1>(p, blocks);
}

// Takes counts of blocks and row pairs, not pixels, and makes no checks of its own; the caller
// must have validated the pointers and halved the size. With zero row pairs the loop body never
// runs.
void roiRGBToYCbCr420_8u_C3P3(const std::uint8_t* src, std::ptrdiff_t srcStep, const Dest420& d,
                              std::ptrdiff_t blocks, std::ptrdiff_t rowPairs) {
    roiToYCbCr420(src, srcStep, d, blocks, rowPairs, rowPairRGBToYCbCr420_8u_C3P3);
}

namespace impl {

VztStatus vztiBGRToYCbCr420_709CSC_8u_AC4P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep,
                                             Vzt8u* pDstC, int dstCStep, VztiRegionSize roi) {
    return toP2<BgrC4, form420Bt709>(pSrc, srcStep, pDstY, dstYStep, pDstC, dstCStep, roi);
}
VztStatus vztiBGRToYCbCr420_709CSC_8u_C3P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep,
                                            Vzt8u* pDstC, int dstCStep, VztiRegionSize roi) {
    return toP2<BgrC3, form420Bt709>(pSrc, srcStep, pDstY, dstYStep, pDstC, dstCStep, roi);
}

VztStatus vztiBGRToYCbCr420_709CSC_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3],
                                             const int dstStep[3], VztiRegionSize roi) {
    return toP3<BgrC4, form420Bt709, false>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCbCr420_709CSC_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3],
                                            const int dstStep[3], VztiRegionSize roi) {
    return toP3<BgrC3, form420Bt709, false>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCbCr420_709HDTV_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3],
                                              const int dstStep[3], VztiRegionSize roi) {
    // The full-range form limits luma as well as chroma to 1..254, since both pass through
    // fixedOut. White sums to 255 × 65536 and shifts to 255, stored as 254; black shifts to 0 and
    // is stored as 1.
    return toP3<BgrC4, form420Bt709Full, false>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCbCr420_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                      VztiRegionSize roi) {
    return toP3<BgrC4, form420Bt601, false>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCbCr420_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                     VztiRegionSize roi) {
    return toP3<BgrC3, form420Bt601, false>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCrCb420_709CSC_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3],
                                             const int dstStep[3], VztiRegionSize roi) {
    // CrFirst sends Cr to pDst[1] with dstStep[1] and Cb to pDst[2] with dstStep[2], so each step
    // stays with its plane.
    return toP3<BgrC4, form420Bt709, true>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCrCb420_709CSC_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3],
                                            const int dstStep[3], VztiRegionSize roi) {
    return toP3<BgrC3, form420Bt709, true>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCrCb420_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                      VztiRegionSize roi) {
    return toP3<BgrC4, form420Bt601, true>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCrCb420_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                     VztiRegionSize roi) {
    return toP3<BgrC3, form420Bt601, true>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToYCrCb420_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                      VztiRegionSize roi) {
    return toP3<RgbC4, form420Bt601, true>(pSrc, srcStep, pDst, dstStep, roi);
}

// Check group c: the plane pointers are tested after the size, which may be 1 × 1.
VztStatus vztiRGBToYCbCr420_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                                     VztiRegionSize roi) {
    // A 1 × 1 region passes the size test but halves to zero blocks and zero row pairs, so no
    // pixel is touched. A bad size is reported here ahead of a null plane, the reverse of toP3.
    return check().notNull(pSrc, pDst, dstStep).size(roi).planes(pDst, 3).then([&] {
        roiRGBToYCbCr420_8u_C3P3(pSrc, srcStep, destP3<false>(pDst, dstStep), roi.width / 2, roi.height / 2);
        return roundedStatus(roi, 2, 2);
    });
}

}  // namespace impl

}  // namespace vzt
