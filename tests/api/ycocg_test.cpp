// YCoCg and YCoCg-R through the library: stated pixels, random and extreme
// images against the formulas written here, the saturating 16-bit and 8-bit
// forms, lossless YCoCg-R round trips, check orders, guards, negative steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;
using ll = long long;

// offset is ycocg with 128 added to the chroma for 8-bit planes; revExact keeps the lifting steps
// at full width; revMod16 wraps the results to 16 bits.
enum class Xf { ycocg, offset, revExact, revMod16 };

// --- the formulas, written independently of the library ------------------------

ll floorDiv(ll v, ll d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }
ll clampTo(ll v, ll lo, ll hi) { return v < lo ? lo : v > hi ? hi : v; }
// Reduces to the signed 16-bit value congruent to v modulo 65536. The % operator takes the sign of
// its left side, hence the second addition and modulo: -32769 stays -32769, plus 65536 is 32767,
// while 40000 becomes -25536.
ll wrap16(ll v) {
    const ll m = ((v % 65536) + 65536) % 65536;
    return m >= 32768 ? m - 65536 : m;
}

struct Three {
    ll v[3];
};

// Y, Co, Cg as stored in planes of qBytes bytes (1: 8-bit with offset chroma).
Three forwardRef(Xf xf, int qBytes, ll r, ll g, ll b) {
    ll y, co, cg;
    switch (xf) {
        case Xf::ycocg:
        case Xf::offset:
            // Adding half the divisor before a floor rounds to nearest with ties upward. Red 255
            // gives Y = 257 / 4 = 64, Co = 256 / 2 = 128 and Cg = -253 / 4 = -64; truncating the
            // last would give -63.
            y = floorDiv(r + 2 * g + b + 2, 4);
            co = floorDiv(r - b + 1, 2);
            cg = floorDiv(2 * g - r - b + 2, 4);
            // One-sided limit: 8-bit input gives chroma from -127 to 128, so adding 128 can reach
            // 256 but not fall below 1.
            if (xf == Xf::offset) return {{y, std::min<ll>(co + 128, 255), std::min<ll>(cg + 128, 255)}};
            // With 16-bit input Co and Cg can reach 32768, one past the type; with 8-bit input
            // this limit has no effect.
            if (qBytes == 2) return {{clampTo(y, -32768, 32767), clampTo(co, -32768, 32767), clampTo(cg, -32768, 32767)}};
            return {{y, co, cg}};
        // Lifting: the inverse rebuilds t from stored values, so the loss of each floor cancels.
        // The full difference needs one more bit than the input, which the wider plane type holds.
        // Green 255 gives Co 0, t 0, Cg 255 and Y 127.
        case Xf::revExact: {
            co = r - b;
            const ll t = b + floorDiv(co, 2);
            cg = g - t;
            return {{t + floorDiv(cg, 2), co, cg}};
        }
        // Wraps after every step so the halvings work on the very values that are stored; the
        // inverse halves the same stored Co and Cg and thus undoes them modulo 65536.
        case Xf::revMod16: {
            co = wrap16(r - b);
            const ll t = wrap16(b + floorDiv(co, 2));
            cg = wrap16(g - t);
            return {{wrap16(t + floorDiv(cg, 2)), co, cg}};
        }
    }
    return {};
}

// R, G, B as stored in packed elements of pBytes bytes.
Three inverseRef(Xf xf, int pBytes, ll y, ll co, ll cg) {
    ll r, g, b;
    if (xf == Xf::offset) {
        // The 128 in Co and Cg cancels for R, counts once for G and twice for B, hence 0, -128 and
        // +256.
        r = y + co - cg;
        g = y + cg - 128;
        b = y - co - cg + 256;
    } else if (xf == Xf::ycocg) {
        r = y + co - cg;
        g = y + cg;
        b = y - co - cg;
    } else {
        // The lifting steps in reverse order. R is built from the full-width B, so a later clamp
        // of B must not feed into it.
        const ll t = y - floorDiv(cg, 2);
        g = cg + t;
        b = t - floorDiv(co, 2);
        r = b + co;
    }
    // One wrap at the end is enough: the halved values are the inputs themselves, and the other
    // steps are sums, which stay congruent modulo 65536.
    if (xf == Xf::revMod16) return {{wrap16(r), wrap16(g), wrap16(b)}};
    if (pBytes == 1) return {{clampTo(r, 0, 255), clampTo(g, 0, 255), clampTo(b, 0, 255)}};
    return {{clampTo(r, -32768, 32767), clampTo(g, -32768, 32767), clampTo(b, -32768, 32767)}};
}

// --- the exports, type-erased ------------------------------------------------------

using FwdCall = VztStatus (*)(const void*, int, void* const[3], int, VztiRegionSize);
using InvCall = VztStatus (*)(const void* const[3], int, void*, int, VztiRegionSize, ll alpha);

