// RGB/BGR to YCbCr and YCrCb 4:2:0, called through the library: fixed
// pixels with values worked by hand, random images against a small
// reference written here from the formulas, statuses in their check order,
// guards, negative steps, odd and minimal sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;

using P3Fn = VztStatus (*)(const Vzt8u*, int, Vzt8u* const[3], const int[3], VztiRegionSize);
using P2Fn = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
using LFn = VztStatus (*)(const Vzt8u*, int64_t, Vzt8u*, int64_t, Vzt8u*, int64_t, VztiRegionSizeL);

// The first three use the integer sets in fixedBlock, the last three the float sums in floatBlock.
// The two kinds do not agree on every colour: uniform green gives Cb 53 under bt601 and 54 under
// f601Bgr and f601Rgb, so an entry with the wrong value here fails the tests.
enum class Math { bt601, bt709, bt709Full, f601Bgr, f601Rgb, f709 };
// Decides the expected statuses, not the arithmetic. Groups a and b need both sides to be at least
// 2, the others at least 1. Group c alone reports a bad size before a null destination plane; the
// rest report the null pointer first.
enum class Group { a, b, c, d, e };

// One row of the table behind the parameterised tests. Exactly one of p3, p2 and l is set, and
// isP2 and callWithSteps choose the call form by testing which one is null.
struct Export420 {
    const char* name;
    int bytes;  // 3 or 4 per source pixel
    bool bgr;
    // Swaps only where the two chroma values are stored. The reference always computes cb and cr
    // the same way, and the comparisons exchange the planes.
    bool crFirst;  // three planes Y, Cr, Cb
    Math math;
    Group group;
    P3Fn p3;
    P2Fn p2;
    LFn l;
};

// The position of an entry matters: the 3 × 3 test at the end picks its export by index, so an
// insertion before that entry has to move the index too.
const Export420 kExports[] = {
    {"BGRToYCbCr420_709CSC_8u_AC4P2R", 4, true, false, Math::bt709, Group::b, nullptr,
     vztiBGRToYCbCr420_709CSC_8u_AC4P2R, nullptr},
    {"BGRToYCbCr420_709CSC_8u_AC4P3R", 4, true, false, Math::bt709, Group::a, vztiBGRToYCbCr420_709CSC_8u_AC4P3R,
     nullptr, nullptr},
    {"BGRToYCbCr420_709CSC_8u_C3P2R", 3, true, false, Math::bt709, Group::b, nullptr,
     vztiBGRToYCbCr420_709CSC_8u_C3P2R, nullptr},
    {"BGRToYCbCr420_709CSC_8u_C3P3R", 3, true, false, Math::bt709, Group::a, vztiBGRToYCbCr420_709CSC_8u_C3P3R,
     nullptr, nullptr},
    {"BGRToYCbCr420_709HDTV_8u_AC4P3R", 4, true, false, Math::bt709Full, Group::a,
     vztiBGRToYCbCr420_709HDTV_8u_AC4P3R, nullptr, nullptr},
    {"BGRToYCbCr420_8u_AC4P2R", 4, true, false, Math::f601Bgr, Group::d, nullptr, vztiBGRToYCbCr420_8u_AC4P2R,
     nullptr},
    {"BGRToYCbCr420_8u_AC4P3R", 4, true, false, Math::bt601, Group::a, vztiBGRToYCbCr420_8u_AC4P3R, nullptr,
     nullptr},
    {"BGRToYCbCr420_8u_C3P2R", 3, true, false, Math::f601Bgr, Group::d, nullptr, vztiBGRToYCbCr420_8u_C3P2R,
     nullptr},
    {"BGRToYCbCr420_8u_C3P3R", 3, true, false, Math::bt601, Group::a, vztiBGRToYCbCr420_8u_C3P3R, nullptr, nullptr},
    {"BGRToYCrCb420_709CSC_8u_AC4P3R", 4, true, true, Math::bt709, Group::a, vztiBGRToYCrCb420_709CSC_8u_AC4P3R,
     nullptr, nullptr},
    {"BGRToYCrCb420_709CSC_8u_C3P3R", 3, true, true, Math::bt709, Group::a, vztiBGRToYCrCb420_709CSC_8u_C3P3R,
     nullptr, nullptr},
    {"BGRToYCrCb420_8u_AC4P3R", 4, true, true, Math::bt601, Group::a, vztiBGRToYCrCb420_8u_AC4P3R, nullptr, nullptr},
    {"BGRToYCrCb420_8u_C3P3R", 3, true, true, Math::bt601, Group::a, vztiBGRToYCrCb420_8u_C3P3R, nullptr, nullptr},
    {"RGBToYCbCr420_8u_C3P2R", 3, false, false, Math::f601Rgb, Group::d, nullptr, vztiRGBToYCbCr420_8u_C3P2R,
     nullptr},
    {"RGBToYCbCr420_8u_C3P3R", 3, false, false, Math::bt601, Group::c, vztiRGBToYCbCr420_8u_C3P3R, nullptr, nullptr},
    {"RGBToYCbCr420_8u_C4P2R", 4, false, false, Math::f601Rgb, Group::d, nullptr, vztiRGBToYCbCr420_8u_C4P2R,
     nullptr},
    {"RGBToYCbCr420_HDTV709r6_8u_C3P2R_L", 3, false, false, Math::f709, Group::e, nullptr, nullptr,
     vztiRGBToYCbCr420_HDTV709r6_8u_C3P2R_L},
    {"RGBToYCrCb420_8u_AC4P3R", 4, false, true, Math::bt601, Group::a, vztiRGBToYCrCb420_8u_AC4P3R, nullptr,
     nullptr},
};

