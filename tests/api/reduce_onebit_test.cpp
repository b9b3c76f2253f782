// 8-bit gray to packed 1-bit: bit placement at every offset, the bits outside
// a row kept, the threshold and integer Stucki methods against the formulas
// written here, and the check order.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;

// The bits of a w × h image: threshold (dither 0) or integer Stucki (3).
std::vector<std::vector<bool>> referenceBits(const GuardedPlane& src, int w, int h, int dither, int threshold) {
    // Scan order matters for Stucki: a sample needs the finished errors of the two rows above and
    // of the two pixels to its left.
    std::vector<std::vector<bool>> bits(h, std::vector<bool>(w));
    // Errors are in eighths of a gray level, so 800 stands for 100 levels.
    std::vector<std::vector<int>> err(h, std::vector<int>(w, 0));
    auto E = [&](int y, int x) { return (y < 0 || x < 0 || x >= w) ? 0 : err[y][x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int s = src.at(x, y);
            if (dither == 0) {
                bits[y][x] = s > threshold;
                continue;
            }
            // The twelve weights add up to 42. With errors in eighths, passing everything on would
            // need 1024 / 42, about 24.4, per unit of weight; the factor 23 passes on 23 × 42 /
            // 1024, roughly 94 percent of the error.
            const int S = 1 * (E(y - 2, x - 2) + E(y - 2, x + 2)) + 2 * (E(y - 2, x - 1) + E(y - 2, x + 1)) +
                          4 * E(y - 2, x) + 2 * (E(y - 1, x - 2) + E(y - 1, x + 2)) +
                          4 * (E(y - 1, x - 1) + E(y - 1, x + 1)) + 8 * E(y - 1, x) + 4 * E(y, x - 2) + 8 * E(y, x - 1);
            // One gray level is 8192 here. Example: s = 100 with 800 eighths of error from the
            // left pixel alone gives S = 6400 and value = 819200 + 147200 = 966400, about 118
            // levels.
            const int value = s * 8192 + 23 * S;
            bits[y][x] = value > threshold * 8192;
            // Division truncates toward zero, so negative values take the second form: -1 becomes
            // -1 and -1025 becomes -2, where a plain division would give 0 and -1.
            const int eighths = value >= 0 ? value / 1024 : -((-value + 1023) / 1024);  // floor
            err[y][x] = bits[y][x] ? eighths - 2047 : eighths;
        }
    return bits;
}

void checkImage(int w, int h, int bitOffset, int dither, int threshold, Order order, std::uint32_t seed) {
    // Just the low three bits of the offset count and the rest does not move the start to a later
    // byte, so offsets 13 and 1000 begin at o = 5 and o = 0. Width 10 at offset 3 needs (3 + 10 +
    // 7) / 8 = 2 bytes.
    const int o = bitOffset & 7, rowBytes = (o + w + 7) / 8;
    GuardedPlane src(w, h, order), dst(rowBytes, h, order);
    src.fillRandom(seed);
    dst.fillRandom(seed + 1);
    const auto before = dst.rows();
    int size = 0;
    ASSERT_EQ(vztiReduceBitsGetBufferSize(1, VztiRegionSize{w, h}, 0, 3, &size), vztStatusOk);
    GuardedPlane buf(size, 1, Order::topDown, 0, 64 + int(seed % 64));
    // The seed and its negative go in as two arguments the reference does not know, so the
    // expected bits hold just when they have no effect. Dither 0 passes no buffer.
    ASSERT_EQ(vztiReduceBits_8u1u_C1R(src.data(), src.step(), dst.data(), dst.step(), bitOffset, VztiRegionSize{w, h},
                                      int(seed), -int(seed), dither, Vzt8u(threshold), dither ? buf.data() : nullptr),
              vztStatusOk);
    EXPECT_TRUE(dst.guardsIntact());
    EXPECT_TRUE(buf.guardsIntact());
    const auto bits = referenceBits(src, w, h, dither, threshold);
    const auto after = dst.rows();
    for (int y = 0; y < h; ++y)
        for (int b = 0; b < rowBytes * 8; ++b) {
            const int x = b - o;
            const int byte = y * rowBytes + b / 8, mask = 0x80 >> (b % 8);
            const bool got = after[byte] & mask;
            const bool want = (x >= 0 && x < w) ? bits[y][x] : bool(before[byte] & mask);
            ASSERT_EQ(got, want) << "w " << w << " offset " << bitOffset << " dither " << dither << " row " << y
                                 << " bit " << b;
        }
}

TEST(ReduceBits8u1u, EveryOffsetAndWidth) {
    std::uint32_t seed = 1;
    for (int dither : {0, 3})
        for (int w : {1, 2, 3, 5, 7, 8, 9, 10, 15, 16, 17, 31, 64, 100})
            for (int bitOffset : {0, 1, 2, 3, 5, 7, 8, 13, 1000})
                for (int h : {1, 2, 5}) {
                    // Multiplying by the odd number 37 modulo 256 gives 256 different thresholds
                    // in 256 consecutive seeds. Each dither mode gets 378 seeds, so both meet the
                    // full threshold range.
                    checkImage(w, h, bitOffset, dither, int(seed * 37 % 256), (seed & 1) ? Order::bottomUp : Order::topDown,
                               seed);
                    ++seed;
                    // A failed ASSERT leaves just checkImage, so the loop has to stop itself.
                    if (HasFatalFailure()) return;
                }
    checkImage(317, 41, 6, 3, 127, Order::topDown, 99);
    checkImage(317, 41, 6, 3, 30, Order::bottomUp, 98);
}

TEST(ReduceBits8u1u, ChosenRows) {
    std::vector<Vzt8u> buf(1000);
    // Width 3 at offset 2: bits 5, 4, 3; bits 7, 6, 2, 1, 0 keep their values.
    {
        const Vzt8u src[3] = {200, 10, 200};
        Vzt8u dst = 0b11000111;
        ASSERT_EQ(vztiReduceBits_8u1u_C1R(src, 3, &dst, 1, 2, VztiRegionSize{3, 1}, 0, 0, 0, 100, nullptr), vztStatusOk);
        EXPECT_EQ(dst, 0b11101111);
    }
    // Width 10 at offset 3: pixels 0..4 in bits 4..0 of byte 0, 5..9 in bits 7..3 of byte 1.
    {
        std::vector<Vzt8u> src(10, 255);
        Vzt8u dst[2] = {0x00, 0x00};
        ASSERT_EQ(vztiReduceBits_8u1u_C1R(src.data(), 10, dst, 2, 3, VztiRegionSize{10, 1}, 0, 0, 0, 0, nullptr),
                  vztStatusOk);
        EXPECT_EQ(dst[0], 0x1F);
        EXPECT_EQ(dst[1], 0xF8);
    }
    // Threshold 255 clears every bit; threshold 0 sets every sample above 0.
    {
        // No sample exceeds 255, so the first call clears the whole byte. The second call then
        // sets the bits for 1, 255, 128 and 2.
        const Vzt8u src[8] = {0, 1, 255, 0, 128, 0, 2, 0};
        Vzt8u dst = 0x5A;
        ASSERT_EQ(vztiReduceBits_8u1u_C1R(src, 8, &dst, 1, 0, VztiRegionSize{8, 1}, 0, 0, 0, 255, nullptr), vztStatusOk);
        EXPECT_EQ(dst, 0);
        ASSERT_EQ(vztiReduceBits_8u1u_C1R(src, 8, &dst, 1, 0, VztiRegionSize{8, 1}, 0, 0, 0, 0, nullptr), vztStatusOk);
        EXPECT_EQ(dst, 0b01101010);
    }
    // Stucki on black writes no bit; on one pixel it is the plain threshold.
    {
        const std::vector<Vzt8u> black(40 * 3, 0);
        std::vector<Vzt8u> dst(5 * 3, 0xFF);
        ASSERT_EQ(vztiReduceBits_8u1u_C1R(black.data(), 40, dst.data(), 5, 0, VztiRegionSize{40, 3}, 0, 0, 3, 0,
                                          buf.data()),
                  vztStatusOk);
        for (Vzt8u b : dst) EXPECT_EQ(b, 0);
        // A lone pixel has no neighbours to take error from, so 100 stays clear and 101 sets the
        // top bit. The buffer starts one byte in, at a different alignment.
        for (int s : {0, 99, 100, 101, 255}) {
            const Vzt8u px = Vzt8u(s);
            Vzt8u out = 0;
            ASSERT_EQ(vztiReduceBits_8u1u_C1R(&px, 1, &out, 1, 0, VztiRegionSize{1, 1}, 0, 0, 3, 100, buf.data() + 1),
                      vztStatusOk);
            EXPECT_EQ(out, s > 100 ? 0x80 : 0) << s;
        }
    }
}

TEST(ReduceBits8u1u, ChecksInOrder) {
    Vzt8u src[16] = {}, dst[4] = {1, 2, 3, 4}, buf[200] = {};
    const VztiRegionSize r{8, 1};
    // Several arguments are wrong at once, so the status shows which check runs first: the image
    // pointers come before size and offset, and those before the dither type.
    EXPECT_EQ(vztiReduceBits_8u1u_C1R(nullptr, 8, dst, 1, -1, VztiRegionSize{0, 0}, 0, 0, 9, 0, nullptr),
              vztStatusNullPointer);
    EXPECT_EQ(vztiReduceBits_8u1u_C1R(src, 8, nullptr, 1, 0, r, 0, 0, 0, 0, nullptr), vztStatusNullPointer);
    EXPECT_EQ(vztiReduceBits_8u1u_C1R(src, 8, dst, 1, 0, VztiRegionSize{0, 1}, 0, 0, 9, 0, nullptr), vztStatusBadSize);
    EXPECT_EQ(vztiReduceBits_8u1u_C1R(src, 8, dst, 1, 0, VztiRegionSize{8, -1}, 0, 0, 9, 0, nullptr), vztStatusBadSize);
    EXPECT_EQ(vztiReduceBits_8u1u_C1R(src, 8, dst, 1, -1, r, 0, 0, 9, 0, nullptr), vztStatusBadSize);
    for (int dither : {1, 2, 4, 5, -1})
        EXPECT_EQ(vztiReduceBits_8u1u_C1R(src, 8, dst, 1, 0, r, 0, 0, dither, 0, buf), vztStatusBadDitherType);
    // Dither 3 requires the buffer, while dither 0 accepts a null one, as the last call shows.
    EXPECT_EQ(vztiReduceBits_8u1u_C1R(src, 8, dst, 1, 0, r, 0, 0, 3, 0, nullptr), vztStatusNullPointer);
    EXPECT_EQ(dst[0], 1);
    EXPECT_EQ(dst[1], 2);
    EXPECT_EQ(vztiReduceBits_8u1u_C1R(src, 8, dst, 1, 0, r, 0, 0, 0, 0, nullptr), vztStatusOk);
}

}  // namespace
