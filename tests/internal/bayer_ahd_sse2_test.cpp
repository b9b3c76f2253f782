// The AHD kernel with its SSE2 stages against the same kernel with the
// scalar stages alone: every phase, many region widths around the vector
// widths, both sample types, random, tie-heavy and extreme-valued mosaics,
// regions at the image edges and inside it; outputs and the whole work buffer compared.
// Then single stages: the green stage on mosaic rows, the colour,
// homogeneity and vote stages on rows of arbitrary values (not only those a mosaic leads to),
// each row in its own exactly sized allocation.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "bayer/ahd_kernel.h"

namespace {

using namespace vzt::bayer;

// A sample of T for pass 0 (the full range), 1 (the extremes 0, 1, M - 1,
// M, where the rules saturate) or 2 (three levels, for ties).
template <class T>
T drawSample(std::mt19937& gen, int pass) {
    const unsigned maxV = sizeof(T) == 1 ? 255u : 65535u;
    const unsigned ext[4] = {0u, 1u, maxV - 1, maxV};
    return static_cast<T>(pass == 1 ? ext[gen() % 4] : pass == 2 ? (gen() % 3) * (maxV / 2) : gen() & maxV);
}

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
    // Regions 4 to 7 columns and 5 rows inside the image on every side, so
    // that the vector green stage spans the whole row (no column needs a
    // reflection) and ends at the row's last element.
    for (int width = 1; width <= 70; width += (width < 40 ? 1 : 3))
        for (int x0 = 4; x0 <= 7; ++x0)
            for (int right : {5, 6, 9}) {
                const int W = x0 + width + right, H = 14, height = 4;
                std::vector<T> src(std::size_t(W) * H);
                for (auto& v : src) v = static_cast<T>(gen() & maxV);
                const VztiRect region{x0, 5, width, height};
                const int bufStep = (width + 6) * int(sizeof(T)), dstStep = 3 * width * int(sizeof(T));
                std::vector<T> bufA(std::size_t(width + 6) * 30, 0), bufB(bufA);
                std::vector<T> dstA(std::size_t(3 * width) * height), dstB(dstA);
                demosaicAHD<T, phase, false>(src.data(), W * int(sizeof(T)), &region, dstA.data(), dstStep, bufA.data(),
                                             bufStep, W - 1, H - 1);
                demosaicAHD<T, phase, true>(src.data(), W * int(sizeof(T)), &region, dstB.data(), dstStep, bufB.data(),
                                            bufStep, W - 1, H - 1);
                ASSERT_EQ(dstB, dstA) << "phase " << phase << " width " << width << " x0 " << x0 << " right " << right;
                ASSERT_EQ(bufB, bufA) << "phase " << phase << " width " << width << " x0 " << x0 << " right " << right;
            }
}

template <class T>
void compareAll() {
    comparePhase<T, 0>(11);
    comparePhase<T, 1>(12);
    comparePhase<T, 2>(13);
    comparePhase<T, 3>(14);
}

// The colour stage of both sample types, vector against scalar rules, on the
// six estimate rows of three image rows filled with arbitrary values: all
// four kinds of row (red or blue, element 0 green or not), widths around
// the vector steps, values drawn from the full range, from the extremes
// 0, 1, M - 1, M (where the sums and the clamps are stressed), and from
// three levels. As after the green stage, each image row's own colour holds
// its samples at its non-green sites in both estimates. Every row is
// compared whole, elements 0 and width + 5 (not the stage's to write)
// included.
template <class T, bool redRow, bool e0Green>
void compareColourStage(std::uint32_t seed) {
    std::mt19937 gen(seed);
    for (int width = 1; width <= 80; width += (width < 40 ? 1 : 7)) {
        for (int pass = 0; pass < 3; ++pass) {
            const std::size_t n = std::size_t(width) + 6;
            // rows[image row][estimate row]: gH, gV, rH, rV, bH, bV, for up, centre, down.
            std::vector<T> rowsA[3][6], rowsB[3][6];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 6; ++j) {
                    rowsA[i][j].resize(n);
                    for (auto& v : rowsA[i][j]) v = drawSample<T>(gen, pass);
                }
            for (int i = 0; i < 3; ++i) {
                // The centre row's colour is red for redRow; the rows above and below
                // have the other colour and the other green sites.
                const int own = ((i == 1) == redRow) ? 2 : 4;
                for (std::size_t k = 0; k < n; ++k)
                    if ((((k & 1) == 0) == e0Green) == (i != 1)) rowsA[i][own + 1][k] = rowsA[i][own][k];
                for (int j = 0; j < 6; ++j) rowsB[i][j] = rowsA[i][j];
            }
            auto rowsOf = [](std::vector<T> (&r)[6]) {
                return AhdRow<T>{r[0].data(), r[1].data(), r[2].data(), r[3].data(), r[4].data(), r[5].data(), nullptr};
            };
            AhdFrame<T> f{};
            f.width = width;
            rowColorAHD<T, redRow, e0Green, false>(f, rowsOf(rowsA[0]), rowsOf(rowsA[1]), rowsOf(rowsA[2]));
            rowColorAHD<T, redRow, e0Green, true>(f, rowsOf(rowsB[0]), rowsOf(rowsB[1]), rowsOf(rowsB[2]));
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 6; ++j)
                    ASSERT_EQ(rowsB[i][j], rowsA[i][j]) << "red " << redRow << " e0Green " << e0Green << " width " << width
                                                        << " pass " << pass << " row " << i << ' ' << j;
        }
    }
}

