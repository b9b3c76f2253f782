// The wide 8-bit lookup row (a byte table spread over four word lanes)
// against the byte-at-a-time row kernel and against table[s] indexed here:
// every value at every position of a sixteen-sample step, random rows of
// many lengths in buffers of exactly the row's bytes with guards after
// them, and in place. Tables: the two gamma tables and random ones (a random
// table shows a sample that lands in the wrong lane or byte).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "models/gamma/gamma_int.h"
#include "models/gamma_table.h"

namespace {

using namespace vzt::models;
using Table = std::array<std::uint8_t, 256>;

std::vector<Table> tables() {
    std::vector<Table> all{vzt::gammaFwdTable8u, vzt::gammaInvTable8u};
    std::mt19937 g(8);
    for (int k = 0; k < 3; ++k) {
        Table t;
        for (auto& v : t) v = static_cast<std::uint8_t>(g());
        all.push_back(t);
    }
    return all;
}

constexpr std::uint8_t kGuard = 0xA5;
constexpr std::size_t kGuardBytes = 19;

TEST(GammaLookupRows, SpreadTableLanes) {
    for (const Table& t : tables()) {
        const ByteLanes lanes = spreadTable(t.data());
        for (int k = 0; k < 4; ++k)
            for (int v = 0; v < 256; ++v) ASSERT_EQ(lanes.lane[k][v], static_cast<std::uint32_t>(t[v]) << (8 * k)) << k << " " << v;
    }
}

// Position p of every sixteen-sample step holds every value once: sample
// 16·k + p is (k + 37·p) mod 256.
TEST(GammaLookupRows, EveryValueAtEveryPosition) {
    std::vector<std::uint8_t> src(16 * 256);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i / 16 + 37 * (i % 16));
    for (const Table& t : tables()) {
        const ByteLanes lanes = spreadTable(t.data());
        std::vector<std::uint8_t> dst(src.size()), row(src);
        rowLookupLanes_8u(lanes, src.data(), dst.data(), static_cast<std::ptrdiff_t>(src.size()));
        rowLookupLanes_8u(lanes, row.data(), row.data(), static_cast<std::ptrdiff_t>(row.size()));
        for (std::size_t i = 0; i < src.size(); ++i) {
            ASSERT_EQ(dst[i], t[src[i]]) << i;
            ASSERT_EQ(row[i], t[src[i]]) << "in place " << i;
        }
    }
}

// Random rows of lengths 0..100 and a few long ones, each source exactly
// its bytes and each destination followed by guard bytes; the same row in
// place.
TEST(GammaLookupRows, RandomRowsMatchTheByteKernel) {
    std::mt19937 g(81);
    std::vector<std::ptrdiff_t> lengths;
    for (std::ptrdiff_t n = 0; n <= 100; ++n) lengths.push_back(n);
    for (std::ptrdiff_t n : {255, 256, 257, 1919, 5760, 5763}) lengths.push_back(n);
    for (const Table& t : tables()) {
        const ByteLanes lanes = spreadTable(t.data());
        for (std::ptrdiff_t n : lengths) {
            std::vector<std::uint8_t> src(static_cast<std::size_t>(n));
            for (auto& v : src) v = static_cast<std::uint8_t>(g());
            std::vector<std::uint8_t> wide(src.size() + kGuardBytes, kGuard), bytes(src.size());
            rowLookupLanes_8u(lanes, src.data(), wide.data(), n);
            rowGammaLookup_8u(t.data(), src.data(), bytes.data(), n);
            std::vector<std::uint8_t> inPlace(src);
            rowLookupLanes_8u(lanes, inPlace.data(), inPlace.data(), n);
            for (std::ptrdiff_t i = 0; i < n; ++i) {
                ASSERT_EQ(wide[i], t[src[i]]) << n << " " << i;
                ASSERT_EQ(wide[i], bytes[i]) << n << " " << i;
                ASSERT_EQ(inPlace[i], t[src[i]]) << n << " " << i;
            }
            for (std::size_t i = src.size(); i < wide.size(); ++i) ASSERT_EQ(wide[i], kGuard) << n << " guard " << i;
        }
    }
}

}  // namespace
