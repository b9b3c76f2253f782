// AHD demosaicing kernel, one template over the sample type (8u, 16u) and
// the layout of the region origin (cfaPhase 0..3) that serves all eight
// phase kernels.
//
// The kernel streams the region through four row stages over the caller's
// work buffer of 30 rows: green estimates three rows ahead of the output row,
// colour estimates two, homogeneity one, then the vote and output. Region
// row r keeps its greens in greenRing slot (r + 3) mod 5 (rows greenV,
// greenH) and its colours in colorRing slot (r + 2) mod 4 (rows redV, redH,
// blueV, blueH); the fifth row of that slot holds the homogeneityDiff of
// row r - 1. Element k of an estimate row is region column k - 3 (0 ..
// width + 5), element k of a homogeneity row region column k - 1.
//
// Stages (per row r; D is H or V; >> is an arithmetic shift):
//   green:  at a red/blue site, t1 = (2s - f - g) >> 2, t2 = (a + b) >> 1,
//           clamped between the two green neighbours a, b along D (f, g the
//           next samples of the site's own colour); the row's samples are
//           also copied into its own colour's rows.
//   colour: at a green site, ((c1 - gD1) + (c2 - gD2)) >> 1 + s over the
//           two neighbours of each colour (left/right for the row's colour,
//           up/down for the other); at a red/blue site the other colour is
//           (sum of 4 diagonal differences) >> 2 + gD; clamped to the range.
//   homogeneity: luma/chroma (BT.601 × 256, +128, >> 8) of both estimates;
//           thresholds epsL = min(max LH(left,right), max LV(up,down)), epsC
//           alike on squared chroma distances (64-bit for 16u); the number of
//           neighbours within both thresholds, H minus V.
//   vote:   the 3×3 sum of homogeneityDiff; > 0 horizontal, < 0 vertical,
//           0 repeats the row's previous choice (horizontal at its start).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "bayer/bayer_common.h"

namespace vzt::bayer {

template <class T>
using HomogElem = std::conditional_t<sizeof(T) == 1, std::int8_t, std::int16_t>;

template <class T>
inline constexpr int sampleMax = sizeof(T) == 1 ? 255 : 65535;

// The six estimate rows of one image row and the homogeneity row kept in
// its colour slot (which holds the homogeneityDiff of the row above).
template <class T>
struct AhdRow {
    T *gH, *gV, *rH, *rV, *bH, *bV;
    HomogElem<T>* homog;
};

// Arguments and set-up of one kernel call.
template <class T>
struct AhdFrame {
    const T* pSrc;
    std::ptrdiff_t srcStep;  // bytes
    int x0, y0, width, height;
    int lastColumn, lastRow;
    T* greenV[5];
    T* greenH[5];
    T *redV[4], *redH[4], *blueV[4], *blueH[4];
    HomogElem<T>* homog[4];