// ---- the reference, from the formulas ------------------------------------

struct Rgb {
    int r, g, b;
};

// Coefficients in R, G, B order, scaled by 65536. Each chroma row sums to zero, so any grey gives
// exactly the offset, 128. The luma rows of the first two sets sum to about 0.859 × 65536, which
// maps 0..255 to 16..235; the full set sums to exactly 65536.
struct IntSet {
    int y[3], cb[3], cr[3];
};
// White gives (56296·255 + 1081344) >> 16 = 235 and black gives 1081344 >> 16 = 16.
constexpr IntSet kBt601{{16843, 33030, 6423}, {-9699, -19071, 28770}, {28770, -24117, -4653}};
constexpr IntSet kBt709{{11993, 40239, 4063}, {-6619, -22151, 28770}, {28770, -26149, -2621}};
constexpr IntSet kBt709Full{{13959, 46858, 4719}, {-7668, -25821, 33489}, {33489, -30409, -3080}};

// Plain ints, not bytes, so that an out-of-range result can still be seen and limited before it is
// narrowed.
struct BlockOut {
    int y[4];  // P00, P01, P10, P11
    int cb, cr;
};

// Limits to 1..254, so neither 0 nor 255 can come out: full-range white computes to 255 and
// becomes 254, black computes to 0 and becomes 1.
int to1to254(int v) { return v >= 254 ? 254 : (v <= 0 ? 1 : v); }

// Luma is computed per pixel, chroma once from the sums of the four pixels. The sums are not
// divided by 4 first; the shift by 18 instead of 16 does that, so no precision is lost to an early
// average. The largest chroma total is near 68 million, well inside an int.
BlockOut fixedBlock(const IntSet& k, bool full, const Rgb p[4]) {
    BlockOut o{};
    int sr = 0, sg = 0, sb = 0;
    for (int i = 0; i < 4; ++i) {
        const int s = k.y[0] * p[i].r + k.y[1] * p[i].g + k.y[2] * p[i].b;
        // 1081344 is 16.5 × 65536: the offset 16 plus a half for rounding. The full-range form has
        // the half alone, 32768, and no offset of 16.
        o.y[i] = full ? to1to254((s + 32768) >> 16) : (s + 1081344) >> 16;
        sr += p[i].r;
        sg += p[i].g;
        sb += p[i].b;
    }
    // 33587200 is 128 × 2^18 plus 32768, so only an eighth is added before the shift rounds down,
    // not a half. For bt601 green this is (−19071·1020 + 33587200) >> 18 = 53, from 53.92. A
    // negative total must shift arithmetically, towards minus infinity, to match the stated
    // values.
    o.cb = (k.cb[0] * sr + k.cb[1] * sg + k.cb[2] * sb + 33587200) >> 18;
    o.cr = (k.cr[0] * sr + k.cr[1] * sg + k.cr[2] * sb + 33587200) >> 18;
    // Only this set needs the limits. With the other two, luma stays in 16..235 and chroma in
    // 16..240 for every input, since 28770·1020 either way gives 240 or 16.
    if (full) {
        o.cb = to1to254(o.cb);
        o.cr = to1to254(o.cr);
    }
    return o;
}

// Drops the fraction and keeps the low byte, so it wraps instead of saturating: 256 would become
// 0. Formulas that can reach 256 must go through sat255 first.
int tr(float x) { return static_cast<int>(x) & 0xFF; }
float sat255(float x) { return std::max(std::min(x, 255.0f), 0.0f); }

// Float addition is not associative, so the brackets and the order of terms are part of the
// expected result. Rewriting a sum in a mathematically equal form can move a value that lies at a
// whole number to the byte below or above.
BlockOut floatBlock(Math m, const Rgb p[4]) {
    BlockOut o{};
    int isr = 0, isg = 0, isb = 0;
    for (int i = 0; i < 4; ++i) {
        const float R = float(p[i].r), G = float(p[i].g), B = float(p[i].b);
        // Only the top-left pixel uses the first order of additions. The two f601 variants hold
        // the same two orders with their roles exchanged.
        const bool first = i == 0;
        if (m == Math::f601Bgr)
            o.y[i] = first ? tr(((0.257f * R + 16.5f) + 0.504f * G) + 0.098f * B)
                           : tr(((0.504f * G + 16.5f) + 0.098f * B) + 0.257f * R);
        else if (m == Math::f601Rgb)
            o.y[i] = first ? tr(((0.504f * G + 16.5f) + 0.098f * B) + 0.257f * R)
                           : tr(((0.257f * R + 16.5f) + 0.504f * G) + 0.098f * B);
        else
            o.y[i] = first ? tr(sat255(((0.7152f * G + 16.5f) + 0.0722f * B) + 0.2126f * R))
                           : tr(sat255(((0.2126f * R + 16.5f) + 0.7152f * G) + 0.0722f * B));
        isr += p[i].r;
        isg += p[i].g;
        isb += p[i].b;
    }
    const float R = float(isr), G = float(isg), B = float(isb);
    if (m == Math::f601Bgr) {
        // The sums cover four pixels, so the offset is 512 = 4 × 128 and the factor 0.25 brings
        // both back to one pixel. The final 0.5 turns truncation into rounding: uniform green
        // gives (512 − 0.291·1020)·0.25 + 0.5 = 54.295, hence 54.
        o.cb = tr((((0.439f * B + 512) - 0.148f * R) - 0.291f * G) * 0.25f + 0.5f);
        o.cr = tr((((512 - 0.071f * B) + 0.439f * R) - 0.368f * G) * 0.25f + 0.5f);
    } else if (m == Math::f601Rgb) {
        o.cb = tr((((512 - 0.148f * R) + 0.439f * B) - 0.291f * G) * 0.25f + 0.5f);
        o.cr = tr((((0.439f * R + 512) - 0.071f * B) - 0.368f * G) * 0.25f + 0.5f);
    } else {
        // Saturation is needed here because the 0.5 coefficient lets chroma reach 256: for blue,
        // (512 + 0.5·1020)·0.25 + 0.5 = 256, which would wrap to 0 in tr.
        o.cb = tr(sat255((((512 - 0.1146f * R) + 0.5f * B) - 0.3854f * G) * 0.25f + 0.5f));
        o.cr = tr(sat255((((0.5f * R + 512) - 0.0458f * B) - 0.4542f * G) * 0.25f + 0.5f));
    }
    return o;
}

