// The SSE2 forward row kernels against the scalar kernels, byte for byte,
// over random rows of many widths (every width 1..40 and larger ones).
// Sources are vectors of exactly the row's size, so an over-read shows up
// under the address sanitizer; destinations carry guard bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumachroma/forward.h"
#include "lumachroma/forward_rows_sse2.h"
#include "support/guarded.h"

namespace {

using namespace vzt;
using test::GuardedPlane;

// Compares the SSE2 forward kernels with the scalar ones on identical input, for 4:2:0 row pairs
// and for 4:4:4 rows. Random rows cover many lengths, where the hand-over from vector groups to
// leftover pixels matters, and exhaustive runs cover every colour. The 4:2:0 helpers write through
// a bundle of guarded planes that supplies the kernels' row pointers, while the 4:4:4 helpers
// allocate guarded planes directly. The lengths count two-pixel blocks for 4:2:0 and pixels for
// 4:4:4.
std::vector<std::ptrdiff_t> widths() {
    std::vector<std::ptrdiff_t> w;
    for (std::ptrdiff_t n = 1; n <= 40; ++n) w.push_back(n);
    for (std::ptrdiff_t n : {47, 48, 63, 64, 65, 100, 255, 256, 257, 960}) w.push_back(n);
    return w;
}

// A row pair of `blocks` blocks through a kernel, into guarded rows.
struct PairOut {
    // With cStride 2 both chroma components share c1 as byte pairs, and c2 is left untouched.
    GuardedPlane y, c1, c2;
    explicit PairOut(std::ptrdiff_t blocks, int cStride)
        : y(int(2 * blocks), 2), c1(int(blocks * cStride), 1), c2(int(blocks), 1) {
        // Both outputs of a comparison start from the same fills, so bytes that neither kernel
        // writes still compare equal, including all of c2 in the paired layout.
        y.fill(0x11);
        c1.fill(0x22);
        c2.fill(0x33);
    }
    // Returns bare pointers into the sources and these planes, so both must outlive the kernel
    // call. cStride must be the constructor's value: with 3 blocks and stride 2, c1 has 6 bytes,
    // the first component at 0, 2, 4 and the second at 1, 3, 5. In a c1 sized for stride 1 those
    // pairs would run past the end.
    RowPair420 rows(const std::vector<std::uint8_t>& s0, const std::vector<std::uint8_t>& s1, int cStride) {
        return RowPair420{s0.data(), s1.data(), y.row(0), y.row(1), c1.data(),
                          cStride == 1 ? c2.data() : c1.data() + 1};
    }
};

::testing::AssertionResult same(const PairOut& a, const PairOut& b) {
    // Guards come first, so a stray write is reported as such and not as a difference in the
    // samples.
    for (const auto* p : {&a.y, &a.c1, &a.c2})
        if (!p->guardsIntact()) return ::testing::AssertionFailure() << "guard overwritten";
    for (const auto* p : {&b.y, &b.c1, &b.c2})
        if (!p->guardsIntact()) return ::testing::AssertionFailure() << "guard overwritten";
    if (auto r = test::planesEqual(a.y, b.y); !r) return r << " (luma)";
    if (auto r = test::planesEqual(a.c1, b.c1); !r) return r << " (chroma 1)";
    // In the paired layout this compares two untouched fills and passes.
    return test::planesEqual(a.c2, b.c2) << " (chroma 2)";
}

// Random row pairs of every width through a scalar and a vector kernel.
template <class Src, class Scalar, class Vector>
void expectTwin(const char* what, int cStride, Scalar scalar, Vector vector) {
    // Adds the kernel's description to any failure below, as the assertions themselves know only
    // the planes.
    SCOPED_TRACE(what);
    std::uint32_t seed = 1;
    for (std::ptrdiff_t blocks : widths())
        for (int trial = 0; trial < 3; ++trial) {
            SCOPED_TRACE("blocks " + std::to_string(blocks));
            const auto s0 = test::randomBytes(std::size_t(2 * blocks * Src::bytes), seed++);
            // The lower row has its own seed; with equal rows, a kernel that read one of them
            // twice would go unnoticed.
            const auto s1 = test::randomBytes(std::size_t(2 * blocks * Src::bytes), seed++);
            // New outputs for every trial, so no result from an earlier one can hide a missing
            // write.
            PairOut a(blocks, cStride), b(blocks, cStride);
            // The scalar kernels also take a first block; passing 0 makes both kernels cover the
            // same range.
            scalar(a.rows(s0, s1, cStride), 0, blocks);
            vector(b.rows(s0, s1, cStride), blocks);
            ASSERT_TRUE(same(a, b));
        }
}

template <class Src, const FixedForm& F, int CStride>
void expectFixedTwin(const char* what) {
    // CStride goes both to the kernels and to the buffers, which keeps the chroma step and the
    // plane size in agreement.
    expectTwin<Src>(what, CStride, rowPairFixed420<Src, F, CStride>, rowPairFixed420_sse2<Src, F, CStride>);
}

template <class Src, const FloatForm& F>
void expectFloatTwin(const char* what) {
    // The float kernels have no stride parameter and write chroma as pairs, hence the fixed 2.
    expectTwin<Src>(what, 2, rowPairFloat420<Src, F>, rowPairFloat420_sse2<Src, F>);
}

TEST(ForwardRowsSse2, FixedRowPairsMatchScalar) {
    expectFixedTwin<RgbC3, form420Bt601, 1>("RGB C3, BT.601, planes");
    expectFixedTwin<BgrC4, form420Bt601, 1>("BGR AC4, BT.601, planes");
    expectFixedTwin<BgrC3, form420Bt601, 1>("BGR C3, BT.601, planes");
    expectFixedTwin<RgbC4, form420Bt601, 1>("RGB AC4, BT.601, planes");
    expectFixedTwin<BgrC3, form420Bt709, 1>("BGR C3, BT.709, planes");
    expectFixedTwin<BgrC4, form420Bt709, 1>("BGR AC4, BT.709, planes");
    expectFixedTwin<BgrC3, form420Bt709, 2>("BGR C3, BT.709, pairs");
    expectFixedTwin<BgrC4, form420Bt709, 2>("BGR AC4, BT.709, pairs");
    expectFixedTwin<BgrC4, form420Bt709Full, 1>("BGR AC4, BT.709 full range, planes");
}

TEST(ForwardRowsSse2, FloatRowPairsMatchScalar) {
    expectFloatTwin<BgrC3, formBgr420Bt601_32f>("BGR C3, BT.601 float");
    expectFloatTwin<BgrC4, formBgr420Bt601_32f>("BGR AC4, BT.601 float");
    expectFloatTwin<RgbC3, formRgb420Bt601_32f>("RGB C3, BT.601 float");
    expectFloatTwin<RgbC4, formRgb420Bt601_32f>("RGB C4, BT.601 float");
    expectFloatTwin<RgbC3, formRgb420Bt709Full_32f>("RGB C3, BT.709 full-range float");
}

// Every colour in uniform blocks: 2^24 triples, sixteen per vector, through
// both kernels (the float orders and the saturating set included).
template <class Src, class Scalar, class Vector>
void expectAllColours(Scalar scalar, Vector vector, std::uint8_t fill = 0) {
    // One block for each blue value, so a call covers all blues of one red and green pair, and
    // 65536 calls cover 2^24 colours.
    constexpr std::ptrdiff_t blocks = 256;
    // The loops below write only the three colour bytes, so in four-byte pixels the fill stays in
    // byte 3 throughout.
    std::vector<std::uint8_t> row(std::size_t(2 * blocks * Src::bytes), fill);
    PairOut a(blocks, 2), b(blocks, 2);
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g) {
            for (int bl = 0; bl < 256; ++bl)
                for (int k = 0; k < 2; ++k) {
                    // Both pixels of block bl get the same colour: for bl = 5, k = 1 and
                    // three-byte pixels the offset is 33. Green is at index 1 in either channel
                    // order.
                    std::uint8_t* px = row.data() + (2 * bl + k) * Src::bytes;
                    px[Src::rIndex] = std::uint8_t(r);
                    px[1] = std::uint8_t(g);
                    px[Src::bIndex] = std::uint8_t(bl);
                }
            // The same row serves as upper and lower source, which gives all four pixels of a
            // block one colour.
            scalar(a.rows(row, row, 2), blocks);
            vector(b.rows(row, row, 2), blocks);
            ASSERT_TRUE(test::planesEqual(a.y, b.y)) << r << "," << g;
            // The buffers are built with stride 2, so c1 holds both chroma components and c2 needs
            // no comparison.
            ASSERT_TRUE(test::planesEqual(a.c1, b.c1)) << r << "," << g;
        }
}

