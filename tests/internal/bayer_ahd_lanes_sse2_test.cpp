// The AHD green and colour rules in sample-width SSE2 lanes against the
// rules written out in int arithmetic: every combination of edge values
// (0, 1, 2, 3, around the half-range, M - 3 .. M), then random lanes, for
// both sample widths; and the three-plane interleaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "bayer/ahd_lanes_sse2.h"
#include "bayer/bayer_sse2.h"

namespace {

using namespace vzt::bayer::sse2;

int greenRef(int s, int a, int b, int f, int g) {
    const int v = ((2 * s - f - g) >> 2) + ((a + b) >> 1);
    return std::clamp(v, std::min(a, b), std::max(a, b));
}
int pairRef(int M, int s, int c1, int g1, int c2, int g2) { return std::clamp((((c1 - g1) + (c2 - g2)) >> 1) + s, 0, M); }
int diagRef(int M, const int* v) {
    const int t = (v[1] + v[2] + v[3] + v[4]) - (v[5] + v[6] + v[7] + v[8]);
    return std::clamp((t >> 2) + v[0], 0, M);
}

// Runs the three rules on lanes of operand sets and checks every lane.
template <class L>
class LaneRun {
public:
    using T = typename L::T;
    static constexpr int M = sizeof(T) == 1 ? 255 : 65535;

    void add(const int* v) {
        for (int j = 0; j < 9; ++j) ops_[j].push_back(static_cast<T>(v[j]));
        if (ops_[0].size() == L::n) flush();
    }
    void flush() {
        const std::size_t n = ops_[0].size();
        if (n == 0) return;
        __m128i x[9];
        for (int j = 0; j < 9; ++j) {
            ops_[j].resize(L::n, 0);
            x[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ops_[j].data()));
        }
        T green[L::n], pair[L::n], diag[L::n];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(green), directionalGreen<L>(x[0], x[1], x[2], x[3], x[4]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pair), pairRule<L>(x[0], x[1], x[2], x[3], x[4]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(diag),
                         diagonalRule<L>(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]));
        for (std::size_t i = 0; i < n; ++i) {
            int v[9];
            for (int j = 0; j < 9; ++j) v[j] = ops_[j][i];
            ASSERT_EQ(green[i], greenRef(v[0], v[1], v[2], v[3], v[4])) << v[0] << ' ' << v[1] << ' ' << v[2] << ' ' << v[3] << ' ' << v[4];
            ASSERT_EQ(pair[i], pairRef(M, v[0], v[1], v[2], v[3], v[4])) << v[0] << ' ' << v[1] << ' ' << v[2] << ' ' << v[3] << ' ' << v[4];
            ASSERT_EQ(diag[i], diagRef(M, v)) << v[0] << ' ' << v[1] << ' ' << v[5];
        }
        for (auto& o : ops_) o.clear();
    }

private:
    std::vector<T> ops_[9];
};

template <class L>
void checkRules() {
    constexpr int M = LaneRun<L>::M, h = (M + 1) / 2;
    const int edge[] = {0, 1, 2, 3, h - 2, h - 1, h, h + 1, M - 3, M - 2, M - 1, M};
    LaneRun<L> run;
    // All combinations of edge values in the five operands of the green and
    // pair rules; the diagonal rule's last four repeat the first four in turn.
    int v[9];
    for (int a : edge)
        for (int b : edge)
            for (int c : edge)
                for (int d : edge)
                    for (int e : edge) {
                        v[0] = a, v[1] = b, v[2] = c, v[3] = d, v[4] = e;
                        v[5] = e, v[6] = d, v[7] = c, v[8] = b;
                        run.add(v);
                        if (::testing::Test::HasFatalFailure()) return;
                    }
    // The diagonal rule's extremes: every operand 0, 1, M - 1 or M.
    const int ext[] = {0, 1, M - 1, M};
    for (int code = 0; code < (1 << 18); ++code) {
        for (int j = 0; j < 9; ++j) v[j] = ext[(code >> (2 * j)) & 3];
        run.add(v);
        if (::testing::Test::HasFatalFailure()) return;
    }
    std::mt19937 gen(sizeof(typename L::T) * 7 + 1);
    for (int i = 0; i < 400000; ++i) {
        for (int& x : v) x = static_cast<int>(gen() & unsigned(M));
        run.add(v);
        if (::testing::Test::HasFatalFailure()) return;
    }
    run.flush();
}

// Three planes of N samples of T into packed pixels: element j of plane c
// lands at sample 3j + c, and nothing is written around the 3N samples.
template <class T, int N, class Interleave>
void checkInterleave3(Interleave interleave, unsigned seed) {
    std::mt19937 gen(seed);
    const T guard = static_cast<T>(0xA5A5);
    for (int round = 0; round < 200; ++round) {
        T planes[3][N], out[3 * N + 2];
        for (auto& plane : planes)
            for (auto& v : plane) v = static_cast<T>(gen());
        for (auto& v : out) v = guard;
        interleave(_mm_loadu_si128(reinterpret_cast<const __m128i*>(planes[0])),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes[1])),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes[2])), out + 1);
        EXPECT_EQ(out[0], guard);
        EXPECT_EQ(out[3 * N + 1], guard);
        for (int j = 0; j < N; ++j)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(out[1 + 3 * j + c], planes[c][j]) << j << ' ' << c;
    }
}

TEST(BayerSse2, Interleave3x8Of16BitSamples) { checkInterleave3<std::uint16_t, 8>(interleave3x8_16u, 3); }

TEST(BayerSse2, Interleave3x16Of8BitSamples) { checkInterleave3<std::uint8_t, 16>(interleave3x16_8u, 4); }

TEST(AhdLanesSse2, RulesMatchIntegerArithmetic8u) { checkRules<Lanes8u>(); }
TEST(AhdLanesSse2, RulesMatchIntegerArithmetic16u) { checkRules<Lanes16u>(); }

}  // namespace
