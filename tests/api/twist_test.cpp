// Colour twist through the library: every export on random images against
// the formula evaluated here in its order, the stated rounding cases, alpha
// and in-place behaviour, check order (steps included), guards.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;
using Matrix = float[3][4];

enum class Ty { u8, u16, s16, f32 };
enum class Lay { c3, ac4, p3 };

int bytesOf(Ty t) { return t == Ty::u8 ? 1 : t == Ty::f32 ? 4 : 2; }

// The result d = ((t0·s0 + t3) + t1·s1) + t2·s2 in single precision.
float twistRef(const float* t, float s0, float s1, float s2) {
    float d = t[0] * s0;
    d = d + t[3];
    d = d + t[1] * s1;
    d = d + t[2] * s2;
    return d;
}

// The stored integer of d: saturation, then r = d ± 0.5 rounded in single
// precision; a whole odd r steps toward zero, any other r is truncated.
double convertRef(Ty ty, float d) {
    const double lo = ty == Ty::s16 ? -32768 : 0, hi = ty == Ty::u8 ? 255 : ty == Ty::u16 ? 65535 : 32767;
    if (std::isnan(d)) return 0;
    if (d >= hi) return hi;
    if (d <= lo) return lo;
    const bool neg = d < 0;
    const float r = neg ? d - 0.5f : d + 0.5f;
    const double whole = neg ? std::ceil(double(r)) : std::floor(double(r));
    if (whole == double(r) && std::fmod(std::fabs(whole), 2.0) == 1.0) return neg ? whole + 1 : whole - 1;
    return whole;
}

// Sample access at any byte address.
double getSample(Ty ty, const std::uint8_t* p) {
    switch (ty) {
        case Ty::u8: return *p;
        case Ty::u16: { std::uint16_t v; std::memcpy(&v, p, 2); return v; }
        case Ty::s16: { std::int16_t v; std::memcpy(&v, p, 2); return v; }
        case Ty::f32: { float v; std::memcpy(&v, p, 4); return v; }
    }
    return 0;
}

// Planes of a call: packed forms use plane 0 only. A null array stands for
// a null pointer (or plane array) of that side.
using Call = VztStatus (*)(void* const* src, int srcStep, void* const* dst, int dstStep, VztiRegionSize roi,
                           const float (*m)[4]);

template <class T, VztStatus (*F)(const T*, int, T*, int, VztiRegionSize, const Vzt32f[3][4])>
VztStatus packedCall(void* const* s, int ss, void* const* d, int ds, VztiRegionSize roi, const float (*m)[4]) {
    return F(s ? static_cast<const T*>(s[0]) : nullptr, ss, d ? static_cast<T*>(d[0]) : nullptr, ds, roi, m);
}
template <class T, VztStatus (*F)(T*, int, VztiRegionSize, const Vzt32f[3][4])>
VztStatus packedInPlace(void* const* s, int ss, void* const*, int, VztiRegionSize roi, const float (*m)[4]) {
    return F(s ? static_cast<T*>(s[0]) : nullptr, ss, roi, m);
}
template <class T, VztStatus (*F)(const T* const[3], int, T* const[3], int, VztiRegionSize, const Vzt32f[3][4])>
VztStatus planarCall(void* const* s, int ss, void* const* d, int ds, VztiRegionSize roi, const float (*m)[4]) {
    const T* const sp[3] = {s ? static_cast<const T*>(s[0]) : nullptr, s ? static_cast<const T*>(s[1]) : nullptr,
                            s ? static_cast<const T*>(s[2]) : nullptr};
    T* const dp[3] = {d ? static_cast<T*>(d[0]) : nullptr, d ? static_cast<T*>(d[1]) : nullptr,
                      d ? static_cast<T*>(d[2]) : nullptr};
    return F(s ? sp : nullptr, ss, d ? dp : nullptr, ds, roi, m);
}
template <class T, VztStatus (*F)(T* const[3], int, VztiRegionSize, const Vzt32f[3][4])>
VztStatus planarInPlace(void* const* s, int ss, void* const*, int, VztiRegionSize roi, const float (*m)[4]) {
    T* const sp[3] = {s ? static_cast<T*>(s[0]) : nullptr, s ? static_cast<T*>(s[1]) : nullptr,
                      s ? static_cast<T*>(s[2]) : nullptr};
    return F(s ? sp : nullptr, ss, roi, m);
}

