// SSE2 row kernels of the YUV conversions (4:2:0 row pairs, 4:2:2 and 4:4:4 rows).
//
// Forward. Y of each pixel is fixedSum8 of the luma multipliers. For a group
// (a 2×2 block, a pair or one pixel) with sums SR, SG, SB and luma sum SL,
// dU = (SB·65536 − SL + k) >> 16 is one exact fixedSum8 (multipliers −yR,
// −yG, 65536 − yB), dV likewise; both fit int16. (dU·32244) >> 16 is
// _mm_mulhi_epi16, and as dV·57475 = dV·(57475 − 65536) + dV·65536, the high
// half of dV·57475 is mulhi(dV, 57475 − 65536) + dV. U and V are shifted by
// 2, 1 or 0 more, offset by 128 and packed with unsigned saturation, which
// is the clamp of V (U never leaves 2..253).
//
// Inverse. The shared inverse core gives R, G, B of 8 pixels from luma terms
// and chroma terms. 4:2:0 and 4:2:2 rows are computed as even and odd pixels:
// each chroma sample's terms are computed once and serve both columns of its
// pair (4:2:0: in both rows of the pair).
#include "lumachroma/yuv_sse2.h"

#include <emmintrin.h>

#include "lumachroma/ac4_sse2.h"
#include "lumachroma/forward_sse2.h"
#include "lumachroma/inverse_sse2.h"

