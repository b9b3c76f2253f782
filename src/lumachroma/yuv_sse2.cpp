// SSE2 row-pair kernels of the YUV 4:2:0 conversions.
//
// Forward. Y of each pixel is fixedSum8 of the luma multipliers. For a 2×2
// block with sums SR, SG, SB and luma sum SL, dU = (SB·65536 − SL + k) >> 16
// is one exact fixedSum8 (multipliers −yR, −yG, 65536 − yB), dV likewise;
// both fit int16. (dU·32244) >> 18 is _mm_mulhi_epi16 and a shift by 2, and
// dV·57475 = dV·(57475 − 65536) + dV·65536 gives the high half of dV·57475
// as mulhi(dV, 57475 − 65536) + dV. U and V are offset by 128 and packed
// with unsigned saturation, which is the clamp of V (U never leaves 2..253).
//
// Inverse. The shared inverse core gives R, G, B of 8 pixels from luma terms
// and chroma terms; each chroma sample's terms are computed once and spread
// over its two columns, and serve both rows of the pair.
#include "lumachroma/yuv_sse2.h"

#include <emmintrin.h>

#include "lumachroma/forward_sse2.h"
#include "lumachroma/inverse_sse2.h"

namespace vzt::yuv {
namespace {

using sse2::EvenOdd;
using sse2::Rgb16;

// ---- pixel access of the row views ------------------------------------------

inline EvenOdd load16(const RgbC3In& v, ptrdiff_t x) { return sse2::loadRgb16<3, false>(v.p[0] + 3 * x); }
inline EvenOdd load16(const BgrAC4In& v, ptrdiff_t x) { return sse2::loadRgb16<4, true>(v.p[0] + 4 * x); }
inline EvenOdd load16(const PlanarIn& v, ptrdiff_t x) { return sse2::loadPlanes16(v.p[0] + x, v.p[1] + x, v.p[2] + x); }

// The view moved right by x pixels.
template <int Bytes, int I0, int I1, int I2>
inline PackedIn<Bytes, I0, I1, I2> shifted(PackedIn<Bytes, I0, I1, I2> v, ptrdiff_t x) {
    v.p[0] += Bytes * x;
    return v;
}
template <int Bytes, int I0, int I1, int I2, bool A>
inline PackedOut<Bytes, I0, I1, I2, A> shifted(PackedOut<Bytes, I0, I1, I2, A> v, ptrdiff_t x) {
    v.p[0] += Bytes * x;
    return v;
}
template <class View>
inline View shiftedPlanes(View v, ptrdiff_t x) {
    for (auto& p : v.p) p += x;
    return v;
}
inline PlanarIn shifted(PlanarIn v, ptrdiff_t x) { return shiftedPlanes(v, x); }
inline PlanarOut shifted(PlanarOut v, ptrdiff_t x) { return shiftedPlanes(v, x); }

template <class T>
inline Pair420<T> shifted(Pair420<T> p, ptrdiff_t x) {
    return Pair420<T>{p.y0 + x, p.y1 + x, p.u + x / 2, p.v + x / 2};
}

inline __m128i loadu(const u8* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void storeu(u8* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

inline void store16(const RgbC3Out& d, ptrdiff_t x, __m128i r, __m128i g, __m128i b) {
    sse2::storeC3x16<RgbOrder::rgb>(d.p[0] + 3 * x, r, g, b);
}
inline void store16(const BgrC3Out& d, ptrdiff_t x, __m128i r, __m128i g, __m128i b) {
    sse2::storeC3x16<RgbOrder::bgr>(d.p[0] + 3 * x, r, g, b);
}
inline void store16(const RgbC4Out& d, ptrdiff_t x, __m128i r, __m128i g, __m128i b) {
    sse2::storeC4x16<RgbOrder::rgb>(d.p[0] + 4 * x, r, g, b, _mm_set1_epi8(static_cast<char>(d.alpha)));
}
inline void store16(const PlanarOut& d, ptrdiff_t x, __m128i r, __m128i g, __m128i b) {
    storeu(d.p[0] + x, r);
    storeu(d.p[1] + x, g);
    storeu(d.p[2] + x, b);
}

// ---- forward arithmetic ---------------------------------------------------------

// The rounded differences of 8 blocks, (S·65536 − SL + k) >> 16 for S = SB
// (dU) or SR (dV), each one fixedSum8 with the luma multipliers negated and
// 65536 added to the channel's own.
template <std::int32_t K>
inline __m128i diffU(const Rgb16& s) {
    return sse2::fixedSum8<-coefYuvFwd.yR, -coefYuvFwd.yG, 65536 - coefYuvFwd.yB, K, 16>(s.r, s.g, s.b);
}
template <std::int32_t K>
inline __m128i diffV(const Rgb16& s) {
    return sse2::fixedSum8<65536 - coefYuvFwd.yR, -coefYuvFwd.yG, -coefYuvFwd.yB, K, 16>(s.r, s.g, s.b);
}

// 128 + ((d·m) >> 18) of 8 int16 differences (not yet saturated):
// _mm_mulhi_epi16 gives (d·m) >> 16 exactly, two more bits follow. The V
// multiplier exceeds int16, so it enters as m − 65536 and d is added back.
inline __m128i scaledU(__m128i d) {
    static_assert(coefYuvFwd.u < 32768);
    const __m128i p = _mm_mulhi_epi16(d, _mm_set1_epi16(static_cast<std::int16_t>(coefYuvFwd.u)));
    return _mm_add_epi16(_mm_srai_epi16(p, 2), _mm_set1_epi16(128));
}
inline __m128i scaledV(__m128i d) {
    static_assert(coefYuvFwd.v > 32767 && coefYuvFwd.v < 65536);
    const __m128i p = _mm_add_epi16(_mm_mulhi_epi16(d, _mm_set1_epi16(static_cast<std::int16_t>(coefYuvFwd.v - 65536))), d);
    return _mm_add_epi16(_mm_srai_epi16(p, 2), _mm_set1_epi16(128));
}

template <bool Truncate>
inline __m128i luma16(const EvenOdd& px) {
    constexpr std::int32_t add = Truncate ? 0 : 0x8000;
    const __m128i even = sse2::fixedSum8<coefYuvFwd.yR, coefYuvFwd.yG, coefYuvFwd.yB, add, 16>(px.even.r, px.even.g, px.even.b);
    const __m128i odd = sse2::fixedSum8<coefYuvFwd.yR, coefYuvFwd.yG, coefYuvFwd.yB, add, 16>(px.odd.r, px.odd.g, px.odd.b);
    return sse2::interleaveBytes(even, odd);
}

}  // namespace

template <Fwd420 V, class In>
void rowPairFwd420Sse2(In r0, In r1, Pair420<u8> o, ptrdiff_t w) {
    ptrdiff_t x = 0;
    for (; x + 16 <= w; x += 16) {
        const EvenOdd a = load16(r0, x), b = load16(r1, x);
        storeu(o.y0 + x, luma16<V.truncY>(a));
        storeu(o.y1 + x, luma16<V.truncY>(b));
        const Rgb16 s = sse2::add(sse2::add(a.even, a.odd), sse2::add(b.even, b.odd));  // 8 block sums
        const __m128i u = scaledU(diffU<V.k>(s));
        const __m128i v = scaledV(diffV<V.k>(s));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o.u + x / 2), _mm_packus_epi16(u, u));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o.v + x / 2), _mm_packus_epi16(v, v));
    }
    rowPairFwd420<V>(shifted(r0, x), shifted(r1, x), shifted(o, x), w - x);
}

