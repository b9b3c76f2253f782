// Forward conversions RGB/BGR -> YCbCr/YCrCb at 4:4:4 and 4:2:0: the source
// pixel formats, the variant tables (coefficient set, add constants,
// saturation, float operation order) and the scalar reference row kernels.
// The vector twins live in forward_rows_sse2.h and must give the same bits.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "frame/rows.h"
#include "lumachroma/coefs.h"
#include "lumachroma/pixel.h"

namespace vzt {

// ---- source pixel formats --------------------------------------------------

// A packed RGB pixel of Bytes bytes (3: C3; 4: AC4 or C4, byte 3 never read);
// Bgr reads blue from byte 0 and red from byte 2.
template <int Bytes, bool Bgr>
struct PackedRgb {
    static constexpr int bytes = Bytes;
    static constexpr bool bgr = Bgr;
    static constexpr int rIndex = Bgr ? 2 : 0;
    static constexpr int bIndex = Bgr ? 0 : 2;
    static std::int32_t r(const std::uint8_t* px) { return px[rIndex]; }
    static std::int32_t g(const std::uint8_t* px) { return px[1]; }
    static std::int32_t b(const std::uint8_t* px) { return px[bIndex]; }
};

using RgbC3 = PackedRgb<3, false>;
using BgrC3 = PackedRgb<3, true>;
using RgbC4 = PackedRgb<4, false>;  // AC4 and C4: alpha is ignored
using BgrC4 = PackedRgb<4, true>;

// ---- fixed-point variants ----------------------------------------------------

// Chroma add constant of a 2×2 block (shift 18): the offset 128 and a
// rounding term of one eighth of an output step.
inline constexpr std::int32_t kBlockChromaAdd = 128 * (1 << 18) + (1 << 15);  // 0x2008000

// One fixed-point forward variant: Y = (luma sum + lumaAdd) >> 16 per pixel,
// chroma = (weighted sums + chromaAdd) >> chromaShift, optionally limited to
// 1..254 (the full-range set).
struct FixedForm {
    FwdCoefs set;
    std::int32_t lumaAdd;
    std::int32_t chromaAdd;
    int chromaShift;
    bool limit1to254;
};

inline constexpr FixedForm form444Bt601{coefBt601Fwd, kLumaStudioAdd, kChromaAdd, 16, false};
inline constexpr FixedForm form420Bt601{coefBt601Fwd, kLumaStudioAdd, kBlockChromaAdd, 18, false};
inline constexpr FixedForm form420Bt709{coefBt709Fwd, kLumaStudioAdd, kBlockChromaAdd, 18, false};
inline constexpr FixedForm form420Bt709Full{coefBt709FullFwd, kLumaFullAdd, kBlockChromaAdd, 18, true};

// The stored byte of one fixed-point result: an arithmetic shift, then the
// variant's saturation (none for the studio sets, whose results stay in range).
template <const FixedForm& F>
inline std::uint8_t fixedOut(std::int32_t sumPlusAdd, int shift) {
    const std::int32_t v = asr(sumPlusAdd, shift);
    if constexpr (F.limit1to254) return static_cast<std::uint8_t>(v >= 254 ? 254 : (v <= 0 ? 1 : v));
    return static_cast<std::uint8_t>(v);
}

template <const FixedForm& F>
inline std::uint8_t fixedLuma(std::int32_t r, std::int32_t g, std::int32_t b) {
    return fixedOut<F>(lumaSum(F.set, r, g, b) + F.lumaAdd, 16);
}

// ---- float variants ----------------------------------------------------------

// One single-precision variant. Every product and sum is rounded to single
// precision in the order written, and the orders differ between variants:
//   luma, red first:   ((yR·R + yAdd) + yG·G) + yB·B
//   luma, green first: ((yG·G + yAdd) + yB·B) + yR·R
//   chroma, blue first: ((kB·ΣB + 512) + kR·ΣR) + kG·ΣG
//   chroma, red first:  ((kR·ΣR + 512) + kB·ΣB) + kG·ΣG
// then × 0.25 + 0.5. The top-left pixel of each block takes the other luma
// order than its three neighbours. A subtraction of a positive product in the
// written formulas is the addition of the negative multiplier (exact in IEEE).
struct FloatForm {
    FwdCoefs32f set;
    bool topLeftRedFirst;  // luma order of P00; P01, P10, P11 take the other
    bool chromaBlueFirst;
    bool limit0to255;      // max(min(x, 255), 0) before truncation
};

inline constexpr FloatForm formBgr420Bt601_32f{coefBt601Fwd_32f, true, true, false};
inline constexpr FloatForm formRgb420Bt601_32f{coefBt601Fwd_32f, false, false, false};
inline constexpr FloatForm formRgb420Bt709Full_32f{coefBt709FullFwd_32f, false, false, true};

inline float lumaRedFirst_32f(const FwdCoefs32f& c, float r, float g, float b) {
    return ((c.yR * r + c.yAdd) + c.yG * g) + c.yB * b;
}
inline float lumaGreenFirst_32f(const FwdCoefs32f& c, float r, float g, float b) {
    return ((c.yG * g + c.yAdd) + c.yB * b) + c.yR * r;
}
inline float chroma_32f(const FwdCoefs32f& c, bool blueFirst, float kR, float kG, float kB, float sr, float sg,
                        float sb) {
    const float s = blueFirst ? ((kB * sb + c.blockAdd) + kR * sr) + kG * sg
                              : ((kR * sr + c.blockAdd) + kB * sb) + kG * sg;
    return s * c.blockScale + c.roundAdd;
}

// Truncation toward zero of a non-negative value; the low byte is stored.
template <const FloatForm& F>
inline std::uint8_t floatOut(float x) {
    if constexpr (F.limit0to255) x = std::max(std::min(x, 255.0f), 0.0f);
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(x));
}

