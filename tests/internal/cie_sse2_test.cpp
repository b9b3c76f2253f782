// Vector and fast paths of the CIE row kernels against their scalar
// references: every one of the 2^24 8-bit RGB triples (strided under the
// sanitizers), and random rows of many widths in exactly sized buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "models/cie/xyz_sse2.h"

namespace {

using namespace vzt::models::cie;

#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t kStride = 61;  // a prime: every channel value still appears
#else
constexpr std::uint32_t kStride = 1;
#endif

// Rows of `n` consecutive triples t, t + kStride, ... (R the high byte).
void fillTriples(std::vector<std::uint8_t>& row, std::uint32_t first, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t t = (first + static_cast<std::uint32_t>(i) * kStride) & 0xFFFFFF;
        row[3 * i] = static_cast<std::uint8_t>(t >> 16);
        row[3 * i + 1] = static_cast<std::uint8_t>(t >> 8);
        row[3 * i + 2] = static_cast<std::uint8_t>(t);
    }
}

using Row8u = void (*)(const std::uint8_t*, std::uint8_t*, std::ptrdiff_t);

// The vector row against the scalar pixel over every triple, 4096 per row.
template <void (*Pixel)(const std::uint8_t*, std::uint8_t*)>
void everyTriple(Row8u row) {
    constexpr int n = 4096;
    std::vector<std::uint8_t> src(3 * n), got(3 * n), want(3 * n);
    const std::uint32_t total = (1u << 24) / kStride;
    for (std::uint32_t first = 0; first < total * kStride; first += n * kStride) {
        fillTriples(src, first, n);
        row(src.data(), got.data(), n);
        for (int i = 0; i < n; ++i) Pixel(&src[3 * i], &want[3 * i]);
        if (std::memcmp(got.data(), want.data(), got.size()) != 0) {
            for (int i = 0; i < n; ++i)
                ASSERT_TRUE(std::memcmp(&got[3 * i], &want[3 * i], 3) == 0)
                    << "triple " << int(src[3 * i]) << "," << int(src[3 * i + 1]) << "," << int(src[3 * i + 2]);
        }
    }
}

// Random rows of widths 1..70 in buffers of exactly 3 × width bytes, and in place.
template <void (*Pixel)(const std::uint8_t*, std::uint8_t*)>
void randomRows(Row8u row) {
    std::mt19937 gen(17);
    for (int w = 1; w <= 70; ++w) {
        std::vector<std::uint8_t> src(3 * w), got(3 * w), want(3 * w);
        for (auto& b : src) b = static_cast<std::uint8_t>(gen() >> 24);
        row(src.data(), got.data(), w);
        for (int i = 0; i < w; ++i) Pixel(&src[3 * i], &want[3 * i]);
        ASSERT_EQ(got, want) << "width " << w;
        row(src.data(), src.data(), w);
        ASSERT_EQ(src, want) << "in place, width " << w;
    }
}

TEST(CieSse2, RgbToXyz8uEveryTriple) { everyTriple<pixelRGBToXYZ_8u>(rowRGBToXYZ_8u_C3_sse2); }
TEST(CieSse2, RgbToXyz8uRandomRows) { randomRows<pixelRGBToXYZ_8u>(rowRGBToXYZ_8u_C3_sse2); }

// The channel split and join are exact inverses and put byte 3p + c into
// lane p of register c.
TEST(CieSse2, SplitAndJoinOf48Bytes) {
    std::uint8_t in[48], out[48];
    for (int i = 0; i < 48; ++i) in[i] = static_cast<std::uint8_t>(i);
    const Bytes3 v = loadSplit3(in);
    std::uint8_t ch[3][16];
    std::memcpy(ch[0], &v.a, 16);
    std::memcpy(ch[1], &v.b, 16);
    std::memcpy(ch[2], &v.c, 16);
    for (int c = 0; c < 3; ++c)
        for (int p = 0; p < 16; ++p) EXPECT_EQ(ch[c][p], 3 * p + c);
    joinStore3(out, v);
    EXPECT_EQ(std::memcmp(in, out, 48), 0);
}

}  // namespace