// The three float variants share the default branch, and floatBlock tells them apart itself. A new
// fixed-point variant needs its own case, or it would be computed with the last float formulas.
BlockOut referenceBlock(Math m, const Rgb p[4]) {
    switch (m) {
        case Math::bt601: return fixedBlock(kBt601, false, p);
        case Math::bt709: return fixedBlock(kBt709, false, p);
        case Math::bt709Full: return fixedBlock(kBt709Full, true, p);
        default: return floatBlock(m, p);
    }
}

// ---- running an export on guarded planes --------------------------------

bool isP2(const Export420& e) { return e.p3 == nullptr; }

// R, G, B of pixel x of a source row, in the export's channel order.
Rgb pixelAt(const GuardedPlane& src, const Export420& e, int x, int row) {
    const std::uint8_t* px = src.row(row) + x * e.bytes;
    return Rgb{px[e.bgr ? 2 : 0], px[1], px[e.bgr ? 0 : 2]};
}

// Owns the source and destination planes of one call. Plane sizes are fixed at construction, while
// w and h are only the region passed to the call, so a test may change them afterwards to provoke
// a size error.
struct Image420 {
    GuardedPlane src, y, c1, c2;  // c2 unused by two-plane forms
    int w, h;
    // Every plane has at least one row and one byte, so a 1-wide or 1-high region still has real
    // pointers to pass. Chroma widths round down: for width 5 an interleaved plane has 4 bytes a
    // row and a separate one has 2.
    Image420(const Export420& e, int width, int height, Order order)
        : src(std::max(width, 1) * e.bytes, std::max(height, 1), order),
          y(std::max(width, 1), std::max(height, 1), order),
          c1(std::max(isP2(e) ? 2 * (width / 2) : width / 2, 1), std::max(height / 2, 1), order),
          c2(std::max(width / 2, 1), std::max(height / 2, 1), order),
          w(width),
          h(height) {
        src.fillRandom(11);
        // Each destination plane gets its own fill value, so bytes that should stay untouched are
        // recognisable, as are bytes that belong to another plane.
        y.fill(0xA5);
        c1.fill(0xB6);
        c2.fill(0xC7);
    }
    // Leaves byte 3 of a four-byte pixel as it was, normally random from the constructor's fill.
    void setPixel(int x, int row, const Export420& e, Rgb p) {
        std::uint8_t* px = src.row(row) + x * e.bytes;
        px[e.bgr ? 2 : 0] = std::uint8_t(p.r);
        px[1] = std::uint8_t(p.g);
        px[e.bgr ? 0 : 2] = std::uint8_t(p.b);
    }
    Rgb pixel(int x, int row, const Export420& e) const { return pixelAt(src, e, x, row); }
};

// One call with the given planes and steps (c2 unused by two-plane forms).
VztStatus callWithSteps(const Export420& e, VztiRegionSize roi, const Vzt8u* src, int srcStep, Vzt8u* y, int yStep,
                        Vzt8u* c1, int c1Step, Vzt8u* c2, int c2Step) {
    // The three-plane form takes its pointers and steps as arrays in storage order, so c1 is the
    // Cr plane when crFirst is set.
    if (e.p3) {
        Vzt8u* const planes[3] = {y, c1, c2};
        const int steps[3] = {yStep, c1Step, c2Step};
        return e.p3(src, srcStep, planes, steps, roi);
    }
    if (e.p2) return e.p2(src, srcStep, y, yStep, c1, c1Step, roi);
    return e.l(src, srcStep, y, yStep, c1, c1Step, VztiRegionSizeL{roi.width, roi.height});
}

// Calls with the region and steps of im but with pointers chosen by the caller, so a test can pass
// null for any of them. The planes and steps arrays are used by three-plane exports only; the
// others ignore them.
VztStatus call(const Export420& e, Image420& im, const Vzt8u* src, Vzt8u* y, Vzt8u* c1, Vzt8u* c2,
               Vzt8u* const* planes = nullptr, const int* steps = nullptr) {
    const VztiRegionSize roi{im.w, im.h};
    // A missing array is replaced by one built from the separate arguments. Null therefore means
    // "use the default" here, and a test that wants the export itself to see a null array must
    // call p3 directly.
    if (e.p3 && (planes || steps)) {
        Vzt8u* const own[3] = {y, c1, c2};
        const int ownSteps[3] = {im.y.step(), im.c1.step(), im.c2.step()};
        return e.p3(src, im.src.step(), planes ? planes : own, steps ? steps : ownSteps, roi);
    }
    return callWithSteps(e, roi, src, im.src.step(), y, im.y.step(), c1, im.c1.step(), c2, im.c2.step());
}

