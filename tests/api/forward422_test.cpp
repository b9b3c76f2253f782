// RGB/BGR to 4:2:2 (packed YCbCr, YCrCb, CbYCr, three planes) and 4:1:1.
//
// Fixed pixels with outputs worked by hand, then every export against a small
// model of its formulas written here, on random images of many sizes, top-down
// and bottom-up, with guard bytes around every destination; then the check
// orders and statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;

using FnC2 = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
using FnP3 = VztStatus (*)(const Vzt8u*, int, Vzt8u* const[3], const int[3], VztiRegionSize);
using FnPC = VztStatus (*)(const Vzt8u* const[3], int, Vzt8u*, int, VztiRegionSize);

// Never produced by any of these exports (outputs stay within 1..254), so a
// byte that keeps it was not written.
constexpr std::uint8_t kUnwritten = 255;

// Channel layout of the source. The AC4 form has four bytes per pixel, and the model reads only
// the first three. rgbP3 means three separate planes, which share a single step in the call.
enum class Src { rgbC3, bgrC3, bgrAC4, rgbP3 };
// How the model narrows a result to a byte. none expects the formula to stay within 0..255 and
// fails the test otherwise. clamp limits to 0..255. range1 limits to 1..254, so full-range black
// becomes 1 and white becomes 254.
enum class Sat { none, clamp, range1 };
// Groups exports by the order of their argument checks. PlanePointersInTheirPlace reads it: for r
// and s a null plane pointer is reported before a bad size, for t after it.
enum class Checks { p, q, r, s, t };

// An export as the model sees it. order: the C2 slot ("YbYr" = Y0 Cb Y1 Cr),
// "P3" for three planes at 4:2:2, "411" for three planes at 4:1:1.
struct Export {
    const char* name;
    // Exactly one of c2, p3 and pc is set. Trial and CheckCall pick the call form, and Trial the
    // plane layout, from whichever is not null.
    FnC2 c2;
    FnP3 p3;
    FnPC pc;
    Src src;
    // Each channel goes through gammaModel before the linear formulas.
    bool gamma;
    std::string order;
    // Selects the second coefficient set in Model, whose luma has no offset of 16; the aY terms of
    // those exports are F16 to match.
    bool full709;
    // Terms added before the shift, each holding the output offset plus the rounding part. aY0
    // serves the first luma of a pair and a lone pixel, aY1 the second luma, aCb and aCr the
    // chroma of an averaged pair, and aLone the chroma of a lone last pixel. Zeros stand where the
    // model does not use the term: 4:1:1 and filtered pairs have their own constants in
    // Model::row.
    std::int64_t aY0, aY1, aCb, aCr, aLone;
    // filtered: chroma comes from a weighted run of pixels instead of the pair's sum. lone: the
    // last pixel of an odd width is written; without it that column must keep kUnwritten.
    bool filtered, lone;
    Sat sat;
    // Smallest width the export accepts; one less must give vztStatusBadSize. It is independent of
    // lone: several exports refuse width 1 and still write the odd last pixel at width 3.
    int minWidth;
    Checks checks;
};

// Offsets for a shift by 16. R16 is 16·65536 + 32768, U16 is 16·65536 with no rounding part, F16
// is the rounding half alone. For gray 128 the luma sum is 56296·128 = 7205888, so R16 gives 126
// and U16 gives 125.
constexpr std::int64_t R16 = 1081344, U16 = 1048576, F16 = 32768;  // luma: rounded, unrounded, full range
// Offsets for a pair's sum, shifted by 17: 128·131072 plus a half (65536), a half less two, or an
// eighth (16384). A green pair has a Cb sum of -9726210, which gives 54 with H17 and 53 with E17.
constexpr std::int64_t H17 = 16842752, H17m2 = 16842750, E17 = 16793600;
// The same offsets for one pixel, shifted by 16: 128·65536 plus a half (32768) or an eighth
// (8192).
constexpr std::int64_t H16 = 8421376, E16 = 8396800;

