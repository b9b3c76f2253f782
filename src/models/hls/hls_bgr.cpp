// BGR ⇄ HLS, BGR family (8u only): packed, planar and alpha-plane layouts,
// values normalised to 0..1, results stored by the guarded truncation
// (v·255 widened to double, plus 1e-7). These exports test their steps
// (a step ≤ 0 fails) and walk their rows themselves.
#include <cstddef>
#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "models/hls/hls_pixel.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace {

using models::storeGuarded;
using models::storeNearHalf;

// One side of a call: packed pixels of Ch bytes in one plane, or N planes
// with one step.
template <int Ch>
struct Packed {
    template <class P>
    struct Row {
        P* p;
        P& at(std::ptrdiff_t x, int c) const { return p[x * Ch + c]; }
    };
    template <class P>
    static Row<P> row(P* base, int step, std::ptrdiff_t y) {
        return {rowAt(base, y, step)};
    }
    template <class P>
    static void testPlanes(Checks&, P*) {}
};

template <int N>
struct Planar {
    template <class P>
    struct Row {
        P* p[N];
        P& at(std::ptrdiff_t x, int c) const { return p[c][x]; }
    };
    template <class P>
    static Row<P> row(P* const* planes, int step, std::ptrdiff_t y) {
        Row<P> r;
        for (int i = 0; i < N; ++i) r.p[i] = rowAt(planes[i], y, step);
        return r;
    }
    template <class P>
    static void testPlanes(Checks& c, P* const* planes) {
        c.planes(planes, N);
    }
};

// What happens to the fourth channel or plane.
enum class Alpha { none, copy, keep };

// The pixel conversions: channels 0, 1, 2 in, channels 0, 1, 2 out.
template <std::uint8_t (*Store)(float)>
struct BgrToHls {
    static void pixel(int B, int G, int R, std::uint8_t out[3]) {
        float H, L, S;
        models::bgrToHlsUnit(B, G, R, H, L, S);
        out[0] = Store(H * 255.0f / 360.0f);
        out[1] = Store(L * 255.0f);
        out[2] = Store(S * 255.0f);
    }
};

struct HlsToBgr {
    static void pixel(int H, int L, int S, std::uint8_t out[3]) {
        const models::Rgb32f v = models::hlsToRgbInt<255>(H, L, S);
        out[0] = storeGuarded(v.b * 255.0f);
        out[1] = storeGuarded(v.g * 255.0f);
        out[2] = storeGuarded(v.r * 255.0f);
    }
};

// Pointers and planes (-8), then steps (-14) and size (-6) in the order of
// the export (sizeFirst: size before steps).
template <class Conv, class Src, class Dst, Alpha alpha, bool sizeFirst = false, class SP, class DP>
VztStatus bgrHls(SP pSrc, int srcStep, DP pDst, int dstStep, VztiRegionSize roi) {
    Checks c = check().notNull(pSrc, pDst);
    Src::testPlanes(c, pSrc);
    Dst::testPlanes(c, pDst);
    if (sizeFirst)
        c.size(roi).steps(srcStep, dstStep);
    else
        c.steps(srcStep, dstStep).size(roi);
    return c.then([&] {
        for (std::ptrdiff_t y = 0; y < roi.height; ++y) {
            const auto s = Src::row(pSrc, srcStep, y);
            const auto d = Dst::row(pDst, dstStep, y);
            for (std::ptrdiff_t x = 0; x < roi.width; ++x) {
                std::uint8_t out[3];
                Conv::pixel(s.at(x, 0), s.at(x, 1), s.at(x, 2), out);
                if constexpr (alpha == Alpha::copy) d.at(x, 3) = s.at(x, 3);
                d.at(x, 0) = out[0];
                d.at(x, 1) = out[1];
                d.at(x, 2) = out[2];
            }
        }
        return vztStatusOk;
    });
}

using ToHls = BgrToHls<storeGuarded>;

}  // namespace

namespace impl {

VztStatus vztiBGRToHLS_8u_AC4P4R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[4], int dstStep,
                                 VztiRegionSize regionSize) {
    return bgrHls<ToHls, Packed<4>, Planar<4>, Alpha::copy>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiBGRToHLS_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize) {
    return bgrHls<BgrToHls<storeNearHalf>, Packed<4>, Packed<4>, Alpha::keep, true>(pSrc, srcStep, pDst, dstStep,
                                                                                    regionSize);
}
VztStatus vztiBGRToHLS_8u_AP4C4R(const Vzt8u* const pSrc[4], int srcStep, Vzt8u* pDst, int dstStep,
                                 VztiRegionSize regionSize) {
    return bgrHls<ToHls, Planar<4>, Packed<4>, Alpha::copy>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiBGRToHLS_8u_AP4R(const Vzt8u* const pSrc[4], int srcStep, Vzt8u* const pDst[4], int dstStep,
                               VztiRegionSize regionSize) {
    return bgrHls<ToHls, Planar<4>, Planar<4>, Alpha::copy>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiBGRToHLS_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep,
                                VztiRegionSize regionSize) {
    return bgrHls<ToHls, Packed<3>, Planar<3>, Alpha::none>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiBGRToHLS_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                VztiRegionSize regionSize) {
    return bgrHls<ToHls, Planar<3>, Packed<3>, Alpha::none>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiBGRToHLS_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep,
                              VztiRegionSize regionSize) {
    return bgrHls<ToHls, Planar<3>, Planar<3>, Alpha::none>(pSrc, srcStep, pDst, dstStep, regionSize);
}

VztStatus vztiHLSToBGR_8u_AC4P4R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[4], int dstStep,
                                 VztiRegionSize regionSize) {
    return bgrHls<HlsToBgr, Packed<4>, Planar<4>, Alpha::copy>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiHLSToBGR_8u_AP4C4R(const Vzt8u* const pSrc[4], int srcStep, Vzt8u* pDst, int dstStep,
                                 VztiRegionSize regionSize) {
    return bgrHls<HlsToBgr, Planar<4>, Packed<4>, Alpha::copy>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiHLSToBGR_8u_AP4R(const Vzt8u* const pSrc[4], int srcStep, Vzt8u* const pDst[4], int dstStep,
                               VztiRegionSize regionSize) {
    return bgrHls<HlsToBgr, Planar<4>, Planar<4>, Alpha::copy>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiHLSToBGR_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep,
                                VztiRegionSize regionSize) {
    return bgrHls<HlsToBgr, Packed<3>, Planar<3>, Alpha::none>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiHLSToBGR_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep,
                                VztiRegionSize regionSize) {
    return bgrHls<HlsToBgr, Planar<3>, Packed<3>, Alpha::none>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiHLSToBGR_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep,
                              VztiRegionSize regionSize) {
    return bgrHls<HlsToBgr, Planar<3>, Planar<3>, Alpha::none>(pSrc, srcStep, pDst, dstStep, regionSize);
}

}  // namespace impl

}  // namespace vzt
