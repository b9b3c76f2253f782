// Luma–chroma to RGB/BGR exports (4:4:4, 4:2:0, 4:1:1): every export against
// a small reference written here, fixed pixels with hand-derived outputs,
// statuses in each export's check order, and guards around every plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "support/reference.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;

// --- the reference -------------------------------------------------------------

// Multipliers in Q16, luma offset and rounding addend of one family.
struct Set {
    // The worked values further down show how these combine: R = (gY·(Y − off) + rCr·(Cr − 128) +
    // k) >> 16, held to 0..255. The green multipliers carry their own minus sign, so they are
    // added like the others. An addend k of 32768 rounds half up, and 0 rounds down.
    int gY, rCr, gCb, gCr, bCb, off, k;
};
constexpr Set kBt601{76284, 104595, -25690, -53281, 132186, 16, 32768};
// Same multipliers as kBt601, with only the addend changed. For Y 235 with neutral chroma,
// 76284·219 = 16706196 gives 254 after the shift, while adding 32768 first gives 255.
constexpr Set kBt601Down{76284, 104595, -25690, -53281, 132186, 16, 0};
constexpr Set kBt601B{76282, 104593, -25689, -53279, 132184, 16, 32768};
constexpr Set kBt601CDown{76294, 104595, -25625, -53281, 132186, 16, 0};
constexpr Set kBt601DDown{76309, 104597, -25675, -53279, 132201, 16, 0};
constexpr Set kBt709{76284, 117506, -13959, -34996, 138609, 16, 32768};
// Full-range luma: off is 0 and gY is exactly 1.0 in Q16, so Y 16 with neutral chroma stays 16
// instead of turning black.
constexpr Set kBt709Full{65536, 100925, -11993, -30081, 119013, 0, 32768};

using vzt::test::Rgb;

Rgb refPixel(const Set& s, int Y, int Cb, int Cr) {
    // The last three fields all take s.k because a set here has a single rounding addend.
    return vzt::test::referenceInverse({s.gY, s.rCr, s.gCb, s.gCr, s.bCb, s.off, s.k, s.k, s.k}, Y, Cb, Cr);
}

// --- the exports as table rows ----------------------------------------------------

enum class Src { p3, c3, ac4, p3_420, p3_420CrCb, p2_420, p2_420CrCb, p3_411, filter420CrCb };
// c4 and ac4 both have four bytes per pixel but differ in the last one: c4 receives the call's
// alpha there, while ac4 must keep the byte it already had.
enum class Dst { c3, c4, ac4, p3 };
// Which status wins when a null pointer and a bad size occur together. With common, nulls are
// reported first; with planesAfterSize, a null array or packed destination comes before the size
// but a null entry inside an array comes after it; with sizeFirst, the size comes before the null
// pointers.
enum class Ck { common, planesAfterSize, sizeFirst };

// The arguments of one call; tests change single entries to make it fail.
struct Args {
    // Entries beyond the planes a layout uses stay null. Packed sources use entry 0 only, and
    // two-plane sources use 0 and 1.
    const Vzt8u* planes[3] = {};
    int steps[3] = {};
    Vzt8u* dstPlanes[3] = {};
    Vzt8u* pDst = nullptr;
    // These make the array argument itself null, which is a different failure from a null entry
    // inside a valid array. The accessors below turn the flags into the pointer that is passed.
    bool nullSrcArray = false, nullStepArray = false, nullDstArray = false;
    int dstStep = 0;
    VztiRegionSize roi{};
    Vzt8u alpha = 0;

    const Vzt8u* const* pSrc() const { return nullSrcArray ? nullptr : planes; }
    const int* pSteps() const { return nullStepArray ? nullptr : steps; }
    Vzt8u* const* pDstArr() const { return nullDstArray ? nullptr : dstPlanes; }
};
using Call = std::function<VztStatus(const Args&)>;

