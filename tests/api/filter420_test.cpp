// Filtered 4:2:0 conversions: the interpolation group against a reference
// written from the filter formulas, and the slice group against the per-row
// forms of each layout; stated values, statuses, guards, bottom-up planes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;
using Bytes = std::vector<std::uint8_t>;

int clamp255(int v) { return std::min(255, std::max(0, v)); }

// --- interpolation group -------------------------------------------------------

// Reference for one chroma column: even rows copy, odd rows the 4-tap filter
// on a column extended by its edge samples.
Bytes interpolateColumn(const Bytes& s) {
    const int N = static_cast<int>(s.size());
    // Clamping the index repeats the edge samples: S(-1) is s[0], and S(N) and S(N + 1) are s[N -
    // 1].
    auto S = [&](int k) { return static_cast<int>(s[std::clamp(k, 0, N - 1)]); };
    Bytes d(2 * N);
    for (int k = 0; k < N; ++k) {
        d[2 * k] = s[k];
        // In the column (0, 255, 0, 255), k = 0 gives 9 * 255 + 8 = 2303, and 2303 / 16 = 143; k =
        // 3 gives 18 * 255 - 255 + 8 = 4343, which is 271 after division and is clamped to 255.
        int sum = -S(k - 1) + 9 * S(k) + 9 * S(k + 1) - S(k + 2) + 8;
        // The two branches together round down like an arithmetic shift by 4, where plain division
        // would round negative sums towards zero: -17 gives -((17 + 15) / 16) = -2. The clamp then
        // turns negative results into 0.
        d[2 * k + 1] = static_cast<std::uint8_t>(clamp255(sum >= 0 ? sum / 16 : -((-sum + 15) / 16)));
    }
    return d;
}

// Selects the export under test and the way it receives the chroma: as two planes, as the same two
// planes swapped, or as one plane of interleaved pairs.
enum class Source { ycbcrP3, ycrcbP3, ycbcrP2 };

struct InterpCase {
    int w, h;
    Order order;
};

// Source planes of a w × h 4:2:0 image with the given chroma columns.
struct Image420 {
    GuardedPlane y, cb, cr, c;  // c: interleaved pairs
    // Chroma sizes round up, so a 3 × 9 image gets cb and cr planes of 2 × 5 samples and a c plane
    // with 4-byte rows.
    Image420(int w, int h, Order o)
        : y(w, h, o), cb((w + 1) / 2, (h + 1) / 2, o), cr((w + 1) / 2, (h + 1) / 2, o), c(2 * ((w + 1) / 2), (h + 1) / 2, o) {}
    // The pairs in c are built from cb and cr, so the three source kinds describe the same image
    // and share one set of expected values. A test that later changes cb or cr must change c as
    // well.
    void randomize(std::uint32_t seed) {
        y.fillRandom(seed);
        cb.fillRandom(seed + 1);
        cr.fillRandom(seed + 2);
        for (int r = 0; r < cb.height(); ++r)
            for (int j = 0; j < cb.rowBytes(); ++j) {
                c.at(2 * j, r) = cb.at(j, r);
                c.at(2 * j + 1, r) = cr.at(j, r);
            }
    }
};

// Runs the export chosen by s on the same image. The destinations are passed in the same order for
// each source kind, with Cb expected in d[1] and Cr in d[2], so callers need no case of their own
// when they check results.
VztStatus callInterp(Source s, Image420& img, GuardedPlane* d[3], VztiRegionSize roi) {
    Vzt8u* dst[3] = {d[0]->data(), d[1]->data(), d[2]->data()};
    const int dstStep[3] = {d[0]->step(), d[1]->step(), d[2]->step()};
    switch (s) {
        case Source::ycbcrP3: {
            const Vzt8u* src[3] = {img.y.data(), img.cb.data(), img.cr.data()};
            const int step[3] = {img.y.step(), img.cb.step(), img.cr.step()};
            return vztiYCbCr420ToYCbCr422_Filter_8u_P3R(src, step, dst, dstStep, roi);
        }
        case Source::ycrcbP3: {
            // This export takes Cr before Cb, so both the pointers and the steps are swapped here;
            // the destination order stays as it is.
            const Vzt8u* src[3] = {img.y.data(), img.cr.data(), img.cb.data()};
            const int step[3] = {img.y.step(), img.cr.step(), img.cb.step()};
            return vztiYCrCb420ToYCbCr422_Filter_8u_P3R(src, step, dst, dstStep, roi);
        }
        default:
            return vztiYCbCr420ToYCbCr422_Filter_8u_P2P3R(img.y.data(), img.y.step(), img.c.data(), img.c.step(), dst,
                                                          dstStep, roi);
    }
}

class Interpolation : public ::testing::TestWithParam<Source> {};

