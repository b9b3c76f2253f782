// Sampling and layout conversions between the 8-bit luma–chroma formats:
// every byte written is a copy of one byte read.
//
// A side of a conversion (source or destination) is one of three layouts —
// packed 4:2:2 groups, three planes, or a luma plane with a plane of chroma
// pairs — at one sampling (4:2:2, 4:2:0, 4:1:1). Each side is turned into
// three views (luma, Cb, Cr): a first sample, a row step and the byte
// distance between neighbouring samples of one row. The conversion is then
// strided byte copies between the views, by the chroma rule of the two
// samplings; the exports are table entries over one driver (sampling.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "frame/checks.h"
#include "frame/rows.h"
#include "vztkl.h"

namespace vzt::sampling {

enum class Sub { s422, s420, s411 };

// Byte positions of Y0, Cb and Cr in a four-byte packed 4:2:2 group; Y1 is
// two bytes after Y0.
struct GroupOrder {
    int y, cb, cr;
};
inline constexpr GroupOrder orderYCbCr{0, 1, 3};  // Y0 Cb Y1 Cr
inline constexpr GroupOrder orderYCrCb{0, 3, 1};  // Y0 Cr Y1 Cb
inline constexpr GroupOrder orderCbYCr{1, 0, 2};  // Cb Y0 Cr Y1

enum class Kind { packed, planes, pairs };

// The three views of one side: luma, Cb and Cr.
template <class T>
struct Views {
    Plane<T> y, cb, cr;
};

// The addresses of one row of each view.
template <class T>
struct Rows {
    T* y;
    T* cb;
    T* cr;
};

// Packed 4:2:2: one plane of four-byte groups.
// What a side's kernels need to know at compile time: its layout, sampling,
// which chroma component comes first, and the byte distances between
// neighbouring luma and chroma samples of a row.
template <Kind K, Sub S, bool CbFirst, int YStride, int CStride>
struct SideTraits {
    static constexpr Kind kind = K;
    static constexpr Sub sub = S;
    static constexpr bool cbFirst = CbFirst;
    static constexpr int yStride = YStride, cStride = CStride;
};

// cbFirst: the chroma byte that comes first in a group.
template <GroupOrder O, class T>
struct Packed : SideTraits<Kind::packed, Sub::s422, (O.cb < O.cr), 2, 4> {
    static constexpr GroupOrder order = O;

    T* p;
    int step;

    Packed(T* p_, int step_) : p(p_), step(step_) {}
    void nulls(Checks& c) const { c.notNull(p); }
    void planes(Checks&) const {}
    Views<T> views() const { return {plane(p + O.y, step), plane(p + O.cb, step), plane(p + O.cr, step)}; }
};

// Three planes Y, C1, C2 with a step each; C1 is Cb when CbFirst.
template <Sub S, bool CbFirst, class T>
struct Planes : SideTraits<Kind::planes, S, CbFirst, 1, 1> {

    T* const* p;
    const int* step;

    Planes(T* const* p_, const int* step_) : p(p_), step(step_) {}

    void nulls(Checks& c) const { c.notNull(p, step); }
    void planes(Checks& c) const { c.planes(p, 3); }
    Views<T> views() const {
        const int cb = CbFirst ? 1 : 2, cr = 3 - cb;
        return {plane(p[0], step[0]), plane(p[cb], step[cb]), plane(p[cr], step[cr])};
    }
};

// A luma plane and a plane of interleaved chroma pairs (Cb Cr when CbFirst).
template <Sub S, bool CbFirst, class T>
struct Pairs : SideTraits<Kind::pairs, S, CbFirst, 1, 2> {

    T* py;
    int yStep;
    T* pc;
    int cStep;

    Pairs(T* py_, int yStep_, T* pc_, int cStep_) : py(py_), yStep(yStep_), pc(pc_), cStep(cStep_) {}