// The ordinary call, with every pointer, step and size taken from the image.
VztStatus run(const Export420& e, Image420& im) {
    return call(e, im, im.src.data(), im.y.data(), im.c1.data(), im.c2.data());
}

// Expected planes: the fills, with every whole block converted.
void expectConverted(const Export420& e, const Image420& im, std::vector<std::uint8_t> y,
                     std::vector<std::uint8_t> c1, std::vector<std::uint8_t> c2) {
    // The copies are tightly packed, row after row of rowBytes, without the padding of the plane,
    // so they are indexed by row width and not by step.
    const int yw = im.y.rowBytes(), c1w = im.c1.rowBytes(), c2w = im.c2.rowBytes();
    // The integer divisions drop an odd last column and row, so those bytes keep the fill from
    // before the call and any write to them shows as a mismatch.
    for (int i = 0; i < im.h / 2; ++i)
        for (int j = 0; j < im.w / 2; ++j) {
            // The order is top-left, top-right, bottom-left, bottom-right. Index 0 must be the
            // top-left pixel, because floatBlock treats that one differently.
            const Rgb p[4] = {im.pixel(2 * j, 2 * i, e), im.pixel(2 * j + 1, 2 * i, e),
                              im.pixel(2 * j, 2 * i + 1, e), im.pixel(2 * j + 1, 2 * i + 1, e)};
            const BlockOut o = referenceBlock(e.math, p);
            y[2 * i * yw + 2 * j] = std::uint8_t(o.y[0]);
            y[2 * i * yw + 2 * j + 1] = std::uint8_t(o.y[1]);
            y[(2 * i + 1) * yw + 2 * j] = std::uint8_t(o.y[2]);
            y[(2 * i + 1) * yw + 2 * j + 1] = std::uint8_t(o.y[3]);
            if (isP2(e)) {
                c1[i * c1w + 2 * j] = std::uint8_t(o.cb);
                c1[i * c1w + 2 * j + 1] = std::uint8_t(o.cr);
            } else {
                c1[i * c1w + j] = std::uint8_t(e.crFirst ? o.cr : o.cb);
                c2[i * c2w + j] = std::uint8_t(e.crFirst ? o.cb : o.cr);
            }
        }
    EXPECT_TRUE(vzt::test::planeEquals(im.y, y)) << "luma";
    EXPECT_TRUE(vzt::test::planeEquals(im.c1, c1)) << "chroma plane 1";
    // For the two-plane forms the copy of c2 was not changed above, so this checks that the unused
    // plane still holds its fill.
    EXPECT_TRUE(vzt::test::planeEquals(im.c2, c2)) << "chroma plane 2";
    EXPECT_TRUE(im.y.guardsIntact());
    EXPECT_TRUE(im.c1.guardsIntact());
    EXPECT_TRUE(im.c2.guardsIntact());
}

class Forward420 : public ::testing::TestWithParam<Export420> {};

// Puts the export name into the test name. GoogleTest accepts only unique names of letters, digits
// and underscores, so table names must keep to that.
std::string nameOf(const ::testing::TestParamInfo<Export420>& i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(All, Forward420, ::testing::ValuesIn(kExports), nameOf);

// Random images of many sizes, both orientations: every whole block as the
// formulas give it, the odd last column and row untouched, +35 for odd sizes.
TEST_P(Forward420, RandomImagesMatchTheFormulas) {
    const Export420& e = GetParam();
    // Widths lie on and on both sides of multiples of 16, and heights are both even and odd, so
    // whole groups of pixels, leftovers and dropped columns and rows all occur.
    const int sizes[][2] = {{2, 2}, {3, 3}, {4, 2}, {5, 4}, {16, 2}, {17, 5}, {32, 4}, {33, 3}, {34, 6},
                            {47, 2}, {64, 8}, {66, 7}, {100, 2}, {127, 4}};
    for (const auto& s : sizes)
        for (Order order : {Order::topDown, Order::bottomUp}) {
            SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]) +
                         (order == Order::bottomUp ? " bottom-up" : ""));
            Image420 im(e, s[0], s[1], order);
            // The seed depends on the size alone, for example 2·131 + 2 = 264 for 2 × 2, so both
            // orientations of a size start from the same one.
            im.src.fillRandom(std::uint32_t(s[0] * 131 + s[1]));
            // The copies must be taken before the call, since they supply the expected value of
            // every byte the export should not write.
            const auto y = im.y.rows(), c1 = im.c1.rows(), c2 = im.c2.rows();
            const VztStatus want = (s[0] % 2 || s[1] % 2) ? vztStatusRegionRounded : vztStatusOk;
            EXPECT_EQ(run(e, im), want);
            expectConverted(e, im, y, c1, c2);
        }
}

