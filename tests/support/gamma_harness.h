// Test harness of the gamma exports: one table row per export (layout,
// element type, direction, how it normalises and powers), guarded images of
// any layout, and the comparison of a call with the expected rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace vzt::test::gamma {

enum class Layout { C3, C3I, AC4, AC4I, P3, IP3 };

inline bool inPlace(Layout l) { return l == Layout::C3I || l == Layout::AC4I || l == Layout::IP3; }
inline bool planar(Layout l) { return l == Layout::P3 || l == Layout::IP3; }
inline int elementsPerPixel(Layout l) { return planar(l) ? 1 : (l == Layout::AC4 || l == Layout::AC4I) ? 4 : 3; }

// The arguments of one call: plane pointers, steps, region and range. The
// packed forms use plane 0; in-place forms use the source side.
struct Args {
    void* src[3] = {};
    int srcStep = 0;
    void* dst[3] = {};
    int dstStep = 0;
    VztiRegionSize roi{0, 0};
    float rangeMin = 0.0f, rangeMax = 1.0f;
    bool srcArrayNull = false, dstArrayNull = false;
};
using Caller = VztStatus (*)(const Args&);

template <class T, auto Fn>
VztStatus callPacked(const Args& a) {
    if constexpr (std::is_same_v<T, float>)
        return Fn(static_cast<const T*>(a.src[0]), a.srcStep, static_cast<T*>(a.dst[0]), a.dstStep, a.roi, a.rangeMin,
                  a.rangeMax);
    else
        return Fn(static_cast<const T*>(a.src[0]), a.srcStep, static_cast<T*>(a.dst[0]), a.dstStep, a.roi);
}
template <class T, auto Fn>
VztStatus callInPlace(const Args& a) {
    if constexpr (std::is_same_v<T, float>)
        return Fn(static_cast<T*>(a.src[0]), a.srcStep, a.roi, a.rangeMin, a.rangeMax);
    else
        return Fn(static_cast<T*>(a.src[0]), a.srcStep, a.roi);
}
template <class T, auto Fn>
VztStatus callPlanar(const Args& a) {
    const T* s[3] = {static_cast<const T*>(a.src[0]), static_cast<const T*>(a.src[1]), static_cast<const T*>(a.src[2])};
    T* d[3] = {static_cast<T*>(a.dst[0]), static_cast<T*>(a.dst[1]), static_cast<T*>(a.dst[2])};
    const T* const* ps = a.srcArrayNull ? nullptr : s;
    T* const* pd = a.dstArrayNull ? nullptr : d;
    if constexpr (std::is_same_v<T, float>)
        return Fn(ps, a.srcStep, pd, a.dstStep, a.roi, a.rangeMin, a.rangeMax);
    else
        return Fn(ps, a.srcStep, pd, a.dstStep, a.roi);
}
template <class T, auto Fn>
VztStatus callInPlanes(const Args& a) {
    T* s[3] = {static_cast<T*>(a.src[0]), static_cast<T*>(a.src[1]), static_cast<T*>(a.src[2])};
    T* const* ps = a.srcArrayNull ? nullptr : s;
    if constexpr (std::is_same_v<T, float>)
        return Fn(ps, a.srcStep, a.roi, a.rangeMin, a.rangeMax);
    else
        return Fn(ps, a.srcStep, a.roi);
}

// How a 32f export computes (see docs/gamma.md): the precision of its
// normalisation and whether it powers per sample or by blocks.
enum class Norm { single, doubleRounded, doubleTest, none };
enum class Power { scalar, vector, none };

struct Export {
    const char* name;
    Layout layout;
    int elemBytes;  // 1, 2 or 4 (float)
    bool forward;
    Caller call;
    Norm norm = Norm::none;
    Power power = Power::none;
};

