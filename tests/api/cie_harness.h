// Test harness of the CIE conversions (XYZ, LUV, Lab): every export as a
// table row with an independent per-pixel reference, checked for its
// statuses, over random guarded images (top-down and bottom-up) and in place.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace vzt::test::cie {

using RawCall = std::function<VztStatus(const void*, int, void*, int, VztiRegionSize)>;

template <class S, class D>
RawCall raw(VztStatus (*f)(const S*, int, D*, int, VztiRegionSize)) {
    return [f](const void* s, int ss, void* d, int ds, VztiRegionSize r) {
        return f(static_cast<const S*>(s), ss, static_cast<D*>(d), ds, r);
    };
}

// Writes channels 0..2 of one destination pixel from one source pixel.
using PixelRef = std::function<void(const std::uint8_t* src, std::uint8_t* dst)>;

// How random source samples are drawn: any bit pattern of an integer type,
// or floats in [lo, hi) per channel.
struct Fill {
    bool floats = false;
    float lo[3] = {0, 0, 0};
    float hi[3] = {1, 1, 1};
};
inline Fill integers() { return {}; }
inline Fill floats(float lo0, float hi0, float lo1, float hi1, float lo2, float hi2) {
    Fill f;
    f.floats = true;
    f.lo[0] = lo0, f.hi[0] = hi0, f.lo[1] = lo1, f.hi[1] = hi1, f.lo[2] = lo2, f.hi[2] = hi2;
    return f;
}

struct Case {
    const char* name;
    RawCall call;
    int srcElem, dstElem;  // element sizes in bytes
    int srcCh, dstCh;      // elements per pixel
    PixelRef ref;
    Fill fill;
    bool inPlace;  // source and destination of one type and layout
};

inline std::string caseName(const ::testing::TestParamInfo<Case>& i) { return i.param.name; }

inline void fillSource(GuardedPlane& p, const Case& c, int width, std::uint32_t seed) {
    p.fillRandom(seed);
    if (!c.fill.floats) return;
    std::mt19937 gen(seed * 7 + 1);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k) {
                std::uniform_real_distribution<float> d(c.fill.lo[k], c.fill.hi[k]);
                const float v = d(gen);
                std::memcpy(p.row(y) + (static_cast<std::ptrdiff_t>(x) * c.srcCh + k) * 4, &v, 4);
            }
}

// The expected destination rows: the destination as it was, with channels
// 0..2 of every pixel replaced by the reference.
inline std::vector<std::uint8_t> expected(const Case& c, const GuardedPlane& src, const GuardedPlane& dst,
                                          int width) {
    std::vector<std::uint8_t> want = dst.rows();
    const int rowBytes = dst.rowBytes();
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t out[16];
            std::memcpy(out, want.data() + static_cast<std::size_t>(y) * rowBytes + x * c.dstCh * c.dstElem,
                        c.dstCh * c.dstElem);
            c.ref(src.row(y) + x * c.srcCh * c.srcElem, out);
            std::memcpy(want.data() + static_cast<std::size_t>(y) * rowBytes + x * c.dstCh * c.dstElem, out,
                        3 * c.dstElem);
        }
    return want;
}

