// The AHD kernel with its SSE2 stages against the same kernel with the
// scalar stages alone: every phase, many region widths around the vector
// widths, both sample types, random, tie-heavy and extreme-valued mosaics,
// regions at the image edges; outputs and the whole work buffer compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "bayer/ahd_kernel.h"

namespace {

using namespace vzt::bayer;

template <class T, int phase>
void comparePhase(std::uint32_t seed) {
    std::mt19937 gen(seed);
    const unsigned maxV = sizeof(T) == 1 ? 255u : 65535u;
    // Widths 1 .. 48, then around the stretches of the homogeneity stage, and
    // wide rows: up to 2043 the vector stage carries rows from one
    // homogeneity row to the next, from 2044 on it forms them for each row.
    // Images of 9 rows, and a few of 40 for rows carried many times.
    std::vector<std::pair<int, int>> sizes;
    for (int width = 1; width <= 48; width += (width < 20 ? 1 : 3)) sizes.push_back({width, 9});
    for (int width : {130, 131, 132, 133, 250, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 509, 510, 515, 2042, 2043, 2044, 2045})
        sizes.push_back({width, 9});
    for (int width : {7, 133, 262, 2043}) sizes.push_back({width, 40});
    for (auto [width, H] : sizes) {
        const int W = width + 7;
        for (int pass = 0; pass < 3; ++pass) {
            // Pass 2 draws from the extremes 0, 1, M - 1, M, where the rules saturate.
            const unsigned ext[4] = {0u, 1u, maxV - 1, maxV};
            std::vector<T> src(std::size_t(W) * H);
            for (auto& v : src)
                v = static_cast<T>(pass == 2 ? ext[gen() % 4] : pass ? (gen() % 3) * (maxV / 2) : gen() & maxV);
            const int x0 = (pass ? W - width : 0), y0 = pass ? 2 : 0, height = H - y0 - (pass ? 0 : 3);
            const VztiRect region{x0, y0, width, height};
            const int bufStep = (width + 6) * int(sizeof(T));
            std::vector<T> bufA(std::size_t(width + 6) * 30, 0), bufB(std::size_t(width + 6) * 30, 0);
            std::vector<T> dstA(std::size_t(3 * width) * height), dstB(std::size_t(3 * width) * height);
            demosaicAHD<T, phase, false>(src.data(), W * int(sizeof(T)), &region, dstA.data(), 3 * width * int(sizeof(T)),
                                         bufA.data(), bufStep, W - 1, H - 1);
            demosaicAHD<T, phase, true>(src.data(), W * int(sizeof(T)), &region, dstB.data(), 3 * width * int(sizeof(T)),
                                        bufB.data(), bufStep, W - 1, H - 1);
            ASSERT_EQ(dstB, dstA) << "phase " << phase << " width " << width << " pass " << pass;
            ASSERT_EQ(bufB, bufA) << "phase " << phase << " width " << width << " pass " << pass;
        }
    }
}

template <class T>
void compareAll() {
    comparePhase<T, 0>(11);
    comparePhase<T, 1>(12);
    comparePhase<T, 2>(13);
    comparePhase<T, 3>(14);
}

TEST(AhdKernelSse2, MatchesScalarStages8u) { compareAll<std::uint8_t>(); }
TEST(AhdKernelSse2, MatchesScalarStages16u) { compareAll<std::uint16_t>(); }

}  // namespace
