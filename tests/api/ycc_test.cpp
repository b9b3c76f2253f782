// Photo YCC, called through the library: stated values, every 8-bit input of
// both 8u directions, random images of every export against the formulas
// written out here, check order, guards, alpha elements, bottom-up planes,
// in place, and element steps rounded toward minus infinity.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/guarded.h"
#include "support/typed_plane.h"
#include "vztkl.h"

namespace {

using vzt::test::getSample;
using vzt::test::GuardedPlane;
using vzt::test::Order;
using vzt::test::sameBits;
using vzt::test::setSample;

template <class T>
using YccFn = VztStatus (*)(const T*, int, T*, int, VztiRegionSize);

// ---- the formulas, written independently of the library ------------------

constexpr long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// Saturation takes the wide value before the narrowing cast, so -250 gives 0 and 300 gives 255
// instead of wrapping.
constexpr int sat8(long long v) { return v < 0 ? 0 : (v > 255 ? 255 : int(v)); }
constexpr int sat16(long long v) { return v < 0 ? 0 : (v > 65535 ? 65535 : int(v)); }
inline int tr(float v) { return int(v); }  // toward zero

// Fixed-point forward transform. The weights add up to 16382, so l is luma scaled by about 16384,
// and the two-stage division floors twice. Both floors matter for negative chroma: red (255, 0, 0)
// has l = 1248990, -l / 1024 floors to -1220, times 1789 / 65536 floors to -34, and 156 - 34 =
// 122; truncation would give 123. The results stay within 0..254, so the casts need no clamp.
void fwd8(const Vzt8u* s, Vzt8u* d) {
    const long long r = s[0], g = s[1], b = s[2];
    const long long l = 4898 * r + 9617 * g + 1867 * b;
    d[0] = Vzt8u(floorDiv(floorDiv(l, 1024) * 2921, 65536));
    d[1] = Vzt8u(floorDiv(floorDiv(16384 * b - l, 1024) * 1789, 65536) + 156);
    d[2] = Vzt8u(floorDiv(floorDiv(16384 * r - l, 1024) * 2178, 65536) + 137);
}

// Inverse in fixed point with 4096 as one. Green needs the products of two scaled factors, so a
// and b are first reduced by 256 and yy is raised by 16 to bring the terms to a common scale of
// 65536. For (0, 0, 0) that gives 12716996 / 65536 = 194, while red and blue fall below zero and
// clamp to 0.
void inv8(const Vzt8u* s, Vzt8u* d) {
    const long long yy = 5564LL * s[0], a = 9084LL * s[1] - 156 * 9084, b = 7460LL * s[2] - 137 * 7460;
    d[0] = Vzt8u(sat8(floorDiv(yy + b, 4096)));
    d[1] = Vzt8u(sat8(floorDiv(16 * yy - 794 * floorDiv(a, 256) - 2084 * floorDiv(b, 256), 65536)));
    d[2] = Vzt8u(sat8(floorDiv(yy + a, 4096)));
}

// The bracketing is part of the reference: float addition is not associative, and regrouping can
// move a sum across an integer, which the exact comparison would report. The added halves (0.5,
// 40092.5, 35209.5) turn the truncation into rounding, since the sums are positive.
void fwd16u(const Vzt16u* s, Vzt16u* d) {
    const float r = s[0], g = s[1], b = s[2];
    d[0] = Vzt16u(tr(((0.213267f * r + 0.5f) + 0.418688f * g) + 0.0813124f * b));
    d[1] = Vzt16u(tr(((-0.130621f * r + 40092.5f) - 0.256437f * g) + 0.387058f * b));
    d[2] = Vzt16u(tr(((0.372876f * r + 35209.5f) - 0.312237f * g) - 0.0606389f * b));
}

// Signed samples are shifted to 0..65535, converted, and shifted back. The scale is applied after
// the weighted sum here, whereas fwd16u folds it into the weights; the float roundings differ, so
// one cannot stand in for the other. Black, -32768 in all three, gives -32768, 7324 and 2441.
void fwd16s(const Vzt16s* s, Vzt16s* d) {
    const float r = float(s[0] + 32768), g = float(s[1] + 32768), b = float(s[2] + 32768);
    const float yp = (0.299f * r + 0.587f * g) + 0.114f * b;
    d[0] = Vzt16s(tr(yp * 0.7132668f + 0.5f) - 32768);
    d[1] = Vzt16s(tr((b - yp) * 0.4368627f + 40092.5f) - 32768);
    d[2] = Vzt16s(tr((r - yp) * 0.53192f + 35209.5f) - 32768);
}

// Neither rounds nor clamps, so inputs outside 0..1 carry straight through to the result.
void fwd32f(const Vzt32f* s, Vzt32f* d) {
    const float r = s[0], g = s[1], b = s[2];
    const float yp = (0.299f * r + 0.587f * g) + 0.114f * b;
    d[0] = yp * 0.7132668f;
    d[1] = (b - yp) * 0.4368627f + 0.6117647f;
    d[2] = (r - yp) * 0.53192f + 0.5372549f;
}

// 16-bit inverse on unsigned levels.
void inv16(int Y, int C1, int C2, int out[3]) {
    // The half is added once, in y, and reaches all three channels through it. Truncation toward
    // zero makes no difference for sums between -1 and 0, since these would clamp to 0 anyway.
    const float y = float(Y) * 1.3584f + 0.5f;
    const float c1 = float(C1 - 40092) * 2.2179f, c2 = float(C2 - 35209) * 1.8215f;
    out[0] = sat16(tr(y + c2));
    out[1] = sat16(tr((y - 0.194f * c1) - c2 * 0.509f));
    out[2] = sat16(tr(y + c1));
}
void inv16u(const Vzt16u* s, Vzt16u* d) {
    int o[3];
    inv16(s[0], s[1], s[2], o);
    for (int c = 0; c < 3; ++c) d[c] = Vzt16u(o[c]);
}
void inv16s(const Vzt16s* s, Vzt16s* d) {
    int o[3];
    // Saturation happens on unsigned levels, before the shift back, so the narrowing cast sees
    // values within -32768..32767.
    inv16(s[0] + 32768, s[1] + 32768, s[2] + 32768, o);
    for (int c = 0; c < 3; ++c) d[c] = Vzt16s(o[c] - 32768);
}

// A NaN fails both comparisons and is returned unchanged.
float clamp01(float v) { return v > 1.0f ? 1.0f : (v < 0.0f ? 0.0f : v); }
void inv32f(const Vzt32f* s, Vzt32f* d) {
    const float y = s[0] * 1.3584f, c1 = (s[1] - 0.6117647f) * 2.2179f, c2 = (s[2] - 0.5372549f) * 1.8215f;
    d[0] = clamp01(y + c2);
    d[1] = clamp01((y - 0.194f * c1) - c2 * 0.509f);
    d[2] = clamp01(y + c1);
}

// ---- one export over a guarded image --------------------------------------

template <class T>
struct YccCase {
    const char* name;
    YccFn<T> fn;
    int channels;
    void (*ref)(const T*, T*);
};

template <class T>
T randomSample(std::mt19937& gen) {
    if constexpr (std::is_same_v<T, Vzt32f>) {
        // Mostly within 0..1, some outside, a few exact ends.
        const unsigned k = gen() % 16;
        // Exact 0 and 1 turn up about once in 16 draws each; the remaining range reaches past both
        // ends, which puts the clamps of the float inverse to work.
        if (k == 0) return 0.0f;
        if (k == 1) return 1.0f;
        return std::uniform_real_distribution<float>(-0.25f, 1.25f)(gen);
    } else {
        return vzt::test::randomIntSample<T>(gen);
    }
}

// Converts a random w × h image and compares every pixel with the reference;
// element 3 of AC4 destination pixels and every guard byte must be unchanged.
template <class T>
void expectImage(const YccCase<T>& c, int w, int h, Order order, std::uint32_t seed) {
    SCOPED_TRACE(testing::Message() << c.name << " " << w << "x" << h << (order == Order::bottomUp ? " bottom-up" : ""));
    const int elems = w * c.channels, rowBytes = elems * int(sizeof(T));
    GuardedPlane src(rowBytes, h, order, 16), dst(rowBytes, h, order, 24);
    std::mt19937 gen(seed);
    vzt::test::fillSamples<T>(src, elems, [&] { return randomSample<T>(gen); });
    // Random destination bytes make a skipped element stand out. The copy has to be taken after
    // this fill and before the call, as the alpha check below relies on it.
    dst.fillRandom(seed + 1);
    const GuardedPlane before = dst;
    ASSERT_EQ(c.fn(reinterpret_cast<const T*>(src.data()), src.step(), reinterpret_cast<T*>(dst.data()), dst.step(),
                   {w, h}),
              vztStatusOk);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            T in[3], want[3];
            for (int k = 0; k < 3; ++k) in[k] = getSample<T>(src, x * c.channels + k, y);
            c.ref(in, want);
            for (int k = 0; k < 3; ++k) {
                // The comparison has no tolerance, for the float forms as well. The unary plus
                // promotes 8-bit samples to int so that they print as numbers and not as
                // characters.
                ASSERT_TRUE(sameBits(getSample<T>(dst, x * c.channels + k, y), want[k]))
                    << "pixel " << x << "," << y << " channel " << k << ": got "
                    << +getSample<T>(dst, x * c.channels + k, y) << " want " << +want[k];
            }
            if (c.channels == 4) {
                ASSERT_TRUE(sameBits(getSample<T>(dst, x * 4 + 3, y), getSample<T>(before, x * 4 + 3, y)))
                    << "alpha of pixel " << x << "," << y << " was written";
            }
        }
    EXPECT_TRUE(dst.guardsIntact());
}

