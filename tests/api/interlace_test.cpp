// Interlaced 4:2:2 ⇄ 4:2:0 through the shared library: the field filters
// written out here, hand-worked rows, the rounded region with +35, check
// order, guards and negative steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "support/plane_set.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;

// The conversion's images: a packed CbYCr plane or three planes Y, Cb, Cr.
struct Image : vzt::test::PlaneSet {
    // y() and c() choose their byte formula from this flag, so it must match the planes the
    // constructor adds: one when true, three when false.
    bool packed;
    Image(bool packed_, bool is420, int w, int h, Order o) : packed(packed_) {
        if (packed) {
            // A packed row holds two bytes per pixel, so is420 has no effect here. Width 3 gives 6
            // bytes: one full pair and then a lone Cb, Y group.
            add(2 * w, h, o);
        } else {
            // Chroma sizes round up, so an image can hold more than the converted region. Height 5
            // in 4:2:0 has 3 chroma rows, of which a region of height 4 uses 2.
            const int ch = is420 ? (h + 1) / 2 : h;
            add(w, h, o);
            add((w + 1) / 2, ch, o);
            add((w + 1) / 2, ch, o);
        }
    }
    // Takes the row first and the column second, the reverse of GuardedPlane::at. Packed luma sits
    // at the odd bytes: pixel 3 is byte 7.
    std::uint8_t& y(int r, int x) { return packed ? planes[0]->at(2 * x + 1, r) : planes[0]->at(x, r); }
    // k is 0 for Cb and 1 for Cr, i the chroma row and j the pixel pair. In packed form pair 1
    // starts at byte 4, so its Cr (k = 1) is byte 6.
    std::uint8_t& c(int k, int i, int j) { return packed ? planes[0]->at(4 * j + 2 * k, i) : planes[1 + k]->at(j, i); }
};

using Args = vzt::test::PlaneArgs;

struct Export {
    const char* name;
    // down means 4:2:2 to 4:2:0. The tests derive both chroma heights from it: the source is 4:2:0
    // when down is false, the destination when it is true.
    bool srcPacked, dstPacked, down;
    std::function<VztStatus(Args&, Args&, VztiRegionSize)> call;
};
void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"CbYCr422ToYCbCr420_Interlace_8u_C2P3R", true, false, true,
     [](Args& s, Args& d, VztiRegionSize r) {
         // A packed side is passed as a single pointer and step, taken from element 0 of the
         // arrays; a planar side passes the arrays themselves.
         return vztiCbYCr422ToYCbCr420_Interlace_8u_C2P3R(s.in[0], s.step[0], d.out, d.step, r);
     }},
    {"YCbCr422To420_Interlace_8u_P3R", false, false, true,
     [](Args& s, Args& d, VztiRegionSize r) { return vztiYCbCr422To420_Interlace_8u_P3R(s.in, s.step, d.out, d.step, r); }},
    {"YCbCr420To422_Interlace_8u_P3R", false, false, false,
     [](Args& s, Args& d, VztiRegionSize r) { return vztiYCbCr420To422_Interlace_8u_P3R(s.in, s.step, d.out, d.step, r); }},
    {"YCbCr420ToCbYCr422_Interlace_8u_P3C2R", false, true, false,
     [](Args& s, Args& d, VztiRegionSize r) {
         return vztiYCbCr420ToCbYCr422_Interlace_8u_P3C2R(s.in, s.step, d.out[0], d.step[0], r);
     }},
};

