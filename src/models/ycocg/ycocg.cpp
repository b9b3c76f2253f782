// YCoCg and YCoCg-R exports: packed RGB/BGR to three planes Y, Co, Cg and
// back. Every export is one line naming its layout, transform and whether
// it tests the region size; the drivers below walk the rows by byte steps
// (untested, any sign) and hand each row to the kernels of ycocg_rows.h.
#include <type_traits>

#include "frame/checks.h"
#include "models/elements.h"
#include "models/ycocg/ycocg_rows.h"
#include "vzt_impl_decls.h"

namespace vzt::models::ycocg {

namespace {

// An unscoped enum over bool, so checksFor can test it directly in an if, while the exports still
// read as words instead of a bare true or false. As a template argument it is fixed per export.
enum SizeTest : bool { noSizeTest = false, sizeTest = true };

// Null source, plane array or plane (-8); then, where tested, width or
// height below 1 (-6). Without the size test an empty region writes nothing.
template <class T>
Checks checksFor(const void* packed, T* const* planes, VztiRegionSize roi, SizeTest test) {
    Checks c = check();
    c.notNull(packed).planes(planes, 3);
    // With the test off, a region without rows or columns passes, and the loops of the drivers and
    // the scalar kernels simply run zero times. The pointer checks above apply either way.
    if (test) c.size(roi);
    return c;
}

// An export names L, X and Test; P and Q are deduced from its pointers, so the signature alone
// selects the element types and the range the results saturate to. The three planes share one
// dstStep.
template <class L, class X, SizeTest Test, class P, class Q>
VztStatus toPlanes(const P* pSrc, int srcStep, Q* const pDst[3], int dstStep, VztiRegionSize roi) {
    // The lambda reads pDst[0..2], so it may run only once the array itself and its planes have
    // been checked. Keep every plane access inside it.
    return checksFor(pSrc, pDst, roi, Test).then([&] {
        for (std::ptrdiff_t r = 0; r < roi.height; ++r) {
            const std::uint8_t* s = byteRow(pSrc, r, srcStep);
            std::uint8_t *y = byteRow(pDst[0], r, dstStep), *co = byteRow(pDst[1], r, dstStep),
                         *cg = byteRow(pDst[2], r, dstStep);
            // The choice looks at the element types alone, while the vector kernel has Rgb3 and
            // YCoCgOffset built in. It fits because the single 8u to 8u export uses exactly that
            // pair; another layout or transform with these types must extend the condition. That
            // export also tests the size, so the vector kernel gets a width of at least 1.
            if constexpr (std::is_same_v<P, Vzt8u> && std::is_same_v<Q, Vzt8u>)
                rowRGBToYCoCg_8u_C3P3_sse2(s, y, co, cg, roi.width);
            else
                rowToYCoCg<P, Q, L, X>(s, y, co, cg, roi.width);
        }
        return vztStatusOk;
    });
}

// The mirror of toPlanes, with Q deduced from the planes and P from the packed side. The default
// alpha serves the three-element layouts, for which the kernel drops the alpha store at compile
// time.
template <class L, class X, SizeTest Test, class Q, class P>
VztStatus fromPlanes(const Q* const pSrc[3], int srcStep, P* pDst, int dstStep, VztiRegionSize roi, P alpha = P{}) {
    // checksFor takes the packed pointer first, so here the destination comes before the source
    // planes.
    return checksFor(pDst, pSrc, roi, Test).then([&] {
        for (std::ptrdiff_t r = 0; r < roi.height; ++r)
            rowFromYCoCg<Q, P, L, X>(byteRow(pSrc[0], r, srcStep), byteRow(pSrc[1], r, srcStep),
                                     byteRow(pSrc[2], r, srcStep), byteRow(pDst, r, dstStep), roi.width, alpha);
        return vztStatusOk;
    });
}

using Exact = YCoCgR<false>;
using Mod16 = YCoCgR<true>;

}  // namespace

}  // namespace vzt::models::ycocg