// Extreme values, where the full-range sets saturate.
TEST_P(Forward420, ExtremeImagesMatchTheFormulas) {
    const Export420& e = GetParam();
    Image420 im(e, 40, 4, Order::topDown);
    const Rgb palette[] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0},
                           {0, 255, 255}, {255, 0, 255}};
    // Both divisions by 2 keep each 2 × 2 block one colour, so chroma reaches its true extremes
    // instead of being averaged. The second row of blocks starts three colours further on, at
    // green.
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 40; ++x) im.setPixel(x, row, e, palette[(x / 2 + row / 2 * 3) % 8]);
    const auto y = im.y.rows(), c1 = im.c1.rows(), c2 = im.c2.rows();
    EXPECT_EQ(run(e, im), vztStatusOk);
    expectConverted(e, im, y, c1, c2);
}

// Uniform blocks of colours whose float chroma or luma changes with the
// order of the additions (found by a search over all colours): only the
// order of the formulas gives these bytes.
TEST_P(Forward420, OrderSensitiveColours) {
    const Export420& e = GetParam();
    const Rgb colours[] = {{1, 4, 77}, {1, 10, 229}, {1, 11, 191}, {1, 54, 158}, {1, 97, 125}, {1, 6, 6},
                           {1, 10, 10}, {2, 3, 3},    {3, 3, 2},    {3, 3, 4},    {3, 3, 6},   {2, 99, 205},
                           {6, 75, 202}};
    const int n = int(std::size(colours));
    Image420 im(e, 2 * n, 2, Order::topDown);
    // One block per colour: k runs over its four pixels, with k % 2 as the column and k / 2 as the
    // row.
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < 4; ++k) im.setPixel(2 * j + k % 2, k / 2, e, colours[j]);
    const auto y = im.y.rows(), c1 = im.c1.rows(), c2 = im.c2.rows();
    EXPECT_EQ(run(e, im), vztStatusOk);
    expectConverted(e, im, y, c1, c2);
}

// Values stated for uniform blocks, worked by hand from the sets.
struct Uniform {
    Rgb px;
    int y, cb, cr;
};

// A row of uniform blocks, wide enough to fill whole vectors and leave a
// tail: every block must give the bytes of the first one.
BlockOut convertUniform(const Export420& e, Rgb px) {
    // 38 pixels a row: two groups of 16 and six left over, with an odd number of chroma samples.
    constexpr int blocks = 19;
    Image420 im(e, 2 * blocks, 2, Order::topDown);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 2 * blocks; ++x) im.setPixel(x, row, e, px);
    // EXPECT and not ASSERT, because ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(run(e, im), vztStatusOk);
    // Reads block j back into cb and cr whatever the storage form, so the callers compare by
    // meaning and need not know the plane order.
    auto block = [&](int j) {
        BlockOut o{{im.y.at(2 * j, 0), im.y.at(2 * j + 1, 0), im.y.at(2 * j, 1), im.y.at(2 * j + 1, 1)}, 0, 0};
        if (isP2(e)) {
            o.cb = im.c1.at(2 * j, 0);
            o.cr = im.c1.at(2 * j + 1, 0);
        } else {
            o.cb = e.crFirst ? im.c2.at(j, 0) : im.c1.at(j, 0);
            o.cr = e.crFirst ? im.c1.at(j, 0) : im.c2.at(j, 0);
        }
        return o;
    };
    const BlockOut first = block(0);
    for (int j = 1; j < blocks; ++j) {
        const BlockOut o = block(j);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(o.y[i], first.y[i]) << "block " << j << " pixel " << i;
        EXPECT_EQ(o.cb, first.cb) << "block " << j;
        EXPECT_EQ(o.cr, first.cr) << "block " << j;
    }
    return first;
}

// Compares the library with constants instead of the reference, so a mistake made in both the
// reference and the library would still show.
TEST_P(Forward420, StatedValuesOfUniformBlocks) {
    const Export420& e = GetParam();
    std::vector<Uniform> cases;
    switch (e.math) {
        case Math::bt601:
            // Green separates this set from the float one: luma (33030·255 + 1081344) >> 16 = 145
            // and Cr (−24117·1020 + 33587200) >> 18 = 34 agree, but Cb is 53 here and 54 there.
            cases = {{{0, 0, 0}, 16, 128, 128}, {{255, 255, 255}, 235, 128, 128}, {{0, 255, 0}, 145, 53, 34}};
            break;
        case Math::bt709:
            cases = {{{0, 0, 0}, 16, 128, 128}, {{255, 255, 255}, 235, 128, 128}};
            break;
        case Math::bt709Full:
            // Yellow: Y (60817·255 + 32768) >> 16 = 237; Cb (−33489·1020 + 33587200) >> 18 = −3, limited
            // to 1; Cr (3080·1020 + 33587200) >> 18 = 140.
            cases = {{{0, 0, 0}, 1, 128, 128},
                     {{255, 255, 255}, 254, 128, 128},
                     {{0, 0, 255}, 18, 254, 116},
                     {{255, 255, 0}, 237, 1, 140}};
            break;
        case Math::f601Bgr:
        case Math::f601Rgb:
            // Cb of green is 53.795 before rounding. Adding a half gives 54, while the eighth in
            // the fixed-point offset leaves 53.
            cases = {{{0, 0, 0}, 16, 128, 128}, {{255, 255, 255}, 235, 128, 128}, {{0, 255, 0}, 145, 54, 34}};
            break;
        case Math::f709:
            // Blue: Cb reaches 256 before saturation; red likewise for Cr.
            cases = {{{0, 0, 0}, 16, 128, 128}, {{255, 255, 255}, 255, 128, 128}, {{128, 128, 128}, 144, 128, 128}};
            EXPECT_EQ(convertUniform(e, {0, 0, 255}).cb, 255);
            EXPECT_EQ(convertUniform(e, {255, 0, 0}).cr, 255);
            break;
    }
    for (const Uniform& c : cases) {
        SCOPED_TRACE(std::to_string(c.px.r) + "," + std::to_string(c.px.g) + "," + std::to_string(c.px.b));
        const BlockOut o = convertUniform(e, c.px);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(o.y[i], c.y) << "pixel " << i;
        EXPECT_EQ(o.cb, c.cb);
        EXPECT_EQ(o.cr, c.cr);
    }
}