    void nulls(Checks& c) const { c.notNull(py, pc); }
    void planes(Checks&) const {}
    Views<T> views() const {
        return {plane(py, yStep), plane(pc + (CbFirst ? 0 : 1), cStep), plane(pc + (CbFirst ? 1 : 0), cStep)};
    }
};

// ---------------------------------------------------------------------------
// Scalar kernels: the definition of every conversion.

// d[i·DS] = s[i·SS] for i < n.
template <int SS, int DS>
inline void copySamples(const Vzt8u* s, Vzt8u* d, std::ptrdiff_t n) {
    for (std::ptrdiff_t i = 0; i < n; ++i) d[i * DS] = s[i * SS];
}

// n luma samples of one row.
template <class S, class D>
inline void rowLuma(const Vzt8u* s, Vzt8u* d, std::ptrdiff_t n) {
    copySamples<S::yStride, D::yStride>(s, d, n);
}

// n samples of each chroma component of one row, column for column.
template <class S, class D>
inline void rowChroma(const Rows<const Vzt8u>& s, const Rows<Vzt8u>& d, std::ptrdiff_t n) {
    copySamples<S::cStride, D::cStride>(s.cb, d.cb, n);
    copySamples<S::cStride, D::cStride>(s.cr, d.cr, n);
}

// One row of lumaN luma and chromaN chroma samples, column for column.
template <class S, class D>
inline void rowSample(const Rows<const Vzt8u>& s, const Rows<Vzt8u>& d, std::ptrdiff_t lumaN, std::ptrdiff_t chromaN) {
    rowLuma<S, D>(s.y, d.y, lumaN);
    rowChroma<S, D>(s, d, chromaN);
}

// The chroma rules between 4:1:1 and the other samplings, one destination
// chroma row of q 4:1:1 samples per call (both components).

// 4:2:2 to 4:1:1: the first pixel pair of each group of four, C411(j) = C422(2j).
template <class S, class D>
inline void rowChroma422To411(const Rows<const Vzt8u>& s, const Rows<Vzt8u>& d, std::ptrdiff_t q) {
    copySamples<2 * S::cStride, D::cStride>(s.cb, d.cb, q);
    copySamples<2 * S::cStride, D::cStride>(s.cr, d.cr, q);
}

// 4:1:1 to 4:2:2: both pairs of a group, C422(2j) = C422(2j+1) = C411(j).
template <class S, class D>
inline void rowChroma411To422(const Rows<const Vzt8u>& s, const Rows<Vzt8u>& d, std::ptrdiff_t q) {
    for (const auto& [from, to] : {std::pair{s.cb, d.cb}, std::pair{s.cr, d.cr}}) {
        copySamples<S::cStride, 2 * D::cStride>(from, to, q);
        copySamples<S::cStride, 2 * D::cStride>(from, to + D::cStride, q);
    }
}

// 4:1:1 rows 2i (s0) and 2i+1 (s1) to 4:2:0 row i: C420(i, 2j + k) = C411(2i + k, j).
template <class S, class D>
inline void rowChroma411To420(const Rows<const Vzt8u>& s0, const Rows<const Vzt8u>& s1, const Rows<Vzt8u>& d,
                              std::ptrdiff_t q) {
    for (const auto& [a, b, to] : {std::tuple{s0.cb, s1.cb, d.cb}, std::tuple{s0.cr, s1.cr, d.cr}}) {
        copySamples<S::cStride, 2 * D::cStride>(a, to, q);
        copySamples<S::cStride, 2 * D::cStride>(b, to + D::cStride, q);
    }
}

// 4:2:0 row i to 4:1:1 row 2i + k (k = parity): C411(2i + k, j) = C420(i, 2j + k).
template <class S, class D>
inline void rowChroma420To411(const Rows<const Vzt8u>& s, const Rows<Vzt8u>& d, std::ptrdiff_t q, int parity) {
    copySamples<2 * S::cStride, D::cStride>(s.cb + parity * S::cStride, d.cb, q);
    copySamples<2 * S::cStride, D::cStride>(s.cr + parity * S::cStride, d.cr, q);
}

// A whole row of 4·q luma samples and the chroma of a 4:2:2 ⇄ 4:1:1 rule
// (the rows of a packed side carry both).
template <class S, class D>
inline void rowSample422To411(const Rows<const Vzt8u>& s, const Rows<Vzt8u>& d, std::ptrdiff_t q) {
    rowLuma<S, D>(s.y, d.y, 4 * q);
    rowChroma422To411<S, D>(s, d, q);
}
template <class S, class D>
inline void rowSample411To422(const Rows<const Vzt8u>& s, const Rows<Vzt8u>& d, std::ptrdiff_t q) {
    rowLuma<S, D>(s.y, d.y, 4 * q);
    rowChroma411To422<S, D>(s, d, q);
}

}  // namespace vzt::sampling
