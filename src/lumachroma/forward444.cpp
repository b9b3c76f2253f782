// RGB to YCbCr 4:4:4 (BT.601, studio range): one row kernel over a pixel
// reader (packed C3/AC4 or three planes) and the destination layout (three
// planes, or packed YCbCr with the pixel's byte stride, byte 3 of a
// four-byte pixel left untouched).
#include "frame/checks.h"
#include "frame/rows.h"
#include "lumachroma/ac4_forward_sse2.h"
#include "lumachroma/forward.h"
#include "lumachroma/forward_rows_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace {

// Planar destinations take the vector kernel.
template <class Read>
void rowRGBToYCbCr_8u_P3(const Read& read, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr, std::ptrdiff_t n) {
    row444_sse2<form444Bt601>(read, y, cb, cr, n);
}

// Packed destinations take the vector kernels; four-byte pixels keep byte 3
// of the destination unwritten.
template <class Src>
void rowRGBToYCbCr_8u_packed(const PackedReader<Src>& read, std::uint8_t* d, std::ptrdiff_t n) {
    if constexpr (Src::bytes == 3)
        row444ToC3_sse2<form444Bt601>(read, d, n);
    else
        row444ToAC4_sse2<form444Bt601>(read, d, n);
}

template <class Src>
VztStatus toPacked(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return check().notNull(pSrc, pDst).size(roi).then([&] {
        for (std::ptrdiff_t row = 0; row < roi.height; ++row)
            rowRGBToYCbCr_8u_packed(PackedReader<Src>{rowAt(pSrc, row, srcStep)}, rowAt(pDst, row, dstStep),
                                    roi.width);
        return vztStatusOk;
    });
}

template <class Src>
VztStatus toPlanes(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize roi) {
    return check().notNull(pSrc, pDst).planes(pDst, 3).size(roi).then([&] {
        for (std::ptrdiff_t row = 0; row < roi.height; ++row)
            rowRGBToYCbCr_8u_P3(PackedReader<Src>{rowAt(pSrc, row, srcStep)}, rowAt(pDst[0], row, dstStep),
                                rowAt(pDst[1], row, dstStep), rowAt(pDst[2], row, dstStep), roi.width);
        return vztStatusOk;
    });
}

}  // namespace

namespace impl {

VztStatus vztiRGBToYCbCr_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep,
                                   VztiRegionSize roi) {
    return toPlanes<RgbC4>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToYCbCr_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return toPacked<RgbC4>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToYCbCr_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep,
                                  VztiRegionSize roi) {
    return toPlanes<RgbC3>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToYCbCr_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return toPacked<RgbC3>(pSrc, srcStep, pDst, dstStep, roi);
}

// Planes to planes: the plane pointers of both sides are tested after the size.
VztStatus vztiRGBToYCbCr_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep,
                                VztiRegionSize roi) {
    return check().notNull(pSrc, pDst).size(roi).planes(pSrc, 3).planes(pDst, 3).then([&] {
        for (std::ptrdiff_t row = 0; row < roi.height; ++row)
            rowRGBToYCbCr_8u_P3(PlanarReader{rowAt(pSrc[0], row, srcStep), rowAt(pSrc[1], row, srcStep),
                                             rowAt(pSrc[2], row, srcStep)},
                                rowAt(pDst[0], row, dstStep), rowAt(pDst[1], row, dstStep),
                                rowAt(pDst[2], row, dstStep), roi.width);
        return vztStatusOk;
    });
}

}  // namespace impl

}  // namespace vzt