template <class T>
void compareColourStages() {
    compareColourStage<T, false, false>(21);
    compareColourStage<T, false, true>(22);
    compareColourStage<T, true, false>(23);
    compareColourStage<T, true, true>(24);
}

// The green stage of both sample types, vector against scalar rules, on one
// region row of random mosaics (full range, the extremes, three levels) of
// widths around the vector steps, the region at the image's left edge, one
// to three columns in and at the right edge: the green and own-colour rows
// of both estimates compared whole.
template <class T, bool redRow, bool e0Green>
void compareGreenStage(std::uint32_t seed) {
    std::mt19937 gen(seed);
    for (int width = 1; width <= 80; width += (width < 40 ? 1 : 7)) {
        const int W = width + 9, H = 5;
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<T> src(std::size_t(W) * H);
            for (auto& v : src) v = drawSample<T>(gen, pass);
            for (int x0 : {0, 1, 2, 3, W - width}) {
                std::vector<T> a[6], b[6];
                for (int j = 0; j < 6; ++j) a[j].assign(std::size_t(width) + 6, 0), b[j] = a[j];
                AhdFrame<T> f{};
                f.pSrc = src.data(), f.srcStep = W * std::ptrdiff_t(sizeof(T));
                f.x0 = x0, f.y0 = 2, f.width = width, f.height = 1, f.lastColumn = W - 1, f.lastRow = H - 1;
                auto rowOf = [](std::vector<T> (&r)[6]) {
                    return AhdRow<T>{r[0].data(), r[1].data(), r[2].data(), r[3].data(), r[4].data(), r[5].data(), nullptr};
                };
                rowGreenAHD<T, redRow, e0Green, false>(f, 0, rowOf(a));
                rowGreenAHD<T, redRow, e0Green, true>(f, 0, rowOf(b));
                for (int j = 0; j < 6; ++j)
                    ASSERT_EQ(b[j], a[j]) << "red " << redRow << " e0Green " << e0Green << " width " << width << " x0 " << x0
                                          << " pass " << pass << " row " << j;
            }
        }
    }
}

template <class T>
void compareGreenStages() {
    compareGreenStage<T, false, false>(31);
    compareGreenStage<T, false, true>(32);
    compareGreenStage<T, true, false>(33);
    compareGreenStage<T, true, true>(34);
}

// The vote stage of both sample types, vector against scalar, on
// homogeneity rows of arbitrary values and estimate rows of arbitrary
// samples, each in its own exactly sized allocation: widths around the
// 16-pixel steps; homogeneity values from the full range -4 .. 4, or mostly
// zero (so that many 3×3 sums are zero, in runs across the steps, and the
// choice is carried from earlier pixels and steps), or zero but for rare
// single values.
template <class T>
void compareVoteStage(std::uint32_t seed) {
    std::mt19937 gen(seed);
    for (int width = 1; width <= 300; width += (width < 70 ? 1 : 23)) {
        for (int pass = 0; pass < 3; ++pass) {
            const int nonZeroIn = pass == 0 ? 1 : pass == 1 ? 6 : 60;
            std::vector<HomogElem<T>> h[3];
            for (auto& row : h) {
                row.resize(std::size_t(width) + 2);
                for (auto& v : row) v = static_cast<HomogElem<T>>(gen() % nonZeroIn == 0 ? int(gen() % 9) - 4 : 0);
            }
            std::vector<T> est[6];
            for (auto& row : est) {
                row.resize(std::size_t(width) + 6);
                for (auto& v : row) v = drawSample<T>(gen, 0);
            }
            const AhdRow<T> row{est[0].data(), est[1].data(), est[2].data(), est[3].data(), est[4].data(), est[5].data(),
                                nullptr};
            std::vector<T> dstA(std::size_t(3) * width), dstB(std::size_t(3) * width);
            rowVoteAHD<T, false>(h[0].data(), h[1].data(), h[2].data(), row, width, dstA.data());
            rowVoteAHD<T, true>(h[0].data(), h[1].data(), h[2].data(), row, width, dstB.data());
            ASSERT_EQ(dstB, dstA) << "width " << width << " pass " << pass;
        }
    }
}

