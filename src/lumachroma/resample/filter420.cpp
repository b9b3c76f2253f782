// Filtered 4:2:0 conversions.
//
// Interpolation group (to three-plane 4:2:2): luma copied, each source chroma
// row becomes an even destination row and every odd row is interpolated by
// (-1, 9, 9, -1)/16 with the edge rows replicated. W = width & ~1 columns and
// H8 = height & ~7 rows are converted; the rest is neither read nor written.
//
// Slice group (to packed 4:2:2 or to three-plane 4:2:0): luma through a
// vertical [1, 2, 1]/4 low-pass, chroma as the mean of two chroma rows, one
// horizontal slice per call. Each row's filter form (rounding, edge rows) is
// fixed per layout by the row plans below; a slice after the first writes
// the two output rows above its pointers and reads the rows above them.
#include <cstddef>
#include <cstring>

#include "frame/checks.h"
#include "frame/rows.h"
#include "lumachroma/resample/filter_rows.h"
#include "vzt_impl_decls.h"

namespace vzt::resample {
namespace {

// --- interpolation group -------------------------------------------------------

// One chroma component of the source: its first row, step and sample stride.
struct ChromaSource {
    const u8* base;
    std::ptrdiff_t step;
    int stride;  // 1: a chroma plane, 2: one byte of each pair
};

template <int Stride>
void interpolateComponent(const u8* src, std::ptrdiff_t srcStep, u8* dst, std::ptrdiff_t dstStep, int n, int N) {
    auto S = [&](int k) { return rowAt(src, k < 0 ? 0 : k > N - 1 ? N - 1 : k, srcStep); };
    for (int k = 0; k < N; ++k) {
        rowGather<Stride>(S(k), rowAt(dst, 2 * k, dstStep), n);
        rowInterp4<Stride>(S(k - 1), S(k), S(k + 1), S(k + 2), rowAt(dst, 2 * k + 1, dstStep), n);
    }
}

void roiInterpolate420To422(const u8* srcY, std::ptrdiff_t srcYStep, ChromaSource cb, ChromaSource cr,
                            u8* const pDst[3], const int dstStep[3], VztiRegionSize roi) {
    const int W = roi.width & ~1;
    const int H8 = roi.height & ~7;
    const int n = W / 2;
    const int N = H8 / 2;
    for (int y = 0; y < H8; ++y) std::memcpy(rowAt(pDst[0], y, dstStep[0]), rowAt(srcY, y, srcYStep), W);
    const ChromaSource comp[2] = {cb, cr};
    for (int c = 0; c < 2; ++c) {
        if (comp[c].stride == 1)
            interpolateComponent<1>(comp[c].base, comp[c].step, pDst[1 + c], dstStep[1 + c], n, N);
        else
            interpolateComponent<2>(comp[c].base, comp[c].step, pDst[1 + c], dstStep[1 + c], n, N);
    }
}

// Three-plane sources; CrFirst reads Cb from plane 2 and Cr from plane 1.
template <bool CrFirst>
VztStatus interpolateP3(const u8* const pSrc[3], const int srcStep[3], u8* const pDst[3], const int dstStep[3],
                        VztiRegionSize roi) {
    return check()
        .notNull(pSrc, srcStep, pDst, dstStep)
        .planes(pSrc, 3)
        .planes(pDst, 3)
        .size(roi, 2, 8)
        .then([&] {
            const int cb = CrFirst ? 2 : 1, cr = CrFirst ? 1 : 2;
            roiInterpolate420To422(pSrc[0], srcStep[0], {pSrc[cb], srcStep[cb], 1}, {pSrc[cr], srcStep[cr], 1},
                                   pDst, dstStep, roi);
            return vztStatusOk;
        });
}

// --- slice group ------------------------------------------------------------------

enum class Slice { first, middle, last, whole, none };

// Exactly 1, 4 or 16 select one slice kind; any other value holding all
// three bits is the whole image; everything else selects nothing.
Slice decodeSlice(int v) {
    if (v == sliceFirst) return Slice::first;
    if (v == sliceMiddle) return Slice::middle;
    if (v == sliceLast) return Slice::last;
    if ((v & sliceWhole) == sliceWhole) return Slice::whole;
    return Slice::none;
}

// Luma of one output row: the low-pass of source rows (a, b, c) with a
// rounding addend. The edge forms are the same sum on repeated rows:
// top 3·Y0 + Y1 = (Y0, Y0, Y1), bottom Y[r-1] + 3·Y[r] = (Y[r-1], Y[r], Y[r]).
struct LumaForm {
    int a, b, c, round;
};
constexpr LumaForm middle4(int r) { return {r - 1, r, r + 1, 4}; }
constexpr LumaForm middle0(int r) { return {r - 1, r, r + 1, 0}; }
constexpr LumaForm top(int round) { return {0, 0, 1, round}; }
constexpr LumaForm bottom(int r, int round) { return {r - 1, r, r, round}; }

// Chroma of one output row: the mean of source chroma rows p and q (p = q
// with addend 0 copies a row).
struct ChromaForm {
    int p, q, round;
};
constexpr ChromaForm mean2(int q) { return {q, q + 1, 2}; }
constexpr ChromaForm mean0(int q) { return {q, q + 1, 0}; }
constexpr ChromaForm copyRow(int q) { return {q, q, 0}; }

constexpr int floorHalf(int r) { return r >= 0 ? r / 2 : -((1 - r) / 2); }

// The rows one call writes and the form of each, per layout, for the packed
// 4:2:2 destination (H = height & ~1).
struct PackedRow {
    LumaForm luma;
    ChromaForm chroma;
};
struct RowRange {
    int from, to;  // inclusive
};

RowRange packedRows(Slice s, int H) {
    switch (s) {
        case Slice::first: return {0, H == 2 ? 1 : H - 3};
        case Slice::middle: return {-2, H - 3};
        case Slice::last: return {-2, H - 1};
        default: return {0, H - 1};
    }
}

PackedRow packedRow(Slice s, int H, int r) {
    const int q = floorHalf(r);
    switch (s) {
        case Slice::first:
            return {r == 0 ? top(4) : r == 1 ? middle0(1) : middle4(r), mean2(q)};
        case Slice::middle:
            return {middle4(r), mean2(q)};
        case Slice::last:
            if (r <= H - 3) return {middle4(r), mean2(q)};
            return {r == H - 2 ? middle0(r) : bottom(r, 0), mean0(H / 2 - 2)};
        default:
            if (H == 2) return {r == 0 ? top(4) : bottom(1, 4), copyRow(0)};
            return {r == 0 ? top(4) : r == H - 1 ? bottom(r, 4) : middle4(r),
                    r <= 1 ? mean2(0) : r >= H - 2 ? mean2(H / 2 - 2) : mean0(q)};
    }
}

// The three-plane 4:2:0 destination: luma rows and chroma rows separately.
RowRange planarLumaRows(Slice s, int H) {
    switch (s) {
        case Slice::first: return {0, H == 2 ? 0 : H - 3};
        case Slice::middle: return {-2, H - 3};
        case Slice::last: return {-2, H - 1};
        default: return {0, H - 1};
    }
}

LumaForm planarLuma(Slice s, int H, int r) {
    switch (s) {
        case Slice::first: return r == 0 ? top(0) : middle0(r);
        case Slice::middle: return middle0(r);
        case Slice::last: return r == H - 1 ? bottom(r, 0) : middle0(r);
        default:
            if (H == 2) return r == 0 ? top(4) : bottom(1, 4);
            return r == 0 ? top(4) : r == H - 1 ? bottom(r, 4) : middle4(r);
    }
}

RowRange planarChromaRows(Slice s, int H) {
    switch (s) {
        case Slice::first: return {0, H / 2 - 2};  // none for H = 2
        case Slice::middle: return {-1, H / 2 - 2};
        case Slice::last: return {-1, H / 2 - 1};
        default: return {0, H / 2 - 1};
    }
}

ChromaForm planarChroma(Slice s, int H, int c) {
    switch (s) {
        case Slice::first:
        case Slice::middle: return mean0(c);
        case Slice::last: return mean0(c <= H / 2 - 2 ? c : H / 2 - 2);
        default:
            if (H == 2) return copyRow(0);
            return mean2(c <= H / 2 - 2 ? c : H / 2 - 2);
    }
}

struct SliceSource {
    const u8* y;
    std::ptrdiff_t yStep;
    const u8* c;
    std::ptrdiff_t cStep;

