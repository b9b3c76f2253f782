// The analog-YUV conversions against a reference written here from the
// formulas, over tables of all forward and inverse exports: random images of
// many sizes in both row orders, guard bytes around every destination, the
// bytes a function must leave alone, the statuses and their check order; and
// fixed pixels with values worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;
using u8 = std::uint8_t;

// ---- calling an export with arguments the test can null out -------------------

struct Args {
    // One slot per plane, up to four for a P4 layout. A packed image uses slot 0 and the rest stay
    // null with step 0.
    const u8* src[4] = {};
    int srcStep[4] = {};
    u8* dst[4] = {};
    int dstStep[4] = {};
    VztiRegionSize size{};
    u8 alpha = 0;
    // These null out a whole argument, the image pointer or an array. Nulling one plane inside an
    // array is a different check, made by writing nullptr into src[i] or dst[i].
    bool nullSrc = false, nullDst = false, nullSrcSteps = false, nullDstSteps = false;

    // The lambdas in the case tables read their pointers through these accessors, so one flag
    // works for packed and planar exports alike: src0 and dst0 serve the packed side of a call,
    // srcs and dsts the planar side.
    const u8* src0() const { return nullSrc ? nullptr : src[0]; }
    const u8* const* srcs() const { return nullSrc ? nullptr : src; }
    const int* srcSteps() const { return nullSrcSteps ? nullptr : srcStep; }
    u8* dst0() const { return nullDst ? nullptr : dst[0]; }
    u8* const* dsts() const { return nullDst ? nullptr : dst; }
    const int* dstSteps() const { return nullDstSteps ? nullptr : dstStep; }
};
using Call = VztStatus (*)(const Args&);

// Layouts: packed RGB or YUV (C3), RGB with kept alpha (AC4), BGR with alpha
// (BGRA), BGR (BGR3), RGB with written alpha (C4), three or four planes, packed 4:2:2.
enum class Lay { C3, AC4, BGRA, BGR3, C4, P3, P4, C2 };
// How many pixels share one U and V: s444 one, s422 a horizontal pair, s420 a 2×2 block. An RGB
// side has no subsampling and is described as s444.
enum class Samp { s444, s422, s420 };

bool planar(Lay l) { return l == Lay::P3 || l == Lay::P4; }

// Widths here are in bytes, not pixels: a packed C3 image 5 pixels wide has rowBytes 15.
struct Shape {
    int rowBytes, height;
};

// The planes of one side of a call; chroma planes follow the sampling.
std::vector<Shape> shapes(Lay l, Samp s, int w, int h, bool source) {
    switch (l) {
        case Lay::C3:
        case Lay::BGR3: return {{3 * w, h}};
        case Lay::AC4:
        case Lay::BGRA:
        case Lay::C4: return {{4 * w, h}};
        // A source row of width 3 has 6 bytes, Y U Y V Y U, with no V for the last pixel. A
        // destination row is padded to whole 4-byte groups, so width 3 gives 8 bytes and the
        // unwritten V at byte 7 is present and can be checked for staying untouched.
        case Lay::C2: return {{source ? 2 * w : 4 * ((w + 1) / 2), h}};
        default: break;
    }
    // 4:2:2 rounds the chroma width up so a lone last pixel gets its own sample, while 4:2:0
    // rounds both sides down. A 5×3 image has 3×3 chroma in 4:2:2 and 2×1 in 4:2:0; a 1-wide 4:2:0
    // image has chroma width 0.
    const Shape c = s == Samp::s444 ? Shape{w, h} : s == Samp::s422 ? Shape{(w + 1) / 2, h} : Shape{w / 2, h / 2};
    std::vector<Shape> out{{w, h}, c, c};
    // The fourth plane carries alpha at full resolution, whatever the chroma sampling.
    if (l == Lay::P4) out.push_back({w, h});
    return out;
}

// Owns the planes of one side of a call. Args holds raw pointers into them, so a Planes object has
// to outlive the call made with its Args.
struct Planes {
    std::vector<std::unique_ptr<GuardedPlane>> p;
    GuardedPlane& operator[](std::size_t i) { return *p[i]; }
    const GuardedPlane& operator[](std::size_t i) const { return *p[i]; }
    std::size_t size() const { return p.size(); }
};

// Whole-image forms get contiguous rows (no padding): a write past the
// implied rows then lands in the guard.
Planes makePlanes(const std::vector<Shape>& sh, Order order, bool contiguous, std::uint32_t seed) {
    Planes out;
    for (const Shape& s : sh) {
        // The 7 bytes of padding in the region forms make the step differ from the row width, so a
        // function that ignores the step goes wrong from the second row on.
        out.p.push_back(std::make_unique<GuardedPlane>(s.rowBytes, s.height, order, contiguous ? 0 : 7));
        // Each plane gets its own seed. With equal contents, a mix-up between the U and V planes
        // could go unnoticed.
        out.p.back()->fillRandom(seed++);
    }
    return out;
}

// Plane i goes to slot i. Exports that take a single step for several planes get slot 0, which
// fits because they are used where the planes of that side are built with the same width, padding
// and order.
Args argsFor(const Planes& src, Planes& dst, VztiRegionSize size) {
    Args a;
    for (std::size_t i = 0; i < src.size(); ++i) {
        a.src[i] = src[i].data();
        a.srcStep[i] = src[i].step();
    }
    for (std::size_t i = 0; i < dst.size(); ++i) {
        a.dst[i] = dst[i].data();
        a.dstStep[i] = dst[i].step();
    }
    a.size = size;
    return a;
}

// True for the chroma planes of a 4:2:0 image that is 1 pixel wide or high; their rows are neither
// copied nor compared.
bool empty(const GuardedPlane& p) { return p.rowBytes() == 0 || p.height() == 0; }

// Expected destination rows, starting from what the destination held.
struct Want {
    std::vector<std::vector<u8>> rows;
    std::vector<int> rowBytes;
    // Has to be built before the call under test. Because it begins as a copy of the destination,
    // a byte that the reference does not write is expected to keep its old value, which is how
    // skipped alpha bytes and odd edges are checked.
    explicit Want(const Planes& d) {
        for (std::size_t i = 0; i < d.size(); ++i) {
            // A 4:2:0 chroma plane of a 1-wide or 1-high image has no bytes.
            rows.push_back(empty(d[i]) ? std::vector<u8>{} : d[i].rows());
            rowBytes.push_back(d[i].rowBytes());
        }
    }
    // Here x is a byte offset within the row, so callers multiply by the pixel size themselves.
    // The rows are stored back to back without padding.
    u8& at(int plane, int x, int y) { return rows[plane][std::size_t(y) * rowBytes[plane] + x]; }
};

::testing::AssertionResult matches(const Planes& got, const Want& want) {
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (!empty(got[i])) {
            auto r = vzt::test::planeEquals(got[i], want.rows[i]);
            if (!r) return r << " (plane " << i << ")";
        }
        // Guards are checked even for an empty plane, since a write to a chroma plane of zero size
        // would land there.
        auto g = got[i].guardsIntact();
        if (!g) return g << " (plane " << i << ")";
    }
    return ::testing::AssertionSuccess();
}