// ---- 4:4:4 ---------------------------------------------------------------------

// Pixel readers: R, G, B of pixel x of a packed row or of three plane rows.
template <class Src>
struct PackedReader {
    const std::uint8_t* row;
    void operator()(std::ptrdiff_t x, std::int32_t& r, std::int32_t& g, std::int32_t& b) const {
        const std::uint8_t* px = row + x * Src::bytes;
        r = Src::r(px);
        g = Src::g(px);
        b = Src::b(px);
    }
};

struct PlanarReader {
    const std::uint8_t *r, *g, *b;
    void operator()(std::ptrdiff_t x, std::int32_t& rr, std::int32_t& gg, std::int32_t& bb) const {
        rr = r[x];
        gg = g[x];
        bb = b[x];
    }
};

// Pixels [from, to) of one row to Y, Cb, Cr at y[x·DstStride], cb[..], cr[..]
// (planes: stride 1; packed YCbCr: the pixel's byte stride, so byte 3 of a
// four-byte pixel is never touched).
template <const FixedForm& F, int DstStride, class Read>
inline void row444(const Read& read, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr, std::ptrdiff_t from,
                   std::ptrdiff_t to) {
    for (std::ptrdiff_t x = from; x < to; ++x) {
        std::int32_t r, g, b;
        read(x, r, g, b);
        y[x * DstStride] = fixedLuma<F>(r, g, b);
        cb[x * DstStride] = fixedOut<F>(cbSum(F.set, r, g, b) + F.chromaAdd, F.chromaShift);
        cr[x * DstStride] = fixedOut<F>(crSum(F.set, r, g, b) + F.chromaAdd, F.chromaShift);
    }
}

// ---- 4:2:0 -----------------------------------------------------------------------

// Two source rows and their two luma rows; the chroma of block j goes to
// cb[j·cStride] and cr[j·cStride] (P3: stride 1 into the two planes; P2:
// stride 2 into one pair row, cr = cb + 1).
struct RowPair420 {
    const std::uint8_t* src0;
    const std::uint8_t* src1;
    std::uint8_t* y0;
    std::uint8_t* y1;
    std::uint8_t* cb;
    std::uint8_t* cr;
};

// The four pixels of block j (P00, P01, P10, P11), their luma destinations
// and the block sums ΣR, ΣG, ΣB.
struct Block420 {
    std::int32_t r[4], g[4], b[4];
    std::int32_t sr, sg, sb;
    std::uint8_t* y[4];
};

template <class Src>
inline Block420 readBlock420(const RowPair420& p, std::ptrdiff_t j) {
    const std::uint8_t* top = p.src0 + 2 * j * Src::bytes;
    const std::uint8_t* bottom = p.src1 + 2 * j * Src::bytes;
    const std::uint8_t* px[4] = {top, top + Src::bytes, bottom, bottom + Src::bytes};
    Block420 k{{}, {}, {}, 0, 0, 0, {p.y0 + 2 * j, p.y0 + 2 * j + 1, p.y1 + 2 * j, p.y1 + 2 * j + 1}};
    for (int i = 0; i < 4; ++i) {
        k.r[i] = Src::r(px[i]);
        k.g[i] = Src::g(px[i]);
        k.b[i] = Src::b(px[i]);
        k.sr += k.r[i];
        k.sg += k.g[i];
        k.sb += k.b[i];
    }
    return k;
}

