// Tone mapping of one-channel float images to 8 bits: a statistics pass
// over the whole source, then every sample scaled by a factor derived from
// it. Linear scales the maximum to 255, Mean twice the mean. Only samples
// that are numbers enter the statistics; a NaN sample maps to 0.
#include <cstddef>
#include <cstdint>

#include "frame/checks.h"
#include "models/elements.h"
#include "models/tonemap/tonemap_stats.h"
#include "vzt_impl_decls.h"

namespace vzt::models::tonemap {

namespace {

constexpr float smallestNormal = 1.17549435e-38f;  // 2^-126

// The statistics pass has read the whole source before the first byte is
// written; each row is mapped left to right, so a destination row that
// overlaps its source row still reads every sample before it is replaced.
void mapRegion(const Vzt32f* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi, float e) {
    for (std::ptrdiff_t r = 0; r < roi.height; ++r) {
        const std::uint8_t* s = byteRow(pSrc, r, srcStep);
        std::uint8_t* d = byteRow(pDst, r, dstStep);
        const std::uintptr_t sa = reinterpret_cast<std::uintptr_t>(s), da = reinterpret_cast<std::uintptr_t>(d);
        const std::uintptr_t n = static_cast<std::uintptr_t>(roi.width);
        const bool overlap = sa < da + n && da < sa + 4 * n;
        if (overlap)
            mapRow(s, d, roi.width, e);
        else
            mapRow_sse2(s, d, roi.width, e);
    }
}

}  // namespace

}  // namespace vzt::models::tonemap

namespace vzt::impl {

using namespace vzt::models::tonemap;

// Maximum M: none that is a number, or M < 0, returns +1 with the
// destination untouched; M not above 2^-126 fills the region with 0;
// otherwise e = 255 / M in single precision.
VztStatus vztiToneMapLinear_32f8u_C1R(const Vzt32f* pSrc, int srcStep, Vzt8u* pDst, int dstStep,
                                      VztiRegionSize roi) {
    return check().notNull(pSrc).notNull(pDst).size(roi).then([&] {
        float m;
        if (!maxImage_32f_C1(pSrc, srcStep, roi, &m) || m < 0.0f) return vztStatusNothingDone;
        if (!(m > smallestNormal)) {
            setImage_8u_C1(0, pDst, dstStep, roi);
            return vztStatusOk;
        }
        mapRegion(pSrc, srcStep, pDst, dstStep, roi, 255.0f / m);
        return vztStatusOk;
    });
}

// D = 2·mean in double precision: D < 0 returns +1 with the destination
// untouched; D not above 2^-126, or no sample that is a number, fills the
// region with 0; otherwise e = 255 / D in double precision, rounded to single.
VztStatus vztiToneMapMean_32f8u_C1R(const Vzt32f* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return check().notNull(pSrc).notNull(pDst).size(roi).then([&] {
        double mean = 0.0;
        const bool any = meanImage_32f_C1(pSrc, srcStep, roi, &mean);
        const double d = mean + mean;
        if (any && d < 0.0) return vztStatusNothingDone;
        if (!any || !(d > static_cast<double>(smallestNormal))) {
            setImage_8u_C1(0, pDst, dstStep, roi);
            return vztStatusOk;
        }
        mapRegion(pSrc, srcStep, pDst, dstStep, roi, static_cast<float>(255.0 / d));
        return vztStatusOk;
    });
}

}  // namespace vzt::impl