int clamp255(int v) { return std::min(255, std::max(0, v)); }

// ---- forward reference ----------------------------------------------------------

struct Rgb {
    int r, g, b;
};

// The default branch reads three separate planes, so a packed layout not listed above it must get
// its own case.
Rgb rgbAt(Lay l, const Planes& s, int x, int y) {
    switch (l) {
        case Lay::C3: return {s[0].at(3 * x, y), s[0].at(3 * x + 1, y), s[0].at(3 * x + 2, y)};
        case Lay::AC4: return {s[0].at(4 * x, y), s[0].at(4 * x + 1, y), s[0].at(4 * x + 2, y)};
        case Lay::BGRA: return {s[0].at(4 * x + 2, y), s[0].at(4 * x + 1, y), s[0].at(4 * x, y)};
        default: return {s[0].at(x, y), s[1].at(x, y), s[2].at(x, y)};
    }
}

// Writes one RGB pixel into a source of the given layout.
void setRgb(Lay l, Planes& s, int x, int y, Rgb p) {
    // Alpha is left alone in the 4-byte layouts, so the random byte from makePlanes survives and a
    // test can tell whether it was copied or ignored.
    const int n = l == Lay::C3 ? 3 : 4;
    switch (l) {
        case Lay::C3:
        case Lay::AC4: s[0].at(n * x, y) = u8(p.r), s[0].at(n * x + 1, y) = u8(p.g), s[0].at(n * x + 2, y) = u8(p.b); break;
        case Lay::BGRA: s[0].at(4 * x + 2, y) = u8(p.r), s[0].at(4 * x + 1, y) = u8(p.g), s[0].at(4 * x, y) = u8(p.b); break;
        default: s[0].at(x, y) = u8(p.r), s[1].at(x, y) = u8(p.g), s[2].at(x, y) = u8(p.b);
    }
}

// Y scaled by 65536. The weights add up to exactly 65536, so a gray (v, v, v) gives v·65536 with
// no fraction, and the largest sum, 255·65536, fits easily in an int.
int lumaSum(Rgb p) { return 19595 * p.r + 38470 * p.g + 7471 * p.b; }
// The two ways differ when the fraction is at least one half: (3, 55, 187) sums to 3571712, or
// 54.5·65536, which rounds to 55 and truncates to 54.
int lumaOf(int l, bool truncate) { return truncate ? l >> 16 : (l + 32768) >> 16; }

// U and V of a group with sums sb, sr, sl; s = 16, 17 or 18 for 1, 2 or 4 pixels.
void chromaOf(int sb, int sr, int sl, int k, int s, int& u, int& v) {
    // Both differences are brought to whole numbers before scaling, using the unrounded luma sum.
    // They can be negative, and the right shift floors: with k = 0x7fff an exact half goes down,
    // with 0x8000 up. With 0xffff any fraction goes up, and 0x1ffff adds one more to that.
    const int du = (sb * 65536 - sl + k) >> 16, dv = (sr * 65536 - sl + k) >> 16;
    // 32244 and 57475 are about 0.492 and 0.877 times 65536, and the extra 1 or 2 bits of shift
    // divide the sum by the pixel count. For (255, 0, 0) with k = 0x7fff, du is −76, −76·32244 >>
    // 16 is −38, and U is 90.
    u = 128 + ((du * 32244) >> s);
    // V needs the clamp: pure red has dv = 179, which scales to 156 and would give 284. U stays
    // between 16 and 239 for 8-bit input, so it has none.
    v = clamp255(128 + ((dv * 57475) >> s));
}

// Takes pixel coordinates and turns them into the byte offset of the layout. In the 4:2:2 packed
// form Y sits at the even bytes, 2 per pixel.
void putY(Lay l, Want& w, int x, int y, int v) {
    switch (l) {
        case Lay::C3: w.at(0, 3 * x, y) = u8(v); break;
        case Lay::AC4: w.at(0, 4 * x, y) = u8(v); break;
        case Lay::C2: w.at(0, 2 * x, y) = u8(v); break;
        default: w.at(0, x, y) = u8(v);
    }
}

// cx and cy count chroma samples, not pixels; in 4:4:4 the two are the same. The packed 4:2:2
// group is Y U Y V, so sample cx has U at 4·cx + 1 and V at 4·cx + 3. Passing writeV as false
// leaves the V byte at its old value.
void putUV(Lay l, Want& w, int cx, int cy, int u, int v, bool writeV = true) {
    switch (l) {
        case Lay::C3: w.at(0, 3 * cx + 1, cy) = u8(u), w.at(0, 3 * cx + 2, cy) = u8(v); break;
        case Lay::AC4: w.at(0, 4 * cx + 1, cy) = u8(u), w.at(0, 4 * cx + 2, cy) = u8(v); break;
        case Lay::C2:
            w.at(0, 4 * cx + 1, cy) = u8(u);
            if (writeV) w.at(0, 4 * cx + 3, cy) = u8(v);
            break;
        default: w.at(1, cx, cy) = u8(u), w.at(2, cx, cy) = u8(v);
    }
}

// One forward export with the rules in which the exports differ. The image tests, the fixed pixels
// and the status tests all run from this entry, so a wrong constant here shows up as a mismatch in
// the outputs.
struct FwdCase {
    const char* name;
    Call call;
    Lay src, dst;
    Samp samp;
    int k, kLone;  // rounding of B − Y and R − Y: groups, lone last pixel of an odd 4:2:2 row
    // loneTruncY applies to the last pixel of an odd 4:2:2 row and truncY to the others. They are
    // separate because the planar-source 4:2:2 forms round Y for pairs but truncate it for the
    // lone pixel.
    bool truncY, loneTruncY;
    // The export takes no steps and assumes contiguous rows from the top down.
    bool whole;
};

// Fills in what the export should write, luma first and then chroma by sampling. Bytes it does not
// touch, such as the alpha of an AC4 destination, keep the value that Want copied.
void forwardReference(const FwdCase& c, const Planes& s, Want& w, int width, int height) {
    // 4:2:0 converts whole 2×2 blocks, so the last row and column of an odd size get no luma
    // either: a 5×3 image writes Y for 4×2 pixels.
    const int rows = c.samp == Samp::s420 ? height & ~1 : height;
    const int cols = c.samp == Samp::s420 ? width & ~1 : width;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const bool lone = c.samp == Samp::s422 && (width & 1) && x == width - 1;
            putY(c.dst, w, x, y, lumaOf(lumaSum(rgbAt(c.src, s, x, y)), lone ? c.loneTruncY : c.truncY));
            // Alpha is copied from byte 3 of the packed source pixel into the fourth plane, with
            // no arithmetic.
            if (c.dst == Lay::P4) w.at(3, x, y) = s[0].at(4 * x + 3, y);
        }
    int u, v;
    if (c.samp == Samp::s444) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb p = rgbAt(c.src, s, x, y);
                chromaOf(p.b, p.r, lumaSum(p), c.k, 16, u, v);
                putUV(c.dst, w, x, y, u, v);
            }
    } else if (c.samp == Samp::s422) {
        for (int y = 0; y < height; ++y) {
            for (int j = 0; j < width / 2; ++j) {
                const Rgb a = rgbAt(c.src, s, 2 * j, y), b = rgbAt(c.src, s, 2 * j + 1, y);
                // The pair's luma sums are added before any rounding. Rounding each pixel first
                // would give other values for du and dv.
                chromaOf(a.b + b.b, a.r + b.r, lumaSum(a) + lumaSum(b), c.k, 17, u, v);
                putUV(c.dst, w, j, y, u, v);
            }
            if (width & 1) {
                const Rgb a = rgbAt(c.src, s, width - 1, y);
                chromaOf(a.b, a.r, lumaSum(a), c.kLone, 16, u, v);
                // The lone pixel is its own chroma sample, at index width / 2. In the packed form
                // its group has no second pixel, so the V byte is expected to stay as it was.
                putUV(c.dst, w, width / 2, y, u, v, c.dst != Lay::C2);
            }
        }
    } else {
        for (int i = 0; i < height / 2; ++i)
            for (int j = 0; j < width / 2; ++j) {
                int sb = 0, sr = 0, sl = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const Rgb p = rgbAt(c.src, s, 2 * j + dx, 2 * i + dy);
                        sb += p.b, sr += p.r, sl += lumaSum(p);
                    }
                // The four pixels are summed in full precision, and the shift of 18 is 16 plus 2
                // bits for the division by four.
                chromaOf(sb, sr, sl, c.k, 18, u, v);
                putUV(c.dst, w, j, i, u, v);
            }
    }
}