// Turns a typed export into a plain function with one erased signature. The export is a template
// argument, so no state is needed and forms of different element types fit in one table.
template <class P, class Q, VztStatus (*F)(const P*, int, Q* const[3], int, VztiRegionSize)>
VztStatus fwdThunk(const void* s, int ss, void* const d[3], int ds, VztiRegionSize r) {
    // A null array has to go through as null, because reading d[0] would dereference it. Null
    // entries inside the array survive the casts below.
    if (d == nullptr) return F(static_cast<const P*>(s), ss, nullptr, ds, r);
    Q* const q[3] = {static_cast<Q*>(d[0]), static_cast<Q*>(d[1]), static_cast<Q*>(d[2])};
    return F(static_cast<const P*>(s), ss, q, ds, r);
}
template <class Q, class P, VztStatus (*F)(const Q* const[3], int, P*, int, VztiRegionSize)>
VztStatus invThunk3(const void* const s[3], int ss, void* d, int ds, VztiRegionSize r, ll) {
    if (s == nullptr) return F(nullptr, ss, static_cast<P*>(d), ds, r);
    const Q* const q[3] = {static_cast<const Q*>(s[0]), static_cast<const Q*>(s[1]), static_cast<const Q*>(s[2])};
    return F(q, ss, static_cast<P*>(d), ds, r);
}
template <class Q, class P, VztStatus (*F)(const Q* const[3], int, P*, int, VztiRegionSize, P)>
VztStatus invThunk4(const void* const s[3], int ss, void* d, int ds, VztiRegionSize r, ll alpha) {
    if (s == nullptr) return F(nullptr, ss, static_cast<P*>(d), ds, r, static_cast<P>(alpha));
    const Q* const q[3] = {static_cast<const Q*>(s[0]), static_cast<const Q*>(s[1]), static_cast<const Q*>(s[2])};
    return F(q, ss, static_cast<P*>(d), ds, r, static_cast<P>(alpha));
}

// Describes one export for the table-driven tests. The tests tell the direction by whether fwd is
// null, so exactly one of fwd and inv may be set.
struct Form {
    const char* name;
    int pBytes, qBytes, elems;  // packed element size, plane element size, elements per packed pixel
    bool rgb;                   // channel order R, G, B (else B, G, R)
    Xf xf;
    // Whether a width or height below 1 returns vztStatusBadSize; if false the call is expected to
    // return vztStatusOk and leave the destination alone.
    bool sizeTest;
    FwdCall fwd;  // one of fwd / inv
    InvCall inv;
};

// These macros fill the last two fields, fwd and inv, so they have to stand last in an entry. Type
// arguments go source first: packed then plane for FWD, plane then packed for INV3 and INV4.
#define FWD(fn, P, Q) fwdThunk<P, Q, fn>, nullptr
#define INV3(fn, Q, P) nullptr, invThunk3<Q, P, fn>
#define INV4(fn, Q, P) nullptr, invThunk4<Q, P, fn>

