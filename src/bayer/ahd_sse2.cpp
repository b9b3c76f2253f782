// SSE2 forms of the AHD homogeneity stage, eight pixels per step, with the
// scalar stage's integers.
//
// Luma and chroma live in 16-bit lanes: for 8-bit estimates Y, Cb, Cr are
// formed with pmullw (the sums wrap, the results fit); for 16-bit ones with
// pmaddwd on samples offset by -32768 and packed back (Y less a constant,
// Cb, Cr ±28672, kept as (Cb, Cr) pairs with their squared norms). Luma
// distances are unsigned 16-bit. Chroma distances |dCb|² + |dCr|² of 8-bit
// estimates reach 57248 and are formed and compared in 16-bit lanes; those
// of 16-bit estimates (|d| up to 57344), up to 3,751,804,928, come from the
// norms and one pmaddwd product as unsigned 32-bit. Unsigned values are
// compared after flipping their sign bit.
//
// A row is done in stretches; the distances of horizontal neighbours are
// formed once per element, each pixel reads its left and right distances
// from there, and a stretch's last vector is moved back to end at its last
// pixel (overlapping lanes are computed twice, alike). The luma/chroma of
// the centre row and its distances to the row above are carried from the
// previous homogeneity row (AhdCarry), so each row's luma/chroma and each
// vertical distance is formed once, in stretches of 1024 to 1031 pixels; rows
// too long for the carry form the three rows' luma/chroma for each stretch
// into local arrays, in stretches of 128 to 135 pixels, small enough for the
// first-level cache. Rows of fewer than eight pixels (regions narrower than
// 6) are left to the scalar stage.
#include <emmintrin.h>

#include "bayer/ahd_kernel.h"

