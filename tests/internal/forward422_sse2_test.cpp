// The vector RGB C3 to YCbCr 4:2:2 C2 row against its scalar kernel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lumachroma/forward422.h"
#include "support/guarded.h"

namespace {

// Runs both kernels on one row; the source is exactly 3 × width bytes (the
// sanitizer build sees any read past it), each destination carries a tail of
// markers that must survive.
::testing::AssertionResult sameRow(const std::vector<std::uint8_t>& src, int width) {
    const std::size_t n = 2 * static_cast<std::size_t>(width);
    std::vector<std::uint8_t> want(n + 32, 0xA5), got(n + 32, 0xA5);
    vzt::rowRGBToYCbCr422_8u_C3C2(src.data(), want.data(), width);
    vzt::rowRGBToYCbCr422_8u_C3C2_sse2(src.data(), got.data(), width);
    for (std::size_t i = 0; i < n + 32; ++i) {
        if (i >= n && got[i] != 0xA5) return ::testing::AssertionFailure() << "byte " << i << " past the row written";
        if (got[i] != want[i])
            return ::testing::AssertionFailure() << "width " << width << ", byte " << i << ": vector " << int(got[i])
                                                 << ", scalar " << int(want[i]);
    }
    return ::testing::AssertionSuccess();
}

TEST(RowRGBToYCbCr422C3C2Sse2, RandomRowsOfManyWidths) {
    std::vector<int> widths;
    for (int w = 1; w <= 33; ++w) widths.push_back(w);
    for (int w : {47, 48, 49, 63, 64, 65, 100, 255, 256, 257, 1001, 1920}) widths.push_back(w);
    std::uint32_t seed = 1;
    for (int w : widths) {
        for (int k = 0; k < 4; ++k) {
            const std::vector<std::uint8_t> src = vzt::test::randomBytes(3 * static_cast<std::size_t>(w), seed++);
            ASSERT_TRUE(sameRow(src, w));
        }
    }
}

TEST(RowRGBToYCbCr422C3C2Sse2, ExtremeValues) {
    // Channels of 0 and 255 only, in every arrangement the random bits give.
    for (int w : {16, 17, 32, 33, 257}) {
        for (std::uint32_t seed = 0; seed < 8; ++seed) {
            std::vector<std::uint8_t> src = vzt::test::randomBytes(3 * static_cast<std::size_t>(w), 100 + seed);
            for (auto& b : src) b = (b & 1) ? 255 : 0;
            ASSERT_TRUE(sameRow(src, w));
        }
    }
}

TEST(RowRGBToYCbCr422C3C2Sse2, EveryTripleAsFirstAndSecondPixel) {
    // All 2^24 R, G, B triples in one long row, and again shifted by one pixel,
    // so each triple is once the first and once the second pixel of a pair.
    constexpr int kPixels = 1 << 24;
    for (int shift : {0, 1}) {
        std::vector<std::uint8_t> src(3 * static_cast<std::size_t>(kPixels + shift));
        for (std::size_t t = 0; t < static_cast<std::size_t>(kPixels); ++t) {
            src[3 * (t + shift)] = static_cast<std::uint8_t>(t >> 16);
            src[3 * (t + shift) + 1] = static_cast<std::uint8_t>(t >> 8);
            src[3 * (t + shift) + 2] = static_cast<std::uint8_t>(t);
        }
        ASSERT_TRUE(sameRow(src, kPixels + shift));
    }
}

}  // namespace
