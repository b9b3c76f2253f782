// The SSE2 twins of the YUV 4:2:2 and 4:4:4 row kernels give the bytes of
// their scalar kernels: on random rows of every width 1..33 and longer rows
// around multiples of the vector width (inputs exactly a row long, so the
// sanitizer build sees any read past the row; marker bytes after each output
// row catch a write past it), and on all 2^24 inputs of the per-pixel (or
// per-pair) arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "lumachroma/yuv_sse2.h"
#include "yuv_rows.h"

namespace {

using namespace vzt::yuv;
using namespace vzt::yuv::test;

// Byte counts of the planes of a view for a row of w pixels.
enum class Shape { c3, c4, c2, planes444, planes422 };
std::vector<std::size_t> planeBytes(Shape s, ptrdiff_t w) {
    const auto n = std::size_t(w), c = std::size_t((w + 1) / 2);
    switch (s) {
        case Shape::c3: return {3 * n};
        case Shape::c4: return {4 * n};
        case Shape::c2: return {4 * c};
        case Shape::planes444: return {n, n, n};
        default: return {n, c, c};
    }
}

// Runs the scalar and the vector kernel over the same random rows and
// compares every output byte, the markers after the rows included.
template <class In, class Out>
void compareRows(void (*scalar)(In, Out, ptrdiff_t), void (*vector)(In, Out, ptrdiff_t), Shape in, Shape out,
                 std::uint8_t alpha = 0) {
    std::mt19937 gen(2024);
    for (const ptrdiff_t w : widths())
        for (int trial = 0; trial < 6; ++trial) {
            // A packed 4:2:2 row of width 1 goes to a kernel of its own (the driver's).
            if (in == Shape::c2 && w == 1) break;
            std::vector<Bytes> src;
            for (std::size_t n : planeBytes(in, w)) src.push_back(rowBytes(n, gen, trial % 3 == 2));
            // A packed 4:2:2 source row of odd width ends with the lone pixel's Y and U.
            if (in == Shape::c2) src[0].resize(2 * std::size_t(w));
            In iv{};
            for (std::size_t i = 0; i < src.size(); ++i) iv.p[i] = src[i].data();
            auto run = [&](auto kernel) {
                std::vector<Bytes> dst;
                for (std::size_t n : planeBytes(out, w)) dst.emplace_back(n + kGuard, kMarker);
                Out ov{};
                for (std::size_t i = 0; i < dst.size(); ++i) ov.p[i] = dst[i].data();
                if constexpr (requires { ov.alpha; }) ov.alpha = alpha;
                kernel(iv, ov, w);
                return dst;
            };
            const std::vector<Bytes> want = run(scalar), got = run(vector);
            ASSERT_EQ(got, want) << "width " << w << " trial " << trial;
            for (const Bytes& r : got)
                for (std::size_t g = r.size() - kGuard; g < r.size(); ++g) ASSERT_EQ(r[g], kMarker) << "width " << w;
        }
}

// ---- random rows ------------------------------------------------------------------

TEST(YuvRowsSse2, Forward422MatchesScalar) {
    compareRows(rowFwd422<fwd422C2, RgbC3In, YuvC2Out>, rowFwd422Sse2<fwd422C2, RgbC3In, YuvC2Out>, Shape::c3,
                Shape::c2);
    compareRows(rowFwd422<fwd422C3P3, RgbC3In, PlanarOut>, rowFwd422Sse2<fwd422C3P3, RgbC3In, PlanarOut>, Shape::c3,
                Shape::planes422);
    compareRows(rowFwd422<fwd422P3, PlanarIn, PlanarOut>, rowFwd422Sse2<fwd422P3, PlanarIn, PlanarOut>,
                Shape::planes444, Shape::planes422);
}

TEST(YuvRowsSse2, Forward444MatchesScalar) {
    compareRows(rowFwd444<fwdC3, RgbC3In, PlanarOut>, rowFwd444Sse2<fwdC3, RgbC3In, PlanarOut>, Shape::c3,
                Shape::planes444);
    compareRows(rowFwd444<fwdC3, RgbC3In, YuvC3Out>, rowFwd444Sse2<fwdC3, RgbC3In, YuvC3Out>, Shape::c3, Shape::c3);
    compareRows(rowFwd444<fwdC3, PlanarIn, PlanarOut>, rowFwd444Sse2<fwdC3, PlanarIn, PlanarOut>, Shape::planes444,
                Shape::planes444);
}

TEST(YuvRowsSse2, Inverse422MatchesScalar) {
    compareRows(rowInv422<invAll, YuvC2In, RgbC3Out>, rowInv422Sse2<invAll, YuvC2In, RgbC3Out>, Shape::c2, Shape::c3);
    compareRows(rowInv422<invRB, PlanarIn, PlanarOut>, rowInv422Sse2<invRB, PlanarIn, PlanarOut>, Shape::planes422,
                Shape::planes444);
    compareRows(rowInv422<invRBLoneFloor, PlanarIn, RgbC3Out>, rowInv422Sse2<invRBLoneFloor, PlanarIn, RgbC3Out>,
                Shape::planes422, Shape::c3);
    compareRows(rowInv422<invFloor, PlanarIn, RgbC4Out>, rowInv422Sse2<invFloor, PlanarIn, RgbC4Out>,
                Shape::planes422, Shape::c4, 0);
}

TEST(YuvRowsSse2, Inverse444MatchesScalar) {
    compareRows(rowInv444<invB, YuvC3In, RgbC3Out>, rowInv444Sse2<invB, YuvC3In, RgbC3Out>, Shape::c3, Shape::c3);
    compareRows(rowInv444<invAll, YuvC3In, RgbC4Out>, rowInv444Sse2<invAll, YuvC3In, RgbC4Out>, Shape::c3, Shape::c4,
                0xA7);
    compareRows(rowInv444<invBRB, PlanarIn, RgbC3Out>, rowInv444Sse2<invBRB, PlanarIn, RgbC3Out>, Shape::planes444,
                Shape::c3);
    compareRows(rowInv444<invBRB, PlanarIn, PlanarOut>, rowInv444Sse2<invBRB, PlanarIn, PlanarOut>, Shape::planes444,
                Shape::planes444);
}

// ---- all 2^24 inputs ----------------------------------------------------------------

// Every RGB triple through the single-pixel arithmetic: for each R, G one
// row of 256 pixels with B = 0..255.
TEST(YuvRowsSse2, Forward444AllTriples) {
    constexpr ptrdiff_t w = 256;
    Bytes in(3 * w), want(3 * w), got(3 * w);
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g) {
            fillRunsOfThird(in, r, g, 1);
            const RgbC3In v{{in.data()}, {0}};
            rowFwd444<fwdC3, RgbC3In, YuvC3Out>(v, YuvC3Out{{want.data()}, {0}}, w);
            rowFwd444Sse2<fwdC3, RgbC3In, YuvC3Out>(v, YuvC3Out{{got.data()}, {0}}, w);
            ASSERT_EQ(got, want) << "R " << r << " G " << g;
        }
}