    static int mod(int v, int m) { return ((v % m) + m) % m; }
    AhdRow<T> row(int r) const {
        const int g = mod(r + 3, 5), c = mod(r + 2, 4);
        return {greenH[g], greenV[g], redH[c], redV[c], blueH[c], blueV[c], homog[c]};
    }
    // The homogeneity row of region row r (kept in the slot of r + 1).
    HomogElem<T>* homogOf(int r) const { return homog[mod(r + 3, 4)]; }
    const T* srcRow(std::int64_t imageRow) const { return rowAt(pSrc, reflect(imageRow, lastRow), srcStep); }
};

template <class T>
inline T clampSample(int v) {
    return static_cast<T>(v < 0 ? 0 : v > sampleMax<T> ? sampleMax<T> : v);
}

// Green along one direction at a red or blue site: s the site, a and b its
// green neighbours, f and g the next samples of its own colour.
inline int ahdDirectionalGreen(int s, int a, int b, int f, int g) {
    const int v = ((2 * s - f - g) >> 2) + ((a + b) >> 1);
    const int lo = std::min(a, b), hi = std::max(a, b);
    return v < lo ? lo : v > hi ? hi : v;
}

// ---- green stage -----------------------------------------------------------

// SSE2 forms of the stages (ahd_sse2.cpp, ahd_stages_sse2.cpp): each covers
// whole vectors of a range and returns where it stopped.
template <class T, bool e0Green>
int rowGreenAHD_sse2(const AhdFrame<T>& f, const T* const rows[5], int kFrom, int kTo, T* gH, T* gV);
template <class T, bool redRow, bool e0Green>
int rowColorAHD_sse2(const AhdFrame<T>& f, const AhdRow<T>& up, const AhdRow<T>& row, const AhdRow<T>& dn, int kFrom);
template <class T>
int rowVoteAHD_sse2(const HomogElem<T>* hu, const HomogElem<T>* hc, const HomogElem<T>* hd, const AhdRow<T>& row,
                    int width, int& vote, T* dst);
template <class T>
struct AhdCarry;
template <class T>
void rowHomogeneityAHD_sse2(const AhdRow<T>& up, const AhdRow<T>& row, const AhdRow<T>& dn, int width,
                            HomogElem<T>* out, AhdCarry<T>* carry, bool fresh);

// Green of both estimates of region row r at elements 0 .. width + 5, and the
// row's samples into its own colour's H and V rows. e0Green: element 0 is a
// green site.
template <class T, bool redRow, bool e0Green, bool simd>
void rowGreenAHD(const AhdFrame<T>& f, int r, const AhdRow<T>& row) {
    const int n = f.width + 6, xBase = f.x0 - 3;
    const std::int64_t Y = std::int64_t{f.y0} + r;  // up to lastRow + 5
    const T* rows[5];
    for (int j = 0; j < 5; ++j) rows[j] = f.srcRow(Y - 2 + j);
    T* ownH = redRow ? row.rH : row.bH;
    T* ownV = redRow ? row.rV : row.bV;
    // Elements whose column lies inside the image read it directly. Columns
    // and their distances to the last are formed in 64 bits: they pass
    // INT_MAX in an image of nearly INT_MAX columns.
    const std::int64_t lastColumn = f.lastColumn;
    auto inRow = [&](std::int64_t k) { return static_cast<int>(std::clamp<std::int64_t>(k, 0, n)); };
    const int kIn0 = inRow(-xBase), kIn1 = std::max(inRow(lastColumn + 1 - xBase), kIn0);
    auto col = [&](int k) { return (k >= kIn0 && k < kIn1) ? xBase + k : reflect(std::int64_t{xBase} + k, f.lastColumn); };
    for (int k = 0; k < kIn0; ++k) store(ownH + k, load(rows[2] + col(k)));
    std::memcpy(ownH + kIn0, rows[2] + xBase + kIn0, sizeof(T) * static_cast<std::size_t>(kIn1 - kIn0));
    for (int k = kIn1; k < n; ++k) store(ownH + k, load(rows[2] + col(k)));
    std::memcpy(ownV, ownH, sizeof(T) * static_cast<std::size_t>(n));
    auto hs = [&](int k) -> int { return load(rows[2] + col(k)); };
    auto elems = [&](int k0, int k1) {
        for (int k = k0; k < k1; ++k) {
            const int s = load(ownH + k);
            const bool isGreen = ((k & 1) == 0) == e0Green;
            if (isGreen) {
                store(row.gH + k, static_cast<T>(s));
                store(row.gV + k, static_cast<T>(s));
            } else {
                const int X = col(k);
                store(row.gH + k, static_cast<T>(ahdDirectionalGreen(s, hs(k - 1), hs(k + 1), hs(k - 2), hs(k + 2))));
                store(row.gV + k, static_cast<T>(ahdDirectionalGreen(s, load(rows[1] + X), load(rows[3] + X),
                                                                      load(rows[0] + X), load(rows[4] + X))));
            }
        }
    };
    int k0 = 0, k1 = 0;
    if constexpr (simd) {
        // Vectors where columns X - 2 .. X + 2 all lie inside the image;
        // those of 16-bit samples start at a non-green site.
        k0 = inRow(2 - xBase);
        const int kTo = std::max(inRow(lastColumn - 1 - xBase), k0);
        if (sizeof(T) == 2 && (((k0 & 1) == 0) == e0Green) && k0 < kTo) ++k0;
        k1 = rowGreenAHD_sse2<T, e0Green>(f, rows, k0, kTo, row.gH, row.gV);
    }
    elems(0, k0);
    elems(k1, n);
}

// ---- colour stage ----------------------------------------------------------

template <class T>
inline T pairRule(int s, int c1, int g1, int c2, int g2) {
    return clampSample<T>((((c1 - g1) + (c2 - g2)) >> 1) + s);
}

// Red and blue of both estimates of region row r at elements 1 .. width + 4,
// from the greens and the samples of rows r - 1, r, r + 1. The vector stage
// covers elements from kFrom (1, or for 16-bit samples the first green site)
// to where it stops; the scalar rules do the rest.
template <class T, bool redRow, bool e0Green, bool simd>
void rowColorAHD(const AhdFrame<T>& f, const AhdRow<T>& up, const AhdRow<T>& row, const AhdRow<T>& dn) {
    const int end = f.width + 5;
    int kFrom = 1, kTo = 1;
    if constexpr (simd) {
        kFrom = sizeof(T) == 2 && e0Green ? 2 : 1;
        kTo = rowColorAHD_sse2<T, redRow, e0Green>(f, up, row, dn, kFrom);
    }
    // Own colour: this row's samples; other colour: the samples of the rows above and below.
    auto elems = [&](int k0, int k1) {
        for (int d = 0; d < 2; ++d) {
            T* own = redRow ? (d ? row.rV : row.rH) : (d ? row.bV : row.bH);
            T* other = redRow ? (d ? row.bV : row.bH) : (d ? row.rV : row.rH);
            const T* g = d ? row.gV : row.gH;
            const T* gu = d ? up.gV : up.gH;
            const T* gd = d ? dn.gV : dn.gH;
            const T* ou = redRow ? (d ? up.bV : up.bH) : (d ? up.rV : up.rH);
            const T* od = redRow ? (d ? dn.bV : dn.bH) : (d ? dn.rV : dn.rH);
            for (int k = k0; k < k1; ++k) {
                const bool isGreen = ((k & 1) == 0) == e0Green;
                if (!isGreen) continue;
                const int s = load(g + k);
                store(own + k, pairRule<T>(s, load(own + k - 1), load(g + k - 1), load(own + k + 1), load(g + k + 1)));
            }
            for (int k = k0; k < k1; ++k) {
                const bool isGreen = ((k & 1) == 0) == e0Green;
                const int gk = load(g + k);
                if (isGreen) {
                    store(other + k, pairRule<T>(gk, load(ou + k), load(gu + k), load(od + k), load(gd + k)));
                } else {
                    const int t = load(ou + k - 1) + load(ou + k + 1) + load(od + k - 1) + load(od + k + 1) -
                                  (load(gu + k - 1) + load(gu + k + 1) + load(gd + k - 1) + load(gd + k + 1));
                    store(other + k, clampSample<T>((t >> 2) + gk));
                }
            }
        }
    };
    elems(1, kFrom);
    elems(kTo, end);
}

// ---- homogeneity stage -----------------------------------------------------

struct LumaChroma {
    int y, cb, cr;
};

inline LumaChroma lumaChromaAHD(int r, int g, int b) {
    return {(66 * r + 129 * g + 25 * b + 128) >> 8, (-38 * r - 74 * g + 112 * b + 128) >> 8,
            (112 * r - 94 * g - 18 * b + 128) >> 8};
}

// Chroma distances fit 32 bits for 8-bit samples; 16-bit ones reach
// 3,751,804,928 and are held in 64 bits.
template <class T>
using ChromaDist = std::conditional_t<sizeof(T) == 1, std::int32_t, std::int64_t>;

template <class T>
inline ChromaDist<T> chromaDistance(const LumaChroma& p, const LumaChroma& q) {
    const ChromaDist<T> a = q.cb - p.cb, b = q.cr - p.cr;
    return a * a + b * b;
}

// homogeneityDiff of one pixel from the luma/chroma of its estimates: c[d][j]
// with d 0 horizontal, 1 vertical and j 0 centre, 1 left, 2 right, 3 up, 4 down.
template <class T>
inline int homogeneityDiff(const LumaChroma (&c)[2][5]) {
    int lum[2][5];
    ChromaDist<T> chr[2][5];
    for (int d = 0; d < 2; ++d)
        for (int j = 1; j < 5; ++j) {
            lum[d][j] = std::abs(c[d][j].y - c[d][0].y);
            chr[d][j] = chromaDistance<T>(c[d][0], c[d][j]);
        }
    const int epsL = std::min(std::max(lum[0][1], lum[0][2]), std::max(lum[1][3], lum[1][4]));
    const ChromaDist<T> epsC = std::min(std::max(chr[0][1], chr[0][2]), std::max(chr[1][3], chr[1][4]));
    int count[2] = {0, 0};
    for (int d = 0; d < 2; ++d)
        for (int j = 1; j < 5; ++j) count[d] += (lum[d][j] <= epsL && chr[d][j] <= epsC) ? 1 : 0;
    return count[0] - count[1];
}

// What the vector homogeneity stage keeps from one row to the next, so that
// each row's luma/chroma is formed once and each vertical distance once: the
// luma/chroma of the row below the last homogeneity row (the next one's
// centre row) and its distances to the row above, both directions, element
// k at index k. The distances are kept in two sets: a row reads those to
// the row above from one and writes those to the row below into the other,
// so no read waits for a write to the same place. Chroma distances are
// 16-bit for 8-bit estimates, 32-bit for 16-bit ones. Regions wider than
// kElems - 5 pixels form them again for every row instead (the arrays live
// on the stack, about 58 KB for 8-bit and 91 KB for 16-bit samples).
template <class T>
struct AhdCarry {
    static constexpr int kElems = 2048;
    // Element k at index k + kLead, so that vectors from elements 2 + 8 j
    // start at 16-byte boundaries.
    static constexpr int kLead = 6;
    static constexpr int kStride = kElems + 16;
    static constexpr int kSave = kElems + 2;  // 8 more elements: a vector's copy while its own are replaced
    using ChromaElem = std::conditional_t<sizeof(T) == 1, std::int16_t, std::int32_t>;
    // Y, Cb, Cr of the horizontal estimate, then of the vertical one; for
    // 16-bit estimates per direction Y, (Cb, Cr) pairs and their norms.
    alignas(16) std::int16_t lc[sizeof(T) == 1 ? 6 : 10][kStride];
    alignas(16) std::int16_t dl[2][2][kStride];  // luma distances, [set][direction]
    alignas(16) ChromaElem dc[2][2][kStride];    // chroma distances, [set][direction]
    int upSet;                                      // the set of the distances to the row above
};

template <class T>
inline LumaChroma lumaChromaAt(const AhdRow<T>& row, int d, int k) {
    return d ? lumaChromaAHD(load(row.rV + k), load(row.gV + k), load(row.bV + k))
             : lumaChromaAHD(load(row.rH + k), load(row.gH + k), load(row.bH + k));
}

// homogeneityDiff of region row r, columns from..to-1 of -1 .. width
// (homogeneity elements from+1 ..), into `out`.
template <class T>
void rowHomogeneityAHD(const AhdRow<T>& up, const AhdRow<T>& row, const AhdRow<T>& dn, int from, int to,
                       HomogElem<T>* out) {
    for (int c = from; c < to; ++c) {
        const int k = c + 3;
        LumaChroma lc[2][5];
        for (int d = 0; d < 2; ++d) {
            lc[d][0] = lumaChromaAt(row, d, k);
            lc[d][1] = lumaChromaAt(row, d, k - 1);
            lc[d][2] = lumaChromaAt(row, d, k + 1);
            lc[d][3] = lumaChromaAt(up, d, k);
            lc[d][4] = lumaChromaAt(dn, d, k);
        }
        store(out + c + 1, static_cast<HomogElem<T>>(homogeneityDiff<T>(lc)));
    }
}

// ---- vote and output ---------------------------------------------------------

template <class T, bool simd>
void rowVoteAHD(const HomogElem<T>* hu, const HomogElem<T>* hc, const HomogElem<T>* hd, const AhdRow<T>& row,
                int width, T* dst) {
    const T* est[2][3] = {{row.rH, row.gH, row.bH}, {row.rV, row.gV, row.bV}};
    int vote = 1;
    int i = 0;
    if constexpr (simd) i = rowVoteAHD_sse2<T>(hu, hc, hd, row, width, vote, dst);
    for (; i < width; ++i) {
        int s = 0;
        for (int j = 0; j < 3; ++j) s += load(hu + i + j) + load(hc + i + j) + load(hd + i + j);
        if (s != 0) vote = s;
        const T* const* e = est[vote > 0 ? 0 : 1];
        for (int c = 0; c < 3; ++c) store(dst + 3 * i + c, load(e[c] + i + 3));
    }
}

// ---- the kernel ----------------------------------------------------------------

// cfaPhase: 0 R G / G B, 1 G B / R G, 2 B G / G R, 3 G R / B G at the region origin.
// simd = false runs the scalar stages alone (the reference for the tests).
template <class T, int cfaPhase, bool simd = true>
void demosaicAHD(const T* pSrc, int srcStep, const VztiRect* pRegion, T* pDst, int dstStep, T* pBuffer,
                 int bufferStep, int lastColumn, int lastRow) {
    constexpr bool row0Red = cfaPhase == 0 || cfaPhase == 3;
    constexpr bool originGreen = cfaPhase == 1 || cfaPhase == 3;
    AhdFrame<T> f{};
    f.pSrc = pSrc;
    f.srcStep = srcStep;
    f.x0 = pRegion->x, f.y0 = pRegion->y, f.width = pRegion->width, f.height = pRegion->height;
    f.lastColumn = lastColumn, f.lastRow = lastRow;
    // 16-bit work-buffer rows lie floor(bufferStep / 2) elements apart.
    const std::ptrdiff_t bufStep = sizeof(T) == 1 ? bufferStep : std::ptrdiff_t{bufferStep >> 1} * 2;
    auto bufRow = [&](int k) { return rowAt(pBuffer, k, bufStep); };
    for (int s = 0; s < 5; ++s) f.greenV[s] = bufRow(2 * s), f.greenH[s] = bufRow(2 * s + 1);
    for (int s = 0; s < 4; ++s) {
        f.redV[s] = bufRow(10 + 5 * s), f.redH[s] = bufRow(11 + 5 * s);
        f.blueV[s] = bufRow(12 + 5 * s), f.blueH[s] = bufRow(13 + 5 * s);
        f.homog[s] = reinterpret_cast<HomogElem<T>*>(bufRow(14 + 5 * s));
    }
    // Row kinds: region row r is a red row when r is even in phases 0 and 3;
    // element 0 (column -3) of row r is green when r - 3 + (origin green ? 0 : 1) is even.
    auto isRed = [](int r) { return ((r & 1) == 0) == row0Red; };
    auto e0Green = [](int r) { return (((r - 3) & 1) == 0) == originGreen; };
    auto green = [&](int r) {
        const AhdRow<T> row = f.row(r);
        if (isRed(r))
            e0Green(r) ? rowGreenAHD<T, true, true, simd>(f, r, row) : rowGreenAHD<T, true, false, simd>(f, r, row);
        else
            e0Green(r) ? rowGreenAHD<T, false, true, simd>(f, r, row) : rowGreenAHD<T, false, false, simd>(f, r, row);
    };
    auto color = [&](int r) {
        const AhdRow<T> up = f.row(r - 1), row = f.row(r), dn = f.row(r + 1);
        if (isRed(r))
            e0Green(r) ? rowColorAHD<T, true, true, simd>(f, up, row, dn) : rowColorAHD<T, true, false, simd>(f, up, row, dn);
        else
            e0Green(r) ? rowColorAHD<T, false, true, simd>(f, up, row, dn) : rowColorAHD<T, false, false, simd>(f, up, row, dn);
    };
    // The vector stage's rows carried from one homogeneity row to the next
    // (uninitialised: each row's values are written before they are read).
    struct NoCarry {};
    [[maybe_unused]] std::conditional_t<simd, AhdCarry<T>, NoCarry> carry;
    auto homogeneity = [&](int r) {
        if constexpr (simd)
            rowHomogeneityAHD_sse2<T>(f.row(r - 1), f.row(r), f.row(r + 1), f.width, f.homogOf(r), &carry, r == -1);
        else
            rowHomogeneityAHD<T>(f.row(r - 1), f.row(r), f.row(r + 1), -1, f.width + 1, f.homogOf(r));
    };
    auto vote = [&](int r) {
        rowVoteAHD<T, simd>(f.homogOf(r - 1), f.homogOf(r), f.homogOf(r + 1), f.row(r), f.width, rowAt(pDst, r, dstStep));
    };
    for (int t = 0; t < f.height + 6; ++t) {
        green(t - 3);
        if (t >= 2) color(t - 4);
        if (t >= 4) homogeneity(t - 5);
        if (t >= 6) vote(t - 6);
    }
}

}  // namespace vzt::bayer
