// Test harness: guarded image planes and bit-exact comparison.
//
// A GuardedPlane is `height` rows of `rowBytes` bytes inside a larger buffer.
// Every byte that is not part of a row (a head, a tail and the padding after
// each row) holds a position-dependent marker, so any write outside the
// region shows up in guardsIntact(). A plane may be laid out bottom-up: its
// first row is then the last in memory and step() is negative.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vzt::test {

enum class Order { topDown, bottomUp };

class GuardedPlane {
public:
    GuardedPlane(int rowBytes, int height, Order order = Order::topDown, int padding = 13, int guard = 64);

    std::uint8_t* data() { return first_; }
    const std::uint8_t* data() const { return first_; }
    int step() const { return step_; }
    int rowBytes() const { return rowBytes_; }
    int height() const { return height_; }

    std::uint8_t* row(int y) { return first_ + static_cast<std::ptrdiff_t>(y) * step_; }
    const std::uint8_t* row(int y) const { return first_ + static_cast<std::ptrdiff_t>(y) * step_; }
    std::uint8_t& at(int x, int y) { return row(y)[x]; }
    std::uint8_t at(int x, int y) const { return row(y)[x]; }

    // Fills every row byte with v (the guards keep their markers).
    void fill(std::uint8_t v);
    // Fills every row byte with pseudo-random values from seed.
    void fillRandom(std::uint32_t seed);
    // Copies rows from a tightly packed buffer of rowBytes × height bytes.
    void load(const std::vector<std::uint8_t>& packed);
    // The rows as one tightly packed buffer.
    std::vector<std::uint8_t> rows() const;
    // The whole buffer, guards included, to check later that nothing changed.
    std::vector<std::uint8_t> snapshot() const { return buf_; }

    ::testing::AssertionResult guardsIntact() const;
    ::testing::AssertionResult unchangedSince(const std::vector<std::uint8_t>& snap) const;

private:
    bool isRowByte(std::size_t i) const;
    static std::uint8_t marker(std::size_t i) { return static_cast<std::uint8_t>(0x5A + i * 0x3B + (i >> 8)); }

    int rowBytes_, height_, guard_, stride_, step_;
    std::vector<std::uint8_t> buf_;
    std::uint8_t* first_;
    std::uint8_t* top_;  // lowest-addressed row
};

// Bit-exact comparison of two regions of rowBytes × height bytes, with the
// first difference in the message.
::testing::AssertionResult regionsEqual(const std::uint8_t* got, std::ptrdiff_t gotStep, const std::uint8_t* want,
                                        std::ptrdiff_t wantStep, int rowBytes, int height);

inline ::testing::AssertionResult planesEqual(const GuardedPlane& got, const GuardedPlane& want) {
    return regionsEqual(got.data(), got.step(), want.data(), want.step(), got.rowBytes(), got.height());
}

// Compares a plane with tightly packed expected rows.
::testing::AssertionResult planeEquals(const GuardedPlane& got, const std::vector<std::uint8_t>& want);

// Deterministic pseudo-random bytes.
std::vector<std::uint8_t> randomBytes(std::size_t n, std::uint32_t seed);

}  // namespace vzt::test