// Blocks [from, to) of a row pair in fixed point.
template <class Src, const FixedForm& F, int CStride>
inline void rowPairFixed420(const RowPair420& p, std::ptrdiff_t from, std::ptrdiff_t to) {
    for (std::ptrdiff_t j = from; j < to; ++j) {
        const Block420 k = readBlock420<Src>(p, j);
        for (int i = 0; i < 4; ++i) *k.y[i] = fixedLuma<F>(k.r[i], k.g[i], k.b[i]);
        p.cb[j * CStride] = fixedOut<F>(cbSum(F.set, k.sr, k.sg, k.sb) + F.chromaAdd, F.chromaShift);
        p.cr[j * CStride] = fixedOut<F>(crSum(F.set, k.sr, k.sg, k.sb) + F.chromaAdd, F.chromaShift);
    }
}

// Blocks [from, to) of a row pair in single precision (two-plane layout).
template <class Src, const FloatForm& F>
inline void rowPairFloat420(const RowPair420& p, std::ptrdiff_t from, std::ptrdiff_t to) {
    const FwdCoefs32f& c = F.set;
    for (std::ptrdiff_t j = from; j < to; ++j) {
        const Block420 k = readBlock420<Src>(p, j);
        for (int i = 0; i < 4; ++i) {
            const float r = float(k.r[i]), g = float(k.g[i]), b = float(k.b[i]);
            const bool redFirst = (i == 0) == F.topLeftRedFirst;
            *k.y[i] = floatOut<F>(redFirst ? lumaRedFirst_32f(c, r, g, b) : lumaGreenFirst_32f(c, r, g, b));
        }
        const float sr = float(k.sr), sg = float(k.sg), sb = float(k.sb);
        p.cb[2 * j] = floatOut<F>(chroma_32f(c, F.chromaBlueFirst, c.cbR, c.cbG, c.cbB, sr, sg, sb));
        p.cb[2 * j + 1] = floatOut<F>(chroma_32f(c, F.chromaBlueFirst, c.crR, c.crG, c.crB, sr, sg, sb));
    }
}

// The row-pair driver shared by every 4:2:0 export: row pair i reads source
// rows 2i and 2i + 1, writes luma rows 2i and 2i + 1 and chroma row i; the
// kernel converts the blocks [0, blocks) of one pair.
struct Dest420 {
    std::uint8_t* y;
    std::ptrdiff_t yStep;
    std::uint8_t* cb;
    std::ptrdiff_t cbStep;
    std::uint8_t* cr;  // P2: cb + 1, with cbStep
    std::ptrdiff_t crStep;
};

template <class Kernel>
inline void roiToYCbCr420(const std::uint8_t* src, std::ptrdiff_t srcStep, const Dest420& d, std::ptrdiff_t blocks,
                          std::ptrdiff_t rowPairs, Kernel kernel) {
    for (std::ptrdiff_t i = 0; i < rowPairs; ++i) {
        const RowPair420 p{rowAt(src, 2 * i, srcStep), rowAt(src, 2 * i + 1, srcStep), rowAt(d.y, 2 * i, d.yStep),
                           rowAt(d.y, 2 * i + 1, d.yStep), rowAt(d.cb, i, d.cbStep), rowAt(d.cr, i, d.crStep)};
        kernel(p, blocks);
    }
}

// The named row-pair kernel and driver of vztiRGBToYCbCr420_8u_C3P3R (BT.601,
// packed RGB to Y, Cb, Cr planes).
void rowPairRGBToYCbCr420_8u_C3P3(const RowPair420& p, std::ptrdiff_t blocks);
void roiRGBToYCbCr420_8u_C3P3(const std::uint8_t* src, std::ptrdiff_t srcStep, const Dest420& d,
                              std::ptrdiff_t blocks, std::ptrdiff_t rowPairs);

// Three planes Y, Cb, Cr (CrFirst: Y, Cr, Cb), each with its own step.
template <bool CrFirst>
inline Dest420 destP3(std::uint8_t* const plane[3], const int step[3]) {
    const int cb = CrFirst ? 2 : 1, cr = CrFirst ? 1 : 2;
    return Dest420{plane[0], step[0], plane[cb], step[cb], plane[cr], step[cr]};
}

// A luma plane and one plane of Cb, Cr pairs.
inline Dest420 destP2(std::uint8_t* y, std::ptrdiff_t yStep, std::uint8_t* c, std::ptrdiff_t cStep) {
    return Dest420{y, yStep, c, cStep, c + 1, cStep};
}

}  // namespace vzt