using FnP3 = VztStatus (*)(const Vzt8u* const[3], int, Vzt8u*, int, VztiRegionSize);
using FnP3A = VztStatus (*)(const Vzt8u* const[3], int, Vzt8u*, int, VztiRegionSize, Vzt8u);
using FnP3s = VztStatus (*)(const Vzt8u* const[3], const int[3], Vzt8u*, int, VztiRegionSize);
using FnP3sA = VztStatus (*)(const Vzt8u* const[3], const int[3], Vzt8u*, int, VztiRegionSize, Vzt8u);
using FnPk = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
using FnP2 = VztStatus (*)(const Vzt8u*, int, const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
using FnP2A = VztStatus (*)(const Vzt8u*, int, const Vzt8u*, int, Vzt8u*, int, VztiRegionSize, Vzt8u);
using FnP3P3 = VztStatus (*)(const Vzt8u* const[3], int, Vzt8u* const[3], int, VztiRegionSize);

// The bind overloads adapt each C signature to one Call type, chosen by the type of the function
// pointer. This form has a single source step, so steps[0] stands for all three planes; makeImage
// builds them with the same row size and order.
Call bind(FnP3 f) { return [f](const Args& a) { return f(a.pSrc(), a.steps[0], a.pDst, a.dstStep, a.roi); }; }
Call bind(FnP3A f) {
    return [f](const Args& a) { return f(a.pSrc(), a.steps[0], a.pDst, a.dstStep, a.roi, a.alpha); };
}
// The whole step array goes through pSteps(), so nullStepArray has an effect in this form and the
// alpha form below, but not where a single step is passed.
Call bind(FnP3s f) { return [f](const Args& a) { return f(a.pSrc(), a.pSteps(), a.pDst, a.dstStep, a.roi); }; }
Call bind(FnP3sA f) {
    return [f](const Args& a) { return f(a.pSrc(), a.pSteps(), a.pDst, a.dstStep, a.roi, a.alpha); };
}
// The source is passed directly here, so a null source comes from planes[0] and nullSrcArray has
// no effect. The two-plane forms below work the same way.
Call bind(FnPk f) { return [f](const Args& a) { return f(a.planes[0], a.steps[0], a.pDst, a.dstStep, a.roi); }; }
Call bind(FnP2 f) {
    return [f](const Args& a) {
        return f(a.planes[0], a.steps[0], a.planes[1], a.steps[1], a.pDst, a.dstStep, a.roi);
    };
}
Call bind(FnP2A f) {
    return [f](const Args& a) {
        return f(a.planes[0], a.steps[0], a.planes[1], a.steps[1], a.pDst, a.dstStep, a.roi, a.alpha);
    };
}
// The destination is an array here, so nulling pDst alone changes nothing; a test must set
// nullDstArray or clear an entry of dstPlanes.
Call bind(FnP3P3 f) { return [f](const Args& a) { return f(a.pSrc(), a.steps[0], a.pDstArr(), a.dstStep, a.roi); }; }

// One row per export: how to call it, how its bytes are laid out, and which arithmetic and check
// order it must show. The tests take their expectations from these fields, so a wrong entry
// appears as a failure of that export.
struct Export {
    const char* name;
    Call call;
    Src src;
    Dst dst;
    bool bgr;
    // Held as a copy, so the fixed-pixel test recognises the set by its numbers rather than by its
    // address.
    Set set;
    Ck ck;
    // The narrowest width that is accepted; one less must give vztStatusBadSize. It is 4 for
    // 4:1:1, where a narrower row has no complete chroma group.
    int minWidth;
};

// The function's name is used twice: as text, which later becomes the test name, and as a pointer
// whose type selects the bind overload. An export with a signature that no overload takes does not
// compile.
#define ROW(fn, ...) Export{#fn, bind(&fn), __VA_ARGS__}
// A function-local static is built on first use, so the table is ready whenever test registration
// asks for it. Row order matters, because OddRegionsConvertWholeBlocksOnly picks a row by index.
const std::vector<Export>& exportsTable() {
    static const std::vector<Export> t = {
        ROW(vztiYCbCrToBGR_709CSC_8u_P3C3R, Src::p3, Dst::c3, true, kBt709, Ck::common, 1),
        ROW(vztiYCbCrToBGR_709CSC_8u_P3C4R, Src::p3, Dst::c4, true, kBt709, Ck::common, 1),
        ROW(vztiYCbCrToBGR_8u_P3C3R, Src::p3, Dst::c3, true, kBt601B, Ck::common, 1),
        ROW(vztiYCbCrToBGR_8u_P3C4R, Src::p3, Dst::c4, true, kBt601B, Ck::common, 1),
        ROW(vztiYCbCrToRGB_8u_AC4R, Src::ac4, Dst::ac4, false, kBt601Down, Ck::common, 1),
        ROW(vztiYCbCrToRGB_8u_C3R, Src::c3, Dst::c3, false, kBt601B, Ck::common, 1),
        ROW(vztiYCbCrToRGB_8u_P3C3R, Src::p3, Dst::c3, false, kBt601B, Ck::common, 1),
        ROW(vztiYCbCrToRGB_8u_P3C4R, Src::p3, Dst::c4, false, kBt601B, Ck::planesAfterSize, 1),
        ROW(vztiYCbCrToRGB_8u_P3R, Src::p3, Dst::p3, false, kBt601, Ck::planesAfterSize, 1),
        ROW(vztiYCbCr411ToBGR_8u_P3C3R, Src::p3_411, Dst::c3, true, kBt601CDown, Ck::common, 4),
        ROW(vztiYCbCr411ToBGR_8u_P3C4R, Src::p3_411, Dst::c4, true, kBt601CDown, Ck::common, 4),
        ROW(vztiYCbCr420ToBGR_709CSC_8u_P3C3R, Src::p3_420, Dst::c3, true, kBt709, Ck::planesAfterSize, 1),
        ROW(vztiYCbCr420ToBGR_709HDTV_8u_P3C4R, Src::p3_420, Dst::c4, true, kBt709Full, Ck::planesAfterSize, 1),
        ROW(vztiYCbCr420ToBGR_8u_P3C3R, Src::p3_420, Dst::c3, true, kBt601, Ck::planesAfterSize, 1),
        ROW(vztiYCbCr420ToBGR_8u_P3C4R, Src::p3_420, Dst::c4, true, kBt601, Ck::planesAfterSize, 1),
        ROW(vztiYCbCr420ToRGB_8u_P3C3R, Src::p3_420, Dst::c3, false, kBt601, Ck::planesAfterSize, 1),
        ROW(vztiYCrCb420ToRGB_8u_P3C4R, Src::p3_420CrCb, Dst::c4, false, kBt601, Ck::planesAfterSize, 1),
        ROW(vztiYCrCb420ToBGR_Filter_8u_P3C4R, Src::filter420CrCb, Dst::c4, true, kBt601DDown, Ck::planesAfterSize,
            1),
        ROW(vztiYCbCr420ToBGR_8u_P2C3R, Src::p2_420, Dst::c3, true, kBt601, Ck::common, 1),
        ROW(vztiYCbCr420ToBGR_8u_P2C4R, Src::p2_420, Dst::c4, true, kBt601, Ck::common, 1),
        ROW(vztiYCbCr420ToRGB_8u_P2C3R, Src::p2_420, Dst::c3, false, kBt601, Ck::common, 1),
        ROW(vztiYCbCr420ToRGB_8u_P2C4R, Src::p2_420, Dst::c4, false, kBt601, Ck::common, 1),
        ROW(vztiYCrCb420ToBGR_8u_P2C3R, Src::p2_420CrCb, Dst::c3, true, kBt601, Ck::common, 1),
        ROW(vztiYCrCb420ToRGB_8u_P2C3R, Src::p2_420CrCb, Dst::c3, false, kBt601, Ck::common, 1),
        ROW(vztiYCrCb420ToBGR_8u_P2C4R, Src::p2_420CrCb, Dst::c4, true, kBt601, Ck::sizeFirst, 1),
        ROW(vztiYCrCb420ToRGB_8u_P2C4R, Src::p2_420CrCb, Dst::c4, false, kBt601, Ck::sizeFirst, 1),
    };
    return t;
}
#undef ROW

// True for layouts with one chroma sample per 2×2 block. For these an odd width or height is
// rounded down to whole blocks and reported as vztStatusRegionRounded; 4:1:1 is not among them and
// converts its full width.
bool is420(Src s) {
    return s == Src::p3_420 || s == Src::p3_420CrCb || s == Src::p2_420 || s == Src::p2_420CrCb ||
           s == Src::filter420CrCb;
}

// --- buffers of one call ---------------------------------------------------------

struct Image {
    // The planes sit behind unique_ptr so that their addresses hold while the vectors grow or the
    // Image is moved. args points into them, so an Image must outlive every call made with its
    // args or a copy of them.
    std::vector<std::unique_ptr<GuardedPlane>> src, dst;
    Args args;
};

Image makeImage(const Export& e, int w, int h, Order order, std::uint32_t seed) {
    Image im;
    auto add = [&](std::vector<std::unique_ptr<GuardedPlane>>& v, int rowBytes, int rows) {
        // A 4:2:0 image of width or height 1 has an empty chroma plane. Asking for at least one
        // byte and one row still gives the call a real pointer there, so such sizes test rounding
        // and not null handling.
        v.push_back(std::make_unique<GuardedPlane>(std::max(rowBytes, 1), std::max(rows, 1), order));
        // Each plane takes the next seed, so the planes of one image are filled from different
        // seeds and a mix-up between Cb and Cr can show.
        v.back()->fillRandom(seed++);
    };
    switch (e.src) {
        case Src::p3:
            for (int i = 0; i < 3; ++i) add(im.src, w, h);
            break;
        case Src::c3: add(im.src, 3 * w, h); break;
        case Src::ac4: add(im.src, 4 * w, h); break;
        case Src::p3_420:
        case Src::p3_420CrCb:
        case Src::filter420CrCb:
            add(im.src, w, h);
            // The division drops an odd last column or row: a 3×3 image gets a single chroma
            // sample, just enough for the one block that is converted.
            add(im.src, w / 2, h / 2);
            add(im.src, w / 2, h / 2);
            break;
        case Src::p2_420:
        case Src::p2_420CrCb:
            add(im.src, w, h);
            // Cb and Cr are interleaved, so a row holds two bytes per pair of pixels: width 5
            // gives 4 bytes, not 5.
            add(im.src, w / 2 * 2, h / 2);
            break;
        case Src::p3_411:
            add(im.src, w, h);
            // Only full groups of four have a sample. Width 6 gives one, and pixels 4 and 5 have
            // to borrow it.
            add(im.src, w / 4, h);
            add(im.src, w / 4, h);
            break;
    }
    switch (e.dst) {
        case Dst::c3: add(im.dst, 3 * w, h); break;
        case Dst::c4:
        case Dst::ac4: add(im.dst, 4 * w, h); break;
        case Dst::p3:
            for (int i = 0; i < 3; ++i) add(im.dst, w, h);
            break;
    }
    Args& a = im.args;
    for (std::size_t i = 0; i < im.src.size(); ++i) {
        a.planes[i] = im.src[i]->data();
        a.steps[i] = im.src[i]->step();
    }
    for (std::size_t i = 0; i < im.dst.size(); ++i) a.dstPlanes[i] = im.dst[i]->data();
    // Set for planar destinations too, where it equals dstPlanes[0] and the planar adapter ignores
    // it.
    a.pDst = im.dst[0]->data();
    a.dstStep = im.dst[0]->step();
    a.roi = VztiRegionSize{w, h};
    // seed has moved on by the number of planes here. Started at 8 with three source planes and
    // one destination, it is 12, and 12·41 = 492 leaves alpha 236 in a byte.
    a.alpha = static_cast<Vzt8u>(seed * 41);
    return im;
}

// Y, Cb, Cr of pixel (x, y) as the export's layout defines it.
struct Ycc {
    int y, cb, cr;
};
Ycc sampleAt(const Export& e, const Image& im, int x, int y, int w) {
    const auto& s = im.src;
    // cx is a byte offset within the row of plane p, not a pixel index, so packed and interleaved
    // layouts scale x themselves.
    auto at = [&](int p, int cx, int cy) { return int(s[p]->at(cx, cy)); };
    switch (e.src) {
        case Src::p3: return {at(0, x, y), at(1, x, y), at(2, x, y)};
        case Src::c3: return {at(0, 3 * x, y), at(0, 3 * x + 1, y), at(0, 3 * x + 2, y)};
        case Src::ac4: return {at(0, 4 * x, y), at(0, 4 * x + 1, y), at(0, 4 * x + 2, y)};
        case Src::p3_420: return {at(0, x, y), at(1, x / 2, y / 2), at(2, x / 2, y / 2)};
        case Src::p3_420CrCb: return {at(0, x, y), at(2, x / 2, y / 2), at(1, x / 2, y / 2)};
        // x / 2 * 2 finds the start of the interleaved pair: pixels 2 and 3 both read bytes 2 and
        // 3, Cb first. The CrCb variant below swaps the two offsets.
        case Src::p2_420: return {at(0, x, y), at(1, x / 2 * 2, y / 2), at(1, x / 2 * 2 + 1, y / 2)};
        case Src::p2_420CrCb: return {at(0, x, y), at(1, x / 2 * 2 + 1, y / 2), at(1, x / 2 * 2, y / 2)};
        case Src::p3_411: {
            // Pixels after the last full group take that group's sample. At width 9, pixel 8 gives
            // min(2, 1) = 1. This needs w of at least 4, since a smaller width would give index
            // −1.
            const int j = std::min(x / 4, w / 4 - 1);
            return {at(0, x, y), at(1, j, y), at(2, j, y)};
        }
        case Src::filter420CrCb: {
            // Chroma is smoothed horizontally only; both rows of a block read the same chroma row
            // y / 2. Even pixels take their pair's sample unchanged.
            const int j = x / 2, pairs = w / 2;
            auto c = [&](int p) {
                const int a = at(p, j, y / 2);
                // An odd pixel takes the mean with the next sample, halves rounding up: 10 and 13
                // give (10 + 13 + 1) / 2 = 12. The last pair has no next sample, so its odd pixel
                // keeps its own; the test on pairs also stops a read beyond the row.
                return (x % 2 == 1 && j + 1 < pairs) ? (a + at(p, j + 1, y / 2) + 1) / 2 : a;
            };
            // Plane 1 holds Cr and plane 2 holds Cb in this layout, so the planes are read in
            // reverse to fill cb and then cr.
            return {at(0, x, y), c(2), c(1)};
        }
    }
    // Every enumerator returns above; this covers the path a compiler sees after the switch.
    return {};
}

// The destination bytes a correct call leaves: the converted pixels over the
// destination's previous contents.
std::vector<std::vector<std::uint8_t>> expectedDst(const Export& e, const Image& im) {
    const int w = im.args.roi.width, h = im.args.roi.height;
    std::vector<std::vector<std::uint8_t>> out;
    // Starts from the destination's present bytes, so this must run before the export is called.
    // Whatever the loop leaves alone, such as odd edges and the fourth byte of ac4, is then
    // expected to be unchanged.
    for (const auto& d : im.dst) out.push_back(d->rows());
    const bool sub = is420(e.src);
    // For 4:2:0 a 3×3 region becomes 2×2, and 1×1 becomes nothing at all, leaving the expected
    // bytes equal to the old ones.
    const int cw = sub ? w / 2 * 2 : w, ch = sub ? h / 2 * 2 : h;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const Ycc p = sampleAt(e, im, x, y, w);
            const Rgb c = refPixel(e.set, p.y, p.cb, p.cr);
            const int first = e.bgr ? c.b : c.r, third = e.bgr ? c.r : c.b;
            // Planar output is R, G, B by plane, so the bgr flag plays no part here.
            if (e.dst == Dst::p3) {
                out[0][std::size_t(y) * w + x] = std::uint8_t(c.r);
                out[1][std::size_t(y) * w + x] = std::uint8_t(c.g);
                out[2][std::size_t(y) * w + x] = std::uint8_t(c.b);
                continue;
            }
            const int bpp = e.dst == Dst::c3 ? 3 : 4;
            // rows() is indexed as tightly packed rows of w pixels, whatever step the plane itself
            // uses. The stride is therefore built from the full width w, not from the rounded cw.
            std::uint8_t* px = &out[0][std::size_t(y) * bpp * w + std::size_t(bpp) * x];
            px[0] = std::uint8_t(first);
            px[1] = std::uint8_t(c.g);
            px[2] = std::uint8_t(third);
            // For ac4 the fourth byte is deliberately not set, so the comparison demands that the
            // call preserve it.
            if (e.dst == Dst::c4) px[3] = im.args.alpha;
        }
    return out;
}