// Each entry pairs an export with its layouts, sampling and rounding rules. The lambdas capture
// nothing, which lets them convert to the plain function pointer Call. A form without steps
// carries the same constants as its region form.
const FwdCase kForward[] = {
    {"BGRToYUV420_AC4P3R",
     [](const Args& a) { return vztiBGRToYUV420_8u_AC4P3R(a.src0(), a.srcStep[0], a.dsts(), a.dstSteps(), a.size); },
     Lay::BGRA, Lay::P3, Samp::s420, 0x1ffff, 0, true, false, false},
    {"RGBToYUV420_C3P3", [](const Args& a) { return vztiRGBToYUV420_8u_C3P3(a.src0(), a.dsts(), a.size); }, Lay::C3,
     Lay::P3, Samp::s420, 0x1ffff, 0, false, false, true},
    {"RGBToYUV420_C3P3R",
     [](const Args& a) { return vztiRGBToYUV420_8u_C3P3R(a.src0(), a.srcStep[0], a.dsts(), a.dstSteps(), a.size); },
     Lay::C3, Lay::P3, Samp::s420, 0x1ffff, 0, false, false, false},
    {"RGBToYUV420_P3", [](const Args& a) { return vztiRGBToYUV420_8u_P3(a.srcs(), a.dsts(), a.size); }, Lay::P3,
     Lay::P3, Samp::s420, 0x1ffff, 0, false, false, true},
    {"RGBToYUV420_P3R",
     [](const Args& a) { return vztiRGBToYUV420_8u_P3R(a.srcs(), a.srcStep[0], a.dsts(), a.dstSteps(), a.size); },
     Lay::P3, Lay::P3, Samp::s420, 0x1ffff, 0, false, false, false},
    {"RGBToYUV422_C3C2R",
     [](const Args& a) { return vztiRGBToYUV422_8u_C3C2R(a.src0(), a.srcStep[0], a.dst0(), a.dstStep[0], a.size); },
     Lay::C3, Lay::C2, Samp::s422, 0x8000, 0x8000, false, false, false},
    {"RGBToYUV422_C3P3", [](const Args& a) { return vztiRGBToYUV422_8u_C3P3(a.src0(), a.dsts(), a.size); }, Lay::C3,
     Lay::P3, Samp::s422, 0xffff, 0x7fff, false, false, true},
    {"RGBToYUV422_C3P3R",
     [](const Args& a) { return vztiRGBToYUV422_8u_C3P3R(a.src0(), a.srcStep[0], a.dsts(), a.dstSteps(), a.size); },
     Lay::C3, Lay::P3, Samp::s422, 0xffff, 0x7fff, false, false, false},
    {"RGBToYUV422_P3", [](const Args& a) { return vztiRGBToYUV422_8u_P3(a.srcs(), a.dsts(), a.size); }, Lay::P3,
     Lay::P3, Samp::s422, 0xffff, 0x7fff, false, true, true},
    {"RGBToYUV422_P3R",
     [](const Args& a) { return vztiRGBToYUV422_8u_P3R(a.srcs(), a.srcStep[0], a.dsts(), a.dstSteps(), a.size); },
     Lay::P3, Lay::P3, Samp::s422, 0xffff, 0x7fff, false, true, false},
    {"RGBToYUV_AC4P4R",
     [](const Args& a) { return vztiRGBToYUV_8u_AC4P4R(a.src0(), a.srcStep[0], a.dsts(), a.dstStep[0], a.size); },
     Lay::AC4, Lay::P4, Samp::s444, 0x7fff, 0, false, false, false},
    {"RGBToYUV_AC4R",
     [](const Args& a) { return vztiRGBToYUV_8u_AC4R(a.src0(), a.srcStep[0], a.dst0(), a.dstStep[0], a.size); },
     Lay::AC4, Lay::AC4, Samp::s444, 0x8000, 0, false, false, false},
    {"RGBToYUV_C3P3R",
     [](const Args& a) { return vztiRGBToYUV_8u_C3P3R(a.src0(), a.srcStep[0], a.dsts(), a.dstStep[0], a.size); },
     Lay::C3, Lay::P3, Samp::s444, 0x7fff, 0, false, false, false},
    {"RGBToYUV_C3R",
     [](const Args& a) { return vztiRGBToYUV_8u_C3R(a.src0(), a.srcStep[0], a.dst0(), a.dstStep[0], a.size); },
     Lay::C3, Lay::C3, Samp::s444, 0x7fff, 0, false, false, false},
    {"RGBToYUV_P3R",
     [](const Args& a) { return vztiRGBToYUV_8u_P3R(a.srcs(), a.srcStep[0], a.dsts(), a.dstStep[0], a.size); },
     Lay::P3, Lay::P3, Samp::s444, 0x7fff, 0, false, false, false},
};

// ---- inverse reference ------------------------------------------------------------

struct InvSet {
    // Factors scaled by 65536, about 1.140, −0.394, −0.581 and 2.032. The two green ones hold
    // their sign, so inverseOf adds them.
    int rCr, gCb, gCr, bCb;
};
constexpr InvSet kYuvInv{74711, -25821, -38076, 133169};
// Each factor is one unit closer to zero than in kYuvInv. That moves a channel's sum by at most
// 256 out of 65536, so results differ only where the sum lies that close to a step.
constexpr InvSet kYuvInvB{74710, -25820, -38075, 133168};

// The rounding constant per channel: 0x8000 rounds to nearest, 0 floors. Exports differ in which
// channels they round.
struct Rnd {
    int r, g, b;
};
// kRB floors green alone, and kB floors red and green.
constexpr Rnd kRound{0x8000, 0x8000, 0x8000}, kFloor{0, 0, 0}, kRB{0x8000, 0, 0x8000}, kB{0, 0, 0x8000};

