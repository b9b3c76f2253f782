// RGB to YCbCr 4:4:4, called through the library: stated values, random
// images against the formula written here, check orders, guards, alpha
// bytes, negative steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;

// Checks five RGB to YCbCr exports with one set of parameterized tests, although their signatures
// differ. A table row gives an export's pixel layout and its function pointer, and an image object
// built from that row allocates guarded planes, fills the sources with seeded noise and forwards
// each call to the matching pointer. Tests read source channels and results back by pixel and
// channel, so the same loops serve packed and planar layouts. Expected values come from an integer
// formula kept here, and a fixed background byte in the destinations shows which bytes a call left
// alone.
enum class Kind { packedToPacked, packedToPlanes, planes };

struct Export444 {
    const char* name;
    Kind kind;
    int bytes;  // per source pixel (packed source) and destination pixel (packed destination)
    // Exactly one of the three pointers is set in each row, and it must be the one that kind
    // selects, because run() calls it without a null test.
    VztStatus (*packed)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
    VztStatus (*toPlanes)(const Vzt8u*, int, Vzt8u* const[3], int, VztiRegionSize);
    VztStatus (*planar)(const Vzt8u* const[3], int, Vzt8u* const[3], int, VztiRegionSize);
};

const Export444 kExports[] = {
    {"AC4P3R", Kind::packedToPlanes, 4, nullptr, vztiRGBToYCbCr_8u_AC4P3R, nullptr},
    {"AC4R", Kind::packedToPacked, 4, vztiRGBToYCbCr_8u_AC4R, nullptr, nullptr},
    {"C3P3R", Kind::packedToPlanes, 3, nullptr, vztiRGBToYCbCr_8u_C3P3R, nullptr},
    {"C3R", Kind::packedToPacked, 3, vztiRGBToYCbCr_8u_C3R, nullptr, nullptr},
    {"P3R", Kind::planes, 1, nullptr, nullptr, vztiRGBToYCbCr_8u_P3R},
};

// Y, Cb, Cr of one pixel by the BT.601 studio formula.
void reference(int r, int g, int b, int out[3]) {
    // Weights are scaled by 65536, and 1081344 is 16.5 * 65536: the offset 16 plus one half, so
    // the shift rounds to nearest. For pure red, 16843 * 255 + 1081344 = 5376309, which shifts
    // down to 82.
    out[0] = (16843 * r + 33030 * g + 6423 * b + 1081344) >> 16;
    // Each chroma row's weights add up to zero, so any grey gives exactly 128. The constant is
    // 128.5 * 65536, and the smallest possible sum, 8421376 - 28770 * 255 = 1085026, is still
    // positive, so no negative number is shifted.
    out[1] = (-9699 * r - 19071 * g + 28770 * b + 8421376) >> 16;
    out[2] = (28770 * r - 24117 * g - 4653 * b + 8421376) >> 16;
}

// Source and destination of one call: packed sides are plane 0 with
// `bytes` bytes a pixel, planar sides three planes.
struct Image444 {
    // Held by reference, so the table entry or test parameter must outlive the image.
    const Export444& e;
    int w, h;
    std::vector<GuardedPlane> src, dst;
    Image444(const Export444& ex, int width, int height, Order order) : e(ex), w(width), h(height) {
        const int srcPlanes = e.kind == Kind::planes ? 3 : 1, dstPlanes = e.kind == Kind::packedToPacked ? 1 : 3;
        const int srcBytes = e.kind == Kind::planes ? 1 : e.bytes;
        // Planar destinations take one byte per sample even when the source has four bytes per
        // pixel, so e.bytes describes the destination only in the packed case.
        const int dstBytes = e.kind == Kind::packedToPacked ? e.bytes : 1;
        // One step per side: every plane of a side has the same layout.
        for (int i = 0; i < srcPlanes; ++i) src.emplace_back(std::max(w, 1) * srcBytes, std::max(h, 1), order);
        for (int i = 0; i < dstPlanes; ++i) dst.emplace_back(std::max(w, 1) * dstBytes, std::max(h, 1), order);
        // The plane index is part of the seed, so the three planes of a planar source differ and
        // swapped planes would show. A 4 x 2 image uses seeds 30, 31 and 32. Equal sizes repeat
        // the same seeds, which keeps failures reproducible.
        for (int i = 0; i < srcPlanes; ++i) src[i].fillRandom(std::uint32_t(7 * w + h + i));
        // 0x3C is the background the tests later expect in alpha bytes and in rows that no call
        // wrote.
        for (auto& d : dst) d.fill(0x3C);
    }
    // Writes R, G, B at byte offsets 0, 1, 2 of a packed pixel, or into planes 0, 1, 2. A fourth
    // source byte keeps its random value.
    void setPixel(int x, int y, int r, int g, int b) {
        const int v[3] = {r, g, b};
        for (int c = 0; c < 3; ++c) {
            if (e.kind == Kind::planes)
                src[c].at(x, y) = std::uint8_t(v[c]);
            else
                src[0].at(x * e.bytes + c, y) = std::uint8_t(v[c]);
        }
    }
    int channel(int x, int y, int c) const {
        return e.kind == Kind::planes ? src[c].at(x, y) : src[0].at(x * e.bytes + c, y);
    }
    // Channel 3 is valid only for a packed four-byte destination, where it is the alpha byte; a
    // planar destination has no plane 3.
    std::uint8_t& out(int x, int y, int c) {
        return e.kind == Kind::packedToPacked ? dst[0].at(x * e.bytes + c, y) : dst[c].at(x, y);
    }
    // Steps are passed apart from the planes so that a test can replace them, for instance with
    // zero. One step serves all planes of a side.
    VztStatus run(VztiRegionSize roi, int srcStep, int dstStep) {
        Vzt8u* const planes[3] = {dst[0].data(), dst.size() > 1 ? dst[1].data() : nullptr,
                                  dst.size() > 1 ? dst[2].data() : nullptr};
        switch (e.kind) {
            case Kind::packedToPacked: return e.packed(src[0].data(), srcStep, dst[0].data(), dstStep, roi);
            case Kind::packedToPlanes: return e.toPlanes(src[0].data(), srcStep, planes, dstStep, roi);
            case Kind::planes: {
                const Vzt8u* const in[3] = {src[0].data(), src[1].data(), src[2].data()};
                return e.planar(in, srcStep, planes, dstStep, roi);
            }
        }
        return vztStatusOk;
    }
    VztStatus run(VztiRegionSize roi) { return run(roi, src[0].step(), dst[0].step()); }
    VztStatus run() { return run({w, h}); }
};