namespace vzt::bayer {
namespace {

struct Lc {
    __m128i y, cb, cr;
};

// Luma/chroma of 8 16-bit estimates: Y, the (Cb, Cr) pairs of pixels 0 .. 3
// and 4 .. 7 in 32-bit lanes, and their squared norms Cb² + Cr² less 2^30
// (see distance16).
struct Lc16 {
    __m128i y, xLo, xHi, nLo, nHi;
};

template <class T>
using LcOf = std::conditional_t<sizeof(T) == 1, Lc, Lc16>;

inline __m128i ld8(const std::uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
inline __m128i ld8(const std::uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// The coefficients as memory operands the compiler may not fold into shifts
// and adds (one pmullw by a constant beats the sequence it would build for
// each coefficient, and keeping nine constants in registers would spill).
alignas(16) const std::int16_t kCoefs8[10][8] = {
    {66, 66, 66, 66, 66, 66, 66, 66},         {129, 129, 129, 129, 129, 129, 129, 129},
    {25, 25, 25, 25, 25, 25, 25, 25},         {-38, -38, -38, -38, -38, -38, -38, -38},
    {-74, -74, -74, -74, -74, -74, -74, -74}, {112, 112, 112, 112, 112, 112, 112, 112},
    {112, 112, 112, 112, 112, 112, 112, 112}, {-94, -94, -94, -94, -94, -94, -94, -94},
    {-18, -18, -18, -18, -18, -18, -18, -18}, {128, 128, 128, 128, 128, 128, 128, 128},
};

inline Lc lumaChroma(__m128i r, __m128i g, __m128i b, std::uint8_t) {
    const __m128i* k = reinterpret_cast<const __m128i*>(kCoefs8);
    asm("" : "+r"(k));
    auto mul = [&](__m128i v, int j) { return _mm_mullo_epi16(v, _mm_load_si128(k + j)); };
    const __m128i half = _mm_load_si128(k + 9);
    const __m128i y = _mm_add_epi16(_mm_add_epi16(mul(r, 0), mul(g, 1)), _mm_add_epi16(mul(b, 2), half));
    const __m128i cb = _mm_add_epi16(_mm_add_epi16(mul(r, 3), mul(g, 4)), _mm_add_epi16(mul(b, 5), half));
    const __m128i cr = _mm_add_epi16(_mm_add_epi16(mul(r, 6), mul(g, 7)), _mm_add_epi16(mul(b, 8), half));
    return {_mm_srli_epi16(y, 8), _mm_srai_epi16(cb, 8), _mm_srai_epi16(cr, 8)};
}

// 16-bit estimates: pmaddwd of the (R, B) pairs and of (G, 1) pairs, the
// rounding term as the coefficient of the 1. The samples are offset by
// -32768 to fit the signed lanes; the chroma rows sum to 0, and the luma
// row's share 220 × 32768 = 28160 × 256 only shifts Y by 28160, which no
// distance sees: Y is kept as Y - 28160 (-28160 .. 28159). Cb and Cr lie in
// -28672 .. 28672, so their squares and products fit pmaddwd. The
// coefficient pairs are memory operands addressed from the instruction
// pointer (pmaddwd by a constant is not rewritten, so unlike for 8-bit
// estimates no register need hold their address).
alignas(16) const std::int16_t kCoefs16[6][8] = {
    {66, 25, 66, 25, 66, 25, 66, 25},         {129, 128, 129, 128, 129, 128, 129, 128},
    {-38, 112, -38, 112, -38, 112, -38, 112}, {-74, 128, -74, 128, -74, 128, -74, 128},
    {112, -18, 112, -18, 112, -18, 112, -18}, {-94, 128, -94, 128, -94, 128, -94, 128},
};

inline Lc16 lumaChroma(__m128i r, __m128i g, __m128i b, std::uint16_t) {
    const __m128i* k = reinterpret_cast<const __m128i*>(kCoefs16);
    const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000)), one = _mm_set1_epi16(1);
    r = _mm_xor_si128(r, bias), g = _mm_xor_si128(g, bias), b = _mm_xor_si128(b, bias);
    const __m128i rbLo = _mm_unpacklo_epi16(r, b), rbHi = _mm_unpackhi_epi16(r, b);
    const __m128i gLo = _mm_unpacklo_epi16(g, one), gHi = _mm_unpackhi_epi16(g, one);
    auto term = [&](int j, __m128i rb, __m128i g1) {
        const __m128i v = _mm_add_epi32(_mm_madd_epi16(rb, _mm_load_si128(k + 2 * j)),
                                        _mm_madd_epi16(g1, _mm_load_si128(k + 2 * j + 1)));
        return _mm_srai_epi32(v, 8);
    };
    auto row = [&](int j) { return _mm_packs_epi32(term(j, rbLo, gLo), term(j, rbHi, gHi)); };
    const __m128i cb = row(1), cr = row(2);
    const __m128i xLo = _mm_unpacklo_epi16(cb, cr), xHi = _mm_unpackhi_epi16(cb, cr);
    const __m128i norm = _mm_set1_epi32(1 << 30);
    return {row(0), xLo, xHi, _mm_sub_epi32(_mm_madd_epi16(xLo, xLo), norm), _mm_sub_epi32(_mm_madd_epi16(xHi, xHi), norm)};
}

template <class T>
inline LcOf<T> lcAt(const T* r, const T* g, const T* b, int k) {
    return lumaChroma(ld8(r + k), ld8(g + k), ld8(b + k), T{});
}

inline __m128i absDiffU16(__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu16(a, b), _mm_subs_epu16(b, a)); }

// A distance of 16-bit estimates: luma and chroma (in two 32-bit halves)
// with their sign bits flipped, so that signed compares order them as
// unsigned.
struct Dist {
    __m128i l, cLo, cHi;
};

// The distance of 16-bit estimates. The chroma distance is
// |p|² + |q|² - 2 p·q of the (Cb, Cr) pairs: with the norms held less 2^30
// each, the sum less 2p·q is the distance less 2^31, which modulo 2^32 is
// the distance (below 2^32) with its sign bit flipped.
inline Dist distance16(const Lc16& p, const Lc16& q) {
    // Luma distances (up to 56319, of signed lumas) are flipped.
    const __m128i l = _mm_xor_si128(_mm_sub_epi16(_mm_max_epi16(p.y, q.y), _mm_min_epi16(p.y, q.y)),
                                    _mm_set1_epi16(static_cast<short>(0x8000)));
    auto chroma = [](__m128i x, __m128i y, __m128i nx, __m128i ny) {
        return _mm_sub_epi32(_mm_add_epi32(nx, ny), _mm_slli_epi32(_mm_madd_epi16(x, y), 1));
    };
    return {l, chroma(p.xLo, q.xLo, p.nLo, q.nLo), chroma(p.xHi, q.xHi, p.nHi, q.nHi)};
}

// For 8-bit estimates, a distance in 16-bit lanes: dCb² and dCr² (at most
// 224²) each fit 16 bits, and so does their sum, which reaches 57248 at most
// (magenta against green; the chroma of any 8-bit triple lies in the hexagon
// of the six saturated colours), flipped for signed compares.
struct Key {
    __m128i l, c;
};

inline Key distance8(const Lc& p, const Lc& q) {
    const __m128i dcb = _mm_sub_epi16(q.cb, p.cb), dcr = _mm_sub_epi16(q.cr, p.cr);
    const __m128i c = _mm_adds_epu16(_mm_mullo_epi16(dcb, dcb), _mm_mullo_epi16(dcr, dcr));
    return {absDiffU16(p.y, q.y), _mm_xor_si128(c, _mm_set1_epi16(static_cast<short>(0x8000)))};
}

// Signed 32-bit maximum and minimum: a ^ b under the mask turns one into
// the other.
inline __m128i max32(__m128i a, __m128i b) {
    const __m128i m = _mm_cmpgt_epi32(a, b);
    return _mm_xor_si128(b, _mm_and_si128(_mm_xor_si128(a, b), m));
}
inline __m128i min32(__m128i a, __m128i b) {
    const __m128i m = _mm_cmpgt_epi32(a, b);
    return _mm_xor_si128(a, _mm_and_si128(_mm_xor_si128(a, b), m));
}

// The thresholds of a pixel from the horizontal estimate's distances to its
// left and right neighbours and the vertical estimate's to those above and
// below: min(max(left, right), max(up, down)) for luma and chroma.
inline Key thresholds(const Key& l, const Key& r, const Key& u, const Key& d) {
    return {_mm_min_epi16(_mm_max_epi16(l.l, r.l), _mm_max_epi16(u.l, d.l)),
            _mm_min_epi16(_mm_max_epi16(l.c, r.c), _mm_max_epi16(u.c, d.c))};
}
inline Dist thresholds(const Dist& l, const Dist& r, const Dist& u, const Dist& d) {
    return {_mm_min_epi16(_mm_max_epi16(l.l, r.l), _mm_max_epi16(u.l, d.l)),
            min32(max32(l.cLo, r.cLo), max32(u.cLo, d.cLo)), min32(max32(l.cHi, r.cHi), max32(u.cHi, d.cHi))};
}

// -1 where the neighbour fails either threshold.
inline __m128i fails(const Key& x, const Key& eps) {
    return _mm_or_si128(_mm_cmpgt_epi16(x.l, eps.l), _mm_cmpgt_epi16(x.c, eps.c));
}
inline __m128i fails(const Dist& x, const Dist& eps) {
    const __m128i c = _mm_packs_epi32(_mm_cmpgt_epi32(x.cLo, eps.cLo), _mm_cmpgt_epi32(x.cHi, eps.cHi));
    return _mm_or_si128(_mm_cmpgt_epi16(x.l, eps.l), c);
}

// homogeneityDiff of 8 pixels from the distances of the horizontal estimate
// (h) and of the vertical one (v) to the left, right, upper and lower
// neighbours: count H - count V = fails V - fails H = (sum of H's -1 masks)
// - (sum of V's), in 16-bit lanes.
template <class D>
inline __m128i homogDiff(const D& hl, const D& hr, const D& hu, const D& hd, const D& vl, const D& vr, const D& vu,
                         const D& vd) {
    const D eps = thresholds(hl, hr, vu, vd);
    auto fail = [&](const D& x) { return fails(x, eps); };
    __m128i diff = _mm_sub_epi16(_mm_add_epi16(fail(hl), fail(hr)), _mm_add_epi16(fail(vu), fail(vd)));
    diff = _mm_add_epi16(diff, _mm_add_epi16(fail(hu), fail(hd)));
    return _mm_sub_epi16(diff, _mm_add_epi16(fail(vl), fail(vr)));
}

inline void storeDiff(std::int8_t* out, __m128i diff) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi16(diff, diff));
}
inline void storeDiff(std::int16_t* out, __m128i diff) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), diff); }