struct InvCase {
    const char* name;
    Call call;
    Lay src;
    Samp samp;
    Lay dst;
    InvSet set;
    // k serves the ordinary pixels and kLone the last pixel of an odd row in planar 4:2:2. The
    // packed 4:2:2 source uses k for its lone pixel too.
    Rnd k, kLone;
    int alpha;  // written into byte 3 of a C4 destination
    bool whole;
    // The smallest width and height the export accepts. With 2, a 1-wide image is refused with a
    // bad size instead of being rounded down to nothing.
    int minSize;
};

// For (128, 140, 120), du is 12 and dv is −8. Red is (8388608 − 597688) / 65536 = 118.88, giving
// 118 floored and 119 rounded. The clamp comes after the shift, since strong chroma pushes a
// channel below 0 or above 255.
Rgb inverseOf(const InvSet& s, Rnd k, int y, int u, int v) {
    const int y16 = y * 65536, du = u - 128, dv = v - 128;
    return {clamp255((y16 + s.rCr * dv + k.r) >> 16), clamp255((y16 + s.gCb * du + s.gCr * dv + k.g) >> 16),
            clamp255((y16 + s.bCb * du + k.b) >> 16)};
}

// AC4 and C4 share the color bytes and differ in byte 3: AC4 leaves it as the destination had it,
// C4 overwrites it with alpha, which may be 0.
void putRgb(Lay l, Want& w, int x, int y, Rgb p, int alpha) {
    switch (l) {
        case Lay::C3: w.at(0, 3 * x, y) = u8(p.r), w.at(0, 3 * x + 1, y) = u8(p.g), w.at(0, 3 * x + 2, y) = u8(p.b); break;
        case Lay::BGR3: w.at(0, 3 * x, y) = u8(p.b), w.at(0, 3 * x + 1, y) = u8(p.g), w.at(0, 3 * x + 2, y) = u8(p.r); break;
        case Lay::AC4:
        case Lay::C4:
            w.at(0, 4 * x, y) = u8(p.r), w.at(0, 4 * x + 1, y) = u8(p.g), w.at(0, 4 * x + 2, y) = u8(p.b);
            if (l == Lay::C4) w.at(0, 4 * x + 3, y) = u8(alpha);
            break;
        default: w.at(0, x, y) = u8(p.r), w.at(1, x, y) = u8(p.g), w.at(2, x, y) = u8(p.b);
    }
}

// Works out per pixel where Y, U and V come from and which rounding applies, then leaves the
// arithmetic to inverseOf. Chroma is repeated for the pixels that share it, with no interpolation.
void inverseReference(const InvCase& c, const Planes& s, Want& w, int width, int height) {
    const int rows = c.samp == Samp::s420 ? height & ~1 : height;
    const int cols = c.samp == Samp::s420 ? width & ~1 : width;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            int yy, u, v;
            Rnd k = c.k;
            const bool lone = c.samp == Samp::s422 && (width & 1) && x == width - 1;
            if (c.src == Lay::C2) {
                const GuardedPlane& p = s[0];
                // This has to be tested before the lone case, which is also true at width 1 but
                // would read V from byte −1.
                if (width == 1) {  // Y and U only: V' = U', nothing rounded
                    yy = p.at(0, y), u = v = p.at(1, y), k = kFloor;
                } else if (lone) {
                    // The row ends after this pixel's U, so V is the one of the pair before it:
                    // for x = 2 that is byte 2·2 − 1 = 3.
                    yy = p.at(2 * x, y), u = p.at(2 * x + 1, y), v = p.at(2 * x - 1, y);
                } else {
                    // Both pixels of a pair share one group: x = 2 and x = 3 each read U from byte
                    // 5 and V from byte 7, with Y at bytes 4 and 6.
                    yy = p.at(2 * x, y), u = p.at(4 * (x / 2) + 1, y), v = p.at(4 * (x / 2) + 3, y);
                }
            } else if (c.src == Lay::C3 || c.src == Lay::AC4) {
                const int n = c.src == Lay::C3 ? 3 : 4;
                yy = s[0].at(n * x, y), u = s[0].at(n * x + 1, y), v = s[0].at(n * x + 2, y);
            } else {
                // Halving also covers the lone pixel of an odd 4:2:2 row: at width 5, x = 4 reads
                // sample 2, the last of three.
                const int cx = c.samp == Samp::s444 ? x : x / 2, cy = c.samp == Samp::s420 ? y / 2 : y;
                yy = s[0].at(x, y), u = s[1].at(cx, cy), v = s[2].at(cx, cy);
                if (lone) k = c.kLone;
            }
            putRgb(c.dst, w, x, y, inverseOf(c.set, k, yy, u, v), c.alpha);
        }
}