// The table is built on the first call and lives until the program ends, so the references that
// byName returns, and that Trial and Model keep, stay valid. A new row here is picked up by every
// suite that iterates over the table.
const std::vector<Export>& exports() {
    static const std::vector<Export> all = {
        {"BGRToCbYCr422_709HDTV_8u_AC4C2R", vztiBGRToCbYCr422_709HDTV_8u_AC4C2R, nullptr, nullptr, Src::bgrAC4, false,
         "bYrY", true, F16, F16, H17, H17m2, H16, false, true, Sat::range1, 1, Checks::p},
        {"BGRToCbYCr422_709HDTV_8u_C3C2R", vztiBGRToCbYCr422_709HDTV_8u_C3C2R, nullptr, nullptr, Src::bgrC3, false,
         "bYrY", true, F16, F16, H17, H17m2, H16, false, true, Sat::range1, 1, Checks::p},
        {"BGRToCbYCr422_8u_AC4C2R", vztiBGRToCbYCr422_8u_AC4C2R, nullptr, nullptr, Src::bgrAC4, false, "bYrY", false,
         R16, R16, H17, H17m2, H16, false, true, Sat::none, 1, Checks::p},
        {"BGRToYCbCr411_8u_AC4P3R", nullptr, vztiBGRToYCbCr411_8u_AC4P3R, nullptr, Src::bgrAC4, false, "411", false,
         R16, R16, 0, 0, 0, false, false, Sat::none, 4, Checks::s},
        {"BGRToYCbCr411_8u_C3P3R", nullptr, vztiBGRToYCbCr411_8u_C3P3R, nullptr, Src::bgrC3, false, "411", false, R16,
         R16, 0, 0, 0, false, false, Sat::none, 4, Checks::s},
        {"BGRToYCbCr422_8u_AC4C2R", vztiBGRToYCbCr422_8u_AC4C2R, nullptr, nullptr, Src::bgrAC4, false, "YbYr", false,
         R16, R16, E17, E17, E16, false, true, Sat::none, 2, Checks::q},
        {"BGRToYCbCr422_8u_AC4P3R", nullptr, vztiBGRToYCbCr422_8u_AC4P3R, nullptr, Src::bgrAC4, false, "P3", false,
         R16, R16, E17, E17, 0, false, true, Sat::none, 2, Checks::r},
        {"BGRToYCbCr422_8u_C3C2R", vztiBGRToYCbCr422_8u_C3C2R, nullptr, nullptr, Src::bgrC3, false, "YbYr", false, R16,
         R16, E17, E17, E16, false, true, Sat::none, 2, Checks::q},
        {"BGRToYCbCr422_8u_C3P3R", nullptr, vztiBGRToYCbCr422_8u_C3P3R, nullptr, Src::bgrC3, false, "P3", false, R16,
         R16, E17, E17, 0, false, true, Sat::none, 2, Checks::r},
        {"RGBToCbYCr422Gamma_8u_C3C2R", vztiRGBToCbYCr422Gamma_8u_C3C2R, nullptr, nullptr, Src::rgbC3, true, "bYrY",
         false, R16, R16, 0, 0, H16, true, true, Sat::none, 1, Checks::p},
        {"RGBToCbYCr422_8u_C3C2R", vztiRGBToCbYCr422_8u_C3C2R, nullptr, nullptr, Src::rgbC3, false, "bYrY", false, R16,
         R16, 0, 0, H16, true, true, Sat::none, 1, Checks::p},
        {"RGBToYCbCr422_8u_C3C2R", vztiRGBToYCbCr422_8u_C3C2R, nullptr, nullptr, Src::rgbC3, false, "YbYr", false, R16,
         U16, H17, H17, H16, false, true, Sat::none, 1, Checks::p},
        {"RGBToYCbCr422_8u_C3P3R", nullptr, vztiRGBToYCbCr422_8u_C3P3R, nullptr, Src::rgbC3, false, "P3", false, R16,
         R16, E17, E17, 0, false, false, Sat::none, 2, Checks::r},
        {"RGBToYCbCr422_8u_P3C2R", nullptr, nullptr, vztiRGBToYCbCr422_8u_P3C2R, Src::rgbP3, false, "YbYr", false, R16,
         U16, H17, H17, H16, false, true, Sat::clamp, 1, Checks::t},
        {"RGBToYCrCb422_8u_C3C2R", vztiRGBToYCrCb422_8u_C3C2R, nullptr, nullptr, Src::rgbC3, false, "YrYb", false, R16,
         U16, H17, H17, H16, false, true, Sat::none, 1, Checks::p},
        {"RGBToYCrCb422_8u_P3C2R", nullptr, nullptr, vztiRGBToYCrCb422_8u_P3C2R, Src::rgbP3, false, "YrYb", false, R16,
         U16, H17, H17, H16, false, true, Sat::clamp, 1, Checks::t},
    };
    return all;
}

// Throws on an unknown name, so a misspelt entry in a fixed case fails its test instead of passing
// unnoticed.
const Export& byName(const std::string& n) {
    for (const Export& e : exports())
        if (n == e.name) return e;
    throw std::runtime_error("no export " + n);
}

// --- the model --------------------------------------------------------------

// The forward BT.709 transfer table by its rule: double curve, × 255, rounded
// to single precision, then to the nearest integer with ties to even.
std::uint8_t gammaModel(int i) {
    const double x = i / 255.0;
    const double h = x < 0.018 ? 4.5 * x : 1.099 * std::pow(x, 0.45) - 0.099;
    // The step through float matters for ties: i = 1 lies on 4.5, and a double a hair to either
    // side would otherwise decide the result. As a float it is exactly 4.5 and goes to the even 4.
    // The rounding relies on the default floating-point rounding mode.
    return static_cast<std::uint8_t>(std::nearbyint(static_cast<float>(h * 255.0)));
}

// Channels are 64-bit and signed so that sums of several pixels and their products with negative
// coefficients need no casts.
struct Px {
    std::int64_t r, g, b;
};

struct Model {
    const Export& e;
    std::int64_t k[9];

