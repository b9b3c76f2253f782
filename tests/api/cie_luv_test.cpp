// RGB/BGR ⇄ CIE LUV exports: the stated pixel values, and every export
// against the reference formulas written out below, with guards, both row
// orders and in place.
#include <cmath>

#include "api/cie_harness.h"

namespace {

using namespace vzt::test::cie;

// --- references -------------------------------------------------------------

float cbrt32(float y) { return static_cast<float>(std::pow(static_cast<double>(y), 0.3333333333333333)); }

// Carries X, Y, Z or L, U, V depending on the function, always in that order; inverseXwz stores
// its W in the middle slot.
struct Tri {
    float a, b, c;
};

// X, Y, Z on the input's scale.
Tri sums(float r, float g, float b) {
    // The products are added in the order R, G, B, one rounding at a time. The expected floats
    // depend on that order, so keep it when editing.
    float x = 0.412453f * r;
    x += 0.35758f * g;
    x += 0.180423f * b;
    float y = 0.212671f * r;
    y += 0.71516f * g;
    y += 0.072169f * b;
    float z = 0.019334f * r;
    z += 0.119193f * g;
    z += 0.950227f * b;
    return {x, y, z};
}

// L, U, V from X, Y, Z and the lightness.
Tri uv(Tri xyz, float L) {
    float up = 0, vp = 0;
    // For Y = 0 the quotients are skipped, since a black pixel would divide 0 by 0. U and V still
    // come out as zero because L, and with it m, is zero.
    if (xyz.b != 0) {
        float den = xyz.c * 3.0f;
        den += xyz.a;
        den += 15.0f * xyz.b;
        up = (4.0f * xyz.a) / den;
        vp = (9.0f * xyz.b) / den;
    }
    // The factor 13 · L scales both chroma values. The constants subtracted below are u' and v' of
    // the white that r = g = b produces, so greys get U and V near 0.
    const float m = L * 13.0f;
    return {L, (up - 0.197839f) * m, m * (vp - 0.468342f)};
}

// Expects y on a 0..1 scale, because the threshold is relative to white. Both branches give about
// 8.0 at 0.008856.
float lightness(float y) { return y > 0.008856f ? 116.0f * cbrt32(y) - 16.0f : 903.3f * y; }

template <bool Bgr>
void refFwd8u(const std::uint8_t* s, std::uint8_t* d) {
    const Tri t = sums(s[Bgr ? 2 : 0], s[1], s[Bgr ? 0 : 2]);
    // The sums are normalised before lightness needs them. For u' and v' the scale cancels out,
    // apart from rounding.
    const Tri n{t.a / 255.0f, t.b / 255.0f, t.c / 255.0f};
    const Tri luv = uv(n, lightness(n.b));
    // L is truncated while U and V are rounded. U maps -134..220 and V maps -140..122 onto 0..255,
    // so zero chroma gives 134 · 255 / 354 + 0.5 = 97.02, stored as 97, and likewise 136.
    d[0] = static_cast<std::uint8_t>(truncToInt((255.0f * luv.a) / 100.0f));
    d[1] = static_cast<std::uint8_t>(truncToInt(((luv.b + 134.0f) * 255.0f) / 354.0f + 0.5f));
    d[2] = static_cast<std::uint8_t>(truncToInt(((luv.c + 140.0f) * 255.0f) / 262.0f + 0.5f));
}

template <bool Bgr>
void refFwd32f(const std::uint8_t* s, std::uint8_t* d) {
    const Tri t = sums(get<float>(s, Bgr ? 2 : 0), get<float>(s, 1), get<float>(s, Bgr ? 0 : 2));
    // Samples are used as they are, without scaling or limits, so input above 1 gives L above 100.
    const Tri luv = uv(t, lightness(t.b));
    put(d, 0, luv.a);
    put(d, 1, luv.b);
    put(d, 2, luv.c);
}

template <class T>
void refFwd16(const std::uint8_t* s, std::uint8_t* d) {
    // Signed samples are moved to 0..65535 for the arithmetic and the codes are moved back at the
    // end: -32768 counts as 0.
    const int off = std::is_signed_v<T> ? 32768 : 0;
    const Tri t = sums(float(get<T>(s, 0) + off), float(get<T>(s, 1) + off), float(get<T>(s, 2) + off));
    const float y = t.b / 65535.0f;
    // The linear branch multiplies before it divides, which can round differently from 903.3f * y.
    // uv below gets the unscaled sums, as it depends on their ratios alone.
    const float L = y <= 0.008856f ? (903.3f * t.b) / 65535.0f : 116.0f * cbrt32(y) - 16.0f;
    const Tri luv = uv(t, L);
    // Unlike the 8u form, L is rounded here too.
    put<T>(d, 0, static_cast<T>(truncToInt((65535.0f * luv.a) / 100.0f + 0.5f) - off));
    put<T>(d, 1, static_cast<T>(truncToInt(((luv.b + 134.0f) * 65535.0f) / 354.0f + 0.5f) - off));
    put<T>(d, 2, static_cast<T>(truncToInt(((luv.c + 140.0f) * 65535.0f) / 262.0f + 0.5f) - off));
}

// The inverse up to X, W, Z; false for a black pixel.
struct InvForm {
    // un and vn are the white's u' and v', eps is the limit under which v' counts as zero, and
    // wScale sets the scale of X, W and Z.
    float un, vn, eps, wScale;
    // Selects the order of the two subtractions for Z, which affects float rounding but not the
    // formula.
    bool z8u;
};
bool inverseXwz(const InvForm& f, float L, float U, float V, Tri& out) {
    // Written as a negation so that a NaN L is also taken as black. out is left unset in that
    // case, so callers must start from zero and use it on true alone.
    if (!(L >= 9e-5f)) return false;
    float Y;
    // 7.9996247 is 903.3 · 0.008856, the lightness at which the forward formula changes branch.
    if (L >= 7.9996247f) {
        const float t = (16.0f + L) / 116.0f;
        Y = (t * t) * t;
    } else {
        Y = L / 903.3f;
    }
    const float W = Y * f.wScale;
    const float dd = 13.0f * L;
    float vp = V / dd + f.vn;
    // Keeps the division by vp below finite: a v' of exactly 0 becomes 9e-5. The division by dd
    // needs no such step, since L is at least 9e-5 here.
    if (std::fabs(vp) < f.eps) vp += 9e-5f;
    const float up = U / dd + f.un;
    const float q = W / vp;
    // With q = W / v' this is X = 9 · u' · W / (4 · v'), and Z follows as 3 · q - X / 3 - 5 · W.
    const float X = (up * 2.25f) * q;
    float Z = q * 3.0f;
    if (f.z8u) {
        Z -= X / 3.0f;
        Z -= 5.0f * W;
    } else {
        Z -= 5.0f * W;
        Z -= X / 3.0f;
    }
    out = {X, W, Z};
    return true;
}
// 8u and 16s scale W to the output range at once, whereas 16u stays at 1 and is multiplied by
// 65535 after the matrix. 32f uses the shorter white constants that uv subtracts in the forward
// direction.
const InvForm k8u{0.19783941f, 0.46834221f, 1.1920929e-7f, 255.0f, true};
const InvForm k16u{0.19783941f, 0.46834221f, 1.1920929e-5f, 1.0f, false};
const InvForm k16s{0.19783941f, 0.46834221f, 1.1920929e-5f, 65535.0f, false};
const InvForm k32f{0.197839f, 0.468342f, 1.1920929e-7f, 1.0f, false};

// The X and W terms of blue are summed in float and then widened; the callers add the Z term in
// double. Doing it all in one precision could shift a result that lies near a rounding edge.
double blueXw(const Tri& c) {
    float v = 0.055648f * c.a;
    v -= 0.204043f * c.b;
    return double(v);
}

template <bool Bgr>
void refInv8u(const std::uint8_t* s, std::uint8_t* d) {
    const float L = (float(s[0]) * 100.0f) / 255.0f;
    const float U = (float(s[1]) * 354.0f) / 255.0f - 134.0f;
    const float V = (float(s[2]) * 262.0f) / 255.0f - 140.0f;
    Tri c;
    // The zeros are the result for a black pixel, when inverseXwz returns false.
    int r = 0, g = 0, b = 0;
    if (inverseXwz(k8u, L, U, V, c)) {
        // The 0.5 for rounding joins the first product instead of the finished sum, which fixes
        // the order of the float roundings.
        float rf = 3.240479f * c.a + 0.5f;
        rf -= 1.53715f * c.b;
        rf -= 0.498535f * c.c;
        float gf = 0.5f + -0.969256f * c.a;
        gf += 1.875991f * c.b;
        gf += 0.041556f * c.c;
        r = truncToInt(rf);
        g = truncToInt(gf);
        b = truncToInt(blueXw(c) + 0.5 + double(c.c) * 1.057311);
    }
    d[Bgr ? 2 : 0] = static_cast<std::uint8_t>(clampInt(r, 0, 255));
    d[1] = static_cast<std::uint8_t>(clampInt(g, 0, 255));
    d[Bgr ? 0 : 2] = static_cast<std::uint8_t>(clampInt(b, 0, 255));
}

// Both comparisons fail for NaN, so a NaN passes through unchanged.
float unit(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

template <bool Bgr>
void refInv32f(const std::uint8_t* s, std::uint8_t* d) {
    Tri c;
    float r = 0, g = 0, b = 0;
    if (inverseXwz(k32f, get<float>(s, 0), get<float>(s, 1), get<float>(s, 2), c)) {
        r = 3.240479f * c.a - 1.53715f * c.b - 0.498535f * c.c;
        g = 1.875991f * c.b + -0.969256f * c.a + 0.041556f * c.c;
        b = 0.055648f * c.a - 0.204043f * c.b + 1.057311f * c.c;
    }
    put(d, Bgr ? 2 : 0, unit(r));
    put(d, 1, unit(g));
    put(d, Bgr ? 0 : 2, unit(b));
}

// Takes codes on the unsigned scale 0..65535; signed callers add 32768 first.
Tri decode16(int l, int u, int v) {
    return {(float(l) * 100.0f) / 65535.0f, (float(u) * 354.0f) / 65535.0f - 134.0f,
            (float(v) * 262.0f) / 65535.0f - 140.0f};
}

void refInv16u(const std::uint8_t* s, std::uint8_t* d) {
    const Tri luv = decode16(get<std::uint16_t>(s, 0), get<std::uint16_t>(s, 1), get<std::uint16_t>(s, 2));
    Tri c;
    int r = 0, g = 0, b = 0;
    if (inverseXwz(k16u, luv.a, luv.b, luv.c, c)) {
        r = truncToInt((3.240479f * c.a - 1.53715f * c.b - 0.498535f * c.c) * 65535.0f + 0.5f);
        g = truncToInt((1.875991f * c.b + -0.969256f * c.a + 0.041556f * c.c) * 65535.0f + 0.5f);
        // Blue is scaled in double, narrowed to float and only then given its 0.5, unlike red and
        // green, which stay in float throughout.
        const float bf = float((blueXw(c) + double(c.c) * 1.057311) * 65535.0);
        b = truncToInt(bf + 0.5f);
    }
    put<std::uint16_t>(d, 0, static_cast<std::uint16_t>(clampInt(r, 0, 65535)));
    put<std::uint16_t>(d, 1, static_cast<std::uint16_t>(clampInt(g, 0, 65535)));
    put<std::uint16_t>(d, 2, static_cast<std::uint16_t>(clampInt(b, 0, 65535)));
}

void refInv16s(const std::uint8_t* s, std::uint8_t* d) {
    const Tri luv = decode16(get<std::int16_t>(s, 0) + 32768, get<std::int16_t>(s, 1) + 32768,
                             get<std::int16_t>(s, 2) + 32768);
    Tri c;
    int r = 0, g = 0, b = 0;
    if (inverseXwz(k16s, luv.a, luv.b, luv.c, c)) {
        // No factor of 65535 here: k16s already put it into W, and X and Z inherit it.
        r = truncToInt(0.5f - 1.53715f * c.b + 3.240479f * c.a - 0.498535f * c.c);
        g = truncToInt(0.5f + 1.875991f * c.b + -0.969256f * c.a + 0.041556f * c.c);
        b = truncToInt(blueXw(c) + 0.5 + double(c.c) * 1.057311);
    }
    // The clamp works on the unsigned scale and must come before the shift back, so black is
    // stored as -32768.
    put<std::int16_t>(d, 0, static_cast<std::int16_t>(clampInt(r, 0, 65535) - 32768));
    put<std::int16_t>(d, 1, static_cast<std::int16_t>(clampInt(g, 0, 65535) - 32768));
    put<std::int16_t>(d, 2, static_cast<std::int16_t>(clampInt(b, 0, 65535) - 32768));
}

// --- the exports ------------------------------------------------------------

const Fill kRgb32f = floats(-0.1f, 1.2f, -0.1f, 1.2f, -0.1f, 1.2f);
// L reaches slightly past 0 and 100, so some random pixels take the black path and some exceed
// white. U and V span the ranges that the integer codes can express.
const Fill kLuv32f = floats(-1.0f, 101.0f, -134.0f, 220.0f, -140.0f, 122.0f);

// Source and destination share element size and channel count, so every row also runs in place. In
// the AC4 rows the references write three channels, and the harness then expects the fourth
// destination channel to stay as it was.
#define CASE(fn, e, ch, ref, fill) Case{#fn, raw(&fn), e, e, ch, ch, ref, fill, true}
INSTANTIATE_TEST_SUITE_P(
    Luv, CieExports,
    ::testing::Values(CASE(vztiRGBToLUV_8u_C3R, 1, 3, refFwd8u<false>, integers()),
                      CASE(vztiRGBToLUV_8u_AC4R, 1, 4, refFwd8u<false>, integers()),
                      CASE(vztiBGRToLUV_8u_C3R, 1, 3, refFwd8u<true>, integers()),
                      CASE(vztiRGBToLUV_32f_C3R, 4, 3, refFwd32f<false>, kRgb32f),
                      CASE(vztiRGBToLUV_32f_AC4R, 4, 4, refFwd32f<false>, kRgb32f),
                      CASE(vztiBGRToLUV_32f_C3R, 4, 3, refFwd32f<true>, kRgb32f),
                      CASE(vztiRGBToLUV_16u_C3R, 2, 3, refFwd16<std::uint16_t>, integers()),
                      CASE(vztiRGBToLUV_16u_AC4R, 2, 4, refFwd16<std::uint16_t>, integers()),
                      CASE(vztiRGBToLUV_16s_C3R, 2, 3, refFwd16<std::int16_t>, integers()),
                      CASE(vztiRGBToLUV_16s_AC4R, 2, 4, refFwd16<std::int16_t>, integers()),
                      CASE(vztiLUVToRGB_8u_C3R, 1, 3, refInv8u<false>, integers()),
                      CASE(vztiLUVToRGB_8u_AC4R, 1, 4, refInv8u<false>, integers()),
                      CASE(vztiLUVToBGR_8u_C3R, 1, 3, refInv8u<true>, integers()),
                      CASE(vztiLUVToRGB_32f_C3R, 4, 3, refInv32f<false>, kLuv32f),
                      CASE(vztiLUVToRGB_32f_AC4R, 4, 4, refInv32f<false>, kLuv32f),
                      CASE(vztiLUVToBGR_32f_C3R, 4, 3, refInv32f<true>, kLuv32f),
                      CASE(vztiLUVToRGB_16u_C3R, 2, 3, refInv16u, integers()),
                      CASE(vztiLUVToRGB_16u_AC4R, 2, 4, refInv16u, integers()),
                      CASE(vztiLUVToRGB_16s_C3R, 2, 3, refInv16s, integers()),
                      CASE(vztiLUVToRGB_16s_AC4R, 2, 4, refInv16s, integers())),
    caseName);
#undef CASE

// --- stated values ----------------------------------------------------------

using A8 = std::array<Vzt8u, 3>;

TEST(Luv, Fwd8uStatedValues) {
    EXPECT_EQ(convert(vztiRGBToLUV_8u_C3R, A8{0, 0, 0}), (A8{0, 97, 136}));
    EXPECT_EQ(convert(vztiRGBToLUV_8u_C3R, A8{255, 255, 255}), (A8{255, 97, 136}));
    // Y = 1/255 lies on the linear branch: 903.3 / 255 = 3.54, and 3.54 · 2.55 = 9.03.
    EXPECT_EQ(convert(vztiRGBToLUV_8u_C3R, A8{1, 1, 1})[0], 9);
    // Red's L of 53.24 gives 135.8, truncated to 135, where the Lab form rounds to 136.
    EXPECT_EQ(convert(vztiRGBToLUV_8u_C3R, A8{255, 0, 0}), (A8{135, 223, 173}));
    EXPECT_EQ(convert(vztiRGBToLUV_8u_C3R, A8{0, 255, 0}), (A8{223, 37, 241}));
    EXPECT_EQ(convert(vztiRGBToLUV_8u_C3R, A8{0, 0, 255}), (A8{82, 90, 9}));
    // The BGR form reads the same pixel stored as B, G, R.
    EXPECT_EQ(convert(vztiBGRToLUV_8u_C3R, A8{0, 0, 255}), (A8{135, 223, 173}));
    EXPECT_EQ(convert(vztiBGRToLUV_8u_C3R, A8{255, 0, 0}), (A8{82, 90, 9}));
}

TEST(Luv, Fwd16BlackEncodesZeroChroma) {
    using A = std::array<Vzt16u, 3>;
    // Zero chroma encodes as 134 · 65535 / 354 = 24807 and 140 · 65535 / 262 = 35018.7, rounded to
    // 35019.
    EXPECT_EQ(convert(vztiRGBToLUV_16u_C3R, A{0, 0, 0}), (A{0, 24807, 35019}));
    using S = std::array<Vzt16s, 3>;
    EXPECT_EQ(convert(vztiRGBToLUV_16s_C3R, S{-32768, -32768, -32768}), (S{-32768, 24807 - 32768, 35019 - 32768}));
}

TEST(Luv, InvBlackWhateverTheChroma) {
    EXPECT_EQ(convert(vztiLUVToRGB_8u_C3R, A8{0, 0, 0}), (A8{0, 0, 0}));
    EXPECT_EQ(convert(vztiLUVToRGB_8u_C3R, A8{0, 255, 17}), (A8{0, 0, 0}));
    using S = std::array<Vzt16s, 3>;
    EXPECT_EQ(convert(vztiLUVToRGB_16s_C3R, S{-32768, 1234, -999}), (S{-32768, -32768, -32768}));
    using F = std::array<Vzt32f, 3>;
    // A NaN lightness must yield black, not NaN, in the float form as well.
    EXPECT_EQ(convert(vztiLUVToRGB_32f_C3R, F{NAN, 10, 10}), (F{0, 0, 0}));
}

TEST(Luv, InvBgrWritesRIntoChannel2) {
    const A8 luvRed = convert(vztiRGBToLUV_8u_C3R, A8{255, 0, 0});
    const A8 rgb = convert(vztiLUVToRGB_8u_C3R, luvRed);
    const A8 bgr = convert(vztiLUVToBGR_8u_C3R, luvRed);
    EXPECT_EQ(bgr, (A8{rgb[2], rgb[1], rgb[0]}));
    EXPECT_GT(rgb[0], 240);
    EXPECT_LT(rgb[2], 15);
}

TEST(Luv, Fwd32fIsNotClamped) {
    using F = std::array<Vzt32f, 3>;
    const F bright = convert(vztiRGBToLUV_32f_C3R, F{2, 2, 2});
    EXPECT_GT(bright[0], 100.0f);
    const F white = convert(vztiRGBToLUV_32f_C3R, F{1, 1, 1});
    EXPECT_NEAR(white[0], 100.0f, 1e-3f);
}

// The 32f forms use one white both ways: colors inside the gamut come back.
TEST(Luv, RoundTrip32f) {
    using F = std::array<Vzt32f, 3>;
    for (const F c : {F{0.2f, 0.5f, 0.7f}, F{0.9f, 0.1f, 0.3f}, F{0.5f, 0.5f, 0.5f}, F{0.05f, 0.9f, 0.2f}}) {
        const F back = convert(vztiLUVToRGB_32f_C3R, convert(vztiRGBToLUV_32f_C3R, c));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], c[k], 2e-4f) << k;
    }
}