// Every RGB triple through the pair arithmetic (pairs of equal pixels), for
// both pair rounding constants: for each R, G one row of 256 pairs with B = 0..255.
TEST(YuvRowsSse2, Forward422UniformPairsOverAllTriples) {
    constexpr ptrdiff_t w = 512;
    Bytes in(3 * w), y0(w), u0(w / 2), v0(w / 2), y1(w), u1(w / 2), v1(w / 2), c0(2 * w), c1(2 * w);
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g) {
            fillRunsOfThird(in, r, g, 2);
            const RgbC3In v{{in.data()}, {0}};
            const PlanarOut want{{y0.data(), u0.data(), v0.data()}, {0, 0, 0}};
            const PlanarOut got{{y1.data(), u1.data(), v1.data()}, {0, 0, 0}};
            rowFwd422<fwd422C3P3, RgbC3In, PlanarOut>(v, want, w);
            rowFwd422Sse2<fwd422C3P3, RgbC3In, PlanarOut>(v, got, w);
            rowFwd422<fwd422C2, RgbC3In, YuvC2Out>(v, YuvC2Out{{c0.data()}, {0}}, w);
            rowFwd422Sse2<fwd422C2, RgbC3In, YuvC2Out>(v, YuvC2Out{{c1.data()}, {0}}, w);
            ASSERT_TRUE(y0 == y1 && u0 == u1 && v0 == v1 && c0 == c1) << "R " << r << " G " << g;
        }
}

