// Sampling and layout conversions through the shared library. Every export
// is a row of a table (source and destination layout, the chroma index rule
// of its family, its size rule); the expected images come from a model of
// the layouts and the index rules written here: which source sample each
// destination sample copies. Hand-worked fixtures pin the rules on a few
// exports, with a distinct value in every source byte.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "support/plane_set.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;

enum class Sub { s422, s420, s411 };
// C2 keeps everything in one plane at two bytes per pixel, P3 has one plane per component, and P2
// has a luma plane and a plane of interleaved chroma pairs.
enum class Kind { C2, P3, P2 };
enum Comp { Cb = 0, Cr = 1 };

// One side of a conversion. Packed: the byte offsets of Y0, Cb and Cr in a
// four-byte group. Planes: the plane holding Cb (the other holds Cr). Pairs:
// the byte of a pair holding Cb.
struct SideDesc {
    Kind kind;
    Sub sub;
    // Packed layouts use all three. For planes and pairs a alone counts, and the accessors of
    // Image don't read b and c. The second luma byte of a packed group isn't stored, since it lies
    // two bytes after a.
    int a = 0, b = 0, c = 0;
};
constexpr SideDesc c2YCbCr{Kind::C2, Sub::s422, 0, 1, 3};
constexpr SideDesc c2YCrCb{Kind::C2, Sub::s422, 0, 3, 1};
// Luma sits on the odd bytes here, so a group reads Cb Y0 Cr Y1; in the two layouts above, chroma
// has the odd bytes.
constexpr SideDesc c2CbYCr{Kind::C2, Sub::s422, 1, 0, 2};
// Here a is a plane index, 1 or 2 because plane 0 is luma, and Image::c finds Cr at 3 - a. In p2
// it is a byte index, 0 or 1, with Cr at 1 - a.
constexpr SideDesc p3(Sub s, bool cbFirst) { return {Kind::P3, s, cbFirst ? 1 : 2}; }
constexpr SideDesc p2(Sub s, bool cbFirst) { return {Kind::P2, s, cbFirst ? 0 : 1}; }

// Counts whole units: 7 pixels give 1 chroma column in 4:1:1 and 3 in the other samplings, where
// chromaAlloc makes room for 2 and 4. The model loops over these counts, while the planes are
// sized by the Alloc functions.
int chromaCols(Sub s, int w) { return s == Sub::s411 ? w / 4 : w / 2; }
int chromaRows(Sub s, int h) { return s == Sub::s420 ? h / 2 : h; }
// Plane sizes for a region w × h; chroma planes are given room for a
// partial unit so that the remainder can be seen untouched.
int chromaAlloc(Sub s, int w) { return s == Sub::s411 ? (w + 3) / 4 : (w + 1) / 2; }
int chromaAllocRows(Sub s, int h) { return s == Sub::s420 ? (h + 1) / 2 : h; }

struct Image : vzt::test::PlaneSet {
    SideDesc d;

    Image(SideDesc desc, int w, int h, Order order, int padding = 13) : d(desc) {
        // Negative sizes become 0, so no plane is requested with a negative width or height.
        const int hh = h > 0 ? h : 0, ww = w > 0 ? w : 0;
        const int cw = chromaAlloc(d.sub, ww), ch = chromaAllocRows(d.sub, hh);
        if (d.kind == Kind::C2) {
            add(2 * ww, hh, order, padding);
        } else {
            // Luma must be added first and chroma after it, because y and c address the planes by
            // position.
            add(ww, hh, order, padding);
            if (d.kind == Kind::P3) {
                add(cw, ch, order, padding);
                add(cw, ch, order, padding);
            } else {
                add(2 * cw, ch, order, padding);
            }
        }
    }
    // Byte addresses of the samples, from the layout descriptions.
    std::uint8_t& y(int r, int x) {
        // With a = 1, pixel 3 of a packed row is byte 7.
        return d.kind == Kind::C2 ? planes[0]->at(2 * x + d.a, r) : planes[0]->at(x, r);
    }
    std::uint8_t& c(Comp k, int i, int j) {
        switch (d.kind) {
            // A packed row has one four-byte group per chroma column: in the YCbCr order column 1
            // has Cb at byte 5 and Cr at byte 7. A reference is returned, so the model reads the
            // source and writes the expected image through the same accessor.
            case Kind::C2: return planes[0]->at(4 * j + (k == Cb ? d.b : d.c), i);
            case Kind::P3: return planes[k == Cb ? d.a : 3 - d.a]->at(j, i);
            default: return planes[1]->at(2 * j + (k == Cb ? d.a : 1 - d.a), i);
        }
    }
    // Every byte a distinct value as far as 8 bits go, changing from plane to plane.
    void fillDistinct(int seed) {
        // Steps of 7 run through all 256 byte values before one repeats, because 7 is odd, and v
        // carries on from plane to plane. A sample taken from the wrong place shows as a wrong
        // value unless the two bytes are a multiple of 256 apart.
        int v = seed;
        for (auto& p : planes)
            for (int r = 0; r < p->height(); ++r)
                for (int x = 0; x < p->rowBytes(); ++x) p->at(x, r) = static_cast<std::uint8_t>(v++ * 7 + 3);
    }
};

using Args = vzt::test::PlaneArgs;