const InvCase kInverse[] = {
    {"YUV420ToBGR_P3C3R",
     [](const Args& a) { return vztiYUV420ToBGR_8u_P3C3R(a.srcs(), a.srcSteps(), a.dst0(), a.dstStep[0], a.size); },
     Lay::P3, Samp::s420, Lay::BGR3, kYuvInv, kFloor, kFloor, 0, false, 2},
    {"YUV420ToRGB_P3", [](const Args& a) { return vztiYUV420ToRGB_8u_P3(a.srcs(), a.dsts(), a.size); }, Lay::P3,
     Samp::s420, Lay::P3, kYuvInv, kRB, kRB, 0, true, 1},
    {"YUV420ToRGB_P3AC4R",
     [](const Args& a) { return vztiYUV420ToRGB_8u_P3AC4R(a.srcs(), a.srcSteps(), a.dst0(), a.dstStep[0], a.size); },
     Lay::P3, Samp::s420, Lay::C4, kYuvInv, kRound, kRound, 0, false, 1},
    {"YUV420ToRGB_P3C3", [](const Args& a) { return vztiYUV420ToRGB_8u_P3C3(a.srcs(), a.dst0(), a.size); }, Lay::P3,
     Samp::s420, Lay::C3, kYuvInv, kRB, kRB, 0, true, 1},
    {"YUV420ToRGB_P3C3R",
     [](const Args& a) { return vztiYUV420ToRGB_8u_P3C3R(a.srcs(), a.srcSteps(), a.dst0(), a.dstStep[0], a.size); },
     Lay::P3, Samp::s420, Lay::C3, kYuvInv, kRB, kRB, 0, false, 1},
    {"YUV420ToRGB_P3R",
     [](const Args& a) { return vztiYUV420ToRGB_8u_P3R(a.srcs(), a.srcSteps(), a.dsts(), a.dstStep[0], a.size); },
     Lay::P3, Samp::s420, Lay::P3, kYuvInv, kRB, kRB, 0, false, 1},
    {"YUV422ToRGB_C2C3R",
     [](const Args& a) { return vztiYUV422ToRGB_8u_C2C3R(a.src0(), a.srcStep[0], a.dst0(), a.dstStep[0], a.size); },
     Lay::C2, Samp::s422, Lay::C3, kYuvInv, kRound, kRound, 0, false, 1},
    {"YUV422ToRGB_P3", [](const Args& a) { return vztiYUV422ToRGB_8u_P3(a.srcs(), a.dsts(), a.size); }, Lay::P3,
     Samp::s422, Lay::P3, kYuvInv, kRB, kRB, 0, true, 1},
    {"YUV422ToRGB_P3AC4R",
     [](const Args& a) { return vztiYUV422ToRGB_8u_P3AC4R(a.srcs(), a.srcSteps(), a.dst0(), a.dstStep[0], a.size); },
     Lay::P3, Samp::s422, Lay::C4, kYuvInv, kFloor, kFloor, 0, false, 1},
    {"YUV422ToRGB_P3C3", [](const Args& a) { return vztiYUV422ToRGB_8u_P3C3(a.srcs(), a.dst0(), a.size); }, Lay::P3,
     Samp::s422, Lay::C3, kYuvInv, kRB, kFloor, 0, true, 1},
    {"YUV422ToRGB_P3C3R",
     [](const Args& a) { return vztiYUV422ToRGB_8u_P3C3R(a.srcs(), a.srcSteps(), a.dst0(), a.dstStep[0], a.size); },
     Lay::P3, Samp::s422, Lay::C3, kYuvInv, kRB, kFloor, 0, false, 1},
    {"YUV422ToRGB_P3R",
     [](const Args& a) { return vztiYUV422ToRGB_8u_P3R(a.srcs(), a.srcSteps(), a.dsts(), a.dstStep[0], a.size); },
     Lay::P3, Samp::s422, Lay::P3, kYuvInv, kRB, kRB, 0, false, 1},
    {"YUVToRGB_AC4R",
     [](const Args& a) { return vztiYUVToRGB_8u_AC4R(a.src0(), a.srcStep[0], a.dst0(), a.dstStep[0], a.size); },
     Lay::AC4, Samp::s444, Lay::AC4, kYuvInv, kRB, kRB, 0, false, 1},
    {"YUVToRGB_C3C4R",
     [](const Args& a) {
         // This export takes alpha from its caller. The C4 entries without such an argument expect
         // 0 in byte 3.
         return vztiYUVToRGB_8u_C3C4R(a.src0(), a.srcStep[0], a.dst0(), a.dstStep[0], a.size, a.alpha);
     },
     Lay::C3, Samp::s444, Lay::C4, kYuvInv, kRound, kRound, 0xA7, false, 1},
    {"YUVToRGB_C3R",
     [](const Args& a) { return vztiYUVToRGB_8u_C3R(a.src0(), a.srcStep[0], a.dst0(), a.dstStep[0], a.size); },
     Lay::C3, Samp::s444, Lay::C3, kYuvInv, kB, kB, 0, false, 1},
    {"YUVToRGB_P3C3R",
     [](const Args& a) { return vztiYUVToRGB_8u_P3C3R(a.srcs(), a.srcStep[0], a.dst0(), a.dstStep[0], a.size); },
     Lay::P3, Samp::s444, Lay::C3, kYuvInvB, kRB, kRB, 0, false, 1},
    {"YUVToRGB_P3R",
     [](const Args& a) { return vztiYUVToRGB_8u_P3R(a.srcs(), a.srcStep[0], a.dsts(), a.dstStep[0], a.size); },
     Lay::P3, Samp::s444, Lay::P3, kYuvInvB, kRB, kRB, 0, false, 1},
};

// ---- one harness for both directions ------------------------------------------------

// What the harness needs of a case, whichever the direction.
struct Desc {
    // The shared tests use this view and need no knowledge of the rounding rules, which stay in
    // the case and go to the reference function.
    Call call;
    Lay src, dst;
    Samp srcSamp, dstSamp;
    bool whole;
    int minSize;
    u8 alpha;
    // True if the export takes an array of steps on that side, and so has a pointer that can be
    // nulled. Exports with one plain step have nothing to test there.
    bool srcStepArray, dstStepArray;
    bool forward;
};

Desc describe(const FwdCase& c) {
    // Step arrays exist in the region forms whose planes differ in size, that is planar and
    // subsampled. Planar 4:4:4 takes one step for its equal planes, and so does the planar RGB
    // source.
    return {c.call, c.src, c.dst, Samp::s444, c.samp, c.whole, 1, 0, false, !c.whole && planar(c.dst) && c.samp != Samp::s444,
            true};
}
Desc describe(const InvCase& c) {
    // The mirror of the forward case: here the source may be subsampled and the RGB destination is
    // s444.
    return {c.call,  c.src,     c.dst, c.samp, Samp::s444, c.whole, c.minSize, u8(c.alpha),
            !c.whole && planar(c.src) && c.samp != Samp::s444, false, false};
}

// Among the samplings, 4:2:0 alone drops an odd edge and reports it in the status; 4:2:2 converts
// odd widths in full.
bool rounds(Samp s) { return s == Samp::s420; }

struct Sz {
    int w, h;
};
// Covers 1-wide and 1-high images, odd and even sides, and areas on both sides of 256 pixels,
// where the contiguous 4:2:2 forms change their path: 16×15 is 240, 16×16 is 256.
const Sz kSizes[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 1}, {3, 3}, {4, 2},   {5, 3},  {6, 5},  {7, 4},
                     {8, 8}, {9, 2}, {16, 16}, {16, 15}, {17, 16}, {18, 15}, {33, 5}, {34, 9}, {40, 7}};

// Pixels whose luma sum L lies exactly on a multiple of 65536 or halfway
// between two, where the rounding constants of B − Y and R − Y decide the
// result, mixed with grays and saturated primaries.
const Rgb kPalette[] = {{0, 0, 0},     {255, 255, 255}, {128, 128, 128}, {255, 0, 0},    {0, 0, 255},
                        {0, 255, 0},   {3, 55, 187},    {28, 253, 194},  {235, 10, 69},  {16, 68, 200},
                        {58, 231, 40}, {221, 48, 239},  {209, 157, 25},  {254, 202, 70}, {191, 139, 7}};

// Fills an RGB source with palette pixels (alpha bytes random).
void fillPalette(Lay l, Planes& s, int w, int h, std::uint32_t seed) {
    // One random byte per pixel chooses the color, taken modulo the palette size. Exact halves are
    // rare in random pixels, so this is what exercises the rounding constants: (16, 68, 200) has L
    // = 67.5·65536 and (28, 253, 194) has L = 179·65536.
    const std::vector<u8> pick = vzt::test::randomBytes(std::size_t(w) * h, seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            setRgb(l, s, x, y, kPalette[pick[std::size_t(y) * w + x] % std::size(kPalette)]);
        }
}