::testing::AssertionResult dstAsExpected(const Image& im, const std::vector<std::vector<std::uint8_t>>& want) {
    for (std::size_t i = 0; i < im.dst.size(); ++i) {
        // Guards are checked before contents, so a write outside the plane is reported as such
        // even when the pixels are wrong too.
        if (auto r = im.dst[i]->guardsIntact(); !r) return r << " (destination plane " << i << ")";
        if (auto r = vzt::test::planeEquals(*im.dst[i], want[i]); !r) return r << " (destination plane " << i << ")";
    }
    return ::testing::AssertionSuccess();
}

// GoogleTest finds this by argument-dependent lookup and prints the export's name in messages
// instead of a dump of the struct's bytes.
void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

// An empty fixture that carries the parameter; each TEST_P body runs once for every row of
// exportsTable().
class InverseExport : public ::testing::TestWithParam<Export> {};

// --- whole images against the reference ------------------------------------------

TEST_P(InverseExport, MatchesReferenceAtManySizes) {
    const Export& e = GetParam();
    std::uint32_t seed = 1;
    std::vector<VztiRegionSize> sizes;
    // Stepping through every width up to 33 meets every remainder of a 16-pixel block, even when
    // the start is 4. The heights take in odd and even rows, including a single row that 4:2:0
    // cannot convert.
    for (int w = e.minWidth; w <= 33; ++w)
        for (int h : {1, 2, 3, 4}) sizes.push_back({w, h});
    for (VztiRegionSize s : {VztiRegionSize{64, 5}, {79, 6}, {130, 3}, {255, 2}}) sizes.push_back(s);
    for (VztiRegionSize s : sizes)
        for (Order order : {Order::topDown, Order::bottomUp}) {
            // An image uses at most six consecutive seeds, three source and three destination
            // planes, so a stride of 7 keeps the seeds of successive images from overlapping.
            Image im = makeImage(e, s.width, s.height, order, seed += 7);
            // Has to come before the call, because it copies the destination's old bytes.
            const auto want = expectedDst(e, im);
            const VztStatus st = e.call(im.args);
            const bool odd = s.width % 2 != 0 || s.height % 2 != 0;
            // Rounding is a success status with its own value, and it is due even when nothing is
            // left to convert, as at 1×1. The 4:4:4 and 4:1:1 exports return vztStatusOk at odd
            // sizes.
            ASSERT_EQ(st, is420(e.src) && odd ? vztStatusRegionRounded : vztStatusOk)
                << e.name << " " << s.width << "x" << s.height;
            ASSERT_TRUE(dstAsExpected(im, want))
                << e.name << " " << s.width << "x" << s.height << (order == Order::bottomUp ? " bottom-up" : "");
        }
}