// The Rev forms from 32-bit planes are listed as revMod16 although the matching forward forms are
// revExact: the inverse wraps to 16 bits, and planes made from 16-bit pixels still give the
// original. Names must be unique, as they become test names.
const Form kForms[] = {
    {"BGRToYCoCg_8u16s_C3P3R", 1, 2, 3, false, Xf::ycocg, true, FWD(vztiBGRToYCoCg_8u16s_C3P3R, Vzt8u, Vzt16s)},
    {"BGRToYCoCg_8u16s_C4P3R", 1, 2, 4, false, Xf::ycocg, true, FWD(vztiBGRToYCoCg_8u16s_C4P3R, Vzt8u, Vzt16s)},
    {"BGRToYCoCg_Rev_8u16s_C3P3R", 1, 2, 3, false, Xf::revExact, true,
     FWD(vztiBGRToYCoCg_Rev_8u16s_C3P3R, Vzt8u, Vzt16s)},
    {"BGRToYCoCg_Rev_8u16s_C4P3R", 1, 2, 4, false, Xf::revExact, true,
     FWD(vztiBGRToYCoCg_Rev_8u16s_C4P3R, Vzt8u, Vzt16s)},
    {"RGBToYCoCg_8u_C3P3R", 1, 1, 3, true, Xf::offset, true, FWD(vztiRGBToYCoCg_8u_C3P3R, Vzt8u, Vzt8u)},
    {"SBGRToYCoCg_16s32s_C3P3R", 2, 4, 3, false, Xf::ycocg, true, FWD(vztiSBGRToYCoCg_16s32s_C3P3R, Vzt16s, Vzt32s)},
    {"SBGRToYCoCg_16s32s_C4P3R", 2, 4, 4, false, Xf::ycocg, false, FWD(vztiSBGRToYCoCg_16s32s_C4P3R, Vzt16s, Vzt32s)},
    {"SBGRToYCoCg_16s_C3P3R", 2, 2, 3, false, Xf::ycocg, true, FWD(vztiSBGRToYCoCg_16s_C3P3R, Vzt16s, Vzt16s)},
    {"SBGRToYCoCg_16s_C4P3R", 2, 2, 4, false, Xf::ycocg, true, FWD(vztiSBGRToYCoCg_16s_C4P3R, Vzt16s, Vzt16s)},
    {"SBGRToYCoCg_Rev_16s32s_C3P3R", 2, 4, 3, false, Xf::revExact, true,
     FWD(vztiSBGRToYCoCg_Rev_16s32s_C3P3R, Vzt16s, Vzt32s)},
    {"SBGRToYCoCg_Rev_16s32s_C4P3R", 2, 4, 4, false, Xf::revExact, false,
     FWD(vztiSBGRToYCoCg_Rev_16s32s_C4P3R, Vzt16s, Vzt32s)},
    {"SBGRToYCoCg_Rev_16s_C3P3R", 2, 2, 3, false, Xf::revMod16, false,
     FWD(vztiSBGRToYCoCg_Rev_16s_C3P3R, Vzt16s, Vzt16s)},
    {"SBGRToYCoCg_Rev_16s_C4P3R", 2, 2, 4, false, Xf::revMod16, false,
     FWD(vztiSBGRToYCoCg_Rev_16s_C4P3R, Vzt16s, Vzt16s)},
    {"YCoCgToBGR_16s8u_P3C3R", 1, 2, 3, false, Xf::ycocg, false, INV3(vztiYCoCgToBGR_16s8u_P3C3R, Vzt16s, Vzt8u)},
    {"YCoCgToBGR_16s8u_P3C4R", 1, 2, 4, false, Xf::ycocg, false, INV4(vztiYCoCgToBGR_16s8u_P3C4R, Vzt16s, Vzt8u)},
    {"YCoCgToBGR_Rev_16s8u_P3C3R", 1, 2, 3, false, Xf::revExact, false,
     INV3(vztiYCoCgToBGR_Rev_16s8u_P3C3R, Vzt16s, Vzt8u)},
    {"YCoCgToBGR_Rev_16s8u_P3C4R", 1, 2, 4, false, Xf::revExact, false,
     INV4(vztiYCoCgToBGR_Rev_16s8u_P3C4R, Vzt16s, Vzt8u)},
    {"YCoCgToRGB_8u_P3C3R", 1, 1, 3, true, Xf::offset, false, INV3(vztiYCoCgToRGB_8u_P3C3R, Vzt8u, Vzt8u)},
    {"YCoCgToSBGR_16s_P3C3R", 2, 2, 3, false, Xf::ycocg, false, INV3(vztiYCoCgToSBGR_16s_P3C3R, Vzt16s, Vzt16s)},
    {"YCoCgToSBGR_16s_P3C4R", 2, 2, 4, false, Xf::ycocg, true, INV4(vztiYCoCgToSBGR_16s_P3C4R, Vzt16s, Vzt16s)},
    {"YCoCgToSBGR_32s16s_P3C3R", 2, 4, 3, false, Xf::ycocg, true, INV3(vztiYCoCgToSBGR_32s16s_P3C3R, Vzt32s, Vzt16s)},
    {"YCoCgToSBGR_32s16s_P3C4R", 2, 4, 4, false, Xf::ycocg, true, INV4(vztiYCoCgToSBGR_32s16s_P3C4R, Vzt32s, Vzt16s)},
    {"YCoCgToSBGR_Rev_16s_P3C3R", 2, 2, 3, false, Xf::revMod16, false,
     INV3(vztiYCoCgToSBGR_Rev_16s_P3C3R, Vzt16s, Vzt16s)},
    {"YCoCgToSBGR_Rev_16s_P3C4R", 2, 2, 4, false, Xf::revMod16, false,
     INV4(vztiYCoCgToSBGR_Rev_16s_P3C4R, Vzt16s, Vzt16s)},
    {"YCoCgToSBGR_Rev_32s16s_P3C3R", 2, 4, 3, false, Xf::revMod16, false,
     INV3(vztiYCoCgToSBGR_Rev_32s16s_P3C3R, Vzt32s, Vzt16s)},
    {"YCoCgToSBGR_Rev_32s16s_P3C4R", 2, 4, 4, false, Xf::revMod16, false,
     INV4(vztiYCoCgToSBGR_Rev_32s16s_P3C4R, Vzt32s, Vzt16s)},
};

#undef FWD
#undef INV3
#undef INV4

// Element access at any byte address; 1-byte elements are unsigned, wider ones signed.
ll getElem(const std::uint8_t* p, int bytes) {
    switch (bytes) {
        case 1: return *p;
        case 2: { std::int16_t v; std::memcpy(&v, p, 2); return v; }
        default: { std::int32_t v; std::memcpy(&v, p, 4); return v; }
    }
}
void setElem(std::uint8_t* p, int bytes, ll v) {
    if (bytes == 1) { *p = static_cast<std::uint8_t>(v); return; }
    if (bytes == 2) { const auto t = static_cast<std::int16_t>(v); std::memcpy(p, &t, 2); return; }
    const auto t = static_cast<std::int32_t>(v);
    std::memcpy(p, &t, 4);
}