    explicit Model(const Export& ex) : e(ex), k{} {
        // Rows are Y, Cb, Cr and columns R, G, B, scaled by 65536. In both sets the Cb row and the
        // Cr row sum to zero, so equal channels give chroma 0 before the offset. The luma row of
        // the second set sums to exactly 65536, which maps gray v to v before saturation.
        const std::int64_t bt601[9] = {16843, 33030, 6423, -9699, -19071, 28770, 28770, -24117, -4653};
        const std::int64_t bt709Full[9] = {13959, 46858, 4719, -7668, -25821, 33489, 33489, -30409, -3080};
        for (int i = 0; i < 9; ++i) k[i] = e.full709 ? bt709Full[i] : bt601[i];
    }
    std::int64_t lum(Px p) const { return k[0] * p.r + k[1] * p.g + k[2] * p.b; }
    std::int64_t cb(Px p) const { return k[3] * p.r + k[4] * p.g + k[5] * p.b; }
    std::int64_t cr(Px p) const { return k[6] * p.r + k[7] * p.g + k[8] * p.b; }
    // Division by 2^s rounded toward minus infinity.
    static std::int64_t fdiv(std::int64_t v, int s) { return floorDiv(v, std::int64_t{1} << s); }
    // Plain C++ division truncates toward zero, which would be one too high for negative chroma
    // sums that do not divide evenly: floorDiv(-5, 4) is -((5 + 3) / 4) = -2, not -1. The result
    // matches an arithmetic right shift when n is a power of two.
    static std::int64_t floorDiv(std::int64_t v, std::int64_t n) { return v >= 0 ? v / n : -((-v + n - 1) / n); }
    std::uint8_t sat(std::int64_t v) const {
        if (e.sat == Sat::range1) return static_cast<std::uint8_t>(v >= 254 ? 254 : (v <= 0 ? 1 : v));
        if (e.sat == Sat::clamp) return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
        // A value outside a byte means that the table entry or the model is wrong. The failure is
        // recorded and the run goes on with the truncated value.
        EXPECT_TRUE(v >= 0 && v <= 255) << v;
        return static_cast<std::uint8_t>(v);
    }

    // One row: pixels in, the destination rows out (pre-filled with kUnwritten).
    void row(const std::vector<Px>& p, std::vector<std::uint8_t>& d0, std::vector<std::uint8_t>& d1,
             std::vector<std::uint8_t>& d2) const {
        const int w = static_cast<int>(p.size());
        // Only complete groups of four are visited, so up to three trailing luma bytes keep their
        // fill value, and matchesModel then demands that the export left them alone too.
        if (e.order == "411") {
            for (int g = 0; g < w / 4; ++g) {
                Px s{0, 0, 0};
                for (int x = 4 * g; x < 4 * g + 4; ++x) {
                    d0[x] = sat(fdiv(lum(p[x]) + e.aY0, 16));
                    s = Px{s.r + p[x].r, s.g + p[x].g, s.b + p[x].b};
                }
                // The sum of four pixels needs two more bits of shift than one pixel: 18 instead
                // of 16. The constant is 128·2^18 plus an eighth (32768). Four red pixels give
                // -9699·1020 + 33587200 = 23694220, which shifts down to 90.
                d1[g] = sat(fdiv(cb(s) + 33587200, 18));
                d2[g] = sat(fdiv(cr(s) + 33587200, 18));
            }
            return;
        }
        for (int j = 0; j < w / 2; ++j) {
            const Px a = p[2 * j], b = p[2 * j + 1];
            // The two lumas of a pair may use different terms; with R16 and U16 equal pixels can
            // differ by one, as 126 and 125 for gray 128.
            const std::uint8_t y0 = sat(fdiv(lum(a) + e.aY0, 16)), y1 = sat(fdiv(lum(b) + e.aY1, 16));
            std::int64_t vb, vr;
            if (e.filtered) {
                // 1/2 of the pair's first pixel, 1/4 of each neighbour (none left of column 0).
                const std::int64_t lb = j > 0 ? floorDiv(cb(p[2 * j - 1]), 4) : 0;
                const std::int64_t lr = j > 0 ? floorDiv(cr(p[2 * j - 1]), 4) : 0;
                // Each term is floored before the sum, and the last constant is one short of H16,
                // so an exact half rounds down. For {38,95,232}, {123,190,142} at column 0:
                // 4494333 / 2 gives 2247166, -731127 / 4 gives -182782, their sum is 2064384 =
                // 31.5·65536, and the result is 159. Flooring only at the end, or using the full
                // half, would give 160.
                vb = fdiv(floorDiv(cb(a), 2) + lb + floorDiv(cb(b), 4) + 8421375, 16);
                vr = fdiv(floorDiv(cr(a), 2) + lr + floorDiv(cr(b), 4) + 8421375, 16);
            } else {
                const Px s{a.r + b.r, a.g + b.g, a.b + b.b};
                // The pair's channels are summed first and divided once, so the mean is taken
                // inside the shift by 17 and rounding happens a single time.
                vb = fdiv(cb(s) + e.aCb, 17);
                vr = fdiv(cr(s) + e.aCr, 17);
            }
            if (e.order == "P3") {
                d0[2 * j] = y0;
                d0[2 * j + 1] = y1;
                d1[j] = sat(vb);
                d2[j] = sat(vr);
            } else {
                for (int i = 0; i < 4; ++i) {
                    const char c = e.order[i];
                    // Each order string has one Y in its first half and one in its second, so the
                    // slot index alone tells which luma belongs there.
                    d0[4 * j + i] = c == 'b' ? sat(vb) : c == 'r' ? sat(vr) : (i < 2 ? y0 : y1);
                }
            }
        }
        // For width 1 the pair loop does not run and this is the only output. The pixel is
        // converted alone, without the filter, even in the filtered exports.
        if (w % 2 == 1 && e.lone) {
            const Px q = p[w - 1];
            const std::uint8_t y = sat(fdiv(lum(q) + e.aY0, 16));
            if (e.order == "P3") {
                // Only luma is written: the chroma planes are w / 2 wide and have no column for
                // this pixel.
                d0[w - 1] = y;
            } else {
                for (int i = 0; i < 2; ++i) {
                    const char c = e.order[i];
                    // Only the first two slots of the order exist for a lone pixel, so the
                    // format's first chroma is kept: Cb for YbYr and bYrY, Cr for YrYb. At width 3
                    // these are bytes 4 and 5.
                    d0[2 * w - 2 + i] = c == 'b'   ? sat(fdiv(cb(q) + e.aLone, 16))
                                        : c == 'r' ? sat(fdiv(cr(q) + e.aLone, 16))
                                                   : y;
                }
            }
        }
    }
};

