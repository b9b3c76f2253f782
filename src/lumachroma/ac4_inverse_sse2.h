// SSE2 row of packed YCbCr AC4 to packed RGB/BGR AC4 (byte 3 kept).
#pragma once

#include <emmintrin.h>

#include "lumachroma/ac4_sse2.h"
#include "lumachroma/forward_sse2.h"
#include "lumachroma/inverse_rows.h"
#include "lumachroma/inverse_sse2.h"

namespace vzt {

// Packed YCbCr AC4 to packed RGB/BGR AC4 (byte 3 neither read nor written).
template <InvCoefs C, InvRounding K, RgbOrder O>
inline void rowYCbCrAC4ToAC4_sse2(const std::uint8_t* src, std::uint8_t* dst, int n) {
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        __m128i y, cb, cr, r, g, b;
        sse2::deinterleave4x16(src + 4 * x, y, cb, cr);
        sse2::InverseSse2<C, K>::pixels16(y, cb, cr, r, g, b);
        if constexpr (O == RgbOrder::rgb)
            sse2::storeKeep3x16(dst + 4 * x, r, g, b);
        else
            sse2::storeKeep3x16(dst + 4 * x, b, g, r);
    }
    const PackedRgbOut<O, AlphaRule::keep> d{dst, 0};
    rowInverse<C, K>(Packed444<4>{src}, &d, x, n);
}

}  // namespace vzt