// --- fixed pixels ----------------------------------------------------------------

// Uniform images of these (Y, Cb, Cr) triples, and the R, G, B each set gives.
const Ycc kTriples[] = {{16, 128, 128}, {235, 128, 128}, {82, 90, 240}, {0, 253, 128},
                        {30, 140, 125}, {39, 200, 34},   {255, 128, 255}, {0, 0, 128}};
// rgb is parallel to kTriples: entry t is the result for triple t. It is always in R, G, B order,
// so one row serves both the RGB and BGR exports of a set.
struct Expected {
    const Set* set;
    Rgb rgb[8];
};
// Derivation, e.g. Bt601C rounded down on (39, 200, 34): y = 23, u = 72, v = −94;
// G = (76294·23 − 25625·72 + 53281·94) >> 16 = 4918176 >> 16 = 75, while
// Bt601 and Bt601D give 74. Bt601 half up on (0, 253, 128): B = (−16·76284 +
// 132186·125 + 32768) >> 16 = 15335474 >> 16 = 234; Bt601B gives 233.
const Expected kExpected[] = {
    {&kBt601, {{0, 0, 0}, {255, 255, 255}, {255, 1, 0}, {0, 0, 234}, {12, 14, 41}, {0, 75, 172}, {255, 175, 255}, {0, 32, 0}}},
    {&kBt601Down, {{0, 0, 0}, {254, 254, 254}, {255, 0, 0}, {0, 0, 233}, {11, 14, 40}, {0, 74, 171}, {255, 174, 255}, {0, 31, 0}}},
    {&kBt601B, {{0, 0, 0}, {255, 255, 255}, {255, 1, 0}, {0, 0, 233}, {12, 14, 40}, {0, 75, 172}, {255, 175, 255}, {0, 32, 0}}},
    {&kBt601CDown, {{0, 0, 0}, {254, 254, 254}, {255, 0, 0}, {0, 0, 233}, {11, 14, 40}, {0, 75, 171}, {255, 174, 255}, {0, 31, 0}}},
    {&kBt601DDown, {{0, 0, 0}, {254, 254, 254}, {255, 0, 0}, {0, 0, 233}, {11, 14, 40}, {0, 74, 172}, {255, 175, 255}, {0, 31, 0}}},
    {&kBt709, {{0, 0, 0}, {255, 255, 255}, {255, 25, 0}, {0, 0, 246}, {11, 15, 42}, {0, 62, 179}, {255, 210, 255}, {0, 9, 0}}},
    {&kBt709Full, {{16, 16, 16}, {235, 235, 235}, {254, 38, 13}, {0, 0, 227}, {25, 29, 52}, {0, 69, 170}, {255, 197, 255}, {0, 23, 0}}},
};