// --- running an export on guarded planes --------------------------------------

struct Trial {
    // Held by reference, so the Export must outlive the Trial; table entries and test parameters
    // do.
    const Export& e;
    int width, height;
    std::vector<GuardedPlane> src;  // one packed plane, or R, G, B planes
    std::vector<GuardedPlane> dst;  // one C2 plane, or Y, Cb, Cr planes

    Trial(const Export& ex, int w, int h, Order order, std::uint32_t seed) : e(ex), width(w), height(h) {
        if (e.src == Src::rgbP3) {
            for (int i = 0; i < 3; ++i) src.emplace_back(w, h, order);
        } else {
            src.emplace_back(w * (e.src == Src::bgrAC4 ? 4 : 3), h, order);
        }
        // A different seed per plane keeps R, G and B unlike each other, so that swapped source
        // planes show up in the results.
        for (std::size_t i = 0; i < src.size(); ++i) src[i].fillRandom(seed + 17 * static_cast<std::uint32_t>(i));
        if (e.c2 || e.pc) {
            // Two bytes per pixel also fits an odd width: the lone pixel takes the last two bytes.
            dst.emplace_back(2 * w, h, order);
        } else {
            const int chroma = e.order == "411" ? w / 4 : w / 2;
            dst.emplace_back(w, h, order);
            dst.emplace_back(chroma, h, order, 7);
            dst.emplace_back(chroma, h, order, 5);
        }
        // Must come before the call: the comparison treats a surviving kUnwritten as proof that a
        // byte was not touched.
        for (GuardedPlane& d : dst) d.fill(kUnwritten);
    }

    // Undoes the source layout so that the model always sees R, G, B. The gamma table is applied
    // here, which leaves the model itself linear.
    Px pixel(int x, int y) const {
        Px p{};
        if (e.src == Src::rgbP3) {
            p = Px{src[0].at(x, y), src[1].at(x, y), src[2].at(x, y)};
        } else {
            const int n = e.src == Src::bgrAC4 ? 4 : 3;
            const std::uint8_t* q = src[0].row(y) + x * n;
            p = e.src == Src::rgbC3 ? Px{q[0], q[1], q[2]} : Px{q[2], q[1], q[0]};
        }
        if (e.gamma) p = Px{gammaModel(int(p.r)), gammaModel(int(p.g)), gammaModel(int(p.b))};
        return p;
    }

    VztStatus call(VztiRegionSize roi) {
        if (e.c2) return e.c2(src[0].data(), src[0].step(), dst[0].data(), dst[0].step(), roi);
        if (e.pc) {
            // The export takes one step for its three source planes. That works because the
            // constructor builds them with the same width, height and order.
            const Vzt8u* const s[3] = {src[0].data(), src[1].data(), src[2].data()};
            return e.pc(s, src[0].step(), dst[0].data(), dst[0].step(), roi);
        }
        Vzt8u* const d[3] = {dst[0].data(), dst[1].data(), dst[2].data()};
        // Unlike the sources, destination planes each pass their own step, so an export that used
        // the luma step for chroma would land on wrong bytes.
        const int steps[3] = {dst[0].step(), dst[1].step(), dst[2].step()};
        return e.p3(src[0].data(), src[0].step(), d, steps, roi);
    }
    VztStatus call() { return call(VztiRegionSize{width, height}); }

    // Every destination plane equals the model, guards intact.
    ::testing::AssertionResult matchesModel() const {
        const Model m(e);
        for (int y = 0; y < height; ++y) {
            std::vector<Px> p;
            for (int x = 0; x < width; ++x) p.push_back(pixel(x, y));
            std::vector<std::vector<std::uint8_t>> want;
            for (const GuardedPlane& d : dst) want.emplace_back(d.rowBytes(), kUnwritten);
            std::vector<std::uint8_t> none;
            m.row(p, want[0], want.size() > 1 ? want[1] : none, want.size() > 2 ? want[2] : none);
            for (std::size_t i = 0; i < dst.size(); ++i) {
                auto r = vzt::test::regionsEqual(dst[i].row(y), 0, want[i].data(), 0, dst[i].rowBytes(), 1);
                if (!r) return r << " (plane " << i << ", row " << y << ")";
            }
        }
        for (const GuardedPlane& d : dst)
            if (auto r = d.guardsIntact(); !r) return r;
        return ::testing::AssertionSuccess();
    }
};

// Width 13 in 4:1:1 converts 12 columns and reports the rounding; the 4:2:2 exports return plain
// success for odd widths, whether or not they write the last pixel.
VztStatus okStatus(const Export& e, int width) {
    return e.order == "411" && width % 4 != 0 ? vztStatusRegionRounded : vztStatusOk;
}

// --- fixed pixels, outputs worked by hand -------------------------------------

struct Fixed {
    const char* name;
    std::vector<Px> pixels;  // R, G, B of one row
    std::vector<std::vector<int>> want;  // C2 row, or Y, Cb, Cr rows; -1: left unwritten
};

