// Chroma resampling of three-plane YCbCr (1620, 4:1:1, 4:2:0): every export
// against a reference written from its sample rules, stated values, the size
// rules, guards and bottom-up planes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;
using Bytes = std::vector<std::uint8_t>;
using Fn = VztStatus (*)(const Vzt8u* const[3], const int[3], Vzt8u* const[3], const int[3], VztiRegionSize);

// reference switches on this value alone, so it must match the sampling functions given in the
// same row of kExports.
enum Kind { k1620To420, k411To420, k420To1620, k420To411 };

struct Dims {
    int cw, ch;
};
// Chroma plane size of each sampling for a w × h region.
Dims dims1620(int w, int h) { return {w / 4, h / 4}; }
Dims dims420(int w, int h) { return {w / 2, h / 2}; }
Dims dims411(int w, int h) { return {w / 4, h}; }

// One row of the parameter table. The src and dst functions give the chroma plane size on either
// side, so one test body can build planes for the whole table.
struct Export {
    const char* name;
    Fn fn;
    Kind kind;
    Dims (*src)(int, int);
    Dims (*dst)(int, int);
};
// The order of the rows matters: StatedValues picks exports by index, from 0 for 1620To420 up to 3
// for 420To411, so a new row belongs at the end.
const Export kExports[] = {
    {"1620To420", vztiYCbCr1620To420_8u_P3R, k1620To420, dims1620, dims420},
    {"411To420", vztiYCbCr411To420_8u_P3R, k411To420, dims411, dims420},
    {"420To1620", vztiYCbCr420To1620_8u_P3R, k420To1620, dims420, dims1620},
    {"420To411", vztiYCbCr420To411_8u_P3R, k420To411, dims420, dims411},
};

// The destination chroma plane from the source plane S (cw × ch, row major).
Bytes reference(Kind kind, const Bytes& S, Dims s, Dims d, bool cb) {
    Bytes D(static_cast<std::size_t>(d.cw) * d.ch);
    // Takes the row first, unlike GuardedPlane::at, which takes the column first. Samples are
    // widened to int so that sums such as 255 + 255 + 1 don't wrap before the division.
    auto at = [&](int i, int k) { return static_cast<int>(S[static_cast<std::size_t>(i) * s.cw + k]); };
    auto put = [&](int i, int k, int v) { D[static_cast<std::size_t>(i) * d.cw + k] = static_cast<std::uint8_t>(v); };
    switch (kind) {
        case k1620To420: {
            // The rounding term is 1 for Cb and 0 for Cr. It counts in the interior branch alone;
            // the last row and the last column truncate in both planes.
            const int W = s.cw, H = s.ch, r = cb ? 1 : 0;
            for (int i = 0; i < H; ++i)
                for (int k = 0; k < W; ++k) {
                    // One source sample fills a 2 × 2 block of the destination. In the last row
                    // there is no neighbour below, in the last column none to the right, so the
                    // branches differ in what they may read. The corner has to come first because
                    // it meets both conditions.
                    const bool lastRow = i == H - 1, lastCol = k == W - 1;
                    if (lastRow && lastCol) {
                        put(2 * i, 2 * k, at(i, k)), put(2 * i, 2 * k + 1, at(i, k));
                        put(2 * i + 1, 2 * k, at(i, k)), put(2 * i + 1, 2 * k + 1, at(i, k));
                    } else if (lastRow) {
                        // The upper right value is a truncated mean with the right neighbour,
                        // while the lower row just repeats the sample: 10 followed by 14 gives 10,
                        // 12 over 10, 10.
                        put(2 * i, 2 * k, at(i, k)), put(2 * i, 2 * k + 1, (at(i, k) + at(i, k + 1)) / 2);
                        put(2 * i + 1, 2 * k, at(i, k)), put(2 * i + 1, 2 * k + 1, at(i, k));
                    } else if (lastCol) {
                        put(2 * i, 2 * k, at(i, k)), put(2 * i, 2 * k + 1, at(i, k));
                        // The mean with the sample below serves both columns of the lower row: 10
                        // above 13 gives 11, 11.
                        const int v = (at(i, k) + at(i + 1, k)) / 2;
                        put(2 * i + 1, 2 * k, v), put(2 * i + 1, 2 * k + 1, v);
                    } else {
                        put(2 * i, 2 * k, at(i, k));
                        put(2 * i, 2 * k + 1, (at(i, k) + at(i, k + 1) + r) / 2);
                        put(2 * i + 1, 2 * k, (at(i, k) + at(i + 1, k) + r) / 2);
                        // Cb adds 2 before the division by 4. Samples 10, 11, 10, 11 sum to 42,
                        // which gives 44 / 4 = 11 in Cb and 42 / 4 = 10 in Cr.
                        put(2 * i + 1, 2 * k + 1, (at(i, k) + at(i, k + 1) + at(i + 1, k) + at(i + 1, k + 1) + 2 * r) / 4);
                    }
                }
            break;
        }
        case k411To420:
            for (int m = 0; m < d.ch; ++m)
                for (int k = 0; k < s.cw; ++k) {
                    // Source row 2m supplies both columns and row 2m + 1 is skipped. The odd
                    // column is a truncated mean with the next sample, and the last sample is
                    // repeated for want of a neighbour.
                    put(m, 2 * k, at(2 * m, k));
                    put(m, 2 * k + 1, k < s.cw - 1 ? (at(2 * m, k) + at(2 * m, k + 1)) / 2 : at(2 * m, k));
                }
            break;
        case k420To1620:
            for (int i = 0; i < d.ch; ++i)
                for (int k = 0; k < d.cw; ++k) put(i, k, at(2 * i, 2 * k));
            break;
        case k420To411:
            for (int m = 0; m < s.ch; ++m)
                for (int k = 0; k < d.cw; ++k) {
                    // Even rows copy and odd rows take the truncated mean with the next source
                    // row, so 1 above 4 gives 2. The last source row has nothing below it and is
                    // repeated.
                    put(2 * m, k, at(m, 2 * k));
                    put(2 * m + 1, k, m < s.ch - 1 ? (at(m, 2 * k) + at(m + 1, 2 * k)) / 2 : at(m, 2 * k));
                }
            break;
    }
    return D;
}

