// Gamma correction of 8- and 16-bit images: every sample of channels 0, 1
// and 2 is replaced by its entry in the forward or inverse table of its
// depth. One row kernel per pixel stride; the exports are table entries.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "frame/rows.h"
#include "models/gamma/gamma_int.h"
#include "models/gamma_table.h"
#include "vzt_impl_decls.h"

namespace vzt::models {

// Four lookups, then four stores: the loads of a group come before its
// stores, so the row may be converted in place.
template <class T>
inline void lookupRow(const T* table, const T* s, T* d, std::ptrdiff_t n) {
    std::ptrdiff_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const T v0 = table[load(s + i)], v1 = table[load(s + i + 1)], v2 = table[load(s + i + 2)],
                v3 = table[load(s + i + 3)];
        store(d + i, v0);
        store(d + i + 1, v1);
        store(d + i + 2, v2);
        store(d + i + 3, v3);
    }
    for (; i < n; ++i) store(d + i, table[load(s + i)]);
}

void rowGammaLookup_8u(const std::uint8_t* table, const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t n) {
    lookupRow(table, s, d, n);
}

void rowGammaLookup_16u(const std::uint16_t* table, const std::uint16_t* s, std::uint16_t* d, std::ptrdiff_t n) {
    lookupRow(table, s, d, n);
}

ByteLanes spreadTable(const std::uint8_t* table) {
    ByteLanes t{};
    for (int k = 0; k < 4; ++k)
        for (int v = 0; v < 256; ++v) t.lane[k][v] = static_cast<std::uint32_t>(table[v]) << (8 * k);
    return t;
}

namespace {

inline std::uint32_t loadWord(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void storeWord(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, sizeof v); }

// Four samples of the word v (its bytes in memory order) looked up.
inline std::uint32_t lookupWord(const ByteLanes& t, std::uint32_t v) {
    return t.lane[0][v & 0xff] | t.lane[1][(v >> 8) & 0xff] | t.lane[2][(v >> 16) & 0xff] | t.lane[3][v >> 24];
}

// Four samples read one by one and looked up.
inline std::uint32_t lookupBytes(const ByteLanes& t, const std::uint8_t* s) {
    return t.lane[0][s[0]] | t.lane[1][s[1]] | t.lane[2][s[2]] | t.lane[3][s[3]];
}

}  // namespace

// Sixteen samples a step. Words 0 and 2 are split by shifts, words 1 and 3
// are read a byte at a time: splitting takes the integer units, reading
// takes the load ports, and sharing the work keeps either from being the
// limit. Every sample of a step is read before any is written, so the row
// may be converted in place.
void rowLookupLanes_8u(const ByteLanes& t, const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t n) {
    std::ptrdiff_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const std::uint32_t r0 = lookupWord(t, loadWord(s + i)), r1 = lookupBytes(t, s + i + 4),
                            r2 = lookupWord(t, loadWord(s + i + 8)), r3 = lookupBytes(t, s + i + 12);
        storeWord(d + i, r0);
        storeWord(d + i + 4, r1);
        storeWord(d + i + 8, r2);
        storeWord(d + i + 12, r3);
    }
    for (; i + 4 <= n; i += 4) storeWord(d + i, lookupWord(t, loadWord(s + i)));
    for (; i < n; ++i) d[i] = static_cast<std::uint8_t>(t.lane[0][s[i]]);
}