void loadRow(Trial& run, const std::vector<Px>& pixels, std::uint8_t alpha) {
    for (int x = 0; x < run.width; ++x) {
        const Px p = pixels[x];
        if (run.e.src == Src::rgbP3) {
            run.src[0].at(x, 0) = std::uint8_t(p.r);
            run.src[1].at(x, 0) = std::uint8_t(p.g);
            run.src[2].at(x, 0) = std::uint8_t(p.b);
            continue;
        }
        const int n = run.e.src == Src::bgrAC4 ? 4 : 3;
        std::uint8_t* q = run.src[0].row(0) + x * n;
        const bool rgb = run.e.src == Src::rgbC3;
        q[0] = std::uint8_t(rgb ? p.r : p.b);
        q[1] = std::uint8_t(p.g);
        q[2] = std::uint8_t(rgb ? p.b : p.r);
        if (n == 4) q[3] = alpha;
    }
}

class FixedPixels : public ::testing::TestWithParam<Fixed> {};

TEST_P(FixedPixels, GiveTheWorkedOutputs) {
    const Fixed& f = GetParam();
    const Export& e = byName(f.name);
    // Both extremes of the fourth byte must give the same output, which shows that it does not
    // enter the formulas. For sources without that byte the second pass repeats the first.
    for (std::uint8_t alpha : {0, 255}) {
        Trial run(e, static_cast<int>(f.pixels.size()), 1, Order::topDown, 1);
        loadRow(run, f.pixels, alpha);
        EXPECT_EQ(run.call(), okStatus(e, run.width));
        ASSERT_EQ(run.dst.size(), f.want.size());
        for (std::size_t i = 0; i < run.dst.size(); ++i) {
            std::vector<std::uint8_t> want;
            // An entry of -1 becomes the fill value, so the comparison requires that byte to be
            // left alone.
            for (int v : f.want[i]) want.push_back(v < 0 ? kUnwritten : std::uint8_t(v));
            EXPECT_TRUE(vzt::test::planeEquals(run.dst[i], want)) << "plane " << i << ", alpha " << int(alpha);
            EXPECT_TRUE(run.dst[i].guardsIntact());
        }
    }
}

