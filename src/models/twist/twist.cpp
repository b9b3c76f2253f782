// Colour-twist exports. Every export tests its pointers (-8), the region
// size (-6) and then both steps, which must be positive (-14). The in-place
// forms are the copying drivers given the same buffer twice.
#include <cstdint>
#include <type_traits>

#include "frame/checks.h"
#include "frame/fpstate.h"
#include "models/elements.h"
#include "models/twist/twist_kernels.h"
#include "vzt_impl_decls.h"

namespace vzt::models::twist {

namespace {

using Matrix = const Vzt32f (*)[4];

// Packed 8-bit regions go through the vector rows and their product tables;
// the tables cost about what the scalar kernel spends on a few hundred
// pixels, so smaller regions keep the scalar rows (the results are the
// same). Planar 8-bit and all 16-bit regions take the multiplying vector
// rows, which need no tables; float regions the scalar rows.
// The vector rows' conversions to integers assume the vector unit rounds to
// nearest, the mode a thread starts in; under a directed rounding mode every
// form takes the scalar rows, whose every operation follows the mode.

template <class T>
bool useTables(VztiRegionSize roi) {
    return std::is_same_v<T, Vzt8u> && static_cast<std::int64_t>(roi.width) * roi.height >= 256 && roundsToNearest();
}

// Packed pixels of Elems elements, the first three transformed.
template <class T, int Elems>
VztStatus twistPacked(const T* pSrc, int srcStep, T* pDst, int dstStep, VztiRegionSize roi, Matrix twist) {
    return check().notNull(pSrc, pDst, twist).size(roi).steps(srcStep).steps(dstStep).then([&] {
        const Twist3 m = loadMatrix<Twist3, 3>(twist);
        if constexpr (std::is_same_v<T, Vzt8u>) {
            if (useTables<T>(roi)) {
                TwistTables8u tables;
                prepareTwistTables8u(m, tables);
                constexpr auto row = Elems == 3 ? rowTwist_8u_C3_sse2 : rowTwist_8u_AC4_sse2;
                for (std::ptrdiff_t r = 0; r < roi.height; ++r)
                    row(byteRow(pSrc, r, srcStep), byteRow(pDst, r, dstStep), roi.width, tables);
                return vztStatusOk;
            }
        } else if constexpr (sizeof(T) == 2) {
            if (roundsToNearest()) {
                TwistLanes lanes;
                prepareTwistLanes<T>(m, lanes);
                constexpr auto row = Elems == 3 ? rowTwist16_C3_sse2<T> : rowTwist16_AC4_sse2<T>;
                for (std::ptrdiff_t r = 0; r < roi.height; ++r)
                    row(byteRow(pSrc, r, srcStep), byteRow(pDst, r, dstStep), roi.width, lanes);
                return vztStatusOk;
            }
        }
        for (std::ptrdiff_t r = 0; r < roi.height; ++r) {
            const std::uint8_t* s = byteRow(pSrc, r, srcStep);
            std::uint8_t* d = byteRow(pDst, r, dstStep);
            const std::uint8_t* const in[3] = {s, s + sizeof(T), s + 2 * sizeof(T)};
            std::uint8_t* const out[3] = {d, d + sizeof(T), d + 2 * sizeof(T)};
            rowTwist<T, Elems, Elems>(in, out, roi.width, m);
        }
        return vztStatusOk;
    });
}

template <class T>
VztStatus twistPlanes(const T* const pSrc[3], int srcStep, T* const pDst[3], int dstStep, VztiRegionSize roi,
                      Matrix twist) {
    return check()
        .notNull(pSrc, pDst, twist)
        .planes(pSrc, 3)
        .planes(pDst, 3)
        .size(roi)
        .steps(srcStep)
        .steps(dstStep)
        .then([&] {
            const Twist3 m = loadMatrix<Twist3, 3>(twist);
            struct Empty {};
            std::conditional_t<sizeof(T) <= 2, TwistLanes, Empty> lanes{};
            const bool vector = sizeof(T) <= 2 && roundsToNearest();
            if constexpr (sizeof(T) <= 2)
                if (vector) prepareTwistLanes<T>(m, lanes);
            for (std::ptrdiff_t r = 0; r < roi.height; ++r) {
                const std::uint8_t* const in[3] = {byteRow(pSrc[0], r, srcStep), byteRow(pSrc[1], r, srcStep),
                                                   byteRow(pSrc[2], r, srcStep)};
                std::uint8_t* const out[3] = {byteRow(pDst[0], r, dstStep), byteRow(pDst[1], r, dstStep),
                                              byteRow(pDst[2], r, dstStep)};
                if constexpr (sizeof(T) <= 2)
                    if (vector) {
                        if constexpr (std::is_same_v<T, Vzt8u>)
                            rowTwist_8u_P3_sse2(in, out, roi.width, lanes);
                        else
                            rowTwist16_P3_sse2<T>(in, out, roi.width, lanes);
                        continue;
                    }
                rowTwist<T, 1, 1>(in, out, roi.width, m);
            }
            return vztStatusOk;
        });
}

}  // namespace

}  // namespace vzt::models::twist