// Runs one export over the sizes and compares it with the reference. The order matters: fill the
// source, fill the destination, copy it into Want, and only then make the call.
template <class Case, class Ref>
void runRandomImages(const Case& c, Ref reference) {
    const Desc d = describe(c);
    std::uint32_t seed = 1;
    for (const bool palette : {false, true})
    for (const Order order : {Order::topDown, Order::bottomUp}) {
        // A form without steps cannot be told that its rows run upwards.
        if (d.whole && order == Order::bottomUp) continue;
        for (const Sz sz : kSizes) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(sz.w) + "x" + std::to_string(sz.h) +
                         (order == Order::bottomUp ? " bottom-up" : "") + (palette ? " palette" : ""));
            // makePlanes uses one seed per plane, at most four, so steps of 10 keep the source and
            // destination contents apart.
            Planes src = makePlanes(shapes(d.src, d.srcSamp, sz.w, sz.h, true), order, d.whole, seed += 10);
            // The palette holds RGB colors, so an inverse case keeps its random YUV bytes and
            // simply gets a second set of images, as the seed runs on.
            if (palette && d.forward) fillPalette(d.src, src, sz.w, sz.h, seed);
            Planes dst = makePlanes(shapes(d.dst, d.dstSamp, sz.w, sz.h, false), order, d.whole, seed += 10);
            Want want(dst);
            Args a = argsFor(src, dst, {sz.w, sz.h});
            a.alpha = d.alpha;
            const VztStatus st = c.call(a);
            if (sz.w < d.minSize || sz.h < d.minSize) {
                // The reference is not run on a refused size, so the comparison below demands that
                // the destination is unchanged.
                EXPECT_EQ(st, vztStatusBadSize);
            } else {
                reference(c, src, want, sz.w, sz.h);
                // The lowest bit of w | h is set if either side is odd. A 4:2:0 export then
                // returns the rounded status but still converts the even part; for 1×1 that part
                // is empty.
                const bool odd = (sz.w | sz.h) & 1;
                EXPECT_EQ(st, rounds(d.srcSamp) || rounds(d.dstSamp) ? (odd ? vztStatusRegionRounded : vztStatusOk)
                                                                      : vztStatusOk);
            }
            EXPECT_TRUE(matches(dst, want));
        }
    }
}

// The check order: the image pointers, pointer arrays and step arrays (-8)
// before the size (-6), then the plane pointers inside the arrays (-8).
void checkStatuses(const Desc& d) {
    // Even sides, so that the unmodified call returns plain OK with 4:2:0 as well, and large
    // enough for a minimum size of 2.
    const int w = 4, h = 4;
    const Planes src = makePlanes(shapes(d.src, d.srcSamp, w, h, true), Order::topDown, d.whole, 3);
    Planes dst = makePlanes(shapes(d.dst, d.dstSamp, w, h, false), Order::topDown, d.whole, 4);
    std::vector<std::vector<u8>> before;
    for (std::size_t i = 0; i < dst.size(); ++i) before.push_back(dst[i].snapshot());
    const Args good = argsFor(src, dst, {w, h});

    auto call = [&](Args a) { return d.call(a); };
    // Works on a fresh copy of the good arguments, so one change never carries over into the next
    // check.
    auto with = [&](auto change) {
        Args a = good;
        change(a);
        return call(a);
    };
    // Combined with a null argument this makes two errors at once, and the status returned tells
    // which check comes first.
    auto zeroWidth = [](Args& a) { a.size.width = 0; };

    EXPECT_EQ(with([&](Args& a) { a.nullSrc = true, zeroWidth(a); }), vztStatusNullPointer);
    EXPECT_EQ(with([&](Args& a) { a.nullDst = true, zeroWidth(a); }), vztStatusNullPointer);
    if (d.srcStepArray) {
        EXPECT_EQ(with([&](Args& a) { a.nullSrcSteps = true, zeroWidth(a); }), vztStatusNullPointer);
    }
    if (d.dstStepArray) {
        EXPECT_EQ(with([&](Args& a) { a.nullDstSteps = true, zeroWidth(a); }), vztStatusNullPointer);
    }
    EXPECT_EQ(with(zeroWidth), vztStatusBadSize);
    EXPECT_EQ(with([](Args& a) { a.size.height = 0; }), vztStatusBadSize);
    EXPECT_EQ(with([](Args& a) { a.size.width = -3; }), vztStatusBadSize);
    EXPECT_EQ(with([](Args& a) { a.size.height = -1; }), vztStatusBadSize);
    if (d.minSize > 1) {
        EXPECT_EQ(with([](Args& a) { a.size.width = 1; }), vztStatusBadSize);
        EXPECT_EQ(with([](Args& a) { a.size.height = 1; }), vztStatusBadSize);
    }
    // For a packed image this is 0, since its single pointer has already been tested through
    // nullSrc or nullDst.
    const int srcPlanes = planar(d.src) ? int(src.size()) : 0, dstPlanes = planar(d.dst) ? int(dst.size()) : 0;
    for (int i = 0; i < srcPlanes; ++i) {
        // A null plane together with a zero height must report the size; the next line shows that
        // the null is caught once the size is good.
        EXPECT_EQ(with([&](Args& a) { a.src[i] = nullptr, a.size.height = 0; }), vztStatusBadSize) << "src " << i;
        EXPECT_EQ(with([&](Args& a) { a.src[i] = nullptr; }), vztStatusNullPointer) << "src " << i;
    }
    for (int i = 0; i < dstPlanes; ++i) {
        EXPECT_EQ(with([&](Args& a) { a.dst[i] = nullptr, a.size.height = 0; }), vztStatusBadSize) << "dst " << i;
        EXPECT_EQ(with([&](Args& a) { a.dst[i] = nullptr; }), vztStatusNullPointer) << "dst " << i;
    }
    // This must stay ahead of the good call, which writes to the destination. It shows that none
    // of the failing calls wrote anything.
    for (std::size_t i = 0; i < dst.size(); ++i) EXPECT_TRUE(dst[i].unchangedSince(before[i])) << "plane " << i;
    // Proves that the base arguments are valid, so the failures above came from the one change
    // each made.
    EXPECT_EQ(call(good), vztStatusOk);
}

class Forward : public ::testing::TestWithParam<FwdCase> {};
class Inverse : public ::testing::TestWithParam<InvCase> {};

TEST_P(Forward, RandomImagesMatchTheFormula) { runRandomImages(GetParam(), forwardReference); }
TEST_P(Inverse, RandomImagesMatchTheFormula) { runRandomImages(GetParam(), inverseReference); }
TEST_P(Forward, StatusesInCheckOrder) { checkStatuses(describe(GetParam())); }
TEST_P(Inverse, StatusesInCheckOrder) { checkStatuses(describe(GetParam())); }

