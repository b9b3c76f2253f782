// The per-pixel fixed-point formulas of the luma–chroma conversions, in their
// scalar reference form. Kernels of every shape (4:4:4, pairs, row pairs,
// two-plane, 4:1:1) reach these; vector twins must give the same bits.
#pragma once

#include <cstdint>

#include "lumachroma/coefs.h"

namespace vzt {

// Weighted sums of one pixel before the add constant and the shift.
constexpr std::int32_t lumaSum(const FwdCoefs& c, std::int32_t r, std::int32_t g, std::int32_t b) {
    return c.yR * r + c.yG * g + c.yB * b;
}
constexpr std::int32_t cbSum(const FwdCoefs& c, std::int32_t r, std::int32_t g, std::int32_t b) {
    return c.cbR * r + c.cbG * g + c.cbB * b;
}
constexpr std::int32_t crSum(const FwdCoefs& c, std::int32_t r, std::int32_t g, std::int32_t b) {
    return c.crR * r + c.crG * g + c.crB * b;
}

// Unsaturated R, G, B of one luma–chroma pixel: (terms + K) >> 16 with an
// arithmetic shift. Saturate with clampTable8u or sat8 (the same byte).
struct Rgb32 {
    std::int32_t r, g, b;
};

constexpr Rgb32 inversePixel(const InvCoefs& c, const InvRounding& k, std::int32_t y, std::int32_t cb,
                             std::int32_t cr) {
    const std::int32_t yt = c.gY * (y - c.lumaOffset);
    const std::int32_t u = cb - 128, v = cr - 128;
    return Rgb32{asr(yt + c.rCr * v + k.r, 16), asr(yt + c.gCb * u + c.gCr * v + k.g, 16),
                 asr(yt + c.bCb * u + k.b, 16)};
}

}  // namespace vzt