struct Planes {
    GuardedPlane p0, p1, p2;
    Planes(int w, int h, Dims c, Order o) : p0(w, h, o), p1(c.cw, c.ch, o, 7), p2(c.cw, c.ch, o, 21) {}
    GuardedPlane& operator[](int i) { return i == 0 ? p0 : i == 1 ? p1 : p2; }
};

// The region is passed apart from the planes, so a test can ask for a size the planes weren't made
// for.
VztStatus call(const Export& e, Planes& s, Planes& d, VztiRegionSize roi) {
    const Vzt8u* src[3] = {s[0].data(), s[1].data(), s[2].data()};
    const int ss[3] = {s[0].step(), s[1].step(), s[2].step()};
    Vzt8u* dst[3] = {d[0].data(), d[1].data(), d[2].data()};
    const int ds[3] = {d[0].step(), d[1].step(), d[2].step()};
    return e.fn(src, ss, dst, ds, roi);
}

class Resample : public ::testing::TestWithParam<Export> {};

TEST_P(Resample, MatchesReference) {
    const Export& e = GetParam();
    // Multiples of 4 both ways, which the four exports accept. The small sizes drive the borders
    // of the 1620 source: 4 × 4 has a single chroma sample, 12 × 4 a single row and 4 × 12 a
    // single column.
    const int sizes[][2] = {{4, 4}, {8, 8}, {12, 4}, {4, 12}, {68, 8}, {132, 20}, {260, 4}};
    std::uint32_t seed = 3;
    for (const auto& sz : sizes)
        for (Order o : {Order::topDown, Order::bottomUp}) {
            const int w = sz[0], h = sz[1];
            SCOPED_TRACE(::testing::Message() << e.name << " " << w << "x" << h);
            Planes s(w, h, e.src(w, h), o), d(w, h, e.dst(w, h), o);
            for (int i = 0; i < 3; ++i) {
                s[i].fillRandom(seed += 5);
                // The destination gets random bytes too, so samples the export leaves unwritten
                // would almost surely differ from the reference.
                d[i].fillRandom(seed += 5);
            }
            ASSERT_EQ(call(e, s, d, {w, h}), vztStatusOk);
            EXPECT_TRUE(vzt::test::planesEqual(d[0], s[0]));
            for (int i = 1; i < 3; ++i) {
                EXPECT_TRUE(d[i].guardsIntact());
                // Plane 1 is Cb, which selects the rounding of 1620 to 4:2:0; the other three
                // kinds ignore the flag.
                EXPECT_TRUE(vzt::test::planeEquals(d[i], reference(e.kind, s[i].rows(), e.src(w, h), e.dst(w, h), i == 1)))
                    << "plane " << i;
            }
            EXPECT_TRUE(d[0].guardsIntact());
        }
}