inline void checkStatuses(const Case& c) {
    GuardedPlane src(4 * c.srcCh * c.srcElem, 2, Order::topDown, 12);
    GuardedPlane dst(4 * c.dstCh * c.dstElem, 2, Order::topDown, 12);
    fillSource(src, c, 4, 5);
    const auto snap = dst.snapshot();
    const int ss = src.step(), ds = dst.step();
    EXPECT_EQ(c.call(nullptr, ss, dst.data(), ds, {4, 2}), vztStatusNullPointer);
    EXPECT_EQ(c.call(src.data(), ss, nullptr, ds, {4, 2}), vztStatusNullPointer);
    EXPECT_EQ(c.call(nullptr, ss, dst.data(), ds, {0, 0}), vztStatusNullPointer);
    EXPECT_EQ(c.call(src.data(), ss, nullptr, ds, {0, -1}), vztStatusNullPointer);
    EXPECT_EQ(c.call(src.data(), ss, dst.data(), ds, {0, 2}), vztStatusBadSize);
    EXPECT_EQ(c.call(src.data(), ss, dst.data(), ds, {4, 0}), vztStatusBadSize);
    EXPECT_EQ(c.call(src.data(), ss, dst.data(), ds, {-3, 2}), vztStatusBadSize);
    EXPECT_EQ(c.call(src.data(), ss, dst.data(), ds, {4, INT32_MIN}), vztStatusBadSize);
    EXPECT_TRUE(dst.unchangedSince(snap));
    // Steps are not tested: a zero step converts the first row again.
    EXPECT_EQ(c.call(src.data(), 0, dst.data(), 0, {4, 2}), vztStatusOk);
}

inline void checkImage(const Case& c, int width, int height, Order srcOrder, Order dstOrder, std::uint32_t seed) {
    GuardedPlane src(width * c.srcCh * c.srcElem, height, srcOrder, 12);
    GuardedPlane dst(width * c.dstCh * c.dstElem, height, dstOrder, 12);
    fillSource(src, c, width, seed);
    dst.fillRandom(seed + 99);
    const auto want = expected(c, src, dst, width);
    const auto srcBefore = src.snapshot();
    ASSERT_EQ(c.call(src.data(), src.step(), dst.data(), dst.step(), {width, height}), vztStatusOk);
    EXPECT_TRUE(planeEquals(dst, want)) << width << "x" << height;
    EXPECT_TRUE(dst.guardsIntact());
    EXPECT_TRUE(src.unchangedSince(srcBefore));
}

inline void checkInPlace(const Case& c, int width, int height, std::uint32_t seed) {
    GuardedPlane buf(width * c.srcCh * c.srcElem, height, Order::bottomUp, 12);
    fillSource(buf, c, width, seed);
    const auto want = expected(c, buf, buf, width);
    ASSERT_EQ(c.call(buf.data(), buf.step(), buf.data(), buf.step(), {width, height}), vztStatusOk);
    EXPECT_TRUE(planeEquals(buf, want));
    EXPECT_TRUE(buf.guardsIntact());
}

class CieExports : public ::testing::TestWithParam<Case> {};

inline void runAll(const Case& c) {
    checkStatuses(c);
    std::uint32_t seed = 1;
    for (int w : {1, 2, 3, 7, 8, 15, 16, 17, 31, 33, 64})
        checkImage(c, w, 3, Order::topDown, Order::topDown, seed++);
    checkImage(c, 19, 4, Order::bottomUp, Order::topDown, seed++);
    checkImage(c, 21, 3, Order::topDown, Order::bottomUp, seed++);
    checkImage(c, 100, 5, Order::bottomUp, Order::bottomUp, seed++);
    if (c.inPlace) checkInPlace(c, 37, 3, seed++);
}

// One pixel through an export: three samples in, three out.
template <class S, class D>
std::array<D, 3> convert(VztStatus (*f)(const S*, int, D*, int, VztiRegionSize), std::array<S, 3> in) {
    std::array<D, 3> out{};
    EXPECT_EQ(f(in.data(), sizeof in, out.data(), sizeof out, {1, 1}), vztStatusOk);
    return out;
}

// Sample access of the references.
template <class T>
T get(const std::uint8_t* p, int i) {
    T v;
    std::memcpy(&v, p + i * sizeof(T), sizeof v);
    return v;
}
template <class T>
void put(std::uint8_t* p, int i, T v) {
    std::memcpy(p + i * sizeof(T), &v, sizeof v);
}

// The processor's float to int32 conversion toward zero: INT_MIN when out
// of range or NaN.
inline std::int32_t truncToInt(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}
inline int clampInt(long long v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : static_cast<int>(v); }

}  // namespace vzt::test::cie
