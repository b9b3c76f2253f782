// The shared coefficient sets and clamp table against values worked by hand.
#include <gtest/gtest.h>

#include "lumachroma/coefs.h"
#include "lumachroma/pixel.h"

namespace {

using namespace vzt;

// Pins the shared fixed-point constants and the clamp table that the conversions read, using
// results worked out by hand. The table is compared with sat8 over its full index range, negative
// indices included. Coefficient sums fix the grey and white behaviour, and single pixels then go
// through the forward sums and the inverse helper.
TEST(ClampTable, SaturatesOverItsWholeRange) {
    EXPECT_EQ(clampTable8u[-394], 0);
    EXPECT_EQ(clampTable8u[-1], 0);
    EXPECT_EQ(clampTable8u[0], 0);
    EXPECT_EQ(clampTable8u[255], 255);
    EXPECT_EQ(clampTable8u[256], 255);
    EXPECT_EQ(clampTable8u[629], 255);
    for (int i = kClampMinIndex; i <= kClampMaxIndex; ++i) ASSERT_EQ(clampTable8u[i], sat8(i)) << i;
}

TEST(CoefSets, LumaAndChromaRowsSumAsStated) {
    for (const FwdCoefs* c : {&coefBt601Fwd, &coefBt709Fwd, &coefBt709FullFwd}) {
        EXPECT_EQ(c->cbR + c->cbG + c->cbB, 0);
        EXPECT_EQ(c->crR + c->crG + c->crB, 0);
    }
    EXPECT_EQ(coefBt601Fwd.yR + coefBt601Fwd.yG + coefBt601Fwd.yB, 56296);
    EXPECT_EQ(coefBt709Fwd.yR + coefBt709Fwd.yG + coefBt709Fwd.yB, 56295);
    // A sum of 65536 is exactly 1.0 in 16-bit fixed point, so full-range white keeps luma 255.
    EXPECT_EQ(coefBt709FullFwd.yR + coefBt709FullFwd.yG + coefBt709FullFwd.yB, 65536);
    EXPECT_EQ(coefYuvFwd.yR + coefYuvFwd.yG + coefYuvFwd.yB, 65536);
}

TEST(CoefSets, Bt601ForwardOnKnownColours) {
    struct Case {
        int r, g, b, y, cb, cr;
    };
    const Case cases[] = {{255, 255, 255, 235, 128, 128}, {0, 0, 0, 16, 128, 128}, {255, 0, 0, 82, 90, 240}};
    for (const Case& c : cases) {
        // Black makes every sum zero and so tests the added constants alone: they must shift down
        // to 16 and 128.
        EXPECT_EQ(asr(lumaSum(coefBt601Fwd, c.r, c.g, c.b) + kLumaStudioAdd, 16), c.y);
        EXPECT_EQ(asr(cbSum(coefBt601Fwd, c.r, c.g, c.b) + kChromaAdd, 16), c.cb);
        EXPECT_EQ(asr(crSum(coefBt601Fwd, c.r, c.g, c.b) + kChromaAdd, 16), c.cr);
    }
}

TEST(CoefSets, ChromaConstantFormsStoreTheSameByte) {
    // 0x808000 and -0x7F8000 differ by 2^24: bits 16..23 of every sum agree.
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 7) {
                const std::int32_t s = cbSum(coefBt601Fwd, r, g, b);
                // For s = 0 the shifts give 128 and -128, and both store the byte 0x80.
                ASSERT_EQ(std::uint8_t(asr(s + 0x808000, 16)), std::uint8_t(asr(s - 0x7F8000, 16)));
            }
}

TEST(CoefSets, Bt601InverseHalfUp) {
    Rgb32 p = inversePixel(coefBt601Inv, roundHalfUp, 16, 128, 128);
    EXPECT_EQ(p.r, 0);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
    p = inversePixel(coefBt601Inv, roundHalfUp, 235, 128, 128);
    EXPECT_EQ(sat8(p.r), 255);
    EXPECT_EQ(sat8(p.g), 255);
    EXPECT_EQ(sat8(p.b), 255);
    // Y 0, Cb 255, Cr 0: R -223, G 36, B 238.
    p = inversePixel(coefBt601Inv, roundHalfUp, 0, 255, 0);
    // The helper returns unclamped values: -16·76284 - 128·104595 = -14608704, about -222.9,
    // rounds to -223.
    EXPECT_EQ(p.r, -223);
    EXPECT_EQ(p.g, 36);
    EXPECT_EQ(p.b, 238);
}

TEST(CoefSets, SmallNegativeRoundingIsOneLessJustAboveAMultiple) {
    // (16·76284 + 0 + K) with Y = 17, Cb = Cr = 128: sum 76284 = 65536 + 10748.
    EXPECT_EQ(inversePixel(coefBt601Inv, roundSmallNegative, 17, 128, 128).r, 1);
    // Folded raw-sample constants of the small negative form.
    EXPECT_EQ(-16 * 76284 - 128 * 104595 - 57, -14608761);
    EXPECT_EQ(-16 * 76284 - 128 * 132186 - 13, -18140365);
    // Green subtracts both chroma terms, so removing their 128 offsets adds to the folded
    // constant.
    EXPECT_EQ(-16 * 76284 + 128 * 25690 + 128 * 53281 - 14, 8887730);
}

}  // namespace