template <class T>
void expectAllImages(const std::vector<YccCase<T>>& cases) {
    // The seed advances with each image, so four cases of five sizes in two row orders use seeds
    // 11 to 50, and a failure can be repeated.
    std::uint32_t seed = 11;
    for (const auto& c : cases)
        for (auto [w, h] : {std::pair{1, 1}, {2, 3}, {7, 5}, {33, 4}, {64, 2}})
            for (Order o : {Order::topDown, Order::bottomUp}) expectImage(c, w, h, o, seed++);
}

TEST(YccExports, EightBitImagesMatchFormula) {
    expectAllImages<Vzt8u>({{"RGBToYCC_8u_C3R", vztiRGBToYCC_8u_C3R, 3, fwd8},
                            {"RGBToYCC_8u_AC4R", vztiRGBToYCC_8u_AC4R, 4, fwd8},
                            {"YCCToRGB_8u_C3R", vztiYCCToRGB_8u_C3R, 3, inv8},
                            {"YCCToRGB_8u_AC4R", vztiYCCToRGB_8u_AC4R, 4, inv8}});
}
TEST(YccExports, Unsigned16BitImagesMatchFormula) {
    expectAllImages<Vzt16u>({{"RGBToYCC_16u_C3R", vztiRGBToYCC_16u_C3R, 3, fwd16u},
                             {"RGBToYCC_16u_AC4R", vztiRGBToYCC_16u_AC4R, 4, fwd16u},
                             {"YCCToRGB_16u_C3R", vztiYCCToRGB_16u_C3R, 3, inv16u},
                             {"YCCToRGB_16u_AC4R", vztiYCCToRGB_16u_AC4R, 4, inv16u}});
}
TEST(YccExports, Signed16BitImagesMatchFormula) {
    expectAllImages<Vzt16s>({{"RGBToYCC_16s_C3R", vztiRGBToYCC_16s_C3R, 3, fwd16s},
                             {"RGBToYCC_16s_AC4R", vztiRGBToYCC_16s_AC4R, 4, fwd16s},
                             {"YCCToRGB_16s_C3R", vztiYCCToRGB_16s_C3R, 3, inv16s},
                             {"YCCToRGB_16s_AC4R", vztiYCCToRGB_16s_AC4R, 4, inv16s}});
}
TEST(YccExports, FloatImagesMatchFormula) {
    expectAllImages<Vzt32f>({{"RGBToYCC_32f_C3R", vztiRGBToYCC_32f_C3R, 3, fwd32f},
                             {"RGBToYCC_32f_AC4R", vztiRGBToYCC_32f_AC4R, 4, fwd32f},
                             {"YCCToRGB_32f_C3R", vztiYCCToRGB_32f_C3R, 3, inv32f},
                             {"YCCToRGB_32f_AC4R", vztiYCCToRGB_32f_AC4R, 4, inv32f}});
}