    const u8* lumaRow(int r) const { return rowAt(y, r, yStep); }
    const u8* chromaRow(int q) const { return rowAt(c, q, cStep); }
};

void roiSliceToPacked(const SliceSource& src, u8* dst, std::ptrdiff_t dstStep, int W, int H, Slice s) {
    const RowRange rows = packedRows(s, H);
    for (int r = rows.from; r <= rows.to; ++r) {
        const PackedRow f = packedRow(s, H, r);
        rowSlicePacked(src.lumaRow(f.luma.a), src.lumaRow(f.luma.b), src.lumaRow(f.luma.c), f.luma.round,
                       src.chromaRow(f.chroma.p), src.chromaRow(f.chroma.q), f.chroma.round, rowAt(dst, r, dstStep),
                       W / 2);
    }
}

void roiSliceToPlanar(const SliceSource& src, u8* const pDst[3], const int dstStep[3], int W, int H, Slice s) {
    const RowRange luma = planarLumaRows(s, H);
    for (int r = luma.from; r <= luma.to; ++r) {
        const LumaForm f = planarLuma(s, H, r);
        rowLowpass(src.lumaRow(f.a), src.lumaRow(f.b), src.lumaRow(f.c), rowAt(pDst[0], r, dstStep[0]), W, f.round);
    }
    const RowRange chroma = planarChromaRows(s, H);
    for (int c = chroma.from; c <= chroma.to; ++c) {
        const ChromaForm f = planarChroma(s, H, c);
        for (int k = 0; k < 2; ++k)
            rowMean2<2>(src.chromaRow(f.p) + k, src.chromaRow(f.q) + k, rowAt(pDst[1 + k], c, dstStep[1 + k]), W / 2,
                        f.round);
    }
}

}  // namespace
}  // namespace vzt::resample