namespace vzt::impl {

using namespace vzt::models::twist;
using vzt::models::byteRow;

#define VZT_TWIST_EXPORTS(Prefix, T)                                                                          \
    VztStatus Prefix##_C3R(const T* pSrc, int srcStep, T* pDst, int dstStep, VztiRegionSize roi,              \
                           const Vzt32f twist[3][4]) {                                                        \
        return twistPacked<T, 3>(pSrc, srcStep, pDst, dstStep, roi, twist);                                   \
    }                                                                                                         \
    VztStatus Prefix##_C3IR(T* pSrcDst, int srcDstStep, VztiRegionSize roi, const Vzt32f twist[3][4]) {       \
        return twistPacked<T, 3>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roi, twist);                       \
    }                                                                                                         \
    VztStatus Prefix##_AC4R(const T* pSrc, int srcStep, T* pDst, int dstStep, VztiRegionSize roi,             \
                            const Vzt32f twist[3][4]) {                                                       \
        return twistPacked<T, 4>(pSrc, srcStep, pDst, dstStep, roi, twist);                                   \
    }                                                                                                         \
    VztStatus Prefix##_AC4IR(T* pSrcDst, int srcDstStep, VztiRegionSize roi, const Vzt32f twist[3][4]) {      \
        return twistPacked<T, 4>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roi, twist);                       \
    }                                                                                                         \
    VztStatus Prefix##_P3R(const T* const pSrc[3], int srcStep, T* const pDst[3], int dstStep,                \
                           VztiRegionSize roi, const Vzt32f twist[3][4]) {                                    \
        return twistPlanes<T>(pSrc, srcStep, pDst, dstStep, roi, twist);                                      \
    }                                                                                                         \
    VztStatus Prefix##_IP3R(T* const pSrcDst[3], int srcDstStep, VztiRegionSize roi, const Vzt32f twist[3][4]) { \
        return twistPlanes<T>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roi, twist);                          \
    }

VZT_TWIST_EXPORTS(vztiColorTwist32f_8u, Vzt8u)
VZT_TWIST_EXPORTS(vztiColorTwist32f_16u, Vzt16u)
VZT_TWIST_EXPORTS(vztiColorTwist32f_16s, Vzt16s)
VZT_TWIST_EXPORTS(vztiColorTwist_32f, Vzt32f)

#undef VZT_TWIST_EXPORTS

// Four float channels times a 4×4 matrix without offset.
VztStatus vztiColorTwist_32f_C4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize roi,
                                 const Vzt32f twist[4][4]) {
    return check().notNull(pSrc, pDst, twist).size(roi).steps(srcStep).steps(dstStep).then([&] {
        const Twist4 m = loadMatrix<Twist4, 4>(twist);
        for (std::ptrdiff_t r = 0; r < roi.height; ++r)
            rowTwist_32f_C4(byteRow(pSrc, r, srcStep), byteRow(pDst, r, dstStep), roi.width, m);
        return vztStatusOk;
    });
}

}  // namespace vzt::impl