// The entry name becomes part of the test name, so it has to be unique within its table and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Yuv, Forward, ::testing::ValuesIn(kForward),
                         [](const auto& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Yuv, Inverse, ::testing::ValuesIn(kInverse),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- fixed pixels, values worked by hand ----------------------------------------------

// Outputs of one RGB pixel for every rule: rounded and truncated Y; U, V of a
// lone pixel with k = 0x7fff and k = 0x8000; U, V of a uniform pair and block.
struct FwdPixel {
    // The expected values are stored, not computed by chromaOf, so an error in the reference
    // formulas would not pass here as well.
    Rgb in;
    int yRound, yTrunc, u7fff, v7fff, u8000, v8000, uPair, vPair, uQuad, vQuad;
};
const FwdPixel kFwdPixels[] = {
    {{0, 0, 0}, 0, 0, 128, 128, 128, 128, 128, 128, 128, 128},
    {{77, 77, 77}, 77, 77, 128, 128, 128, 128, 128, 128, 128, 128},
    {{255, 255, 255}, 255, 255, 128, 128, 128, 128, 128, 128, 128, 128},
    // L = 4996725: Y 76 either way, U 90, V saturated.
    {{255, 0, 0}, 76, 76, 90, 255, 90, 255, 90, 255, 90, 255},
    // L = 54.5·65536: B − Y = 132.5, R − Y = −51.5 exactly. The lone pixel's
    // constant decides (132 or 133, −52 or −51); a pair's sums 265 and −103
    // are exact; a block's 530 and −206 become 531 and −205 with k = 0x1ffff.
    {{3, 55, 187}, 55, 54, 192, 82, 193, 83, 193, 82, 193, 83},
};

// A uniform 3×2 image: one pair and a lone pixel per 4:2:2 row, one 4:2:0
// block with column 2 left alone.
TEST_P(Forward, FixedPixels) {
    const FwdCase& c = GetParam();
    const Desc d = describe(c);
    const int w = 3, h = 2;
    for (const FwdPixel& px : kFwdPixels) {
        SCOPED_TRACE(std::to_string(px.in.r) + "," + std::to_string(px.in.g) + "," + std::to_string(px.in.b));
        Planes src = makePlanes(shapes(c.src, Samp::s444, w, h, true), Order::topDown, c.whole, 5);
        // Uniform source: every pixel px.in (alpha bytes keep their random values).
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) setRgb(c.src, src, x, y, px.in);
        Planes dst = makePlanes(shapes(c.dst, c.samp, w, h, false), Order::topDown, c.whole, 6);
        Want want(dst);
        // −1 matches no column, so samplings other than 4:2:2 have no lone pixel.
        const int lone = c.samp == Samp::s422 ? 2 : -1;
        const int cols = c.samp == Samp::s420 ? 2 : 3;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < cols; ++x) {
                putY(c.dst, want, x, y, (x == lone ? c.loneTruncY : c.truncY) ? px.yTrunc : px.yRound);
                if (c.dst == Lay::P4) want.at(3, x, y) = src[0].at(4 * x + 3, y);
            }
        // Picks the stored column for a single pixel's constant. The 4:4:4 and lone-pixel
        // constants in kForward are 0x7fff or 0x8000; an entry with another value would need its
        // own column in FwdPixel.
        auto single = [&](int k, int& u, int& v) {
            u = k == 0x8000 ? px.u8000 : px.u7fff;
            v = k == 0x8000 ? px.v8000 : px.v7fff;
        };
        int u, v;
        for (int y = 0; y < h; ++y) {
            if (c.samp == Samp::s444) {
                single(c.k, u, v);
                for (int x = 0; x < w; ++x) putUV(c.dst, want, x, y, u, v);
            } else if (c.samp == Samp::s422) {
                // One column serves both pair constants, 0xffff and 0x8000, because the pair sums
                // of these pixels are whole numbers or, for red, scale to the same result.
                putUV(c.dst, want, 0, y, px.uPair, px.vPair);
                single(c.kLone, u, v);
                putUV(c.dst, want, 1, y, u, v, c.dst != Lay::C2);
            }
        }
        // The 3×2 image holds a single 2×2 block, so there is one U and one V.
        if (c.samp == Samp::s420) putUV(c.dst, want, 0, 0, px.uQuad, px.vQuad);
        const VztStatus st = d.call(argsFor(src, dst, {w, h}));
        // Width 3 is odd, so 4:2:0 reports rounding, while 4:2:2 and 4:4:4 convert the third
        // column and return OK.
        EXPECT_EQ(st, c.samp == Samp::s420 ? vztStatusRegionRounded : vztStatusOk);
        EXPECT_TRUE(matches(dst, want));
    }
}

// YUV (128, 140, 120): R, G, B are 118.88, 127.92 and 152.38 before rounding.
// A gray (v, 128, 128) gives v in every channel.
struct InvPixel {
    // Blue is 152 both ways, since 152.38 is below the half. Red and green are what tell the two
    // roundings apart.
    int y, u, v;
    Rgb floored, rounded;
};
const InvPixel kInvPixels[] = {
    {128, 140, 120, {118, 127, 152}, {119, 128, 152}},
    {0, 128, 128, {0, 0, 0}, {0, 0, 0}},
    {200, 128, 128, {200, 200, 200}, {200, 200, 200}},
    {255, 128, 128, {255, 255, 255}, {255, 255, 255}},
};

TEST_P(Inverse, FixedPixels) {
    const InvCase& c = GetParam();
    const Desc d = describe(c);
    const int w = 3, h = 2;
    for (const InvPixel& px : kInvPixels) {
        SCOPED_TRACE(std::to_string(px.y) + "," + std::to_string(px.u) + "," + std::to_string(px.v));
        Planes src = makePlanes(shapes(c.src, c.samp, w, h, true), Order::topDown, c.whole, 7);
        for (std::size_t i = 0; i < src.size(); ++i) {
            const GuardedPlane& p = src[i];
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.rowBytes(); ++x) {
                    // Maps a byte offset to its channel: 0 for Y, 1 for U, 2 for V, 3 for alpha.
                    // In packed 4:2:2 even bytes are Y, and odd ones alternate between U and V, so
                    // a 6-byte row reads Y U Y V Y U.
                    int ch = planar(c.src) ? int(i) : c.src == Lay::C2 ? (x % 2 == 0 ? 0 : x % 4 == 1 ? 1 : 2) : x % (c.src == Lay::C3 ? 3 : 4);
                    // The source alpha gets a value of its own, 0x3C, which should not reach the
                    // output: an AC4 destination keeps the byte it had.
                    src[i].at(x, y) = u8(ch == 0 ? px.y : ch == 1 ? px.u : ch == 2 ? px.v : 0x3C);
                }
        }
        Planes dst = makePlanes(shapes(c.dst, Samp::s444, w, h, false), Order::topDown, c.whole, 8);
        Want want(dst);
        const int cols = c.samp == Samp::s420 ? 2 : 3;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < cols; ++x) {
                // Column 2 is the lone pixel of a 3-wide 4:2:2 row. In 4:2:0 it is never reached,
                // as cols is 2.
                const Rnd k = c.samp == Samp::s422 && x == 2 ? c.kLone : c.k;
                // Each channel picks its value separately, so kRB expects (119, 127, 152) for the
                // first pixel.
                const Rgb p{k.r ? px.rounded.r : px.floored.r, k.g ? px.rounded.g : px.floored.g,
                            k.b ? px.rounded.b : px.floored.b};
                putRgb(c.dst, want, x, y, p, c.alpha);
            }
        Args a = argsFor(src, dst, {w, h});
        a.alpha = d.alpha;
        EXPECT_EQ(d.call(a), c.samp == Samp::s420 ? vztStatusRegionRounded : vztStatusOk);
        EXPECT_TRUE(matches(dst, want));
    }
}

// Packed 4:2:2 of width 1: Y and U only, V' = U', nothing rounded:
// (100, 129) gives 101.14, 99.02, 102.03.
TEST(YuvPacked422, WidthOneUsesUForV) {
    GuardedPlane src(2, 2), dst(3, 2);
    // With du = dv = 1 the results are 100 + 1.14, 100 − 0.394 − 0.581 and 100 + 2.03, all
    // floored.
    for (int y = 0; y < 2; ++y) src.at(0, y) = 100, src.at(1, y) = 129;
    ASSERT_EQ(vztiYUV422ToRGB_8u_C2C3R(src.data(), src.step(), dst.data(), dst.step(), {1, 2}), vztStatusOk);
    EXPECT_TRUE(vzt::test::planeEquals(dst, {101, 99, 102, 101, 99, 102}));
    EXPECT_TRUE(dst.guardsIntact());
}