// The luma order of the top-left pixel differs from that of the other three.
TEST_P(Forward420, TopLeftLumaOrder) {
    const Export420& e = GetParam();
    if (e.math == Math::f601Bgr || e.math == Math::f601Rgb) {
        // The exact sum is 0.514 + 49.896 + 20.09 + 16.5 = 87, so float rounding alone decides
        // between 86 and 87. The orders are exchanged between the two variants, and so are the
        // expected values.
        const BlockOut o = convertUniform(e, {2, 99, 205});
        const int first = e.math == Math::f601Bgr ? 87 : 86, others = e.math == Math::f601Bgr ? 86 : 87;
        EXPECT_EQ(o.y[0], first);
        for (int i = 1; i < 4; ++i) EXPECT_EQ(o.y[i], others) << i;
    } else if (e.math == Math::f709) {
        // The same effect at 1.2756 + 53.64 + 14.5844 + 16.5 = 86, where the top-left order falls
        // just below and gives 85.
        const BlockOut o = convertUniform(e, {6, 75, 202});
        EXPECT_EQ(o.y[0], 85);
        for (int i = 1; i < 4; ++i) EXPECT_EQ(o.y[i], 86) << i;
    } else {
        GTEST_SKIP() << "fixed point: one luma formula";
    }
}

// Byte 3 of a four-byte source pixel never influences any output.
TEST_P(Forward420, AlphaIsIgnored) {
    const Export420& e = GetParam();
    if (e.bytes != 4) GTEST_SKIP() << "three-byte source";
    Image420 a(e, 36, 4, Order::topDown), b(e, 36, 4, Order::topDown);
    // Both sources take the same seed, so after the loop they should differ in byte 3 alone and
    // any difference in the output comes from it.
    a.src.fillRandom(5);
    b.src.fillRandom(5);
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 36; ++x) {
            a.src.row(row)[4 * x + 3] = 0;
            b.src.row(row)[4 * x + 3] = 255;
        }
    EXPECT_EQ(run(e, a), vztStatusOk);
    EXPECT_EQ(run(e, b), vztStatusOk);
    EXPECT_TRUE(vzt::test::planesEqual(a.y, b.y));
    EXPECT_TRUE(vzt::test::planesEqual(a.c1, b.c1));
    EXPECT_TRUE(vzt::test::planesEqual(a.c2, b.c2));
}

// A 1-wide or 1-high region: groups a and b reject it, the others write
// nothing and report the rounded region.
TEST_P(Forward420, OneWideOrOneHigh) {
    const Export420& e = GetParam();
    const bool rejects = e.group == Group::a || e.group == Group::b;
    // Each size has a half that rounds down to zero, so there is no whole block to convert even
    // where the call is accepted.
    for (const auto& s : {std::pair{1, 4}, std::pair{4, 1}, std::pair{1, 1}}) {
        Image420 im(e, s.first, s.second, Order::topDown);
        const auto y = im.y.snapshot(), c1 = im.c1.snapshot(), c2 = im.c2.snapshot();
        EXPECT_EQ(run(e, im), rejects ? vztStatusBadSize : vztStatusRegionRounded);
        EXPECT_TRUE(im.y.unchangedSince(y));
        EXPECT_TRUE(im.c1.unchangedSince(c1));
        EXPECT_TRUE(im.c2.unchangedSince(c2));
    }
}