// The filters of the two directions, sample by sample.
int down(Image& s, int k, int i, int j) {
    // Four source rows 4m..4m+3 yield two output rows, and rows of different parity are not mixed.
    // Output row 3 has m = 1 and blends source rows 5 and 7 with weights 1 and 3.
    const int m = i / 2;
    // The weights sum to 4 and the 2 rounds to nearest, so no clamp is needed. Samples 10 and 30
    // give (30 + 30 + 2) >> 2 = 15.
    if (i % 2 == 0) return (3 * s.c(k, 4 * m, j) + s.c(k, 4 * m + 2, j) + 2) >> 2;
    return (s.c(k, 4 * m + 1, j) + 3 * s.c(k, 4 * m + 3, j) + 2) >> 2;
}
// H must be the rounded height, a multiple of 4. The first two and last two output rows are
// copies, because a blend there would need chroma rows beyond the image; the rows between follow a
// cycle of four.
int up(Image& s, int k, int r, int j, int H) {
    if (r < 2) return s.c(k, r, j);
    // With H = 12, rows 10 and 11 copy chroma rows 4 and 5. With H = 4 no blended rows remain, and
    // rows 2 and 3 copy chroma rows 0 and 1.
    if (r >= H - 2) return s.c(k, H / 2 - 2 + (r - (H - 2)), j);
    // For H = 12, row 7 gives m = 1 and p = 1, which blends chroma rows 3 and 5 as 7:1. The
    // highest index, 2m + 3, stays within H / 2 - 1 for a blended row.
    const int m = (r - 2) / 4, p = (r - 2) % 4;
    const int s0 = s.c(k, 2 * m, j), s1 = s.c(k, 2 * m + 1, j), s2 = s.c(k, 2 * m + 2, j), s3 = s.c(k, 2 * m + 3, j);
    // Phases 0 and 2 read the even chroma rows, 1 and 3 the odd ones, so the two fields stay
    // apart. The weights of each phase sum to 8, which keeps results within 0..255.
    switch (p) {
        case 0: return (5 * s0 + 3 * s2 + 4) >> 3;
        case 1: return (7 * s1 + s3 + 4) >> 3;
        case 2: return (s0 + 7 * s2 + 4) >> 3;
        default: return (3 * s1 + 5 * s3 + 4) >> 3;
    }
}

// Each test of this fixture runs once per entry of kExports.
class Interlace : public ::testing::TestWithParam<Export> {};

TEST_P(Interlace, FiltersRoundedRegionAndOrders) {
    const Export& e = GetParam();
    for (int w : {2, 3, 8, 33, 70})
        for (int h : {4, 5, 7, 8, 12, 14})
            for (Order so : {Order::topDown, Order::bottomUp})
                for (Order dOrder : {Order::topDown, Order::bottomUp}) {
                    // The is420 arguments are opposite for the two images, since exactly one side
                    // of a conversion is 4:2:0. A packed image ignores its argument.
                    Image src(e.srcPacked, !e.down, w, h, so), dst(e.dstPacked, e.down, w, h, dOrder);
                    src.fillRandom(w * 17 + h);
                    dst.fillRandom(w + 99 * h);
                    Image want(e.dstPacked, e.down, w, h, dOrder);
                    // The expectation starts from the random destination bytes, so whatever lies
                    // outside the rounded region must come through the call unchanged.
                    want.copyFrom(dst);
                    // Width rounds down to a pair and height to a group of four rows: 33 x 14
                    // converts 32 x 12.
                    const int W = w / 2 * 2, H = h / 4 * 4;
                    for (int r = 0; r < H; ++r)
                        for (int x = 0; x < W; ++x) want.y(r, x) = src.y(r, x);
                    // A 4:2:0 destination has half as many chroma rows as luma rows, so H = 12
                    // writes 6 of them; a 4:2:2 destination writes all 12.
                    for (int k = 0; k < 2; ++k)
                        for (int i = 0; i < (e.down ? H / 2 : H); ++i)
                            for (int j = 0; j < W / 2; ++j)
                                want.c(k, i, j) = static_cast<std::uint8_t>(e.down ? down(src, k, i, j) : up(src, k, i, j, H));
                    Args sa(src), da(dst);
                    const VztStatus st = e.call(sa, da, {w, h});
                    // A rounded region is reported through the status but is still converted, so
                    // the image comparison below applies to both outcomes.
                    EXPECT_EQ(st, (w % 2 || h % 4) ? vztStatusRegionRounded : vztStatusOk) << w << "x" << h;
                    EXPECT_TRUE(dst.equals(want)) << w << "x" << h;
                }
}