const Px kGray{128, 128, 128}, kGreen{0, 255, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0},
    kWhite{255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Forward422, FixedPixels,
    ::testing::Values(
        // Gray: the second luma of the rounded/unrounded exports is one lower.
        Fixed{"RGBToYCbCr422_8u_C3C2R", {kGray, kGray}, {{126, 128, 125, 128}}},
        Fixed{"RGBToYCrCb422_8u_C3C2R", {kGray, kGray}, {{126, 128, 125, 128}}},
        Fixed{"RGBToYCbCr422_8u_P3C2R", {kGray, kGray}, {{126, 128, 125, 128}}},
        Fixed{"RGBToYCrCb422_8u_P3C2R", {kGray, kGray}, {{126, 128, 125, 128}}},
        Fixed{"BGRToYCbCr422_8u_C3C2R", {kGray, kGray}, {{126, 128, 126, 128}}},
        Fixed{"BGRToCbYCr422_8u_AC4C2R", {kGray, kGray}, {{128, 126, 128, 126}}},
        Fixed{"RGBToCbYCr422_8u_C3C2R", {kGray, kGray}, {{128, 126, 128, 126}}},
        Fixed{"RGBToCbYCr422Gamma_8u_C3C2R", {kGray, kGray}, {{128, 171, 128, 171}}},
        Fixed{"BGRToYCbCr422_8u_C3P3R", {kGray, kGray}, {{126, 126}, {128}, {128}}},
        // Green pair: Cb 53 with the eighth term, 54 with the half; Cr 34. Luma 145, unrounded 144.
        Fixed{"RGBToYCbCr422_8u_C3C2R", {kGreen, kGreen}, {{145, 54, 144, 34}}},
        Fixed{"RGBToYCrCb422_8u_C3C2R", {kGreen, kGreen}, {{145, 34, 144, 54}}},
        Fixed{"BGRToYCbCr422_8u_AC4C2R", {kGreen, kGreen}, {{145, 53, 145, 34}}},
        Fixed{"BGRToYCbCr422_8u_AC4P3R", {kGreen, kGreen}, {{145, 145}, {53}, {34}}},
        Fixed{"RGBToYCbCr422_8u_C3P3R", {kGreen, kGreen}, {{145, 145}, {53}, {34}}},
        // Cr mean exactly 33.5: the half-less-two term gives 33.
        Fixed{"BGRToCbYCr422_8u_AC4C2R", {{0, 213, 227}, {0, 213, 227}}, {{166, 146, 33, 146}}},
        // Full range: black, white, blue (Cb saturates to 254).
        Fixed{"BGRToCbYCr422_709HDTV_8u_C3C2R", {kBlack, kBlack}, {{128, 1, 128, 1}}},
        Fixed{"BGRToCbYCr422_709HDTV_8u_AC4C2R", {kWhite, kWhite}, {{128, 254, 128, 254}}},
        Fixed{"BGRToCbYCr422_709HDTV_8u_AC4C2R", {kBlue, kBlue}, {{254, 18, 116, 18}}},
        // Lone blue pixel, full range: Cb (33489·255 + 2^23 + 2^15) >> 16 = 258 → 254, Y 18.
        Fixed{"BGRToCbYCr422_709HDTV_8u_C3C2R", {kBlack, kBlack, kBlue}, {{128, 1, 128, 1, 254, 18}}},
        // Filtered: five blue pixels; the lone fifth writes Cb and Y, no Cr.
        Fixed{"RGBToCbYCr422_8u_C3C2R",
              {kBlue, kBlue, kBlue, kBlue, kBlue},
              {{212, 41, 114, 41, 240, 41, 110, 41, 240, 41}}},
        Fixed{"RGBToCbYCr422Gamma_8u_C3C2R",
              {kBlue, kBlue, kBlue, kBlue, kBlue},
              {{212, 41, 114, 41, 240, 41, 110, 41, 240, 41}}},
        // Filter sums that land exactly on a half: the term one short of a half rounds them down.
        Fixed{"RGBToCbYCr422_8u_C3C2R", {{38, 95, 232}, {123, 190, 142}}, {{159, 96, 104, 157}}},
        Fixed{"RGBToCbYCr422_8u_C3C2R", {{25, 151, 25}, {226, 15, 98}}, {{111, 101, 126, 91}}},
        // Full range, Cr sum just at a half: 76, where the half term gives 77.
        Fixed{"BGRToCbYCr422_709HDTV_8u_C3C2R", {{27, 183, 137}, {5, 41, 191}}, {{166, 146, 76, 44}}},
        // Lone green after a red pair: Y 145 and the format's first chroma.
        Fixed{"RGBToYCbCr422_8u_C3C2R", {kRed, kRed, kGreen}, {{82, 90, 81, 240, 145, 54}}},
        Fixed{"RGBToYCrCb422_8u_C3C2R", {kRed, kRed, kGreen}, {{82, 240, 81, 90, 145, 34}}},
        Fixed{"RGBToYCrCb422_8u_P3C2R", {kRed, kRed, kGreen}, {{82, 240, 81, 90, 145, 34}}},
        Fixed{"BGRToYCbCr422_8u_C3C2R", {kRed, kRed, kGreen}, {{82, 90, 82, 240, 145, 53}}},
        Fixed{"BGRToCbYCr422_8u_AC4C2R", {kRed, kRed, kGreen}, {{90, 82, 240, 82, 54, 145}}},
        // Three planes, width 3: BGR writes the last luma, RGB leaves it.
        Fixed{"BGRToYCbCr422_8u_C3P3R", {kRed, kRed, kGreen}, {{82, 82, 145}, {90}, {240}}},
        Fixed{"RGBToYCbCr422_8u_C3P3R", {kRed, kRed, kGreen}, {{82, 82, -1}, {90}, {240}}},
        // Width 5: two pairs (red: Cb 90, Cr 240; green: Cb 53, Cr 34, eighth term), then a lone blue
        // pixel (Y 41): the BGR forms write its luma, the RGB form leaves column 4.
        Fixed{"BGRToYCbCr422_8u_AC4P3R", {kRed, kRed, kGreen, kGreen, kBlue},
              {{82, 82, 145, 145, 41}, {90, 53}, {240, 34}}},
        Fixed{"BGRToYCbCr422_8u_C3P3R", {kRed, kRed, kGreen, kGreen, kBlue},
              {{82, 82, 145, 145, 41}, {90, 53}, {240, 34}}},
        Fixed{"RGBToYCbCr422_8u_C3P3R", {kRed, kRed, kGreen, kGreen, kBlue},
              {{82, 82, 145, 145, -1}, {90, 53}, {240, 34}}},
        // 4:1:1: four red pixels, then two left over (untouched, +35).
        Fixed{"BGRToYCbCr411_8u_C3P3R", {kRed, kRed, kRed, kRed}, {{82, 82, 82, 82}, {90}, {240}}},
        Fixed{"BGRToYCbCr411_8u_AC4P3R", {kRed, kRed, kRed, kRed, kGreen, kGreen},
              {{82, 82, 82, 82, -1, -1}, {90}, {240}}}),
    [](const ::testing::TestParamInfo<Fixed>& i) { return std::string(i.param.name) + "_" + std::to_string(i.index); });

// --- every export against the model ----------------------------------------------

class EveryExport : public ::testing::TestWithParam<Export> {};

TEST_P(EveryExport, MatchesTheModelOnRandomImages) {
    const Export& e = GetParam();
    // Covers each remainder modulo 4 and lengths on both sides of 16, 32 and 64, where code
    // working on blocks of pixels would switch to handling a remainder.
    const int widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 31, 32, 33, 34, 63, 64, 65, 100};
    std::uint32_t seed = 7;
    for (int w : widths) {
        if (w < e.minWidth) continue;
        for (int h : {1, 2, 3}) {
            for (Order o : {Order::topDown, Order::bottomUp}) {
                // The seed advances with every trial, so sizes and row orders do not share the
                // same image.
                Trial run(e, w, h, o, seed++);
                ASSERT_EQ(run.call(), okStatus(e, w)) << w << "x" << h;
                ASSERT_TRUE(run.matchesModel()) << w << "x" << h << (o == Order::bottomUp ? " bottom-up" : "");
            }
        }
    }
}