namespace vzt::impl {

using namespace vzt::models::ycocg;

// --- forward: packed to planes -------------------------------------------------

VztStatus vztiBGRToYCoCg_8u16s_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep,
                                     VztiRegionSize roi) {
    // Signed 16-bit planes hold every result of 8-bit input: Y is 0..255, Co and Cg are -127..128.
    // Pure red (R 255, G 0, B 0) gives Y = 257 >> 2 = 64, Co = 256 >> 1 = 128 and Cg = -253 >> 2 =
    // -64, as the shift rounds down.
    return toPlanes<Bgr3, YCoCg, sizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCoCg_8u16s_C4P3R(const Vzt8u* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep,
                                     VztiRegionSize roi) {
    // Bgr4 only widens the pixel stride to four elements; element 3 is never read.
    return toPlanes<Bgr4, YCoCg, sizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCoCg_Rev_8u16s_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep,
                                         VztiRegionSize roi) {
    // Co and Cg span -255..255 here, which 16s holds, so nothing saturates and the transform stays
    // reversible. R 10, G 20, B 5 gives Co 5, t = 5 + 2 = 7, Cg 13 and Y = 7 + 6 = 13.
    return toPlanes<Bgr3, Exact, sizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiBGRToYCoCg_Rev_8u16s_C4P3R(const Vzt8u* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep,
                                         VztiRegionSize roi) {
    return toPlanes<Bgr4, Exact, sizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiRGBToYCoCg_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep,
                                  VztiRegionSize roi) {
    // The offset moves Co and Cg to 1..256, so the top value saturates: pure red has Co = 128 +
    // 128 = 256, stored as 255.
    return toPlanes<Rgb3, YCoCgOffset, sizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiSBGRToYCoCg_16s32s_C3P3R(const Vzt16s* pSrc, int srcStep, Vzt32s* const pDst[3], int dstStep,
                                       VztiRegionSize roi) {
    return toPlanes<Bgr3, YCoCg, sizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiSBGRToYCoCg_16s32s_C4P3R(const Vzt16s* pSrc, int srcStep, Vzt32s* const pDst[3], int dstStep,
                                       VztiRegionSize roi) {
    // Unlike the C3 form, this one does not test the size, so an empty region returns vztStatusOk.
    return toPlanes<Bgr4, YCoCg, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
// Co and Cg saturate to the 16-bit range (only +32768 can leave it).
VztStatus vztiSBGRToYCoCg_16s_C3P3R(const Vzt16s* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep,
                                    VztiRegionSize roi) {
    // R 32767 with B -32768 gives Co = 65536 >> 1 = 32768, stored as 32767. The lowest value,
    // -32767, fits.
    return toPlanes<Bgr3, YCoCg, sizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiSBGRToYCoCg_16s_C4P3R(const Vzt16s* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep,
                                    VztiRegionSize roi) {
    return toPlanes<Bgr4, YCoCg, sizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiSBGRToYCoCg_Rev_16s32s_C3P3R(const Vzt16s* pSrc, int srcStep, Vzt32s* const pDst[3], int dstStep,
                                           VztiRegionSize roi) {
    // Differences of 16-bit samples reach ±65535, so the exact lifting form needs the 32-bit
    // planes; saturation never acts on them.
    return toPlanes<Bgr3, Exact, sizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiSBGRToYCoCg_Rev_16s32s_C4P3R(const Vzt16s* pSrc, int srcStep, Vzt32s* const pDst[3], int dstStep,
                                           VztiRegionSize roi) {
    return toPlanes<Bgr4, Exact, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
// Modulo 2^16 throughout, which keeps the pair lossless on every input.
VztStatus vztiSBGRToYCoCg_Rev_16s_C3P3R(const Vzt16s* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep,
                                        VztiRegionSize roi) {
    // R 32767, G 0, B -32768 gives Co = 65535, wrapped to -1, then t = 32767, Cg = -32767 and Y =
    // 16383. The Mod16 inverse wraps at the same steps and returns the three samples exactly;
    // saturating instead would lose them.
    return toPlanes<Bgr3, Mod16, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiSBGRToYCoCg_Rev_16s_C4P3R(const Vzt16s* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep,
                                        VztiRegionSize roi) {
    return toPlanes<Bgr4, Mod16, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}

// --- inverse: planes to packed -------------------------------------------------
// Results saturate to the destination type; the 16s YCoCg-R forms and the
// 32s ones reduce modulo 2^16 at every step instead.

VztStatus vztiYCoCgToBGR_16s8u_P3C3R(const Vzt16s* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                     VztiRegionSize roi) {
    // Saturation absorbs the forward rounding at the ends of the range: Y 64, Co 128, Cg -64 gives
    // R = 256, stored as 255, with G and B both 0.
    return fromPlanes<Bgr3, YCoCg, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCoCgToBGR_16s8u_P3C4R(const Vzt16s* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                     VztiRegionSize roi, Vzt8u alpha) {
    return fromPlanes<Bgr4, YCoCg, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi, alpha);
}
VztStatus vztiYCoCgToBGR_Rev_16s8u_P3C3R(const Vzt16s* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                         VztiRegionSize roi) {
    // Planes made by the 8u YCoCg-R forward come back exactly; Y 13, Co 5, Cg 13 gives t = 7, G
    // 20, B 5, R 10. Other planes may leave 0..255 and are clamped.
    return fromPlanes<Bgr3, Exact, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCoCgToBGR_Rev_16s8u_P3C4R(const Vzt16s* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                         VztiRegionSize roi, Vzt8u alpha) {
    return fromPlanes<Bgr4, Exact, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi, alpha);
}
VztStatus vztiYCoCgToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                  VztiRegionSize roi) {
    // A stored 128 means zero chroma. Pure red, stored as 64, 255, 64, returns as 255, 0, 1,
    // because its Co was saturated on the way in.
    return fromPlanes<Rgb3, YCoCgOffset, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCoCgToSBGR_16s_P3C3R(const Vzt16s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep,
                                    VztiRegionSize roi) {
    return fromPlanes<Bgr3, YCoCg, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCoCgToSBGR_16s_P3C4R(const Vzt16s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep,
                                    VztiRegionSize roi, Vzt16s alpha) {
    // The size is tested here but not in the C3 form. The caller's alpha goes into element 3
    // unchanged.
    return fromPlanes<Bgr4, YCoCg, sizeTest>(pSrc, srcStep, pDst, dstStep, roi, alpha);
}
VztStatus vztiYCoCgToSBGR_32s16s_P3C3R(const Vzt32s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep,
                                       VztiRegionSize roi) {
    // The sums are formed in 64 bits, so even extreme 32-bit planes cannot overflow before the
    // clamp to 16s.
    return fromPlanes<Bgr3, YCoCg, sizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCoCgToSBGR_32s16s_P3C4R(const Vzt32s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep,
                                       VztiRegionSize roi, Vzt16s alpha) {
    return fromPlanes<Bgr4, YCoCg, sizeTest>(pSrc, srcStep, pDst, dstStep, roi, alpha);
}
VztStatus vztiYCoCgToSBGR_Rev_16s_P3C3R(const Vzt16s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep,
                                        VztiRegionSize roi) {
    // Must stay Mod16 to match the 16s forward: a wrapped plane value is undone only by wrapping
    // again.
    return fromPlanes<Bgr3, Mod16, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCoCgToSBGR_Rev_16s_P3C4R(const Vzt16s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep,
                                        VztiRegionSize roi, Vzt16s alpha) {
    return fromPlanes<Bgr4, Mod16, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi, alpha);
}
// The halvings act on the full 32-bit Co and Cg; the sums are kept modulo
// 2^16, which gives the low 16 bits of the 32-bit result.
VztStatus vztiYCoCgToSBGR_Rev_32s16s_P3C3R(const Vzt32s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep,
                                           VztiRegionSize roi) {
    // Co and Cg must not be narrowed before the halving: 65535 >> 1 is 32767, but its low 16 bits
    // read as -1 and halve to -1. Hence this also inverts the Exact 16s32s forward.
    return fromPlanes<Bgr3, Mod16, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi);
}
VztStatus vztiYCoCgToSBGR_Rev_32s16s_P3C4R(const Vzt32s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep,
                                           VztiRegionSize roi, Vzt16s alpha) {
    return fromPlanes<Bgr4, Mod16, noSizeTest>(pSrc, srcStep, pDst, dstStep, roi, alpha);
}

}  // namespace vzt::impl
