/*
 * Lays out image rows inside one larger buffer whose guard and padding bytes hold a marker
 * computed from their index, so that a test can detect writes outside the rows. The constructor
 * writes the markers once. The fill and load methods then touch row bytes only, which lets
 * guardsIntact recompute each marker instead of keeping a copy. The free functions compare pixel
 * rows across differing steps and supply seeded data.
 */
#include "support/guarded.h"

#include <cstring>
#include <random>
#include <sstream>

namespace vzt::test {

GuardedPlane::GuardedPlane(int rowBytes, int height, Order order, int padding, int guard)
    : rowBytes_(rowBytes), height_(height), guard_(guard), stride_(rowBytes + padding) {
    const std::size_t rowsBytes = static_cast<std::size_t>(stride_) * (height > 0 ? height : 0);
    buf_.resize(static_cast<std::size_t>(guard_) * 2 + rowsBytes);
    // Marks the whole buffer, rows included; the fill(0) at the end then clears just the row
    // bytes.
    for (std::size_t i = 0; i < buf_.size(); ++i) buf_[i] = marker(i);
    top_ = buf_.data() + guard_;
    if (order == Order::bottomUp && height > 0) {
        // Image row 0 is the last row in memory here: with height 3 and stride 8 it starts 16
        // bytes after top_ and the step is -8.
        first_ = top_ + static_cast<std::ptrdiff_t>(height - 1) * stride_;
        step_ = -stride_;
    } else {
        first_ = top_;
        step_ = stride_;
    }
    fill(0);
}

// With guard 4, row bytes 6, stride 8 and height 2, indices 4 to 9 and 12 to 17 are row bytes; 10,
// 11, 18 and 19 are padding.
bool GuardedPlane::isRowByte(std::size_t i) const {
    if (i < static_cast<std::size_t>(guard_)) return false;
    const std::size_t k = i - guard_;
    if (k >= static_cast<std::size_t>(stride_) * height_) return false;
    return static_cast<int>(k % stride_) < rowBytes_;
}

void GuardedPlane::fill(std::uint8_t v) {
    if (rowBytes_ <= 0) return;
    for (int y = 0; y < height_; ++y) std::memset(row(y), v, rowBytes_);
}

// Draws one value per row byte and none for padding, so a seed gives the same pixels whatever the
// padding.
void GuardedPlane::fillRandom(std::uint32_t seed) {
    std::mt19937 gen(seed);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < rowBytes_; ++x) row(y)[x] = static_cast<std::uint8_t>(gen() >> 24);
}

// The caller must supply at least rowBytes_ * height_ bytes, rows back to back.
void GuardedPlane::load(const std::vector<std::uint8_t>& packed) {
    if (rowBytes_ <= 0) return;
    for (int y = 0; y < height_; ++y) std::memcpy(row(y), packed.data() + static_cast<std::size_t>(y) * rowBytes_, rowBytes_);
}

std::vector<std::uint8_t> GuardedPlane::rows() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(rowBytes_) * height_);
    if (out.empty()) return out;
    for (int y = 0; y < height_; ++y) std::memcpy(out.data() + static_cast<std::size_t>(y) * rowBytes_, row(y), rowBytes_);
    return out;
}

::testing::AssertionResult GuardedPlane::guardsIntact() const {
    for (std::size_t i = 0; i < buf_.size(); ++i) {
        if (isRowByte(i) || buf_[i] == marker(i)) continue;
        std::ostringstream m;
        // Offset from the lowest row in memory, so reported rows are memory rows even for a
        // bottom-up plane. With stride 8 and row bytes 6, offset 15 is padding byte 1 after memory
        // row 1.
        const std::ptrdiff_t off = static_cast<std::ptrdiff_t>(i) - guard_;
        if (off < 0)
            m << "guard byte " << -off << " before the first row in memory was overwritten";
        else if (off >= static_cast<std::ptrdiff_t>(stride_) * height_)
            m << "guard byte " << off - static_cast<std::ptrdiff_t>(stride_) * height_
              << " after the last row in memory was overwritten";
        else
            m << "padding byte " << (off % stride_) - rowBytes_ << " after memory row " << off / stride_
              << " (of " << rowBytes_ << "-byte rows) was overwritten";
        return ::testing::AssertionFailure() << m.str();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GuardedPlane::unchangedSince(const std::vector<std::uint8_t>& snap) const {
    // The snapshot is indexed like the whole buffer, guards and padding included, so the packed
    // result of rows() does not fit here.
    for (std::size_t i = 0; i < buf_.size(); ++i)
        if (buf_[i] != snap[i]) return ::testing::AssertionFailure() << "byte " << i << " of the buffer changed";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult regionsEqual(const std::uint8_t* got, std::ptrdiff_t gotStep, const std::uint8_t* want,
                                        std::ptrdiff_t wantStep, int rowBytes, int height) {
    // Signed steps let a bottom-up image be compared with a top-down one; padding is not compared.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* g = got + y * gotStep;
        const std::uint8_t* w = want + y * wantStep;
        for (int x = 0; x < rowBytes; ++x) {
            if (g[x] != w[x])
                return ::testing::AssertionFailure() << "first difference at row " << y << ", byte " << x << ": got "
                                                     << int(g[x]) << ", want " << int(w[x]);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult planeEquals(const GuardedPlane& got, const std::vector<std::uint8_t>& want) {
    // Checked first because regionsEqual has no length to stop it reading past want.
    if (want.size() != static_cast<std::size_t>(got.rowBytes()) * got.height())
        return ::testing::AssertionFailure() << "expected " << want.size() << " bytes, plane has "
                                             << got.rowBytes() * got.height();
    return regionsEqual(got.data(), got.step(), want.data(), got.rowBytes(), got.rowBytes(), got.height());
}

std::vector<std::uint8_t> randomBytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = static_cast<std::uint8_t>(gen() >> 24);
    return v;
}

}  // namespace vzt::test