TEST(ForwardRowsSse2, EveryColourOfTheFloatKernels) {
    // The lambda fixes the scalar kernel's first block at 0, giving it the same call shape as the
    // vector kernel.
    expectAllColours<BgrC3>([](const RowPair420& p, std::ptrdiff_t n) { rowPairFloat420<BgrC3, formBgr420Bt601_32f>(p, 0, n); },
                            rowPairFloat420_sse2<BgrC3, formBgr420Bt601_32f>);
    expectAllColours<RgbC3>([](const RowPair420& p, std::ptrdiff_t n) { rowPairFloat420<RgbC3, formRgb420Bt601_32f>(p, 0, n); },
                            rowPairFloat420_sse2<RgbC3, formRgb420Bt601_32f>);
    expectAllColours<RgbC3>(
        [](const RowPair420& p, std::ptrdiff_t n) { rowPairFloat420<RgbC3, formRgb420Bt709Full_32f>(p, 0, n); },
        rowPairFloat420_sse2<RgbC3, formRgb420Bt709Full_32f>);
}

// Every colour of the four-byte rows, with byte 3 of each pixel set to 0xFF
// (it must be ignored).
TEST(ForwardRowsSse2, EveryColourOfTheFourByteFloatKernels) {
    expectAllColours<BgrC4>([](const RowPair420& p, std::ptrdiff_t n) { rowPairFloat420<BgrC4, formBgr420Bt601_32f>(p, 0, n); },
                            rowPairFloat420_sse2<BgrC4, formBgr420Bt601_32f>, 0xFF);
    expectAllColours<RgbC4>([](const RowPair420& p, std::ptrdiff_t n) { rowPairFloat420<RgbC4, formRgb420Bt601_32f>(p, 0, n); },
                            rowPairFloat420_sse2<RgbC4, formRgb420Bt601_32f>, 0xFF);
}

