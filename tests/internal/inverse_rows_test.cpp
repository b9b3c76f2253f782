// Every SSE2 row kernel against its scalar kernel on random rows of many
// widths. Buffers have exactly the row's size, so a read or write past the
// row end shows up under the sanitizers, and destinations carry a tail guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "lumachroma/inverse_rows.h"
#include "lumachroma/inverse_rows_sse2.h"
#include "support/guarded.h"

namespace {

using namespace vzt;
using test::randomBytes;

// Widths 1 to 33 include rows too short for one 16-pixel block, each remainder after one block,
// and the step to two blocks and beyond. The longer ones sit mostly on or beside multiples of 16.
std::vector<int> widths() {
    std::vector<int> w;
    for (int i = 1; i <= 33; ++i) w.push_back(i);
    for (int i : {47, 48, 49, 63, 64, 65, 80, 96, 100, 112, 127, 128, 129, 1920}) w.push_back(i);
    return w;
}

// Destination rows of one kind for `rows` rows of n pixels, with 16 guard bytes after each.
template <class D>
struct DstRows {
    static constexpr int guard = 16;
    // The guard bytes are part of these vectors, so comparing bufs of two instances compares the
    // guards as well.
    std::vector<std::vector<std::uint8_t>> bufs;  // per row; planar: 3 per row
    std::vector<D> d;
    DstRows(int rows, int n, std::uint32_t seed) {
        constexpr bool planar = std::is_same_v<D, PlanarRgb>;
        int bytes = n;
        // Must be if constexpr: the planar type takes the other path, and the discarded statement
        // is not instantiated, so it needs no alphaRule.
        if constexpr (!planar) bytes = n * pixelBytes(D::alphaRule);
        // Contents depend only on the seed and the buffer index, so two instances built with equal
        // arguments start out identical, guards included.
        for (int r = 0; r < rows * (planar ? 3 : 1); ++r) bufs.push_back(randomBytes(bytes + guard, seed + r));
        // Runs after all buffers exist, since each entry of d keeps raw pointers into them. Planar
        // row r owns buffers 3r to 3r + 2, so row 1 uses 3, 4 and 5.
        for (int r = 0; r < rows; ++r) {
            if constexpr (planar)
                d.push_back(PlanarRgb{bufs[3 * r].data(), bufs[3 * r + 1].data(), bufs[3 * r + 2].data()});
            else
                d.push_back(D{bufs[r].data(), std::uint8_t(seed)});
        }
    }
};

// Runs scalar and vector kernels over the same source and compares every byte.
template <InvCoefs C, InvRounding K, class D, class MakeShape>
void compareKernels(MakeShape make, const char* what) {
    std::uint32_t seed = 1;
    for (int n : widths()) {
        for (int rep = 0; rep < 4; ++rep) {
            // The sources take seeds from seed to seed + 3, so a step of 13 keeps repetitions
            // apart: the first uses 14 onwards, the next 27 onwards.
            seed += 13;
            const auto holder = make(n, seed);  // keeps the source rows alive
            const auto& s = holder.shape;
            using S = std::decay_t<decltype(s)>;
            // Sized by holder.n rather than n, because a maker may round the width down or raise
            // it. S::rows is the number of destination rows that one kernel call receives.
            DstRows<D> a(S::rows, holder.n, seed), b(S::rows, holder.n, seed);
            rowInverse<C, K>(s, a.d.data(), 0, holder.n);
            sse2::rowInverseSse2<C, K>(s, b.d.data(), holder.n);
            // One comparison covers pixels, guards and bytes left unwritten. The message gives the
            // requested width, which can differ from the pixel count used.
            ASSERT_EQ(a.bufs, b.bufs) << what << " width " << n;
        }
    }
}

// Source rows of a shape and the number of pixels a driver gives its kernel.
template <class S>
struct Held {
    std::vector<std::vector<std::uint8_t>> rows;
    // Points into rows, so it is filled in only once they exist. Returning a Held by value keeps
    // it valid, since moving the outer vector leaves the byte buffers where they are.
    S shape;
    int n;
};

auto planar444(int n, std::uint32_t seed) {
    Held<Planar444> h{{randomBytes(n, seed), randomBytes(n, seed + 1), randomBytes(n, seed + 2)}, {}, n};
    h.shape = Planar444{h.rows[0].data(), h.rows[1].data(), h.rows[2].data()};
    return h;
}
auto packed444(int n, std::uint32_t seed) {
    Held<Packed444<3>> h{{randomBytes(3 * n, seed)}, {}, n};
    h.shape = Packed444<3>{h.rows[0].data()};
    return h;
}
// 4:2:0 shapes get an even pixel count from the drivers; odd widths here use n & ~1.
auto planes420(int n, std::uint32_t seed) {
    // Width 33 gives m = 16 and 32 pixels. Width 1 gives m = 0, so both kernels run on empty rows
    // and must leave their destinations equal.
    const int m = n / 2;
    // Two luma rows share one row of each chroma plane, hence four source rows with chroma at half
    // the luma length.
    Held<Planes420> h{{randomBytes(2 * m, seed), randomBytes(2 * m, seed + 1), randomBytes(m, seed + 2),
                       randomBytes(m, seed + 3)},
                      {},
                      2 * m};
    h.shape = Planes420{{h.rows[0].data(), h.rows[1].data()}, h.rows[2].data(), h.rows[3].data()};
    return h;
}
template <bool CrFirst>
auto pairs420(int n, std::uint32_t seed) {
    const int m = n / 2;
    // The chroma row interleaves m pairs, so it is as long as a luma row. Which sample comes first
    // is fixed by the type, not by the random data.
    Held<Pairs420<CrFirst>> h{
        {randomBytes(2 * m, seed), randomBytes(2 * m, seed + 1), randomBytes(2 * m, seed + 2)}, {}, 2 * m};
    h.shape = Pairs420<CrFirst>{{h.rows[0].data(), h.rows[1].data()}, h.rows[2].data()};
    return h;
}
auto filtered420(int n, std::uint32_t seed) {
    const int m = n / 2;
    Held<Filtered420> h{{randomBytes(2 * m, seed), randomBytes(2 * m, seed + 1), randomBytes(m, seed + 2),
                         randomBytes(m, seed + 3)},
                        {},
                        2 * m};
    // This shape also carries the chroma sample count m, 16 for a requested width of 33.
    h.shape = Filtered420{{h.rows[0].data(), h.rows[1].data()}, h.rows[2].data(), h.rows[3].data(), m};
    return h;
}
auto planes411(int width, std::uint32_t seed) {
    // Raising the width to at least 4 guarantees one chroma sample, so the index m - 1 below
    // cannot become negative. Widths 1 to 3 therefore repeat the width 4 case with other seeds.
    const int n = std::max(width, 4), m = n / 4;
    Held<Planes411> h{{randomBytes(n, seed), randomBytes(m, seed + 1), randomBytes(m, seed + 2)}, {}, n};
    // The last member is the index of the final chroma sample. Width 7 has m = 1 and index 0,
    // although pixels 4 to 6 divided by four would give index 1, past the end of the chroma rows.
    h.shape = Planes411{h.rows[0].data(), h.rows[1].data(), h.rows[2].data(), m - 1};
    return h;
}

// The strings passed here are only labels for failure messages; the template arguments choose what
// is run.
TEST(InverseRowsSse2, Planar444) {
    compareKernels<coefBt601InvB, roundHalfUp, PackedRgbOut<RgbOrder::rgb, AlphaRule::none>>(planar444, "P3C3 rgb");
    compareKernels<coefBt601InvB, roundHalfUp, PackedRgbOut<RgbOrder::bgr, AlphaRule::fill>>(planar444, "P3C4 bgr");
    compareKernels<coefBt709Inv, roundHalfUp, PackedRgbOut<RgbOrder::bgr, AlphaRule::none>>(planar444, "709 P3C3");
    compareKernels<coefBt601Inv, roundHalfUp, PlanarRgb>(planar444, "P3R");
}

TEST(InverseRowsSse2, Packed444) {
    compareKernels<coefBt601InvB, roundHalfUp, PackedRgbOut<RgbOrder::rgb, AlphaRule::none>>(packed444, "C3");
    compareKernels<coefBt601InvB, roundHalfUp, PackedRgbOut<RgbOrder::bgr, AlphaRule::none>>(packed444, "C3 bgr");
}

TEST(InverseRowsSse2, Planes420) {
    compareKernels<coefBt601Inv, roundHalfUp, PackedRgbOut<RgbOrder::rgb, AlphaRule::none>>(planes420, "rgb C3");
    compareKernels<coefBt601Inv, roundHalfUp, PackedRgbOut<RgbOrder::bgr, AlphaRule::fill>>(planes420, "bgr C4");
    compareKernels<coefBt709FullInv, roundHalfUp, PackedRgbOut<RgbOrder::bgr, AlphaRule::fill>>(planes420, "709 full");
    compareKernels<coefBt709Inv, roundHalfUp, PackedRgbOut<RgbOrder::bgr, AlphaRule::none>>(planes420, "709");
}

// The template argument of the maker selects the chroma order, so each order is run with a
// different destination layout.
TEST(InverseRowsSse2, Pairs420) {
    compareKernels<coefBt601Inv, roundHalfUp, PackedRgbOut<RgbOrder::rgb, AlphaRule::none>>(pairs420<false>, "CbCr C3");
    compareKernels<coefBt601Inv, roundHalfUp, PackedRgbOut<RgbOrder::bgr, AlphaRule::fill>>(pairs420<true>, "CrCb C4");
}

TEST(InverseRowsSse2, Filtered420) {
    compareKernels<coefBt601InvD, roundDown, PackedRgbOut<RgbOrder::bgr, AlphaRule::fill>>(filtered420, "filter");
}

TEST(InverseRowsSse2, Planes411) {
    compareKernels<coefBt601InvC, roundDown, PackedRgbOut<RgbOrder::bgr, AlphaRule::fill>>(planes411, "411 C4");
    compareKernels<coefBt601InvC, roundDown, PackedRgbOut<RgbOrder::bgr, AlphaRule::none>>(planes411, "411 C3");
}

}  // namespace