// The destination chroma sample (i, j) copies source sample rule(i, j).
struct Index {
    int i, j;
};
// The indices count chroma samples, not pixels, and take no account of the order of Cb and Cr,
// which Image::c handles. The last return relies on the tests before it: of the conversions in the
// table, 4:2:0 to 4:2:2 is the one left over.
Index rule(Sub from, Sub to, int i, int j) {
    if (from == to) return {i, j};
    if (from == Sub::s422 && to == Sub::s420) return {2 * i, j};              // upper row of the pair
    if (from == Sub::s422 && to == Sub::s411) return {i, 2 * j};              // first pixel pair of four
    if (from == Sub::s411 && to == Sub::s422) return {i, j / 2};              // both pairs of the group
    // 4:1:1 has half the columns and twice the rows of 4:2:0, so the samples are rearranged and
    // none is dropped: destination row 0 takes (0, 0), (1, 0), (0, 1), (1, 1) in its first four
    // columns.
    if (from == Sub::s411 && to == Sub::s420) return {2 * i + j % 2, j / 2};  // rows 2i and 2i+1 interleaved
    // Inverse of the line above. Destination (1, 2) comes from 4:2:0 sample (0, 5), and the rule
    // above filled (0, 5) from (1, 2). RoundTrip411To420To411 depends on the two staying inverse.
    if (from == Sub::s420 && to == Sub::s411) return {i / 2, 2 * j + i % 2};
    return {i / 2, j};  // 4:2:0 to 4:2:2
}

// With both, a width or height below its minimum is refused. With widthOnly the height isn't
// tested, so a height of 0 or less succeeds and writes nothing. With twoStage a size that isn't
// positive is refused after the source pointers and the arrays but before the destination plane
// pointers, and the minimum is tested last.
enum class SizeTest { both, widthOnly, twoStage };

struct Export {
    const char* name;
    SideDesc src, dst;
    SizeTest test;
    // The smallest accepted size. minH is 0 in the widthOnly rows, so a test that needs a real row
    // has to raise it to 1.
    int minW, minH;
    // Hides the signature of the export, so the tests can drive the whole table through one form
    // of call.
    std::function<VztStatus(Args&, Args&, VztiRegionSize)> call;
};
// GoogleTest picks this up for its messages; without it, the parameter would be printed as raw
// bytes.
void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