struct TwistForm {
    const char* name;
    Ty ty;
    Lay lay;
    bool inPlace;
    Call call;
};

#define FORMS(Prefix, Tag, T, Ty)                                                                        \
    {#Tag "_C3R", Ty, Lay::c3, false, packedCall<T, Prefix##_C3R>},                                      \
        {#Tag "_C3IR", Ty, Lay::c3, true, packedInPlace<T, Prefix##_C3IR>},                              \
        {#Tag "_AC4R", Ty, Lay::ac4, false, packedCall<T, Prefix##_AC4R>},                               \
        {#Tag "_AC4IR", Ty, Lay::ac4, true, packedInPlace<T, Prefix##_AC4IR>},                           \
        {#Tag "_P3R", Ty, Lay::p3, false, planarCall<T, Prefix##_P3R>},                                  \
        {#Tag "_IP3R", Ty, Lay::p3, true, planarInPlace<T, Prefix##_IP3R>}

const TwistForm kForms[] = {
    FORMS(vztiColorTwist32f_8u, ColorTwist32f_8u, Vzt8u, Ty::u8),
    FORMS(vztiColorTwist32f_16u, ColorTwist32f_16u, Vzt16u, Ty::u16),
    FORMS(vztiColorTwist32f_16s, ColorTwist32f_16s, Vzt16s, Ty::s16),
    FORMS(vztiColorTwist_32f, ColorTwist_32f, Vzt32f, Ty::f32),
};
#undef FORMS

// Source and destination images of one call (the destination is the
// source for the in-place forms).
struct TwistImages {
    const TwistForm& f;
    int w, h, elems, bytes;
    std::vector<GuardedPlane> src, dst;
    TwistImages(const TwistForm& form, int width, int height, Order order, std::uint32_t seed = 1)
        : f(form), w(width), h(height), elems(f.lay == Lay::c3 ? 3 : f.lay == Lay::ac4 ? 4 : 1), bytes(bytesOf(f.ty)) {
        const int planes = f.lay == Lay::p3 ? 3 : 1;
        for (int i = 0; i < planes; ++i) {
            src.emplace_back(std::max(w, 1) * elems * bytes, std::max(h, 1), order);
            fillSamples(src.back(), seed + 7 * i);
            if (!f.inPlace) {
                dst.emplace_back(std::max(w, 1) * elems * bytes, std::max(h, 1), order);
                dst.back().fillRandom(seed + 100 + i);
            }
        }
    }
    // Integers take random bytes; floats random values of mixed sign and size.
    void fillSamples(GuardedPlane& p, std::uint32_t seed) {
        if (f.ty != Ty::f32) return p.fillRandom(seed);
        std::mt19937 gen(seed);
        std::uniform_real_distribution<float> d(-300.0f, 300.0f);
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.rowBytes() / 4; ++x) {
                const float v = d(gen);
                std::memcpy(p.row(y) + 4 * x, &v, 4);
            }
    }
    GuardedPlane& out(int i) { return f.inPlace ? src[i] : dst[i]; }
    // Address of channel c of pixel (x, y) in plane set ps.
    std::uint8_t* at(std::vector<GuardedPlane>& ps, int x, int y, int c) {
        return f.lay == Lay::p3 ? ps[c].row(y) + x * bytes : ps[0].row(y) + (x * elems + c) * bytes;
    }
    VztStatus run(const float (*m)[4], VztiRegionSize roi, int srcStep, int dstStep) {
        void* s[3] = {}, *d[3] = {};
        for (std::size_t i = 0; i < src.size(); ++i) s[i] = src[i].data();
        for (std::size_t i = 0; i < dst.size(); ++i) d[i] = dst[i].data();
        return f.call(s, srcStep, f.inPlace ? nullptr : d, dstStep, roi, m);
    }
    VztStatus run(const float (*m)[4]) {
        return run(m, {w, h}, src[0].step(), f.inPlace ? src[0].step() : dst[0].step());
    }
};

// The expected destination bytes of every plane, from the source as it is now.
std::vector<std::vector<std::uint8_t>> expected(TwistImages& im, const float (*m)[4]) {
    std::vector<std::vector<std::uint8_t>> want;
    for (std::size_t i = 0; i < im.src.size(); ++i) want.push_back(im.out(static_cast<int>(i)).rows());
    const int rowBytes = im.src[0].rowBytes();
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            float s[3];
            for (int c = 0; c < 3; ++c) s[c] = static_cast<float>(getSample(im.f.ty, im.at(im.src, x, y, c)));
            for (int c = 0; c < 3; ++c) {
                const float d = twistRef(m[c], s[0], s[1], s[2]);
                const int plane = im.f.lay == Lay::p3 ? c : 0;
                const int off = y * rowBytes + (im.f.lay == Lay::p3 ? x : x * im.elems + c) * im.bytes;
                std::uint8_t* p = want[plane].data() + off;
                const double v = im.f.ty == Ty::f32 ? 0 : convertRef(im.f.ty, d);
                if (im.f.ty == Ty::u8) *p = static_cast<std::uint8_t>(v);
                if (im.f.ty == Ty::u16) { const auto t = static_cast<std::uint16_t>(v); std::memcpy(p, &t, 2); }
                if (im.f.ty == Ty::s16) { const auto t = static_cast<std::int16_t>(v); std::memcpy(p, &t, 2); }
                if (im.f.ty == Ty::f32) std::memcpy(p, &d, 4);
            }
        }
    return want;
}

// A YCbCr-like set, one with quarter weights (exact ties and values out of
// range), and one whose terms differ widely in size (the order decides the
// float result).
const Matrix kMatrices[] = {
    {{0.299f, 0.587f, 0.114f, 0.5f}, {-0.168736f, -0.331264f, 0.5f, 128.0f}, {0.5f, -0.418688f, -0.081312f, 128.0f}},
    {{1.5f, -0.25f, 0.75f, -20.0f}, {0.0f, 2.0f, 0.0f, 0.5f}, {-1.0f, 0.5f, 0.5f, 100.25f}},
    {{3.1e4f, 1.0e-3f, -2.7e4f, 1.7e7f}, {-1.25e-2f, 7.5e2f, 3.3e-5f, -3.0e5f}, {1.0f / 3, 1.0f / 7, -1.0f / 9, 0.1f}},
};

class TwistForms : public ::testing::TestWithParam<TwistForm> {};
std::string nameOf(const ::testing::TestParamInfo<TwistForm>& i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(All, TwistForms, ::testing::ValuesIn(kForms), nameOf);

// Every pixel of random images of many widths, three matrices (steps must
// be positive, so rows run top-down); AC4 alpha and everything outside the region untouched.
// Three rows and 64 rows: 8-bit regions of 256 pixels and more take the
// vector rows, smaller ones the scalar rows.
TEST_P(TwistForms, RandomImagesMatchTheFormula) {
    for (const auto& m : kMatrices)
        for (int h : {3, 64})
        for (int w : {1, 2, 3, 4, 5, 7, 8, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 100})
            {
                SCOPED_TRACE("width " + std::to_string(w) + ", height " + std::to_string(h));
                TwistImages im(GetParam(), w, h, Order::topDown, std::uint32_t(w * 13 + h));
                const auto want = expected(im, m);
                ASSERT_EQ(im.run(m), vztStatusOk);
                for (std::size_t i = 0; i < want.size(); ++i) {
                    ASSERT_TRUE(vzt::test::planeEquals(im.out(static_cast<int>(i)), want[i])) << "plane " << i;
                    ASSERT_TRUE(im.out(static_cast<int>(i)).guardsIntact());
                }
            }
}

// Under each directed rounding mode of the vector unit every product, sum
// and r = d ± 0.5 rounds in that mode, as the formula evaluated here in the
// same mode (regions large enough for the 8-bit vector rows).
TEST_P(TwistForms, DirectedRoundingModesMatchTheFormulaInThatMode) {
    const unsigned saved = _mm_getcsr();
    for (unsigned mode : {0x2000u, 0x4000u, 0x6000u})
        for (const auto& m : kMatrices) {
            SCOPED_TRACE("mode " + std::to_string(mode));
            TwistImages im(GetParam(), 40, 16, Order::topDown, mode >> 13);
            _mm_setcsr((saved & ~0x6000u) | mode);
            const auto want = expected(im, m);
            const VztStatus status = im.run(m);
            _mm_setcsr(saved);
            ASSERT_EQ(status, vztStatusOk);
            for (std::size_t i = 0; i < want.size(); ++i)
                ASSERT_TRUE(vzt::test::planeEquals(im.out(static_cast<int>(i)), want[i])) << "plane " << i;
        }
}

// The copying forms given one buffer and step for both sides give the
// in-place result.
TEST(ColorTwist, SameBufferForBothSides) {
    for (const TwistForm& f : kForms)
        for (int h : {4, 12}) {  // 116 and 348 pixels: the scalar and the vector 8-bit rows
        if (f.inPlace) continue;
        SCOPED_TRACE(f.name + std::string(" height ") + std::to_string(h));
        TwistImages im(f, 29, h, Order::topDown, 3);
        auto want = expected(im, kMatrices[1]);
        void* s[3] = {};
        for (std::size_t i = 0; i < im.src.size(); ++i) s[i] = im.src[i].data();
        ASSERT_EQ(f.call(s, im.src[0].step(), s, im.src[0].step(), {29, h}, kMatrices[1]), vztStatusOk);
        for (std::size_t i = 0; i < want.size(); ++i) {
            // The source's own alpha stays: compare the channels only.
            auto got = im.src[i].rows();
            if (f.lay == Lay::ac4)
                for (std::size_t k = 0; k < got.size(); k += 4 * im.bytes)
                    std::memcpy(want[i].data() + k + 3 * im.bytes, got.data() + k + 3 * im.bytes, im.bytes);
            EXPECT_EQ(got, want[i]);
        }
    }
}

// -8 (pointers, the matrix, planes), -6 (size), -14 (each step), in this
// order; the destination untouched on every error.
TEST_P(TwistForms, ChecksInOrder) {
    const TwistForm& f = GetParam();
    TwistImages im(f, 4, 2, Order::topDown);
    std::vector<std::vector<std::uint8_t>> before;
    for (std::size_t i = 0; i < im.src.size(); ++i) before.push_back(im.out(static_cast<int>(i)).snapshot());
    const auto& m = kMatrices[0];
    void* s[3] = {}, *d[3] = {};
    for (std::size_t i = 0; i < im.src.size(); ++i) s[i] = im.src[i].data();
    for (std::size_t i = 0; i < im.dst.size(); ++i) d[i] = im.dst[i].data();
    void* const* dd = f.inPlace ? nullptr : d;
    const int st = 64;
    EXPECT_EQ(f.call(s, st, dd, st, {0, 2}, nullptr), vztStatusNullPointer);
    EXPECT_EQ(f.call(nullptr, 0, dd, 0, {0, 0}, m), vztStatusNullPointer);
    if (!f.inPlace) {
        EXPECT_EQ(f.call(s, 0, nullptr, 0, {0, 0}, m), vztStatusNullPointer);
    }
    if (f.lay == Lay::p3) {
        for (int hole = 0; hole < 3; ++hole) {
            void* sh[3] = {s[0], s[1], s[2]};
            sh[hole] = nullptr;
            EXPECT_EQ(f.call(sh, 0, dd, 0, {0, 0}, m), vztStatusNullPointer);
            if (!f.inPlace) {
                void* dh[3] = {d[0], d[1], d[2]};
                dh[hole] = nullptr;
                EXPECT_EQ(f.call(s, 0, dh, 0, {0, 0}, m), vztStatusNullPointer);
            }
        }
    }
    EXPECT_EQ(f.call(s, 0, dd, 0, {4, 0}, m), vztStatusBadSize);
    EXPECT_EQ(f.call(s, -1, dd, -1, {-1, 2}, m), vztStatusBadSize);
    EXPECT_EQ(f.call(s, 0, dd, st, {4, 2}, m), vztStatusBadStep);
    EXPECT_EQ(f.call(s, -st, dd, st, {4, 2}, m), vztStatusBadStep);
    if (!f.inPlace) {
        EXPECT_EQ(f.call(s, st, dd, 0, {4, 2}, m), vztStatusBadStep);
        EXPECT_EQ(f.call(s, st, dd, -st, {4, 2}, m), vztStatusBadStep);
    }
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(im.out(static_cast<int>(i)).unchangedSince(before[i]));
}

// The identity with zero offsets returns every image unchanged.
TEST_P(TwistForms, IdentityKeepsTheImage) {
    const TwistForm& f = GetParam();
    TwistImages im(f, 37, 3, Order::topDown, 9);
    const Matrix id = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    std::vector<std::vector<std::uint8_t>> src;
    for (auto& p : im.src) src.push_back(p.rows());
    ASSERT_EQ(im.run(id), vztStatusOk);
    for (std::size_t i = 0; i < src.size(); ++i) {
        auto got = im.out(static_cast<int>(i)).rows();
        if (f.lay == Lay::ac4)  // only the three channels are written
            for (std::size_t k = 0; k < got.size(); k += 4 * im.bytes) std::memcpy(&src[i][k + 3 * im.bytes], &got[k + 3 * im.bytes], im.bytes);
        EXPECT_EQ(got, src[i]);
    }
}

// --- conversion of the sums -----------------------------------------------------------

// d is the offset alone (zero weights) on a one-pixel C3 image.
template <class T, VztStatus (*F)(T*, int, VztiRegionSize, const Vzt32f[3][4])>
T twistOffset(float d) {
    const Matrix m = {{0, 0, 0, d}, {0, 0, 0, d}, {0, 0, 0, d}};
    T px[3] = {T(1), T(2), T(3)};
    EXPECT_EQ(F(px, 3 * sizeof(T), {1, 1}, m), vztStatusOk);
    EXPECT_EQ(px[0], px[2]);
    return px[0];
}

TEST(TwistRounding, StatedCases) {
    const float justAboveHalf = 0.5f + std::ldexp(1.0f, -24);  // + 0.5 rounds onto 1.0, an odd tie
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        float d;
        int u8, u16, s16;
    } cases[] = {
        {254.5f, 254, 254, 254}, {253.5f, 254, 254, 254}, {255.0f, 255, 255, 255}, {300.0f, 255, 300, 300},
        {65534.5f, 255, 65534, 32767}, {65535.0f, 255, 65535, 32767}, {1e9f, 255, 65535, 32767},
        {32766.5f, 255, 32766, 32766}, {-32767.5f, 0, 0, -32768}, {-0.5f, 0, 0, 0}, {-1.5f, 0, 0, -2},
        {-2.5f, 0, 0, -2}, {2.5f, 2, 2, 2}, {3.5f, 4, 4, 4}, {0.5f, 0, 0, 0}, {justAboveHalf, 0, 0, 0},
        {-justAboveHalf, 0, 0, 0}, {0.75f, 1, 1, 1}, {-0.75f, 0, 0, -1}, {inf, 255, 65535, 32767},
        {-inf, 0, 0, -32768}, {nan, 0, 0, 0}, {-1e9f, 0, 0, -32768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(int(twistOffset<Vzt8u, vztiColorTwist32f_8u_C3IR>(c.d)), c.u8);
        EXPECT_EQ(int(twistOffset<Vzt16u, vztiColorTwist32f_16u_C3IR>(c.d)), c.u16);
        EXPECT_EQ(int(twistOffset<Vzt16s, vztiColorTwist32f_16s_C3IR>(c.d)), c.s16);
    }
}

// The offset is added straight after the first product: with s = (1, 1, 1)
// and weights 1, ((1 + 2^24) + 1) + 1 stays 2^24 in single precision.
TEST(TwistRounding, FloatOrderIsKept) {
    const Matrix m = {{1, 1, 1, 16777216.0f}, {1, 1, 1, -16777216.0f}, {16777216.0f, 1, 1, 0}};
    float px[3] = {1, 1, 1};
    ASSERT_EQ(vztiColorTwist_32f_C3IR(px, 12, {1, 1}, m), vztStatusOk);
    EXPECT_EQ(px[0], 16777216.0f);
    EXPECT_EQ(px[1], -16777213.0f);  // ((1 − 2^24) + 1) + 1, each sum exact
    EXPECT_EQ(px[2], 16777216.0f);
}

TEST(TwistRounding, FloatsPassInfinityAndNaN) {
    const float inf = std::numeric_limits<float>::infinity();
    const Matrix m = {{1, 0, 0, 0}, {1, 0, 0, -inf}, {-1, 0, 0, 0}};
    float px[3] = {inf, 1, 1};
    ASSERT_EQ(vztiColorTwist_32f_C3IR(px, 12, {1, 1}, m), vztStatusOk);
    EXPECT_EQ(px[0], inf);
    EXPECT_TRUE(std::isnan(px[1]));
    EXPECT_EQ(px[2], -inf);
}

// --- four-channel float pixels, 4×4 matrix ---------------------------------------------

TEST(ColorTwist4, MatchesTheFormulaWithAnySteps) {
    const float m[4][4] = {{0.5f, 1.25f, -2.0f, 3.0f}, {1e7f, 1.0f, -1e7f, 0.1f}, {0, 0, 0, 1}, {0.3f, 0.3f, 0.3f, 0.1f}};
    const int w = 23, h = 3;
    std::vector<float> src(4 * w * h);
    std::mt19937 gen(4);
    std::uniform_real_distribution<float> d(-1000.0f, 1000.0f);
    for (auto& v : src) v = d(gen);
    std::vector<float> want(src.size());
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 4; ++c) {
            const float* s = &src[4 * i];
            float acc = m[c][0] * s[0];
            acc = acc + m[c][1] * s[1];
            acc = acc + m[c][2] * s[2];
            acc = acc + m[c][3] * s[3];
            want[4 * i + c] = acc;
        }
    // Tight rows (one run of pixels) and padded rows in guarded planes.
    std::vector<float> tight(src.size());
    ASSERT_EQ(vztiColorTwist_32f_C4R(src.data(), 16 * w, tight.data(), 16 * w, {w, h}, m), vztStatusOk);
    EXPECT_EQ(0, std::memcmp(tight.data(), want.data(), 4 * want.size()));
    GuardedPlane gs(16 * w, h), gd(16 * w, h);
    for (int y = 0; y < h; ++y) std::memcpy(gs.row(y), &src[4 * w * y], 16 * w);
    ASSERT_EQ(vztiColorTwist_32f_C4R(reinterpret_cast<const float*>(gs.data()), gs.step(),
                                     reinterpret_cast<float*>(gd.data()), gd.step(), {w, h}, m),
              vztStatusOk);
    for (int y = 0; y < h; ++y) EXPECT_EQ(0, std::memcmp(gd.row(y), &want[4 * w * y], 16 * w)) << y;
    EXPECT_TRUE(gd.guardsIntact());
    // In place over the same buffer.
    std::vector<float> inPlace = src;
    ASSERT_EQ(vztiColorTwist_32f_C4R(inPlace.data(), 16 * w, inPlace.data(), 16 * w, {w, h}, m), vztStatusOk);
    EXPECT_EQ(inPlace, tight);
}

TEST(ColorTwist4, ChecksInOrder) {
    const float m[4][4] = {};
    float a[8] = {1, 2, 3, 4, 5, 6, 7, 8}, b[8] = {};
    EXPECT_EQ(vztiColorTwist_32f_C4R(a, 32, b, 32, {0, 1}, nullptr), vztStatusNullPointer);
    EXPECT_EQ(vztiColorTwist_32f_C4R(nullptr, 32, b, 32, {2, 1}, m), vztStatusNullPointer);
    EXPECT_EQ(vztiColorTwist_32f_C4R(a, 32, nullptr, 32, {2, 1}, m), vztStatusNullPointer);
    EXPECT_EQ(vztiColorTwist_32f_C4R(a, 0, b, 0, {2, 0}, m), vztStatusBadSize);
    EXPECT_EQ(vztiColorTwist_32f_C4R(a, 0, b, 32, {2, 1}, m), vztStatusBadStep);
    EXPECT_EQ(vztiColorTwist_32f_C4R(a, 32, b, -32, {2, 1}, m), vztStatusBadStep);
    for (float v : b) EXPECT_EQ(v, 0.0f);
}

}  // namespace
