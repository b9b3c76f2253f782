// SSE2 rows of RGB AC4 to packed YCbCr AC4 (byte 3 kept) and of RGB AC4 to
// Y, U, V planes with the alpha copied to a fourth plane.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lumachroma/ac4_sse2.h"
#include "lumachroma/forward.h"
#include "lumachroma/forward_rows_sse2.h"
#include "lumachroma/yuv_sse2.h"

namespace vzt {

// RGB AC4 to packed YCbCr AC4 (byte 3 kept), 4:4:4.
template <const FixedForm& F, class Src>
inline void row444ToAC4_sse2(const PackedReader<Src>& read, std::uint8_t* dst, std::ptrdiff_t n) {
    static_assert(Src::bytes == 4);
    std::ptrdiff_t x = 0;
    for (; x + 16 <= n; x += 16) {
        if constexpr (sse2::Quad444<F, Src::bgr>::applies) {
            for (int k = 0; k < 4; ++k) {
                const __m128i px = sse2::pixelsC4x4<F, Src>(read.row + 4 * (x + 4 * k));
                sse2::storeKeep3x2(dst + 4 * (x + 4 * k), static_cast<std::uint64_t>(_mm_cvtsi128_si64(px)));
                sse2::storeKeep3x2(dst + 4 * (x + 4 * k) + 8,
                                   static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(px, px))));
            }
        } else {
            const sse2::YCbCr16 v = sse2::fixed444x16<F>(sse2::load16(read, x));
            sse2::storeKeep3x16(dst + 4 * x, v.y, v.cb, v.cr);
        }
    }
    row444<F, 4>(read, dst, dst + 1, dst + 2, x, n);
}

namespace yuv {

// RGB AC4 to Y, U, V planes and a copy of the source alpha in the fourth plane.
inline void rowRGBToYUV_8u_AC4P4(RgbAC4In in, PlanarOutN<4> out, ptrdiff_t w) {
    rowFwd444<fwdC3>(in, out, w);
    for (ptrdiff_t x = 0; x < w; ++x) out.p[3][x] = in.p[0][4 * x + 3];
}

inline void rowRGBToYUV_8u_AC4P4_sse2(RgbAC4In in, PlanarOutN<4> out, ptrdiff_t w) {
    rowFwd444Sse2<fwdC3>(in, out, w);
    rowCopyAlpha_sse2(in.p[0], out.p[3], w);
}

}  // namespace yuv

}  // namespace vzt