// One call's images: the packed side (plane 0 of `packed`) and three planes.
struct Images {
    // A reference, so the Form has to outlive this object; test parameters and entries of kForms
    // do.
    const Form& f;
    // Members are initialised in declaration order, and packed is sized from f, w and h, so these
    // have to stay above it.
    int w, h;
    GuardedPlane packed;
    std::vector<GuardedPlane> planes;
    Images(const Form& form, int width, int height, Order order)
        : f(form), w(width), h(height), packed(std::max(w, 1) * f.elems * f.pBytes, std::max(h, 1), order) {
        for (int i = 0; i < 3; ++i) planes.emplace_back(std::max(w, 1) * f.qBytes, std::max(h, 1), order);
        src().fillRandom(std::uint32_t(31 * w + h));
        for (int i = 0; i < 3; ++i) {
            // Destinations get a constant byte and sources random bytes, so unwritten output shows
            // up as a mismatch.
            if (f.fwd) planes[i].fill(0x3C);
        }
        if (f.inv) packed.fill(0x3C);
        if (f.inv)
            for (int i = 0; i < 3; ++i) planes[i].fillRandom(std::uint32_t(17 * w + h + i));
    }
    GuardedPlane& src() { return f.fwd ? packed : planes[0]; }
    // Colour k (0 R, 1 G, 2 B) of packed pixel x.
    std::uint8_t* colour(int x, int y, int k) {
        // In B, G, R order R is element 2 and B element 0; index 3 is not reached for k from 0 to
        // 2, so matches addresses alpha itself.
        const int e = f.rgb ? k : 2 - k;
        return packed.row(y) + (x * f.elems + e) * f.pBytes;
    }
    std::uint8_t* plane(int i, int x, int y) { return planes[i].row(y) + x * f.qBytes; }
    // The region is separate from w and h so that a test can pass an empty or negative one over
    // real buffers. One step serves all three planes, which holds because the constructor builds
    // them alike.
    VztStatus run(VztiRegionSize roi, ll alpha = 0) {
        if (f.fwd) {
            void* const d[3] = {planes[0].data(), planes[1].data(), planes[2].data()};
            return f.fwd(packed.data(), packed.step(), d, planes[0].step(), roi);
        }
        const void* const s[3] = {planes[0].data(), planes[1].data(), planes[2].data()};
        return f.inv(s, planes[0].step(), packed.data(), packed.step(), roi, alpha);
    }
    // 0x55 must agree with the default alpha of matches; run with just a region passes 0 instead.
    VztStatus run() { return run({w, h}, 0x55); }
    // Every pixel against the formula; alpha (inverse C4) or untouched bytes.
    ::testing::AssertionResult matches(ll alpha = 0x55) {
        // Has to follow run, and recomputes the expected values from the source buffers, which
        // must still hold the input. Returns at the first mismatch, with its position.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Three want, got;
                if (f.fwd) {
                    want = forwardRef(f.xf, f.qBytes, getElem(colour(x, y, 0), f.pBytes),
                                      getElem(colour(x, y, 1), f.pBytes), getElem(colour(x, y, 2), f.pBytes));
                    for (int i = 0; i < 3; ++i) got.v[i] = getElem(plane(i, x, y), f.qBytes);
                } else {
                    want = inverseRef(f.xf, f.pBytes, getElem(plane(0, x, y), f.qBytes),
                                      getElem(plane(1, x, y), f.qBytes), getElem(plane(2, x, y), f.qBytes));
                    for (int k = 0; k < 3; ++k) got.v[k] = getElem(colour(x, y, k), f.pBytes);
                    if (f.elems == 4) {
                        const ll a = getElem(packed.row(y) + (x * 4 + 3) * f.pBytes, f.pBytes);
                        // The expected alpha as it reads back after narrowing: unsigned for 1-byte
                        // elements, signed for 2-byte ones. Forward forms skip this, since the
                        // packed side is their source.
                        const ll wantA = f.pBytes == 1 ? (alpha & 0xFF) : wrap16(alpha);
                        if (a != wantA)
                            return ::testing::AssertionFailure() << "alpha at " << x << "," << y << ": " << a;
                    }
                }
                for (int i = 0; i < 3; ++i)
                    if (got.v[i] != want.v[i])
                        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " value " << i << ": got "
                                                             << got.v[i] << ", want " << want.v[i];
            }
        for (auto* g : {&packed, &planes[0], &planes[1], &planes[2]})
            if (auto r = g->guardsIntact(); !r) return r;
        return ::testing::AssertionSuccess();
    }
};