template <Inv V, class Out>
void rowPairInv420Sse2(Out d0, Out d1, Pair420<const u8> in, ptrdiff_t w) {
    using Core = sse2::InverseSse2<V.set, V.k>;
    const __m128i zero = _mm_setzero_si128();
    ptrdiff_t x = 0;
    for (; x + 16 <= w; x += 16) {
        const __m128i u = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in.u + x / 2)), zero);
        const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in.v + x / 2)), zero);
        sse2::ChromaTerms lo, hi, c0, c1, c2, c3;  // c0..c3: pixels 0..3, 4..7, 8..11, 12..15
        Core::chroma8(u, v, lo, hi);
        sse2::spreadPairs(lo, c0, c1);
        sse2::spreadPairs(hi, c2, c3);
        for (int row = 0; row < 2; ++row) {
            const __m128i y = loadu((row ? in.y1 : in.y0) + x);
            __m128i yl0, yh0, yl1, yh1, r0, g0, b0, r1, g1, b1;
            Core::luma8(_mm_unpacklo_epi8(y, zero), yl0, yh0);
            Core::luma8(_mm_unpackhi_epi8(y, zero), yl1, yh1);
            Core::combine8(yl0, yh0, c0, c1, r0, g0, b0);
            Core::combine8(yl1, yh1, c2, c3, r1, g1, b1);
            store16(row ? d1 : d0, x, _mm_packus_epi16(r0, r1), _mm_packus_epi16(g0, g1), _mm_packus_epi16(b0, b1));
        }
    }
    rowPairInv420<V>(shifted(d0, x), shifted(d1, x), shifted(in, x), w - x);
}

template void rowPairFwd420Sse2<fwd420, RgbC3In>(RgbC3In, RgbC3In, Pair420<u8>, ptrdiff_t);
template void rowPairFwd420Sse2<fwd420, PlanarIn>(PlanarIn, PlanarIn, Pair420<u8>, ptrdiff_t);
template void rowPairFwd420Sse2<fwd420Trunc, BgrAC4In>(BgrAC4In, BgrAC4In, Pair420<u8>, ptrdiff_t);
template void rowPairInv420Sse2<invRB, RgbC3Out>(RgbC3Out, RgbC3Out, Pair420<const u8>, ptrdiff_t);
template void rowPairInv420Sse2<invRB, PlanarOut>(PlanarOut, PlanarOut, Pair420<const u8>, ptrdiff_t);
template void rowPairInv420Sse2<invAll, RgbC4Out>(RgbC4Out, RgbC4Out, Pair420<const u8>, ptrdiff_t);
template void rowPairInv420Sse2<invFloor, BgrC3Out>(BgrC3Out, BgrC3Out, Pair420<const u8>, ptrdiff_t);

}  // namespace vzt::yuv