class Forward444 : public ::testing::TestWithParam<Export444> {};

// The export name becomes the test name suffix, so names in the table must be unique and hold only
// letters, digits and underscores.
std::string nameOf(const ::testing::TestParamInfo<Export444>& i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(All, Forward444, ::testing::ValuesIn(kExports), nameOf);

TEST_P(Forward444, StatedValuesOnOnePixel) {
    // Each row is R, G, B followed by the expected Y, Cb, Cr. These literals do not pass through
    // reference(), so they also catch an error shared by the formula and the library.
    const int cases[][6] = {{255, 0, 0, 82, 90, 240}, {255, 255, 255, 235, 128, 128}, {0, 0, 0, 16, 128, 128}};
    for (const auto& c : cases) {
        Image444 im(GetParam(), 1, 1, Order::topDown);
        im.setPixel(0, 0, c[0], c[1], c[2]);
        EXPECT_EQ(im.run(), vztStatusOk);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(im.out(0, 0, k), c[3 + k]) << c[0] << "," << c[1] << "," << c[2];
    }
}

// Every pixel of random images of many widths, both orientations; the
// destination's alpha bytes and everything outside the region untouched.
TEST_P(Forward444, RandomImagesMatchTheFormula) {
    const Export444& e = GetParam();
    // Widths sit just below, at and just above 16 and 32, with some very short rows, so both whole
    // blocks and leftover pixels of a row loop are exercised.
    for (int w : {1, 2, 3, 7, 15, 16, 17, 31, 32, 33, 48, 65, 100})
        for (Order order : {Order::topDown, Order::bottomUp}) {
            SCOPED_TRACE("width " + std::to_string(w) + (order == Order::bottomUp ? " bottom-up" : ""));
            Image444 im(e, w, 3, order);
            EXPECT_EQ(im.run(), vztStatusOk);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x) {
                    int want[3];
                    reference(im.channel(x, y, 0), im.channel(x, y, 1), im.channel(x, y, 2), want);
                    for (int c = 0; c < 3; ++c) ASSERT_EQ(im.out(x, y, c), want[c]) << x << "," << y << " c" << c;
                    if (e.kind == Kind::packedToPacked && e.bytes == 4) {
                        ASSERT_EQ(im.out(x, y, 3), 0x3C);
                    }
                }
            for (const auto& d : im.dst) EXPECT_TRUE(d.guardsIntact());
        }
}

TEST_P(Forward444, SourceAlphaIsIgnored) {
    const Export444& e = GetParam();
    if (e.kind == Kind::planes || e.bytes != 4) GTEST_SKIP() << "no alpha in the source";
    Image444 a(e, 20, 2, Order::topDown), b(e, 20, 2, Order::topDown);
    // Both images must start from identical source rows, so that the alpha bytes flipped next are
    // the only difference between them.
    b.src[0].load(a.src[0].rows());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 20; ++x) b.src[0].at(4 * x + 3, y) ^= 0xFF;
    EXPECT_EQ(a.run(), vztStatusOk);
    EXPECT_EQ(b.run(), vztStatusOk);
    for (std::size_t i = 0; i < a.dst.size(); ++i) EXPECT_TRUE(vzt::test::planesEqual(a.dst[i], b.dst[i]));
}