TEST_P(InverseExport, FixedPixelsGiveHandDerivedValues) {
    const Export& e = GetParam();
    const Expected* ex = nullptr;
    for (const Expected& x : kExpected)
        if (x.set == &e.set || (x.set->gY == e.set.gY && x.set->gCb == e.set.gCb && x.set->k == e.set.k)) ex = &x;
    ASSERT_NE(ex, nullptr) << e.name;
    for (int t = 0; t < 8; ++t) {
        // Wide enough for one 4:1:1 group and even both ways for 4:2:0, so every export can be
        // required to return plain vztStatusOk.
        const int w = 4, h = 2;
        Image im = makeImage(e, w, h, Order::topDown, 3);
        // Uniform source: every sample of each channel the same, so every layout
        // and every chroma fetch gives the triple.
        auto& s = im.src;
        const Ycc v = kTriples[t];
        switch (e.src) {
            case Src::p3:
            case Src::p3_420:
            case Src::p3_411:
                s[0]->fill(Vzt8u(v.y)), s[1]->fill(Vzt8u(v.cb)), s[2]->fill(Vzt8u(v.cr));
                break;
            case Src::p3_420CrCb:
            case Src::filter420CrCb:
                // These layouts carry Cr in plane 1 and Cb in plane 2, the reverse of the case
                // above.
                s[0]->fill(Vzt8u(v.y)), s[1]->fill(Vzt8u(v.cr)), s[2]->fill(Vzt8u(v.cb));
                break;
            case Src::c3:
            case Src::ac4: {
                // For ac4 the fourth source byte keeps its random fill, so the expected result can
                // only be met if that byte does not affect the colour.
                const int bpp = e.src == Src::c3 ? 3 : 4;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        s[0]->at(bpp * x, y) = Vzt8u(v.y);
                        s[0]->at(bpp * x + 1, y) = Vzt8u(v.cb);
                        s[0]->at(bpp * x + 2, y) = Vzt8u(v.cr);
                    }
                break;
            }
            case Src::p2_420:
            case Src::p2_420CrCb: {
                s[0]->fill(Vzt8u(v.y));
                const bool crFirst = e.src == Src::p2_420CrCb;
                // Row 0 is enough: with h = 2 the interleaved chroma plane has a single row.
                for (int x = 0; x < w; x += 2) {
                    s[1]->at(x, 0) = Vzt8u(crFirst ? v.cr : v.cb);
                    s[1]->at(x + 1, 0) = Vzt8u(crFirst ? v.cb : v.cr);
                }
                break;
            }
        }
        ASSERT_EQ(e.call(im.args), vztStatusOk) << e.name;
        const Rgb want = ex->rgb[t];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgb got;
                if (e.dst == Dst::p3) {
                    got = {im.dst[0]->at(x, y), im.dst[1]->at(x, y), im.dst[2]->at(x, y)};
                } else {
                    const int bpp = e.dst == Dst::c3 ? 3 : 4;
                    const int b0 = im.dst[0]->at(bpp * x, y), b1 = im.dst[0]->at(bpp * x + 1, y),
                              b2 = im.dst[0]->at(bpp * x + 2, y);
                    // Puts the stored bytes back into R, G, B order so they can be compared with
                    // the shared table.
                    got = e.bgr ? Rgb{b2, b1, b0} : Rgb{b0, b1, b2};
                }
                ASSERT_EQ(got, want) << e.name << " triple " << t << " pixel " << x << "," << y << " got " << got.r
                                     << "," << got.g << "," << got.b;
            }
    }
}

