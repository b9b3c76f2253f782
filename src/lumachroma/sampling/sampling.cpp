// Sampling and layout conversions: the 51 exports as one table over one
// driver. A table line names the source side (layout, sampling, chroma
// order), the destination side and the size rule; the driver derives from
// the two samplings the converted region and which source chroma sample
// each destination chroma sample copies.
#include "frame/checks.h"
#include "frame/rows.h"
#include "lumachroma/sampling/sampling.h"
#include "lumachroma/sampling/sampling411_sse2.h"
#include "lumachroma/sampling/sampling_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt::sampling {
namespace {

using Src = const Vzt8u;
using Dst = Vzt8u;

// The kernels rows are converted with: the SSE2 twins (SSE2 is part of every
// x86-64 processor); the 4:1:1 rules below call their twins directly.
template <class S, class D>
inline void rowLumaKernel(const Vzt8u* s, Vzt8u* d, std::ptrdiff_t n) {
    rowLumaBest<S, D>(s, d, n);
}
template <class S, class D>
inline void rowSampleKernel(const Rows<Src>& s, const Rows<Dst>& d, std::ptrdiff_t lumaN, std::ptrdiff_t chromaN) {
    rowSampleSse2<S, D>(s, d, lumaN, chromaN);
}

template <class S, class D>
inline void rowChromaKernel(const Rows<Src>& s, const Rows<Dst>& d, std::ptrdiff_t n) {
    rowChromaSse2<S, D>(s, d, n);
}

// Whether the rows of a view of n samples follow one another without a gap,
// so that a run of rows can be handed to a kernel as one long row.
template <class Side, class T>
inline bool contiguous(const Plane<T>& v, std::ptrdiff_t n, int stride = Side::yStride) {
    return v.step == n * stride;
}
template <class Side, class T>
inline bool chromaContiguous(const Views<T>& v, std::ptrdiff_t n) {
    return contiguous<Side>(v.cb, n, Side::cStride) && contiguous<Side>(v.cr, n, Side::cStride);
}

// The w × h luma samples, row by row or as one run.
template <class S, class D>
void lumaPlane(const Views<Src>& s, const Views<Dst>& d, std::ptrdiff_t w, std::ptrdiff_t h) {
    if (h > 0 && contiguous<S>(s.y, w) && contiguous<D>(d.y, w)) {
        rowLumaKernel<S, D>(s.y.base, d.y.base, w * h);
    } else {
        for (std::ptrdiff_t r = 0; r < h; ++r) rowLumaKernel<S, D>(s.y.row(r), d.y.row(r), w);
    }
}

template <class T>
inline Rows<T> rowsAt(const Views<T>& v, std::ptrdiff_t lumaRow, std::ptrdiff_t chromaRow) {
    return {v.y.row(lumaRow), v.cb.row(chromaRow), v.cr.row(chromaRow)};
}

// Converts the largest region of whole sampling units: widths in units of 4
// where 4:1:1 is involved (else 2), heights in units of 2 where 4:2:0 is.
// The rest of the region is neither read nor written.
template <class S, class D>
void roiSampling(const Views<Src>& s, const Views<Dst>& d, VztiRegionSize roi) {
    constexpr Sub ss = S::sub, ds = D::sub;
    constexpr bool with411 = ss == Sub::s411 || ds == Sub::s411;
    constexpr bool with420 = ss == Sub::s420 || ds == Sub::s420;
    const std::ptrdiff_t w = with411 ? roi.width / 4 * 4 : roi.width / 2 * 2;
    const std::ptrdiff_t h = with420 ? roi.height / 2 * 2 : roi.height;
    if (h <= 0) return;  // a height the size rule does not test

    if constexpr (ss == ds || !with411) {
        // Chroma columns map one to one; a 4:2:0 chroma row serves (or is
        // taken from the upper of) the two frame rows it covers.
        const std::ptrdiff_t chromaN = ss == Sub::s411 ? w / 4 : w / 2;
        if constexpr (S::kind != Kind::packed && D::kind != Kind::packed) {
            // Luma plane first, then the chroma rows.
            lumaPlane<S, D>(s, d, w, h);
            const std::ptrdiff_t chromaRows = ds == Sub::s420 ? h / 2 : h;
            if (ss == ds && chromaContiguous<S>(s, chromaN) && chromaContiguous<D>(d, chromaN)) {
                rowChromaKernel<S, D>(rowsAt(s, 0, 0), rowsAt(d, 0, 0), chromaN * chromaRows);
            } else {
                for (std::ptrdiff_t i = 0; i < chromaRows; ++i) {
                    const std::ptrdiff_t from = ss == ds ? i : ss == Sub::s420 ? i / 2 : 2 * i;
                    rowChromaKernel<S, D>(rowsAt(s, 0, from), rowsAt(d, 0, i), chromaN);
                }
            }
        } else if (ss == ds && contiguous<S>(s.y, w) && contiguous<D>(d.y, w) && chromaContiguous<S>(s, chromaN) &&
                   chromaContiguous<D>(d, chromaN)) {
            // Rows that follow one another without a gap on both sides: one long row.
            rowSampleKernel<S, D>(rowsAt(s, 0, 0), rowsAt(d, 0, 0), w * h, chromaN * h);
        } else {
            for (std::ptrdiff_t r = 0; r < h; ++r) {
                const Rows<Src> sr = rowsAt(s, r, ss == Sub::s420 ? r / 2 : r);
                if (ds == Sub::s420 && r % 2 != 0) {
                    rowLumaKernel<S, D>(sr.y, d.y.row(r), w);  // the lower row of a pair gives luma only
                } else {
                    rowSampleKernel<S, D>(sr, rowsAt(d, r, ds == Sub::s420 ? r / 2 : r), w, chromaN);
                }
            }
        }
    } else {
        // 4:1:1 against 4:2:2 or 4:2:0, by the rule of the two samplings; q
        // is the number of 4:1:1 chroma samples in a row. A packed side moves
        // luma and chroma of a row together, otherwise the luma plane goes
        // first.
        const std::ptrdiff_t q = w / 4;
        constexpr bool packedSide = S::kind == Kind::packed || D::kind == Kind::packed;
        if constexpr (!packedSide) lumaPlane<S, D>(s, d, w, h);
        if constexpr (ss == Sub::s422) {  // C411(r, j) = C422(r, 2j)
            for (std::ptrdiff_t r = 0; r < h; ++r) {
                if constexpr (packedSide) rowSample422To411Sse2<S, D>(rowsAt(s, r, r), rowsAt(d, r, r), q);
                else rowChroma422To411Sse2<S, D>(rowsAt(s, r, r), rowsAt(d, r, r), q);
            }
        } else if constexpr (ds == Sub::s422) {  // C422(r, 2j) = C422(r, 2j+1) = C411(r, j)
            for (std::ptrdiff_t r = 0; r < h; ++r) {
                if constexpr (packedSide) rowSample411To422Sse2<S, D>(rowsAt(s, r, r), rowsAt(d, r, r), q);
                else rowChroma411To422Sse2<S, D>(rowsAt(s, r, r), rowsAt(d, r, r), q);
            }
        } else if constexpr (ss == Sub::s411) {  // C420(i, 2j + k) = C411(2i + k, j)
            for (std::ptrdiff_t i = 0; i < h / 2; ++i)
                rowChroma411To420Sse2<S, D>(rowsAt(s, 0, 2 * i), rowsAt(s, 0, 2 * i + 1), rowsAt(d, 0, i), q);
        } else {  // C411(2i + k, j) = C420(i, 2j + k)
            for (std::ptrdiff_t i = 0; i < h; ++i)
                rowChroma420To411Sse2<S, D>(rowsAt(s, 0, i / 2), rowsAt(d, 0, i), q, static_cast<int>(i % 2));
        }
    }
}

// The size rule of an export: both dimensions against minimums, the width
// alone (a height ≤ 0 then converts nothing and returns 0), or the two-stage
// test that brackets the destination plane pointers.
enum class SizeTest { both, widthOnly, twoStage };
struct SizeRule {
    SizeTest test;
    int minWidth, minHeight;
};
constexpr SizeRule both(int w, int h) { return {SizeTest::both, w, h}; }
constexpr SizeRule widthOnly(int w) { return {SizeTest::widthOnly, w, 0}; }
constexpr SizeRule twoStage(int w, int h) { return {SizeTest::twoStage, w, h}; }

// Pointers and step arrays, then the size; the two-stage rule tests a
// positive size before the plane pointers and its minimums after them.
template <SizeRule R, class S, class D>
VztStatus convert(const S& src, const D& dst, VztiRegionSize roi) {
    Checks c = check();
    src.nulls(c);
    dst.nulls(c);
    if constexpr (R.test == SizeTest::twoStage) c.size(roi);
    src.planes(c);
    dst.planes(c);
    if constexpr (R.test == SizeTest::widthOnly) c.width(roi.width, R.minWidth);
    else c.size(roi, R.minWidth, R.minHeight);
    return c.then([&] {
        roiSampling<S, D>(src.views(), dst.views(), roi);
        return vztStatusOk;
    });
}

// Side names of the table.
constexpr Sub s422 = Sub::s422, s420 = Sub::s420, s411 = Sub::s411;
constexpr bool cbcr = true, crcb = false;  // chroma plane or pair order

}  // namespace
}  // namespace vzt::sampling