// Steps are not tested: a source step of 0 reads the first row of each
// plane for every row, as if all rows of the source were that row.
TEST_P(Resample, ZeroSourceStepsReadTheFirstRowForEveryRow) {
    const Export& e = GetParam();
    for (auto [w, h] : {std::pair{4, 4}, std::pair{68, 8}, std::pair{132, 12}}) {
        SCOPED_TRACE(::testing::Message() << e.name << " " << w << "x" << h);
        Planes s(w, h, e.src(w, h), Order::topDown), d(w, h, e.dst(w, h), Order::bottomUp);
        std::uint32_t seed = static_cast<std::uint32_t>(w * 7 + h);
        for (int i = 0; i < 3; ++i) {
            s[i].fillRandom(seed += 3);
            d[i].fillRandom(seed += 3);
            // Copying row 0 downwards makes the stored plane equal to what a step of 0 reads, so
            // reference can work from it unchanged.
            for (int r = 1; r < s[i].height(); ++r)
                for (int x = 0; x < s[i].rowBytes(); ++x) s[i].at(x, r) = s[i].at(x, 0);
        }
        const Vzt8u* src[3] = {s[0].data(), s[1].data(), s[2].data()};
        const int zero[3] = {0, 0, 0};
        Vzt8u* dst[3] = {d[0].data(), d[1].data(), d[2].data()};
        const int ds[3] = {d[0].step(), d[1].step(), d[2].step()};
        ASSERT_EQ(e.fn(src, zero, dst, ds, {w, h}), vztStatusOk);
        EXPECT_TRUE(vzt::test::planesEqual(d[0], s[0]));
        for (int i = 1; i < 3; ++i)
            EXPECT_TRUE(vzt::test::planeEquals(d[i], reference(e.kind, s[i].rows(), e.src(w, h), e.dst(w, h), i == 1)))
                << "plane " << i;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(d[i].guardsIntact());
    }
}

TEST_P(Resample, SizeRuleAndNullPointersWriteNothing) {
    const Export& e = GetParam();
    Planes s(16, 16, e.src(16, 16), Order::topDown), d(16, 16, e.dst(16, 16), Order::topDown);
    const auto snap = d[1].snapshot();
    const auto snapY = d[0].snapshot();
    // 4:2:0 to 4:1:1 needs an even height, the other three a multiple of 4. Sizes 4 × 2 and 4 × 6
    // are therefore skipped for it, while the others are tried with all seven.
    const bool evenHeight = e.kind == k420To411;
    for (VztiRegionSize roi : {VztiRegionSize{0, 4}, VztiRegionSize{4, 0}, VztiRegionSize{2, 4}, VztiRegionSize{6, 4},
                               VztiRegionSize{4, 3}, VztiRegionSize{4, 6}, VztiRegionSize{4, 2}}) {
        const bool ok = roi.width >= 4 && roi.width % 4 == 0 &&
                        (evenHeight ? roi.height >= 2 && roi.height % 2 == 0 : roi.height >= 4 && roi.height % 4 == 0);
        if (ok) continue;
        EXPECT_EQ(call(e, s, d, roi), vztStatusBadSize) << roi.width << "x" << roi.height;
    }
    const Vzt8u* src[3] = {s[0].data(), nullptr, s[2].data()};
    Vzt8u* dst[3] = {d[0].data(), d[1].data(), d[2].data()};
    const int st[3] = {16, 8, 8};
    // The size 0 × 0 is bad as well, so this status shows that the pointers are tested first.
    EXPECT_EQ(e.fn(src, st, dst, st, {0, 0}), vztStatusNullPointer);
    // Restored so that the next call has the step array as its one null argument.
    src[1] = s[1].data();
    EXPECT_EQ(e.fn(src, nullptr, dst, st, {4, 4}), vztStatusNullPointer);
    EXPECT_EQ(e.fn(nullptr, st, dst, st, {4, 4}), vztStatusNullPointer);
    dst[2] = nullptr;
    EXPECT_EQ(e.fn(src, st, dst, st, {4, 4}), vztStatusNullPointer);
    EXPECT_TRUE(d[1].unchangedSince(snap));
    EXPECT_TRUE(d[0].unchangedSince(snapY));
}