#define VZT_GAMMA_ROWS(Dir, Tag, T, fwd, nC3, nAC4, nAC4I, nP3, pC3, pAC4, pP3)                                         \
    Export{"vztiGamma" #Dir "_" #Tag "_C3R", Layout::C3, sizeof(T), fwd, callPacked<T, vztiGamma##Dir##_##Tag##_C3R>,    \
           nC3, pC3},                                                                                                  \
        Export{"vztiGamma" #Dir "_" #Tag "_C3IR", Layout::C3I, sizeof(T), fwd,                                         \
               callInPlace<T, vztiGamma##Dir##_##Tag##_C3IR>, nC3, pC3},                                               \
        Export{"vztiGamma" #Dir "_" #Tag "_AC4R", Layout::AC4, sizeof(T), fwd,                                         \
               callPacked<T, vztiGamma##Dir##_##Tag##_AC4R>, nAC4, pAC4},                                              \
        Export{"vztiGamma" #Dir "_" #Tag "_AC4IR", Layout::AC4I, sizeof(T), fwd,                                       \
               callInPlace<T, vztiGamma##Dir##_##Tag##_AC4IR>, nAC4I, pAC4},                                           \
        Export{"vztiGamma" #Dir "_" #Tag "_P3R", Layout::P3, sizeof(T), fwd, callPlanar<T, vztiGamma##Dir##_##Tag##_P3R>, \
               nP3, pP3},                                                                                              \
        Export{"vztiGamma" #Dir "_" #Tag "_IP3R", Layout::IP3, sizeof(T), fwd,                                         \
               callInPlanes<T, vztiGamma##Dir##_##Tag##_IP3R>, nP3, pP3}

// The 36 exports: 8u and 16u by table; 32f with the normalisation and power
// of each form.
inline const std::vector<Export>& allExports() {
    static const std::vector<Export> all = {
        VZT_GAMMA_ROWS(Fwd, 8u, Vzt8u, true, Norm::none, Norm::none, Norm::none, Norm::none, Power::none, Power::none,
                       Power::none),
        VZT_GAMMA_ROWS(Inv, 8u, Vzt8u, false, Norm::none, Norm::none, Norm::none, Norm::none, Power::none,
                       Power::none, Power::none),
        VZT_GAMMA_ROWS(Fwd, 16u, Vzt16u, true, Norm::none, Norm::none, Norm::none, Norm::none, Power::none,
                       Power::none, Power::none),
        VZT_GAMMA_ROWS(Inv, 16u, Vzt16u, false, Norm::none, Norm::none, Norm::none, Norm::none, Power::none,
                       Power::none, Power::none),
        VZT_GAMMA_ROWS(Fwd, 32f, Vzt32f, true, Norm::single, Norm::single, Norm::doubleTest, Norm::doubleRounded,
                       Power::scalar, Power::vector, Power::scalar),
        VZT_GAMMA_ROWS(Inv, 32f, Vzt32f, false, Norm::single, Norm::doubleTest, Norm::doubleTest, Norm::doubleTest,
                       Power::vector, Power::vector, Power::vector),
    };
    return all;
}
#undef VZT_GAMMA_ROWS

inline std::vector<Export> exportsOf(int elemBytes) {
    std::vector<Export> out;
    for (const auto& e : allExports())
        if (e.elemBytes == elemBytes) out.push_back(e);
    return out;
}

inline std::string testName(const ::testing::TestParamInfo<Export>& info) { return info.param.name + 9; }

// The planes of one call, guarded. Packed layouts use plane 0 of each side;
// in-place layouts have only the source side. `padding` bytes follow each
// row (a multiple of the element size keeps the rows aligned).
struct Image {
    Layout layout;
    int elemBytes, width, height;
    std::vector<GuardedPlane> src, dst;

    Image(const Export& e, int w, int h, int padding = -1)
        : layout(e.layout), elemBytes(e.elemBytes), width(w), height(h) {
        const int planes = planar(layout) ? 3 : 1;
        const int rowBytes = std::max(w, 1) * elementsPerPixel(layout) * elemBytes;
        const int pad = padding >= 0 ? padding : (elemBytes == 1 ? 13 : 3 * elemBytes);
        for (int i = 0; i < planes; ++i) src.emplace_back(rowBytes, std::max(h, 1), Order::topDown, pad);
        if (!inPlace(layout))
            for (int i = 0; i < planes; ++i) dst.emplace_back(rowBytes, std::max(h, 1), Order::topDown, pad);
        for (auto& d : dst) d.fill(0x3C);
    }
    // The planes the export writes.
    std::vector<GuardedPlane>& out() { return inPlace(layout) ? src : dst; }

    Args args() {
        Args a;
        for (std::size_t i = 0; i < src.size(); ++i) a.src[i] = src[i].data();
        a.srcStep = src[0].step();
        std::vector<GuardedPlane>& o = out();
        for (std::size_t i = 0; i < o.size(); ++i) a.dst[i] = o[i].data();
        a.dstStep = o[0].step();
        a.roi = {width, height};
        return a;
    }

    // Element x of row y of plane k, as T.
    template <class T>
    T get(const std::vector<GuardedPlane>& side, int k, int x, int y) const {
        T v;
        std::memcpy(&v, side[k].row(y) + static_cast<std::ptrdiff_t>(x) * sizeof(T), sizeof(T));
        return v;
    }
    template <class T>
    void set(std::vector<GuardedPlane>& side, int k, int x, int y, T v) {
        std::memcpy(side[k].row(y) + static_cast<std::ptrdiff_t>(x) * sizeof(T), &v, sizeof(T));
    }
    int planes() const { return planar(layout) ? 3 : 1; }
    int rowElements() const { return width * elementsPerPixel(layout); }
};

// The samples of channels 0..2 of one row of plane k in processing order
// (packed: pixel by pixel, channel by channel; planar: the plane row), with
// the element index each came from.
inline std::vector<int> channelElements(Layout l, int width) {
    std::vector<int> idx;
    const int epp = elementsPerPixel(l);
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < (planar(l) ? 1 : 3); ++c) idx.push_back(x * epp + c);
    return idx;
}

// Calls the export on the image and checks every written plane against
// expected(rowValues) for each row of channel samples; alpha elements and
// every byte outside the rows must keep their values.
template <class T, class Expected>
::testing::AssertionResult convertsAsExpected(const Export& e, Image& img, Args a, Expected&& expected) {
    std::vector<std::vector<std::uint8_t>> before;
    for (auto& p : img.out()) before.push_back(p.rows());
    std::vector<std::vector<T>> inputs;  // per plane and row: the channel samples
    const std::vector<int> idx = channelElements(img.layout, img.width);
    for (int k = 0; k < img.planes(); ++k)
        for (int y = 0; y < img.height; ++y) {
            std::vector<T> row;
            for (int i : idx) row.push_back(img.get<T>(img.src, k, i, y));
            inputs.push_back(row);
        }
    const VztStatus st = e.call(a);
    if (st != vztStatusOk) return ::testing::AssertionFailure() << e.name << " returned " << st;
    std::vector<GuardedPlane>& out = img.out();
    for (int k = 0; k < img.planes(); ++k) {
        if (!out[k].guardsIntact()) return out[k].guardsIntact() << " (" << e.name << ")";
        for (int y = 0; y < img.height; ++y) {
            const std::vector<T> want = expected(inputs[static_cast<std::size_t>(k) * img.height + y]);
            for (std::size_t j = 0; j < idx.size(); ++j) {
                const T got = img.get<T>(out, k, idx[j], y);
                if (std::memcmp(&got, &want[j], sizeof(T)) != 0)
                    return ::testing::AssertionFailure()
                           << e.name << " plane " << k << " row " << y << " element " << idx[j] << ": got "
                           << +got << ", want " << +want[j] << " (input " << +inputs[k * img.height + y][j] << ")";
            }
            if (elementsPerPixel(img.layout) == 4)
                for (int x = 0; x < img.width; ++x)
                    for (int b = 0; b < static_cast<int>(sizeof(T)); ++b) {
                        const std::size_t off = (static_cast<std::size_t>(x) * 4 + 3) * sizeof(T) + b;
                        if (out[k].row(y)[off] != before[k][static_cast<std::size_t>(y) * out[k].rowBytes() + off])
                            return ::testing::AssertionFailure() << e.name << ": alpha of pixel " << x << " row " << y
                                                                 << " changed";
                    }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vzt::test::gamma