class YCoCgForms : public ::testing::TestWithParam<Form> {};
std::string nameOf(const ::testing::TestParamInfo<Form>& i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(All, YCoCgForms, ::testing::ValuesIn(kForms), nameOf);

// Random images of many widths, top-down and bottom-up (negative steps).
TEST_P(YCoCgForms, RandomImagesMatchTheFormula) {
    for (int w : {1, 2, 3, 5, 15, 16, 17, 33, 64, 100})
        for (Order order : {Order::topDown, Order::bottomUp}) {
            SCOPED_TRACE("width " + std::to_string(w) + (order == Order::bottomUp ? " bottom-up" : ""));
            Images im(GetParam(), w, 3, order);
            ASSERT_EQ(im.run(), vztStatusOk);
            ASSERT_TRUE(im.matches());
        }
}

// Every combination of extreme values on the source side.
TEST_P(YCoCgForms, ExtremeValuesMatchTheFormula) {
    const Form& f = GetParam();
    const int bytes = f.fwd ? f.pBytes : f.qBytes;
    // Lists of 7, 9 or 11 values, which make one row of 343, 729 or 1331 pixels. The reference
    // works in long long, so even INT32_MIN and INT32_MAX do not overflow it.
    std::vector<ll> vals = bytes == 1 ? std::vector<ll>{0, 1, 127, 128, 129, 254, 255}
                           : bytes == 2 ? std::vector<ll>{-32768, -32767, -16384, -1, 0, 1, 16383, 32766, 32767}
                                        : std::vector<ll>{INT32_MIN, INT32_MIN + 1, -65536, -32769, -1, 0, 1, 32768,
                                                          65535, INT32_MAX - 1, INT32_MAX};
    const int n = static_cast<int>(vals.size());
    Images im(f, n * n * n, 1, Order::topDown);
    for (int i = 0; i < n * n * n; ++i)
        for (int k = 0; k < 3; ++k) {
            // Reads i as a three-digit number in base n, lowest digit for k = 0. With n = 7, i =
            // 59 is 1 * 49 + 1 * 7 + 3, so the channels take vals[3], vals[1] and vals[1]: 128, 1
            // and 1.
            const ll v = vals[(i / (k == 0 ? 1 : k == 1 ? n : n * n)) % n];
            setElem(f.fwd ? im.colour(i, 0, k) : im.plane(k, i, 0), bytes, v);
        }
    ASSERT_EQ(im.run(), vztStatusOk);
    EXPECT_TRUE(im.matches());
}

// -8 for a null packed pointer, plane array or plane, even for an empty
// region; -6 for a width or height below 1 where the size is tested, else
// status 0 with nothing written.
TEST_P(YCoCgForms, ChecksAndEmptyRegions) {
    const Form& f = GetParam();
    Images im(f, 4, 2, Order::topDown);
    const auto packedBefore = im.packed.snapshot();
    std::vector<std::vector<std::uint8_t>> planesBefore;
    for (auto& p : im.planes) planesBefore.push_back(p.snapshot());
    void* const planes[3] = {im.planes[0].data(), im.planes[1].data(), im.planes[2].data()};
    for (int hole = 0; hole < 3; ++hole) {
        void* const withNull[3] = {hole == 0 ? nullptr : planes[0], hole == 1 ? nullptr : planes[1],
                                   hole == 2 ? nullptr : planes[2]};
        // The same status for {4, 2} and {0, 0} shows that the pointer tests precede the size test
        // and the early return for empty regions. The literal steps need not fit the form, since
        // no pixel should be reached.
        for (VztiRegionSize roi : {VztiRegionSize{4, 2}, VztiRegionSize{0, 0}}) {
            if (f.fwd) {
                EXPECT_EQ(f.fwd(nullptr, 16, planes, 8, roi), vztStatusNullPointer);
                EXPECT_EQ(f.fwd(im.packed.data(), 16, nullptr, 8, roi), vztStatusNullPointer);
                EXPECT_EQ(f.fwd(im.packed.data(), 16, withNull, 8, roi), vztStatusNullPointer);
            } else {
                EXPECT_EQ(f.inv(planes, 8, nullptr, 16, roi, 0), vztStatusNullPointer);
                EXPECT_EQ(f.inv(nullptr, 8, im.packed.data(), 16, roi, 0), vztStatusNullPointer);
                EXPECT_EQ(f.inv(withNull, 8, im.packed.data(), 16, roi, 0), vztStatusNullPointer);
            }
        }
    }
    const VztStatus emptyStatus = f.sizeTest ? vztStatusBadSize : vztStatusOk;
    // Width and height are tried at zero and below zero one at a time, so both have to be tested
    // on their own.
    for (VztiRegionSize roi : {VztiRegionSize{0, 2}, VztiRegionSize{4, 0}, VztiRegionSize{-1, 2}, VztiRegionSize{4, -3}})
        EXPECT_EQ(im.run(roi), emptyStatus) << roi.width << "x" << roi.height;
    EXPECT_TRUE(im.packed.unchangedSince(packedBefore));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(im.planes[i].unchangedSince(planesBefore[i]));
}

// A four-element source pixel's fourth element is never read.
TEST(YCoCg, SourceFourthElementIsIgnored) {
    for (const Form& f : kForms) {
        if (!f.fwd || f.elems != 4) continue;
        SCOPED_TRACE(f.name);
        Images a(f, 21, 2, Order::topDown), b(f, 21, 2, Order::topDown);
        b.packed.load(a.packed.rows());
        // Offset (4 * x + 3) * pBytes is the first byte of element 3; XOR with a nonzero constant
        // changes it whatever it held.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 21; ++x) b.packed.row(y)[(4 * x + 3) * f.pBytes] ^= 0xA5;
        ASSERT_EQ(a.run(), vztStatusOk);
        ASSERT_EQ(b.run(), vztStatusOk);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(vzt::test::planesEqual(a.planes[i], b.planes[i]));
    }
}

// --- stated pixels and the saturating forms -----------------------------------------

TEST(YCoCg, StatedEightBitPixels) {
    const Vzt8u red[3] = {0, 0, 255}, green[3] = {0, 255, 0};  // B, G, R
    Vzt16s y, co, cg;
    Vzt16s* const p[3] = {&y, &co, &cg};
    ASSERT_EQ(vztiBGRToYCoCg_8u16s_C3P3R(red, 3, p, 2, {1, 1}), vztStatusOk);
    EXPECT_EQ(y, 64); EXPECT_EQ(co, 128); EXPECT_EQ(cg, -64);
    ASSERT_EQ(vztiBGRToYCoCg_8u16s_C3P3R(green, 3, p, 2, {1, 1}), vztStatusOk);
    EXPECT_EQ(y, 128); EXPECT_EQ(co, 0); EXPECT_EQ(cg, 128);
    // Green in the lifting form: Cg = 255 - 0 and Y = 0 + 255 / 2 = 127, where the plain form
    // rounds to 128.
    ASSERT_EQ(vztiBGRToYCoCg_Rev_8u16s_C3P3R(green, 3, p, 2, {1, 1}), vztStatusOk);
    EXPECT_EQ(y, 127); EXPECT_EQ(co, 0); EXPECT_EQ(cg, 255);

    const Vzt8u rgbRed[3] = {255, 0, 0};
    Vzt8u y8, co8, cg8;
    Vzt8u* const p8[3] = {&y8, &co8, &cg8};
    ASSERT_EQ(vztiRGBToYCoCg_8u_C3P3R(rgbRed, 3, p8, 1, {1, 1}), vztStatusOk);
    EXPECT_EQ(y8, 64); EXPECT_EQ(co8, 255); EXPECT_EQ(cg8, 64);
}

// The 16-bit YCoCg planes saturate: R 32767, B −32768 gives Co +32768,
// stored as 32767 (not wrapped to −32768).
TEST(YCoCg, SixteenBitForwardSaturates) {
    const Vzt16s bgr[2][4] = {{-32768, 0, 32767, 0}, {-32768, 32767, -32768, 0}};
    Vzt16s y[2], co[2], cg[2];
    Vzt16s* const p[3] = {y, co, cg};
    ASSERT_EQ(vztiSBGRToYCoCg_16s_C4P3R(&bgr[0][0], 8, p, 2, {1, 2}), vztStatusOk);
    EXPECT_EQ(y[0], 0); EXPECT_EQ(co[0], 32767); EXPECT_EQ(cg[0], 0);
    // G 32767, R = B = −32768: Cg = (65534 + 65536 + 2) >> 2 = 32768 → 32767.
    EXPECT_EQ(y[1], 0); EXPECT_EQ(co[1], 0); EXPECT_EQ(cg[1], 32767);
}

// The inverse 16-bit forms saturate R, G, B; the 8-bit BGR forms clamp the
// full value: Y 32767, Co 1, Cg 0 gives R 32768, stored as 255 (not 0).
TEST(YCoCg, InverseSaturates) {
    // Before narrowing B = 32766, G = 32767 and R = 32768. The 8-bit form clamps all three to 255,
    // the 16-bit form changes R alone.
    const Vzt16s y = 32767, co = 1, cg = 0;
    const Vzt16s* const s[3] = {&y, &co, &cg};
    Vzt8u bgr[3];
    ASSERT_EQ(vztiYCoCgToBGR_16s8u_P3C3R(s, 2, bgr, 3, {1, 1}), vztStatusOk);
    EXPECT_EQ(bgr[0], 255); EXPECT_EQ(bgr[1], 255); EXPECT_EQ(bgr[2], 255);
    Vzt16s sbgr[3];
    ASSERT_EQ(vztiYCoCgToSBGR_16s_P3C3R(s, 2, sbgr, 6, {1, 1}), vztStatusOk);
    EXPECT_EQ(sbgr[0], 32766); EXPECT_EQ(sbgr[1], 32767); EXPECT_EQ(sbgr[2], 32767);
    const Vzt32s y32 = -40000, co32 = 5, cg32 = 0;
    const Vzt32s* const s32[3] = {&y32, &co32, &cg32};
    ASSERT_EQ(vztiYCoCgToSBGR_32s16s_P3C3R(s32, 4, sbgr, 6, {1, 1}), vztStatusOk);
    EXPECT_EQ(sbgr[0], -32768); EXPECT_EQ(sbgr[1], -32768); EXPECT_EQ(sbgr[2], -32768);
    // YCoCg-R to 8 bits: step 4 uses the unclamped B (t = 300, G = 300, B = 300 + 100 = 400,
    // R = 400 − 200 = 200; the clamped B would give 55).
    const Vzt16s ry = 300, rco = -200, rcg = 0;
    const Vzt16s* const rs[3] = {&ry, &rco, &rcg};
    ASSERT_EQ(vztiYCoCgToBGR_Rev_16s8u_P3C3R(rs, 2, bgr, 3, {1, 1}), vztStatusOk);
    EXPECT_EQ(bgr[0], 255); EXPECT_EQ(bgr[1], 255); EXPECT_EQ(bgr[2], 200);
}

// A valid 16-bit image survives YCoCg and back within 1 (no sign flip at the range's ends).
TEST(YCoCg, SixteenBitRoundTripStaysClose) {
    // Here B and G are lowest and R highest: Y = -16384, Co = 32768 cut to 32767, Cg = -16384.
    // Back again R is 32767, G is -32768 and B is -32767, off by one through the cut Co. A wrapped
    // Co of -32768 would turn R into -32768.
    const Vzt16s bgr[3] = {-32768, -32768, 32767};
    Vzt16s y, co, cg, out[3];
    Vzt16s* const p[3] = {&y, &co, &cg};
    const Vzt16s* const cp[3] = {&y, &co, &cg};
    ASSERT_EQ(vztiSBGRToYCoCg_16s_C3P3R(bgr, 6, p, 2, {1, 1}), vztStatusOk);
    ASSERT_EQ(vztiYCoCgToSBGR_16s_P3C3R(cp, 2, out, 6, {1, 1}), vztStatusOk);
    for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(out[k] - bgr[k]), 1) << k;
}

