// RGB ⇄ CIE XYZ exports: the stated pixel values, and every export against
// the reference formulas written out below, with guards, both row orders and
// in place.
#include "api/cie_harness.h"

namespace {

using namespace vzt::test::cie;
using vzt::test::GuardedPlane;

// --- references -------------------------------------------------------------

// 8u forward: Q16 sums without rounding term; Z saturated at 255.
void refFwd8u(const std::uint8_t* s, std::uint8_t* d) {
    // The weights are fractions of 65536, for example 27030 / 65536 = 0.41245. The X weights add
    // up to 62288 and the Y weights to 65534, so both stay under 255; the Z weights add up to
    // 71352, which is why Z alone needs the limit.
    const int r = s[0], g = s[1], b = s[2];
    d[0] = static_cast<std::uint8_t>((27030 * r + 23434 * g + 11824 * b) / 65536);
    d[1] = static_cast<std::uint8_t>((13937 * r + 46868 * g + 4729 * b) / 65536);
    d[2] = static_cast<std::uint8_t>(std::min(255, (1267 * r + 7811 * g + 62274 * b) / 65536));
}

// Rounds toward minus infinity, while plain integer division rounds toward zero: -1 gives -1 and
// -65537 gives -2.
int floorDiv(int v) { return v >= 0 ? v / 65536 : -((-v + 65535) / 65536); }

void refInv8u(const std::uint8_t* s, std::uint8_t* d) {
    // The largest product, 212368 · 255, is about 54 million, so the sums fit in an int. They can
    // be negative or far above 255 after the division, so each channel is clamped.
    const int x = s[0], y = s[1], z = s[2];
    d[0] = static_cast<std::uint8_t>(clampInt(floorDiv(212368 * x - 100738 * y - 32671 * z), 0, 255));
    d[1] = static_cast<std::uint8_t>(clampInt(floorDiv(-63521 * x + 122944 * y + 2723 * z), 0, 255));
    d[2] = static_cast<std::uint8_t>(clampInt(floorDiv(3646 * x - 13372 * y + 69291 * z), 0, 255));
}

// 16u / 16s forward in single precision, +0.5 after the first product.
template <class T>
void refFwd16(const std::uint8_t* s, std::uint8_t* d) {
    // Signed samples are shifted to 0..65535 before the matrix and shifted back when stored, so
    // both types share one formula.
    const int off = std::is_signed_v<T> ? 32768 : 0;
    const float r = float(get<T>(s, 0) + off), g = float(get<T>(s, 1) + off), b = float(get<T>(s, 2) + off);
    float x = 0.412453f * r;
    // The rounding term goes in between the products, not at the end. In single precision that
    // position can decide on which side of an integer the sum falls.
    x = x + 0.5f;
    x = x + 0.35758f * g;
    x = x + 0.180423f * b;
    float y = 0.212671f * r;
    y = y + 0.5f;
    y = y + 0.71516f * g;
    y = y + 0.072169f * b;
    float z = 0.019334f * r;
    z = z + 0.5f;
    z = z + 0.119193f * g;
    z = z + 0.950227f * b;
    put<T>(d, 0, static_cast<T>(truncToInt(x) - off));
    put<T>(d, 1, static_cast<T>(truncToInt(y) - off));
    // Z of white would be 1.088754 · 65535 = 71351, beyond 16 bits, so it is limited before the
    // shift back. X and Y weights add up to about 0.95 and 1.0 and are stored without a clamp.
    put<T>(d, 2, static_cast<T>(clampInt(truncToInt(z), 0, 65535) - off));
}

void refInv16u(const std::uint8_t* s, std::uint8_t* d) {
    const float x = get<std::uint16_t>(s, 0), y = get<std::uint16_t>(s, 1), z = get<std::uint16_t>(s, 2);
    // The sums are evaluated from left to right, so 0.5 is added right after the X product; moving
    // it can alter the float result.
    const float r = 3.240479f * x + 0.5f - 1.53715f * y - 0.498535f * z;
    const float g = -0.969256f * x + 0.5f + 1.875991f * y + 0.041556f * z;
    // Blue changes precision midway: the X and Y terms are summed in float, then 0.5 and the Z
    // term are added in double. The 16s form below keeps blue in float, so the two cannot share
    // this code.
    const float bxy = 0.055648f * x - 0.204043f * y;
    const double b = double(bxy) + 0.5 + double(z) * 1.057311;
    put<std::uint16_t>(d, 0, static_cast<std::uint16_t>(clampInt(truncToInt(r), 0, 65535)));
    put<std::uint16_t>(d, 1, static_cast<std::uint16_t>(clampInt(truncToInt(g), 0, 65535)));
    put<std::uint16_t>(d, 2, static_cast<std::uint16_t>(clampInt(truncToInt(b), 0, 65535)));
}

void refInv16s(const std::uint8_t* s, std::uint8_t* d) {
    const float x = float(get<std::int16_t>(s, 0) + 32768), y = float(get<std::int16_t>(s, 1) + 32768),
                z = float(get<std::int16_t>(s, 2) + 32768);
    const float r = 3.240479f * x + 0.5f - 1.53715f * y - 0.498535f * z;
    const float g = -0.969256f * x + 0.5f + 1.875991f * y + 0.041556f * z;
    const float b = 0.055648f * x + 0.5f - 0.204043f * y + 1.057311f * z;
    // Clamping to 0..65535 comes first, then the offset is removed; the other way round the limits
    // would not match the signed range.
    put<std::int16_t>(d, 0, static_cast<std::int16_t>(clampInt(truncToInt(r), 0, 65535) - 32768));
    put<std::int16_t>(d, 1, static_cast<std::int16_t>(clampInt(truncToInt(g), 0, 65535) - 32768));
    put<std::int16_t>(d, 2, static_cast<std::int16_t>(clampInt(truncToInt(b), 0, 65535) - 32768));
}

float unit(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

void refFwd32f(const std::uint8_t* s, std::uint8_t* d) {
    const float r = get<float>(s, 0), g = get<float>(s, 1), b = get<float>(s, 2);
    put<float>(d, 0, 0.412453f * r + 0.35758f * g + 0.180423f * b);
    put<float>(d, 1, 0.212671f * r + 0.71516f * g + 0.072169f * b);
    // Z alone is limited to 0..1. X and Y keep negative values and values above 1.
    put<float>(d, 2, unit(0.019334f * r + 0.119193f * g + 0.950227f * b));
}

void refInv32f(const std::uint8_t* s, std::uint8_t* d) {
    const float x = get<float>(s, 0), y = get<float>(s, 1), z = get<float>(s, 2);
    put<float>(d, 0, unit(3.240479f * x - 1.53715f * y - 0.498535f * z));
    put<float>(d, 1, unit(-0.969256f * x + 1.875991f * y + 0.041556f * z));
    put<float>(d, 2, unit(0.055648f * x - 0.204043f * y + 1.057311f * z));
}

// --- the exports ------------------------------------------------------------

const Fill kRgb32f = floats(-0.25f, 1.5f, -0.25f, 1.5f, -0.25f, 1.5f);
// Ranges reach past 0..1 on both sides so that random pixels exercise the lower and the upper
// limit of unit.
const Fill kXyz32f = floats(-0.2f, 1.2f, -0.2f, 1.2f, -0.2f, 1.3f);

// The function name becomes the test name through #fn, and raw deduces the sample types from the
// function pointer. The element size e must match those types by hand, as it sizes the buffers and
// the pixel offsets.
#define CASE(fn, e, ch, ref, fill) Case{#fn, raw(&fn), e, e, ch, ch, ref, fill, true}
INSTANTIATE_TEST_SUITE_P(
    Xyz, CieExports,
    ::testing::Values(CASE(vztiRGBToXYZ_8u_C3R, 1, 3, refFwd8u, integers()),
                      CASE(vztiRGBToXYZ_8u_AC4R, 1, 4, refFwd8u, integers()),
                      CASE(vztiRGBToXYZ_16u_C3R, 2, 3, refFwd16<std::uint16_t>, integers()),
                      CASE(vztiRGBToXYZ_16u_AC4R, 2, 4, refFwd16<std::uint16_t>, integers()),
                      CASE(vztiRGBToXYZ_16s_C3R, 2, 3, refFwd16<std::int16_t>, integers()),
                      CASE(vztiRGBToXYZ_16s_AC4R, 2, 4, refFwd16<std::int16_t>, integers()),
                      CASE(vztiRGBToXYZ_32f_C3R, 4, 3, refFwd32f, kRgb32f),
                      CASE(vztiRGBToXYZ_32f_AC4R, 4, 4, refFwd32f, kRgb32f),
                      CASE(vztiXYZToRGB_8u_C3R, 1, 3, refInv8u, integers()),
                      CASE(vztiXYZToRGB_8u_AC4R, 1, 4, refInv8u, integers()),
                      CASE(vztiXYZToRGB_16u_C3R, 2, 3, refInv16u, integers()),
                      CASE(vztiXYZToRGB_16u_AC4R, 2, 4, refInv16u, integers()),
                      CASE(vztiXYZToRGB_16s_C3R, 2, 3, refInv16s, integers()),
                      CASE(vztiXYZToRGB_16s_AC4R, 2, 4, refInv16s, integers()),
                      CASE(vztiXYZToRGB_32f_C3R, 4, 3, refInv32f, kXyz32f),
                      CASE(vztiXYZToRGB_32f_AC4R, 4, 4, refInv32f, kXyz32f)),
    caseName);
#undef CASE

// The one body for all CieExports rows, including those instantiated in the Lab and LUV files. It
// is defined once, here; a second definition with this name elsewhere would run every row twice or
// clash.
TEST_P(CieExports, MatchesReference) { runAll(GetParam()); }

// --- stated values ----------------------------------------------------------

using A8 = std::array<Vzt8u, 3>;

TEST(Xyz, Fwd8uPrimaries) {
    EXPECT_EQ(convert(vztiRGBToXYZ_8u_C3R, A8{255, 255, 255}), (A8{242, 254, 255}));  // Z 277 saturated
    // Red traces as 27030 · 255 / 65536 = 105.2, 13937 · 255 / 65536 = 54.2 and 1267 · 255 / 65536
    // = 4.9, each cut down.
    EXPECT_EQ(convert(vztiRGBToXYZ_8u_C3R, A8{255, 0, 0}), (A8{105, 54, 4}));
    EXPECT_EQ(convert(vztiRGBToXYZ_8u_C3R, A8{0, 0, 255}), (A8{46, 18, 242}));
    EXPECT_EQ(convert(vztiRGBToXYZ_8u_C3R, A8{0, 0, 0}), (A8{0, 0, 0}));
}

TEST(Xyz, Inv8uDoesNotReturnWhiteAndClampsPerChannel) {
    // The input is the code of white, whose Z was cut from 277 to 255. Blue therefore falls to
    // 231.25, while red reaches 266.6 and is clamped.
    EXPECT_EQ(convert(vztiXYZToRGB_8u_C3R, A8{242, 254, 255}), (A8{255, 252, 231}));
    // Y alone gives green 122944 · 255 / 65536 = 478, clamped to 255, and negative red and blue,
    // clamped to 0.
    EXPECT_EQ(convert(vztiXYZToRGB_8u_C3R, A8{0, 255, 0}), (A8{0, 255, 0}));
    // 255 · 212368 needs the full 32-bit sum before the shift; R saturates, G and B go negative.
    EXPECT_EQ(convert(vztiXYZToRGB_8u_C3R, A8{255, 0, 0}), (A8{255, 0, 14}));
}

TEST(Xyz, Fwd16ClampsOnlyZ) {
    using A = std::array<Vzt16u, 3>;
    // X is 0.950456 · 65535 + 0.5 = 62288.6, truncated to 62288.
    EXPECT_EQ(convert(vztiRGBToXYZ_16u_C3R, A{65535, 65535, 65535}), (A{62288, 65535, 65535}));
    using S = std::array<Vzt16s, 3>;
    EXPECT_EQ(convert(vztiRGBToXYZ_16s_C3R, S{32767, 32767, 32767}), (S{62288 - 32768, 32767, 32767}));
    EXPECT_EQ(convert(vztiRGBToXYZ_16s_C3R, S{-32768, -32768, -32768}), (S{-32768, -32768, -32768}));
}

TEST(Xyz, Inv16ClampsEachChannel) {
    using A = std::array<Vzt16u, 3>;
    EXPECT_EQ(convert(vztiXYZToRGB_16u_C3R, A{0, 65535, 0}), (A{0, 65535, 0}));
    // The 0.5 added for rounding is cut off again, so black stays exactly 0.
    EXPECT_EQ(convert(vztiXYZToRGB_16u_C3R, A{0, 0, 0}), (A{0, 0, 0}));
    using S = std::array<Vzt16s, 3>;
    // The same pixel as the first 16u case on the signed scale, where -32768 stands for 0 and
    // 32767 for 65535.
    EXPECT_EQ(convert(vztiXYZToRGB_16s_C3R, S{-32768, 32767, -32768}), (S{-32768, 32767, -32768}));
}

TEST(Xyz, Fwd32fClampsZOnly) {
    using F = std::array<Vzt32f, 3>;
    const F white = convert(vztiRGBToXYZ_32f_C3R, F{1, 1, 1});
    // The raw sum is 1.088754, so an exact 1 shows the limit at work.
    EXPECT_EQ(white[2], 1.0f);
    EXPECT_NEAR(white[0], 0.950456f, 1e-6f);
    EXPECT_NEAR(white[1], 1.0f, 1e-6f);
    const F bright = convert(vztiRGBToXYZ_32f_C3R, F{2, 2, 2});
    EXPECT_GT(bright[0], 1.8f);
    EXPECT_GT(bright[1], 1.9f);
    EXPECT_EQ(bright[2], 1.0f);
    // Negative blue gives Z = -0.95, raised to 0, while X = -0.18 is kept, as the next line
    // checks.
    EXPECT_EQ(convert(vztiRGBToXYZ_32f_C3R, F{0, 0, -1})[2], 0.0f);
    EXPECT_LT(convert(vztiRGBToXYZ_32f_C3R, F{0, 0, -1})[0], 0.0f);
}

TEST(Xyz, Inv32fClampsEachChannel) {
    using F = std::array<Vzt32f, 3>;
    // Unclamped, this would be about (-1.54, 1.88, -0.20), so both limits are hit.
    EXPECT_EQ(convert(vztiXYZToRGB_32f_C3R, F{0, 1, 0}), (F{0, 1, 0}));
    EXPECT_EQ(convert(vztiXYZToRGB_32f_C3R, F{-1, -1, -1}), (F{0, 0, 0}));
}

// A 16-bit step that is not a multiple of 2 is rounded down to whole elements.
TEST(Xyz, OddByteStepRoundsDownToElements) {
    // A step of 7 bytes becomes 3 elements. The seventh element is a marker: it lies past row 1,
    // which covers elements 3 to 5, and must keep its 7.
    std::vector<Vzt16u> src(3 * 2 + 1, 0), dst(3 * 2 + 1, 7);
    for (int i = 0; i < 3; ++i) src[3 + i] = 65535;  // row 1 at element 3
    ASSERT_EQ(vztiRGBToXYZ_16u_C3R(src.data(), 7, dst.data(), 7, {1, 2}), vztStatusOk);
    EXPECT_EQ(dst[3], 62288);
    EXPECT_EQ(dst[6], 7);
}

}  // namespace