TEST(ForwardRowsSse2, EveryColourOfTheSaturatingFixedKernel) {
    // Instantiated with stride 2 because expectAllColours always lays out chroma as pairs,
    // although the random test runs this form with separate planes.
    expectAllColours<BgrC4>(
        [](const RowPair420& p, std::ptrdiff_t n) { rowPairFixed420<BgrC4, form420Bt709Full, 2>(p, 0, n); },
        rowPairFixed420_sse2<BgrC4, form420Bt709Full, 2>);
}

// 4:4:4 rows to planes, from packed and from planar sources.
template <class Read>
void expect444Twin(const Read& read, std::ptrdiff_t n) {
    GuardedPlane a(int(n), 3), b(int(n), 3);
    // The template argument 1 is the distance between samples of one component, and the three rows
    // of the plane stand in for Y, Cb and Cr.
    row444<form444Bt601, 1>(read, a.row(0), a.row(1), a.row(2), 0, n);
    row444_sse2<form444Bt601>(read, b.row(0), b.row(1), b.row(2), n);
    ASSERT_TRUE(a.guardsIntact());
    ASSERT_TRUE(b.guardsIntact());
    ASSERT_TRUE(test::planesEqual(a, b)) << "width " << n;
}

// 4:4:4 rows to packed three-byte YCbCr.
template <class Read>
void expect444PackedTwin(const Read& read, std::ptrdiff_t n) {
    GuardedPlane a(int(3 * n), 1), b(int(3 * n), 1);
    // The scalar kernel has no packed form of its own: three pointers one byte apart, each
    // advancing by 3, produce the interleaved row that the vector kernel writes directly.
    row444<form444Bt601, 3>(read, a.data(), a.data() + 1, a.data() + 2, 0, n);
    row444ToC3_sse2<form444Bt601>(read, b.data(), n);
    ASSERT_TRUE(a.guardsIntact());
    ASSERT_TRUE(b.guardsIntact());
    ASSERT_TRUE(test::planesEqual(a, b)) << "width " << n;
}