// Every 8-bit triple (a strided subset under the sanitizers), both directions.
TEST(YccExports, EveryEightBitInput) {
#if defined(__SANITIZE_ADDRESS__)
    // 128 runs of 4096 consecutive triples, with starts 131072 apart: 524288 of the 16777216
    // triples.
    constexpr int kRows = 128;
#else
    // 4096 rows of 4096 with a stride of 4096, so the rows join without gap or overlap and cover
    // all 16777216 triples.
    constexpr int kRows = 4096;
#endif
    constexpr int kW = 4096, kRowStride = (1 << 24) / kRows;
    std::vector<Vzt8u> src(std::size_t(kW) * kRows * 3), dst(src.size());
    for (int y = 0; y < kRows; ++y) vzt::test::fillTriples(&src[std::size_t(y) * kW * 3], 3, y * kRowStride, kW);
    struct Direction {
        YccFn<Vzt8u> fn;
        void (*ref)(const Vzt8u*, Vzt8u*);
        const char* name;
    };
    for (auto [fn, ref, name] : {Direction{vztiRGBToYCC_8u_C3R, fwd8, "forward"},
                                 Direction{vztiYCCToRGB_8u_C3R, inv8, "inverse"}}) {
        ASSERT_EQ(fn(src.data(), kW * 3, dst.data(), kW * 3, {kW, kRows}), vztStatusOk);
        for (std::size_t p = 0; p < src.size(); p += 3) {
            Vzt8u want[3];
            ref(&src[p], want);
            ASSERT_TRUE(dst[p] == want[0] && dst[p + 1] == want[1] && dst[p + 2] == want[2])
                << name << " at " << +src[p] << "," << +src[p + 1] << "," << +src[p + 2] << ": got " << +dst[p]
                << "," << +dst[p + 1] << "," << +dst[p + 2] << " want " << +want[0] << "," << +want[1] << ","
                << +want[2];
        }
    }
}