// The two directions' rows of one image row.
template <class T>
struct DirRows {
    const T *r, *g, *b;
};

// A homogeneity row is done in stretches of kChunk to kChunk + 7 pixels;
// rows with the carried rows, which keep only horizontal distances per
// stretch, in stretches of kCarriedChunk to kCarriedChunk + 7, so that
// fewer stretches start and end.
constexpr int kChunk = 128;
constexpr int kChunkElems = kChunk + 16;
constexpr int kCarriedChunk = 1024;

inline __m128i ldu(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void stu(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
// A load known to be at a 16-byte boundary where `aligned`, which the
// compiler may fold into the instruction that uses it.
template <bool aligned>
inline __m128i ldv(const void* p) {
    if constexpr (aligned)
        return _mm_load_si128(static_cast<const __m128i*>(p));
    else
        return ldu(p);
}

// Distances in arrays: luma at l[i], chroma at c[i] (16-bit, 8 per vector;
// 32-bit, the two halves at c[i] and c[i + 4]).
template <bool A = false>
inline Key loadDist(const std::int16_t* l, const std::int16_t* c, int i) {
    return {ldv<A>(l + i), ldv<A>(c + i)};
}
template <bool A = false>
inline Dist loadDist(const std::int16_t* l, const std::int32_t* c, int i) {
    return {ldv<A>(l + i), ldv<A>(c + i), ldv<A>(c + i + 4)};
}
inline void storeDist(std::int16_t* l, std::int16_t* c, int i, const Key& d) { stu(l + i, d.l), stu(c + i, d.c); }
inline void storeDist(std::int16_t* l, std::int32_t* c, int i, const Dist& d) {
    stu(l + i, d.l), stu(c + i, d.cLo), stu(c + i + 4, d.cHi);
}

template <class T>
using DistOf = std::conditional_t<sizeof(T) == 1, Key, Dist>;
template <class T>
inline DistOf<T> distance(const LcOf<T>& p, const LcOf<T>& q) {
    if constexpr (sizeof(T) == 1)
        return distance8(p, q);
    else
        return distance16(p, q);
}

// Luma/chroma of one image row, both directions, in 16-bit arrays S apart
// from one base, element k at index k - off: every address is the base
// plus a constant, so a stretch needs one register per row. 8-bit
// estimates: Y, Cb, Cr of the horizontal estimate, then of the vertical
// one. 16-bit estimates: per direction Y, then the (Cb, Cr) pairs and the
// 32-bit norms, two array slots per element each.
template <class T, int S>
struct LcRowOf {
    static constexpr int kPlanes = sizeof(T) == 1 ? 3 : 5;
    std::int16_t* p;
    int off;
    std::int16_t* at(int dir, int c, int k) const {
        if constexpr (sizeof(T) == 1)
            return p + (3 * dir + c) * S + (k - off);
        else
            return p + (5 * dir + (c == 0 ? 0 : 2 * c - 1)) * S + (c == 0 ? 1 : 2) * (k - off);
    }
    template <bool A = false>
    LcOf<T> get(int dir, int k) const {
        if constexpr (sizeof(T) == 1)
            return {ldv<A>(at(dir, 0, k)), ldv<A>(at(dir, 1, k)), ldv<A>(at(dir, 2, k))};
        else
            return {ldv<A>(at(dir, 0, k)), ldv<A>(at(dir, 1, k)), ldv<A>(at(dir, 1, k) + 8), ldv<A>(at(dir, 2, k)),
                    ldv<A>(at(dir, 2, k) + 8)};
    }
    void put(int dir, int k, const LcOf<T>& x) const {
        if constexpr (sizeof(T) == 1) {
            stu(at(dir, 0, k), x.y), stu(at(dir, 1, k), x.cb), stu(at(dir, 2, k), x.cr);
        } else {
            stu(at(dir, 0, k), x.y), stu(at(dir, 1, k), x.xLo), stu(at(dir, 1, k) + 8, x.xHi);
            stu(at(dir, 2, k), x.nLo), stu(at(dir, 2, k) + 8, x.nHi);
        }
    }
    // The same arrays rebased so that index 0 is element k.
    LcRowOf from(int k) const {
        if constexpr (sizeof(T) == 1)
            return {at(0, 0, k), 0};
        else
            return {p, off - k};
    }
};
template <class T>
using LcRow = LcRowOf<T, kChunkElems>;

// The distances of horizontal neighbours k0 - 1 + i and k0 + i of one
// stretch of up to N + 7 pixels starting at element k0.
template <class T, int N>
struct StretchDists {
    using ChromaElem = typename AhdCarry<T>::ChromaElem;
    static constexpr int kPixels = N;
    alignas(16) std::int16_t dl[2][N + 16];
    alignas(16) ChromaElem dc[2][N + 16];
};

// Local arrays of one stretch starting at element k0: luma/chroma of the
// three rows at elements k0 - 1 + i and the horizontal distances.
template <class T>
struct ChunkRows : StretchDists<T, kChunk> {
    alignas(16) std::int16_t lc[3][2 * LcRow<T>::kPlanes][kChunkElems];  // [up, centre, down]
    LcRow<T> row(int j, int k0) { return {lc[j][0], k0 - 1}; }
};

// Vector starts 0, 8, .. over count >= 8 positions, the last one moved back to
// end at the last position (its lanes are computed twice, alike); f(i,
// moved) with `moved` a type of value true for that last one.
template <class F>
inline void forVectors(int count, F&& f) {
    int i = 0;
    for (; i + 8 <= count; i += 8) f(i, std::false_type{});
    if (i < count) f(count - 8, std::true_type{});
}

// Converts elements from .. from + count - 1 (count >= 8) of an image row's estimates into `to`.
template <class T, int S>
void convertRow(const DirRows<T> (&e)[2], int from, int count, const LcRowOf<T, S>& to) {
    const LcRowOf<T, S> out = to.from(from);
    forVectors(count, [&](int i, auto) {
        for (int dir = 0; dir < 2; ++dir) out.put(dir, i, lcAt(e[dir].r, e[dir].g, e[dir].b, from + i));
    });
}

// Distances of horizontal neighbours of `centre` (rebased to the stretch),
// index i for elements k0 - 1 + i and k0 + i, i = from .. n. aligned: the
// centre row's element k0 lies at a 16-byte boundary; the vectors then start
// at index 0 (the value at index 0 is kept where from is 1).
template <bool aligned, class T, int S, class W>
void horizontalDistances(const LcRowOf<T, S>& centre, int from, int n, W& w) {
    if constexpr (aligned) {
        using ChromaElem = typename AhdCarry<T>::ChromaElem;
        const std::int16_t l0[2] = {w.dl[0][0], w.dl[1][0]};
        const ChromaElem c0[2] = {w.dc[0][0], w.dc[1][0]};
        forVectors(n + 1, [&](int i, auto moved) {
            for (int dir = 0; dir < 2; ++dir)
                storeDist(w.dl[dir], w.dc[dir], i, distance<T>(centre.get(dir, i - 1), centre.template get<!moved>(dir, i)));
        });
        if (from)
            for (int dir = 0; dir < 2; ++dir) w.dl[dir][0] = l0[dir], w.dc[dir][0] = c0[dir];
    } else {
        const LcRowOf<T, S> c = centre.from(from);
        forVectors(n + 1 - from, [&](int i, auto) {
            for (int dir = 0; dir < 2; ++dir)
                storeDist(w.dl[dir] + from, w.dc[dir] + from, i, distance<T>(c.get(dir, i - 1), c.get(dir, i)));
        });
    }
}

// homogeneityDiff of pixels 0 .. n - 1 of a stretch (n >= 8) into out[i]:
// centre(dir, i, moved) the centre row's luma/chroma, down(dir, i) the row
// below's, the horizontal distances in w, up(dir, i, moved) the distances
// to the row above, where `moved` (a type of value true or false) marks the last
// vector moved back over its predecessor; after(dir, i, down, distance)
// receives a direction's row below and its distances to it, after that
// direction's reads of the centre row at pixels i. The distances to the row
// above are read last, so that they need no registers while the row below
// is formed.
template <class T, class Centre, class Down, class Up, class After, class W>
void stretchDiffs(Centre&& centre, Down&& down, int n, const W& w, Up&& up, After&& after,
                  HomogElem<T>* out) {
    auto pixels = [&](int i, auto moved) {
        // Left is the distance of elements k - 1 and k (index i), right that of k and k + 1.
        auto horizontal = [&](int dir, int j) {
            return j ? loadDist(w.dl[dir], w.dc[dir], i + 1) : loadDist<!moved>(w.dl[dir], w.dc[dir], i);
        };
        // 8-bit distances are two vectors each and may be read early.
        constexpr bool early = sizeof(T) == 1;
        DistOf<T> hu{}, vu{};
        if constexpr (early) hu = up(0, i, moved);
        const LcOf<T> dh = down(0, i);
        const DistOf<T> hd = distance<T>(centre(0, i, moved), dh);
        after(0, i, dh, hd);
        if constexpr (early) vu = up(1, i, moved);
        const LcOf<T> dv = down(1, i);
        const DistOf<T> vd = distance<T>(centre(1, i, moved), dv);
        after(1, i, dv, vd);
        if constexpr (!early) hu = up(0, i, moved), vu = up(1, i, moved);
        storeDiff(out + i, homogDiff(horizontal(0, 0), horizontal(0, 1), hu, hd, horizontal(1, 0), horizontal(1, 1), vu, vd));
    };
    for (int i = 0; i + 8 <= n; i += 8) pixels(i, std::false_type{});
    if (n & 7) pixels(n - 8, std::true_type{});
}

// Pixels k0 .. k0 + n - 1 (n >= 8) of a homogeneity row, each image row's
// luma/chroma formed for the stretch: `up` at elements k0 .. k0 + n - 1,
// `centre` at k0 - 1 .. k0 + n, the row below at k0 .. k0 + n - 1; `out` is
// element k0 - 2.
template <class T>
void homogeneityChunk(const DirRows<T> (&u)[2], const DirRows<T> (&c)[2], const DirRows<T> (&d)[2], int k0, int n,
                      HomogElem<T>* out, ChunkRows<T>& w) {
    const LcRow<T> upRow = w.row(0, k0), centreRow = w.row(1, k0), downRow = w.row(2, k0);
    convertRow<T>(u, k0, n, upRow);
    convertRow<T>(c, k0 - 1, n + 2, centreRow);
    convertRow<T>(d, k0, n, downRow);
    const LcRow<T> up = upRow.from(k0), centre = centreRow.from(k0);
    horizontalDistances<false>(centre, 0, n, w);
    const LcRow<T> down = downRow.from(k0);
    stretchDiffs<T>([&](int dir, int i, auto) { return centre.get(dir, i); },
                    [&](int dir, int i) { return down.get(dir, i); }, n, w,
                    [&](int dir, int i, auto) { return distance<T>(centre.get(dir, i), up.get(dir, i)); },
                    [](int, int, const LcOf<T>&, const DistOf<T>&) {}, out);
}

// A homogeneity row with the rows carried from the row above: the centre
// row's luma/chroma and its distances to the row above come from `carry`,
// only the row below is formed; its luma/chroma replace the carried ones
// stretch by stretch, its distances to the centre row go to the other set
// of distances, which the next row reads. Stretch j reads
// the centre row's elements k0 - 1 .. k0 + n before its own are replaced;
// the one left of k0 is then gone, and the horizontal distance that needs
// it is the previous stretch's last one, kept. fresh: the carry holds
// nothing yet, so the centre row and the distances to the row above are
// formed first.
template <class T>
void homogeneityCarried(const DirRows<T> (&u)[2], const DirRows<T> (&c)[2], const DirRows<T> (&d)[2], int kEnd,
                        HomogElem<T>* out, ChunkRows<T>& w, StretchDists<T, kCarriedChunk>& h, AhdCarry<T>& carry,
                        bool fresh) {
    using Carried = LcRowOf<T, AhdCarry<T>::kStride>;
    constexpr int kLead = AhdCarry<T>::kLead;
    const Carried centreRow{carry.lc[0], -kLead};
    auto stretches = [&](int size, auto&& f) {
        for (int k0 = 2, n; k0 < kEnd; k0 += n) {
            n = kEnd - k0 >= size + 8 ? size : kEnd - k0;
            f(k0, n);
        }
    };
    if (fresh) carry.upSet = 0;
    auto& upL = carry.dl[carry.upSet];
    auto& upC = carry.dc[carry.upSet];
    auto& downL = carry.dl[carry.upSet ^ 1];
    auto& downC = carry.dc[carry.upSet ^ 1];
    carry.upSet ^= 1;
    if (fresh) {
        convertRow<T>(c, 1, kEnd, centreRow);
        stretches(kChunk, [&](int k0, int n) {
            const LcRow<T> upRow = w.row(0, k0);
            convertRow<T>(u, k0, n, upRow);
            const Carried centre = centreRow.from(k0);
            const LcRow<T> up = upRow.from(k0);
            for (int dir = 0; dir < 2; ++dir)
                forVectors(n, [&](int i, auto) {
                    storeDist(upL[dir] + kLead + k0, upC[dir] + kLead + k0, i, distance<T>(centre.get(dir, i), up.get(dir, i)));
                });
        });
    }
    stretches(kCarriedChunk, [&](int k0, int n) {
        const bool first = k0 == 2, last = k0 + n == kEnd;
        const Carried centre = centreRow.from(k0);
        if (!first)
            for (int dir = 0; dir < 2; ++dir)
                h.dl[dir][0] = h.dl[dir][kCarriedChunk], h.dc[dir][0] = h.dc[dir][kCarriedChunk];
        horizontalDistances<true>(centre, first ? 0 : 1, n, h);
        // Each vector replaces its centre row by the row below; a last vector
        // moved back over its predecessor reads its own from copies at
        // kSave, made before.
        const int tail = n - 8;
        const bool overlap = (n & 7) != 0;
        constexpr int kSave = AhdCarry<T>::kSave;
        if (overlap)
            for (int dir = 0; dir < 2; ++dir) centreRow.put(dir, kSave, centre.get(dir, tail));
        stretchDiffs<T>([&](int dir, int i, auto moved) {
                            return moved ? centreRow.template get<true>(dir, kSave) : centre.template get<true>(dir, i);
                        },
                        [&, r0 = d[0].r + k0, g0 = d[0].g + k0, b0 = d[0].b + k0, r1 = d[1].r + k0, g1 = d[1].g + k0,
                         b1 = d[1].b + k0](int dir, int i) { return dir ? lcAt(r1, g1, b1, i) : lcAt(r0, g0, b0, i); },
                        n, h,
                        [&](int dir, int i, auto moved) {
                            return loadDist<!moved>(upL[dir] + kLead + k0, upC[dir] + kLead + k0, i);
                        },
                        [&](int dir, int i, const LcOf<T>& dn, const DistOf<T>& dist) {
                            centre.put(dir, i, dn);
                            storeDist(downL[dir] + kLead + k0, downC[dir] + kLead + k0, i, dist);
                        },
                        out + k0 - 2);
        // The outer elements 1 and kEnd of the row below (read only by
        // horizontal distances), in vectors whose other lanes rewrite the
        // values just stored.
        for (int dir = 0; dir < 2; ++dir) {
            if (first) centreRow.put(dir, 1, lcAt(d[dir].r, d[dir].g, d[dir].b, 1));
            if (last) centreRow.put(dir, kEnd - 7, lcAt(d[dir].r, d[dir].g, d[dir].b, kEnd - 7));
        }
    });
}

}  // namespace

template <class T>
void rowHomogeneityAHD_sse2(const AhdRow<T>& up, const AhdRow<T>& row, const AhdRow<T>& dn, int width,
                            HomogElem<T>* out, AhdCarry<T>* carry, bool fresh) {
    // Element k = column + 3: pixels 2 .. width + 3, reading elements 1 .. width + 4.
    const int kEnd = width + 4;
    if (kEnd - 2 < 8) {
        rowHomogeneityAHD<T>(up, row, dn, -1, width + 1, out);
        return;
    }
    const DirRows<T> u[2] = {{up.rH, up.gH, up.bH}, {up.rV, up.gV, up.bV}};
    const DirRows<T> c[2] = {{row.rH, row.gH, row.bH}, {row.rV, row.gV, row.bV}};
    const DirRows<T> d[2] = {{dn.rH, dn.gH, dn.bH}, {dn.rV, dn.gV, dn.bV}};
    ChunkRows<T> w;
    if (carry != nullptr && kEnd + 1 <= AhdCarry<T>::kElems) {
        StretchDists<T, kCarriedChunk> h;
        homogeneityCarried<T>(u, c, d, kEnd, out, w, h, *carry, fresh);
        return;
    }
    for (int k0 = 2, n; k0 < kEnd; k0 += n) {
        n = kEnd - k0 >= kChunk + 8 ? kChunk : kEnd - k0;
        homogeneityChunk<T>(u, c, d, k0, n, out + k0 - 2, w);
    }
}

template void rowHomogeneityAHD_sse2<std::uint8_t>(const AhdRow<std::uint8_t>&, const AhdRow<std::uint8_t>&,
                                                   const AhdRow<std::uint8_t>&, int, HomogElem<std::uint8_t>*,
                                                   AhdCarry<std::uint8_t>*, bool);
template void rowHomogeneityAHD_sse2<std::uint16_t>(const AhdRow<std::uint16_t>&, const AhdRow<std::uint16_t>&,
                                                    const AhdRow<std::uint16_t>&, int, HomogElem<std::uint16_t>*,
                                                    AhdCarry<std::uint16_t>*, bool);

}  // namespace vzt::bayer