// Width 3: the third pixel takes Y from byte 4, U from byte 5 and the V of
// the previous pair from byte 3, rounded like the pairs.
TEST(YuvPacked422, LonePixelBorrowsThePreviousV) {
    GuardedPlane src(6, 1), dst(9, 1);
    src.load({0, 128, 0, 128, 128, 140});  // pair: V 128; lone: Y 128, U 140
    // The two V values give different results: with 128 in place of 120, red would be 128 and not
    // 119.
    src.at(3, 0) = 120;                    // V of the pair, also the lone pixel's
    ASSERT_EQ(vztiYUV422ToRGB_8u_C2C3R(src.data(), src.step(), dst.data(), dst.step(), {3, 1}), vztStatusOk);
    // These are the rounded values of (128, 140, 120). Flooring would give 118 and 127, so the
    // first two also show that the lone pixel is rounded.
    EXPECT_EQ(dst.at(6, 0), 119);
    EXPECT_EQ(dst.at(7, 0), 128);
    EXPECT_EQ(dst.at(8, 0), 152);
}

// A source step of 0 converts the first row again for every row.
TEST(YuvSteps, ZeroSourceStepRepeatsTheFirstRow) {
    // The source has a single row, so a function that moved on by the row width would read outside
    // it.
    GuardedPlane src(6, 1), dst(6, 3);
    src.load({255, 0, 0, 3, 55, 187});
    ASSERT_EQ(vztiRGBToYUV_8u_C3R(src.data(), 0, dst.data(), dst.step(), {2, 3}), vztStatusOk);
    EXPECT_TRUE(vzt::test::planeEquals(dst, {76, 90, 255, 55, 192, 82, 76, 90, 255, 55, 192, 82, 76, 90, 255, 55, 192, 82}));
    EXPECT_TRUE(dst.guardsIntact());
}

// A destination step of 0 writes every row over the same bytes: the last
// row's conversion is what stays. Forward (k = 0x7fff): (255, 0, 0) gives
// 76, 90, 255 and (3, 55, 187) gives 55, 192, 82. Inverse (R, G floored, B
// rounded): (128, 140, 120) gives 118, 127, 152 and (200, 128, 128) gives 200s.
TEST(YuvSteps, ZeroDestinationStepKeepsTheLastRow) {
    struct Case {
        const char* name;
        // The forward and the inverse export share this signature, so both fit in one table.
        VztStatus (*call)(const u8*, int, u8*, int, VztiRegionSize);
        std::vector<u8> src, want;
    };
    // Each pair of rows is also run in reverse. A function that kept the first row, or went from
    // bottom to top, would give the other color.
    const Case cases[] = {
        {"RGBToYUV_C3R", vztiRGBToYUV_8u_C3R, {255, 0, 0, 3, 55, 187}, {55, 192, 82}},
        {"RGBToYUV_C3R reversed", vztiRGBToYUV_8u_C3R, {3, 55, 187, 255, 0, 0}, {76, 90, 255}},
        {"YUVToRGB_C3R", vztiYUVToRGB_8u_C3R, {128, 140, 120, 200, 128, 128}, {200, 200, 200}},
        {"YUVToRGB_C3R reversed", vztiYUVToRGB_8u_C3R, {200, 128, 128, 128, 140, 120}, {118, 127, 152}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The destination is one row high, so a second row written anywhere else would hit the
        // guard.
        GuardedPlane src(3, 2), dst(3, 1);
        src.load(c.src);
        ASSERT_EQ(c.call(src.data(), src.step(), dst.data(), 0, {1, 2}), vztStatusOk);
        EXPECT_TRUE(vzt::test::planeEquals(dst, c.want));
        EXPECT_TRUE(dst.guardsIntact());
    }
}

// The contiguous 4:2:2 forms convert an even-width image of at least 256
// pixels as one long row and smaller or odd-width images row by row; either
// way they give the bytes of their region forms. 16×16 and 18×15 (270
// pixels, not a multiple of 8) take the long row, 16×15, 14×18 and 17×16
// the rows.
TEST(YuvWholeImage422, MatchesTheRegionFormAroundTheThreshold) {
    struct Pair {
        const char* whole;
        const char* region;
        bool forward;
    };
    const Pair pairs[] = {{"RGBToYUV422_C3P3", "RGBToYUV422_C3P3R", true},
                          {"RGBToYUV422_P3", "RGBToYUV422_P3R", true},
                          {"YUV422ToRGB_P3", "YUV422ToRGB_P3R", false},
                          {"YUV422ToRGB_P3C3", "YUV422ToRGB_P3C3R", false}};
    // Looks an entry up by name in both tables, so the layouts and calls are not repeated here.
    // Renaming a table entry means changing the pairs above too.
    auto find = [](const char* name) -> Desc {
        for (const FwdCase& c : kForward)
            if (std::string(c.name) == name) return describe(c);
        for (const InvCase& c : kInverse)
            if (std::string(c.name) == name) return describe(c);
        ADD_FAILURE() << name;
        return {};
    };
    const Sz sizes[] = {{16, 16}, {18, 15}, {16, 15}, {14, 18}, {17, 16}};
    for (const Pair& p : pairs)
        for (const Sz sz : sizes) {
            SCOPED_TRACE(std::string(p.whole) + " " + std::to_string(sz.w) + "x" + std::to_string(sz.h));
            const Desc whole = find(p.whole), region = find(p.region);
            const auto srcShapes = shapes(whole.src, whole.srcSamp, sz.w, sz.h, true);
            const auto dstShapes = shapes(whole.dst, whole.dstSamp, sz.w, sz.h, false);
            // Both sources use seed 11, because the comparison needs the same pixels on both
            // sides. They differ in row order and padding, which the region form must handle
            // through its steps.
            const Planes srcW = makePlanes(srcShapes, Order::topDown, true, 11);
            const Planes srcR = makePlanes(srcShapes, Order::bottomUp, false, 11);
            // The destinations start with different random bytes, so a byte skipped by both
            // functions would most likely show up as a difference.
            Planes dstW = makePlanes(dstShapes, Order::topDown, true, 12);
            Planes dstR = makePlanes(dstShapes, Order::bottomUp, false, 13);
            // Plain OK is right for 17×16 as well, since 4:2:2 does not round odd widths.
            ASSERT_EQ(whole.call(argsFor(srcW, dstW, {sz.w, sz.h})), vztStatusOk);
            ASSERT_EQ(region.call(argsFor(srcR, dstR, {sz.w, sz.h})), vztStatusOk);
            for (std::size_t i = 0; i < dstW.size(); ++i) {
                EXPECT_TRUE(vzt::test::planesEqual(dstW[i], dstR[i])) << "plane " << i;
                EXPECT_TRUE(dstW[i].guardsIntact()) << "plane " << i;
            }
        }
}

}  // namespace