// Steps are not tested: with a source step of 0 every row reads the first
// one, and a blend of two equal samples is that sample (the weights sum to
// the divisor), so every output row repeats the first row's luma and chroma.
TEST_P(Interlace, ZeroSourceStepsRepeatTheFirstRow) {
    const Export& e = GetParam();
    // 2 x 4 is the smallest region that survives rounding; 37 x 9 rounds in both directions, to 36
    // x 8.
    for (auto [w, h] : {std::pair{2, 4}, std::pair{37, 9}, std::pair{70, 12}}) {
        Image src(e.srcPacked, !e.down, w, h, Order::topDown), dst(e.dstPacked, e.down, w, h, Order::topDown);
        src.fillRandom(w * 3 + h);
        dst.fillRandom(w + 5 * h);
        Image want(e.dstPacked, e.down, w, h, Order::topDown);
        want.copyFrom(dst);
        const int W = w / 2 * 2, H = h / 4 * 4;
        for (int r = 0; r < H; ++r)
            for (int x = 0; x < W; ++x) want.y(r, x) = src.y(0, x);
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < (e.down ? H / 2 : H); ++i)
                for (int j = 0; j < W / 2; ++j) want.c(k, i, j) = src.c(k, 0, j);
        Args sa(src), da(dst);
        // The steps are cleared after Args has taken them from the planes, so the destination
        // keeps its real steps.
        for (int& s : sa.step) s = 0;
        EXPECT_EQ(e.call(sa, da, {w, h}), (w % 2 || h % 4) ? vztStatusRegionRounded : vztStatusOk) << w << "x" << h;
        EXPECT_TRUE(dst.equals(want)) << w << "x" << h;
    }
}

TEST_P(Interlace, ChecksPointersThenSize) {
    const Export& e = GetParam();
    // Number of plane pointers on each side, which bounds the null cases generated below.
    const int nSrc = e.srcPacked ? 1 : 3, nDst = e.dstPacked ? 1 : 3;
    struct Case {
        int srcNull, dstNull;  // plane index to clear, 3 = the array, 4 = the step array, -1 none
        VztiRegionSize size;
        VztStatus st;
    };
    // Width 1 and height 3 are positive but round down to 0, and the expected status is then a bad
    // size, not a rounded region.
    std::vector<Case> cases = {{-1, -1, {1, 8}, vztStatusBadSize}, {-1, -1, {8, 3}, vztStatusBadSize},
                               {-1, -1, {0, 0}, vztStatusBadSize}};
    // The size {1, 8} is bad as well, so a null-pointer result shows that the pointers are tested
    // first.
    for (int k = 0; k < nSrc; ++k) cases.push_back({k, -1, {1, 8}, vztStatusNullPointer});
    for (int k = 0; k < nDst; ++k) cases.push_back({-1, k, {1, 8}, vztStatusNullPointer});
    // Codes 3 and 4 exist only for a planar side; a packed side passes its step by value and has
    // no arrays to clear.
    if (!e.srcPacked) cases.insert(cases.end(), {{3, -1, {0, 0}, vztStatusNullPointer}, {4, -1, {0, 0}, vztStatusNullPointer}});
    if (!e.dstPacked) cases.insert(cases.end(), {{-1, 3, {0, 0}, vztStatusNullPointer}, {-1, 4, {0, 0}, vztStatusNullPointer}});
    for (const Case& c : cases) {
        Image src(e.srcPacked, !e.down, 8, 8, Order::topDown), dst(e.dstPacked, e.down, 8, 8, Order::topDown);
        src.fillRandom(1);
        dst.fillRandom(2);
        const auto snap = dst.snapshots();
        Args sa(src), da(dst);
        VztStatus st;
        // Clearing a plane pointer inside an array, or the array itself.
        if (c.srcNull >= 0 && c.srcNull < 3) sa.in[c.srcNull] = nullptr;
        if (c.dstNull >= 0 && c.dstNull < 3) da.out[c.dstNull] = nullptr;
        // The lambdas in kExports pass the array members of Args, which cannot be null, so a null
        // array needs a direct call to the function.
        if (c.srcNull >= 3 || c.dstNull >= 3) {
            const Vzt8u* const* si = c.srcNull == 3 ? nullptr : sa.in;
            const int* ss = c.srcNull == 4 ? nullptr : sa.step;
            Vzt8u* const* di = c.dstNull == 3 ? nullptr : da.out;
            const int* ds = c.dstNull == 4 ? nullptr : da.step;
            // The three flags single out one of the four exports. A new table entry with the same
            // flags as an old one would reach the wrong function here.
            if (e.srcPacked) st = vztiCbYCr422ToYCbCr420_Interlace_8u_C2P3R(sa.in[0], sa.step[0], di, ds, c.size);
            else if (e.dstPacked) st = vztiYCbCr420ToCbYCr422_Interlace_8u_P3C2R(si, ss, da.out[0], da.step[0], c.size);
            else if (e.down) st = vztiYCbCr422To420_Interlace_8u_P3R(si, ss, di, ds, c.size);
            else st = vztiYCbCr420To422_Interlace_8u_P3R(si, ss, di, ds, c.size);
        } else {
            st = e.call(sa, da, c.size);
        }
        EXPECT_EQ(st, c.st) << c.srcNull << " " << c.dstNull << " " << c.size.width << "x" << c.size.height;
        EXPECT_TRUE(dst.unchangedSince(snap));
    }
}

