// Luma–chroma coefficient sets, the fixed-point rules they share and the
// 8-bit clamp table. Multipliers are Q16 integers (units of 2^-16).
#pragma once

#include <array>
#include <cstdint>

namespace vzt {

// RGB to luma–chroma: Y, Cb (or U) and Cr (or V) from R, G, B.
struct FwdCoefs {
    std::int32_t yR, yG, yB;
    std::int32_t cbR, cbG, cbB;
    std::int32_t crR, crG, crB;
};

// BT.601, studio range: Y +16, chroma +128.
inline constexpr FwdCoefs coefBt601Fwd{16843, 33030, 6423, -9699, -19071, 28770, 28770, -24117, -4653};
// BT.709, studio range (variant word 709CSC): Y +16, chroma +128.
inline constexpr FwdCoefs coefBt709Fwd{11993, 40239, 4063, -6619, -22151, 28770, 28770, -26149, -2621};
// BT.709, full range (variant word 709HDTV): no luma offset, chroma +128.
inline constexpr FwdCoefs coefBt709FullFwd{13959, 46858, 4719, -7668, -25821, 33489, 33489, -30409, -3080};

// Analog YUV: Y from R, G, B; U = u × (B − Y), V = v × (R − Y); U and V +128.
struct YuvFwdCoefs {
    std::int32_t yR, yG, yB;
    std::int32_t u, v;
};
inline constexpr YuvFwdCoefs coefYuvFwd{19595, 38470, 7471, 32244, 57475};

// Luma–chroma to RGB, with c = Cb − 128 and d = Cr − 128 (U and V for YUV):
//   R = gY·(Y − lumaOffset) + rCr·d
//   G = gY·(Y − lumaOffset) + gCb·c + gCr·d
//   B = gY·(Y − lumaOffset) + bCb·c
struct InvCoefs {
    std::int32_t gY, rCr, gCb, gCr, bCb;
    std::int32_t lumaOffset;
};

// The four BT.601 sets differ in the last place and are not interchangeable.
inline constexpr InvCoefs coefBt601Inv{76284, 104595, -25690, -53281, 132186, 16};
inline constexpr InvCoefs coefBt601InvB{76282, 104593, -25689, -53279, 132184, 16};
inline constexpr InvCoefs coefBt601InvC{76294, 104595, -25625, -53281, 132186, 16};
inline constexpr InvCoefs coefBt601InvD{76309, 104597, -25675, -53279, 132201, 16};
inline constexpr InvCoefs coefBt709Inv{76284, 117506, -13959, -34996, 138609, 16};
inline constexpr InvCoefs coefBt709FullInv{65536, 100925, -11993, -30081, 119013, 0};
inline constexpr InvCoefs coefYuvInv{65536, 74711, -25821, -38076, 133169, 0};
inline constexpr InvCoefs coefYuvInvB{65536, 74710, -25820, -38075, 133168, 0};

// Rounding terms of the inverse sum (R, G, B).
struct InvRounding {
    std::int32_t r, g, b;
};
inline constexpr InvRounding roundHalfUp{32768, 32768, 32768};
inline constexpr InvRounding roundDown{0, 0, 0};
// Rounded down, less one when the sum lies just above a multiple of 65536.
inline constexpr InvRounding roundSmallNegative{-57, -14, -13};

// Single-precision forward sets of the two-plane 4:2:0 conversions. Chroma is
// computed from the R, G, B sums of a 2×2 block: ((sums) + 512) × 0.25 + 0.5.
struct FwdCoefs32f {
    float yR, yG, yB, yAdd;
    float cbR, cbG, cbB;
    float crR, crG, crB;
    float blockAdd, blockScale, roundAdd;
};
inline constexpr FwdCoefs32f coefBt601Fwd_32f{0.257f, 0.504f, 0.098f, 16.5f, -0.148f, -0.291f, 0.439f,
                                              0.439f, -0.368f, -0.071f, 512.0f, 0.25f, 0.5f};
// Results are limited to 0..255 before truncation.
inline constexpr FwdCoefs32f coefBt709FullFwd_32f{0.2126f, 0.7152f, 0.0722f, 16.5f, -0.1146f, -0.3854f, 0.5f,
                                                  0.5f, -0.4542f, -0.0458f, 512.0f, 0.25f, 0.5f};

// Fixed-point add constants of the forward sums (offset and rounding folded).
inline constexpr std::int32_t kLumaStudioAdd = 16 * 65536 + 32768;  // 0x108000
inline constexpr std::int32_t kLumaFullAdd = 32768;                 // 0x8000
inline constexpr std::int32_t kChromaAdd = 128 * 65536 + 32768;     // 0x808000

// Arithmetic right shift: division by 2^s rounded toward minus infinity
// (guaranteed for negative values since C++20).
constexpr std::int32_t asr(std::int32_t v, int s) { return v >> s; }

// Saturation to 0..255 by two comparisons; gives the same byte as clampTable8u.
constexpr std::uint8_t sat8(std::int32_t v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// clampTable8u: 394 zeros, 0..255, then 374 bytes of 255. Users index it from
// entry 0 (clampTable8u) with a signed intermediate in -394..629.
inline constexpr int kClampTableZeros = 394;
inline constexpr int kClampTableSize = 1024;

constexpr std::array<std::uint8_t, kClampTableSize> makeClampTable8u() {
    std::array<std::uint8_t, kClampTableSize> t{};
    for (int i = 0; i < kClampTableSize; ++i) t[i] = sat8(i - kClampTableZeros);
    return t;
}
inline constexpr std::array<std::uint8_t, kClampTableSize> clampTable8uStorage = makeClampTable8u();
inline constexpr const std::uint8_t* clampTable8u = clampTable8uStorage.data() + kClampTableZeros;
inline constexpr int kClampMinIndex = -kClampTableZeros;
inline constexpr int kClampMaxIndex = kClampTableSize - kClampTableZeros - 1;  // 629

}  // namespace vzt
