// Interlaced 4:2:2 ⇄ 4:2:0: luma is copied, chroma is filtered vertically
// within each field (even frame rows form the top field, odd rows the
// bottom one). Groups of four frame rows: the region is rounded down to an
// even width and a height that is a multiple of 4, reported by +35.
#include <initializer_list>
#include <utility>

#include "frame/checks.h"
#include "frame/rows.h"
#include "lumachroma/sampling/interlace.h"
#include "lumachroma/sampling/sampling.h"
#include "lumachroma/sampling/sampling_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt::sampling {
namespace {

template <class S, class D>
inline void chromaBlend(const Vzt8u* a, const Vzt8u* b, Vzt8u* d, std::ptrdiff_t n, Taps t) {
    rowBlendSse2<S::cStride, D::cStride>(a, b, d, n, t);
}

template <class S, class D>
void lumaRows(const Views<const Vzt8u>& s, const Views<Vzt8u>& d, std::ptrdiff_t w, std::ptrdiff_t h) {
    for (std::ptrdiff_t r = 0; r < h; ++r) rowLumaBest<S, D>(s.y.row(r), d.y.row(r), w);
}

// 4:2:2 to 4:2:0: output chroma rows 2m and 2m+1 from the top-field rows
// 4m, 4m+2 and the bottom-field rows 4m+1, 4m+3.
template <class S, class D>
void fitYCbCr422To420Interlace(const Views<const Vzt8u>& s, const Views<Vzt8u>& d, std::ptrdiff_t w,
                               std::ptrdiff_t h) {
    lumaRows<S, D>(s, d, w, h);
    for (const auto& [sp, dp] : {std::pair{s.cb, d.cb}, std::pair{s.cr, d.cr}}) {
        for (std::ptrdiff_t m = 0; m < h / 4; ++m) {
            chromaBlend<S, D>(sp.row(4 * m), sp.row(4 * m + 2), dp.row(2 * m), w / 2, taps31);
            chromaBlend<S, D>(sp.row(4 * m + 1), sp.row(4 * m + 3), dp.row(2 * m + 1), w / 2, taps13);
        }
    }
}

// 4:2:0 to 4:2:2: the first two and the last two output rows copy the
// first two and the last two input chroma rows; between them each group of
// four rows 4m+2 .. 4m+5 blends the input rows 2m .. 2m+3 field by field.
template <class S, class D>
void fitYCbCr420To422Interlace(const Views<const Vzt8u>& s, const Views<Vzt8u>& d, std::ptrdiff_t w,
                               std::ptrdiff_t h) {
    lumaRows<S, D>(s, d, w, h);
    const std::ptrdiff_t n = w / 2;
    for (const auto& [sp, dp] : {std::pair{s.cb, d.cb}, std::pair{s.cr, d.cr}}) {
        copySamples<S::cStride, D::cStride>(sp.row(0), dp.row(0), n);
        copySamples<S::cStride, D::cStride>(sp.row(1), dp.row(1), n);
        for (std::ptrdiff_t m = 0; m + 2 <= h / 4; ++m) {
            const Vzt8u *s0 = sp.row(2 * m), *s1 = sp.row(2 * m + 1), *s2 = sp.row(2 * m + 2),
                        *s3 = sp.row(2 * m + 3);
            chromaBlend<S, D>(s0, s2, dp.row(4 * m + 2), n, taps53);
            chromaBlend<S, D>(s1, s3, dp.row(4 * m + 3), n, taps71);
            chromaBlend<S, D>(s0, s2, dp.row(4 * m + 4), n, taps17);
            chromaBlend<S, D>(s1, s3, dp.row(4 * m + 5), n, taps35);
        }
        copySamples<S::cStride, D::cStride>(sp.row(h / 2 - 2), dp.row(h - 2), n);
        copySamples<S::cStride, D::cStride>(sp.row(h / 2 - 1), dp.row(h - 1), n);
    }
}

using Fit = void (*)(const Views<const Vzt8u>&, const Views<Vzt8u>&, std::ptrdiff_t, std::ptrdiff_t);

// Pointers, width ≥ 2 and height ≥ 4, then the rounded region; +35 when it
// was rounded.
template <Fit F, class S, class D>
VztStatus interlaced(const S& src, const D& dst, VztiRegionSize roi) {
    Checks c = check();
    src.nulls(c);
    dst.nulls(c);
    src.planes(c);
    dst.planes(c);
    return c.size(roi, 2, 4).then([&] {
        F(src.views(), dst.views(), roi.width / 2 * 2, roi.height / 4 * 4);
        return roundedStatus(roi, 2, 4);
    });
}

using CbYCrIn = Packed<orderCbYCr, const Vzt8u>;
using CbYCrOut = Packed<orderCbYCr, Vzt8u>;
using Planes422In = Planes<Sub::s422, true, const Vzt8u>;
using Planes420In = Planes<Sub::s420, true, const Vzt8u>;
using Planes422Out = Planes<Sub::s422, true, Vzt8u>;
using Planes420Out = Planes<Sub::s420, true, Vzt8u>;

}  // namespace
}  // namespace vzt::sampling

namespace vzt::impl {

using sampling::CbYCrIn;
using sampling::CbYCrOut;
using sampling::fitYCbCr420To422Interlace;
using sampling::fitYCbCr422To420Interlace;
using sampling::interlaced;
using sampling::Planes420In;
using sampling::Planes420Out;
using sampling::Planes422In;
using sampling::Planes422Out;

VztStatus vztiCbYCr422ToYCbCr420_Interlace_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3],
                                                     const int dstStep[3], VztiRegionSize regionSize) {
    return interlaced<fitYCbCr422To420Interlace<CbYCrIn, Planes420Out>>(CbYCrIn{pSrc, srcStep},
                                                                        Planes420Out{pDst, dstStep}, regionSize);
}

VztStatus vztiYCbCr422To420_Interlace_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3],
                                             const int dstStep[3], VztiRegionSize regionSize) {
    return interlaced<fitYCbCr422To420Interlace<Planes422In, Planes420Out>>(
        Planes422In{pSrc, srcStep}, Planes420Out{pDst, dstStep}, regionSize);
}

VztStatus vztiYCbCr420To422_Interlace_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3],
                                             const int dstStep[3], VztiRegionSize regionSize) {
    return interlaced<fitYCbCr420To422Interlace<Planes420In, Planes422Out>>(
        Planes420In{pSrc, srcStep}, Planes422Out{pDst, dstStep}, regionSize);
}

VztStatus vztiYCbCr420ToCbYCr422_Interlace_8u_P3C2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst,
                                                    int dstStep, VztiRegionSize regionSize) {
    return interlaced<fitYCbCr420To422Interlace<Planes420In, CbYCrOut>>(Planes420In{pSrc, srcStep},
                                                                        CbYCrOut{pDst, dstStep}, regionSize);
}

}  // namespace vzt::impl
