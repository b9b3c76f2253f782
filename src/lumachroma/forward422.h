// RGB/BGR to horizontally subsampled luma–chroma: 4:2:2 (packed C2 in three
// byte orders, or three planes) and 4:1:1 (three planes).
//
// One scalar row kernel per shape, parameterised by a variant record (set,
// add constants, chroma rule, lone-pixel rule, saturation), a source reader
// (channel order, pixel size, planes, gamma mapping) and a destination
// writer (byte order or planes). Every row is converted on its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vztkl.h"
#include "frame/checks.h"
#include "frame/rows.h"
#include "lumachroma/coefs.h"
#include "lumachroma/forward.h"
#include "lumachroma/pixel.h"
#include "models/gamma_table.h"

namespace vzt {
// The family's helpers get their own (inline) namespace, so that a helper of
// the same name in another family can never meet them at link time.
inline namespace forward422 {

// Add constants of the sums; pair chroma shifts by 17, 4:1:1 chroma by 18,
// everything else by 16.
inline constexpr std::int32_t kLumaRounded = kLumaStudioAdd;     // 16.5 · 2^16
inline constexpr std::int32_t kLumaUnrounded = 16 * 65536;       // offset 16, rounds down
inline constexpr std::int32_t kPairHalf = 16842752;              // (128 + 1/2) · 2^17
inline constexpr std::int32_t kPairHalfLessTwo = kPairHalf - 2;  // rounding term two short of a half
inline constexpr std::int32_t kPairEighth = 16793600;            // (128 + 1/8) · 2^17
inline constexpr std::int32_t kQuadEighth = kBlockChromaAdd;     // (128 + 1/8) · 2^18
inline constexpr std::int32_t kLoneHalf = kChromaAdd;            // (128 + 1/2) · 2^16
inline constexpr std::int32_t kLoneEighth = 8396800;             // (128 + 1/8) · 2^16
inline constexpr std::int32_t kFilterAdd = kChromaAdd - 1;       // rounding term one short of a half

// How a result becomes a byte.
enum class Sat {
    none,    // the result is already in range: store it
    table,   // through clampTable8u (identity for these results)
    range1,  // full-range forms: limited to 1..254
};

template <Sat S>
constexpr std::uint8_t store(std::int32_t v) {
    if constexpr (S == Sat::table) {
        return clampTable8u[v];
    } else if constexpr (S == Sat::range1) {
        return static_cast<std::uint8_t>(v >= 254 ? 254 : (v <= 0 ? 1 : v));
    } else {
        return static_cast<std::uint8_t>(v);
    }
}

// Pair chroma: from the sum of the pair, or filtered 1/4, 1/2, 1/4 about the
// pair's first pixel.
enum class PairChroma { sum, filtered };

struct Variant422 {
    FwdCoefs set;
    std::int32_t y0Add, y1Add;    // luma of the pair's first and second pixel (and of the lone pixel: y0Add)
    std::int32_t cbAdd, crAdd;    // pair chroma, shift 17 (ignored when filtered)
    std::int32_t loneChromaAdd;   // lone-pixel chroma, shift 16
    PairChroma chroma;
    bool lone;                    // an odd width converts its last pixel (as the destination writes it)
    Sat sat;
};

// Sources are read through the pixel readers of forward.h (PackedReader,
// PlanarReader), or through this one, which maps every channel through the
// forward transfer table first.
struct GammaRgbC3Reader {
    const std::uint8_t* row;
    void operator()(std::ptrdiff_t x, std::int32_t& r, std::int32_t& g, std::int32_t& b) const {
        PackedReader<RgbC3>{row}(x, r, g, b);
        r = gammaFwdTable8u[r];
        g = gammaFwdTable8u[g];
        b = gammaFwdTable8u[b];
    }
};

template <class Read>
Rgb32 pixelAt(const Read& read, std::ptrdiff_t x) {
    Rgb32 p;
    read(x, p.r, p.g, p.b);
    return p;
}

// Destination writers. C2: pair j fills bytes 4j..4j+3 at the format's
// offsets; the lone pixel fills the slot's bytes 0 and 1 (its luma and the
// chroma the format places there).
template <int Y0, int Cb, int Y1, int Cr>
struct C2Dst {
    static constexpr bool loneTakesCb = Cb < 2;
    std::uint8_t* p;
    void pair(std::ptrdiff_t j, std::uint8_t y0, std::uint8_t y1, std::uint8_t cb, std::uint8_t cr) const {
        std::uint8_t* q = p + 4 * j;
        q[Y0] = y0;
        q[Y1] = y1;
        q[Cb] = cb;
        q[Cr] = cr;
    }
    void lone(std::ptrdiff_t j, std::uint8_t y, std::uint8_t c) const {
        std::uint8_t* q = p + 4 * j;
        q[Y0] = y;
        q[loneTakesCb ? Cb : Cr] = c;
    }
};
using YCbCr422C2 = C2Dst<0, 1, 2, 3>;
using YCrCb422C2 = C2Dst<0, 3, 2, 1>;
using CbYCr422C2 = C2Dst<1, 0, 3, 2>;

// Three planes at 4:2:2: the lone pixel writes luma only.
struct P3Dst {
    static constexpr bool loneTakesCb = true;
    std::uint8_t *y, *cb, *cr;
    void pair(std::ptrdiff_t j, std::uint8_t y0, std::uint8_t y1, std::uint8_t b, std::uint8_t r) const {
        y[2 * j] = y0;
        y[2 * j + 1] = y1;
        cb[j] = b;
        cr[j] = r;
    }
    void lone(std::ptrdiff_t j, std::uint8_t l, std::uint8_t) const { y[2 * j] = l; }
};

inline Rgb32 addPixels(const Rgb32& a, const Rgb32& b) { return Rgb32{a.r + b.r, a.g + b.g, a.b + b.b}; }

// One row at 4:2:2: width / 2 pairs, then the lone pixel of an odd width.
// A vector kernel finishes its row here from pair firstPair on; the filter
// then takes its carried term from the pixel left of that pair.
template <Variant422 V, class Src, class Dst>
void rowRGBTo422(const Src& src, const Dst& dst, int width, std::ptrdiff_t firstPair = 0) {
    const FwdCoefs& c = V.set;
    const std::ptrdiff_t pairs = width / 2;
    std::int32_t qCb = 0, qCr = 0;  // filtered: 1/4 of the previous pair's second pixel
    if constexpr (V.chroma == PairChroma::filtered) {
        if (firstPair > 0 && firstPair < pairs) {
            const Rgb32 p = pixelAt(src, 2 * firstPair - 1);
            qCb = asr(cbSum(c, p.r, p.g, p.b), 2);
            qCr = asr(crSum(c, p.r, p.g, p.b), 2);
        }
    }
    for (std::ptrdiff_t j = firstPair; j < pairs; ++j) {
        const Rgb32 p0 = pixelAt(src, 2 * j), p1 = pixelAt(src, 2 * j + 1);
        const std::uint8_t y0 = store<V.sat>(asr(lumaSum(c, p0.r, p0.g, p0.b) + V.y0Add, 16));
        const std::uint8_t y1 = store<V.sat>(asr(lumaSum(c, p1.r, p1.g, p1.b) + V.y1Add, 16));
        std::int32_t cb, cr;
        if constexpr (V.chroma == PairChroma::filtered) {
            const std::int32_t cb1 = asr(cbSum(c, p1.r, p1.g, p1.b), 2);
            const std::int32_t cr1 = asr(crSum(c, p1.r, p1.g, p1.b), 2);
            cb = asr(asr(cbSum(c, p0.r, p0.g, p0.b), 1) + qCb + cb1 + kFilterAdd, 16);
            cr = asr(asr(crSum(c, p0.r, p0.g, p0.b), 1) + qCr + cr1 + kFilterAdd, 16);
            qCb = cb1;
            qCr = cr1;
        } else {
            const Rgb32 s = addPixels(p0, p1);
            cb = asr(cbSum(c, s.r, s.g, s.b) + V.cbAdd, 17);
            cr = asr(crSum(c, s.r, s.g, s.b) + V.crAdd, 17);
        }
        dst.pair(j, y0, y1, store<V.sat>(cb), store<V.sat>(cr));
    }
    if constexpr (V.lone) {
        if (width & 1) {
            const Rgb32 p = pixelAt(src, width - 1);
            const std::int32_t cs = Dst::loneTakesCb ? cbSum(c, p.r, p.g, p.b) : crSum(c, p.r, p.g, p.b);
            dst.lone(pairs, store<V.sat>(asr(lumaSum(c, p.r, p.g, p.b) + V.y0Add, 16)),
                     store<V.sat>(asr(cs + V.loneChromaAdd, 16)));
        }
    }
}

// One row at 4:1:1 with coefBt601Fwd: rounded luma of every pixel of the
// width / 4 groups, chroma from the sum of each group; the width mod 4 pixels
// left over are neither read nor written. A vector kernel finishes its row
// here from group firstGroup on.
template <class Src>
void rowRGBTo411(const Src& src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr, int width,
                 std::ptrdiff_t firstGroup = 0) {
    const FwdCoefs& c = coefBt601Fwd;
    const std::ptrdiff_t groups = width / 4;
    for (std::ptrdiff_t g = firstGroup; g < groups; ++g) {
        Rgb32 s{0, 0, 0};
        for (std::ptrdiff_t k = 4 * g; k < 4 * g + 4; ++k) {
            const Rgb32 p = pixelAt(src, k);
            y[k] = static_cast<std::uint8_t>(asr(lumaSum(c, p.r, p.g, p.b) + kLumaRounded, 16));
            s = addPixels(s, p);
        }
        cb[g] = static_cast<std::uint8_t>(asr(cbSum(c, s.r, s.g, s.b) + kQuadEighth, 18));
        cr[g] = static_cast<std::uint8_t>(asr(crSum(c, s.r, s.g, s.b) + kQuadEighth, 18));
    }
}

// The scalar rows; forward422_sse2.h has their vector twins (Sse2Rows).
struct ScalarRows {
    template <Variant422 V, class Src, class Dst>
    static void row(const Src& src, const Dst& dst, int width) {
        rowRGBTo422<V>(src, dst, width);
    }
    template <class Src>
    static void row411(const Src& src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr, int width) {
        rowRGBTo411(src, y, cb, cr, width);
    }
};

// Row kernels in the three call shapes of the drivers.
template <Variant422 V, class Src, class Dst, class Rows = ScalarRows>
void rowPackedToC2(const std::uint8_t* src, std::uint8_t* dst, int width) {
    Rows::template row<V>(Src{src}, Dst{dst}, width);
}
template <Variant422 V, class Src, class Rows = ScalarRows>
void rowPackedToP3(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr, int width) {
    Rows::template row<V>(Src{src}, P3Dst{y, cb, cr}, width);
}
template <Variant422 V, class Dst, class Rows = ScalarRows>
void rowPlanarToC2(const std::uint8_t* r, const std::uint8_t* g, const std::uint8_t* b, std::uint8_t* dst,
                   int width) {
    Rows::template row<V>(PlanarReader{r, g, b}, Dst{dst}, width);
}
template <class Src, class Rows = ScalarRows>
void rowPackedTo411(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr, int width) {
    Rows::row411(Src{src}, y, cb, cr, width);
}

// The variants of the family.
inline constexpr Variant422 kFull709CbYCr{coefBt709FullFwd, kLumaFullAdd, kLumaFullAdd, kPairHalf, kPairHalfLessTwo,
                                          kLoneHalf, PairChroma::sum, true, Sat::range1};
inline constexpr Variant422 kBt601CbYCr{coefBt601Fwd, kLumaRounded, kLumaRounded, kPairHalf, kPairHalfLessTwo,
                                        kLoneHalf, PairChroma::sum, true, Sat::none};
inline constexpr Variant422 kBt601Eighth{coefBt601Fwd, kLumaRounded, kLumaRounded, kPairEighth, kPairEighth,
                                         kLoneEighth, PairChroma::sum, true, Sat::none};
inline constexpr Variant422 kBt601EighthNoLone{coefBt601Fwd, kLumaRounded, kLumaRounded, kPairEighth, kPairEighth,
                                               kLoneEighth, PairChroma::sum, false, Sat::none};
inline constexpr Variant422 kBt601Filtered{coefBt601Fwd, kLumaRounded, kLumaRounded, 0, 0,
                                           kLoneHalf, PairChroma::filtered, true, Sat::none};
inline constexpr Variant422 kBt601Half{coefBt601Fwd, kLumaRounded, kLumaUnrounded, kPairHalf, kPairHalf,
                                       kLoneHalf, PairChroma::sum, true, Sat::none};
inline constexpr Variant422 kBt601HalfTable{coefBt601Fwd, kLumaRounded, kLumaUnrounded, kPairHalf, kPairHalf,
                                            kLoneHalf, PairChroma::sum, true, Sat::table};

// Row drivers. Each runs its export's checks in order, then hands every row
// to the row kernel by the caller's steps.

// Packed source to a C2 destination: pSrc, pDst (-8); size (-6).
template <auto Row, int MinWidth>
VztStatus roiPackedToC2(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return check().notNull(pSrc, pDst).size(roi, MinWidth).then([&] {
        forEachRow(
            roi.height, [&](const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t) { Row(s, d, roi.width); },
            plane(pSrc, srcStep), plane(pDst, dstStep));
        return vztStatusOk;
    });
}

// Packed source to three planes: pSrc, pDst, dstStep (-8), the planes in
// plane order (-8), then the size (-6). Returns +35 when the width is not a
// whole number of Block pixels.
template <auto Row, int MinWidth, int Block>
VztStatus roiPackedToP3(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3],
                        VztiRegionSize roi) {
    return check().notNull(pSrc, pDst, dstStep).planes(pDst, 3).size(roi, MinWidth).then([&] {
        forEachRow(
            roi.height,
            [&](const std::uint8_t* s, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr, std::ptrdiff_t) {
                Row(s, y, cb, cr, roi.width);
            },
            plane(pSrc, srcStep), plane(pDst[0], dstStep[0]), plane(pDst[1], dstStep[1]),
            plane(pDst[2], dstStep[2]));
        return roundedStatus(roi, Block, 1);
    });
}

// Three source planes with one step to a C2 destination: pSrc, pDst (-8);
// size (-6); the source planes (-8).
template <auto Row>
VztStatus roiPlanarToC2(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize roi) {
    return check().notNull(pSrc, pDst).size(roi).planes(pSrc, 3).then([&] {
        forEachRow(
            roi.height,
            [&](const std::uint8_t* r, const std::uint8_t* g, const std::uint8_t* b, std::uint8_t* d,
                std::ptrdiff_t) { Row(r, g, b, d, roi.width); },
            plane(pSrc[0], srcStep), plane(pSrc[1], srcStep), plane(pSrc[2], srcStep), plane(pDst, dstStep));
        return vztStatusOk;
    });
}

}  // namespace forward422

// The scalar row of vztiRGBToYCbCr422_8u_C3C2R.
inline void rowRGBToYCbCr422_8u_C3C2(const std::uint8_t* src, std::uint8_t* dst, int width) {
    rowPackedToC2<kBt601Half, PackedReader<RgbC3>, YCbCr422C2>(src, dst, width);
}

}  // namespace vzt