// --- statuses ----------------------------------------------------------------------

// Calls with a broken argument: the status, and nothing written anywhere.
VztStatus callBroken(const Export& e, int w, int h, const std::function<void(Args&)>& breakIt) {
    // The buffers are real and at least 4×2 even when the region passed is empty or negative, so
    // the size is wrong only in the call's argument and not in the memory behind it.
    Image im = makeImage(e, std::max(w, 4), std::max(h, 2), Order::topDown, 11);
    std::vector<std::vector<std::uint8_t>> snaps;
    for (const auto& d : im.dst) snaps.push_back(d->snapshot());
    // A copy is broken, not im.args. roi is set before breakIt runs, so a test could override that
    // as well.
    Args a = im.args;
    a.roi = VztiRegionSize{w, h};
    breakIt(a);
    const VztStatus st = e.call(a);
    // Only negative statuses are errors that must leave the destination untouched. The zero-step
    // case goes through here too, succeeds, and is allowed to write.
    if (st < 0) {
        for (std::size_t i = 0; i < im.dst.size(); ++i) EXPECT_TRUE(im.dst[i]->unchangedSince(snaps[i])) << e.name;
    }
    return st;
}

bool hasPlaneArray(Src s) { return s == Src::p3 || s == Src::p3_420 || s == Src::p3_420CrCb || s == Src::p3_411 || s == Src::filter420CrCb; }
// Planar 4:4:4 exports take one step for all planes, so they have no step array that could be
// null.
bool hasStepArray(Src s) { return hasPlaneArray(s) && s != Src::p3; }

TEST_P(InverseExport, StatusesInCheckOrder) {
    const Export& e = GetParam();
    // The status expected when a null pointer and an empty region come together. Each such call
    // breaks two rules at once, and the answer shows which one is checked first.
    const VztStatus nullFirst = e.ck == Ck::sizeFirst ? vztStatusBadSize : vztStatusNullPointer;
    // A null destination, or a null source with an empty region.
    EXPECT_EQ(callBroken(e, 4, 2, [](Args& a) { a.pDst = nullptr, a.nullDstArray = true; }), vztStatusNullPointer) << e.name;
    EXPECT_EQ(callBroken(e, 0, 2, [](Args& a) { a.pDst = nullptr, a.nullDstArray = true; }), nullFirst) << e.name;
    // Both forms of a null source are set, since an export takes either the first plane's pointer
    // or the array; the adapter passes on whichever applies.
    EXPECT_EQ(callBroken(e, 4, 0, [](Args& a) {
                  a.planes[0] = nullptr;
                  a.nullSrcArray = true;
              }),
              nullFirst)
        << e.name;
    // Sizes.
    EXPECT_EQ(callBroken(e, 0, 2, [](Args&) {}), vztStatusBadSize) << e.name;
    EXPECT_EQ(callBroken(e, 4, 0, [](Args&) {}), vztStatusBadSize) << e.name;
    EXPECT_EQ(callBroken(e, -1, 2, [](Args&) {}), vztStatusBadSize) << e.name;
    // For most exports this is width 0 again; for 4:1:1 it is width 3, which is positive but still
    // too narrow.
    EXPECT_EQ(callBroken(e, e.minWidth - 1, 2, [](Args&) {}), vztStatusBadSize) << e.name;
    if (e.src == Src::p2_420 || e.src == Src::p2_420CrCb) {
        EXPECT_EQ(callBroken(e, 4, 2, [](Args& a) { a.planes[1] = nullptr; }), vztStatusNullPointer) << e.name;
        // The second plane is a direct argument here, not an array entry, so it follows the same
        // order as the other pointers.
        EXPECT_EQ(callBroken(e, 0, 2, [](Args& a) { a.planes[1] = nullptr; }), nullFirst) << e.name;
    }
    if (hasPlaneArray(e.src)) {
        const VztStatus planeVsSize = e.ck == Ck::planesAfterSize ? vztStatusBadSize : vztStatusNullPointer;
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(callBroken(e, 4, 2, [p](Args& a) { a.planes[p] = nullptr; }), vztStatusNullPointer) << e.name;
            // Only here does planesAfterSize differ from common: with width 0 and one null entry,
            // the former reports the size and the latter the pointer.
            EXPECT_EQ(callBroken(e, 0, 2, [p](Args& a) { a.planes[p] = nullptr; }), planeVsSize) << e.name << " " << p;
        }
    }
    if (hasStepArray(e.src)) {
        // The step array pointer is tested before the size in all of these exports, including the
        // planesAfterSize ones, so an empty region does not hide it.
        EXPECT_EQ(callBroken(e, 0, 2, [](Args& a) { a.nullStepArray = true; }), vztStatusNullPointer) << e.name;
    }
    if (e.dst == Dst::p3) {
        EXPECT_EQ(callBroken(e, 4, 2, [](Args& a) { a.nullDstArray = true; }), vztStatusNullPointer);
        EXPECT_EQ(callBroken(e, 4, 2, [](Args& a) { a.dstPlanes[2] = nullptr; }), vztStatusNullPointer);
        // A null entry in the destination array is found only after the size check, while the null
        // array in the call above is an error by itself.
        EXPECT_EQ(callBroken(e, 0, 2, [](Args& a) { a.dstPlanes[2] = nullptr; }), vztStatusBadSize);
    }
    // Steps are not tested: a zero destination step writes every row onto the first.
    EXPECT_GE(callBroken(e, 4, 2, [](Args& a) { a.dstStep = 0; }), 0) << e.name;
}