// Every Y, U, V triple through the 4:4:4 inverse arithmetic of each
// rounding and set: for each Y, U one row of 256 pixels with V = 0..255.
TEST(YuvRowsSse2, Inverse444AllTriples) {
    constexpr ptrdiff_t w = 256;
    Bytes in(3 * w), want(3 * w), got(3 * w), want4(4 * w), got4(4 * w);
    for (int y = 0; y < 256; ++y)
        for (int u = 0; u < 256; ++u) {
            fillRunsOfThird(in, y, u, 1);
            const YuvC3In s{{in.data()}, {0}};
            rowInv444<invB, YuvC3In, RgbC3Out>(s, RgbC3Out{{want.data()}, {0}}, w);
            rowInv444Sse2<invB, YuvC3In, RgbC3Out>(s, RgbC3Out{{got.data()}, {0}}, w);
            ASSERT_EQ(got, want) << "floored R, G; Y " << y << " U " << u;
            rowInv444<invAll, YuvC3In, RgbC4Out>(s, RgbC4Out{{want4.data()}, {0}, 9}, w);
            rowInv444Sse2<invAll, YuvC3In, RgbC4Out>(s, RgbC4Out{{got4.data()}, {0}, 9}, w);
            ASSERT_EQ(got4, want4) << "rounded; Y " << y << " U " << u;
        }
}

// Every Y, U, V triple through the 4:2:2 inverse arithmetic from planes, for
// the second set (coefYuvInvB) at 4:4:4 and the 4:2:2 roundings: for each Y,
// U one row whose chroma sample j has V = j.
TEST(YuvRowsSse2, InversePlanarAllTriples) {
    constexpr ptrdiff_t w = 512;
    Bytes yRow(w), uRow(w / 2), vRow(w / 2), want(3 * w), got(3 * w), want4(4 * w), got4(4 * w);
    Bytes yFull(w / 2), uFull(w / 2);
    for (ptrdiff_t j = 0; j < w / 2; ++j) vRow[j] = std::uint8_t(j);
    for (int y = 0; y < 256; ++y)
        for (int u = 0; u < 256; ++u) {
            std::fill(yRow.begin(), yRow.end(), std::uint8_t(y));
            std::fill(uRow.begin(), uRow.end(), std::uint8_t(u));
            const PlanarIn s{{yRow.data(), uRow.data(), vRow.data()}, {0, 0, 0}};
            rowInv422<invRBLoneFloor, PlanarIn, RgbC3Out>(s, RgbC3Out{{want.data()}, {0}}, w);
            rowInv422Sse2<invRBLoneFloor, PlanarIn, RgbC3Out>(s, RgbC3Out{{got.data()}, {0}}, w);
            ASSERT_EQ(got, want) << "4:2:2 R, B rounded; Y " << y << " U " << u;
            rowInv422<invFloor, PlanarIn, RgbC4Out>(s, RgbC4Out{{want4.data()}, {0}, 0}, w);
            rowInv422Sse2<invFloor, PlanarIn, RgbC4Out>(s, RgbC4Out{{got4.data()}, {0}, 0}, w);
            ASSERT_EQ(got4, want4) << "4:2:2 floored; Y " << y << " U " << u;
            // 4:4:4 planes with the second set: 256 pixels, V = 0..255.
            std::fill(yFull.begin(), yFull.end(), std::uint8_t(y));
            std::fill(uFull.begin(), uFull.end(), std::uint8_t(u));
            const PlanarIn f{{yFull.data(), uFull.data(), vRow.data()}, {0, 0, 0}};
            rowInv444<invBRB, PlanarIn, RgbC3Out>(f, RgbC3Out{{want.data()}, {0}}, w / 2);
            rowInv444Sse2<invBRB, PlanarIn, RgbC3Out>(f, RgbC3Out{{got.data()}, {0}}, w / 2);
            ASSERT_EQ(got, want) << "4:4:4 second set; Y " << y << " U " << u;
        }
}

}  // namespace
