// A packed same-layout call of a color-model export (pSrc, srcStep, pDst,
// dstStep, regionSize) on guarded planes of any element type: samples are
// set and read by pixel and channel, the destination starts as a known byte
// pattern so that a fourth (alpha) element left unwritten can be checked.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>

#include "support/guarded.h"
#include "vztkl.h"

namespace vzt::test {

template <class T>
using PackedFn = VztStatus (*)(const T*, int, T*, int, VztiRegionSize);

template <class T>
class PackedImage {
public:
    // Row padding stays a multiple of the element size so that every
    // element is aligned.
    PackedImage(int w, int h, int ch, Order order = Order::topDown)
        : w_(w), h_(h), ch_(ch), src_(rowBytes(w, ch), h, order, 8), dst_(rowBytes(w, ch), h, order, 8) {
        dst_.fill(0x3C);
    }

    int width() const { return w_; }
    int height() const { return h_; }
    GuardedPlane& src() { return src_; }
    GuardedPlane& dst() { return dst_; }

    T in(int x, int y, int c) const { return get(src_, x, y, c); }
    T out(int x, int y, int c) const { return get(dst_, x, y, c); }
    void set(int x, int y, int c, T v) { std::memcpy(at(src_, x, y, c), &v, sizeof(T)); }

    // Uniform random samples over the whole integer range, or on [lo, hi) for float.
    void fillRandom(std::uint32_t seed, float lo = 0.0f, float hi = 1.0f) {
        std::mt19937 gen(seed);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                for (int c = 0; c < ch_; ++c) {
                    if constexpr (std::is_floating_point_v<T>)
                        set(x, y, c, std::uniform_real_distribution<float>(lo, hi)(gen));
                    else
                        set(x, y, c, static_cast<T>(gen()));
                }
    }

    VztStatus run(PackedFn<T> fn) { return run(fn, src_.step(), dst_.step()); }
    VztStatus run(PackedFn<T> fn, int srcStep, int dstStep) {
        return fn(reinterpret_cast<const T*>(src_.data()), srcStep, reinterpret_cast<T*>(dst_.data()), dstStep,
                  VztiRegionSize{w_, h_});
    }

    // The fourth element of every destination pixel still holds the fill.
    ::testing::AssertionResult alphaKept() const {
        if (ch_ != 4) return ::testing::AssertionSuccess();
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const std::uint8_t* p = dst_.row(y) + (x * 4 + 3) * int(sizeof(T));
                for (std::size_t k = 0; k < sizeof(T); ++k)
                    if (p[k] != 0x3C)
                        return ::testing::AssertionFailure() << "alpha of pixel (" << x << ", " << y << ") written";
            }
        return ::testing::AssertionSuccess();
    }

private:
    static int rowBytes(int w, int ch) { return (w > 0 ? w : 1) * ch * int(sizeof(T)); }
    std::uint8_t* at(GuardedPlane& p, int x, int y, int c) { return p.row(y) + (x * ch_ + c) * int(sizeof(T)); }
    T get(const GuardedPlane& p, int x, int y, int c) const {
        T v;
        std::memcpy(&v, p.row(y) + (x * ch_ + c) * int(sizeof(T)), sizeof(T));
        return v;
    }

    int w_, h_, ch_;
    GuardedPlane src_, dst_;
};

// The common checks of a same-layout export: null source, then null
// destination (-8, whatever the size); width, then height below 1 (-6);
// nothing written on an error.
template <class T>
void expectCommonChecks(PackedFn<T> fn, int ch) {
    PackedImage<T> im(2, 2, ch);
    im.fillRandom(5);
    const auto snap = im.dst().snapshot();
    T* dst = reinterpret_cast<T*>(im.dst().data());
    const T* src = reinterpret_cast<const T*>(im.src().data());
    const int ss = im.src().step(), ds = im.dst().step();
    EXPECT_EQ(fn(nullptr, ss, dst, ds, {2, 2}), vztStatusNullPointer);
    EXPECT_EQ(fn(src, ss, nullptr, ds, {2, 2}), vztStatusNullPointer);
    EXPECT_EQ(fn(nullptr, ss, dst, ds, {0, 0}), vztStatusNullPointer);
    EXPECT_EQ(fn(src, ss, nullptr, ds, {0, -1}), vztStatusNullPointer);
    EXPECT_EQ(fn(src, ss, dst, ds, {0, 2}), vztStatusBadSize);
    EXPECT_EQ(fn(src, ss, dst, ds, {2, 0}), vztStatusBadSize);
    EXPECT_EQ(fn(src, ss, dst, ds, {-3, 2}), vztStatusBadSize);
    EXPECT_TRUE(im.dst().unchangedSince(snap));
    // Steps are not tested: a zero source step repeats the first row.
    EXPECT_EQ(fn(src, 0, dst, ds, {2, 2}), vztStatusOk);
    for (int x = 0; x < 2; ++x)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(im.out(x, 0, c), im.out(x, 1, c));
    EXPECT_TRUE(im.dst().guardsIntact());
    if constexpr (sizeof(T) > 1) {
        // A byte step that is not a multiple of the element size is rounded
        // toward minus infinity to whole elements: down for a top-down
        // plane, and for a bottom-up one (step −k·size plus size − 1 bytes)
        // back to −k·size.
        for (Order order : {Order::topDown, Order::bottomUp}) {
            PackedImage<T> odd(3, 3, ch, order);
            odd.fillRandom(7);
            ASSERT_EQ(odd.run(fn), vztStatusOk);
            const auto want = odd.dst().rows();
            odd.dst().fill(0x3C);
            const int extra = int(sizeof(T)) - 1;
            ASSERT_EQ(odd.run(fn, odd.src().step() + extra, odd.dst().step() + extra), vztStatusOk);
            EXPECT_EQ(odd.dst().rows(), want) << (order == Order::bottomUp ? "bottom-up" : "top-down");
            EXPECT_TRUE(odd.dst().guardsIntact());
        }
    }
}

// With pSrc equal to pDst and equal steps the export converts in place:
// each pixel is read before it is written.
template <class T>
void expectInPlace(PackedFn<T> fn, int ch) {
    for (int w : {1, 5, 16, 17, 33, 70}) {
        PackedImage<T> im(w, 2, ch);
        im.fillRandom(std::uint32_t(11 * w + ch));
        ASSERT_EQ(im.run(fn), vztStatusOk);
        T* p = reinterpret_cast<T*>(im.src().data());
        ASSERT_EQ(fn(p, im.src().step(), p, im.src().step(), VztiRegionSize{w, 2}), vztStatusOk);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const T a = im.in(x, y, c), b = im.out(x, y, c);
                    ASSERT_EQ(std::memcmp(&a, &b, sizeof(T)), 0) << "width " << w << " pixel " << x << "," << y;
                }
        EXPECT_TRUE(im.src().guardsIntact());
    }
}

}  // namespace vzt::test