TEST(ForwardRowsSse2, Rows444MatchScalar) {
    std::uint32_t seed = 3;
    for (std::ptrdiff_t n : widths()) {
        const auto c3 = test::randomBytes(std::size_t(3 * n), seed++);
        const auto c4 = test::randomBytes(std::size_t(4 * n), seed++);
        const auto r = test::randomBytes(std::size_t(n), seed++), g = test::randomBytes(std::size_t(n), seed++),
                   b = test::randomBytes(std::size_t(n), seed++);
        expect444Twin(PackedReader<RgbC3>{c3.data()}, n);
        // Byte 3 of each pixel is random here, so a kernel that let it leak into a sum would
        // differ from the scalar row.
        expect444Twin(PackedReader<RgbC4>{c4.data()}, n);
        expect444Twin(PlanarReader{r.data(), g.data(), b.data()}, n);
        expect444PackedTwin(PackedReader<RgbC3>{c3.data()}, n);
    }
}

// Every colour through the 4:4:4 rows from packed three- and four-byte
// pixels to planes, and from three-byte pixels to packed YCbCr: 4096
// rows of 4096 pixels hold the 2^24 colours (the sanitizer build takes every
// 13th row). Rows are converted whole and one pixel short, so the vector
// groups meet the scalar tail at both phases; byte 3 of a source pixel varies.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRowStride = 13;
#else
constexpr int kRowStride = 1;
#endif

template <class Src>
void expectEveryColour444() {
    constexpr std::ptrdiff_t n = 4096;
    std::vector<std::uint8_t> src(std::size_t(Src::bytes * n));
    // A stride of 13 visits 316 rows and ends exactly on 4095, so the darkest and brightest rows
    // are both included.
    for (int row = 0; row < 4096; row += kRowStride) {
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            // Row and column together form the 24-bit colour: row 1, pixel 5 gives 4101 =
            // 0x001005, that is red 0, green 16, blue 5.
            const std::uint32_t c = std::uint32_t(row) * 4096 + std::uint32_t(i);
            std::uint8_t* px = src.data() + Src::bytes * i;
            px[Src::rIndex] = std::uint8_t(c >> 16);
            px[1] = std::uint8_t(c >> 8);
            px[Src::bIndex] = std::uint8_t(c);
            // Multiplying by an odd number takes the low byte through all 256 values in every 256
            // consecutive pixels.
            if constexpr (Src::bytes == 4) px[3] = std::uint8_t(c * 7);
        }
        const PackedReader<Src> read{src.data()};
        // 4096 is a multiple of 16, while 4095 leaves 15 pixels beyond the last such group.
        for (std::ptrdiff_t w : {n, n - 1}) {
            if constexpr (Src::bytes == 3) {  // four-byte packed rows: Ac4CbYCr.EveryTriple
                GuardedPlane a(int(3 * w), 1), b(int(3 * w), 1);
                row444<form444Bt601, 3>(read, a.data(), a.data() + 1, a.data() + 2, 0, w);
                row444ToC3_sse2<form444Bt601>(read, b.data(), w);
                ASSERT_TRUE(b.guardsIntact());
                ASSERT_TRUE(test::planesEqual(b, a)) << "packed, row " << row << ", width " << w;
            }
            // Allocated for each width, so that in the shorter run the guards begin right after
            // pixel 4094.
            GuardedPlane p(int(w), 3), q(int(w), 3);
            row444<form444Bt601, 1>(read, p.row(0), p.row(1), p.row(2), 0, w);
            row444_sse2<form444Bt601>(read, q.row(0), q.row(1), q.row(2), w);
            ASSERT_TRUE(q.guardsIntact());
            ASSERT_TRUE(test::planesEqual(q, p)) << "planes, row " << row << ", width " << w;
        }
    }
}

TEST(ForwardRowsSse2, EveryColourOfThe444Rows) {
    expectEveryColour444<RgbC3>();
    expectEveryColour444<RgbC4>();
}

}  // namespace
