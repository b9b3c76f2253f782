// The vector RGB to YCoCg 8-bit row against the scalar kernel: every RGB
// triple, and random rows of many widths in buffers sized exactly to the row.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "models/ycocg/ycocg_rows.h"

namespace {

using namespace vzt::models::ycocg;

struct Out {
    std::vector<std::uint8_t> y, co, cg;
    explicit Out(std::size_t n) : y(n), co(n), cg(n) {}
    bool operator==(const Out&) const = default;
};

void scalarRow(const std::vector<std::uint8_t>& src, Out& o) {
    rowToYCoCg<std::uint8_t, std::uint8_t, Rgb3, YCoCgOffset>(src.data(), o.y.data(), o.co.data(), o.cg.data(),
                                                             static_cast<std::ptrdiff_t>(o.y.size()));
}
void vectorRow(const std::vector<std::uint8_t>& src, Out& o) {
    rowRGBToYCoCg_8u_C3P3_sse2(src.data(), o.y.data(), o.co.data(), o.cg.data(), static_cast<std::ptrdiff_t>(o.y.size()));
}

// Every (R, G, B) as one row of 2^24 pixels (under the sanitizers, every
// 7th triple).
TEST(YCoCgSse2, EveryRgbTripleMatchesTheScalarKernel) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t stride = 7;
#else
    constexpr std::size_t stride = 1;
#endif
    const std::size_t n = (std::size_t(1) << 24) / stride;
    std::vector<std::uint8_t> src(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t v = i * stride;
        src[3 * i] = std::uint8_t(v), src[3 * i + 1] = std::uint8_t(v >> 8), src[3 * i + 2] = std::uint8_t(v >> 16);
    }
    Out want(n), got(n);
    scalarRow(src, want);
    vectorRow(src, got);
    ASSERT_TRUE(got == want);
}

TEST(YCoCgSse2, RandomRowsOfManyWidthsMatchTheScalarKernel) {
    std::mt19937 gen(3);
    for (std::size_t w = 0; w <= 130; ++w) {
        std::vector<std::uint8_t> src(3 * w);
        for (auto& b : src) b = static_cast<std::uint8_t>(gen());
        Out want(w), got(w);
        scalarRow(src, want);
        vectorRow(src, got);
        ASSERT_TRUE(got == want) << "width " << w;
    }
}

}  // namespace