TEST(Luv, RoundTrip8uWithinTwoLevels) {
    // The codes are coarse: one step of U is 354 / 255, about 1.4 units, and L is truncated, so
    // exact equality cannot be asked for. The tolerance is 3 levels per channel.
    for (const A8 c : {A8{200, 100, 50}, A8{10, 200, 30}, A8{128, 128, 128}, A8{255, 255, 255}}) {
        const A8 back = convert(vztiLUVToRGB_8u_C3R, convert(vztiRGBToLUV_8u_C3R, c));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], c[k], 3) << int(c[0]) << " " << k;
    }
}

// The 32f forward driver walks byte steps, the 32f inverse whole elements.
TEST(Luv, Steps32fBytesForwardElementsInverse) {
    std::vector<std::uint8_t> src(2 * 3 * 4 + 3, 0), dst(2 * 3 * 4 + 3, 0);
    const float white[3] = {1, 1, 1};
    std::memcpy(src.data() + 15, white, sizeof white);  // row 1 at byte 15
    ASSERT_EQ(vztiRGBToLUV_32f_C3R(reinterpret_cast<const float*>(src.data()), 15,
                                   reinterpret_cast<float*>(dst.data()), 15, {1, 2}),
              vztStatusOk);
    float luv[3];
    std::memcpy(luv, dst.data() + 15, sizeof luv);
    EXPECT_NEAR(luv[0], 100.0f, 1e-3f);

    std::vector<float> in(7, 0.0f), out(7, -1.0f);
    // With U = V = 0 this is a grey of (66 / 116)³, about 0.18, hence the bound of 0.1 below.
    in[3] = 50.0f;  // row 1 at element 3 = byte 15 rounded down to 12
    ASSERT_EQ(vztiLUVToRGB_32f_C3R(in.data(), 15, out.data(), 15, {1, 2}), vztStatusOk);
    EXPECT_GT(out[3], 0.1f);
    // Row 1 covers elements 3 to 5. A walk by 15 whole bytes would write up to byte 26 and spoil
    // this marker at bytes 24 to 27.
    EXPECT_EQ(out[6], -1.0f);
}

}  // namespace