// Zero steps are used as given: a zero source step converts source row 0
// into every destination row; a zero destination step writes every row into
// destination row 0, which keeps the last row's result.
TEST_P(Forward444, ZeroStepsAreAccepted) {
    const Export444& e = GetParam();
    constexpr int w = 37, h = 3;
    for (const bool srcZero : {true, false}) {
        SCOPED_TRACE(srcZero ? "source step 0" : "destination step 0");
        Image444 im(e, w, h, Order::topDown);
        // Only the side under test gets step zero; the other keeps its real step, so its rows stay
        // distinct.
        const int srcStep = srcZero ? 0 : im.src[0].step(), dstStep = srcZero ? im.dst[0].step() : 0;
        EXPECT_EQ(im.run({w, h}, srcStep, dstStep), vztStatusOk);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool written = srcZero || y == 0;
                // With a zero destination step the rows overwrite each other in turn, so row 0
                // must match source row 2, the last of three, while rows 1 and 2 keep the
                // background.
                const int from = srcZero ? 0 : h - 1;
                int want[3] = {0x3C, 0x3C, 0x3C};
                if (written) reference(im.channel(x, from, 0), im.channel(x, from, 1), im.channel(x, from, 2), want);
                for (int c = 0; c < 3; ++c) ASSERT_EQ(im.out(x, y, c), want[c]) << x << "," << y << " c" << c;
                if (e.kind == Kind::packedToPacked && e.bytes == 4) {
                    ASSERT_EQ(im.out(x, y, 3), 0x3C);
                }
            }
        for (const auto& d : im.dst) EXPECT_TRUE(d.guardsIntact());
    }
}

// -8 for null pointers, -6 for the size, in each export's order; nothing
// written on an error.
TEST_P(Forward444, ChecksInOrder) {
    const Export444& e = GetParam();
    Image444 im(e, 4, 2, Order::topDown);
    std::vector<std::vector<std::uint8_t>> before;
    for (const auto& d : im.dst) before.push_back(d.snapshot());
    // Pointers are all valid here, so the size is the only possible cause of the error.
    for (auto roi : {VztiRegionSize{0, 2}, VztiRegionSize{4, 0}, VztiRegionSize{-1, -1}})
        EXPECT_EQ(im.run(roi), vztStatusBadSize);
    // Pairing a null pointer with the empty size makes two checks fail at once; the status
    // returned tells which one ran first.
    const VztiRegionSize ok{4, 2}, empty{0, 2};
    Vzt8u* d0 = im.dst[0].data();
    switch (e.kind) {
        case Kind::packedToPacked:
            EXPECT_EQ(e.packed(nullptr, 16, d0, 16, ok), vztStatusNullPointer);
            EXPECT_EQ(e.packed(im.src[0].data(), 16, nullptr, 16, empty), vztStatusNullPointer);
            break;
        case Kind::packedToPlanes: {
            EXPECT_EQ(e.toPlanes(nullptr, 16, nullptr, 4, ok), vztStatusNullPointer);
            EXPECT_EQ(e.toPlanes(im.src[0].data(), 16, nullptr, 4, ok), vztStatusNullPointer);
            // The planes are tested before the size.
            Vzt8u* const withNull[3] = {d0, nullptr, im.dst[2].data()};
            EXPECT_EQ(e.toPlanes(im.src[0].data(), 16, withNull, 4, empty), vztStatusNullPointer);
            break;
        }
        case Kind::planes: {
            const Vzt8u* const in[3] = {im.src[0].data(), nullptr, im.src[2].data()};
            const Vzt8u* const inOk[3] = {im.src[0].data(), im.src[1].data(), im.src[2].data()};
            Vzt8u* const out[3] = {d0, im.dst[1].data(), im.dst[2].data()};
            Vzt8u* const outNull[3] = {d0, im.dst[1].data(), nullptr};
            EXPECT_EQ(e.planar(nullptr, 4, out, 4, empty), vztStatusNullPointer);
            EXPECT_EQ(e.planar(inOk, 4, nullptr, 4, empty), vztStatusNullPointer);
            // The planes of both sides are tested after the size.
            EXPECT_EQ(e.planar(in, 4, out, 4, empty), vztStatusBadSize);
            EXPECT_EQ(e.planar(inOk, 4, outNull, 4, empty), vztStatusBadSize);
            // The same null planes with a valid size must now be reported, which shows that they
            // are tested and were only masked by the size error above.
            EXPECT_EQ(e.planar(in, 4, out, 4, ok), vztStatusNullPointer);
            EXPECT_EQ(e.planar(inOk, 4, outNull, 4, ok), vztStatusNullPointer);
            break;
        }
    }
    // Compared once after all the failing calls, so a write by any of them shows up here.
    for (std::size_t i = 0; i < im.dst.size(); ++i) EXPECT_TRUE(im.dst[i].unchangedSince(before[i]));
}

}  // namespace