// Statuses in the check order of each group; nothing is written on an error.
TEST_P(Forward420, ChecksInOrder) {
    const Export420& e = GetParam();
    Image420 im(e, 4, 4, Order::topDown);
    const auto y = im.y.snapshot(), c1 = im.c1.snapshot(), c2 = im.c2.snapshot();
    const Vzt8u* s = im.src.data();
    Vzt8u *py = im.y.data(), *p1 = im.c1.data(), *p2 = im.c2.data();
    // Changes only the region passed to the call; the planes stay 4 × 4 and the pointers taken
    // above stay valid.
    auto sized = [&](int w, int h) -> Image420& {
        im.w = w;
        im.h = h;
        return im;
    };
    const int minSize = (e.group == Group::a || e.group == Group::b) ? 2 : 1;
    // Null image pointers.
    EXPECT_EQ(call(e, sized(4, 4), nullptr, py, p1, p2), vztStatusNullPointer);
    // Both the pointer and the size are bad here, so the status shows which check comes first.
    EXPECT_EQ(call(e, sized(0, 0), nullptr, py, p1, p2), vztStatusNullPointer);
    if (e.p3) {
        // Each row has one null plane. All calls with it should fail, so the steps beside it only
        // have to be present.
        Vzt8u* const withNull[3][3] = {{nullptr, p1, p2}, {py, nullptr, p2}, {py, p1, nullptr}};
        const int steps[3] = {4, 2, 2};
        for (const auto& planes : withNull) {
            EXPECT_EQ(call(e, sized(4, 4), s, py, p1, p2, planes, steps), vztStatusNullPointer);
            // Group c tests the planes after the size.
            EXPECT_EQ(call(e, sized(0, 4), s, py, p1, p2, planes, steps),
                      e.group == Group::c ? vztStatusBadSize : vztStatusNullPointer);
        }
        // The plane array and the step array are tested with the pointers,
        // before the size, in every group.
        Vzt8u* const planes[3] = {py, p1, p2};
        for (const VztiRegionSize roi : {VztiRegionSize{4, 4}, VztiRegionSize{0, 4}, VztiRegionSize{4, -1}}) {
            // Called directly because call would replace a null array with its own. The source
            // step of 12 fits only three-byte pixels, which does not matter as the call should
            // return before using it.
            EXPECT_EQ(e.p3(s, 12, nullptr, steps, roi), vztStatusNullPointer);
            EXPECT_EQ(e.p3(s, 12, planes, nullptr, roi), vztStatusNullPointer);
        }
    } else {
        EXPECT_EQ(call(e, sized(4, 4), s, nullptr, p1, p2), vztStatusNullPointer);
        EXPECT_EQ(call(e, sized(4, 4), s, py, nullptr, p2), vztStatusNullPointer);
        EXPECT_EQ(call(e, sized(0, 0), s, nullptr, p1, p2), vztStatusNullPointer);
        EXPECT_EQ(call(e, sized(1, 0), s, py, nullptr, p2), vztStatusNullPointer);
    }
    // Sizes below the minimum.
    for (const auto& sz : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-1, 4}, std::pair{4, -3},
                           std::pair{minSize - 1, 4}, std::pair{4, minSize - 1}})
        EXPECT_EQ(call(e, sized(sz.first, sz.second), s, py, p1, p2), vztStatusBadSize)
            << sz.first << "x" << sz.second;
    // One comparison after all the failing calls is enough, since a write by any of them would
    // remain visible.
    EXPECT_TRUE(im.y.unchangedSince(y));
    EXPECT_TRUE(im.c1.unchangedSince(c1));
    EXPECT_TRUE(im.c2.unchangedSince(c2));
}

// Steps are used as given, of any sign and zero: a zero source step reads
// row 0 for every row, zero destination steps leave the last row pair's
// bottom luma row and its chroma row, and either side may walk upward.
TEST_P(Forward420, StepsOfAnySign) {
    const Export420& e = GetParam();
    struct Case {
        const char* what;
        bool srcZero, dstZero;
        Order srcOrder, dstOrder;
    };
    const Case cases[] = {
        {"source step 0", true, false, Order::topDown, Order::topDown},
        {"destination steps 0", false, true, Order::topDown, Order::topDown},
        {"source bottom-up, destinations top-down", false, false, Order::bottomUp, Order::topDown},
        {"source top-down, destinations bottom-up", false, false, Order::topDown, Order::bottomUp},
    };
    constexpr int w = 37, h = 5;  // 18 blocks a row, 2 row pairs, an odd column and row left over
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A destination with step 0 gets a single row, so any write that moves off row 0 lands in
        // the guards and not in a spare row.
        const int lumaRows = c.dstZero ? 1 : h, chromaRows = c.dstZero ? 1 : h / 2;
        GuardedPlane src(w * e.bytes, c.srcZero ? 1 : h, c.srcOrder);
        src.fillRandom(77);
        GuardedPlane y(w, lumaRows, c.dstOrder), c1(isP2(e) ? 2 * (w / 2) : w / 2, chromaRows, c.dstOrder),
            c2(w / 2, chromaRows, c.dstOrder);
        y.fill(0xA5);
        c1.fill(0xB6);
        c2.fill(0xC7);
        auto wantY = y.rows(), want1 = c1.rows(), want2 = c2.rows();
        // The order of this loop is part of the expectation. With destination steps of 0 every row
        // pair writes the same bytes, so the second pair must come last, and within a pair the
        // bottom luma row must overwrite the top one. What remains is luma from source row 3 and
        // chroma from rows 2 and 3.
        for (int i = 0; i < h / 2; ++i)
            for (int j = 0; j < w / 2; ++j) {
                // With a source step of 0 both rows of a block are row 0, yet the float exports
                // may still give different top and bottom luma at the left, because the top-left
                // pixel is summed in another order.
                const int s0 = c.srcZero ? 0 : 2 * i, s1 = c.srcZero ? 0 : 2 * i + 1;
                const Rgb p[4] = {pixelAt(src, e, 2 * j, s0), pixelAt(src, e, 2 * j + 1, s0), pixelAt(src, e, 2 * j, s1),
                                  pixelAt(src, e, 2 * j + 1, s1)};
                const BlockOut o = referenceBlock(e.math, p);
                const int y0 = c.dstZero ? 0 : 2 * i, y1 = c.dstZero ? 0 : 2 * i + 1, ci = c.dstZero ? 0 : i;
                wantY[y0 * w + 2 * j] = std::uint8_t(o.y[0]);
                wantY[y0 * w + 2 * j + 1] = std::uint8_t(o.y[1]);
                wantY[y1 * w + 2 * j] = std::uint8_t(o.y[2]);
                wantY[y1 * w + 2 * j + 1] = std::uint8_t(o.y[3]);
                if (isP2(e)) {
                    want1[ci * c1.rowBytes() + 2 * j] = std::uint8_t(o.cb);
                    want1[ci * c1.rowBytes() + 2 * j + 1] = std::uint8_t(o.cr);
                } else {
                    want1[ci * c1.rowBytes() + j] = std::uint8_t(e.crFirst ? o.cr : o.cb);
                    want2[ci * c2.rowBytes() + j] = std::uint8_t(e.crFirst ? o.cb : o.cr);
                }
            }
        // A one-row plane still has a step of its own, so the zero must be put in here explicitly.
        const int srcStep = c.srcZero ? 0 : src.step(), yStep = c.dstZero ? 0 : y.step(),
                  c1Step = c.dstZero ? 0 : c1.step(), c2Step = c.dstZero ? 0 : c2.step();
        EXPECT_EQ(callWithSteps(e, {w, h}, src.data(), srcStep, y.data(), yStep, c1.data(), c1Step, c2.data(), c2Step),
                  vztStatusRegionRounded);
        EXPECT_TRUE(vzt::test::planeEquals(y, wantY)) << "luma";
        EXPECT_TRUE(vzt::test::planeEquals(c1, want1)) << "chroma plane 1";
        EXPECT_TRUE(vzt::test::planeEquals(c2, want2)) << "chroma plane 2";
        EXPECT_TRUE(y.guardsIntact());
        EXPECT_TRUE(c1.guardsIntact());
        EXPECT_TRUE(c2.guardsIntact());
    }
}