namespace vzt::impl {

using namespace vzt::resample;

VztStatus vztiYCbCr420ToYCbCr422_Filter_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3],
                                               Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize) {
    return interpolateP3<false>(pSrc, srcStep, pDst, dstStep, regionSize);
}

VztStatus vztiYCrCb420ToYCbCr422_Filter_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3],
                                               Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize) {
    return interpolateP3<true>(pSrc, srcStep, pDst, dstStep, regionSize);
}

VztStatus vztiYCbCr420ToYCbCr422_Filter_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep,
                                                 Vzt8u* const pDst[3], const int dstStep[3],
                                                 VztiRegionSize regionSize) {
    return check()
        .notNull(pDst, dstStep)
        .planes(pDst, 3)
        .notNull(pSrcY, pSrcC)
        .size(regionSize, 2, 8)
        .then([&] {
            roiInterpolate420To422(pSrcY, srcYStep, {pSrcC, srcCStep, 2}, {pSrcC + 1, srcCStep, 2}, pDst, dstStep,
                                   regionSize);
            return vztStatusOk;
        });
}

// A layout value that selects no slice writes nothing and reports it (+1).
VztStatus vztiYCbCr420ToYCbCr422_Filter_8u_P2C2R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep,
                                                 Vzt8u* pDst, int dstStep, VztiRegionSize regionSize,
                                                 int sliceLayout) {
    return check().notNull(pSrcY, pSrcC, pDst).size(regionSize, 2, 2).then([&] {
        const Slice s = decodeSlice(sliceLayout);
        if (s == Slice::none) return vztStatusNothingDone;
        roiSliceToPacked({pSrcY, srcYStep, pSrcC, srcCStep}, pDst, dstStep, regionSize.width & ~1,
                         regionSize.height & ~1, s);
        return vztStatusOk;
    });
}

VztStatus vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep,
                                                 Vzt8u* const pDst[3], const int dstStep[3],
                                                 VztiRegionSize regionSize, int sliceLayout) {
    return check()
        .notNull(pSrcY, pSrcC)
        .notNull(pDst, dstStep)
        .size(regionSize)
        .planes(pDst, 3)
        .size(regionSize, 2, 2)
        .then([&] {
            const Slice s = decodeSlice(sliceLayout);
            if (s == Slice::none) return vztStatusNothingDone;
            roiSliceToPlanar({pSrcY, srcYStep, pSrcC, srcCStep}, pDst, dstStep, regionSize.width & ~1,
                             regionSize.height & ~1, s);
            return vztStatusOk;
        });
}

}  // namespace vzt::impl