// The homogeneity stage of both sample types, vector against scalar, on
// estimate rows of arbitrary samples (R, G and B drawn apart, so luma and
// chroma reach their extremes: the full range, the extremes 0, 1, M - 1, M,
// three levels), over consecutive rows as the kernel runs them: with the
// rows carried from one homogeneity row to the next, and without (as for
// rows too wide for the carry, and here also for narrower ones). Widths
// around the vector steps and both stretch lengths; every estimate row and
// output row in its own exactly sized allocation.
template <class T>
void compareHomogeneityStage(std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<int> widths;
    for (int width = 1; width <= 40; ++width) widths.push_back(width);
    for (int width : {123, 124, 131, 132, 133, 134, 135, 136, 139, 140, 258, 259, 263, 267, 515, 517, 518, 519, 524, 525,
                      526, 1030, 1034, 1035, 1037, 1558, 2043, 2044, 2050})
        widths.push_back(width);
    auto carry = std::make_unique<AhdCarry<T>>();
    constexpr int kRows = 5;
    for (int width : widths) {
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<T> est[kRows + 2][6];
            for (auto& image : est)
                for (auto& row : image) {
                    row.resize(std::size_t(width) + 6);
                    for (auto& v : row) v = drawSample<T>(gen, pass);
                }
            auto rowOf = [&](int j) {
                auto& e = est[j];
                return AhdRow<T>{e[0].data(), e[1].data(), e[2].data(), e[3].data(), e[4].data(), e[5].data(), nullptr};
            };
            for (bool carried : {true, false}) {
                for (int r = 0; r < kRows; ++r) {
                    std::vector<HomogElem<T>> outA(std::size_t(width) + 2), outB(std::size_t(width) + 2);
                    rowHomogeneityAHD<T>(rowOf(r), rowOf(r + 1), rowOf(r + 2), -1, width + 1, outA.data());
                    rowHomogeneityAHD_sse2<T>(rowOf(r), rowOf(r + 1), rowOf(r + 2), width, outB.data(),
                                              carried ? carry.get() : nullptr, r == 0);
                    ASSERT_EQ(outB, outA) << "width " << width << " pass " << pass << " row " << r << " carried " << carried;
                }
            }
        }
    }
}

TEST(AhdStagesSse2, HomogeneityMatchesScalarRules8u) { compareHomogeneityStage<std::uint8_t>(51); }
TEST(AhdStagesSse2, HomogeneityMatchesScalarRules16u) { compareHomogeneityStage<std::uint16_t>(52); }

TEST(AhdStagesSse2, VoteMatchesScalarRules8u) { compareVoteStage<std::uint8_t>(41); }
TEST(AhdStagesSse2, VoteMatchesScalarRules16u) { compareVoteStage<std::uint16_t>(42); }

TEST(AhdStagesSse2, GreenMatchesScalarRules8u) { compareGreenStages<std::uint8_t>(); }
TEST(AhdStagesSse2, GreenMatchesScalarRules16u) { compareGreenStages<std::uint16_t>(); }

TEST(AhdStagesSse2, ColourMatchesScalarRules8u) { compareColourStages<std::uint8_t>(); }
TEST(AhdStagesSse2, ColourMatchesScalarRules16u) { compareColourStages<std::uint16_t>(); }

TEST(AhdKernelSse2, MatchesScalarStages8u) { compareAll<std::uint8_t>(); }
TEST(AhdKernelSse2, MatchesScalarStages16u) { compareAll<std::uint16_t>(); }

}  // namespace