// --- lossless YCoCg-R pairs ---------------------------------------------------------

template <class P, class Q>
struct RevPair {
    // Initialisers are positional with fwd4 last, after the two inverses. All four must belong to
    // the same plane format, as roundTrip feeds the planes of one to another.
    VztStatus (*fwd)(const P*, int, Q* const[3], int, VztiRegionSize);
    VztStatus (*inv3)(const Q* const[3], int, P*, int, VztiRegionSize);
    VztStatus (*inv4)(const Q* const[3], int, P*, int, VztiRegionSize, P);
    VztStatus (*fwd4)(const P*, int, Q* const[3], int, VztiRegionSize);
};

template <class P, class Q>
void roundTrip(const RevPair<P, Q>& pair, std::vector<P> src) {
    // The size of src has to be a multiple of 3. The pixels form one row, and the three planes lie
    // end to end in one vector, n elements apart.
    const int n = static_cast<int>(src.size() / 3);
    std::vector<Q> planes(3 * static_cast<std::size_t>(n));
    Q* const dst[3] = {planes.data(), planes.data() + n, planes.data() + 2 * n};
    const Q* const cdst[3] = {dst[0], dst[1], dst[2]};
    ASSERT_EQ(pair.fwd(src.data(), n * 3 * sizeof(P), dst, n * sizeof(Q), {n, 1}), vztStatusOk);
    std::vector<P> back(src.size());
    ASSERT_EQ(pair.inv3(cdst, n * sizeof(Q), back.data(), n * 3 * sizeof(P), {n, 1}), vztStatusOk);
    ASSERT_EQ(back, src);
    // The four-element forms: the colours of every pixel come back.
    std::vector<P> src4(4 * static_cast<std::size_t>(n)), back4(src4.size());
    // The fourth element is 7 and inv4 is given 7 as alpha, so the whole vectors can be compared,
    // alpha included.
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k) src4[4 * i + k] = k < 3 ? src[3 * i + k] : P(7);
    std::vector<Q> planes4(planes.size());
    Q* const dst4[3] = {planes4.data(), planes4.data() + n, planes4.data() + 2 * n};
    const Q* const cdst4[3] = {dst4[0], dst4[1], dst4[2]};
    ASSERT_EQ(pair.fwd4(src4.data(), n * 4 * sizeof(P), dst4, n * sizeof(Q), {n, 1}), vztStatusOk);
    ASSERT_EQ(planes4, planes);
    ASSERT_EQ(pair.inv4(cdst4, n * sizeof(Q), back4.data(), n * 4 * sizeof(P), {n, 1}, P(7)), vztStatusOk);
    ASSERT_EQ(back4, src4);
}