TEST_P(EveryExport, ExtremeChannelValues) {
    // Every combination of 0 and 255 per channel, in pairs of every order.
    const Export& e = GetParam();
    std::vector<Px> corners;
    // The bits of i select R, G and B: 1 is red, 2 is green, 4 is blue, 7 is white.
    for (int i = 0; i < 8; ++i) corners.push_back(Px{(i & 1) * 255, ((i >> 1) & 1) * 255, ((i >> 2) & 1) * 255});
    std::vector<Px> row;
    for (const Px& a : corners)
        for (const Px& b : corners) {
            row.push_back(a);
            row.push_back(b);
        }
    // Eight by eight pairs make 128 pixels; this blue one makes 129, so the first width ends in a
    // lone pixel with the largest Cb there is. In full range it reaches 258 and has to saturate.
    // The second width, 128, drops it again.
    row.push_back(corners[4]);
    for (int w : {static_cast<int>(row.size()), static_cast<int>(row.size()) - 1}) {
        Trial run(e, w, 1, Order::topDown, 3);
        loadRow(run, row, 0x55);
        ASSERT_EQ(run.call(), okStatus(e, w));
        EXPECT_TRUE(run.matchesModel()) << w;
    }
}

TEST_P(EveryExport, RowsFollowTheirOwnSteps) {
    // Rows of different content; a zero source step repeats the first row.
    const Export& e = GetParam();
    // Width 12 is a multiple of 2 and 4, so each export converts every column and returns
    // vztStatusOk.
    Trial run(e, 12, 4, Order::topDown, 99);
    ASSERT_EQ(run.call(), vztStatusOk);
    EXPECT_TRUE(run.matchesModel());
    std::vector<std::vector<std::uint8_t>> first;
    for (const GuardedPlane& d : run.dst) first.push_back(std::vector<std::uint8_t>(d.row(0), d.row(0) + d.rowBytes()));
    // Without refilling, output left from the first call could hide rows that the second call did
    // not write.
    for (GuardedPlane& d : run.dst) d.fill(kUnwritten);
    const VztiRegionSize roi{12, 4};
    VztStatus st;
    // The calls are spelled out because Trial::call always passes the plane's real source step.
    // With step 0 every output row is computed from source row 0 and must equal the first row
    // saved above.
    if (e.c2) {
        st = e.c2(run.src[0].data(), 0, run.dst[0].data(), run.dst[0].step(), roi);
    } else if (e.pc) {
        const Vzt8u* const s[3] = {run.src[0].data(), run.src[1].data(), run.src[2].data()};
        st = e.pc(s, 0, run.dst[0].data(), run.dst[0].step(), roi);
    } else {
        Vzt8u* const d[3] = {run.dst[0].data(), run.dst[1].data(), run.dst[2].data()};
        const int steps[3] = {run.dst[0].step(), run.dst[1].step(), run.dst[2].step()};
        st = e.p3(run.src[0].data(), 0, d, steps, roi);
    }
    ASSERT_EQ(st, vztStatusOk);
    for (std::size_t i = 0; i < run.dst.size(); ++i)
        for (int y = 0; y < 4; ++y)
            EXPECT_TRUE(vzt::test::regionsEqual(run.dst[i].row(y), 0, first[i].data(), 0, run.dst[i].rowBytes(), 1));
}

// --- checks and statuses -----------------------------------------------------------

// Calls the export with the given pointers (null where asked) and region, and
// checks that nothing was written.
struct CheckCall {
    const Export& e;
    Trial run;
    // The planes measure 8 by 2, so regions that an export may accept must not exceed that.
    explicit CheckCall(const Export& ex) : e(ex), run(ex, 8, 2, Order::topDown, 5) {}

    // nullPlane clears one entry of the plane array: a source for the planar-source exports, a
    // destination for the three-plane ones. It and nullSteps have no effect on exports where no
    // such argument exists.
    VztStatus operator()(VztiRegionSize roi, bool nullSrc, bool nullDst, int nullPlane = -1, bool nullSteps = false) {
        std::vector<std::vector<std::uint8_t>> before;
        // Taken anew on every call, because one CheckCall serves many calls and an accepted one
        // changes the planes.
        for (const GuardedPlane& d : run.dst) before.push_back(d.snapshot());
        VztStatus st;
        if (e.c2) {
            st = e.c2(nullSrc ? nullptr : run.src[0].data(), run.src[0].step(), nullDst ? nullptr : run.dst[0].data(),
                      run.dst[0].step(), roi);
        } else if (e.pc) {
            const Vzt8u* s[3] = {run.src[0].data(), run.src[1].data(), run.src[2].data()};
            if (nullPlane >= 0) s[nullPlane] = nullptr;
            st = e.pc(nullSrc ? nullptr : s, run.src[0].step(), nullDst ? nullptr : run.dst[0].data(),
                      run.dst[0].step(), roi);
        } else {
            Vzt8u* d[3] = {run.dst[0].data(), run.dst[1].data(), run.dst[2].data()};
            if (nullPlane >= 0) d[nullPlane] = nullptr;
            const int steps[3] = {run.dst[0].step(), run.dst[1].step(), run.dst[2].step()};
            st = e.p3(nullSrc ? nullptr : run.src[0].data(), run.src[0].step(), nullDst ? nullptr : d,
                      nullSteps ? nullptr : steps, roi);
        }
        // Negative statuses are the refusals, and only a refused call has to leave the destination
        // bytes alone.
        if (st < 0) {
            for (std::size_t i = 0; i < run.dst.size(); ++i) EXPECT_TRUE(run.dst[i].unchangedSince(before[i]));
        }
        return st;
    }
};