namespace {

// The spread form of a fixed 8-bit table, built on first use.
template <const auto& Table>
const ByteLanes& lanesOf() {
    static const ByteLanes lanes = spreadTable(Table.data());
    return lanes;
}

// A run of samples through the export's table.
template <const auto& Table>
void rowLookup(const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t n) {
    rowLookupLanes_8u(lanesOf<Table>(), s, d, n);
}
template <const auto& Table>
void rowLookup(const std::uint16_t* s, std::uint16_t* d, std::ptrdiff_t n) {
    rowGammaLookup_16u(Table.data(), s, d, n);
}

// Four-element pixels: elements 0..2 looked up, element 3 of the destination
// neither read nor written.
template <const auto& Table, class T>
void rowLookupAC4(const T* s, T* d, std::ptrdiff_t width) {
    for (std::ptrdiff_t x = 0; x < width; ++x) {
        T v[3];
        std::memcpy(v, s + 4 * x, sizeof v);
        for (T& c : v) c = Table[c];
        std::memcpy(d + 4 * x, v, sizeof v);
    }
}

// Packed pixels of Channels elements (3, or 4 with alpha); in place when
// pSrc == pDst.
template <const auto& Table, int Channels, class T>
VztStatus gammaPacked(const T* pSrc, int srcStep, T* pDst, int dstStep, VztiRegionSize roi) {
    return check().notNull(pSrc, pDst).size(roi).steps(srcStep, dstStep).then([&] {
        for (std::ptrdiff_t y = 0; y < roi.height; ++y) {
            const T* s = rowAt(pSrc, y, srcStep);
            T* d = rowAt(pDst, y, dstStep);
            if constexpr (Channels == 3)
                rowLookup<Table>(s, d, 3 * static_cast<std::ptrdiff_t>(roi.width));
            else
                rowLookupAC4<Table>(s, d, roi.width);
        }
        return vztStatusOk;
    });
}

// Three planes with one step per side: plane 0 whole, then planes 1 and 2.
template <const auto& Table, class T>
VztStatus gammaPlanar(const T* const pSrc[3], int srcStep, T* const pDst[3], int dstStep, VztiRegionSize roi) {
    return check().notNull(pSrc, pDst).planes(pSrc, 3).planes(pDst, 3).size(roi).steps(srcStep, dstStep).then([&] {
        for (int k = 0; k < 3; ++k)
            for (std::ptrdiff_t y = 0; y < roi.height; ++y)
                rowLookup<Table>(rowAt(pSrc[k], y, srcStep), rowAt(pDst[k], y, dstStep), roi.width);
        return vztStatusOk;
    });
}

template <const auto& Table, class T>
VztStatus gammaInPlanes(T* const pSrcDst[3], int step, VztiRegionSize roi) {
    return check().planes(pSrcDst, 3).size(roi).steps(step).then([&] {
        for (int k = 0; k < 3; ++k)
            for (std::ptrdiff_t y = 0; y < roi.height; ++y) {
                T* row = rowAt(pSrcDst[k], y, step);
                rowLookup<Table>(row, row, roi.width);
            }
        return vztStatusOk;
    });
}

}  // namespace
}  // namespace vzt::models

namespace vzt::impl {

using models::gammaInPlanes;
using models::gammaPacked;
using models::gammaPlanar;

// The table of each export's direction and depth.
#define VZT_GAMMA_INT(Dir, Tag, T, Table)                                                                     \
    VztStatus vztiGamma##Dir##_##Tag##_C3R(const T* pSrc, int srcStep, T* pDst, int dstStep,                  \
                                           VztiRegionSize roi) {                                              \
        return gammaPacked<Table, 3>(pSrc, srcStep, pDst, dstStep, roi);                                      \
    }                                                                                                         \
    VztStatus vztiGamma##Dir##_##Tag##_C3IR(T* pSrcDst, int srcDstStep, VztiRegionSize roi) {                 \
        return gammaPacked<Table, 3>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roi);                          \
    }                                                                                                         \
    VztStatus vztiGamma##Dir##_##Tag##_AC4R(const T* pSrc, int srcStep, T* pDst, int dstStep,                 \
                                            VztiRegionSize roi) {                                             \
        return gammaPacked<Table, 4>(pSrc, srcStep, pDst, dstStep, roi);                                      \
    }                                                                                                         \
    VztStatus vztiGamma##Dir##_##Tag##_AC4IR(T* pSrcDst, int srcDstStep, VztiRegionSize roi) {                \
        return gammaPacked<Table, 4>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roi);                          \
    }                                                                                                         \
    VztStatus vztiGamma##Dir##_##Tag##_P3R(const T* const pSrc[3], int srcStep, T* const pDst[3], int dstStep, \
                                           VztiRegionSize roi) {                                              \
        return gammaPlanar<Table>(pSrc, srcStep, pDst, dstStep, roi);                                         \
    }                                                                                                         \
    VztStatus vztiGamma##Dir##_##Tag##_IP3R(T* const pSrcDst[3], int srcDstStep, VztiRegionSize roi) {        \
        return gammaInPlanes<Table>(pSrcDst, srcDstStep, roi);                                                \
    }

VZT_GAMMA_INT(Fwd, 8u, Vzt8u, gammaFwdTable8u)
VZT_GAMMA_INT(Inv, 8u, Vzt8u, gammaInvTable8u)
VZT_GAMMA_INT(Fwd, 16u, Vzt16u, gammaFwdTable16u)
VZT_GAMMA_INT(Inv, 16u, Vzt16u, gammaInvTable16u)

#undef VZT_GAMMA_INT

}  // namespace vzt::impl