TEST_P(Interpolation, StatedColumns) {
    // One chroma column of four rows: (10, 20, 30, 40) and (0, 255, 0, 255).
    const Bytes want1{10, 14, 20, 25, 30, 36, 40, 41};
    // The alternating 0 and 255 samples drive the filter past 255: the last value is 271 before
    // clamping. The 128 comes from (2295 - 255 + 8) / 16 = 2048 / 16.
    const Bytes want2{0, 143, 255, 128, 0, 112, 255, 255};
    Image420 img(2, 8, Order::topDown);
    img.randomize(5);
    const Bytes cb{10, 20, 30, 40}, cr{0, 255, 0, 255};
    // The column is written both to the separate planes and to the interleaved one, because
    // randomize has already filled c and does not run again.
    for (int k = 0; k < 4; ++k) {
        img.cb.at(0, k) = cb[k];
        img.cr.at(0, k) = cr[k];
        img.c.at(0, k) = cb[k];
        img.c.at(1, k) = cr[k];
    }
    GuardedPlane y(2, 8), dcb(1, 8), dcr(1, 8);
    GuardedPlane* d[3] = {&y, &dcb, &dcr};
    ASSERT_EQ(callInterp(GetParam(), img, d, {2, 8}), vztStatusOk);
    EXPECT_TRUE(vzt::test::planeEquals(dcb, want1));
    EXPECT_TRUE(vzt::test::planeEquals(dcr, want2));
    // The luma has full height in both formats, so it must arrive unchanged.
    EXPECT_TRUE(vzt::test::planesEqual(y, img.y));
}

TEST_P(Interpolation, MatchesReferenceAndTouchesOnlyTheRoundedRegion) {
    // The sizes mix widths that are odd or even with heights that are or are not multiples of 8,
    // in both row orders, so that the rounding of the region is exercised on each side.
    const InterpCase cases[] = {{2, 8, Order::topDown},    {3, 9, Order::bottomUp}, {7, 15, Order::topDown},
                                {33, 16, Order::bottomUp}, {64, 24, Order::topDown}, {97, 31, Order::bottomUp}};
    std::uint32_t seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        Image420 img(c.w, c.h, c.order);
        img.randomize(seed += 7);
        // The conversion covers the width rounded down to even and the height rounded down to a
        // multiple of 8. For 97 × 31 that is W = 96, H8 = 24 and n = 48 of the 49 chroma columns.
        const int W = c.w & ~1, H8 = c.h & ~7, n = W / 2;
        GuardedPlane y(c.w, c.h, c.order), dcb((c.w + 1) / 2, c.h, c.order), dcr((c.w + 1) / 2, c.h, c.order);
        // Random contents in the destinations, saved just below, let a write outside the rounded
        // region show up as a changed byte.
        y.fillRandom(seed + 100);
        dcb.fillRandom(seed + 101);
        dcr.fillRandom(seed + 102);
        const Bytes y0 = y.rows(), cb0 = dcb.rows(), cr0 = dcr.rows();
        GuardedPlane* d[3] = {&y, &dcb, &dcr};
        ASSERT_EQ(callInterp(GetParam(), img, d, {c.w, c.h}), vztStatusOk);
        EXPECT_TRUE(y.guardsIntact());
        EXPECT_TRUE(dcb.guardsIntact());
        EXPECT_TRUE(dcr.guardsIntact());
        for (int r = 0; r < c.h; ++r)
            for (int x = 0; x < c.w; ++x) {
                // Pixels outside the rounded region must still hold the value saved before the
                // call.
                const int want = (r < H8 && x < W) ? img.y.at(x, r) : y0[static_cast<std::size_t>(r) * c.w + x];
                ASSERT_EQ(y.at(x, r), want) << "luma " << x << "," << r;
            }
        GuardedPlane* planes[2] = {&dcb, &dcr};
        const Bytes* before[2] = {&cb0, &cr0};
        const GuardedPlane* srcs[2] = {&img.cb, &img.cr};
        for (int p = 0; p < 2; ++p)
            for (int j = 0; j < planes[p]->rowBytes(); ++j) {
                // The reference column ends at the rounded height, so its edge sample is row H8 /
                // 2 - 1 and not the last row of the source plane. For 7 × 15, H8 is 8 and just 4
                // of the 8 chroma rows take part.
                Bytes col(H8 / 2);
                for (int k = 0; k < H8 / 2; ++k) col[k] = srcs[p]->at(j, k);
                const Bytes want = interpolateColumn(col);
                for (int r = 0; r < c.h; ++r) {
                    // Column j beyond n, which exists when the width is odd, and rows from H8 on
                    // must keep their earlier contents.
                    const int expect = (j < n && r < H8) ? want[r]
                                                         : (*before[p])[static_cast<std::size_t>(r) * planes[p]->rowBytes() + j];
                    ASSERT_EQ(planes[p]->at(j, r), expect) << "plane " << p + 1 << " " << j << "," << r;
                }
            }
    }
}