// The name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(AllExports, Interlace, ::testing::ValuesIn(kExports),
                         [](const ::testing::TestParamInfo<Export>& i) { return std::string(i.param.name); });

// Hand-worked rows.
TEST(InterlaceFixture, UpConversionRepeatsAndBlendsFieldRows) {
    // 2 × 8: input chroma rows S0..S3 (one sample each).
    GuardedPlane y(2, 8), cb(1, 4), cr(1, 4), dy(2, 8), dcb(1, 8), dcr(1, 8);
    cb.load({10, 200, 50, 100});
    cr.load({0, 255, 255, 0});
    const Vzt8u* s[3] = {y.data(), cb.data(), cr.data()};
    const int ss[3] = {y.step(), cb.step(), cr.step()};
    Vzt8u* d[3] = {dy.data(), dcb.data(), dcr.data()};
    const int ds[3] = {dy.step(), dcb.step(), dcr.step()};
    ASSERT_EQ(vztiYCbCr420To422_Interlace_8u_P3R(s, ss, d, ds, {2, 8}), vztStatusOk);
    // S0, S1, (5·S0+3·S2+4)>>3, (7·S1+S3+4)>>3, (S0+7·S2+4)>>3, (3·S1+5·S3+4)>>3, S2, S3
    EXPECT_TRUE(vzt::test::planeEquals(dcb, {10, 200, 25, 188, 45, 138, 50, 100}));
    // Extreme samples exercise the rounding: row 2 is (5·0 + 3·255 + 4) >> 3 = 769 >> 3 = 96, and
    // row 3 is (7·255 + 0 + 4) >> 3 = 223.
    EXPECT_TRUE(vzt::test::planeEquals(dcr, {0, 255, 96, 223, 223, 96, 255, 0}));
    // Height 4: rows 0, 1, 0, 1.
    ASSERT_EQ(vztiYCbCr420To422_Interlace_8u_P3R(s, ss, d, ds, {2, 4}), vztStatusOk);
    // The destination planes are reused, so rows 4 to 7 must still hold 45, 138, 50, 100 from the
    // call with height 8.
    EXPECT_TRUE(vzt::test::planeEquals(dcb, {10, 200, 10, 200, 45, 138, 50, 100}));
}

TEST(InterlaceFixture, DownConversionOfFourRows) {
    // CbYCr rows of one pair: Cb, Y0, Cr, Y1.
    GuardedPlane src(4, 4), dy(2, 4), dcb(1, 2), dcr(1, 2);
    // Each group of four bytes is one row. The Cb column reads 10, 11, 30, 31 and the Cr column
    // 20, 21, 40, 41.
    src.load({10, 1, 20, 2, 11, 3, 21, 4, 30, 5, 40, 6, 31, 7, 41, 8});
    Vzt8u* d[3] = {dy.data(), dcb.data(), dcr.data()};
    const int ds[3] = {dy.step(), dcb.step(), dcr.step()};
    ASSERT_EQ(vztiCbYCr422ToYCbCr420_Interlace_8u_C2P3R(src.data(), src.step(), d, ds, {2, 4}), vztStatusOk);
    EXPECT_TRUE(vzt::test::planeEquals(dy, {1, 2, 3, 4, 5, 6, 7, 8}));
    // Even source rows feed output row 0 and odd ones row 1: 62 >> 2 = 15 and 106 >> 2 = 26.
    EXPECT_TRUE(vzt::test::planeEquals(dcb, {(3 * 10 + 30 + 2) >> 2, (11 + 3 * 31 + 2) >> 2}));
    EXPECT_TRUE(vzt::test::planeEquals(dcr, {(3 * 20 + 40 + 2) >> 2, (21 + 3 * 41 + 2) >> 2}));
}

}  // namespace
