// The vector rows of the filtered 4:2:0 conversions and the chroma resampling
// against their scalar forms: random and extreme rows of many widths, in
// buffers of exactly the row's size so any over-read or over-write shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "lumachroma/resample/filter_rows.h"
#include "lumachroma/resample/resample.h"

namespace {

using namespace vzt::resample;
using Bytes = std::vector<std::uint8_t>;

// Rows of random bytes, of 0/255 alternations and of all 255 (the sums at
// their limits: negative interpolation sums, +4 and +2 reaching 256).
Bytes makeRow(std::size_t n, int pattern, std::mt19937& rng) {
    Bytes r(n);
    for (std::size_t i = 0; i < n; ++i) {
        switch (pattern) {
            case 0: r[i] = static_cast<std::uint8_t>(rng()); break;
            // The parity of i / 2 is flipped by a random bit, so each byte is 0 or 255 and its
            // neighbour may be equal or the opposite extreme.
            case 1: r[i] = (i / 2 + rng() % 2) % 2 ? 255 : 0; break;
            case 2: r[i] = 255; break;
            // About half the bytes are 255 and the rest lie in 0..3, which puts large jumps next
            // to small differences near zero.
            default: r[i] = static_cast<std::uint8_t>(rng() % 2 ? 255 : rng() % 4);
        }
    }
    return r;
}

// Must match the number of cases in makeRow. The tests take pattern numbers modulo this count to
// give the rows of one call different patterns.
constexpr int kPatterns = 4;

TEST(ResampleRows, InterpolationAndGatherMatchScalar) {
    std::mt19937 rng(1);
    // Counted in blocks of 16, the widths run from less than one block to four blocks and a tail
    // of 6, so every tail length occurs.
    for (int n = 1; n <= 70; ++n)
        for (int p = 0; p < kPatterns; ++p) {
            for (int stride : {1, 2}) {
                // The buffer ends at the last sample used, not at a full stride: 5 samples at
                // stride 2 lie at 0, 2, 4, 6 and 8, so the length is 5 * 2 - 1 = 9.
                const std::size_t len = static_cast<std::size_t>(n) * stride - (stride - 1);
                const Bytes a = makeRow(len, p, rng), b = makeRow(len, (p + 1) % kPatterns, rng),
                            c = makeRow(len, p, rng), d = makeRow(len, (p + 3) % kPatterns, rng);
                // The outputs start as zeros, so a sample that only one form writes shows up
                // unless its value is 0.
                Bytes v(n), s(n), gv(n), gs(n);
                // The stride is a template argument, so the loop's value has to be turned into one
                // of two instantiations.
                if (stride == 1) {
                    rowInterp4<1>(a.data(), b.data(), c.data(), d.data(), v.data(), n);
                    // The scalar forms take a begin and an end index where the vector forms take a
                    // count; 0 and n make them cover the whole row.
                    rowInterp4Scalar<1>(a.data(), b.data(), c.data(), d.data(), s.data(), 0, n);
                    rowGather<1>(a.data(), gv.data(), n);
                    rowGatherScalar<1>(a.data(), gs.data(), 0, n);
                } else {
                    rowInterp4<2>(a.data(), b.data(), c.data(), d.data(), v.data(), n);
                    rowInterp4Scalar<2>(a.data(), b.data(), c.data(), d.data(), s.data(), 0, n);
                    rowGather<2>(a.data(), gv.data(), n);
                    rowGatherScalar<2>(a.data(), gs.data(), 0, n);
                }
                ASSERT_EQ(v, s) << "n " << n << " stride " << stride;
                ASSERT_EQ(gv, gs);
            }
        }
}

TEST(ResampleRows, SliceRowsMatchScalar) {
    std::mt19937 rng(2);
    for (int pairs = 1; pairs <= 40; ++pairs)
        for (int p = 0; p < kPatterns; ++p)
            for (int lr : {0, 4})
                for (int cr : {0, 2}) {
                    const int W = 2 * pairs;
                    const Bytes a = makeRow(W, p, rng), b = makeRow(W, p, rng), c = makeRow(W, (p + 2) % kPatterns, rng);
                    const Bytes q0 = makeRow(W, p, rng), q1 = makeRow(W, (p + 1) % kPatterns, rng);
                    // A packed row takes four bytes per pair, that is 2 * W.
                    Bytes v(2 * W), s(2 * W);
                    rowSlicePacked(a.data(), b.data(), c.data(), lr, q0.data(), q1.data(), cr, v.data(), pairs);
                    rowSlicePackedScalar(a.data(), b.data(), c.data(), lr, q0.data(), q1.data(), cr, s.data(), 0, pairs);
                    ASSERT_EQ(v, s) << pairs;
                    Bytes lv(W), ls(W);
                    rowLowpass(a.data(), b.data(), c.data(), lv.data(), W, lr);
                    rowLowpassScalar<1>(a.data(), b.data(), c.data(), ls.data(), 0, W, lr);
                    ASSERT_EQ(lv, ls);
                    // One component of a row of pairs into a plane row.
                    const Bytes qa(q0.begin() + 1, q0.end()), qb(q1.begin() + 1, q1.end());
                    Bytes mv(pairs), ms(pairs);
                    // qa and qb start at the second byte of their rows, so stride 2 picks the
                    // second component of each pair. They hold W - 1 bytes: with 3 pairs that is
                    // 5, and the samples at 0, 2 and 4 end on the last byte.
                    rowMean2<2>(qa.data(), qb.data(), mv.data(), pairs, cr);
                    rowMean2Scalar<2, 1>(qa.data(), qb.data(), ms.data(), 0, pairs, cr);
                    ASSERT_EQ(mv, ms);
                }
}

TEST(ResampleRows, ResamplingRowsMatchScalar) {
    std::mt19937 rng(3);
    for (int W = 1; W <= 70; ++W)
        for (int p = 0; p < kPatterns; ++p) {
            const Bytes s0 = makeRow(W, p, rng), s1 = makeRow(W, (p + 1) % kPatterns, rng);
            for (int round : {0, 1}) {
                // Each call fills two output rows, each twice as long as the source rows.
                Bytes v0(2 * W), v1(2 * W), r0(2 * W), r1(2 * W);
                rowPair1620To420(s0.data(), s1.data(), false, v0.data(), v1.data(), W, round);
                rowPair1620To420Scalar(s0.data(), s1.data(), r0.data(), r1.data(), 0, W, round);
                ASSERT_EQ(v0, r0) << W;
                ASSERT_EQ(v1, r1) << W;
            }
            Bytes v(2 * W), r(2 * W);
            row411To420(s0.data(), v.data(), W);
            row411To420Scalar(s0.data(), r.data(), 0, W);
            ASSERT_EQ(v, r);
            // Even samples of a row of 2W bytes.
            const Bytes e0 = makeRow(2 * W, p, rng), e1 = makeRow(2 * W, (p + 2) % kPatterns, rng);
            // W outputs come from 2 * W bytes. Unlike the stride 2 rows of the first test, these
            // buffers include the odd byte after the last even sample, so reading that byte stays
            // in bounds.
            Bytes ev(W), es(W), mv(W), ms(W);
            rowEvenSamples(e0.data(), ev.data(), W);
            rowEvenSamplesScalar(e0.data(), es.data(), 0, W);
            rowEvenMean(e0.data(), e1.data(), mv.data(), W);
            rowEvenMeanScalar(e0.data(), e1.data(), ms.data(), 0, W);
            ASSERT_EQ(ev, es);
            ASSERT_EQ(mv, ms);
        }
}

}  // namespace
