// 4:2:2 and CbYCr 4:2:2 to RGB/BGR through the shared library: fixed pixels
// worked by hand, random images against a reference written here, the odd
// width and width-1 chroma rules, check orders, guards and negative steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "support/reference.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;

// ---------------------------------------------------------------------------
// Reference arithmetic, with the multipliers written out.

using Arith = vzt::test::InverseArith;
using vzt::test::Rgb;
// Multipliers are in units of 1/65536: luma gain, Cr to R, Cb to G, Cr to G, Cb to B. Then come
// the luma offset and a bias for R, G and B, added before the shift by 16; 32768 is one half,
// which rounds to nearest.
constexpr Arith bt601HalfUp{76284, 104595, -25690, -53281, 132186, 16, 32768, 32768, 32768};
// Same multipliers, but the small negative biases round down and also drop a sum lying just above
// a whole level. For (123, 16, 65) the R sum is 24 · 65536 + 39, and taking 57 from it gives 23.
constexpr Arith bt601Less1{76284, 104595, -25690, -53281, 132186, 16, -57, -14, -13};
// Slightly smaller multipliers, which matter only near a rounding boundary. For (40, 121, 111) the
// biased G sum is 2949102 here and 2949191 with the main set; 45 · 65536 = 2949120 lies between
// them, hence 44 against 45.
constexpr Arith bt601BHalfUp{76282, 104593, -25689, -53279, 132184, 16, 32768, 32768, 32768};
// Luma gain is exactly 1 and the luma offset 0, so nothing is subtracted from Y and 16 stays 16.
constexpr Arith bt709FullHalfUp{65536, 100925, -11993, -30081, 119013, 0, 32768, 32768, 32768};

// The components come back as ints already limited to 0..255; the fixed-pixel tables and
// expectedRows rely on that when they compare or narrow them.
Rgb refPixel(const Arith& a, int Y, int Cb, int Cr) { return vzt::test::referenceInverse(a, Y, Cb, Cr); }

// ---------------------------------------------------------------------------
// The exports.

enum class Fmt { YCbCr, YCrCb, CbYCr, Planes };
enum class Out { C3, C4, Planes };

using FnC3 = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
using FnC4 = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize, Vzt8u);
using FnToPlanes = VztStatus (*)(const Vzt8u*, int, Vzt8u* const[3], int, VztiRegionSize);
using FnFromPlanes = VztStatus (*)(const Vzt8u* const[3], const int[3], Vzt8u*, int, VztiRegionSize);

// Each table row sets exactly one of the four function pointers. call() and callWith() take the
// first that is not null, so a row with two set would exercise just one of them, and out and fmt
// must agree with the pointer chosen.
struct Export {
    const char* name;
    Fmt fmt;
    Out out;
    // True when blue is stored first. It has no effect for planar output, where the planes are R,
    // G, B.
    bool bgr;
    // Also serves as an identity: fixedPixels() and the black and white test compare this address,
    // so a row must point at one of the shared constants above and not at a copy.
    const Arith* arith;
    // Smallest width the function accepts. Narrower calls are expected to return a bad size and
    // write nothing; the value is 2 for the planar sources and for two of the packed BGR forms.
    int minWidth;
    FnC3 c3 = nullptr;
    FnC4 c4 = nullptr;
    FnToPlanes toPlanes = nullptr;
    FnFromPlanes fromPlanes = nullptr;
};

// Rows are filled by position, so the nullptr entries are placeholders that move the function into
// the slot of its signature.
const Export kExports[] = {
    {"vztiCbYCr422ToBGR_709HDTV_8u_C2C3R", Fmt::CbYCr, Out::C3, true, &bt709FullHalfUp, 1,
     vztiCbYCr422ToBGR_709HDTV_8u_C2C3R},
    {"vztiCbYCr422ToBGR_709HDTV_8u_C2C4R", Fmt::CbYCr, Out::C4, true, &bt709FullHalfUp, 1, nullptr,
     vztiCbYCr422ToBGR_709HDTV_8u_C2C4R},
    {"vztiCbYCr422ToBGR_8u_C2C4R", Fmt::CbYCr, Out::C4, true, &bt601BHalfUp, 1, nullptr, vztiCbYCr422ToBGR_8u_C2C4R},
    {"vztiCbYCr422ToRGB_8u_C2C3R", Fmt::CbYCr, Out::C3, false, &bt601BHalfUp, 1, vztiCbYCr422ToRGB_8u_C2C3R},
    {"vztiYCbCr422ToBGR_8u_C2C3R", Fmt::YCbCr, Out::C3, true, &bt601HalfUp, 2, vztiYCbCr422ToBGR_8u_C2C3R},
    {"vztiYCbCr422ToBGR_8u_C2C4R", Fmt::YCbCr, Out::C4, true, &bt601HalfUp, 2, nullptr, vztiYCbCr422ToBGR_8u_C2C4R},
    {"vztiYCbCr422ToBGR_8u_P3C3R", Fmt::Planes, Out::C3, true, &bt601Less1, 2, nullptr, nullptr, nullptr,
     vztiYCbCr422ToBGR_8u_P3C3R},
    {"vztiYCbCr422ToRGB_8u_C2C3R", Fmt::YCbCr, Out::C3, false, &bt601HalfUp, 1, vztiYCbCr422ToRGB_8u_C2C3R},
    {"vztiYCbCr422ToRGB_8u_C2C4R", Fmt::YCbCr, Out::C4, false, &bt601HalfUp, 1, nullptr, vztiYCbCr422ToRGB_8u_C2C4R},
    {"vztiYCbCr422ToRGB_8u_C2P3R", Fmt::YCbCr, Out::Planes, false, &bt601Less1, 1, nullptr, nullptr,
     vztiYCbCr422ToRGB_8u_C2P3R},
    {"vztiYCbCr422ToRGB_8u_P3C3R", Fmt::Planes, Out::C3, false, &bt601Less1, 2, nullptr, nullptr, nullptr,
     vztiYCbCr422ToRGB_8u_P3C3R},
    {"vztiYCrCb422ToBGR_8u_C2C3R", Fmt::YCrCb, Out::C3, true, &bt601HalfUp, 1, vztiYCrCb422ToBGR_8u_C2C3R},
    {"vztiYCrCb422ToBGR_8u_C2C4R", Fmt::YCrCb, Out::C4, true, &bt601HalfUp, 1, nullptr, vztiYCrCb422ToBGR_8u_C2C4R},
    {"vztiYCrCb422ToRGB_8u_C2C3R", Fmt::YCrCb, Out::C3, false, &bt601HalfUp, 1, vztiYCrCb422ToRGB_8u_C2C3R},
    {"vztiYCrCb422ToRGB_8u_C2C4R", Fmt::YCrCb, Out::C4, false, &bt601HalfUp, 1, nullptr, vztiYCrCb422ToRGB_8u_C2C4R},
    {"vztiYCrCb422ToRGB_8u_C2P3R", Fmt::YCrCb, Out::Planes, false, &bt601Less1, 1, nullptr, nullptr,
     vztiYCrCb422ToRGB_8u_C2P3R},
};