// Literal results that do not pass through fwd8 or inv8, so a slip shared by formula and library
// would still show.
struct Stated8u {
    YccFn<Vzt8u> fn;
    Vzt8u in[3], out[3];
};

TEST(YccExports, StatedEightBitValues) {
    // White does not survive the round trip: (181, 156, 137) has zero chroma terms, leaving 5564 *
    // 181 / 4096 = 245.
    const Stated8u cases[] = {
        {vztiRGBToYCC_8u_C3R, {255, 255, 255}, {181, 156, 137}}, {vztiRGBToYCC_8u_C3R, {0, 0, 0}, {0, 156, 137}},
        {vztiRGBToYCC_8u_C3R, {255, 0, 0}, {54, 122, 232}},      {vztiRGBToYCC_8u_C3R, {0, 0, 255}, {20, 254, 121}},
        {vztiYCCToRGB_8u_C3R, {181, 156, 137}, {245, 245, 245}}, {vztiYCCToRGB_8u_C3R, {0, 156, 137}, {0, 0, 0}},
        {vztiYCCToRGB_8u_C3R, {54, 122, 232}, {246, 0, 0}},      {vztiYCCToRGB_8u_C3R, {255, 255, 255}, {255, 194, 255}},
        {vztiYCCToRGB_8u_C3R, {0, 0, 0}, {0, 194, 0}},
    };
    for (const auto& c : cases) {
        // Start values that match no expected result in their position, so an unwritten channel
        // fails.
        Vzt8u d[3] = {1, 2, 3};
        ASSERT_EQ(c.fn(c.in, 3, d, 3, {1, 1}), vztStatusOk);
        EXPECT_EQ(d[0], c.out[0]);
        EXPECT_EQ(d[1], c.out[1]);
        EXPECT_EQ(d[2], c.out[2]) << +c.in[0] << "," << +c.in[1] << "," << +c.in[2];
    }
}

TEST(YccExports, FloatInverseClampsEachChannel) {
    // Green comes to 1.3584 - 0.194 * 0.861 - 0.509 * 0.843, about 0.76, and so must come back
    // unclamped.
    const Vzt32f in[3] = {1.0f, 1.0f, 1.0f};
    Vzt32f d[3];
    ASSERT_EQ(vztiYCCToRGB_32f_C3R(in, 12, d, 12, {1, 1}), vztStatusOk);
    // y = 1.3584, c1 ≈ 0.861, c2 ≈ 0.843: R and B above 1, G below.
    EXPECT_EQ(d[0], 1.0f);
    EXPECT_EQ(d[2], 1.0f);
    EXPECT_GT(d[1], 0.0f);
    EXPECT_LT(d[1], 1.0f);
}