// Steps are not tested: with source steps of 0 every chroma column is one
// value a, the filter gives (−a + 9a + 9a − a + 8) >> 4 = a, so every
// destination row repeats the first source row.
TEST_P(Interpolation, ZeroSourceStepsRepeatTheFirstRow) {
    // 35 × 9 leaves one column and one row outside the region (W = 34, H8 = 8), so this also
    // checks that they survive when the steps are 0.
    for (auto [w, h] : {std::pair{2, 8}, std::pair{35, 9}, std::pair{66, 16}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        Image420 img(w, h, Order::topDown);
        img.randomize(static_cast<std::uint32_t>(w + h));
        const int W = w & ~1, H8 = h & ~7;
        GuardedPlane y(w, h, Order::bottomUp), dcb((w + 1) / 2, h), dcr((w + 1) / 2, h);
        y.fillRandom(1);
        dcb.fillRandom(2);
        dcr.fillRandom(3);
        // The expected planes start as copies of the random destinations, and the loops below
        // overwrite just the rounded region with source row 0.
        Bytes wy = y.rows(), wcb = dcb.rows(), wcr = dcr.rows();
        const int cw = (w + 1) / 2;
        for (int r = 0; r < H8; ++r) {
            for (int x = 0; x < W; ++x) wy[static_cast<std::size_t>(r) * w + x] = img.y.at(x, 0);
            for (int j = 0; j < W / 2; ++j) {
                wcb[static_cast<std::size_t>(r) * cw + j] = img.cb.at(j, 0);
                wcr[static_cast<std::size_t>(r) * cw + j] = img.cr.at(j, 0);
            }
        }
        Vzt8u* dst[3] = {y.data(), dcb.data(), dcr.data()};
        const int ds[3] = {y.step(), dcb.step(), dcr.step()};
        const int zero[3] = {0, 0, 0};
        VztStatus st;
        // callInterp passes the planes' own steps, so the calls with zero steps are spelled out
        // here.
        switch (GetParam()) {
            case Source::ycbcrP3: {
                const Vzt8u* src[3] = {img.y.data(), img.cb.data(), img.cr.data()};
                st = vztiYCbCr420ToYCbCr422_Filter_8u_P3R(src, zero, dst, ds, {w, h});
                break;
            }
            case Source::ycrcbP3: {
                const Vzt8u* src[3] = {img.y.data(), img.cr.data(), img.cb.data()};
                st = vztiYCrCb420ToYCbCr422_Filter_8u_P3R(src, zero, dst, ds, {w, h});
                break;
            }
            default:
                // Row 0 of c holds the same samples as row 0 of cb and cr, so the expected planes
                // built above fit this source too.
                st = vztiYCbCr420ToYCbCr422_Filter_8u_P2P3R(img.y.data(), 0, img.c.data(), 0, dst, ds, {w, h});
        }
        ASSERT_EQ(st, vztStatusOk);
        EXPECT_TRUE(vzt::test::planeEquals(y, wy));
        EXPECT_TRUE(vzt::test::planeEquals(dcb, wcb));
        EXPECT_TRUE(vzt::test::planeEquals(dcr, wcr));
        EXPECT_TRUE(y.guardsIntact() && dcb.guardsIntact() && dcr.guardsIntact());
    }
}

TEST_P(Interpolation, StatusesWriteNothing) {
    Image420 img(8, 8, Order::topDown);
    img.randomize(3);
    GuardedPlane y(8, 8), dcb(4, 8), dcr(4, 8);
    GuardedPlane* d[3] = {&y, &dcb, &dcr};
    const auto s0 = y.snapshot(), s1 = dcb.snapshot(), s2 = dcr.snapshot();
    // Width 1 and height 7 lie just below the smallest accepted region of 2 × 8; the other two
    // cases have a zero in one dimension.
    for (VztiRegionSize roi : {VztiRegionSize{1, 8}, VztiRegionSize{2, 7}, VztiRegionSize{8, 0}, VztiRegionSize{0, 8}})
        EXPECT_EQ(callInterp(GetParam(), img, d, roi), vztStatusBadSize) << roi.width << "x" << roi.height;
    EXPECT_TRUE(y.unchangedSince(s0));
    EXPECT_TRUE(dcb.unchangedSince(s1));
    EXPECT_TRUE(dcr.unchangedSince(s2));
}

// The prefix makes the suite name of these tests All/Interpolation, so the plain TEST below can
// use the name Interpolation without a clash.
INSTANTIATE_TEST_SUITE_P(All, Interpolation, ::testing::Values(Source::ycbcrP3, Source::ycrcbP3, Source::ycbcrP2));

TEST(Interpolation, NullPointersComeBeforeTheSize) {
    Vzt8u buf[64] = {};
    // The null third plane and the 0 × 0 size are both wrong in these calls, so the returned
    // status shows which check comes first.
    const Vzt8u* src[3] = {buf, buf, nullptr};
    Vzt8u* dst[3] = {buf, buf, buf};
    const int step[3] = {8, 4, 4};
    const VztiRegionSize bad{0, 0};
    EXPECT_EQ(vztiYCbCr420ToYCbCr422_Filter_8u_P3R(src, step, dst, step, bad), vztStatusNullPointer);
    EXPECT_EQ(vztiYCrCb420ToYCbCr422_Filter_8u_P3R(nullptr, step, dst, step, bad), vztStatusNullPointer);
    EXPECT_EQ(vztiYCbCr420ToYCbCr422_Filter_8u_P3R(src, nullptr, dst, step, bad), vztStatusNullPointer);
    // The two-plane form has its source pointers as separate arguments, so what is tested here is
    // a null destination plane, a null chroma source and a null step array.
    Vzt8u* dstNull[3] = {buf, nullptr, buf};
    EXPECT_EQ(vztiYCbCr420ToYCbCr422_Filter_8u_P2P3R(buf, 8, buf, 8, dstNull, step, bad), vztStatusNullPointer);
    EXPECT_EQ(vztiYCbCr420ToYCbCr422_Filter_8u_P2P3R(buf, 8, nullptr, 8, dst, step, bad), vztStatusNullPointer);
    EXPECT_EQ(vztiYCbCr420ToYCbCr422_Filter_8u_P2P3R(buf, 8, buf, 8, dst, nullptr, bad), vztStatusNullPointer);
}

// --- slice group -------------------------------------------------------------------

// The forms of one output row, written out per layout from the row tables.
enum Layout { first = 1, middle = 4, last = 16, whole = 21 };

// Gives the row formulas slice-relative coordinates. With origins 4 and 2, Y(-2, x) reads image
// row 2 and C(-1, i) reads chroma row 1, so a slice can reach rows above its own first row.
struct Src {
    const GuardedPlane* y;  // rows numbered from `origin`
    const GuardedPlane* c;
    int yOrigin, cOrigin;
    int Y(int r, int x) const { return y->at(x, yOrigin + r); }
    int C(int q, int i) const { return c->at(i, cOrigin + q); }
};

// Weights 1-2-1 over three rows. On a uniform area of value v, an add of 4 gives (4v + 4) >> 2 = v
// + 1 and an add of 0 gives v. It reads row r + 1, so the last row of an image needs B instead.
int M(const Src& s, int r, int x, int add) { return clamp255((s.Y(r - 1, x) + 2 * s.Y(r, x) + s.Y(r + 1, x) + add) >> 2); }
// T and B replace the missing neighbour at the top or bottom edge by giving the edge row itself a
// weight of 3, which keeps the sum of the weights at 4.
int T(const Src& s, int x, int add) { return clamp255((3 * s.Y(0, x) + s.Y(1, x) + add) >> 2); }
int B(const Src& s, int r, int x, int add) { return clamp255((s.Y(r - 1, x) + 3 * s.Y(r, x) + add) >> 2); }
// Averages chroma rows q and q + 1 at byte i of the interleaved plane. On a uniform area an add of
// 2 yields v + 1 and an add of 0 yields v.
int A(const Src& s, int q, int i, int add) { return clamp255((s.C(q, i) + s.C(q + 1, i) + add) >> 1); }
// Halves with rounding down, which C++ division does not do for negative values: rows -2 and -1
// both give -1, whereas -1 / 2 would be 0 and would pair row -1 with the wrong chroma rows.
int fdiv2(int r) { return r >= 0 ? r / 2 : (r - 1) / 2; }

// Expected packed 4:2:2 output row r (W/2 pairs) of one call.
Bytes packedRow(const Src& s, Layout L, int W, int H, int r) {
    // Luma goes to the even bytes and chroma to the odd ones: pair j = 1 puts its two chroma
    // samples in bytes 5 and 7.
    Bytes out(2 * W);
    for (int x = 0; x < W; ++x) {
        int y;
        switch (L) {
            // Row 1 of a top slice is computed with add 0, unlike the rows around it.
            case first: y = r == 0 ? T(s, x, 4) : r == 1 ? M(s, 1, x, 0) : M(s, r, x, 4); break;
            case middle: y = M(s, r, x, 4); break;
            // The last two rows of a bottom slice use add 0. The rows before them, including -2
            // and -1 above the slice, use add 4.
            case last: y = r <= H - 3 ? M(s, r, x, 4) : r == H - 2 ? M(s, r, x, 0) : B(s, r, x, 0); break;
            default:
                if (H == 2) y = r == 0 ? T(s, x, 4) : B(s, 1, x, 4);
                else y = r == 0 ? T(s, x, 4) : r == H - 1 ? B(s, r, x, 4) : M(s, r, x, 4);
        }
        out[2 * x] = static_cast<std::uint8_t>(y);
    }
    for (int j = 0; j < W / 2; ++j)
        for (int k = 0; k < 2; ++k) {
            const int i = 2 * j + k;
            int c;
            switch (L) {
                case first:
                case middle: c = A(s, fdiv2(r), i, 2); break;
                // fdiv2 would take the last two rows to chroma row H / 2, past the slice, so they
                // reuse the pair that starts at H / 2 - 2. For H = 2 that start is -1: the row
                // above the slice and its single chroma row.
                case last: c = r <= H - 3 ? A(s, fdiv2(r), i, 2) : A(s, H / 2 - 2, i, 0); break;
                default:
                    if (H == 2) c = s.C(0, i);
                    else c = r <= 1 ? A(s, 0, i, 2) : r >= H - 2 ? A(s, H / 2 - 2, i, 2) : A(s, fdiv2(r), i, 0);
            }
            out[4 * j + 1 + 2 * k] = static_cast<std::uint8_t>(c);
        }
    return out;
}

// Expected luma of the planar form. Slices use add 0 in each row and the whole image uses add 4,
// so the slice values differ from those in packedRow.
int planarLuma(const Src& s, Layout L, int H, int r, int x) {
    switch (L) {
        case first: return r == 0 ? T(s, x, 0) : M(s, r, x, 0);
        case middle: return M(s, r, x, 0);
        case last: return r == H - 1 ? B(s, r, x, 0) : M(s, r, x, 0);
        default:
            if (H == 2) return r == 0 ? T(s, x, 4) : B(s, 1, x, 4);
            return r == 0 ? T(s, x, 4) : r == H - 1 ? B(s, r, x, 4) : M(s, r, x, 4);
    }
}

// Expected chroma of the planar form, where c is a chroma row and i a byte of the interleaved
// source.
int planarChroma(const Src& s, Layout L, int H, int c, int i) {
    switch (L) {
        case first:
        case middle: return A(s, c, i, 0);
        // The last chroma row has no row below it and repeats the pair before it: for H = 8, c = 3
        // reads rows 2 and 3, just as c = 2 does.
        case last: return A(s, std::min(c, H / 2 - 2), i, 0);
        default: return H == 2 ? s.C(0, i) : A(s, std::min(c, H / 2 - 2), i, 2);
    }
}

// Both ends are inclusive and relative to the start of the slice; a range with to below from is
// empty.
struct Rows {
    int from, to;
};
// Top and middle slices leave their last two rows to the next call, which starts at row -2. Slices
// of 4, 4 and 4 rows therefore write image rows 0 to 1, 2 to 5 and 6 to 11. A top slice of height
// 2 is the exception and writes both of its rows.
Rows packedRows(Layout L, int H) {
    return L == first ? Rows{0, H == 2 ? 1 : H - 3} : L == middle ? Rows{-2, H - 3} : L == last ? Rows{-2, H - 1} : Rows{0, H - 1};
}
Rows planarLumaRows(Layout L, int H) {
    return L == first ? Rows{0, H == 2 ? 0 : H - 3} : L == middle ? Rows{-2, H - 3} : L == last ? Rows{-2, H - 1} : Rows{0, H - 1};
}
// In chroma rows the overlap is one row: slices of 4, 4 and 4 image rows write chroma rows 0, 1 to
// 2 and 3 to 5. For a top slice of height 2 the range is 0 to -1, so nothing is written.
Rows planarChromaRows(Layout L, int H) {
    return L == first ? Rows{0, H / 2 - 2} : L == middle ? Rows{-1, H / 2 - 2} : L == last ? Rows{-1, H / 2 - 1} : Rows{0, H / 2 - 1};
}

// A whole source image and destination; a call covers `rows` image rows
// from image row `at` with the given layout.
struct SliceFixture {
    int w, imgH;
    GuardedPlane y, c, packed, dy, d1, d2;
    // d1 and d2 differ just in their last constructor argument, 5 and 29;
    // ChromaPlanesUseTheirOwnSteps asserts that their steps differ as a result.
    SliceFixture(int w_, int h_, Order o, std::uint32_t seed)
        : w(w_), imgH(h_), y(w_, h_ + 1, o), c(2 * ((w_ + 1) / 2), h_ / 2 + 1, o), packed(2 * w_, h_, o),
          dy(w_, h_, o), d1((w_ + 1) / 2, h_ / 2, o, 5), d2((w_ + 1) / 2, h_ / 2, o, 29) {
        y.fillRandom(seed);
        c.fillRandom(seed + 1);
        packed.fillRandom(seed + 2);
        dy.fillRandom(seed + 3);
        d1.fillRandom(seed + 4);
        d2.fillRandom(seed + 5);
    }
    // The pointers name the slice's own first row, so at must be even to match chroma row at / 2.
    // Middle and bottom slices need at to be 4 or more, because their output row -2 reads luma row
    // -3. The layout is an int so that tests can pass values outside the enum.
    VztStatus callPacked(int at, int rows, int layout) {
        return vztiYCbCr420ToYCbCr422_Filter_8u_P2C2R(y.row(at), y.step(), c.row(at / 2), c.step(), packed.row(at),
                                                      packed.step(), {w, rows}, layout);
    }
    VztStatus callPlanar(int at, int rows, int layout) {
        Vzt8u* dst[3] = {dy.row(at), d1.row(at / 2), d2.row(at / 2)};
        const int step[3] = {dy.step(), d1.step(), d2.step()};
        return vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R(y.row(at), y.step(), c.row(at / 2), c.step(), dst, step,
                                                      {w, rows}, layout);
    }
    // Expected contents after one call, applied to copies of the planes.
    void expectPacked(Bytes& img, int at, int rows, Layout L) const {
        // Odd sizes round down: 11 rows give H = 10, and the 11th row keeps its contents.
        const int W = w & ~1, H = rows & ~1;
        const Src s{&y, &c, at, at / 2};
        const Rows rr = packedRows(L, H);
        for (int r = rr.from; r <= rr.to; ++r) {
            const Bytes row = packedRow(s, L, W, H, r);
            // Rows in img are 2 * w bytes apart while the computed row has 2 * W, so with an odd
            // width the last two bytes of each row stay as they were.
            std::copy(row.begin(), row.end(), img.begin() + static_cast<std::ptrdiff_t>(at + r) * 2 * w);
        }
    }
    // Applies one planar call to the three copies. The first byte of each source pair goes to i1
    // and the second to i2, which stand for dst[1] and dst[2] in callPlanar.
    void expectPlanar(Bytes& iy, Bytes& i1, Bytes& i2, int at, int rows, Layout L) const {
        const int W = w & ~1, H = rows & ~1;
        const Src s{&y, &c, at, at / 2};
        const Rows ly = planarLumaRows(L, H);
        for (int r = ly.from; r <= ly.to; ++r)
            for (int x = 0; x < W; ++x) iy[static_cast<std::size_t>(at + r) * w + x] = static_cast<std::uint8_t>(planarLuma(s, L, H, r, x));
        const Rows lc = planarChromaRows(L, H);
        const int cw = (w + 1) / 2;
        for (int q = lc.from; q <= lc.to; ++q)
            for (int j = 0; j < W / 2; ++j) {
                i1[static_cast<std::size_t>(at / 2 + q) * cw + j] = static_cast<std::uint8_t>(planarChroma(s, L, H, q, 2 * j));
                i2[static_cast<std::size_t>(at / 2 + q) * cw + j] = static_cast<std::uint8_t>(planarChroma(s, L, H, q, 2 * j + 1));
            }
    }
    bool guards() const {
        return y.guardsIntact() && c.guardsIntact() && packed.guardsIntact() && dy.guardsIntact() &&
               d1.guardsIntact() && d2.guardsIntact();
    }
};

struct SliceCall {
    int at, rows;
    Layout layout;
};

// Splits of an image into calls: whole images of several heights, and slice
// sequences (top slice at least 4 rows, middle slices, bottom slice).
const std::vector<std::vector<SliceCall>> kSplits = {
    {{0, 2, whole}},
    {{0, 3, whole}},
    {{0, 4, whole}},
    {{0, 11, whole}},
    {{0, 4, first}, {4, 4, middle}, {8, 4, last}},
    {{0, 6, first}, {6, 2, middle}, {8, 6, middle}, {14, 2, last}},
    {{0, 4, first}, {4, 5, last}},
    {{0, 2, first}},
    {{4, 2, middle}},
    {{4, 2, last}},
};

// Parameter 0 tests the packed destination and 1 the planar one.
class SliceFilter : public ::testing::TestWithParam<int> {};

TEST_P(SliceFilter, EveryCallWritesItsRowsInTheirForms) {
    const int widths[] = {2, 3, 17, 40};
    std::uint32_t seed = 11;
    for (const auto& split : kSplits)
        for (int w : widths)
            for (Order o : {Order::topDown, Order::bottomUp}) {
                // The image is taller than the area covered by some of the splits, so the final
                // comparison also finds writes to rows that no call should reach.
                const int imgH = 16;
                SliceFixture f(w, imgH, o, seed += 13);
                // The copies are taken before the first call and updated call by call, then
                // compared once after the whole split. A later slice that damages an earlier
                // slice's rows therefore fails the test.
                Bytes packed = f.packed.rows(), dy = f.dy.rows(), d1 = f.d1.rows(), d2 = f.d2.rows();
                for (const auto& call : split) {
                    SCOPED_TRACE(::testing::Message() << "w " << w << " at " << call.at << " rows " << call.rows
                                                      << " layout " << call.layout);
                    if (GetParam() == 0) {
                        f.expectPacked(packed, call.at, call.rows, call.layout);
                        ASSERT_EQ(f.callPacked(call.at, call.rows, call.layout), vztStatusOk);
                    } else {
                        f.expectPlanar(dy, d1, d2, call.at, call.rows, call.layout);
                        ASSERT_EQ(f.callPlanar(call.at, call.rows, call.layout), vztStatusOk);
                    }
                }
                ASSERT_TRUE(f.guards());
                if (GetParam() == 0) {
                    ASSERT_TRUE(vzt::test::planeEquals(f.packed, packed));
                } else {
                    ASSERT_TRUE(vzt::test::planeEquals(f.dy, dy));
                    ASSERT_TRUE(vzt::test::planeEquals(f.d1, d1));
                    ASSERT_TRUE(vzt::test::planeEquals(f.d2, d2));
                }
            }
}

TEST_P(SliceFilter, LayoutValues) {
    // 0, 2, 5, 17, 20 select nothing: +1 and nothing written; so do one slice
    // bit with another bit (65, 68, 80: only exactly 1, 4 or 16 select one
    // slice). Any value holding all of 1, 4 and 16 (23, 31, 85, -1) acts as 21.
    for (int v : {0, 2, 5, 17, 20, 64, -22, 65, 68, 80}) {
        // The value -22 is ~21, so it has each bit set except 1, 4 and 16.
        SliceFixture f(8, 8, Order::topDown, 3);
        const auto a = f.packed.snapshot(), b = f.dy.snapshot(), c = f.d1.snapshot(), d = f.d2.snapshot();
        EXPECT_EQ(GetParam() == 0 ? f.callPacked(0, 8, v) : f.callPlanar(0, 8, v), vztStatusNothingDone) << v;
        EXPECT_TRUE(f.packed.unchangedSince(a));
        EXPECT_TRUE(f.dy.unchangedSince(b));
        EXPECT_TRUE(f.d1.unchangedSince(c));
        EXPECT_TRUE(f.d2.unchangedSince(d));
    }
    for (int v : {23, 31, 85, -1}) {
        // Both fixtures use seed 4 and so start out equal, which lets whole planes be compared,
        // including rows that neither call writes.
        SliceFixture f(8, 8, Order::topDown, 4), g(8, 8, Order::topDown, 4);
        if (GetParam() == 0) {
            ASSERT_EQ(f.callPacked(0, 8, v), vztStatusOk);
            ASSERT_EQ(g.callPacked(0, 8, whole), vztStatusOk);
            EXPECT_TRUE(vzt::test::planesEqual(f.packed, g.packed));
        } else {
            ASSERT_EQ(f.callPlanar(0, 8, v), vztStatusOk);
            ASSERT_EQ(g.callPlanar(0, 8, whole), vztStatusOk);
            EXPECT_TRUE(vzt::test::planesEqual(f.dy, g.dy));
            EXPECT_TRUE(vzt::test::planesEqual(f.d1, g.d1));
            EXPECT_TRUE(vzt::test::planesEqual(f.d2, g.d2));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Destinations, SliceFilter, ::testing::Values(0, 1));

TEST(SliceFilter, UniformImageRounding) {
    // v + 1 from the +4/+2 forms, v from the +0 forms; 255 stays 255.
    for (int v : {100, 255}) {
        // For v = 255 the formulas reach (1020 + 4) >> 2 = 256, which the clamp brings back to
        // 255.
        const int up = std::min(v + 1, 255);
        SliceFixture f(6, 8, Order::topDown, 1);
        f.y.fill(static_cast<std::uint8_t>(v));
        f.c.fill(static_cast<std::uint8_t>(v));
        ASSERT_EQ(f.callPacked(4, 4, middle), vztStatusOk);  // rows 2..5 of the image
        for (int r = 2; r < 6; ++r)
            for (int x = 0; x < 12; ++x) EXPECT_EQ(f.packed.at(x, r), up) << x << "," << r;
        ASSERT_EQ(f.callPacked(0, 8, whole), vztStatusOk);
        for (int r = 0; r < 8; ++r)
            for (int x = 0; x < 12; ++x) {
                // Odd bytes are chroma. In a whole image of 8 rows, rows 2 to 5 average it with
                // add 0 and keep v, while the first two and last two rows use add 2.
                const bool chromaPlain = (x % 2 == 1) && r >= 2 && r <= 5;
                EXPECT_EQ(f.packed.at(x, r), chromaPlain ? v : up) << x << "," << r;
            }
        for (Layout L : {first, middle, last}) {
            SliceFixture g(6, 8, Order::topDown, 2);
            g.y.fill(static_cast<std::uint8_t>(v));
            g.c.fill(static_cast<std::uint8_t>(v));
            ASSERT_EQ(g.callPlanar(L == first ? 0 : 4, 4, L), vztStatusOk);
            // Image rows written by each 4-row slice: 0 to 1 for the top one, and from 2 to 5 or 7
            // for a middle or bottom one starting at row 4. Halving both ends gives the chroma
            // rows.
            const int from = L == first ? 0 : 2, to = L == last ? 7 : L == first ? 1 : 5;
            for (int r = from; r <= to; ++r)
                for (int x = 0; x < 6; ++x) EXPECT_EQ(g.dy.at(x, r), v);
            for (int r = from / 2; r <= to / 2; ++r)
                for (int x = 0; x < 3; ++x) {
                    EXPECT_EQ(g.d1.at(x, r), v);
                    EXPECT_EQ(g.d2.at(x, r), v);
                }
        }
        SliceFixture g(6, 8, Order::topDown, 2);
        g.y.fill(static_cast<std::uint8_t>(v));
        g.c.fill(static_cast<std::uint8_t>(v));
        ASSERT_EQ(g.callPlanar(0, 8, whole), vztStatusOk);
        // The planar whole-image form uses add 4 for luma and add 2 for chroma, so the result is v
        // + 1 here, unlike in the slices above.
        for (int x = 0; x < 6; ++x) EXPECT_EQ(g.dy.at(x, 7), up);
        EXPECT_EQ(g.d1.at(0, 3), up);
        ASSERT_EQ(g.callPlanar(0, 2, whole), vztStatusOk);  // height 2 copies the chroma
        // The previous call left v + 1 in this sample, so finding v shows that the copy took
        // place.
        EXPECT_EQ(g.d1.at(2, 0), v);
        EXPECT_EQ(g.dy.at(5, 1), up);
    }
}

TEST(SliceFilter, ChromaPlanesUseTheirOwnSteps) {
    SliceFixture f(8, 8, Order::topDown, 9);
    // With equal steps, a conversion that used one step for both planes would still pass.
    ASSERT_NE(f.d1.step(), f.d2.step());
    Bytes dy = f.dy.rows(), d1 = f.d1.rows(), d2 = f.d2.rows();
    f.expectPlanar(dy, d1, d2, 0, 8, whole);
    ASSERT_EQ(f.callPlanar(0, 8, whole), vztStatusOk);
    EXPECT_TRUE(vzt::test::planeEquals(f.d1, d1));
    EXPECT_TRUE(vzt::test::planeEquals(f.d2, d2));
}

TEST(SliceFilter, FirstSliceOfHeightTwo) {
    // The planar form writes luma row 0 only and no chroma.
    SliceFixture f(4, 4, Order::topDown, 5);
    const Bytes d1 = f.d1.rows();
    const Bytes dy = f.dy.rows();
    ASSERT_EQ(f.callPlanar(0, 2, first), vztStatusOk);
    EXPECT_TRUE(vzt::test::planeEquals(f.d1, d1));
    const Bytes after = f.dy.rows();
    // Rows are 4 bytes wide, so the offset of 4 skips row 0, which is the one row allowed to
    // change.
    EXPECT_TRUE(std::equal(after.begin() + 4, after.end(), dy.begin() + 4));
    // Guards against a call that returns Ok without writing: row 0 must differ from its random
    // fill in at least one byte.
    EXPECT_FALSE(std::equal(after.begin(), after.begin() + 4, dy.begin()));
}

TEST(SliceFilter, Statuses) {
    SliceFixture f(8, 8, Order::topDown, 6);
    const auto a = f.packed.snapshot(), b = f.dy.snapshot();
    // The third plane stays null until it is set further down, so the planar calls before that can
    // show where the plane check stands among the size checks.
    Vzt8u* dst[3] = {f.dy.data(), f.d1.data(), nullptr};
    const int step[3] = {f.dy.step(), f.d1.step(), f.d2.step()};
    // Packed: pointers, then width or height < 2.
    EXPECT_EQ(vztiYCbCr420ToYCbCr422_Filter_8u_P2C2R(nullptr, 8, f.c.data(), 8, f.packed.data(), 16, {0, 0}, 21), vztStatusNullPointer);
    EXPECT_EQ(vztiYCbCr420ToYCbCr422_Filter_8u_P2C2R(f.y.data(), 8, f.c.data(), 8, nullptr, 16, {8, 8}, 21), vztStatusNullPointer);
    EXPECT_EQ(f.callPacked(0, 1, whole), vztStatusBadSize);
    EXPECT_EQ(vztiYCbCr420ToYCbCr422_Filter_8u_P2C2R(f.y.data(), f.y.step(), f.c.data(), f.c.step(), f.packed.data(), f.packed.step(), {1, 8}, 21), vztStatusBadSize);
    // Planar: pSrcY, pSrcC, pDst; size ≤ 0; planes; size < 2.
    EXPECT_EQ(vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R(f.y.data(), 8, f.c.data(), 8, dst, step, {0, 4}, 21), vztStatusBadSize);
    // With the same null plane, width 0 above reports a bad size but width 1 reports a null
    // pointer: the plane check falls between the two size checks.
    EXPECT_EQ(vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R(f.y.data(), 8, f.c.data(), 8, dst, step, {1, 4}, 21), vztStatusNullPointer);
    EXPECT_EQ(vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R(f.y.data(), 8, nullptr, 8, dst, step, {0, 4}, 21), vztStatusNullPointer);
    EXPECT_EQ(vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R(f.y.data(), 8, f.c.data(), 8, dst, nullptr, {0, 4}, 21), vztStatusNullPointer);
    // With the planes complete, width 1 and height 1 now reach the last size check.
    dst[2] = f.d2.data();
    EXPECT_EQ(vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R(f.y.data(), 8, f.c.data(), 8, dst, step, {1, 4}, 21), vztStatusBadSize);
    EXPECT_EQ(vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R(f.y.data(), 8, f.c.data(), 8, dst, step, {8, 1}, 21), vztStatusBadSize);
    EXPECT_TRUE(f.packed.unchangedSince(a));
    EXPECT_TRUE(f.dy.unchangedSince(b));
}

}  // namespace