template <class P>
std::vector<P> trialPixels(std::vector<ll> extremes, ll lo, ll hi) {
    std::vector<P> v;
    // All triples of the extremes, 216 for six values and 343 for seven, followed by 5000 random
    // pixels from a fixed seed.
    for (ll a : extremes)
        for (ll b : extremes)
            for (ll c : extremes) v.insert(v.end(), {P(a), P(b), P(c)});
    std::mt19937 gen(5);
    // Drawn as long long, because the standard distribution is not defined for 8-bit integer
    // types.
    std::uniform_int_distribution<ll> d(lo, hi);
    for (int i = 0; i < 3 * 5000; ++i) v.push_back(P(d(gen)));
    return v;
}

TEST(YCoCgRev, EightBitPairIsLossless) {
    roundTrip(RevPair<Vzt8u, Vzt16s>{vztiBGRToYCoCg_Rev_8u16s_C3P3R, vztiYCoCgToBGR_Rev_16s8u_P3C3R,
                                     vztiYCoCgToBGR_Rev_16s8u_P3C4R, vztiBGRToYCoCg_Rev_8u16s_C4P3R},
              trialPixels<Vzt8u>({0, 1, 127, 128, 254, 255}, 0, 255));
}

TEST(YCoCgRev, SixteenBitPairIsLosslessOnEveryInput) {
    // Wrapped planes still lose nothing. R = 32767, G = 0, B = -32768: Co 65535 wraps to -1, t =
    // -32769 wraps to 32767, Cg = -32767, Y = 16383. Back: t = 16383 + 16384 = 32767, G = 0, B =
    // 32768 wraps to -32768, R = -32769 wraps to 32767.
    roundTrip(RevPair<Vzt16s, Vzt16s>{vztiSBGRToYCoCg_Rev_16s_C3P3R, vztiYCoCgToSBGR_Rev_16s_P3C3R,
                                      vztiYCoCgToSBGR_Rev_16s_P3C4R, vztiSBGRToYCoCg_Rev_16s_C4P3R},
              trialPixels<Vzt16s>({-32768, -32767, -1, 0, 1, 32766, 32767}, -32768, 32767));
}