// Chroma plane k of a three-plane destination is addressed with its own step.
TEST(Forward420Planes, EachChromaPlaneTakesItsOwnStep) {
    for (const Export420& e : kExports) {
        if (!e.p3) continue;
        SCOPED_TRACE(e.name);
        Image420 im(e, 6, 6, Order::topDown);
        GuardedPlane wide(3, 3, Order::topDown, 29);  // another step than c1
        wide.fill(0xB6);
        const auto want1 = im.c1.rows();
        Vzt8u* const planes[3] = {im.y.data(), im.c1.data(), wide.data()};
        const int steps[3] = {im.y.step(), im.c1.step(), wide.step()};
        // The separate destination arguments can be null because both arrays are supplied and the
        // defaults built from them are not used.
        EXPECT_EQ(call(e, im, im.src.data(), nullptr, nullptr, nullptr, planes, steps), vztStatusOk);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const Rgb p[4] = {im.pixel(2 * j, 2 * i, e), im.pixel(2 * j + 1, 2 * i, e),
                                  im.pixel(2 * j, 2 * i + 1, e), im.pixel(2 * j + 1, 2 * i + 1, e)};
                const BlockOut o = referenceBlock(e.math, p);
                // Plane 1 is read with the step of c1 and plane 2 with that of wide, so an export
                // using one step for both would miss rows 1 and 2 of a plane.
                EXPECT_EQ(im.c1.at(j, i), e.crFirst ? o.cr : o.cb);
                EXPECT_EQ(wide.at(j, i), e.crFirst ? o.cb : o.cr);
            }
        EXPECT_TRUE(wide.guardsIntact());
        EXPECT_TRUE(im.c1.guardsIntact());
    }
}

// The 64-bit form tests the whole 64-bit size: a width whose low 32 bits
// look valid is still negative.
TEST(Forward420Wide, SizesAreTestedIn64Bits) {
    std::uint8_t src[12] = {}, y[4] = {}, c[2] = {};
    // The value is −4294967294. Cut to 32 bits it would be 2, a valid size, so a check made after
    // narrowing would accept it.
    const std::int64_t negativeWithSmallLowBits = -(std::int64_t(1) << 32) + 2;
    EXPECT_EQ(vztiRGBToYCbCr420_HDTV709r6_8u_C3P2R_L(src, 6, y, 2, c, 2, {negativeWithSmallLowBits, 2}),
              vztStatusBadSize);
    EXPECT_EQ(vztiRGBToYCbCr420_HDTV709r6_8u_C3P2R_L(src, 6, y, 2, c, 2, {2, negativeWithSmallLowBits}),
              vztStatusBadSize);
    // The same buffers with a true size of 2 × 2 succeed, which shows that the size alone caused
    // the two errors. A black source gives luma 16 and chroma 128.
    EXPECT_EQ(vztiRGBToYCbCr420_HDTV709r6_8u_C3P2R_L(src, 6, y, 2, c, 2, {2, 2}), vztStatusOk);
    EXPECT_EQ(y[0], 16);
    EXPECT_EQ(c[0], 128);
}

// A 3 × 3 region converts one block and leaves row 2 and column 2 alone.
TEST(Forward420Odd, ThreeByThreeConvertsOneBlock) {
    const Export420& e = kExports[14];  // RGBToYCbCr420_8u_C3P3R
    // Stops the test if the table order has changed, before the wrong export is checked.
    ASSERT_EQ(std::string(e.name), "RGBToYCbCr420_8u_C3P3R");
    Image420 im(e, 3, 3, Order::topDown);
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 3; ++x) im.setPixel(x, row, e, {255, 255, 255});
    EXPECT_EQ(run(e, im), vztStatusRegionRounded);
    // Three rows of three: the 2 × 2 block at the top left becomes white, 235, and the last byte
    // of each row and the whole last row keep the fill.
    const std::vector<std::uint8_t> wantY = {235, 235, 0xA5, 235, 235, 0xA5, 0xA5, 0xA5, 0xA5};
    EXPECT_TRUE(vzt::test::planeEquals(im.y, wantY));
    EXPECT_TRUE(vzt::test::planeEquals(im.c1, {128}));
    EXPECT_TRUE(vzt::test::planeEquals(im.c2, {128}));
}

}  // namespace