// Null source, then null destination (-8), then width, then height (-6);
// nothing written.
TEST(YccExports, CheckOrderAndNothingWritten) {
    const YccFn<Vzt8u> fns8[] = {vztiRGBToYCC_8u_C3R, vztiRGBToYCC_8u_AC4R, vztiYCCToRGB_8u_C3R,
                                 vztiYCCToRGB_8u_AC4R};
    const YccFn<Vzt16u> fns16u[] = {vztiRGBToYCC_16u_C3R, vztiRGBToYCC_16u_AC4R, vztiYCCToRGB_16u_C3R,
                                    vztiYCCToRGB_16u_AC4R};
    const YccFn<Vzt16s> fns16s[] = {vztiRGBToYCC_16s_C3R, vztiRGBToYCC_16s_AC4R, vztiYCCToRGB_16s_C3R,
                                    vztiYCCToRGB_16s_AC4R};
    const YccFn<Vzt32f> fns32f[] = {vztiRGBToYCC_32f_C3R, vztiRGBToYCC_32f_AC4R, vztiYCCToRGB_32f_C3R,
                                    vztiYCCToRGB_32f_AC4R};
    // tag is a null pointer passed for its type alone: T is deduced from it, which sizes the
    // buffers for the export under test.
    auto run = [](auto fn, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        T src[8] = {}, dst[8] = {};
        const std::vector<std::uint8_t> before(reinterpret_cast<std::uint8_t*>(dst),
                                               reinterpret_cast<std::uint8_t*>(dst) + sizeof dst);
        // The null source comes with an empty region, so this passes only if the pointer test is
        // made before the size test; the next call does the same for the destination.
        EXPECT_EQ(fn(nullptr, 16, dst, 16, {0, 0}), vztStatusNullPointer);
        EXPECT_EQ(fn(src, 16, nullptr, 16, {0, 1}), vztStatusNullPointer);
        EXPECT_EQ(fn(src, 16, dst, 16, {0, 1}), vztStatusBadSize);
        EXPECT_EQ(fn(src, 16, dst, 16, {1, 0}), vztStatusBadSize);
        EXPECT_EQ(fn(src, 16, dst, 16, {-1, 1}), vztStatusBadSize);
        EXPECT_EQ(std::memcmp(before.data(), dst, sizeof dst), 0);
    };
    for (auto f : fns8) run(f, static_cast<Vzt8u*>(nullptr));
    for (auto f : fns16u) run(f, static_cast<Vzt16u*>(nullptr));
    for (auto f : fns16s) run(f, static_cast<Vzt16s*>(nullptr));
    for (auto f : fns32f) run(f, static_cast<Vzt32f*>(nullptr));
}

// Each pixel is read before it is written: pSrc == pDst converts in place.
TEST(YccExports, InPlace) {
    constexpr int w = 9, h = 3;
    std::vector<Vzt16u> img(w * h * 3);
    std::mt19937 gen(5);
    for (auto& v : img) v = Vzt16u(gen());
    std::vector<Vzt16u> want(img.size());
    // The separate-buffer result is taken first, because the second call overwrites img.
    ASSERT_EQ(vztiRGBToYCC_16u_C3R(img.data(), w * 6, want.data(), w * 6, {w, h}), vztStatusOk);
    ASSERT_EQ(vztiRGBToYCC_16u_C3R(img.data(), w * 6, img.data(), w * 6, {w, h}), vztStatusOk);
    EXPECT_EQ(img, want);
}

// 16- and 32-bit rows are byte step >> 1 (>> 2) elements apart: a step one
// byte past whole elements rounds down, toward minus infinity when negative
// (21 >> 1 = 10 and -19 >> 1 = -10 for rows 20 bytes apart).
TEST(YccExports, ByteStepsRoundTowardMinusInfinity) {
    for (Order o : {Order::topDown, Order::bottomUp}) {
        constexpr int w = 3, h = 4, rowBytes = w * 3 * 2;
        GuardedPlane src(rowBytes, h, o, 2), want(rowBytes, h, o, 2), got(rowBytes, h, o, 2);
        src.fillRandom(3);
        auto u16 = [](GuardedPlane& p) { return reinterpret_cast<Vzt16u*>(p.data()); };
        // The first call with true steps gives the expected rows; the second must land on the same
        // rows with steps one byte larger. Rounding toward zero would turn -19 into -9 elements
        // and shift the bottom-up rows.
        ASSERT_EQ(vztiRGBToYCC_16u_C3R(u16(src), src.step(), u16(want), want.step(), {w, h}), vztStatusOk);
        ASSERT_EQ(vztiRGBToYCC_16u_C3R(u16(src), src.step() + 1, u16(got), got.step() + 1, {w, h}), vztStatusOk);
        EXPECT_TRUE(vzt::test::planesEqual(got, want));
        EXPECT_TRUE(got.guardsIntact());
    }
}

}  // namespace