TEST(YCoCgRev, ThirtyTwoBitPlanesPairIsLossless) {
    roundTrip(RevPair<Vzt16s, Vzt32s>{vztiSBGRToYCoCg_Rev_16s32s_C3P3R, vztiYCoCgToSBGR_Rev_32s16s_P3C3R,
                                      vztiYCoCgToSBGR_Rev_32s16s_P3C4R, vztiSBGRToYCoCg_Rev_16s32s_C4P3R},
              trialPixels<Vzt16s>({-32768, -32767, -1, 0, 1, 32766, 32767}, -32768, 32767));
}

// The YCoCg pairs on 8-bit data restore every channel within 1.
TEST(YCoCg, EightBitPairsRestoreWithinOne) {
    std::vector<Vzt8u> src;
    // A grid of 52 * 86 * 37 = 165464 colours. The BGR exports read the first element as B, which
    // does not matter, as the result is compared element by element in the same layout.
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 7) src.insert(src.end(), {Vzt8u(r), Vzt8u(g), Vzt8u(b)});
    const int n = static_cast<int>(src.size() / 3);
    std::vector<Vzt16s> p16(3 * static_cast<std::size_t>(n));
    std::vector<Vzt8u> p8(p16.size()), back(src.size()), back8(src.size());
    Vzt16s* const d16[3] = {p16.data(), p16.data() + n, p16.data() + 2 * n};
    Vzt8u* const d8[3] = {p8.data(), p8.data() + n, p8.data() + 2 * n};
    const Vzt16s* const c16[3] = {d16[0], d16[1], d16[2]};
    const Vzt8u* const c8[3] = {d8[0], d8[1], d8[2]};
    ASSERT_EQ(vztiBGRToYCoCg_8u16s_C3P3R(src.data(), 3 * n, d16, 2 * n, {n, 1}), vztStatusOk);
    ASSERT_EQ(vztiYCoCgToBGR_16s8u_P3C3R(c16, 2 * n, back.data(), 3 * n, {n, 1}), vztStatusOk);
    ASSERT_EQ(vztiRGBToYCoCg_8u_C3P3R(src.data(), 3 * n, d8, n, {n, 1}), vztStatusOk);
    ASSERT_EQ(vztiYCoCgToRGB_8u_P3C3R(c8, n, back8.data(), 3 * n, {n, 1}), vztStatusOk);
    for (std::size_t i = 0; i < src.size(); ++i) {
        ASSERT_LE(std::abs(back[i] - src[i]), 1) << i;
        // Red (255, 0, 0) is stored as 64, 255, 64 after Co is cut from 256, and comes back as
        // (255, 0, 1), hence the tolerance.
        ASSERT_LE(std::abs(back8[i] - src[i]), 1) << i;
    }
}

}  // namespace
