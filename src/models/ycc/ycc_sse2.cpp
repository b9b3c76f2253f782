// SSE2 twins of the 8u Photo YCC rows, bit-identical to rowYCC: 16 pixels a
// step split into the even and the odd pixels (int16 lanes), every term of
// the integer formulas formed exactly by fixedSum8 (madds in int32, then the
// arithmetic shift), the Q16 gains by _mm_mulhi_epi16 (the floor of the
// product over 65536, as the scalar >> 16), and the saturating packs as the
// clamp of the inverse. AC4 destinations keep byte 3 of every pixel. The
// scalar row finishes the last width mod 16 pixels.
#include <emmintrin.h>

#include "lumachroma/ac4_sse2.h"
#include "lumachroma/forward_sse2.h"
#include "models/ycc/ycc_rows.h"

namespace vzt::models {

namespace {

using sse2::fixedSum8;
using sse2::Rgb16;

// Y, C1, C2 of 8 pixels. With d = 4898·R + 9617·G + 1867·B:
// 16384·B − d and 16384·R − d are themselves weighted sums of R, G, B.
inline Rgb16 rgbToYcc8(const Rgb16& p) {
    const __m128i d = fixedSum8<4898, 9617, 1867, 0, 10>(p.r, p.g, p.b);
    const __m128i b = fixedSum8<-4898, -9617, 16384 - 1867, 0, 10>(p.r, p.g, p.b);
    const __m128i r = fixedSum8<16384 - 4898, -9617, -1867, 0, 10>(p.r, p.g, p.b);
    return Rgb16{_mm_mulhi_epi16(d, _mm_set1_epi16(2921)),
                 _mm_add_epi16(_mm_mulhi_epi16(b, _mm_set1_epi16(1789)), _mm_set1_epi16(156)),
                 _mm_add_epi16(_mm_mulhi_epi16(r, _mm_set1_epi16(2178)), _mm_set1_epi16(137))};
}

// R, G, B of 8 pixels before saturation (-346..565). G's 16·5564·Y enters
// as 65536·Y, added after the shift, plus 23488·Y in the sum.
inline Rgb16 yccToRgb8(const Rgb16& p) {
    const __m128i y = p.r, c1 = p.g, c2 = p.b;
    const __m128i r = fixedSum8<5564, 0, 7460, -1022020, 12>(y, c1, c2);
    const __m128i b = fixedSum8<5564, 9084, 0, -1417104, 12>(y, c1, c2);
    const __m128i a8 = fixedSum8<0, 9084, 0, -1417104, 8>(y, c1, c2);
    const __m128i b8 = fixedSum8<0, 0, 7460, -1022020, 8>(y, c1, c2);
    const __m128i g = _mm_add_epi16(fixedSum8<16 * 5564 - 65536, -794, -2084, 0, 16>(y, a8, b8), y);
    return Rgb16{r, g, b};
}

// The saturated bytes of 8 even and 8 odd int16 lanes, in pixel order.
inline __m128i pixelOrder(__m128i even, __m128i odd) {
    const __m128i eo = _mm_packus_epi16(even, odd);
    return _mm_unpacklo_epi8(eo, _mm_srli_si128(eo, 8));
}

template <int Channels, Rgb16 (*Convert)(const Rgb16&)>
void row8(const Vzt8u* s, Vzt8u* d, int width) {
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const sse2::EvenOdd p = sse2::loadRgb16<Channels, false>(s + Channels * x);
        const Rgb16 even = Convert(p.even), odd = Convert(p.odd);
        if constexpr (Channels == 3)
            sse2::interleaveEvenOdd3x16(even, odd, d + 3 * x);
        else
            sse2::storeKeep3x16(d + 4 * x, pixelOrder(even.r, odd.r), pixelOrder(even.g, odd.g),
                                pixelOrder(even.b, odd.b));
    }
}

}  // namespace

template <int Channels>
void rowRGBToYCC_8u_sse2(const Vzt8u* s, Vzt8u* d, int width) {
    row8<Channels, rgbToYcc8>(s, d, width);
    const int done = width & ~15;
    rowYCC<ycc::RGBToYCC_8u, Channels>(s + Channels * done, d + Channels * done, width - done);
}

template <int Channels>
void rowYCCToRGB_8u_sse2(const Vzt8u* s, Vzt8u* d, int width) {
    row8<Channels, yccToRgb8>(s, d, width);
    const int done = width & ~15;
    rowYCC<ycc::YCCToRGB_8u, Channels>(s + Channels * done, d + Channels * done, width - done);
}

template void rowRGBToYCC_8u_sse2<3>(const Vzt8u*, Vzt8u*, int);
template void rowRGBToYCC_8u_sse2<4>(const Vzt8u*, Vzt8u*, int);
template void rowYCCToRGB_8u_sse2<3>(const Vzt8u*, Vzt8u*, int);
template void rowYCCToRGB_8u_sse2<4>(const Vzt8u*, Vzt8u*, int);

}  // namespace vzt::models