namespace vzt::yuv {
namespace {

using sse2::EvenOdd;
using sse2::Rgb16;

// ---- pixel access of the row views ------------------------------------------

inline EvenOdd load16(const RgbC3In& v, ptrdiff_t x) { return sse2::loadRgb16<3, false>(v.p[0] + 3 * x); }
inline EvenOdd load16(const BgrAC4In& v, ptrdiff_t x) { return sse2::loadRgb16<4, true>(v.p[0] + 4 * x); }
inline EvenOdd load16(const RgbAC4In& v, ptrdiff_t x) { return sse2::loadRgb16<4, false>(v.p[0] + 4 * x); }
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
inline PlanarOutN<4> shifted(PlanarOutN<4> v, ptrdiff_t x) { return shiftedPlanes(v, x); }

// A 4:2:2 view moved right by x pixels (x even): chroma by x/2 samples.
template <class View>
inline View shifted422(View v, ptrdiff_t x) {
    v.p[0] += x;
    v.p[1] += x / 2;
    v.p[2] += x / 2;
    return v;
}
inline YuvC2In shifted422(YuvC2In v, ptrdiff_t x) {
    v.p[0] += 2 * x;
    return v;
}
inline YuvC2Out shifted422(YuvC2Out v, ptrdiff_t x) {
    v.p[0] += 2 * x;
    return v;
}

template <class T>
inline Pair420<T> shifted(Pair420<T> p, ptrdiff_t x) {
    return Pair420<T>{p.y0 + x, p.y1 + x, p.u + x / 2, p.v + x / 2};
}

inline __m128i loadu(const u8* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void storeu(u8* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// AC4 (RgbAC4Out and YuvAC4Out): byte 3 kept.
inline void store16(const RgbAC4Out& d, ptrdiff_t x, __m128i c0, __m128i c1, __m128i c2) {
    sse2::storeKeep3x16(d.p[0] + 4 * x, c0, c1, c2);
}
// Four planes: the alpha plane is written by the caller.
inline void store16(const PlanarOutN<4>& d, ptrdiff_t x, __m128i c0, __m128i c1, __m128i c2) {
    storeu(d.p[0] + x, c0);
    storeu(d.p[1] + x, c1);
    storeu(d.p[2] + x, c2);
}
inline void store16(const PlanarOut& d, ptrdiff_t x, __m128i r, __m128i g, __m128i b) {
    storeu(d.p[0] + x, r);
    storeu(d.p[1] + x, g);
    storeu(d.p[2] + x, b);
}
inline void store16(const RgbC3Out& d, ptrdiff_t x, const sse2::Rgb16EO& p) {
    sse2::storeC3x16<RgbOrder::rgb>(d.p[0] + 3 * x, p);
}
inline void store16(const BgrC3Out& d, ptrdiff_t x, const sse2::Rgb16EO& p) {
    sse2::storeC3x16<RgbOrder::bgr>(d.p[0] + 3 * x, p);
}
inline void store16(const RgbC4Out& d, ptrdiff_t x, const sse2::Rgb16EO& p) {
    sse2::storeC4x16<RgbOrder::rgb>(d.p[0] + 4 * x, p, _mm_set1_epi8(static_cast<char>(d.alpha)));
}
inline void store16(const PlanarOut& d, ptrdiff_t x, const sse2::Rgb16EO& p) {
    sse2::storePlanes16(d.p[0] + x, d.p[1] + x, d.p[2] + x, p);
}
inline void storel(u8* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
inline __m128i loadl(const u8* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

// 16 Y bytes and the U, V bytes of their 8 pairs (low 8 bytes) into a 4:2:2 row.
inline void store422(const PlanarOut& d, ptrdiff_t x, __m128i y, __m128i u, __m128i v) {
    storeu(d.p[0] + x, y);
    storel(d.p[1] + x / 2, u);
    storel(d.p[2] + x / 2, v);
}
inline void store422(const YuvC2Out& d, ptrdiff_t x, __m128i y, __m128i u, __m128i v) {
    const __m128i uv = _mm_unpacklo_epi8(u, v);  // U0 V0 U1 V1 ..
    storeu(d.p[0] + 2 * x, _mm_unpacklo_epi8(y, uv));
    storeu(d.p[0] + 2 * x + 16, _mm_unpackhi_epi8(y, uv));
}

// Y, U, V of the even and of the odd pixels of 16 pixels (int16 lanes; Y and
// U in 0..255, V not yet limited) into a 4:4:4 row.
template <class Out>
inline void storeEvenOdd16(const Out& out, ptrdiff_t x, const Rgb16& even, const Rgb16& odd) {
    store16(out, x, sse2::interleaveBytes(even.r, odd.r), sse2::interleaveBytes(even.g, odd.g),
            sse2::interleaveBytes(sse2::limit16(even.b, 0, 255), sse2::limit16(odd.b, 0, 255)));
}
// Packed three-byte rows straight from the even/odd lanes (three unzip rounds
// instead of the byte interleave and four); its saturating packs limit V.
inline void storeEvenOdd16(const YuvC3Out& out, ptrdiff_t x, const Rgb16& even, const Rgb16& odd) {
    sse2::interleaveEvenOdd3x16(even, odd, out.p[0] + 3 * x);
}

// Three channels of 16 pixels of a packed four-byte 4:4:4 YUV row, as bytes.
struct Bytes16x3 {
    __m128i c0, c1, c2;
};
inline Bytes16x3 loadBytes16(const YuvAC4In& v, ptrdiff_t x) {
    Bytes16x3 b;
    sse2::deinterleave4x16(v.p[0] + 4 * x, b.c0, b.c1, b.c2);
    return b;
}

// 16 pixels of a 4:4:4 YUV row as the 16-bit lanes of each channel's even
// pixels (e) and odd pixels (o).
inline void load444EO(const YuvC3In& v, ptrdiff_t x, __m128i* e, __m128i* o) { sse2::loadC3x16EO(v.p[0] + 3 * x, e, o); }
inline void load444EO(const PlanarIn& v, ptrdiff_t x, __m128i* e, __m128i* o) {
    sse2::loadPlanes16EO(v.p[0] + x, v.p[1] + x, v.p[2] + x, e, o);
}

// Y of the even and of the odd pixels of 16 pixels of a 4:2:2 row and the
// U, V of their 8 pairs, all as 16-bit lanes (lane j belongs to pair j).
struct Yuv422x16 {
    __m128i ye, yo, u, v;
};
inline Yuv422x16 load422(const PlanarIn& s, ptrdiff_t x) {
    const __m128i zero = _mm_setzero_si128();
    Yuv422x16 r;
    sse2::evenOddBytes(loadu(s.p[0] + x), r.ye, r.yo);
    r.u = _mm_unpacklo_epi8(loadl(s.p[1] + x / 2), zero);
    r.v = _mm_unpacklo_epi8(loadl(s.p[2] + x / 2), zero);
    return r;
}
inline Yuv422x16 load422(const YuvC2In& s, ptrdiff_t x) {
    __m128i c[4];  // Y0 U Y1 V
    sse2::groupBytes4x8(s.p[0] + 2 * x, c);
    return Yuv422x16{c[0], c[2], c[1], c[3]};
}

// ---- forward arithmetic ---------------------------------------------------------

// The rounded differences of 8 groups, (S·65536 − SL + k) >> 16 for S = SB
// (dU) or SR (dV): one exact fixedSum8 each, with the luma multipliers negated
// and 65536 added to the channel's own.
template <std::int32_t K>
inline __m128i diffU(const Rgb16& s) {
    return sse2::fixedSum8<-coefYuvFwd.yR, -coefYuvFwd.yG, 65536 - coefYuvFwd.yB, K, 16>(s.r, s.g, s.b);
}
template <std::int32_t K>
inline __m128i diffV(const Rgb16& s) {
    return sse2::fixedSum8<65536 - coefYuvFwd.yR, -coefYuvFwd.yG, -coefYuvFwd.yB, K, 16>(s.r, s.g, s.b);
}

// 128 + ((d·m) >> Shift) of 8 int16 differences (not yet saturated):
// _mm_mulhi_epi16 gives (d·m) >> 16 exactly, the other Shift − 16 bits
// follow. The V multiplier exceeds int16, so it enters as m − 65536 and d is
// added back to the high half.
template <int Shift>
inline __m128i scaled(__m128i highHalf) {
    static_assert(Shift >= 16);
    return _mm_add_epi16(_mm_srai_epi16(highHalf, Shift - 16), _mm_set1_epi16(128));
}
template <int Shift>
inline __m128i scaledU(__m128i d) {
    static_assert(coefYuvFwd.u < 32768);
    return scaled<Shift>(_mm_mulhi_epi16(d, _mm_set1_epi16(static_cast<std::int16_t>(coefYuvFwd.u))));
}
template <int Shift>
inline __m128i scaledV(__m128i d) {
    static_assert(coefYuvFwd.v > 32767 && coefYuvFwd.v < 65536);
    const __m128i m = _mm_set1_epi16(static_cast<std::int16_t>(coefYuvFwd.v - 65536));
    return scaled<Shift>(_mm_add_epi16(_mm_mulhi_epi16(d, m), d));
}

template <bool Truncate>
inline __m128i luma8(const Rgb16& px) {
    constexpr std::int32_t add = Truncate ? 0 : 0x8000;
    return sse2::fixedSum8<coefYuvFwd.yR, coefYuvFwd.yG, coefYuvFwd.yB, add, 16>(px.r, px.g, px.b);
}
template <bool Truncate>
inline __m128i luma16(const EvenOdd& px) {
    return sse2::interleaveBytes(luma8<Truncate>(px.even), luma8<Truncate>(px.odd));
}

// U and V of 8 groups with sums s over 2^(Shift − 16) pixels, as int16
// lanes: U unsaturated (it stays in 2..253), V not yet limited.
template <std::int32_t K, int Shift>
inline void groupChroma(const Rgb16& s, __m128i& u, __m128i& v) {
    u = scaledU<Shift>(diffU<K>(s));
    v = scaledV<Shift>(diffV<K>(s));
}

// R, G, B of 16 pixels from their Y bytes and the chroma terms of their 8 pairs.
template <class Core>
inline sse2::Rgb16EO rgbOfPairs16(__m128i y, const sse2::Chroma16& c) {
    __m128i ye, yo;
    sse2::evenOddBytes(y, ye, yo);
    return Core::combine16(ye, yo, c, c);
}

}  // namespace

template <Fwd420 V, class In>
void rowPairFwd420Sse2(In r0, In r1, Pair420<u8> o, ptrdiff_t w) {
    ptrdiff_t x = 0;
    for (; x + 16 <= w; x += 16) {
        const EvenOdd a = load16(r0, x), b = load16(r1, x);
        storeu(o.y0 + x, luma16<V.truncY>(a));
        storeu(o.y1 + x, luma16<V.truncY>(b));
        __m128i u, v;
        groupChroma<V.k, 18>(sse2::add(sse2::add(a.even, a.odd), sse2::add(b.even, b.odd)), u, v);  // 8 blocks
        storel(o.u + x / 2, _mm_packus_epi16(u, u));
        storel(o.v + x / 2, _mm_packus_epi16(v, v));
    }
    rowPairFwd420<V>(shifted(r0, x), shifted(r1, x), shifted(o, x), w - x);
}

template <Inv V, class Out>
void rowPairInv420Sse2(Out d0, Out d1, Pair420<const u8> in, ptrdiff_t w) {
    using Core = sse2::InverseSse2<V.set, V.k>;
    const __m128i zero = _mm_setzero_si128();
    ptrdiff_t x = 0;
    for (; x + 16 <= w; x += 16) {
        const sse2::Chroma16 c =
            Core::chroma8(_mm_unpacklo_epi8(loadl(in.u + x / 2), zero), _mm_unpacklo_epi8(loadl(in.v + x / 2), zero));
        for (int row = 0; row < 2; ++row) store16(row ? d1 : d0, x, rgbOfPairs16<Core>(loadu((row ? in.y1 : in.y0) + x), c));
    }
    rowPairInv420<V>(shifted(d0, x), shifted(d1, x), shifted(in, x), w - x);
}

template <Fwd422 V, class In, class Out>
void rowFwd422Sse2(In in, Out out, ptrdiff_t w) {
    ptrdiff_t x = 0;
    for (; x + 16 <= w; x += 16) {
        const EvenOdd a = load16(in, x);
        __m128i u, v;
        groupChroma<V.kPair, 17>(sse2::add(a.even, a.odd), u, v);  // 8 pairs
        store422(out, x, luma16<false>(a), _mm_packus_epi16(u, u), _mm_packus_epi16(v, v));
    }
    rowFwd422<V>(shifted(in, x), shifted422(out, x), w - x);
}

template <Fwd444 V, class In, class Out>
void rowFwd444Sse2(In in, Out out, ptrdiff_t w) {
    ptrdiff_t x = 0;
    for (; x + 16 <= w; x += 16) {
        const EvenOdd a = load16(in, x);
        Rgb16 even{luma8<false>(a.even), {}, {}}, odd{luma8<false>(a.odd), {}, {}};
        groupChroma<V.k, 16>(a.even, even.g, even.b);
        groupChroma<V.k, 16>(a.odd, odd.g, odd.b);
        storeEvenOdd16(out, x, even, odd);
    }
    rowFwd444<V>(shifted(in, x), shifted(out, x), w - x);
}

template <Inv V, class In, class Out>
void rowInv422Sse2(In in, Out out, ptrdiff_t w) {
    using Core = sse2::InverseSse2<V.set, V.k>;
    ptrdiff_t x = 0;
    for (; x + 16 <= w; x += 16) {
        const Yuv422x16 s = load422(in, x);
        const sse2::Chroma16 c = Core::chroma8(s.u, s.v);
        store16(out, x, Core::combine16(s.ye, s.yo, c, c));
    }
    rowInv422<V>(shifted422(in, x), shifted(out, x), w - x);
}

template <Inv V, class In, class Out>
void rowInv444Sse2(In in, Out out, ptrdiff_t w) {
    using Core = sse2::InverseSse2<V.set, V.k>;
    ptrdiff_t x = 0;
    for (; x + 16 <= w; x += 16) {
        if constexpr (requires(__m128i* e) { load444EO(in, x, e, e); }) {
            __m128i e[3], o[3];
            load444EO(in, x, e, o);
            store16(out, x, Core::pixels16EO(e[0], o[0], e[1], o[1], e[2], o[2]));
        } else {
            // Byte 3 of the AC4 destination is kept: its store takes pixel order.
            const Bytes16x3 s = loadBytes16(in, x);
            __m128i r, g, b;
            Core::pixels16(s.c0, s.c1, s.c2, r, g, b);
            store16(out, x, r, g, b);
        }
    }
    rowInv444<V>(shifted(in, x), shifted(out, x), w - x);
}

template void rowPairFwd420Sse2<fwd420, RgbC3In>(RgbC3In, RgbC3In, Pair420<u8>, ptrdiff_t);
template void rowPairFwd420Sse2<fwd420, PlanarIn>(PlanarIn, PlanarIn, Pair420<u8>, ptrdiff_t);
template void rowPairFwd420Sse2<fwd420Trunc, BgrAC4In>(BgrAC4In, BgrAC4In, Pair420<u8>, ptrdiff_t);
template void rowPairInv420Sse2<invRB, RgbC3Out>(RgbC3Out, RgbC3Out, Pair420<const u8>, ptrdiff_t);
template void rowPairInv420Sse2<invRB, PlanarOut>(PlanarOut, PlanarOut, Pair420<const u8>, ptrdiff_t);
template void rowPairInv420Sse2<invAll, RgbC4Out>(RgbC4Out, RgbC4Out, Pair420<const u8>, ptrdiff_t);
template void rowPairInv420Sse2<invFloor, BgrC3Out>(BgrC3Out, BgrC3Out, Pair420<const u8>, ptrdiff_t);
template void rowFwd422Sse2<fwd422C2, RgbC3In, YuvC2Out>(RgbC3In, YuvC2Out, ptrdiff_t);
template void rowFwd422Sse2<fwd422C3P3, RgbC3In, PlanarOut>(RgbC3In, PlanarOut, ptrdiff_t);
template void rowFwd422Sse2<fwd422P3, PlanarIn, PlanarOut>(PlanarIn, PlanarOut, ptrdiff_t);
template void rowFwd444Sse2<fwdC3, RgbC3In, PlanarOut>(RgbC3In, PlanarOut, ptrdiff_t);
template void rowFwd444Sse2<fwdC3, RgbC3In, YuvC3Out>(RgbC3In, YuvC3Out, ptrdiff_t);
template void rowFwd444Sse2<fwdC3, PlanarIn, PlanarOut>(PlanarIn, PlanarOut, ptrdiff_t);
template void rowFwd444Sse2<fwdC3, RgbAC4In, PlanarOutN<4>>(RgbAC4In, PlanarOutN<4>, ptrdiff_t);
template void rowFwd444Sse2<fwdAC4, RgbAC4In, YuvAC4Out>(RgbAC4In, YuvAC4Out, ptrdiff_t);
template void rowInv422Sse2<invAll, YuvC2In, RgbC3Out>(YuvC2In, RgbC3Out, ptrdiff_t);
template void rowInv422Sse2<invRB, PlanarIn, PlanarOut>(PlanarIn, PlanarOut, ptrdiff_t);
template void rowInv422Sse2<invRBLoneFloor, PlanarIn, RgbC3Out>(PlanarIn, RgbC3Out, ptrdiff_t);
template void rowInv422Sse2<invFloor, PlanarIn, RgbC4Out>(PlanarIn, RgbC4Out, ptrdiff_t);
template void rowInv444Sse2<invB, YuvC3In, RgbC3Out>(YuvC3In, RgbC3Out, ptrdiff_t);
template void rowInv444Sse2<invAll, YuvC3In, RgbC4Out>(YuvC3In, RgbC4Out, ptrdiff_t);
template void rowInv444Sse2<invBRB, PlanarIn, RgbC3Out>(PlanarIn, RgbC3Out, ptrdiff_t);
template void rowInv444Sse2<invBRB, PlanarIn, PlanarOut>(PlanarIn, PlanarOut, ptrdiff_t);
template void rowInv444Sse2<invRB, YuvAC4In, RgbAC4Out>(YuvAC4In, RgbAC4Out, ptrdiff_t);

}  // namespace vzt::yuv
