// The analog-YUV per-pixel formulas (set coefYuvFwd forward, coefYuvInv and
// coefYuvInvB inverse) in their scalar reference form. Every YUV kernel,
// scalar or vector, computes exactly these values.
#pragma once

#include <cstdint>

#include "lumachroma/coefs.h"
#include "lumachroma/pixel.h"

namespace vzt::yuv {

// Luma sum L of one pixel: the three Y multipliers sum to 65536, so L lies in
// 0 .. 255·65536 and a gray pixel v gives exactly v·65536.
constexpr std::int32_t lumaSum(std::int32_t r, std::int32_t g, std::int32_t b) {
    return coefYuvFwd.yR * r + coefYuvFwd.yG * g + coefYuvFwd.yB * b;
}

constexpr std::uint8_t lumaRounded(std::int32_t l) { return static_cast<std::uint8_t>((l + 0x8000) >> 16); }
constexpr std::uint8_t lumaTruncated(std::int32_t l) { return static_cast<std::uint8_t>(l >> 16); }
constexpr std::uint8_t luma(std::int32_t l, bool truncate) { return truncate ? lumaTruncated(l) : lumaRounded(l); }

struct Uv {
    std::uint8_t u, v;
};

// Chroma of a group of 2^(shift − 16) pixels with sums sb (B), sr (R) and sl
// (L). The differences B − Y and R − Y are first rounded to integers with the
// kernel's constant k, then scaled by the U and V multipliers; U cannot leave
// 2..253, V saturates.
constexpr Uv chroma(std::int32_t sb, std::int32_t sr, std::int32_t sl, std::int32_t k, int shift) {
    const std::int32_t du = asr(sb * 65536 - sl + k, 16);
    const std::int32_t dv = asr(sr * 65536 - sl + k, 16);
    return Uv{static_cast<std::uint8_t>(128 + asr(du * coefYuvFwd.u, shift)),
              clampTable8u[128 + asr(dv * coefYuvFwd.v, shift)]};
}

struct Rgb8 {
    std::uint8_t r, g, b;
};

// R, G, B of one YUV pixel with the set's multipliers and per-channel rounding
// terms (0x8000 rounds, 0 floors), saturated to bytes.
constexpr Rgb8 inverse(const InvCoefs& c, const InvRounding& k, std::int32_t y, std::int32_t u, std::int32_t v) {
    const Rgb32 p = inversePixel(c, k, y, u, v);
    return Rgb8{clampTable8u[p.r], clampTable8u[p.g], clampTable8u[p.b]};
}

// Per-channel rounding of the inverse conversions.
inline constexpr InvRounding roundAll{0x8000, 0x8000, 0x8000};
inline constexpr InvRounding floorAll{0, 0, 0};
inline constexpr InvRounding roundRB{0x8000, 0, 0x8000};  // G floored
inline constexpr InvRounding roundB{0, 0, 0x8000};        // R and G floored

}  // namespace vzt::yuv
