// The SSE2 row-pair kernels of the YUV 4:2:0 conversions give the bytes of
// their scalar twins on random rows of many widths (every width 1..33 and
// longer rows around multiples of the vector width), write nothing past the
// row, and read nothing past it (the inputs are exactly a row long, which
// the sanitizer build checks).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "lumachroma/yuv_sse2.h"
#include "yuv_rows.h"

namespace {

using namespace vzt::yuv;
using namespace vzt::yuv::test;

// An output row with kGuard marker bytes after it.
struct OutRow {
    explicit OutRow(std::size_t n) : bytes(n + kGuard, kMarker) {}
    std::uint8_t* data() { return bytes.data(); }
    Bytes bytes;
};

// One row-pair call's outputs, for the scalar and the vector run alike.
struct Outputs {
    std::vector<OutRow> rows;
    bool operator==(const Outputs& o) const {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].bytes != o.rows[i].bytes) return false;
        return true;
    }
};

// ---- forward -------------------------------------------------------------------

template <Fwd420 V, class In>
void checkForward(int pixelBytes, bool planar) {
    std::mt19937 gen(42);
    for (const ptrdiff_t w : widths())
        for (int trial = 0; trial < 6; ++trial) {
            const bool edges = trial % 3 == 2;
            const int nIn = planar ? 3 : 1;
            std::vector<Bytes> in0, in1;
            for (int i = 0; i < nIn; ++i) {
                in0.push_back(rowBytes(std::size_t(w) * (planar ? 1 : pixelBytes), gen, edges));
                in1.push_back(rowBytes(std::size_t(w) * (planar ? 1 : pixelBytes), gen, edges));
            }
            auto view = [&](std::vector<Bytes>& b) {
                In v{};
                for (int i = 0; i < nIn; ++i) v.p[i] = b[i].data();
                return v;
            };
            auto run = [&](auto kernel) {
                Outputs o{{OutRow(w), OutRow(w), OutRow(w / 2), OutRow(w / 2)}};
                kernel(view(in0), view(in1),
                       Pair420<std::uint8_t>{o.rows[0].data(), o.rows[1].data(), o.rows[2].data(), o.rows[3].data()}, w);
                return o;
            };
            const Outputs want = run(rowPairFwd420<V, In>), got = run(rowPairFwd420Sse2<V, In>);
            ASSERT_TRUE(got == want) << "width " << w << " trial " << trial;
            for (const OutRow& r : got.rows)
                for (std::size_t g = r.bytes.size() - kGuard; g < r.bytes.size(); ++g) ASSERT_EQ(r.bytes[g], kMarker);
        }
}

TEST(YuvSse2, ForwardRgbC3MatchesScalar) { checkForward<fwd420, RgbC3In>(3, false); }
TEST(YuvSse2, ForwardPlanarMatchesScalar) { checkForward<fwd420, PlanarIn>(1, true); }
TEST(YuvSse2, ForwardBgrAC4TruncatedMatchesScalar) { checkForward<fwd420Trunc, BgrAC4In>(4, false); }

// Every block of four equal pixels, over all 2^24 RGB values: the vector
// chroma of uniform blocks equals the scalar's.
TEST(YuvSse2, ForwardUniformBlocksOverAllColours) {
    constexpr ptrdiff_t w = 512;  // 256 blocks: one value of B for every block
    Bytes in(3 * w);
    Outputs want{{OutRow(w), OutRow(w), OutRow(w / 2), OutRow(w / 2)}}, got = want;
    auto pair = [](Outputs& o) {
        return Pair420<std::uint8_t>{o.rows[0].data(), o.rows[1].data(), o.rows[2].data(), o.rows[3].data()};
    };
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g) {
            fillRunsOfThird(in, r, g, 2);
            const RgbC3In v{{in.data()}, {0}};
            rowPairFwd420<fwd420, RgbC3In>(v, v, pair(want), w);
            rowPairFwd420Sse2<fwd420, RgbC3In>(v, v, pair(got), w);
            ASSERT_TRUE(got == want) << "R " << r << " G " << g;
        }
}

// ---- inverse -------------------------------------------------------------------

template <Inv V, class Out>
void checkInverse(int pixelBytes, bool planar, std::uint8_t alpha = 0) {
    std::mt19937 gen(7);
    for (const ptrdiff_t w : widths())
        for (int trial = 0; trial < 6; ++trial) {
            const bool edges = trial % 3 == 2;
            const Bytes y0 = rowBytes(w, gen, edges), y1 = rowBytes(w, gen, edges);
            const Bytes u = rowBytes(w / 2, gen, edges), v = rowBytes(w / 2, gen, edges);
            const Pair420<const std::uint8_t> in{y0.data(), y1.data(), u.data(), v.data()};
            auto run = [&](auto kernel) {
                const std::size_t n = std::size_t(w) * (planar ? 1 : pixelBytes);
                Outputs o;
                for (int i = 0; i < (planar ? 6 : 2); ++i) o.rows.emplace_back(n);
                Out d0{}, d1{};
                for (int i = 0; i < (planar ? 3 : 1); ++i) {
                    d0.p[i] = o.rows[i].data();
                    d1.p[i] = o.rows[i + (planar ? 3 : 1)].data();
                }
                if constexpr (requires { d0.alpha; }) d0.alpha = d1.alpha = alpha;
                kernel(d0, d1, in, w);
                return o;
            };
            const Outputs want = run(rowPairInv420<V, Out>), got = run(rowPairInv420Sse2<V, Out>);
            ASSERT_TRUE(got == want) << "width " << w << " trial " << trial;
            for (const OutRow& r : got.rows)
                for (std::size_t g = r.bytes.size() - kGuard; g < r.bytes.size(); ++g) ASSERT_EQ(r.bytes[g], kMarker);
        }
}

TEST(YuvSse2, InverseRgbC3MatchesScalar) { checkInverse<invRB, RgbC3Out>(3, false); }
TEST(YuvSse2, InversePlanarMatchesScalar) { checkInverse<invRB, PlanarOut>(1, true); }
TEST(YuvSse2, InverseC4ZeroAlphaMatchesScalar) { checkInverse<invAll, RgbC4Out>(4, false, 0); }
TEST(YuvSse2, InverseBgrFlooredMatchesScalar) { checkInverse<invFloor, BgrC3Out>(3, false); }

// Every Y, U, V triple (2^24), through both rows of a pair.
TEST(YuvSse2, InverseAllTriples) {
    constexpr ptrdiff_t w = 512;  // 256 chroma samples: one value of V per sample
    Bytes y(w), u(w / 2), v(w / 2);
    for (ptrdiff_t j = 0; j < w / 2; ++j) v[j] = std::uint8_t(j);
    Bytes want(3 * w), got(3 * w);
    for (int yy = 0; yy < 256; ++yy)
        for (int uu = 0; uu < 256; ++uu) {
            std::fill(y.begin(), y.end(), std::uint8_t(yy));
            std::fill(u.begin(), u.end(), std::uint8_t(uu));
            const Pair420<const std::uint8_t> in{y.data(), y.data(), u.data(), v.data()};
            const RgbC3Out dw{{want.data()}, {0}}, dg{{got.data()}, {0}};
            rowPairInv420<invRB, RgbC3Out>(dw, dw, in, w);
            rowPairInv420Sse2<invRB, RgbC3Out>(dg, dg, in, w);
            ASSERT_EQ(got, want) << "Y " << yy << " U " << uu;
        }
}

}  // namespace
