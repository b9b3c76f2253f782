// The SSE2 4:2:2 row kernel against the scalar row kernel: bit-identical on
// random rows of every width 1..33 and longer (guards around every row), and
// on all 2^24 (Y, Cb, Cr) triples for every source layout and arithmetic the
// exports use.
#include "lumachroma/inverse422_sse2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumachroma/inverse422.h"
#include "support/guarded.h"

namespace {

using namespace vzt;
using namespace vzt::inv422;
using vzt::test::GuardedPlane;

using Bt601HalfUp = Inverse<coefBt601Inv, roundHalfUp>;
using Bt601Less1 = Inverse<coefBt601Inv, roundSmallNegative>;
using Bt601BHalfUp = Inverse<coefBt601InvB, roundHalfUp>;
using Bt709FullHalfUp = Inverse<coefBt709FullInv, roundHalfUp>;

// Source layouts: a packed byte order, or three planes.
template <Order422 O>
struct PackedLayout {
    // A compile-time switch read by makeSrc, SrcRows and allTriplesMatch; PlanarLayout carries no
    // order member, so code that uses order must sit behind a test of this flag.
    static constexpr bool planar = false;
    static constexpr Order422 order = O;
};
struct PlanarLayout {
    static constexpr bool planar = true;
};

// Destination layouts.
template <RgbOrder O, AlphaRule A>
struct PackedOut {
    static constexpr bool planar = false;
    // Bytes per pixel in the single destination row; DstRows multiplies it by the width to size
    // the buffer.
    static constexpr int bytes = pixelBytes(A);
    using Dst = PackedDst<O, A>;
};
struct PlanarOut {
    static constexpr bool planar = true;
    // One byte per pixel in each of the three planes, not three bytes in total.
    static constexpr int bytes = 1;
};

// One guarded row of each source plane.
struct SrcRows {
    std::vector<GuardedPlane> planes;
    SrcRows(bool planar, int width) {
        if (planar) {
            planes.emplace_back(width, 1);
            // Chroma rows round down: width 33 has 16 samples per chroma plane for 33 luma bytes,
            // and width 1 has none. The last pixel of an odd row therefore has no chroma sample of
            // its own in the buffers.
            planes.emplace_back(width / 2, 1);
            planes.emplace_back(width / 2, 1);
        } else {
            // Two bytes per pixel, so an odd row ends in half a group: width 33 is 66 bytes, that
            // is 16 whole four-byte groups and 2 bytes more.
            planes.emplace_back(2 * width, 1);
        }
    }
};
struct DstRows {
    std::vector<GuardedPlane> planes;
    DstRows(bool planar, int bytes, int width) {
        for (int k = 0; k < (planar ? 3 : 1); ++k) planes.emplace_back(bytes * width, 1);
    }
};

// The two branches return different types, so the choice must be made by if constexpr. The result
// holds raw pointers into s, which has to outlive it.
template <class Layout>
auto makeSrc(SrcRows& s) {
    if constexpr (Layout::planar)
        return Planar422Src{s.planes[0].data(), s.planes[1].data(), s.planes[2].data()};
    else
        return Packed422Src<Layout::order>{s.planes[0].data()};
}

// The alpha value reaches only packed destinations; for three planes it is dropped. As in makeSrc,
// the pointers borrow from the rows passed in.
template <class Out>
auto makeDst(DstRows& d, std::uint8_t alpha) {
    if constexpr (Out::planar)
        return PlanarDst{d.planes[0].data(), d.planes[1].data(), d.planes[2].data()};
    else
        return typename Out::Dst{d.planes[0].data(), alpha};
}

// A typed test takes one type parameter, so the arithmetic, source layout and destination layout
// are bundled into one type and unpacked again in the test body.
template <class Inv, class Layout, class Out>
struct Variant {
    using Arith = Inv;
    using In = Layout;
    using Dst = Out;
};

template <class V>
class Row422Sse2 : public ::testing::Test {};

using Variants = ::testing::Types<
    // The arithmetic and layouts of the sixteen exports.
    Variant<Bt709FullHalfUp, PackedLayout<orderCbYCr422>, PackedOut<RgbOrder::bgr, AlphaRule::none>>,
    Variant<Bt709FullHalfUp, PackedLayout<orderCbYCr422>, PackedOut<RgbOrder::bgr, AlphaRule::fill>>,
    Variant<Bt601BHalfUp, PackedLayout<orderCbYCr422>, PackedOut<RgbOrder::bgr, AlphaRule::fill>>,
    Variant<Bt601BHalfUp, PackedLayout<orderCbYCr422>, PackedOut<RgbOrder::rgb, AlphaRule::none>>,
    Variant<Bt601HalfUp, PackedLayout<orderYCbCr422>, PackedOut<RgbOrder::bgr, AlphaRule::none>>,
    Variant<Bt601HalfUp, PackedLayout<orderYCbCr422>, PackedOut<RgbOrder::rgb, AlphaRule::fill>>,
    Variant<Bt601HalfUp, PackedLayout<orderYCrCb422>, PackedOut<RgbOrder::rgb, AlphaRule::none>>,
    Variant<Bt601HalfUp, PackedLayout<orderYCrCb422>, PackedOut<RgbOrder::bgr, AlphaRule::fill>>,
    Variant<Bt601Less1, PackedLayout<orderYCbCr422>, PlanarOut>,
    Variant<Bt601Less1, PackedLayout<orderYCrCb422>, PlanarOut>,
    Variant<Bt601Less1, PlanarLayout, PackedOut<RgbOrder::bgr, AlphaRule::none>>,
    Variant<Bt601Less1, PlanarLayout, PackedOut<RgbOrder::rgb, AlphaRule::none>>>;
TYPED_TEST_SUITE(Row422Sse2, Variants);

TYPED_TEST(Row422Sse2, RandomRowsMatchTheScalarKernel) {
    using V = TypeParam;
    using Inv = typename V::Arith;
    std::vector<int> widths;
    for (int w = 1; w <= 33; ++w) widths.push_back(w);
    for (int w : {47, 48, 49, 63, 64, 65, 200, 1919, 1920}) widths.push_back(w);
    // A fixed start value makes each run use the same bytes, so a reported width and plane can be
    // reproduced.
    std::uint32_t seed = 17;
    for (int w : widths) {
        SrcRows src(V::In::planar, w);
        for (auto& p : src.planes) p.fillRandom(seed++);
        DstRows want(V::Dst::planar, V::Dst::bytes, w), got(V::Dst::planar, V::Dst::bytes, w);
        for (std::size_t k = 0; k < want.planes.size(); ++k) {
            // Both destinations start from the same random bytes: the seed moves on only after the
            // second fill. A byte that neither kernel writes then compares equal, while one that a
            // single kernel leaves alone keeps its old random value and normally shows up as a
            // difference.
            want.planes[k].fillRandom(seed);
            got.planes[k].fillRandom(seed++);
        }
        // The low byte of the running seed, so the fill value changes from width to width. With a
        // packed source and destination, width 1 uses 17 for the source, 18 for the destinations
        // and 19 as alpha.
        const auto alpha = static_cast<std::uint8_t>(seed);
        row422<Inv>(makeSrc<typename V::In>(src), makeDst<typename V::Dst>(want, alpha), w);
        row422Sse2<Inv>(makeSrc<typename V::In>(src), makeDst<typename V::Dst>(got, alpha), w);
        for (std::size_t k = 0; k < got.planes.size(); ++k) {
            ASSERT_TRUE(vzt::test::planesEqual(got.planes[k], want.planes[k])) << "width " << w << " plane " << k;
            // Comparing the planes checks the pixels; this checks separately that the vector
            // kernel wrote nothing around the row.
            ASSERT_TRUE(got.planes[k].guardsIntact()) << "width " << w << " plane " << k;
        }
    }
}

// Every (Y, Cb, Cr): 256 rows, one per Cb, of 32768 pairs; pair k carries
// Cr = k / 128 and the luma bytes 2·(k % 128) and 2·(k % 128) + 1. The
// destination is three planes unless Out says otherwise.
template <class Inv, class Layout, class Out = PlanarOut>
void allTriplesMatch() {
    // 256 Cr values times 128 luma pairs give 32768 pairs, or 65536 pixels per Cb; 256 rows of
    // that size make 2^24 triples.
    constexpr int pairs = 32768, width = 2 * pairs;
    SrcRows src(Layout::planar, width);
    DstRows want(Out::planar, Out::bytes, width), got(Out::planar, Out::bytes, width);
    for (int cb = 0; cb < 256; ++cb) {
        for (int k = 0; k < pairs; ++k) {
            // Two luma values share each chroma pair, so an even value and its successor cover all
            // 256 in 128 pairs. For k = 300, k % 128 is 44, giving luma 88 and 89 with Cr 2; the
            // largest y0 is 254, so y1 never wraps.
            const auto y0 = static_cast<std::uint8_t>(2 * (k % 128)), y1 = static_cast<std::uint8_t>(y0 + 1);
            const auto cr = static_cast<std::uint8_t>(k / 128), c = static_cast<std::uint8_t>(cb);
            if constexpr (Layout::planar) {
                src.planes[0].data()[2 * k] = y0;
                src.planes[0].data()[2 * k + 1] = y1;
                src.planes[1].data()[k] = c;
                src.planes[2].data()[k] = cr;
            } else {
                // The members of the order are byte offsets inside a four-byte group, so the same
                // four writes serve each packed layout.
                constexpr Order422 O = Layout::order;
                std::uint8_t* q = src.planes[0].data() + 4 * k;
                q[O.y0] = y0;
                q[O.y1] = y1;
                q[O.cb] = c;
                q[O.cr] = cr;
            }
        }
        row422<Inv>(makeSrc<Layout>(src), makeDst<Out>(want, 0), width);
        row422Sse2<Inv>(makeSrc<Layout>(src), makeDst<Out>(got, 0), width);
        for (std::size_t p = 0; p < got.planes.size(); ++p)
            ASSERT_TRUE(vzt::test::planesEqual(got.planes[p], want.planes[p])) << "Cb " << cb;
    }
    // The check below reads plane 0 as a row of red samples, which holds only for a planar
    // destination.
    if constexpr (!Out::planar) return;
    // The scalar kernel itself on two of the rows' pixels, by the formula.
    const std::uint8_t* r = want.planes[0].data();
    // The buffers still hold the last row, Cb = 255. Its first pixel is k = 0, so Y = 0 and Cr =
    // 0.
    EXPECT_EQ(r[0], clampTable8u[inversePixel(Inv::set, Inv::rounding, 0, 255, 0).r]);
    // The last pixel is the second of pair 32767: 32767 % 128 is 127, so Y = 255, and 32767 / 128
    // gives Cr = 255.
    EXPECT_EQ(r[width - 1], clampTable8u[inversePixel(Inv::set, Inv::rounding, 255, 255, 255).r]);
}

TEST(Row422Sse2AllTriples, YCbCrHalfUp) { allTriplesMatch<Bt601HalfUp, PackedLayout<orderYCbCr422>>(); }
TEST(Row422Sse2AllTriples, YCbCrLessOne) { allTriplesMatch<Bt601Less1, PackedLayout<orderYCbCr422>>(); }
TEST(Row422Sse2AllTriples, YCrCbHalfUp) { allTriplesMatch<Bt601HalfUp, PackedLayout<orderYCrCb422>>(); }
TEST(Row422Sse2AllTriples, YCrCbLessOne) { allTriplesMatch<Bt601Less1, PackedLayout<orderYCrCb422>>(); }
TEST(Row422Sse2AllTriples, CbYCrBt601B) { allTriplesMatch<Bt601BHalfUp, PackedLayout<orderCbYCr422>>(); }
TEST(Row422Sse2AllTriples, CbYCrFullRange) { allTriplesMatch<Bt709FullHalfUp, PackedLayout<orderCbYCr422>>(); }
// The packed three-byte rows take their own lane order and store.
TEST(Row422Sse2AllTriples, YCbCrHalfUpToPackedRgb) {
    allTriplesMatch<Bt601HalfUp, PackedLayout<orderYCbCr422>, PackedOut<RgbOrder::rgb, AlphaRule::none>>();
}
TEST(Row422Sse2AllTriples, CbYCrBt601BToPackedBgr) {
    allTriplesMatch<Bt601BHalfUp, PackedLayout<orderCbYCr422>, PackedOut<RgbOrder::bgr, AlphaRule::none>>();
}
// Here the luma and chroma bytes are written to three separate source planes, and Cb stays
// constant along its whole plane in each pass.
TEST(Row422Sse2AllTriples, PlanesLessOne) { allTriplesMatch<Bt601Less1, PlanarLayout>(); }

}  // namespace
