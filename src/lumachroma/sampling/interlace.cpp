// Interlaced 4:2:2 ⇄ 4:2:0: luma is copied, chroma is filtered vertically
// within each field (even frame rows form the top field, odd rows the
// bottom one). Groups of four frame rows: the region is rounded down to an
// even width and a height that is a multiple of 4, reported by +35.
#include "frame/checks.h"
#include "frame/rows.h"
#include "lumachroma/sampling/interlace.h"
#include "lumachroma/sampling/sampling.h"
#include "lumachroma/sampling/sampling_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt::sampling {
namespace {

template <class S, class D>
void lumaRows(const Views<const Vzt8u>& s, const Views<Vzt8u>& d, std::ptrdiff_t w, std::ptrdiff_t h) {
    for (std::ptrdiff_t r = 0; r < h; ++r) rowLumaBest<S, D>(s.y.row(r), d.y.row(r), w);
}

template <class T>
inline Rows<T> rowsAt(const Views<T>& v, std::ptrdiff_t lumaRow, std::ptrdiff_t chromaRow) {
    return {v.y.row(lumaRow), v.cb.row(chromaRow), v.cr.row(chromaRow)};
}

// 4:2:2 to 4:2:0: output chroma rows 2m and 2m+1 from the top-field rows
// 4m, 4m+2 and the bottom-field rows 4m+1, 4m+3.
template <class S, class D>
void fitYCbCr422To420Interlace(const Views<const Vzt8u>& s, const Views<Vzt8u>& d, std::ptrdiff_t w,
                               std::ptrdiff_t h) {
    lumaRows<S, D>(s, d, w, h);
    for (std::ptrdiff_t m = 0; m < h / 4; ++m) {
        // Rows of a packed source are whole rows: luma and chroma of one row.
        const auto row = [&](std::ptrdiff_t r) { return rowsAt(s, r, r); };
        rowInterlaceChromaSse2<S, D>(row(4 * m), row(4 * m + 2), rowsAt(d, 0, 2 * m), w / 2, taps31);
        rowInterlaceChromaSse2<S, D>(row(4 * m + 1), row(4 * m + 3), rowsAt(d, 0, 2 * m + 1), w / 2, taps13);
    }
}

// The two input chroma rows and the taps of output row r of an up
// conversion of h rows: the first two and the last two rows copy the first
// two and the last two input rows; between them each group of four rows
// 4m+2 .. 4m+5 blends the input rows 2m .. 2m+3 field by field.
struct UpSource {
    std::ptrdiff_t a, b;
    Taps taps;
};
inline UpSource upSource(std::ptrdiff_t r, std::ptrdiff_t h) {
    if (r < 2) return {r, r, tapsCopy};
    if (r >= h - 2) return {h / 2 - 2 + (r - (h - 2)), h / 2 - 2 + (r - (h - 2)), tapsCopy};
    constexpr Taps taps[4] = {taps53, taps71, taps17, taps35};
    const std::ptrdiff_t m = (r - 2) / 4, p = (r - 2) % 4;
    return {2 * m + p % 2, 2 * m + 2 + p % 2, taps[p]};
}

// 4:2:0 to 4:2:2, output row by output row.
template <class S, class D>
void fitYCbCr420To422Interlace(const Views<const Vzt8u>& s, const Views<Vzt8u>& d, std::ptrdiff_t w,
                               std::ptrdiff_t h) {
    if constexpr (D::kind != Kind::packed) lumaRows<S, D>(s, d, w, h);
    for (std::ptrdiff_t r = 0; r < h; ++r) {
        const UpSource u = upSource(r, h);
        if constexpr (D::kind == Kind::packed)
            rowInterlacePackedSse2<S, D>(rowsAt(s, r, u.a), rowsAt(s, r, u.b), rowsAt(d, r, r), w / 2, u.taps);
        else
            rowInterlaceChromaSse2<S, D>(rowsAt(s, 0, u.a), rowsAt(s, 0, u.b), rowsAt(d, 0, r), w / 2, u.taps);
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