namespace vzt::impl {

// Argument lists of the eight patterns and the side built from each.
#define VZT_ARGS_C2_IN const Vzt8u *pSrc, int srcStep
#define VZT_ARGS_C2_OUT Vzt8u *pDst, int dstStep
#define VZT_ARGS_P3_IN const Vzt8u *const pSrc[3], const int srcStep[3]
#define VZT_ARGS_P3_OUT Vzt8u *const pDst[3], const int dstStep[3]
#define VZT_ARGS_P2_IN const Vzt8u *pSrcY, int srcYStep, const Vzt8u *pSrcC, int srcCStep
#define VZT_ARGS_P2_OUT Vzt8u *pDstY, int dstYStep, Vzt8u *pDstC, int dstCStep
#define VZT_SIDE_C2_IN(order) sampling::Packed<sampling::order, const Vzt8u>{pSrc, srcStep}
#define VZT_SIDE_C2_OUT(order) sampling::Packed<sampling::order, Vzt8u>{pDst, dstStep}
#define VZT_SIDE_P3_IN(sub, co) sampling::Planes<sampling::sub, sampling::co, const Vzt8u>{pSrc, srcStep}
#define VZT_SIDE_P3_OUT(sub, co) sampling::Planes<sampling::sub, sampling::co, Vzt8u>{pDst, dstStep}
#define VZT_SIDE_P2_IN(sub, co) sampling::Pairs<sampling::sub, sampling::co, const Vzt8u>{pSrcY, srcYStep, pSrcC, srcCStep}
#define VZT_SIDE_P2_OUT(sub, co) sampling::Pairs<sampling::sub, sampling::co, Vzt8u>{pDstY, dstYStep, pDstC, dstCStep}

// One export: name, source pattern and side, destination pattern and side,
// size rule.
#define VZT_SAMPLING(F, IN, SRC, OUT, DST, rule)                                                                \
    VztStatus vzti##F(VZT_ARGS_##IN##_IN, VZT_ARGS_##OUT##_OUT, VztiRegionSize regionSize) {                   \
        return sampling::convert<sampling::rule>(VZT_SIDE_##IN##_IN SRC, VZT_SIDE_##OUT##_OUT DST, regionSize); \
    }

// clang-format off
// 4:2:2 repacking
VZT_SAMPLING(CbYCr422ToYCbCr422_8u_C2R,         C2, (orderCbYCr),     C2, (orderYCbCr),     both(2, 1))
VZT_SAMPLING(CbYCr422ToYCbCr422_8u_C2P3R,       C2, (orderCbYCr),     P3, (s422, cbcr),     both(2, 1))
VZT_SAMPLING(YCbCr422ToCbYCr422_8u_C2R,         C2, (orderYCbCr),     C2, (orderCbYCr),     both(2, 1))
VZT_SAMPLING(YCbCr422ToCbYCr422_8u_P3C2R,       P3, (s422, cbcr),     C2, (orderCbYCr),     both(2, 1))
VZT_SAMPLING(YCbCr422ToYCrCb422_8u_C2R,         C2, (orderYCbCr),     C2, (orderYCrCb),     widthOnly(2))
VZT_SAMPLING(YCbCr422ToYCrCb422_8u_P3C2R,       P3, (s422, cbcr),     C2, (orderYCrCb),     widthOnly(2))
VZT_SAMPLING(YCbCr422_8u_C2P3R,                 C2, (orderYCbCr),     P3, (s422, cbcr),     both(2, 1))
VZT_SAMPLING(YCbCr422_8u_P3C2R,                 P3, (s422, cbcr),     C2, (orderYCbCr),     both(2, 1))
VZT_SAMPLING(YCrCb422ToYCbCr422_8u_C2P3R,       C2, (orderYCrCb),     P3, (s422, cbcr),     both(2, 1))
// 4:2:2 to 4:2:0: the upper row of each pair gives the chroma
VZT_SAMPLING(CbYCr422ToYCbCr420_8u_C2P2R,       C2, (orderCbYCr),     P2, (s420, cbcr),     both(2, 2))
VZT_SAMPLING(CbYCr422ToYCbCr420_8u_C2P3R,       C2, (orderCbYCr),     P3, (s420, cbcr),     both(2, 2))
VZT_SAMPLING(CbYCr422ToYCrCb420_8u_C2P3R,       C2, (orderCbYCr),     P3, (s420, crcb),     both(2, 2))
VZT_SAMPLING(YCbCr422ToYCbCr420_8u_C2P2R,       C2, (orderYCbCr),     P2, (s420, cbcr),     both(2, 2))
VZT_SAMPLING(YCbCr422ToYCbCr420_8u_C2P3R,       C2, (orderYCbCr),     P3, (s420, cbcr),     both(2, 2))
VZT_SAMPLING(YCbCr422ToYCbCr420_8u_P3P2R,       P3, (s422, cbcr),     P2, (s420, cbcr),     both(2, 2))
VZT_SAMPLING(YCbCr422ToYCbCr420_8u_P3R,         P3, (s422, cbcr),     P3, (s420, cbcr),     both(2, 2))
VZT_SAMPLING(YCbCr422ToYCrCb420_8u_C2P2R,       C2, (orderYCbCr),     P2, (s420, crcb),     both(2, 2))
VZT_SAMPLING(YCbCr422ToYCrCb420_8u_C2P3R,       C2, (orderYCbCr),     P3, (s420, crcb),     both(2, 2))
VZT_SAMPLING(YCrCb422ToYCbCr420_8u_C2P3R,       C2, (orderYCrCb),     P3, (s420, cbcr),     both(2, 2))
// 4:2:2 to 4:1:1: the first pixel pair of each group of four gives the chroma
VZT_SAMPLING(CbYCr422ToYCbCr411_8u_C2P3R,       C2, (orderCbYCr),     P3, (s411, cbcr),     widthOnly(4))
VZT_SAMPLING(YCbCr422ToYCbCr411_8u_C2P2R,       C2, (orderYCbCr),     P2, (s411, cbcr),     widthOnly(4))
VZT_SAMPLING(YCbCr422ToYCbCr411_8u_C2P3R,       C2, (orderYCbCr),     P3, (s411, cbcr),     both(4, 1))
VZT_SAMPLING(YCbCr422ToYCbCr411_8u_P3P2R,       P3, (s422, cbcr),     P2, (s411, cbcr),     widthOnly(4))
VZT_SAMPLING(YCbCr422ToYCbCr411_8u_P3R,         P3, (s422, cbcr),     P3, (s411, cbcr),     widthOnly(4))
VZT_SAMPLING(YCrCb422ToYCbCr411_8u_C2P3R,       C2, (orderYCrCb),     P3, (s411, cbcr),     widthOnly(4))
// 4:1:1 to 4:2:2: each chroma sample serves both pixel pairs of its group
VZT_SAMPLING(YCbCr411ToYCbCr422_8u_P2C2R,       P2, (s411, cbcr),     C2, (orderYCbCr),     widthOnly(4))
VZT_SAMPLING(YCbCr411ToYCbCr422_8u_P2P3R,       P2, (s411, cbcr),     P3, (s422, cbcr),     widthOnly(4))
VZT_SAMPLING(YCbCr411ToYCbCr422_8u_P3C2R,       P3, (s411, cbcr),     C2, (orderYCbCr),     widthOnly(4))
VZT_SAMPLING(YCbCr411ToYCbCr422_8u_P3R,         P3, (s411, cbcr),     P3, (s422, cbcr),     widthOnly(4))
VZT_SAMPLING(YCbCr411ToYCrCb422_8u_P3C2R,       P3, (s411, cbcr),     C2, (orderYCrCb),     widthOnly(4))
VZT_SAMPLING(YCbCr411ToYCrCb422_8u_P3R,         P3, (s411, cbcr),     P3, (s422, crcb),     widthOnly(4))
// 4:1:1 between layouts
VZT_SAMPLING(YCbCr411_8u_P2P3R,                 P2, (s411, cbcr),     P3, (s411, cbcr),     widthOnly(4))
VZT_SAMPLING(YCbCr411_8u_P3P2R,                 P3, (s411, cbcr),     P2, (s411, cbcr),     widthOnly(4))
// 4:1:1 and 4:2:0 rearranged: 4:2:0 chroma row i interleaves 4:1:1 rows 2i and 2i+1
VZT_SAMPLING(YCbCr411ToYCbCr420_8u_P2P3R,       P2, (s411, cbcr),     P3, (s420, cbcr),     both(4, 2))
VZT_SAMPLING(YCbCr411ToYCbCr420_8u_P3P2R,       P3, (s411, cbcr),     P2, (s420, cbcr),     both(4, 2))
VZT_SAMPLING(YCbCr411ToYCbCr420_8u_P3R,         P3, (s411, cbcr),     P3, (s420, cbcr),     both(4, 2))
VZT_SAMPLING(YCbCr411ToYCrCb420_8u_P2P3R,       P2, (s411, cbcr),     P3, (s420, crcb),     both(4, 2))
VZT_SAMPLING(YCbCr420ToYCbCr411_8u_P2P3R,       P2, (s420, cbcr),     P3, (s411, cbcr),     both(4, 2))
VZT_SAMPLING(YCbCr420ToYCbCr411_8u_P3P2R,       P3, (s420, cbcr),     P2, (s411, cbcr),     both(4, 2))
VZT_SAMPLING(YCrCb420ToYCbCr411_8u_P3P2R,       P3, (s420, crcb),     P2, (s411, cbcr),     both(4, 2))
// 4:2:0 to 4:2:2: each chroma row serves the two pixel rows it covers
VZT_SAMPLING(YCbCr420ToCbYCr422_8u_P2C2R,       P2, (s420, cbcr),     C2, (orderCbYCr),     both(2, 2))
VZT_SAMPLING(YCbCr420ToYCbCr422_8u_P2C2R,       P2, (s420, cbcr),     C2, (orderYCbCr),     both(2, 2))
VZT_SAMPLING(YCbCr420ToYCbCr422_8u_P2P3R,       P2, (s420, cbcr),     P3, (s422, cbcr),     both(2, 2))
VZT_SAMPLING(YCbCr420ToYCbCr422_8u_P3R,         P3, (s420, cbcr),     P3, (s422, cbcr),     both(2, 2))
VZT_SAMPLING(YCrCb420ToCbYCr422_8u_P3C2R,       P3, (s420, crcb),     C2, (orderCbYCr),     both(2, 2))
VZT_SAMPLING(YCrCb420ToYCbCr422_8u_P3C2R,       P3, (s420, crcb),     C2, (orderYCbCr),     both(2, 2))
VZT_SAMPLING(YCrCb420ToYCbCr422_8u_P3R,         P3, (s420, crcb),     P3, (s422, cbcr),     both(2, 2))
// 4:2:0 between layouts; the first export's destination keeps the source's
// pair order (first byte of a pair to plane 1)
VZT_SAMPLING(YCbCr420ToYCrCb420_8u_P2P3R,       P2, (s420, cbcr),     P3, (s420, cbcr),     twoStage(2, 2))
VZT_SAMPLING(YCbCr420_8u_P2P3R,                 P2, (s420, cbcr),     P3, (s420, cbcr),     both(2, 2))
VZT_SAMPLING(YCbCr420_8u_P3P2R,                 P3, (s420, cbcr),     P2, (s420, cbcr),     both(2, 2))
VZT_SAMPLING(YCrCb420ToYCbCr420_8u_P3P2R,       P3, (s420, crcb),     P2, (s420, cbcr),     both(2, 2))
// clang-format on

#undef VZT_SAMPLING
#undef VZT_SIDE_P2_OUT
#undef VZT_SIDE_P2_IN
#undef VZT_SIDE_P3_OUT
#undef VZT_SIDE_P3_IN
#undef VZT_SIDE_C2_OUT
#undef VZT_SIDE_C2_IN
#undef VZT_ARGS_P2_OUT
#undef VZT_ARGS_P2_IN
#undef VZT_ARGS_P3_OUT
#undef VZT_ARGS_P3_IN
#undef VZT_ARGS_C2_OUT
#undef VZT_ARGS_C2_IN

}  // namespace vzt::impl
