// RGB/BGR ⇄ CIE Lab exports: the stated pixel values, and every export
// against the reference formulas written out below, with guards and both
// row orders.
#include <cmath>

#include "api/cie_harness.h"

namespace {

using namespace vzt::test::cie;

// --- references -------------------------------------------------------------

double root(float t) { return std::pow(static_cast<double>(t), 0.3333333333333333); }
// The two branches meet at the threshold: at t = 0.008856 both give about 0.2069. At t = 0 the
// result is 16/116, so black gets equal fX, fY and fZ and therefore no chroma.
float compand(float t) { return t > 0.008856f ? float(root(t)) : 7.787f * t + 0.13793103f; }

struct Tri {
    float a, b, c;
};

// Picks the input scale and the precision of L in forward: f32 takes samples on a 0..1 scale, the
// other two take 0..255, and u16 computes L from the double cube root.
enum class Out { f32, u8, u16 };

// L, a, b of one pixel read as B, G, R.
template <Out O>
Tri forward(float B, float G, float R) {
    // Each sum is built one product at a time in the order B, G, R. Regrouping the additions can
    // change the last bit of the expected floats.
    float ys = 0.072169f * B;
    ys += 0.71516f * G;
    ys += 0.212671f * R;
    float xs = 0.180423f * B;
    xs += 0.35758f * G;
    xs += 0.412453f * R;
    float zs = 0.950227f * B;
    zs += 0.119193f * G;
    zs += 0.019334f * R;
    float X, Y, Z;
    if (O == Out::f32) {
        // Just the upper side is limited. A negative sum passes through and takes the linear
        // branches below.
        Y = std::min(ys, 1.0f);
        X = std::min(float(double(xs) / 0.950456023), 1.0f);
        Z = std::min(float(double(zs) / 1.08875394), 1.0f);
    } else {
        // The divisors are the sums of a 255 white, 0.950456 · 255 = 242.366 and 1.088754 · 255 =
        // 277.632, so white lands at about 1 without a cap.
        Y = ys / 255.0f;
        X = xs / 242.366f;
        Z = zs / 277.632f;
    }
    const float fY = compand(Y), fX = compand(X), fZ = compand(Z);
    float L;
    // The cube root and linear forms of L meet at about 8.0 when Y = 0.008856.
    if (Y > 0.008856f)
        L = O == Out::u16 ? float(116.0 * root(Y) - 16.0) : 116.0f * fY - 16.0f;
    else
        L = 903.3f * Y;
    return {L, (fX - fY) * 500.0f, (fY - fZ) * 200.0f};
}

template <bool Bgr>
void refFwd32f(const std::uint8_t* s, std::uint8_t* d) {
    // forward takes B first, so the BGR form passes channel 0 first and the RGB form channel 2.
    const Tri lab = forward<Out::f32>(get<float>(s, Bgr ? 0 : 2), get<float>(s, 1), get<float>(s, Bgr ? 2 : 0));
    put(d, 0, lab.a);
    put(d, 1, lab.b);
    put(d, 2, lab.c);
}

template <bool Bgr>
void refFwd8u(const std::uint8_t* s, std::uint8_t* d) {
    const Tri lab = forward<Out::u8>(s[Bgr ? 0 : 2], s[1], s[Bgr ? 2 : 0]);
    // The added 0.5 turns truncation into rounding: L = 100 gives 255.5 and then 255. For a and b
    // it is folded into the offset, so a neutral 0 becomes 128.
    d[0] = static_cast<std::uint8_t>(truncToInt((lab.a * 255.0f) / 100.0f + 0.5f));
    d[1] = static_cast<std::uint8_t>(truncToInt(lab.b + 128.5f));
    d[2] = static_cast<std::uint8_t>(truncToInt(lab.c + 128.5f));
}

void refFwd8u16u(const std::uint8_t* s, std::uint8_t* d) {
    const Tri lab = forward<Out::u16>(s[0], s[1], s[2]);
    // No 0.5 is added here, so codes are cut down instead of rounded. A neutral a or b encodes as
    // 128 · 255 = 32640.
    put<std::uint16_t>(d, 0, static_cast<std::uint16_t>(truncToInt((lab.a * 65535.0f) / 100.0f)));
    put<std::uint16_t>(d, 1, static_cast<std::uint16_t>(truncToInt((lab.b + 128.0f) * 255.0f)));
    put<std::uint16_t>(d, 2, static_cast<std::uint16_t>(truncToInt((lab.c + 128.0f) * 255.0f)));
}

// R, G, B of a decoded L, a, b, white (kx, ky, kz).
Tri inverse(float L, float a, float b, float kx, float ky, float kz) {
    // Undoes the cube root branch for every L; dark values get no linear branch. L = 0 therefore
    // gives Y = (16/116)³, about 0.0026 of white, not zero.
    const float fY = (L + 16.0f) / 116.0f;
    const float fX = a / 500.0f + fY;
    const float fZ = fY - b / 200.0f;
    const float X = ((kx * fX) * fX) * fX, Y = ((ky * fY) * fY) * fY, Z = ((kz * fZ) * fZ) * fZ;
    return {3.240479f * X - 1.53715f * Y - 0.498535f * Z, -0.969256f * X + 1.875991f * Y + 0.041556f * Z,
            0.055648f * X - 0.204043f * Y + 1.057311f * Z};
}

template <bool Bgr>
void refInv32f(const std::uint8_t* s, std::uint8_t* d) {
    const Tri c = inverse(get<float>(s, 0), get<float>(s, 1), get<float>(s, 2), 0.950456f, 1.0f, 1.0887539f);
    put(d, Bgr ? 2 : 0, c.a);
    put(d, 1, c.b);
    put(d, Bgr ? 0 : 2, c.c);
}

template <bool Bgr>
void refInv8u(const std::uint8_t* s, std::uint8_t* d) {
    // The white is given on the 0..255 scale, so the matrix result is already in byte units.
    const Tri c = inverse((float(s[0]) * 100.0f) / 255.0f, float(s[1] - 128), float(s[2]) - 128.0f, 242.366f,
                          255.0f, 277.632f);
    // Truncation comes before the clamp, so a value outside int32 turns into INT32_MIN and ends at
    // 0.
    auto out = [](float v) { return static_cast<std::uint8_t>(clampInt(truncToInt(double(v) + 0.5), 0, 255)); };
    d[Bgr ? 2 : 0] = out(c.a);
    d[1] = out(c.b);
    d[Bgr ? 0 : 2] = out(c.c);
}

void refInv16u8u(const std::uint8_t* s, std::uint8_t* d) {
    const Tri c = inverse((float(get<std::uint16_t>(s, 0)) * 100.0f) / 65535.0f,
                          float(get<std::uint16_t>(s, 1)) / 255.0f - 128.0f,
                          float(get<std::uint16_t>(s, 2)) / 255.0f - 128.0f, 242.366f, 255.0f, 277.632f);
    // Without a rounding term the 0.67 that black decodes to is cut to 0, where the 8u form yields
    // 1.
    auto out = [](float v) { return static_cast<std::uint8_t>(clampInt(truncToInt(v), 0, 255)); };
    d[2] = out(c.a);
    d[1] = out(c.b);
    d[0] = out(c.c);
}

// --- the exports ------------------------------------------------------------

const Fill kRgb32f = floats(-0.1f, 1.2f, -0.1f, 1.2f, -0.1f, 1.2f);
const Fill kLab32f = floats(0.0f, 100.0f, -128.0f, 127.0f, -128.0f, 127.0f);

#define CASE(fn, se, de, ref, fill, inPlace) Case{#fn, raw(&fn), se, de, 3, 3, ref, fill, inPlace}
// The rows feed the CieExports fixture, whose TEST_P body stands in cie_xyz_test.cpp; without that
// file in the same binary they would run nothing. The two mixed-depth exports are not run in
// place, because their source and destination pixels differ in size (3 and 6 bytes).
INSTANTIATE_TEST_SUITE_P(
    Lab, CieExports,
    ::testing::Values(CASE(vztiRGBToLab_32f_C3R, 4, 4, refFwd32f<false>, kRgb32f, true),
                      CASE(vztiBGRToLab_32f_C3R, 4, 4, refFwd32f<true>, kRgb32f, true),
                      CASE(vztiRGBToLab_8u_C3R, 1, 1, refFwd8u<false>, integers(), true),
                      CASE(vztiBGRToLab_8u_C3R, 1, 1, refFwd8u<true>, integers(), true),
                      CASE(vztiBGRToLab_8u16u_C3R, 1, 2, refFwd8u16u, integers(), false),
                      CASE(vztiLabToRGB_32f_C3R, 4, 4, refInv32f<false>, kLab32f, true),
                      CASE(vztiLabToBGR_32f_C3R, 4, 4, refInv32f<true>, kLab32f, true),
                      CASE(vztiLabToRGB_8u_C3R, 1, 1, refInv8u<false>, integers(), true),
                      CASE(vztiLabToBGR_8u_C3R, 1, 1, refInv8u<true>, integers(), true),
                      CASE(vztiLabToBGR_16u8u_C3R, 2, 1, refInv16u8u, integers(), false)),
    caseName);
#undef CASE

// --- stated values ----------------------------------------------------------

using A8 = std::array<Vzt8u, 3>;
using A16 = std::array<Vzt16u, 3>;
using F = std::array<Vzt32f, 3>;

TEST(Lab, WhiteAndBlack8u) {
    EXPECT_EQ(convert(vztiRGBToLab_8u_C3R, A8{255, 255, 255}), (A8{255, 128, 128}));
    EXPECT_EQ(convert(vztiLabToRGB_8u_C3R, A8{255, 128, 128}), (A8{255, 255, 255}));
    EXPECT_EQ(convert(vztiRGBToLab_8u_C3R, A8{0, 0, 0}), (A8{0, 128, 128}));
    // The inverse cubes fY = 16/116 and adds 0.5: black comes back as 1.
    EXPECT_EQ(convert(vztiLabToRGB_8u_C3R, A8{0, 128, 128}), (A8{1, 1, 1}));
}

TEST(Lab, BlackThrough16u) {
    EXPECT_EQ(convert(vztiBGRToLab_8u16u_C3R, A8{0, 0, 0}), (A16{0, 32640, 32640}));
    EXPECT_EQ(convert(vztiLabToBGR_16u8u_C3R, A16{0, 32640, 32640}), (A8{0, 0, 0}));
    // L is truncated, so a float just under 100 gives 65534 instead of 65535.
    const A16 white = convert(vztiBGRToLab_8u16u_C3R, A8{255, 255, 255});
    EXPECT_GE(white[0], 65534);
}

TEST(Lab, Red8uAndChannelOrder) {
    // Red has L = 53.24, a = 80.1, b = 67.2: 53.24 · 2.55 + 0.5 = 136.3, and the other two plus
    // 128.5 are 208.6 and 195.7.
    EXPECT_EQ(convert(vztiRGBToLab_8u_C3R, A8{255, 0, 0}), (A8{136, 208, 195}));
    EXPECT_EQ(convert(vztiBGRToLab_8u_C3R, A8{0, 0, 255}), (A8{136, 208, 195}));
    const A8 rgb = convert(vztiLabToRGB_8u_C3R, A8{136, 208, 195});
    EXPECT_EQ(convert(vztiLabToBGR_8u_C3R, A8{136, 208, 195}), (A8{rgb[2], rgb[1], rgb[0]}));
    EXPECT_GE(rgb[0], 250);
}

TEST(Lab, Fwd32fLimitsNormalisedValuesToOne) {
    // All three normalised sums exceed 1 and are capped, so fX = fY = fZ = 1 and any such pixel
    // reads as exact white.
    const F lab = convert(vztiRGBToLab_32f_C3R, F{1.5f, 2.0f, 3.0f});
    EXPECT_EQ(lab, (F{100.0f, 0.0f, 0.0f}));
    EXPECT_EQ(convert(vztiBGRToLab_32f_C3R, F{3.0f, 2.0f, 1.5f}), lab);
}

TEST(Lab, Inv32fIsNotClamped) {
    // By the reference this color decodes to about (0.48, -0.07, 1.83), outside 0..1 on both
    // sides.
    const F rgb = convert(vztiLabToRGB_32f_C3R, F{50.0f, 120.0f, -120.0f});
    EXPECT_TRUE(rgb[0] > 1.0f || rgb[1] < 0.0f || rgb[2] > 1.0f);
    EXPECT_LT(rgb[1], 0.0f);
}

TEST(Lab, RoundTrip32f) {
    // X, Y and Z of these colors stay above 0.008856 and below the cap. Darker ones would not come
    // back, since the inverse always cubes.
    for (const F c : {F{0.2f, 0.5f, 0.7f}, F{0.9f, 0.1f, 0.3f}, F{0.5f, 0.5f, 0.5f}, F{0.05f, 0.9f, 0.2f}}) {
        const F back = convert(vztiLabToRGB_32f_C3R, convert(vztiRGBToLab_32f_C3R, c));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], c[k], 2e-4f) << k;
    }
}

// Lab rows are walked by byte steps: a float row may start at any byte.
TEST(Lab, ByteStepsNeedNotBeWholeFloats) {
    std::vector<std::uint8_t> src(2 * 3 * 4 + 3, 0), dst(2 * 3 * 4 + 3, 0);
    const float white[3] = {1, 1, 1};
    std::memcpy(src.data() + 15, white, sizeof white);  // row 1 at byte 15
    ASSERT_EQ(vztiRGBToLab_32f_C3R(reinterpret_cast<const float*>(src.data()), 15,
                                   reinterpret_cast<float*>(dst.data()), 15, {1, 2}),
              vztStatusOk);
    float lab[3];
    // Byte 15 need not be aligned for a float, so the result is copied out instead of read through
    // a pointer.
    std::memcpy(lab, dst.data() + 15, sizeof lab);
    EXPECT_NEAR(lab[0], 100.0f, 1e-3f);
}

}  // namespace