// The name becomes part of the test name, so names in kExports must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, Resample, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Resample, StatedValues) {
    // 1620 to 4:2:0 on 8 × 8: S(0,0) = 10, S(0,1) = 11 in both planes; D(0,1)
    // rounds up in Cb (11) and truncates in Cr (10).
    {
        Planes s(8, 8, {2, 2}, Order::topDown), d(8, 8, {4, 4}, Order::topDown);
        for (int i = 1; i < 3; ++i) {
            s[i].fill(0);
            s[i].at(0, 0) = 10;
            s[i].at(1, 0) = 11;
        }
        ASSERT_EQ(call(kExports[0], s, d, {8, 8}), vztStatusOk);
        EXPECT_EQ(d[1].at(1, 0), 11);
        EXPECT_EQ(d[2].at(1, 0), 10);
    }
    // 1620 to 4:2:0 on 4 × 4: every destination sample is the one source sample.
    {
        Planes s(4, 4, {1, 1}, Order::topDown), d(4, 4, {2, 2}, Order::topDown);
        s[1].at(0, 0) = 77;
        s[2].at(0, 0) = 201;
        ASSERT_EQ(call(kExports[0], s, d, {4, 4}), vztStatusOk);
        EXPECT_TRUE(vzt::test::planeEquals(d[1], {77, 77, 77, 77}));
        EXPECT_TRUE(vzt::test::planeEquals(d[2], {201, 201, 201, 201}));
    }
    // 8 × 6 is no 1620 region, but a 4:2:0 to 4:1:1 one.
    {
        Planes s(8, 6, {4, 3}, Order::topDown), d(8, 6, {2, 6}, Order::topDown);
        // The planes are sized for the second call: 4 × 3 chroma samples in 4:2:0 and 2 × 6 in
        // 4:1:1. The first call is refused because 6 isn't a multiple of 4.
        EXPECT_EQ(call(kExports[0], s, d, {8, 6}), vztStatusBadSize);
        EXPECT_EQ(call(kExports[3], s, d, {8, 6}), vztStatusOk);
    }
    // 4:1:1 to 4:2:0 with width 4: each row is the one sample of the even
    // 4:1:1 row, twice; the odd rows (8, 10) are not used.
    {
        Planes s(4, 4, {1, 4}, Order::topDown), d(4, 4, {2, 2}, Order::topDown);
        s[1].load({7, 8, 9, 10});
        s[2].load({70, 80, 90, 100});
        ASSERT_EQ(call(kExports[1], s, d, {4, 4}), vztStatusOk);
        EXPECT_TRUE(vzt::test::planeEquals(d[1], {7, 7, 9, 9}));
        EXPECT_TRUE(vzt::test::planeEquals(d[2], {70, 70, 90, 90}));
    }
    // 4:2:0 to 1620 on 4 × 4: the one destination sample is S(0, 0).
    {
        Planes s(4, 4, {2, 2}, Order::topDown), d(4, 4, {1, 1}, Order::topDown);
        s[1].load({5, 6, 7, 8});
        s[2].load({50, 60, 70, 80});
        ASSERT_EQ(call(kExports[2], s, d, {4, 4}), vztStatusOk);
        EXPECT_TRUE(vzt::test::planeEquals(d[1], {5}));
        EXPECT_TRUE(vzt::test::planeEquals(d[2], {50}));
    }
    // 4:2:0 to 4:1:1 with height 2: both rows are the even samples of the one row.
    {
        Planes s(8, 2, {4, 1}, Order::topDown), d(8, 2, {2, 2}, Order::topDown);
        s[1].load({1, 2, 3, 4});
        ASSERT_EQ(call(kExports[3], s, d, {8, 2}), vztStatusOk);
        // Columns 0 and 2 give 1 and 3. Row 1 would be a mean with a second source row, but the
        // source has one row, so it repeats.
        EXPECT_TRUE(vzt::test::planeEquals(d[1], {1, 3, 1, 3}));
    }
}

}  // namespace
