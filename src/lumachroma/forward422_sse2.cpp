// Vector twin of the RGB C3 to YCbCr 4:2:2 C2 row: 16 pixels (8 pairs) per
// step, exact int32 sums; the rest of the row by the scalar kernel.
#include <emmintrin.h>

#include "lumachroma/forward422.h"
#include "lumachroma/forward_sse2.h"

namespace vzt {

void rowRGBToYCbCr422_8u_C3C2_sse2(const std::uint8_t* src, std::uint8_t* dst, int width) {
    constexpr FwdCoefs c = kBt601Half.set;
    std::ptrdiff_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const sse2::EvenOdd p = sse2::loadRgb16<3, false>(src + 3 * x);
        const sse2::Rgb16 s = sse2::add(p.even, p.odd);
        const __m128i y0 = sse2::fixedSum8<c.yR, c.yG, c.yB, kBt601Half.y0Add, 16>(p.even.r, p.even.g, p.even.b);
        const __m128i y1 = sse2::fixedSum8<c.yR, c.yG, c.yB, kBt601Half.y1Add, 16>(p.odd.r, p.odd.g, p.odd.b);
        const __m128i cb = sse2::fixedSum8<c.cbR, c.cbG, c.cbB, kBt601Half.cbAdd, 17>(s.r, s.g, s.b);
        const __m128i cr = sse2::fixedSum8<c.crR, c.crG, c.crB, kBt601Half.crAdd, 17>(s.r, s.g, s.b);
        // Words (Y0, Cb) and (Y1, Cr) per pair, then the pairs' four-byte slots in order.
        const __m128i yCb = sse2::interleaveBytes(y0, cb);
        const __m128i yCr = sse2::interleaveBytes(y1, cr);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * x), _mm_unpacklo_epi16(yCb, yCr));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * x + 16), _mm_unpackhi_epi16(yCb, yCr));
    }
    rowRGBToYCbCr422_8u_C3C2(src + 3 * x, dst + 2 * x, static_cast<int>(width - x));
}

}  // namespace vzt