// GoogleTest needs unique names of letters, digits and underscores, which distinct C function
// names satisfy.
std::string exportName(const ::testing::TestParamInfo<Export>& i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(All, InverseExport, ::testing::ValuesIn(exportsTable()), exportName);

// --- single behaviours with worked values -------------------------------------

// 3×3 in 4:2:0 converts one 2×2 block only; 4×2 returns 0; 1×1 writes nothing.
TEST(Inverse420, OddRegionsConvertWholeBlocksOnly) {
    const Export& e = exportsTable()[15];  // vztiYCbCr420ToRGB_8u_P3C3R
    // Protects the hard-coded index: if a row is inserted earlier in the table, this stops the
    // test instead of letting it run on another export.
    ASSERT_STREQ(e.name, "vztiYCbCr420ToRGB_8u_P3C3R");
    for (VztiRegionSize s : {VztiRegionSize{3, 3}, {1, 1}, {1, 4}, {4, 1}}) {
        Image im = makeImage(e, s.width, s.height, Order::topDown, 5);
        const auto before = im.dst[0]->rows();
        EXPECT_EQ(e.call(im.args), vztStatusRegionRounded);
        const auto after = im.dst[0]->rows();
        for (int y = 0; y < s.height; ++y)
            for (int b = 0; b < 3 * s.width; ++b) {
                // For 3×3 the block covers rows 0 and 1 and bytes 0 to 5. For 1×1, 1×4 and 4×1 one
                // factor is 0, so every byte counts as outside and must be unchanged. Bytes inside
                // the block are left to the reference test.
                const bool inBlock = y < s.height / 2 * 2 && b < 3 * (s.width / 2 * 2);
                if (!inBlock) {
                    EXPECT_EQ(after[y * 3 * s.width + b], before[y * 3 * s.width + b]) << b << "," << y;
                }
            }
    }
}

// The filtered form at width 4: pixel 1 takes the means of samples 0 and 1,
// pixels 2 and 3 take sample 1.
TEST(Inverse420, FilteredChromaAtWidthFour) {
    const Vzt8u y[2][4] = {{120, 120, 120, 120}, {120, 120, 120, 120}};
    const Vzt8u cr[2] = {100, 201}, cb[2] = {50, 151};
    const Vzt8u* planes[3] = {y[0], cr, cb};
    const int steps[3] = {4, 2, 2};
    Vzt8u dst[2][16];
    ASSERT_EQ(vztiYCrCb420ToBGR_Filter_8u_P3C4R(planes, steps, dst[0], 16, {4, 2}, 7), vztStatusOk);
    // y = 104; pixel 1: Cr (100 + 201 + 1) >> 1 = 151, Cb (50 + 151 + 1) >> 1 = 101.
    // R = (76309·104 + 104597·23) >> 16 = 10341867 >> 16 = 157.
    // G = (76309·104 − 25675·(−27) − 53279·23) >> 16 = 7403944 >> 16 = 112.
    // B = (76309·104 + 132201·(−27)) >> 16 = 4366709 >> 16 = 66.
    EXPECT_EQ(dst[0][4], 66);
    EXPECT_EQ(dst[0][5], 112);
    EXPECT_EQ(dst[0][6], 157);
    EXPECT_EQ(dst[0][7], 7);
    // The comparison takes in alpha, and row 1 reads the same single chroma row as row 0.
    for (int r = 0; r < 2; ++r) EXPECT_EQ(0, std::memcmp(dst[r] + 8, dst[r] + 12, 4));  // pixels 2 and 3 alike
    // Pixel 0 uses sample 0 alone: Cb 50, Cr 100; B = (7936136 − 132201·78) >> 16 < 0 → 0.
    EXPECT_EQ(dst[0][0], 0);
}

// 4:1:1 at width 6: pixels 4 and 5 reuse group 0's chroma; width 3 fails.
TEST(Inverse411, WidthSixReusesLastGroup) {
    const Vzt8u y[6] = {100, 100, 100, 100, 100, 100};
    const Vzt8u cb[1] = {200}, cr[1] = {60};
    const Vzt8u* planes[3] = {y, cb, cr};
    const int steps[3] = {6, 1, 1};
    Vzt8u dst[18];
    ASSERT_EQ(vztiYCbCr411ToBGR_8u_P3C3R(planes, steps, dst, 18, {6, 1}), vztStatusOk);
    // Luma is uniform, so any pixel that differs from pixel 0 must have used other chroma. Pixels
    // 4 and 5 are the ones without a group of their own.
    for (int x = 1; x < 6; ++x) EXPECT_EQ(0, std::memcmp(dst, dst + 3 * x, 3)) << x;
    // 3 / 4 = 0 full groups, so there is no earlier sample to reuse and the call must refuse the
    // width.
    EXPECT_EQ(vztiYCbCr411ToBGR_8u_P3C3R(planes, steps, dst, 18, {3, 1}), vztStatusBadSize);
}


// Which chroma feeds which pixel, with literal B, G, R bytes: the filtered
// form's last pair takes its own sample for both pixels (widths 2, 3 and the
// third pair of 6), and 4:1:1 pixels past the last full group reuse that
// group (pixel 8 of width 9 takes group 1, not group 0 or a third sample).
// Both rows of every case use their own expected chroma; pixels marked -1
// (the odd column) stay as they were. C4 bytes 3 carry alpha 9.
TEST(InverseChromaFetch, LastPairAndLastGroupByHand) {
    // Filtered form, Y 120 everywhere (y = 104), Cr samples 100, 201, 40 and
    // Cb 50, 151, 230; coefBt601InvD rounded down. Chroma per case:
    // 0 = (Cr 100, Cb 50), 1 = means (151, 101), 2 = (201, 151),
    // 3 = means (121, 191), 4 = (40, 230). E.g. for 2: u = 23, v = 73,
    // R = (7936136 + 104597·73) >> 16 = 15571717 >> 16 = 237,
    // G = (7936136 − 25675·23 − 53279·73) >> 16 = 3456244 >> 16 = 52,
    // B = (7936136 + 132201·23) >> 16 = 10976759 >> 16 = 167.
    static const Vzt8u kFilterBgr[5][3] = {
        {0, 174, 76}, {66, 112, 157}, {167, 52, 237}, {248, 102, 109}, {255, 152, 0}};
    // 4:1:1, Y 100 everywhere (y = 84), set 0 (Cb 200, Cr 60) and set 1
    // (Cb 70, Cr 180): groups 0, 1 of row 0 hold sets 0, 1, of row 1 sets 1, 0; coefBt601InvC rounded
    // down. E.g. group 0: B = (6408696 + 132186·72) >> 16 = 15926088 >> 16 = 243,
    // G = (6408696 − 25625·72 + 53281·68) >> 16 = 124, R < 0 → 0.
    static const Vzt8u k411Bgr[2][3] = {{243, 124, 0}, {0, 78, 180}};
    struct Case {
        bool filter;
        int width;
        VztStatus status;
        // Entries not listed are zero-initialised, and only the first width entries are read.
        int chroma[9];  // per pixel of row 0; -1: left unwritten
    };
    const Case cases[] = {
        {true, 2, vztStatusOk, {0, 0}},
        {true, 3, vztStatusRegionRounded, {0, 0, -1}},
        {true, 6, vztStatusOk, {0, 1, 2, 3, 4, 4}},
        {false, 9, vztStatusOk, {0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {false, 6, vztStatusOk, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const int w = c.width, h = 2;
        GuardedPlane y(w, h), dst(4 * w, h);
        std::unique_ptr<GuardedPlane> p1, p2;
        VztStatus st;
        // 0xEE is neither an expected colour byte nor the alpha 9, so a pixel that was never
        // written cannot pass for a converted one.
        dst.fill(0xEE);
        if (c.filter) {
            y.fill(120);
            // One chroma row serves both luma rows. Width 3 gets one sample, which leaves its
            // third column without chroma and, by the rounding rule, unwritten.
            p1 = std::make_unique<GuardedPlane>(w / 2, 1);  // Cr
            p2 = std::make_unique<GuardedPlane>(w / 2, 1);  // Cb
            const Vzt8u cr[3] = {100, 201, 40}, cb[3] = {50, 151, 230};
            for (int j = 0; j < w / 2; ++j) p1->at(j, 0) = cr[j], p2->at(j, 0) = cb[j];
            const Vzt8u* planes[3] = {y.data(), p1->data(), p2->data()};
            const int steps[3] = {y.step(), p1->step(), p2->step()};
            st = vztiYCrCb420ToBGR_Filter_8u_P3C4R(planes, steps, dst.data(), dst.step(), {w, h}, 9);
        } else {
            y.fill(100);
            p1 = std::make_unique<GuardedPlane>(w / 4, h);  // Cb
            p2 = std::make_unique<GuardedPlane>(w / 4, h);  // Cr
            const Vzt8u cb[2] = {200, 70}, cr[2] = {60, 180};
            // j ^ r swaps the two sets on row 1, so a call that reads row 0's chroma for both rows
            // fails. At width 6 the only group holds set 0 on row 0 and set 1 on row 1.
            for (int r = 0; r < h; ++r)
                for (int j = 0; j < w / 4; ++j) p1->at(j, r) = cb[j ^ r], p2->at(j, r) = cr[j ^ r];
            const Vzt8u* planes[3] = {y.data(), p1->data(), p2->data()};
            const int steps[3] = {y.step(), p1->step(), p2->step()};
            st = vztiYCbCr411ToBGR_8u_P3C4R(planes, steps, dst.data(), dst.step(), {w, h}, 9);
        }
        const std::string what = std::string(c.filter ? "filter" : "411") + " width " + std::to_string(w);
        EXPECT_EQ(st, c.status) << what;
        EXPECT_TRUE(dst.guardsIntact()) << what;
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x) {
                // The 4:1:1 cases list only 0 and 1, so the xor with r stays within the two rows
                // of k411Bgr. The −1 marker occurs only in a filter case, which skips the xor.
                int k = c.chroma[x];
                // 4:1:1 row 1 holds the chroma sets swapped: group j of row r has set j ^ r.
                if (!c.filter) k ^= r;
                const Vzt8u* want = k < 0 ? nullptr : (c.filter ? kFilterBgr[k] : k411Bgr[k]);
                for (int b = 0; b < 4; ++b) {
                    // An unwritten pixel must keep 0xEE in all four bytes, including the alpha
                    // byte; a written one must have 9 there.
                    const int expect = !want ? 0xEE : (b == 3 ? 9 : want[b]);
                    EXPECT_EQ(dst.at(4 * x + b, r), expect) << what << " row " << r << " pixel " << x << " byte " << b;
                }
            }
    }
}

}  // namespace