// GoogleTest finds this overload by argument lookup and prints the export's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

// Source and destination planes of one call, with guards.
struct Images {
    // Owned planes in call order: Y, Cb, Cr for a planar source and R, G, B for a planar
    // destination. A packed side has a single element, so index 0 is valid for every export.
    std::vector<std::unique_ptr<GuardedPlane>> src, dst;

    // Plane widths are in bytes, not pixels, and src and dst get their row order separately, so
    // the two directions can be mixed.
    Images(const Export& e, int width, int height, Order srcOrder, Order dstOrder) {
        if (e.fmt == Fmt::Planes) {
            src.push_back(std::make_unique<GuardedPlane>(width, height, srcOrder));
            // Chroma width rounds down. Width 5 has 2 chroma samples for columns 0..3 and none for
            // column 4, and width 1 has no chroma at all.
            for (int k = 0; k < 2; ++k) src.push_back(std::make_unique<GuardedPlane>(width / 2, height, srcOrder));
        } else {
            // Two bytes per pixel also holds for odd widths: width 3 takes 6 bytes, a group of
            // four followed by a group of two.
            src.push_back(std::make_unique<GuardedPlane>(2 * width, height, srcOrder));
        }
        if (e.out == Out::Planes) {
            for (int k = 0; k < 3; ++k) dst.push_back(std::make_unique<GuardedPlane>(width, height, dstOrder));
        } else {
            dst.push_back(std::make_unique<GuardedPlane>((e.out == Out::C4 ? 4 : 3) * width, height, dstOrder));
        }
    }
    // Uses one seed per plane, sources first, so planes of the same size differ and a mixed-up
    // plane shows in the comparison.
    void randomize(std::uint32_t seed) {
        for (auto& p : src) p->fillRandom(seed++);
        for (auto& p : dst) p->fillRandom(seed++);
    }
    // Covers the destination planes alone. Take it after randomize() and before the call, then
    // hand it to unchangedSince() of the same object, which pairs the entries by index.
    std::vector<std::vector<std::uint8_t>> snapshots() const {
        std::vector<std::vector<std::uint8_t>> s;
        for (auto& p : dst) s.push_back(p->snapshot());
        return s;
    }
    ::testing::AssertionResult unchangedSince(const std::vector<std::vector<std::uint8_t>>& s) const {
        for (std::size_t k = 0; k < dst.size(); ++k) {
            auto r = dst[k]->unchangedSince(s[k]);
            // Appending to the result keeps the plane's own message and adds which of up to three
            // planes failed.
            if (!r) return r << " (destination plane " << k << ")";
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult guardsIntact() const {
        for (std::size_t k = 0; k < dst.size(); ++k) {
            auto r = dst[k]->guardsIntact();
            if (!r) return r << " (destination plane " << k << ")";
        }
        return ::testing::AssertionSuccess();
    }
};

// Passes the planes' own data and steps through whichever signature the export has. alpha reaches
// the function only in the four-channel form and is dropped otherwise.
VztStatus call(const Export& e, Images& im, VztiRegionSize size, Vzt8u alpha = 0) {
    GuardedPlane& s0 = *im.src[0];
    GuardedPlane& d0 = *im.dst[0];
    if (e.c3) return e.c3(s0.data(), s0.step(), d0.data(), d0.step(), size);
    if (e.c4) return e.c4(s0.data(), s0.step(), d0.data(), d0.step(), size, alpha);
    if (e.toPlanes) {
        Vzt8u* const planes[3] = {im.dst[0]->data(), im.dst[1]->data(), im.dst[2]->data()};
        // This signature has a single step for three destination planes. That of plane 0 fits the
        // others because Images builds all three with the same width, height and order.
        return e.toPlanes(s0.data(), s0.step(), planes, d0.step(), size);
    }
    const Vzt8u* const planes[3] = {im.src[0]->data(), im.src[1]->data(), im.src[2]->data()};
    // A planar source has a step per plane, since the chroma planes are narrower than the luma
    // plane.
    const int steps[3] = {im.src[0]->step(), im.src[1]->step(), im.src[2]->step()};
    return e.fromPlanes(planes, steps, d0.data(), d0.step(), size);
}

struct Ycc {
    int y, cb, cr;
};

// Luma and chroma of pixel x of row i, by the byte rules of each layout.
Ycc sourcePixel(const Export& e, const Images& im, int x, int i, int width) {
    // Callers must keep x below width / 2 * 2, because the chroma planes have no sample for an odd
    // last column. expectedRows() limits x accordingly.
    if (e.fmt == Fmt::Planes) return Ycc{im.src[0]->row(i)[x], im.src[1]->row(i)[x / 2], im.src[2]->row(i)[x / 2]};
    const std::uint8_t* row = im.src[0]->row(i);
    // Start of the four-byte group that pixel x shares with its neighbour: pixels 2 and 3 both
    // start at byte 4.
    const std::uint8_t* q = row + 4 * (x / 2);
    const bool second = x % 2 == 1;
    // The last pixel of an odd row has just one chroma byte of its own, so the missing component
    // comes from the pair before it. At width 3, pixel 2 has its group at byte 4 and g[-1] is byte
    // 3, the last byte of that pair.
    if (width % 2 == 1 && x == width - 1) {
        const std::uint8_t* g = row + 2 * x;  // the two-byte group of the last pixel
        // At width 1 there is no pair before the group, and g[-1] or g[-2] would lie outside the
        // row, so the pixel's one chroma byte stands for both components.
        const bool alone = width == 1;
        switch (e.fmt) {
            case Fmt::YCbCr:  // Y, Cb; Cr from the byte before the group
                return Ycc{g[0], g[1], alone ? g[1] : g[-1]};
            case Fmt::YCrCb:  // Y, Cr; Cb from the byte before the group
                return Ycc{g[0], alone ? g[1] : g[-1], g[1]};
            case Fmt::CbYCr:  // Cb, Y; Cr from two bytes before the group
                // In this layout the last byte of the preceding pair is luma, hence two bytes
                // back: at width 3, g[-2] is byte 2, which holds Cr0.
                return Ycc{g[1], g[0], alone ? g[0] : g[-2]};
            case Fmt::Planes:
                break;
        }
    }
    // Complete pairs: both pixels share the two chroma bytes, and second selects the luma byte.
    // The default branch is CbYCr, since planar sources returned at the top.
    switch (e.fmt) {
        case Fmt::YCbCr:
            return Ycc{q[second ? 2 : 0], q[1], q[3]};
        case Fmt::YCrCb:
            return Ycc{q[second ? 2 : 0], q[3], q[1]};
        default:
            return Ycc{q[second ? 3 : 1], q[0], q[2]};
    }
}

// The destination rows as they must be after the call: converted pixels over
// the prior contents.
std::vector<std::vector<std::uint8_t>> expectedRows(const Export& e, const Images& im, int width, int height,
                                                    Vzt8u alpha) {
    std::vector<std::vector<std::uint8_t>> want;
    for (auto& p : im.dst) want.push_back(p->rows());
    // Planar sources convert whole pairs only, so width 5 gives 4 columns; packed sources convert
    // the odd last pixel too.
    const int converted = e.fmt == Fmt::Planes ? width / 2 * 2 : width;
    for (int i = 0; i < height; ++i) {
        for (int x = 0; x < converted; ++x) {
            const Ycc s = sourcePixel(e, im, x, i, width);
            const Rgb c = refPixel(*e.arith, s.y, s.cb, s.cr);
            if (e.out == Out::Planes) {
                // rows() is laid out without padding and in image order, so the index uses the
                // width and not the plane's step. This holds for bottom-up planes as well.
                want[0][static_cast<std::size_t>(i) * width + x] = static_cast<std::uint8_t>(c.r);
                want[1][static_cast<std::size_t>(i) * width + x] = static_cast<std::uint8_t>(c.g);
                want[2][static_cast<std::size_t>(i) * width + x] = static_cast<std::uint8_t>(c.b);
                continue;
            }
            const int n = e.out == Out::C4 ? 4 : 3;
            // The offset counts pixels first and then multiplies by the bytes per pixel: at width
            // 5 with three channels, pixel 2 of row 1 starts at (5 + 2) · 3 = 21.
            std::uint8_t* px = want[0].data() + (static_cast<std::size_t>(i) * width + x) * n;
            // Green is the middle byte in both orders, so bgr swaps just bytes 0 and 2. A fourth
            // byte takes the alpha of the call, whatever the source pixel.
            px[e.bgr ? 2 : 0] = static_cast<std::uint8_t>(c.r);
            px[1] = static_cast<std::uint8_t>(c.g);
            px[e.bgr ? 0 : 2] = static_cast<std::uint8_t>(c.b);
            if (n == 4) px[3] = alpha;
        }
    }
    return want;
}

::testing::AssertionResult matchesReference(const Export& e, const Images& im, int width, int height, Vzt8u alpha) {
    // Pass the same alpha that went to call(), or four-channel output will differ in each fourth
    // byte.
    const auto want = expectedRows(e, im, width, height, alpha);
    for (std::size_t k = 0; k < im.dst.size(); ++k) {
        auto r = vzt::test::planeEquals(*im.dst[k], want[k]);
        if (!r) return r << " (destination plane " << k << ")";
    }
    // The guard check comes last, so a wrong pixel is reported before a write outside the rows.
    return im.guardsIntact();
}

class Inverse422 : public ::testing::TestWithParam<Export> {};

std::string exportName(const ::testing::TestParamInfo<Export>& info) { return info.param.name; }

// ---------------------------------------------------------------------------
// Fixed pixels, worked by hand per arithmetic group: (Y, Cb, Cr) -> (R, G, B).

struct Fixed {
    int y, cb, cr;
    Rgb rgb;
};

// Picks the table by the address of the constants, not by their values. The tables are function
// statics, so the returned reference stays valid for the whole run.
const std::vector<Fixed>& fixedPixels(const Arith* a) {
    // Full-range BT.709: gain 1 on Y, no offset; neutral chroma gives Y itself.
    static const std::vector<Fixed> full = {
        {16, 128, 128, {16, 16, 16}}, {235, 128, 128, {235, 235, 235}}, {0, 128, 128, {0, 0, 0}},
        {77, 128, 128, {77, 77, 77}}, {255, 128, 128, {255, 255, 255}}, {0, 255, 0, {0, 36, 231}},
        {100, 50, 200, {211, 81, 0}}, {81, 90, 240, {253, 37, 12}},     {180, 30, 110, {152, 206, 2}},
    };
    // BT.601 with the B set, rounded half up; the last three differ from the
    // main set by one level.
    static const std::vector<Fixed> bt601B = {
        {16, 128, 128, {0, 0, 0}},    {235, 128, 128, {255, 255, 255}}, {0, 255, 0, {0, 36, 238}},
        {100, 50, 200, {213, 70, 0}}, {255, 255, 255, {255, 125, 255}}, {40, 121, 111, {1, 44, 14}},
        {46, 131, 116, {16, 43, 41}}, {46, 221, 111, {8, 12, 222}},
    };
    // Example for the neutral grey: (128 - 16) · 76284 + 32768 = 8576576, and shifted right by 16
    // that is 130. The entry (46, 221, 111) has B = 223 here and 222 with the B set, because the
    // biased sums fall on either side of 223 · 65536.
    static const std::vector<Fixed> bt601 = {
        {16, 128, 128, {0, 0, 0}},     {235, 128, 128, {255, 255, 255}}, {0, 255, 0, {0, 36, 238}},
        {100, 50, 200, {213, 70, 0}},  {255, 255, 255, {255, 125, 255}}, {40, 121, 111, {1, 45, 14}},
        {46, 131, 116, {16, 44, 41}},  {46, 221, 111, {8, 12, 223}},     {128, 128, 128, {130, 130, 130}},
        {180, 30, 110, {162, 244, 0}},
    };
    // BT.601 rounded down, one less just above a multiple of 65536 (the last
    // three sit there in R, G and B respectively).
    static const std::vector<Fixed> bt601Less = {
        {16, 128, 128, {0, 0, 0}},    {235, 128, 128, {254, 254, 254}}, {0, 255, 0, {0, 35, 237}},
        {100, 50, 200, {212, 69, 0}}, {180, 30, 110, {162, 243, 0}},    {123, 16, 65, {23, 219, 0}},
        {17, 87, 100, {0, 39, 0}},    {44, 152, 16, {0, 114, 80}},
    };
    if (a == &bt709FullHalfUp) return full;
    if (a == &bt601BHalfUp) return bt601B;
    if (a == &bt601HalfUp) return bt601;
    // Any address not matched above lands here, so a new set of constants needs its own table and
    // its own test before this line.
    return bt601Less;
}

// Writes pixel pair k of row 0 with luma y0, y1 and the given chroma.
void putPair(const Export& e, Images& im, int k, int y0, int y1, int cb, int cr) {
    // Needs 2k + 1 below the image width, since it writes both pixels of the pair. In a planar
    // source the pair shares sample k of each chroma plane.
    if (e.fmt == Fmt::Planes) {
        im.src[0]->at(2 * k, 0) = static_cast<std::uint8_t>(y0);
        im.src[0]->at(2 * k + 1, 0) = static_cast<std::uint8_t>(y1);
        im.src[1]->at(k, 0) = static_cast<std::uint8_t>(cb);
        im.src[2]->at(k, 0) = static_cast<std::uint8_t>(cr);
        return;
    }
    std::uint8_t* q = im.src[0]->row(0) + 4 * k;
    // Lists the four bytes in memory order, the inverse of what sourcePixel() reads back; the two
    // must change together when a layout is added.
    const std::array<int, 4> bytes = e.fmt == Fmt::YCbCr   ? std::array<int, 4>{y0, cb, y1, cr}
                                     : e.fmt == Fmt::YCrCb ? std::array<int, 4>{y0, cr, y1, cb}
                                                           : std::array<int, 4>{cb, y0, cr, y1};
    for (int b = 0; b < 4; ++b) q[b] = static_cast<std::uint8_t>(bytes[b]);
}

// Undoes the storage order, so callers compare R, G, B whatever the export. x counts pixels; for
// packed output it is scaled by 3 or 4 bytes.
Rgb outputPixel(const Export& e, const Images& im, int x, int i = 0) {
    if (e.out == Out::Planes) return Rgb{im.dst[0]->at(x, i), im.dst[1]->at(x, i), im.dst[2]->at(x, i)};
    const std::uint8_t* px = im.dst[0]->row(i) + (e.out == Out::C4 ? 4 : 3) * x;
    return e.bgr ? Rgb{px[2], px[1], px[0]} : Rgb{px[0], px[1], px[2]};
}

TEST_P(Inverse422, FixedPixels) {
    const Export& e = GetParam();
    const auto& cases = fixedPixels(e.arith);
    const int n = static_cast<int>(cases.size());
    // Each case fills a whole pair, so two pixels per case and an even width, which keeps the
    // odd-width chroma rules out of this test.
    Images im(e, 2 * n, 1, Order::topDown, Order::topDown);
    for (int k = 0; k < n; ++k) putPair(e, im, k, cases[k].y, cases[k].y, cases[k].cb, cases[k].cr);
    // The alpha is a value that the fourth byte must show exactly; exports without a fourth
    // channel ignore it.
    ASSERT_EQ(call(e, im, {2 * n, 1}, 0xA5), vztStatusOk);
    for (int k = 0; k < n; ++k) {
        const Fixed& c = cases[k];
        for (int x : {2 * k, 2 * k + 1}) {
            const Rgb got = outputPixel(e, im, x);
            EXPECT_EQ(got, c.rgb) << "Y " << c.y << " Cb " << c.cb << " Cr " << c.cr << ": got " << got.r << ", "
                                  << got.g << ", " << got.b;
            if (e.out == Out::C4) {
                // Alpha is the last of four bytes: for pixel 3 it is byte 15.
                EXPECT_EQ(im.dst[0]->at(4 * x + 3, 0), 0xA5);
            }
        }
    }
    EXPECT_TRUE(im.guardsIntact());
}

// The two luma bytes of a pair go to their own pixels: black and white.
TEST_P(Inverse422, EachPixelOfAPairUsesItsOwnLuma) {
    const Export& e = GetParam();
    Images im(e, 2, 1, Order::topDown, Order::topDown);
    // With both chroma values at 128 the result depends on luma alone, so swapped or shared luma
    // bytes would show up as the wrong grey.
    putPair(e, im, 0, 16, 235, 128, 128);
    ASSERT_EQ(call(e, im, {2, 1}), vztStatusOk);
    const bool full = e.arith == &bt709FullHalfUp;
    const int black = full ? 16 : 0;
    // 219 · 76284 = 16706196 is about 254.9 levels. Rounding down gives 254 and rounding half up
    // 255; the full-range set leaves 235 as it is.
    const int white = full ? 235 : e.arith == &bt601Less1 ? 254 : 255;
    EXPECT_EQ(outputPixel(e, im, 0), (Rgb{black, black, black}));
    EXPECT_EQ(outputPixel(e, im, 1), (Rgb{white, white, white}));
}

// ---------------------------------------------------------------------------
// Random images against the reference: every width 1..33 and a few longer,
// top-down and bottom-up source and destination, several rows.

TEST_P(Inverse422, MatchesReferenceOnRandomImages) {
    const Export& e = GetParam();
    std::vector<int> widths;
    for (int w = 1; w <= 33; ++w) widths.push_back(w);
    for (int w : {47, 64, 65, 127, 128, 129, 255}) widths.push_back(w);
    std::uint32_t seed = 1;
    for (int w : widths) {
        for (int h : {1, 3}) {
            for (Order so : {Order::topDown, Order::bottomUp}) {
                for (Order dOrd : {Order::topDown, Order::bottomUp}) {
                    Images im(e, w, h, so, dOrd);
                    // Planes of one image take consecutive seeds, at most four of them, so
                    // advancing by 7 keeps successive images from sharing a seed.
                    im.randomize(seed += 7);
                    const auto before = im.snapshots();
                    // The low byte of the seed, so alpha changes from one image to the next and a
                    // fixed value in the fourth channel would be noticed.
                    const Vzt8u alpha = static_cast<Vzt8u>(seed);
                    const VztStatus st = call(e, im, {w, h}, alpha);
                    SCOPED_TRACE("width " + std::to_string(w) + " height " + std::to_string(h) + " src " +
                                 (so == Order::bottomUp ? "bottom-up" : "top-down") + " dst " +
                                 (dOrd == Order::bottomUp ? "bottom-up" : "top-down"));
                    // Just width 1 can be rejected, and only for exports with a minimum of 2. The
                    // random destination must then be intact.
                    if (w < e.minWidth) {
                        ASSERT_EQ(st, vztStatusBadSize);
                        ASSERT_TRUE(im.unchangedSince(before));
                        continue;
                    }
                    ASSERT_EQ(st, vztStatusOk);
                    ASSERT_TRUE(matchesReference(e, im, w, h, alpha));
                }
            }
        }
    }
}

// A zero source step reads the same source row for every destination row.
TEST_P(Inverse422, ZeroSourceStepRepeatsTheFirstRow) {
    const Export& e = GetParam();
    // An odd width makes packed sources use the chroma rule for the lone last pixel, while planar
    // sources leave column 8 alone.
    const int w = 9, h = 3;
    Images one(e, w, 1, Order::topDown, Order::topDown);
    one.randomize(99);
    // Both destinations start at 0, so the column that planar sources leave untouched holds the
    // same value in the one-row and three-row results.
    for (auto& d : one.dst) d->fill(0);
    ASSERT_EQ(call(e, one, {w, 1}, 7), vztStatusOk);
    Images im(e, w, h, Order::topDown, Order::topDown);
    // Rows 1 and 2 of the source keep random bytes that differ from row 0, so reading them would
    // change the output.
    im.randomize(5);
    for (std::size_t k = 0; k < im.src.size(); ++k) {
        const auto row0 = one.src[k]->rows();
        // Both images now share the same first source row, which makes the one-row result above
        // the expected content of every row below.
        std::copy(row0.begin(), row0.end(), im.src[k]->row(0));
    }
    for (auto& d : im.dst) d->fill(0);
    VztStatus st;
    GuardedPlane& s0 = *im.src[0];
    GuardedPlane& d0 = *im.dst[0];
    // call() always passes the planes' own steps, so the dispatch is repeated here with source
    // steps of 0. The alpha of 7 has to match the one-row call.
    if (e.c3) {
        st = e.c3(s0.data(), 0, d0.data(), d0.step(), {w, h});
    } else if (e.c4) {
        st = e.c4(s0.data(), 0, d0.data(), d0.step(), {w, h}, 7);
    } else if (e.toPlanes) {
        Vzt8u* const planes[3] = {im.dst[0]->data(), im.dst[1]->data(), im.dst[2]->data()};
        st = e.toPlanes(s0.data(), 0, planes, d0.step(), {w, h});
    } else {
        const Vzt8u* const planes[3] = {im.src[0]->data(), im.src[1]->data(), im.src[2]->data()};
        const int steps[3] = {0, 0, 0};
        st = e.fromPlanes(planes, steps, d0.data(), d0.step(), {w, h});
    }
    ASSERT_EQ(st, vztStatusOk);
    for (std::size_t k = 0; k < im.dst.size(); ++k) {
        const auto row = one.dst[k]->rows();
        std::vector<std::uint8_t> want;
        // Expected plane: the single converted row repeated h times, in the unpadded layout that
        // planeEquals takes.
        for (int i = 0; i < h; ++i) want.insert(want.end(), row.begin(), row.end());
        EXPECT_TRUE(vzt::test::planeEquals(*im.dst[k], want)) << "plane " << k;
    }
    EXPECT_TRUE(im.guardsIntact());
}

// ---------------------------------------------------------------------------
// Checks: null pointers before the size (and, for the packed-to-planes forms,
// the size before the plane pointers); nothing written on an error.

struct BadCall {
    const char* what;
    int width, height;
    // One code covers several signatures. For a planar source, 1 clears the array of source
    // pointers, and for a planar destination, 2 clears the array of destination pointers; codes
    // 3..5 clear one element and leave the array itself valid.
    int nullArg;  // 0 none, 1 pSrc, 2 pDst (or a pointer array), 3+k plane k, 6 the step array
    VztStatus want;
};

// Ignores b.want, which the caller compares. A plane code has no effect on an export without plane
// arrays, so such cases must be added only for the forms that have them.
VztStatus callWith(const Export& e, Images& im, const BadCall& b) {
    GuardedPlane& s0 = *im.src[0];
    GuardedPlane& d0 = *im.dst[0];
    const VztiRegionSize size{b.width, b.height};
    const Vzt8u* src = b.nullArg == 1 ? nullptr : s0.data();
    Vzt8u* dst = b.nullArg == 2 ? nullptr : d0.data();
    if (e.c3) return e.c3(src, s0.step(), dst, d0.step(), size);
    if (e.c4) return e.c4(src, s0.step(), dst, d0.step(), size, 1);
    if (e.toPlanes) {
        Vzt8u* planes[3] = {im.dst[0]->data(), im.dst[1]->data(), im.dst[2]->data()};
        // The array is a local copy, so clearing an element leaves the planes in im untouched for
        // the later comparison.
        if (b.nullArg >= 3 && b.nullArg <= 5) planes[b.nullArg - 3] = nullptr;
        return e.toPlanes(src, s0.step(), b.nullArg == 2 ? nullptr : planes, d0.step(), size);
    }
    const Vzt8u* planes[3] = {im.src[0]->data(), im.src[1]->data(), im.src[2]->data()};
    if (b.nullArg >= 3 && b.nullArg <= 5) planes[b.nullArg - 3] = nullptr;
    const int steps[3] = {s0.step(), im.src[1]->step(), im.src[2]->step()};
    // Code 6 applies to this signature alone, the one that takes an array of steps.
    return e.fromPlanes(b.nullArg == 1 ? nullptr : planes, b.nullArg == 6 ? nullptr : steps, dst, d0.step(), size);
}

TEST_P(Inverse422, ChecksInOrderAndWritesNothingOnError) {
    const Export& e = GetParam();
    // These cases hold for every export. Where a null pointer is combined with a zero size, the
    // expected status is the null pointer, which fixes the order of the two checks.
    std::vector<BadCall> bad = {
        {"null source", 4, 2, 1, vztStatusNullPointer},
        {"null destination", 4, 2, 2, vztStatusNullPointer},
        {"null source, zero width", 0, 2, 1, vztStatusNullPointer},
        {"null destination, zero height", 4, 0, 2, vztStatusNullPointer},
        {"zero width", 0, 2, 0, vztStatusBadSize},
        {"negative width", -3, 2, 0, vztStatusBadSize},
        {"zero height", 4, 0, 0, vztStatusBadSize},
        {"negative height", 4, -1, 0, vztStatusBadSize},
    };
    // Width 1 is an error only where a full pair is required; the other exports convert it.
    if (e.minWidth == 2) bad.push_back({"width 1", 1, 2, 0, vztStatusBadSize});
    if (e.toPlanes) {
        for (int k = 0; k < 3; ++k) {
            bad.push_back({"null plane", 4, 2, 3 + k, vztStatusNullPointer});
            // Here the order turns round: a null element inside a valid array is reported only
            // once the size has passed, so a bad size wins.
            bad.push_back({"null plane, zero width", 0, 2, 3 + k, vztStatusBadSize});
            bad.push_back({"null plane, zero height", 4, 0, 3 + k, vztStatusBadSize});
        }
    }
    if (e.fromPlanes) {
        for (int k = 0; k < 3; ++k) {
            bad.push_back({"null plane", 4, 2, 3 + k, vztStatusNullPointer});
            // For planar sources the elements are tested before the size, so the same combination
            // gives a null pointer. That includes width 1, which these exports reject by itself.
            bad.push_back({"null plane, zero width", 0, 2, 3 + k, vztStatusNullPointer});
            bad.push_back({"null plane, width 1", 1, 2, 3 + k, vztStatusNullPointer});
        }
        bad.push_back({"null step array", 4, 2, 6, vztStatusNullPointer});
    }
    for (const BadCall& b : bad) {
        // New images for every case, 4 x 2, at least as large as any size in the list, so a call
        // that wrongly goes ahead still has real rows to work on.
        Images im(e, 4, 2, Order::topDown, Order::topDown);
        im.randomize(3);
        const auto before = im.snapshots();
        EXPECT_EQ(callWith(e, im, b), b.want) << b.what << " (" << b.width << " x " << b.height << ")";
        EXPECT_TRUE(im.unchangedSince(before)) << b.what;
    }
}

INSTANTIATE_TEST_SUITE_P(All, Inverse422, ::testing::ValuesIn(kExports), exportName);

// ---------------------------------------------------------------------------
// The stated examples, byte by byte.

const Export& byName(const std::string& name) {
    for (const Export& e : kExports)
        if (name == e.name) return e;
    // An unknown name ends the test by exception, so a misspelt export cannot pass unnoticed. The
    // references returned above point into kExports and stay valid.
    throw std::runtime_error(name);
}

// Width 3, Y0 Cb0 Y1 Cr0 Y2 Cb1: pixel 2 uses Y2, Cb1 and Cr0, stored R, G, B.
TEST(Inverse422Odd, YCbCrWidth3LastPixelTakesCrOfThePrecedingPair) {
    const Export& e = byName("vztiYCbCr422ToRGB_8u_C2C3R");
    Images im(e, 3, 1, Order::topDown, Order::topDown);
    const std::vector<std::uint8_t> src = {100, 128, 128, 128, 100, 50};  // Y0 Cb0 Y1 Cr0 Y2 Cb1
    im.src[0]->load(src);
    // Cr0 is changed to 200 so that pixel 2 is (100, 50, 200).
    im.src[0]->at(3, 0) = 200;
    ASSERT_EQ(call(e, im, {3, 1}), vztStatusOk);
    // Pixel 0 also sees the changed Cr, because the byte at 3 belongs to its own pair: (100, 128,
    // 200).
    EXPECT_EQ(outputPixel(e, im, 0), refPixel(bt601HalfUp, 100, 128, 200));
    EXPECT_EQ(outputPixel(e, im, 2), (Rgb{213, 70, 0}));
    // Pixel 2 of three-byte output starts at byte 6. Reading the raw bytes checks the storage
    // order that outputPixel() would otherwise hide.
    const std::uint8_t* px = im.dst[0]->row(0) + 6;
    EXPECT_EQ(px[0], 213);  // red first
    EXPECT_EQ(px[2], 0);
    EXPECT_TRUE(im.guardsIntact());
}

// Width 3, Cb0 Y0 Cr0 Y1 Cb1 Y2: pixel 2 uses Y2, Cb1 and Cr0 (two bytes before its group).
TEST(Inverse422Odd, CbYCrWidth3LastPixelTakesCrTwoBytesBeforeItsGroup) {
    const Export& e = byName("vztiCbYCr422ToRGB_8u_C2C3R");
    Images im(e, 3, 1, Order::topDown, Order::topDown);
    // The lone group starts at byte 4 with Cb 50 and Y 100; two bytes before it is Cr0 = 200. Byte
    // 3 is luma 16, so taking the byte just before the group would give another colour.
    im.src[0]->load({128, 16, 200, 16, 50, 100});  // Cb0 Y0 Cr0 Y1 Cb1 Y2
    ASSERT_EQ(call(e, im, {3, 1}), vztStatusOk);
    EXPECT_EQ(outputPixel(e, im, 2), (Rgb{213, 70, 0}));
    EXPECT_TRUE(im.guardsIntact());
}

// Width 3, Y0 Cr0 Y1 Cb0 Y2 Cr1: pixel 2 uses Y2, Cr1 and Cb0 (the byte before its group).
TEST(Inverse422Odd, YCrCbWidth3LastPixelTakesCbOfThePrecedingPair) {
    const Export& e = byName("vztiYCrCb422ToBGR_8u_C2C4R");
    Images im(e, 3, 1, Order::topDown, Order::topDown);
    // The lone group is Y 100, Cr 200, and byte 3 supplies Cb 50. Swapping the two chroma bytes
    // would give (100, 200, 50) and a different pixel.
    im.src[0]->load({16, 128, 16, 50, 100, 200});  // Y0 Cr0 Y1 Cb0 Y2 Cr1
    ASSERT_EQ(call(e, im, {3, 1}, 0x3C), vztStatusOk);
    EXPECT_EQ(outputPixel(e, im, 2), (Rgb{213, 70, 0}));
    EXPECT_EQ(im.dst[0]->at(11, 0), 0x3C);  // alpha of the odd last pixel
    EXPECT_TRUE(im.guardsIntact());
}

// Width 1: the single chroma byte serves as Cb and Cr, and nothing before the
// row is read (the byte before it is a guard of a different value).
TEST(Inverse422Odd, Width1UsesItsOneChromaByteForBoth) {
    struct Case {
        const char* name;
        // The two source bytes in memory order, so luma comes first for YCbCr and YCrCb and second
        // for CbYCr.
        std::vector<std::uint8_t> group;
        Rgb want;
    };
    // (Y, Cb, Cr) = (100, 200, 200).
    const Case cases[] = {
        {"vztiYCbCr422ToRGB_8u_C2C3R", {100, 200}, {213, 11, 243}},
        {"vztiYCbCr422ToRGB_8u_C2C4R", {100, 200}, {213, 11, 243}},
        {"vztiYCrCb422ToBGR_8u_C2C3R", {100, 200}, {213, 11, 243}},
        {"vztiYCrCb422ToRGB_8u_C2C4R", {100, 200}, {213, 11, 243}},
        {"vztiCbYCr422ToRGB_8u_C2C3R", {200, 100}, {213, 11, 243}},
        {"vztiCbYCr422ToBGR_8u_C2C4R", {200, 100}, {213, 11, 243}},
        {"vztiCbYCr422ToBGR_709HDTV_8u_C2C3R", {200, 100}, {211, 54, 231}},
        {"vztiYCbCr422ToRGB_8u_C2P3R", {100, 200}, {212, 11, 242}},
        {"vztiYCrCb422ToRGB_8u_C2P3R", {100, 200}, {212, 11, 242}},
    };
    for (const Case& c : cases) {
        const Export& e = byName(c.name);
        // Two bottom-up rows with the same group: both must give the same pixel, so bytes taken
        // from outside either row would show as a difference.
        Images im(e, 1, 2, Order::bottomUp, Order::bottomUp);
        im.src[0]->load({c.group[0], c.group[1], c.group[0], c.group[1]});
        ASSERT_EQ(call(e, im, {1, 2}, 9), vztStatusOk) << c.name;
        EXPECT_EQ(outputPixel(e, im, 0, 0), c.want) << c.name;
        EXPECT_EQ(outputPixel(e, im, 0, 1), c.want) << c.name;
        EXPECT_TRUE(im.guardsIntact()) << c.name;
    }
}

TEST(Inverse422Odd, Width1ValuesByHand) {
    // Y 100, Cb = Cr = 200: y 84, u = v = 72, 76284 * 84 = 6407856;
    // R: 6407856 + 104595 * 72 = 13938696; G: 6407856 - (25690 + 53281) * 72 =
    // 721944; B: 6407856 + 132186 * 72 = 15925248. Full range: 6553600 plus
    // 7266600, -3029976 and 8568936.
    EXPECT_EQ(refPixel(bt601HalfUp, 100, 200, 200), (Rgb{213, 11, 243}));
    // The B sum is exactly 243 · 65536 = 15925248, so the bias of -13 drops it to 242 while half
    // up keeps 243. R is about 212.7 levels, hence 212 against 213.
    EXPECT_EQ(refPixel(bt601Less1, 100, 200, 200), (Rgb{212, 11, 242}));
    EXPECT_EQ(refPixel(bt709FullHalfUp, 100, 200, 200), (Rgb{211, 54, 231}));
}

// Planar source, width 5: columns 0..3 are written, column 4 keeps its bytes.
TEST(Inverse422Odd, PlanarWidth5LeavesTheLastColumn) {
    for (const char* name : {"vztiYCbCr422ToRGB_8u_P3C3R", "vztiYCbCr422ToBGR_8u_P3C3R"}) {
        const Export& e = byName(name);
        Images im(e, 5, 2, Order::topDown, Order::bottomUp);
        im.randomize(11);
        // Taken before the call, so column 4 is compared with the random bytes that were there and
        // not with anything the call produced.
        const auto before = im.dst[0]->rows();
        ASSERT_EQ(call(e, im, {5, 2}), vztStatusOk) << name;
        for (int i = 0; i < 2; ++i)
            for (int b = 12; b < 15; ++b) EXPECT_EQ(im.dst[0]->at(b, i), before[i * 15 + b]) << name;
        EXPECT_TRUE(matchesReference(e, im, 5, 2, 0)) << name;
    }
}

// Full range with neutral chroma: 65536·Y + 32768 >> 16 is Y itself, so every
// Y (pairs 2k, 2k + 1, then a lone last pixel of Y 77) comes out as R = G = B = Y.
TEST(Inverse422Full, NeutralChromaGivesLumaForEveryY) {
    for (const char* name : {"vztiCbYCr422ToBGR_709HDTV_8u_C2C3R", "vztiCbYCr422ToBGR_709HDTV_8u_C2C4R"}) {
        const Export& e = byName(name);
        // 128 pairs cover luma 0..255 and pixel 256 stands alone, so the odd-width path is checked
        // in the same call.
        const int w = 257;
        Images im(e, w, 1, Order::topDown, Order::topDown);
        for (int k = 0; k < 128; ++k) putPair(e, im, k, 2 * k, 2 * k + 1, 128, 128);
        // 128 pairs take 512 bytes, so the lone group is bytes 512 and 513. Its Cr comes from byte
        // 510, in pair 127, which is also 128.
        im.src[0]->at(512, 0) = 128;  // the lone pixel's group: Cb, Y
        im.src[0]->at(513, 0) = 77;
        ASSERT_EQ(call(e, im, {w, 1}, 0x5A), vztStatusOk) << name;
        for (int x = 0; x < w; ++x) {
            // Pixel x holds luma x up to 255; the lone pixel must show 77, not a repeat of the
            // last pair.
            const int y = x < 256 ? x : 77;
            EXPECT_EQ(outputPixel(e, im, x), (Rgb{y, y, y})) << name << " pixel " << x;
            if (e.out == Out::C4) {
                EXPECT_EQ(im.dst[0]->at(4 * x + 3, 0), 0x5A) << name << " pixel " << x;
            }
        }
        EXPECT_TRUE(im.guardsIntact()) << name;
    }
}

// The packed-to-planes forms test the size before the plane pointers.
TEST(Inverse422Checks, PackedToPlanesNullGreenPlane) {
    const Export& e = byName("vztiYCbCr422ToRGB_8u_C2P3R");
    Images im(e, 2, 1, Order::topDown, Order::topDown);
    // Code 4 clears plane 1, the green one. With width 0 the size is reported, and with a valid
    // size the null plane is, which together fix the order of the checks.
    EXPECT_EQ(callWith(e, im, {"", 0, 1, 4, vztStatusBadSize}), vztStatusBadSize);
    EXPECT_EQ(callWith(e, im, {"", 2, 1, 4, vztStatusNullPointer}), vztStatusNullPointer);
}

}  // namespace