TEST_P(EveryExport, PointersThenSize) {
    const Export& e = GetParam();
    CheckCall call(e);
    const VztiRegionSize ok{8, 2}, zero{0, 0};
    EXPECT_EQ(call(ok, true, false), vztStatusNullPointer);
    EXPECT_EQ(call(ok, false, true), vztStatusNullPointer);
    // A null pointer together with an empty region: the pointer status must win, which fixes the
    // order of the two checks.
    EXPECT_EQ(call(zero, true, false), vztStatusNullPointer);
    EXPECT_EQ(call(zero, false, true), vztStatusNullPointer);
    EXPECT_EQ(call({e.minWidth - 1, 2}, false, false), vztStatusBadSize);
    EXPECT_EQ(call({8, 0}, false, false), vztStatusBadSize);
    EXPECT_EQ(call({8, -1}, false, false), vztStatusBadSize);
    EXPECT_EQ(call({-8, 2}, false, false), vztStatusBadSize);
    // The smallest accepted width, just above the refused one, pins the limit from both sides.
    EXPECT_EQ(call({e.minWidth, 1}, false, false), okStatus(e, e.minWidth));
}

class PlaneArrayExport : public ::testing::TestWithParam<Export> {};

TEST_P(PlaneArrayExport, PlanePointersInTheirPlace) {
    const Export& e = GetParam();
    CheckCall call(e);
    const VztiRegionSize ok{8, 2}, narrow{e.minWidth - 1, 2};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(call(ok, false, false, k), vztStatusNullPointer) << k;
        // A null plane with a bad size: the plane is reported when it is tested first.
        const bool planesFirst = e.checks == Checks::r || e.checks == Checks::s;
        EXPECT_EQ(call(narrow, false, false, k), planesFirst ? vztStatusNullPointer : vztStatusBadSize) << k;
        EXPECT_EQ(call({8, 0}, false, false, k), planesFirst ? vztStatusNullPointer : vztStatusBadSize) << k;
    }
    if (e.p3) {
        EXPECT_EQ(call(ok, false, false, -1, true), vztStatusNullPointer);
        // The null step array is reported even though the width is too small as well, so this
        // check precedes the size check in the three-plane exports.
        EXPECT_EQ(call(narrow, false, false, -1, true), vztStatusNullPointer);
    }
}

// The test framework needs unique names made of letters, digits and underscores. Export names meet
// that as they are; the fixed cases repeat exports and therefore append their index.
std::string exportName(const ::testing::TestParamInfo<Export>& i) { return i.param.name; }

// Exports that take an array of plane pointers, on either side: those with p3 or pc set.
std::vector<Export> planeArrayExports() {
    std::vector<Export> v;
    for (const Export& e : exports())
        if (!e.c2) v.push_back(e);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Forward422, EveryExport, ::testing::ValuesIn(exports()), exportName);
INSTANTIATE_TEST_SUITE_P(Forward422, PlaneArrayExport, ::testing::ValuesIn(planeArrayExports()), exportName);

TEST(Forward411, RoundedStatusAndUntouchedRemainder) {
    for (const char* n : {"BGRToYCbCr411_8u_C3P3R", "BGRToYCbCr411_8u_AC4P3R"}) {
        const Export& e = byName(n);
        for (int w : {4, 5, 6, 7, 8, 12, 13}) {
            Trial run(e, w, 2, Order::bottomUp, 40 + w);
            EXPECT_EQ(run.call(), w % 4 ? vztStatusRegionRounded : vztStatusOk) << n << " " << w;
            for (int y = 0; y < 2; ++y)
                for (int x = w / 4 * 4; x < w; ++x) EXPECT_EQ(run.dst[0].at(x, y), kUnwritten) << n << " " << w;
            EXPECT_TRUE(run.matchesModel());
        }
        CheckCall call(e);
        EXPECT_EQ(call({3, 2}, false, false), vztStatusBadSize);
    }
}

TEST(Forward422, WidthOneWritesTheLonePixelOrIsRefused) {
    for (const Export& e : exports()) {
        if (e.order == "411") continue;
        if (e.minWidth > 1) {
            CheckCall call(e);
            EXPECT_EQ(call({1, 2}, false, false), vztStatusBadSize) << e.name;
            continue;
        }
        Trial run(e, 1, 2, Order::topDown, 11);
        ASSERT_EQ(run.call(), vztStatusOk) << e.name;
        EXPECT_TRUE(run.matchesModel()) << e.name;
        // Byte 1 is the second half of the lone pixel, luma or chroma depending on the order. The
        // exports that get here all write a packed plane, so the byte exists.
        for (int y = 0; y < 2; ++y) EXPECT_NE(run.dst[0].at(1, y), kUnwritten) << e.name;
    }
}

TEST(Forward422, FilteredChromaOfGrayRowsIsNeutral) {
    for (const char* n : {"RGBToCbYCr422_8u_C3C2R", "RGBToCbYCr422Gamma_8u_C3C2R"}) {
        for (int v : {0, 37, 128, 200, 255}) {
            Trial run(byName(n), 9, 1, Order::topDown, 1);
            loadRow(run, std::vector<Px>(9, Px{v, v, v}), 0);
            ASSERT_EQ(run.call(), vztStatusOk);
            // Even bytes hold chroma in the bYrY order, and byte 16 is the Cb of the lone ninth
            // pixel. Gray cancels in the coefficients, and gamma keeps the channels equal, so what
            // remains is 8421375 >> 16, or 8421376 >> 16 for the lone pixel: 128 both times. It
            // also covers column 0, which has no left neighbour.
            for (int x = 0; x < 18; x += 2) EXPECT_EQ(run.dst[0].at(x, 0), 128) << n << " " << v << " byte " << x;
        }
    }
}

}  // namespace
