// BGR ⇄ HLS, BGR family (8u only): packed, planar and alpha-plane layouts,
// values normalised to 0..1, results stored by the guarded truncation
// (v·255 widened to double, plus 1e-7). These exports test their steps
// (a step ≤ 0 fails) and walk their rows themselves, 16 pixels at a time by
// a vector kernel and the rest pixel by pixel: HLS to BGR by that of the RGB
// family with the guarded store, BGR to HLS by its own float-lane twin of
// the scalar formula (the channel choice shared with the RGB family).
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "lumachroma/ac4_sse2.h"
#include "lumachroma/pack_sse2.h"
#include "models/hls/hls_pixel.h"
#include "models/hls/hls_sse2.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace {

using models::storeGuarded;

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
    // The channels of pixels x .. x + 15 (four for four-byte pixels), and
    // back; a four-byte destination takes all four.
    static void load16(const Row<const std::uint8_t>& r, std::ptrdiff_t x, __m128i c[4]) {
        if constexpr (Ch == 3) {
            vzt::sse2::deinterleave3x16(r.p + 3 * x, c[0], c[1], c[2]);
        } else {
            vzt::sse2::zip4x3(r.p + 4 * x, c[0], c[1], c[2], c[3]);
            vzt::sse2::zipRound4(c[0], c[1], c[2], c[3]);
        }
    }
    static void store16(const Row<std::uint8_t>& r, std::ptrdiff_t x, const __m128i c[4]) {
        if constexpr (Ch == 3)
            vzt::sse2::interleave3x16(c[0], c[1], c[2], r.p + 3 * x);
        else
            vzt::sse2::interleave4x16(c[0], c[1], c[2], c[3], r.p + 4 * x);
    }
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
    static void load16(const Row<const std::uint8_t>& r, std::ptrdiff_t x, __m128i c[4]) {
        for (int i = 0; i < N; ++i) c[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.p[i] + x));
    }
    static void store16(const Row<std::uint8_t>& r, std::ptrdiff_t x, const __m128i c[4]) {
        for (int i = 0; i < N; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(r.p[i] + x), c[i]);
    }
};

// What happens to the fourth channel or plane.
enum class Alpha { none, copy, keep };

// The stores of BGR to HLS: the scalar one and its four-lane twin.
struct Guarded {
    static std::uint8_t byte(float v) { return models::storeGuarded(v); }
    using Lanes = models::sse2::StoreGuarded;
};
struct NearHalf {
    static std::uint8_t byte(float v) { return models::storeNearHalf(v); }
    using Lanes = models::sse2::StoreNearHalf;
};

// The pixel conversions: channels 0, 1, 2 in, channels 0, 1, 2 out. Block
// converts 16 pixels (the bytes of channels 0, 1, 2 to those of the outputs)
// where usable() holds.
template <class Store>
struct BgrToHls {
    static void pixel(int B, int G, int R, std::uint8_t out[3]) {
        float H, L, S;
        models::bgrToHlsUnit(B, G, R, H, L, S);
        out[0] = Store::byte(H * 255.0f / 360.0f);
        out[1] = Store::byte(L * 255.0f);
        out[2] = Store::byte(S * 255.0f);
    }
    // The vector kernel performs the scalar operations, so it holds in every
    // rounding mode.
    static bool usable() { return true; }
    struct Block {
        void operator()(const __m128i in[3], __m128i out[3]) const {
            models::sse2::hlsUnitCore16<typename Store::Lanes>(in[2], in[1], in[0], out[0], out[1], out[2]);
        }
    };
};

struct HlsToBgr {
    static void pixel(int H, int L, int S, std::uint8_t out[3]) {
        const models::Rgb32f v = models::hlsToRgbInt<255>(H, L, S);
        out[0] = storeGuarded(v.b * 255.0f);
        out[1] = storeGuarded(v.g * 255.0f);
        out[2] = storeGuarded(v.r * 255.0f);
    }
    // The slope table holds the values of rounding to nearest (see
    // roundsToNearest).
    static bool usable() { return models::sse2::roundsToNearest(); }
    struct Block {
        const float* slope = models::sse2::hlsSlopes8u();
        // The bytes of H, L, S to those of B, G, R.
        void operator()(const __m128i in[3], __m128i out[3]) const {
            models::sse2::rgbFromHls16<models::sse2::StoreGuarded>(in[0], in[1], in[2], out[2], out[1], out[0],
                                                                   slope);
        }
    };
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
        const bool vector = Conv::usable();
        for (std::ptrdiff_t y = 0; y < roi.height; ++y) {
            const auto s = Src::row(pSrc, srcStep, y);
            const auto d = Dst::row(pDst, dstStep, y);
            std::ptrdiff_t x = 0;
            // Blocks read all their pixels before writing any, so planes
            // converted in place give the scalar result.
            if (vector) {
                const typename Conv::Block block;
                for (; x + 16 <= roi.width; x += 16) {
                    __m128i in[4] = {}, out[4] = {};
                    Src::load16(s, x, in);
                    block(in, out);
                    if constexpr (alpha == Alpha::copy) out[3] = in[3];
                    if constexpr (alpha == Alpha::keep)
                        vzt::sse2::storeKeep3x16(&d.at(x, 0), out[0], out[1], out[2]);
                    else
                        Dst::store16(d, x, out);
                }
            }
            for (; x < roi.width; ++x) {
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

using ToHls = BgrToHls<Guarded>;

}  // namespace

namespace impl {

VztStatus vztiBGRToHLS_8u_AC4P4R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[4], int dstStep,
                                 VztiRegionSize regionSize) {
    return bgrHls<ToHls, Packed<4>, Planar<4>, Alpha::copy>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiBGRToHLS_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize) {
    return bgrHls<BgrToHls<NearHalf>, Packed<4>, Packed<4>, Alpha::keep, true>(pSrc, srcStep, pDst, dstStep,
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