// Callers of the eight argument patterns.
using FnC2C2 = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
using FnC2P3 = VztStatus (*)(const Vzt8u*, int, Vzt8u* const[3], const int[3], VztiRegionSize);
using FnC2P2 = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
using FnP3C2 = VztStatus (*)(const Vzt8u* const[3], const int[3], Vzt8u*, int, VztiRegionSize);
using FnP3P3 = VztStatus (*)(const Vzt8u* const[3], const int[3], Vzt8u* const[3], const int[3], VztiRegionSize);
using FnP3P2 = VztStatus (*)(const Vzt8u* const[3], const int[3], Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
using FnP2P3 = VztStatus (*)(const Vzt8u*, int, const Vzt8u*, int, Vzt8u* const[3], const int[3], VztiRegionSize);
using FnP2C2 = VztStatus (*)(const Vzt8u*, int, const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);

// Null-able arguments: a test may clear any of them.
struct Nulls {
    // An index of -1 clears nothing; other values count the planes of that side from 0.
    int srcPtr = -1, dstPtr = -1;  // plane pointer index to clear
    bool srcArray = false, dstArray = false, srcSteps = false, dstSteps = false;
};
// The wrappers below read this when they are called, not when the table is built. It affects
// whichever export is called next, so it must be reset before a call that expects valid arguments.
Nulls gNulls;  // set by the null-pointer test around one call

const Vzt8u* const* srcArr(Args& a) {
    // This clears the entry in the Args object itself and it stays null after the call, so the
    // object can't be used again for another case. NullPointersBeforeSize builds new Args each
    // time. srcP and dstP leave their Args unchanged.
    if (gNulls.srcPtr >= 0) a.in[gNulls.srcPtr] = nullptr;
    return gNulls.srcArray ? nullptr : a.in;
}
Vzt8u* const* dstArr(Args& a) {
    if (gNulls.dstPtr >= 0) a.out[gNulls.dstPtr] = nullptr;
    return gNulls.dstArray ? nullptr : a.out;
}
const int* srcSteps(Args& a) { return gNulls.srcSteps ? nullptr : a.step; }
const int* dstSteps(Args& a) { return gNulls.dstSteps ? nullptr : a.step; }
const Vzt8u* srcP(Args& a, int k) { return gNulls.srcPtr == k ? nullptr : a.in[k]; }
Vzt8u* dstP(Args& a, int k) { return gNulls.dstPtr == k ? nullptr : a.out[k]; }

// One overload per signature. The type of the function passed in selects the overload, so a table
// row doesn't have to name its argument pattern.
std::function<VztStatus(Args&, Args&, VztiRegionSize)> caller(FnC2C2 f) {
    return [f](Args& s, Args& d, VztiRegionSize r) { return f(srcP(s, 0), s.step[0], dstP(d, 0), d.step[0], r); };
}
std::function<VztStatus(Args&, Args&, VztiRegionSize)> caller(FnC2P3 f) {
    return [f](Args& s, Args& d, VztiRegionSize r) { return f(srcP(s, 0), s.step[0], dstArr(d), dstSteps(d), r); };
}
std::function<VztStatus(Args&, Args&, VztiRegionSize)> caller(FnC2P2 f) {
    return [f](Args& s, Args& d, VztiRegionSize r) {
        return f(srcP(s, 0), s.step[0], dstP(d, 0), d.step[0], dstP(d, 1), d.step[1], r);
    };
}
std::function<VztStatus(Args&, Args&, VztiRegionSize)> caller(FnP3C2 f) {
    return [f](Args& s, Args& d, VztiRegionSize r) { return f(srcArr(s), srcSteps(s), dstP(d, 0), d.step[0], r); };
}
std::function<VztStatus(Args&, Args&, VztiRegionSize)> caller(FnP3P3 f) {
    return [f](Args& s, Args& d, VztiRegionSize r) { return f(srcArr(s), srcSteps(s), dstArr(d), dstSteps(d), r); };
}
std::function<VztStatus(Args&, Args&, VztiRegionSize)> caller(FnP3P2 f) {
    return [f](Args& s, Args& d, VztiRegionSize r) {
        return f(srcArr(s), srcSteps(s), dstP(d, 0), d.step[0], dstP(d, 1), d.step[1], r);
    };
}
// A two-plane side passes luma and pairs as separate pointers and steps. It therefore goes through
// srcP or dstP and has no array that could be cleared.
std::function<VztStatus(Args&, Args&, VztiRegionSize)> caller(FnP2P3 f) {
    return [f](Args& s, Args& d, VztiRegionSize r) {
        return f(srcP(s, 0), s.step[0], srcP(s, 1), s.step[1], dstArr(d), dstSteps(d), r);
    };
}
std::function<VztStatus(Args&, Args&, VztiRegionSize)> caller(FnP2C2 f) {
    return [f](Args& s, Args& d, VztiRegionSize r) {
        return f(srcP(s, 0), s.step[0], srcP(s, 1), s.step[1], dstP(d, 0), d.step[0], r);
    };
}

constexpr Sub s422 = Sub::s422, s420 = Sub::s420, s411 = Sub::s411;
// Values for the cbFirst parameter of p3 and p2: they tell which chroma plane, or which byte of a
// pair, comes first.
constexpr bool cbcr = true, crcb = false;
constexpr SizeTest both = SizeTest::both, widthOnly = SizeTest::widthOnly;

// The name is used twice: as text for the test name, and as the function whose type selects the
// caller overload. The last three arguments become test, minW and minH.
#define E(name, src, dst, test, w, h) Export{#name, src, dst, test, w, h, caller(name)}
// The minimums follow the samplings. The width is 4 where 4:1:1 takes part and 2 elsewhere; the
// height is 2 where 4:2:0 takes part, 1 for the other exports that test it and 0 for those that
// don't. The tests derive their sizes and expected statuses from these columns, so a wrong entry
// shows up as a failing test.
const Export kExports[] = {
    // 4:2:2 repacking
    E(vztiCbYCr422ToYCbCr422_8u_C2R, c2CbYCr, c2YCbCr, both, 2, 1),
    E(vztiCbYCr422ToYCbCr422_8u_C2P3R, c2CbYCr, p3(s422, cbcr), both, 2, 1),
    E(vztiYCbCr422ToCbYCr422_8u_C2R, c2YCbCr, c2CbYCr, both, 2, 1),
    E(vztiYCbCr422ToCbYCr422_8u_P3C2R, p3(s422, cbcr), c2CbYCr, both, 2, 1),
    E(vztiYCbCr422ToYCrCb422_8u_C2R, c2YCbCr, c2YCrCb, widthOnly, 2, 0),
    E(vztiYCbCr422ToYCrCb422_8u_P3C2R, p3(s422, cbcr), c2YCrCb, widthOnly, 2, 0),
    E(vztiYCbCr422_8u_C2P3R, c2YCbCr, p3(s422, cbcr), both, 2, 1),
    E(vztiYCbCr422_8u_P3C2R, p3(s422, cbcr), c2YCbCr, both, 2, 1),
    E(vztiYCrCb422ToYCbCr422_8u_C2P3R, c2YCrCb, p3(s422, cbcr), both, 2, 1),
    // 4:2:2 to 4:2:0
    E(vztiCbYCr422ToYCbCr420_8u_C2P2R, c2CbYCr, p2(s420, cbcr), both, 2, 2),
    E(vztiCbYCr422ToYCbCr420_8u_C2P3R, c2CbYCr, p3(s420, cbcr), both, 2, 2),
    E(vztiCbYCr422ToYCrCb420_8u_C2P3R, c2CbYCr, p3(s420, crcb), both, 2, 2),
    E(vztiYCbCr422ToYCbCr420_8u_C2P2R, c2YCbCr, p2(s420, cbcr), both, 2, 2),
    E(vztiYCbCr422ToYCbCr420_8u_C2P3R, c2YCbCr, p3(s420, cbcr), both, 2, 2),
    E(vztiYCbCr422ToYCbCr420_8u_P3P2R, p3(s422, cbcr), p2(s420, cbcr), both, 2, 2),
    E(vztiYCbCr422ToYCbCr420_8u_P3R, p3(s422, cbcr), p3(s420, cbcr), both, 2, 2),
    E(vztiYCbCr422ToYCrCb420_8u_C2P2R, c2YCbCr, p2(s420, crcb), both, 2, 2),
    E(vztiYCbCr422ToYCrCb420_8u_C2P3R, c2YCbCr, p3(s420, crcb), both, 2, 2),
    E(vztiYCrCb422ToYCbCr420_8u_C2P3R, c2YCrCb, p3(s420, cbcr), both, 2, 2),
    // 4:2:2 to 4:1:1
    E(vztiCbYCr422ToYCbCr411_8u_C2P3R, c2CbYCr, p3(s411, cbcr), widthOnly, 4, 0),
    E(vztiYCbCr422ToYCbCr411_8u_C2P2R, c2YCbCr, p2(s411, cbcr), widthOnly, 4, 0),
    E(vztiYCbCr422ToYCbCr411_8u_C2P3R, c2YCbCr, p3(s411, cbcr), both, 4, 1),
    E(vztiYCbCr422ToYCbCr411_8u_P3P2R, p3(s422, cbcr), p2(s411, cbcr), widthOnly, 4, 0),
    E(vztiYCbCr422ToYCbCr411_8u_P3R, p3(s422, cbcr), p3(s411, cbcr), widthOnly, 4, 0),
    E(vztiYCrCb422ToYCbCr411_8u_C2P3R, c2YCrCb, p3(s411, cbcr), widthOnly, 4, 0),
    // 4:1:1 to 4:2:2
    E(vztiYCbCr411ToYCbCr422_8u_P2C2R, p2(s411, cbcr), c2YCbCr, widthOnly, 4, 0),
    E(vztiYCbCr411ToYCbCr422_8u_P2P3R, p2(s411, cbcr), p3(s422, cbcr), widthOnly, 4, 0),
    E(vztiYCbCr411ToYCbCr422_8u_P3C2R, p3(s411, cbcr), c2YCbCr, widthOnly, 4, 0),
    E(vztiYCbCr411ToYCbCr422_8u_P3R, p3(s411, cbcr), p3(s422, cbcr), widthOnly, 4, 0),
    E(vztiYCbCr411ToYCrCb422_8u_P3C2R, p3(s411, cbcr), c2YCrCb, widthOnly, 4, 0),
    E(vztiYCbCr411ToYCrCb422_8u_P3R, p3(s411, cbcr), p3(s422, crcb), widthOnly, 4, 0),
    // 4:1:1 between layouts
    E(vztiYCbCr411_8u_P2P3R, p2(s411, cbcr), p3(s411, cbcr), widthOnly, 4, 0),
    E(vztiYCbCr411_8u_P3P2R, p3(s411, cbcr), p2(s411, cbcr), widthOnly, 4, 0),
    // 4:1:1 and 4:2:0 rearranged
    E(vztiYCbCr411ToYCbCr420_8u_P2P3R, p2(s411, cbcr), p3(s420, cbcr), both, 4, 2),
    E(vztiYCbCr411ToYCbCr420_8u_P3P2R, p3(s411, cbcr), p2(s420, cbcr), both, 4, 2),
    E(vztiYCbCr411ToYCbCr420_8u_P3R, p3(s411, cbcr), p3(s420, cbcr), both, 4, 2),
    E(vztiYCbCr411ToYCrCb420_8u_P2P3R, p2(s411, cbcr), p3(s420, crcb), both, 4, 2),
    E(vztiYCbCr420ToYCbCr411_8u_P2P3R, p2(s420, cbcr), p3(s411, cbcr), both, 4, 2),
    E(vztiYCbCr420ToYCbCr411_8u_P3P2R, p3(s420, cbcr), p2(s411, cbcr), both, 4, 2),
    E(vztiYCrCb420ToYCbCr411_8u_P3P2R, p3(s420, crcb), p2(s411, cbcr), both, 4, 2),
    // 4:2:0 to 4:2:2
    E(vztiYCbCr420ToCbYCr422_8u_P2C2R, p2(s420, cbcr), c2CbYCr, both, 2, 2),
    E(vztiYCbCr420ToYCbCr422_8u_P2C2R, p2(s420, cbcr), c2YCbCr, both, 2, 2),
    E(vztiYCbCr420ToYCbCr422_8u_P2P3R, p2(s420, cbcr), p3(s422, cbcr), both, 2, 2),
    E(vztiYCbCr420ToYCbCr422_8u_P3R, p3(s420, cbcr), p3(s422, cbcr), both, 2, 2),
    E(vztiYCrCb420ToCbYCr422_8u_P3C2R, p3(s420, crcb), c2CbYCr, both, 2, 2),
    E(vztiYCrCb420ToYCbCr422_8u_P3C2R, p3(s420, crcb), c2YCbCr, both, 2, 2),
    E(vztiYCrCb420ToYCbCr422_8u_P3R, p3(s420, crcb), p3(s422, cbcr), both, 2, 2),
    // 4:2:0 between layouts; the first keeps the pair order in its planes
    E(vztiYCbCr420ToYCrCb420_8u_P2P3R, p2(s420, cbcr), p3(s420, cbcr), SizeTest::twoStage, 2, 2),
    E(vztiYCbCr420_8u_P2P3R, p2(s420, cbcr), p3(s420, cbcr), both, 2, 2),
    E(vztiYCbCr420_8u_P3P2R, p3(s420, cbcr), p2(s420, cbcr), both, 2, 2),
    E(vztiYCrCb420ToYCbCr420_8u_P3P2R, p3(s420, crcb), p2(s420, cbcr), both, 2, 2),
};
#undef E

// The expected destination: the prior destination with the converted
// region written by the model.
void expect(const Export& e, Image& src, Image& want, int w, int h) {
    const bool with411 = e.src.sub == s411 || e.dst.sub == s411;
    const bool with420 = e.src.sub == s420 || e.dst.sub == s420;
    // Incomplete units are left out. Width 7 converts 4 pixels if 4:1:1 is on either side and 6
    // otherwise; height 5 converts 4 rows if 4:2:0 takes part. Whatever lies beyond keeps the
    // destination's earlier bytes, so an export that writes there fails the comparison.
    const int W = with411 ? w / 4 * 4 : w / 2 * 2;
    const int H = with420 ? h / 2 * 2 : h;
    for (int r = 0; r < H; ++r)
        for (int x = 0; x < W; ++x) want.y(r, x) = src.y(r, x);
    // The loops run over destination samples, so a source sample may be used twice, as in 4:1:1 to
    // 4:2:2, or not at all, as in 4:2:2 to 4:1:1.
    for (int i = 0; i < chromaRows(e.dst.sub, H); ++i)
        for (int j = 0; j < chromaCols(e.dst.sub, W); ++j) {
            const Index s = rule(e.src.sub, e.dst.sub, i, j);
            for (Comp k : {Cb, Cr}) want.c(k, i, j) = src.c(k, s.i, s.j);
        }
}

class Sampling : public ::testing::TestWithParam<Export> {};

// Runs one conversion of w × h and compares the whole destination (the
// remainder included) with the model.
::testing::AssertionResult runCase(const Export& e, int w, int h, Order so, Order dOrder, bool distinct,
                                   int srcPadding = 13, int dstPadding = 13) {
    Image src(e.src, w, h, so, srcPadding), dst(e.dst, w, h, dOrder, dstPadding), want(e.dst, w, h, dOrder, dstPadding);
    if (distinct) {
        src.fillDistinct(1);
        // The two seeds are 100 apart, so where both sides have the same layout, bytes at the same
        // position start out different and a missing copy is seen.
        dst.fillDistinct(101);
    } else {
        src.fillRandom(w * 131 + h);
        dst.fillRandom(w * 7 + h * 3 + 5);
    }
    // Has to come before expect and before the call: want needs the destination's starting bytes,
    // of which the model then replaces the converted region.
    want.copyFrom(dst);
    expect(e, src, want, w, h);
    Args sa(src), da(dst);
    const VztStatus st = e.call(sa, da, {w, h});
    if (st != vztStatusOk) return ::testing::AssertionFailure() << "status " << st << " at " << w << "x" << h;
    if (auto r = dst.equals(want); !r) return r << " at " << w << "x" << h;
    return ::testing::AssertionSuccess();
}

TEST_P(Sampling, MinimalAndOddSizesWithDistinctValues) {
    const Export& e = GetParam();
    // A minimum of 0 would start the loop with a region that has no rows, where nothing is
    // converted.
    const int mh = e.minH > 0 ? e.minH : 1;
    // Four widths in a row cover each remainder modulo 4, and three heights cover both parities.
    // With a minimum of 4 × 2, widths 4 to 7 convert 4 pixels each and heights 2 and 3 convert 2
    // rows each.
    for (int w = e.minW; w < e.minW + 4; ++w)
        for (int h = mh; h < mh + 3; ++h) EXPECT_TRUE(runCase(e, w, h, Order::topDown, Order::topDown, true));
}

TEST_P(Sampling, WideRowsBothOrders) {
    const Export& e = GetParam();
    const Order orders[] = {Order::topDown, Order::bottomUp};
    // Widths just below, at and just above 32, larger even ones and odd ones. Height 5 leaves one
    // row over wherever 4:2:0 takes part.
    for (int w : {31, 32, 33, 64, 70, 97, 131})
        for (int h : {4, 5})
            for (Order so : orders)
                for (Order dOrder : orders) EXPECT_TRUE(runCase(e, w, h, so, dOrder, false)) << w << "x" << h;
}

// Rows without padding, which the conversions may take as one long row: on
// both sides, on one side only, and with a size whose remainder breaks the
// contiguity of the converted rows.
TEST_P(Sampling, RowsWithoutPadding) {
    const Export& e = GetParam();
    // 32, 64 and 100 leave no remainder, 66 leaves two pixels over where 4:1:1 takes part, and 67
    // leaves some over in each export.
    for (int w : {32, 64, 66, 67, 100})
        for (int h : {1, 2, 4, 7})
            for (auto [sp, dp] : {std::pair{0, 0}, std::pair{0, 13}, std::pair{13, 0}}) {
                // Exports with 4:2:0 refuse height 1, and runCase counts a status other than
                // vztStatusOk as a failure.
                if (h < e.minH) continue;
                EXPECT_TRUE(runCase(e, w, h, Order::topDown, Order::topDown, false, sp, dp)) << sp << " " << dp;
                EXPECT_TRUE(runCase(e, w, h, Order::bottomUp, Order::topDown, false, sp, dp)) << sp << " " << dp;
            }
}

// Steps are not tested: a source step of 0 reads its first row for every row
// of the region. The model sees the same image as one whose rows all equal
// that first row.
TEST_P(Sampling, ZeroSourceStepsReadTheFirstRowForEveryRow) {
    const Export& e = GetParam();
    for (auto [w, h] : {std::pair{e.minW + 1, 4}, std::pair{37, 5}, std::pair{70, 3}}) {
        Image src(e.src, w, h, Order::topDown), dst(e.dst, w, h, Order::bottomUp), want(e.dst, w, h, Order::bottomUp);
        src.fillRandom(w + 17 * h);
        // The model reads the stored rows and knows nothing of steps, so the image has to hold
        // what the export will see with a step of 0.
        for (auto& p : src.planes)
            for (int r = 1; r < p->height(); ++r)
                for (int x = 0; x < p->rowBytes(); ++x) p->at(x, r) = p->at(x, 0);
        dst.fillRandom(w * 5 + h);
        want.copyFrom(dst);
        expect(e, src, want, w, h);
        Args sa(src), da(dst);
        // Clears the steps of the source side alone. The destination keeps its own steps, as its
        // rows must still be written separately.
        for (int& s : sa.step) s = 0;
        EXPECT_EQ(e.call(sa, da, {w, h}), vztStatusOk) << w << "x" << h;
        EXPECT_TRUE(dst.equals(want)) << w << "x" << h;
    }
}

TEST_P(Sampling, SizeBelowMinimumWritesNothing) {
    const Export& e = GetParam();
    struct Case {
        int w, h;
        VztStatus st;
    };
    // Height 8 is acceptable to each export, so the width alone decides these three results.
    std::vector<Case> cases = {{e.minW - 1, 8, vztStatusBadSize}, {0, 8, vztStatusBadSize}, {-3, 8, vztStatusBadSize}};
    if (e.test == widthOnly) {
        // The height is not tested: nothing to convert, status 0.
        cases.insert(cases.end(), {{e.minW, 0, vztStatusOk}, {e.minW, -1, vztStatusOk}, {e.minW - 1, -1, vztStatusBadSize}});
    } else {
        cases.insert(cases.end(), {{e.minW, e.minH - 1, vztStatusBadSize}, {e.minW, 0, vztStatusBadSize},
                                   {e.minW, -5, vztStatusBadSize}});
    }
    for (const Case& c : cases) {
        // The planes are 16 × 8 whatever size is asked for, so a write near the start of a plane
        // would land inside it and show against the snapshot.
        Image src(e.src, 16, 8, Order::topDown), dst(e.dst, 16, 8, Order::topDown);
        src.fillRandom(3);
        dst.fillRandom(4);
        const auto snap = dst.snapshots();
        Args sa(src), da(dst);
        EXPECT_EQ(e.call(sa, da, {c.w, c.h}), c.st) << c.w << "x" << c.h;
        EXPECT_TRUE(dst.unchangedSince(snap)) << c.w << "x" << c.h;
    }
}

// Every pointer, pointer array and step array, cleared one at a time, gives
// -8 before the size is looked at (the size here is also bad, except in the
// two-stage export where a positive size is tested between the arrays and
// the plane pointers).
TEST_P(Sampling, NullPointersBeforeSize) {
    const Export& e = GetParam();
    std::vector<Nulls> all;
    // The number of plane pointers the signature takes on that side; a P2 side has two, luma and
    // pairs.
    const int nSrc = e.src.kind == Kind::C2 ? 1 : e.src.kind == Kind::P3 ? 3 : 2;
    const int nDst = e.dst.kind == Kind::C2 ? 1 : e.dst.kind == Kind::P3 ? 3 : 2;
    for (int k = 0; k < nSrc; ++k) all.push_back(Nulls{.srcPtr = k});
    for (int k = 0; k < nDst; ++k) all.push_back(Nulls{.dstPtr = k});
    // Arrays occur in the P3 signatures alone. With another layout these flags would clear
    // nothing, and the call with the good size would succeed instead of failing.
    if (e.src.kind == Kind::P3) {
        all.push_back(Nulls{.srcArray = true});
        all.push_back(Nulls{.srcSteps = true});
    }
    if (e.dst.kind == Kind::P3) {
        all.push_back(Nulls{.dstArray = true});
        all.push_back(Nulls{.dstSteps = true});
    }
    for (const Nulls& n : all) {
        // A good size, one below the minimum width and one without rows, so the null pointer has
        // to be reported whether or not the size is acceptable.
        for (VztiRegionSize size : {VztiRegionSize{16, 8}, VztiRegionSize{e.minW - 1, 1}, VztiRegionSize{1, 0}}) {
            Image src(e.src, 16, 8, Order::topDown), dst(e.dst, 16, 8, Order::topDown);
            src.fillRandom(3);
            dst.fillRandom(4);
            const auto snap = dst.snapshots();
            Args sa(src), da(dst);
            gNulls = n;
            const VztStatus st = e.call(sa, da, size);
            // Reset straight after the call, so that later cases and tests get their real
            // arguments.
            gNulls = Nulls{};
            VztStatus want = vztStatusNullPointer;
            const bool planePointer = n.dstPtr >= 0;
            // Source pointers and arrays are tested ahead of the size even in the two-stage
            // export, so the exception is limited to destination planes. Of the three sizes, 1 × 0
            // alone has a height that isn't positive; 1 × 1 is below the minimum but still reports
            // the null pointer.
            if (e.test == SizeTest::twoStage && planePointer && size.height <= 0) want = vztStatusBadSize;
            EXPECT_EQ(st, want) << "src ptr " << n.srcPtr << " dst ptr " << n.dstPtr << " arrays " << n.srcArray
                                << n.dstArray << n.srcSteps << n.dstSteps << " size " << size.width << "x"
                                << size.height;
            EXPECT_TRUE(dst.unchangedSince(snap));
        }
    }
}

// Adding 4 skips the vzti prefix that the names in the table share.
INSTANTIATE_TEST_SUITE_P(AllExports, Sampling, ::testing::ValuesIn(kExports),
                         [](const ::testing::TestParamInfo<Export>& i) { return std::string(i.param.name + 4); });

// ---------------------------------------------------------------------------
// Hand-worked fixtures.

std::vector<std::uint8_t> seq(int n, int start) {
    std::vector<std::uint8_t> v(n);
    // Values wrap past 255. The fixtures stay well below that, so the bytes within a sequence are
    // distinct.
    for (int i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(start + i);
    return v;
}

TEST(SamplingFixture, RepackingOddWidthLeavesTheFifthPixel) {
    // Width 5: two pairs reordered, the last two bytes of each row kept.
    GuardedPlane src(10, 2), dst(10, 2);
    src.load(seq(20, 1));
    // The source holds 1 to 20, so 0xEE can't have come from it and marks bytes left alone.
    dst.fill(0xEE);
    EXPECT_EQ(vztiYCbCr422ToCbYCr422_8u_C2R(src.data(), src.step(), dst.data(), dst.step(), {5, 2}), vztStatusOk);
    EXPECT_TRUE(vzt::test::planeEquals(dst, {2, 1, 4, 3, 6, 5, 8, 7, 0xEE, 0xEE,  //
                                             12, 11, 14, 13, 16, 15, 18, 17, 0xEE, 0xEE}));
    EXPECT_TRUE(dst.guardsIntact());
}

TEST(SamplingFixture, YCbCrToYCrCbSwapsChromaInPlaceOfTheGroup) {
    GuardedPlane src(8, 1), dst(8, 1);
    src.load(seq(8, 10));  // Y0 Cb Y1 Cr | Y2 Cb Y3 Cr
    EXPECT_EQ(vztiYCbCr422ToYCrCb422_8u_C2R(src.data(), src.step(), dst.data(), dst.step(), {4, 1}), vztStatusOk);
    // Bytes 1 and 3 of a group change places and luma stays: 10 11 12 13 becomes 10 13 12 11.
    EXPECT_TRUE(vzt::test::planeEquals(dst, {10, 13, 12, 11, 14, 17, 16, 15}));
}

TEST(SamplingFixture, To420TakesTheUpperRowsChroma) {
    // 4 × 3 planes 4:2:2 to 4:2:0: luma rows 0 and 1, chroma row 0 from 4:2:2 row 0; row 2 untouched.
    GuardedPlane y(4, 3), cb(2, 3), cr(2, 3), dy(4, 3), dcb(2, 2), dcr(2, 2);
    y.load(seq(12, 1));
    cb.load(seq(6, 50));
    cr.load(seq(6, 80));
    dy.fill(0xEE);
    dcb.fill(0xEE);
    dcr.fill(0xEE);
    const Vzt8u* s[3] = {y.data(), cb.data(), cr.data()};
    const int ss[3] = {y.step(), cb.step(), cr.step()};
    Vzt8u* d[3] = {dy.data(), dcb.data(), dcr.data()};
    const int ds[3] = {dy.step(), dcb.step(), dcr.step()};
    EXPECT_EQ(vztiYCbCr422ToYCbCr420_8u_P3R(s, ss, d, ds, {4, 3}), vztStatusOk);
    EXPECT_TRUE(vzt::test::planeEquals(dy, {1, 2, 3, 4, 5, 6, 7, 8, 0xEE, 0xEE, 0xEE, 0xEE}));
    // The second source row, 52 and 53, is dropped and not averaged in, which would have given
    // other values.
    EXPECT_TRUE(vzt::test::planeEquals(dcb, {50, 51, 0xEE, 0xEE}));
    EXPECT_TRUE(vzt::test::planeEquals(dcr, {80, 81, 0xEE, 0xEE}));
}

TEST(SamplingFixture, To411TakesTheFirstPairOfFour) {
    // Width 7: four pixels converted with Cb, Cr of pixels 0–1; three pixels ignored.
    GuardedPlane src(14, 1), dy(7, 1), dcb(2, 1), dcr(2, 1);
    src.load(seq(14, 1));  // Y0=1 Cb=2 Y1=3 Cr=4 Y2=5 Cb=6 Y3=7 Cr=8 ...
    dy.fill(0xEE);
    dcb.fill(0xEE);
    dcr.fill(0xEE);
    Vzt8u* d[3] = {dy.data(), dcb.data(), dcr.data()};
    const int ds[3] = {dy.step(), dcb.step(), dcr.step()};
    EXPECT_EQ(vztiYCbCr422ToYCbCr411_8u_C2P3R(src.data(), src.step(), d, ds, {7, 1}), vztStatusOk);
    EXPECT_TRUE(vzt::test::planeEquals(dy, {1, 3, 5, 7, 0xEE, 0xEE, 0xEE}));
    // Pixels 2 and 3 have Cb 6 and Cr 8 in the source; these are discarded, not averaged with 2
    // and 4.
    EXPECT_TRUE(vzt::test::planeEquals(dcb, {2, 0xEE}));
    EXPECT_TRUE(vzt::test::planeEquals(dcr, {4, 0xEE}));
    // This export tests its height, unlike the other 4:2:2 to 4:1:1 rows of the table, so 8 × 0 is
    // refused.
    EXPECT_EQ(vztiYCbCr422ToYCbCr411_8u_C2P3R(src.data(), src.step(), d, ds, {8, 0}), vztStatusBadSize);
}

TEST(SamplingFixture, From411RepeatsChromaOverBothPairs) {
    GuardedPlane y(8, 1), pairs(4, 1), dst(16, 1);
    y.load(seq(8, 1));
    // Cb 100 and Cr 200 belong to pixels 0 to 3, and 101 and 201 to pixels 4 to 7.
    pairs.load({100, 200, 101, 201});
    EXPECT_EQ(vztiYCbCr411ToYCbCr422_8u_P2C2R(y.data(), y.step(), pairs.data(), pairs.step(), dst.data(), dst.step(),
                                              {8, 1}),
              vztStatusOk);
    EXPECT_TRUE(vzt::test::planeEquals(dst, {1, 100, 2, 200, 3, 100, 4, 200, 5, 101, 6, 201, 7, 101, 8, 201}));
    // The height isn't tested here, so a region without rows is a success.
    EXPECT_EQ(vztiYCbCr411ToYCbCr422_8u_P2C2R(y.data(), y.step(), pairs.data(), pairs.step(), dst.data(), dst.step(),
                                              {8, 0}),
              vztStatusOk);
}

TEST(SamplingFixture, From411To420InterleavesRowPairs) {
    // 8 × 2: 4:1:1 Cb rows {10, 11} and {20, 21} become the 4:2:0 row {10, 20, 11, 21}.
    GuardedPlane y(8, 2), cb(2, 2), cr(2, 2), dy(8, 2), dc(8, 1);
    y.load(seq(16, 1));
    cb.load({10, 11, 20, 21});
    cr.load({30, 31, 40, 41});
    const Vzt8u* s[3] = {y.data(), cb.data(), cr.data()};
    const int ss[3] = {y.step(), cb.step(), cr.step()};
    EXPECT_EQ(vztiYCbCr411ToYCbCr420_8u_P3P2R(s, ss, dy.data(), dy.step(), dc.data(), dc.step(), {8, 2}), vztStatusOk);
    EXPECT_TRUE(vzt::test::planeEquals(dy, seq(16, 1)));
    // Pairs of Cb and Cr: destination column 1 comes from source row 1, column 0, which is Cb 20
    // with Cr 40.
    EXPECT_TRUE(vzt::test::planeEquals(dc, {10, 30, 20, 40, 11, 31, 21, 41}));
}

TEST(SamplingFixture, RoundTrip411To420To411) {
    const int w = 13, h = 7;  // converted: 12 × 6
    GuardedPlane y(w, h), cb(4, h), cr(4, h);
    y.fillRandom(1);
    cb.fillRandom(2);
    cr.fillRandom(3);
    // Chroma sizes are rounded up: 13 × 7 gets 7 × 4 samples in 4:2:0 and 4 columns in 4:1:1,
    // which makes 8 bytes in a row of pairs.
    GuardedPlane y4(w, h), cb4(7, 4), cr4(7, 4), y2(w, h), pc(8, h), y1(w, h), cb1(4, h), cr1(4, h);
    const Vzt8u* s[3] = {y.data(), cb.data(), cr.data()};
    const int ss[3] = {y.step(), cb.step(), cr.step()};
    Vzt8u* m[3] = {y4.data(), cb4.data(), cr4.data()};
    const int ms[3] = {y4.step(), cb4.step(), cr4.step()};
    ASSERT_EQ(vztiYCbCr411ToYCbCr420_8u_P3R(s, ss, m, ms, {w, h}), vztStatusOk);
    const Vzt8u* mc[3] = {y4.data(), cb4.data(), cr4.data()};
    // The second and third steps go through the pair layout, so the trip also checks that Cb and
    // Cr are interleaved and separated in the same order.
    ASSERT_EQ(vztiYCbCr420ToYCbCr411_8u_P3P2R(mc, ms, y2.data(), y2.step(), pc.data(), pc.step(), {w, h}), vztStatusOk);
    Vzt8u* o[3] = {y1.data(), cb1.data(), cr1.data()};
    const int os[3] = {y1.step(), cb1.step(), cr1.step()};
    ASSERT_EQ(vztiYCbCr411_8u_P2P3R(y2.data(), y2.step(), pc.data(), pc.step(), o, os, {w, h}), vztStatusOk);
    // Just the converted 12 × 6 pixels and their 3 chroma columns are compared. They must return
    // exactly, since both sampling rules only move samples.
    for (int r = 0; r < 6; ++r) {
        for (int x = 0; x < 12; ++x) EXPECT_EQ(y1.at(x, r), y.at(x, r));
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(cb1.at(j, r), cb.at(j, r));
            EXPECT_EQ(cr1.at(j, r), cr.at(j, r));
        }
    }
}

TEST(SamplingFixture, TwoStageCheckOrder) {
    GuardedPlane y(4, 2), c(4, 1), dy(4, 2), dcb(2, 1), dcr(2, 1);
    // The null luma pointer stays in place for the next four calls, so the status tells which test
    // comes first.
    Vzt8u* d[3] = {nullptr, dcb.data(), dcr.data()};
    const int ds[3] = {dy.step(), dcb.step(), dcr.step()};
    EXPECT_EQ(vztiYCbCr420ToYCrCb420_8u_P2P3R(y.data(), y.step(), c.data(), c.step(), d, ds, {0, 2}), vztStatusBadSize);
    // Same arguments as the call before, but this export tests its pointers ahead of the size.
    EXPECT_EQ(vztiYCbCr420_8u_P2P3R(y.data(), y.step(), c.data(), c.step(), d, ds, {0, 2}), vztStatusNullPointer);
    // 1 × 1 is positive and passes the first size test, so the null plane pointer is found before
    // the minimum size is applied.
    EXPECT_EQ(vztiYCbCr420ToYCrCb420_8u_P2P3R(y.data(), y.step(), c.data(), c.step(), d, ds, {1, 1}),
              vztStatusNullPointer);
    // A null source pointer is reported even with width 0, so it is tested before the first size
    // test.
    EXPECT_EQ(vztiYCbCr420ToYCrCb420_8u_P2P3R(nullptr, y.step(), c.data(), c.step(), d, ds, {0, 2}),
              vztStatusNullPointer);
    d[0] = dy.data();
    // With the pointers valid, width 1 gets as far as the minimum size test and is refused there.
    EXPECT_EQ(vztiYCbCr420ToYCrCb420_8u_P2P3R(y.data(), y.step(), c.data(), c.step(), d, ds, {1, 2}), vztStatusBadSize);
    // Plane 1 receives the first byte of every pair.
    y.load(seq(8, 1));
    c.load({50, 60, 51, 61});
    EXPECT_EQ(vztiYCbCr420ToYCrCb420_8u_P2P3R(y.data(), y.step(), c.data(), c.step(), d, ds, {4, 2}), vztStatusOk);
    // The pairs (50, 60) and (51, 61) are split by position, so the first bytes go to plane 1 and
    // the second bytes to plane 2.
    EXPECT_TRUE(vzt::test::planeEquals(dcb, {50, 51}));
    EXPECT_TRUE(vzt::test::planeEquals(dcr, {60, 61}));
}

TEST(SamplingFixture, NullStepArray) {
    GuardedPlane src(8, 2), dy(4, 2), dcb(2, 2), dcr(2, 2);
    Vzt8u* d[3] = {dy.data(), dcb.data(), dcr.data()};
    // The other arguments are valid and 4 × 2 is an accepted size, so the missing step array alone
    // causes the status.
    EXPECT_EQ(vztiYCbCr422_8u_C2P3R(src.data(), src.step(), d, nullptr, {4, 2}), vztStatusNullPointer);
}

}  // namespace
