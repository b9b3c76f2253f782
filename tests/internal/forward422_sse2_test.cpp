// The vector 4:2:2 and 4:1:1 rows against their scalar rows, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumachroma/forward422_sse2.h"
#include "support/guarded.h"

namespace {

using namespace vzt;

// Every row shape behind one signature: src[0..2] and dst[0..2] as the shape uses them.
using RowFn = void (*)(const std::uint8_t* const src[3], std::uint8_t* const dst[3], int width);

// Runs each SSE2 row and its scalar counterpart on the same source and requires identical bytes.
// Small adapters give rows of different shapes one signature, so a single table can list every
// pair together with its memory layout. A run object allocates the source from that layout, calls
// both rows into separate marked buffers and compares them. The parameterized tests feed it random
// and extreme samples at many widths, and the exhaustive test overwrites the source with every
// colour triple before comparing.
template <auto F>
void viaC2(const std::uint8_t* const s[3], std::uint8_t* const d[3], int w) {
    F(s[0], d[0], w);
}
// One packed source and three destination planes; s[1] and s[2] are ignored and may be null.
template <auto F>
void viaP3(const std::uint8_t* const s[3], std::uint8_t* const d[3], int w) {
    F(s[0], d[0], d[1], d[2], w);
}
// Three source planes and one interleaved destination, so only d[0] is used.
template <auto F>
void viaPlanar(const std::uint8_t* const s[3], std::uint8_t* const d[3], int w) {
    F(s[0], s[1], s[2], d[0], w);
}

// One table entry. The layout fields must agree with the two functions, because the buffer sizes
// are computed from them alone.
struct Twin {
    const char* name;
    int srcPixelBytes;  // 0: three planes
    bool c2;            // else Y, Cb, Cr planes
    // Zero for C2 entries, where dstBytes returns before it would divide by it.
    int chromaDiv;      // three planes: 2 (4:2:2) or 4 (4:1:1)
    RowFn scalar, vector;
};

using RgbIn = PackedReader<RgbC3>;
using BgrIn = PackedReader<BgrC3>;
using Bgr4In = PackedReader<BgrC4>;

// The table is a local static, built on the first call, so references to its entries stay valid
// until the program ends. Most pairs are one template instantiated twice, the vector side adding
// Sse2Rows as the last argument. Names also become test names, so they must be unique and use only
// letters, digits and underscores.
const std::vector<Twin>& twins() {
    static const std::vector<Twin> all = {
        {"RGBToYCbCr422_8u_C3C2", 3, true, 0, viaC2<rowRGBToYCbCr422_8u_C3C2>, viaC2<rowRGBToYCbCr422_8u_C3C2_sse2>},
        {"RGBToYCrCb422_8u_C3C2", 3, true, 0, viaC2<rowPackedToC2<kBt601Half, RgbIn, YCrCb422C2>>,
         viaC2<rowPackedToC2<kBt601Half, RgbIn, YCrCb422C2, Sse2Rows>>},
        {"BGRToYCbCr422_8u_C3C2", 3, true, 0, viaC2<rowPackedToC2<kBt601Eighth, BgrIn, YCbCr422C2>>,
         viaC2<rowPackedToC2<kBt601Eighth, BgrIn, YCbCr422C2, Sse2Rows>>},
        {"BGRToYCbCr422_8u_AC4C2", 4, true, 0, viaC2<rowPackedToC2<kBt601Eighth, Bgr4In, YCbCr422C2>>,
         viaC2<rowPackedToC2<kBt601Eighth, Bgr4In, YCbCr422C2, Sse2Rows>>},
        {"BGRToCbYCr422_8u_AC4C2", 4, true, 0, viaC2<rowPackedToC2<kBt601CbYCr, Bgr4In, CbYCr422C2>>,
         viaC2<rowPackedToC2<kBt601CbYCr, Bgr4In, CbYCr422C2, Sse2Rows>>},
        {"BGRToCbYCr422_709HDTV_8u_C3C2", 3, true, 0, viaC2<rowPackedToC2<kFull709CbYCr, BgrIn, CbYCr422C2>>,
         viaC2<rowPackedToC2<kFull709CbYCr, BgrIn, CbYCr422C2, Sse2Rows>>},
        {"BGRToCbYCr422_709HDTV_8u_AC4C2", 4, true, 0, viaC2<rowPackedToC2<kFull709CbYCr, Bgr4In, CbYCr422C2>>,
         viaC2<rowPackedToC2<kFull709CbYCr, Bgr4In, CbYCr422C2, Sse2Rows>>},
        {"BGRToYCbCr422_8u_C3P3", 3, false, 2, viaP3<rowPackedToP3<kBt601Eighth, BgrIn>>,
         viaP3<rowPackedToP3<kBt601Eighth, BgrIn, Sse2Rows>>},
        {"BGRToYCbCr422_8u_AC4P3", 4, false, 2, viaP3<rowPackedToP3<kBt601Eighth, Bgr4In>>,
         viaP3<rowPackedToP3<kBt601Eighth, Bgr4In, Sse2Rows>>},
        {"RGBToYCbCr422_8u_C3P3", 3, false, 2, viaP3<rowPackedToP3<kBt601EighthNoLone, RgbIn>>,
         viaP3<rowPackedToP3<kBt601EighthNoLone, RgbIn, Sse2Rows>>},
        {"RGBToYCbCr422_8u_P3C2", 0, true, 0, viaPlanar<rowPlanarToC2<kBt601HalfTable, YCbCr422C2>>,
         viaPlanar<rowPlanarToC2<kBt601HalfTable, YCbCr422C2, Sse2Rows>>},
        {"RGBToYCrCb422_8u_P3C2", 0, true, 0, viaPlanar<rowPlanarToC2<kBt601HalfTable, YCrCb422C2>>,
         viaPlanar<rowPlanarToC2<kBt601HalfTable, YCrCb422C2, Sse2Rows>>},
        {"BGRToYCbCr411_8u_C3P3", 3, false, 4, viaP3<rowPackedTo411<BgrIn>>, viaP3<rowPackedTo411<BgrIn, Sse2Rows>>},
        {"BGRToYCbCr411_8u_AC4P3", 4, false, 4, viaP3<rowPackedTo411<Bgr4In>>,
         viaP3<rowPackedTo411<Bgr4In, Sse2Rows>>},
    };
    return all;
}

// Runs both rows of a twin on one source row. Sources are exactly as long as
// the row (the sanitizer build sees any read past them); each destination
// carries a tail of markers that must survive.
struct RowRun {
    // Held by reference, so the entry must outlive the run.
    const Twin& t;
    int width;
    // Left mutable so that a test can replace the samples between construction and same().
    std::vector<std::vector<std::uint8_t>> src;

    RowRun(const Twin& tw, int w, std::uint32_t seed) : t(tw), width(w) {
        const std::size_t n = static_cast<std::size_t>(w);
        if (t.srcPixelBytes == 0) {
            // Each plane gets its own seed; with equal planes, a row that mixed up its inputs
            // could still pass.
            for (std::uint32_t i = 0; i < 3; ++i) src.push_back(vzt::test::randomBytes(n, seed + 101 * i));
        } else {
            src.push_back(vzt::test::randomBytes(n * t.srcPixelBytes, seed));
        }
    }

    // Bytes each destination row may write. The division drops an incomplete chroma group: width 7
    // gives 7, 3, 3 for 4:2:2 and 7, 1, 1 for 4:1:1. A row that stored a sample for the leftover
    // pixels would therefore hit the markers.
    std::vector<std::size_t> dstBytes() const {
        const std::size_t w = static_cast<std::size_t>(width);
        if (t.c2) return {2 * w};
        const std::size_t c = w / static_cast<std::size_t>(t.chromaDiv);
        return {w, c, c};
    }

    ::testing::AssertionResult same() const {
        // Room for two 16-byte registers, so a modest overrun lands in the markers instead of
        // outside the allocation. It also keeps the buffers non-empty when a narrow row has no
        // chroma bytes.
        constexpr std::size_t kTail = 32;
        const std::vector<std::size_t> n = dstBytes();
        std::vector<std::vector<std::uint8_t>> want, got;
        for (std::size_t k : n) {
            // Both buffers start with the same value, so a byte inside the row that neither
            // function writes compares equal, while one written by only one of them normally shows
            // up.
            want.emplace_back(k + kTail, 0xA5);
            got.emplace_back(k + kTail, 0xA5);
        }
        const std::uint8_t* s[3] = {src[0].data(), src.size() > 1 ? src[1].data() : nullptr,
                                    src.size() > 2 ? src[2].data() : nullptr};
        std::uint8_t* dw[3] = {want[0].data(), n.size() > 1 ? want[1].data() : nullptr,
                               n.size() > 2 ? want[2].data() : nullptr};
        std::uint8_t* dg[3] = {got[0].data(), n.size() > 1 ? got[1].data() : nullptr,
                               n.size() > 2 ? got[2].data() : nullptr};
        t.scalar(s, dw, width);
        t.vector(s, dg, width);
        for (std::size_t p = 0; p < n.size(); ++p) {
            for (std::size_t i = 0; i < n[p] + kTail; ++i) {
                // Only the vector output is tested against the marker here. If the scalar row
                // wrote into its tail, the comparison below would report the difference.
                if (i >= n[p] && got[p][i] != 0xA5)
                    return ::testing::AssertionFailure() << t.name << " width " << width << ": plane " << p
                                                         << " written past the row at byte " << i;
                if (got[p][i] != want[p][i])
                    return ::testing::AssertionFailure() << t.name << " width " << width << ", plane " << p
                                                         << ", byte " << i << ": vector " << int(got[p][i])
                                                         << ", scalar " << int(want[p][i]);
            }
        }
        return ::testing::AssertionSuccess();
    }
};

class VectorRow : public ::testing::TestWithParam<Twin> {};

TEST_P(VectorRow, RandomRowsOfManyWidths) {
    std::vector<int> widths;
    // Every width up to 33 covers each possible remainder after one 16-pixel group, and the step
    // just past two groups.
    for (int w = 1; w <= 33; ++w) widths.push_back(w);
    for (int w : {47, 48, 49, 63, 64, 65, 100, 255, 256, 257, 1001, 1920}) widths.push_back(w);
    std::uint32_t seed = 1;
    for (int w : widths)
        for (int k = 0; k < 4; ++k) ASSERT_TRUE(RowRun(GetParam(), w, seed++).same());
}

TEST_P(VectorRow, ExtremeValues) {
    // Channels of 0 and 255 only, in the arrangements the random bits give.
    for (int w : {16, 17, 32, 33, 257}) {
        for (std::uint32_t seed = 0; seed < 8; ++seed) {
            RowRun run(GetParam(), w, 100 + seed);
            // The low bit picks the extreme: 37 becomes 255 and 36 becomes 0. This pushes the
            // weighted sums towards their limits, where narrow vector lanes are most likely to
            // differ from scalar integers.
            for (auto& plane : run.src)
                for (auto& b : plane) b = (b & 1) ? 255 : 0;
            ASSERT_TRUE(run.same());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forward422, VectorRow, ::testing::ValuesIn(twins()),
                         [](const ::testing::TestParamInfo<Twin>& i) { return std::string(i.param.name); });

TEST(VectorRowExhaustive, EveryTripleAsFirstAndSecondPixel) {
    // All 2^24 R, G, B triples in one long row, and again shifted by one
    // pixel, so each triple is once the first and once the second of a pair:
    // the studio row with its two luma roundings, and the saturating full-range row.
    constexpr int kPixels = 1 << 24;
    for (const Twin& t : twins()) {
        const std::string n = t.name;
        // These strings must match the table's names exactly, since an entry that matches neither
        // is skipped without a failure.
        if (n != "RGBToYCbCr422_8u_C3C2" && n != "BGRToCbYCr422_709HDTV_8u_C3C2") continue;
        for (int shift : {0, 1}) {
            // The shifted run is one pixel wider, so its width is odd and its first pixel keeps
            // its random bytes.
            RowRun run(t, kPixels + shift, 0);
            std::vector<std::uint8_t>& src = run.src[0];
            for (std::size_t i = 0; i < static_cast<std::size_t>(kPixels); ++i) {
                // The index itself is the colour: i = 0x123456 stores 12, 34, 56. The bytes go in
                // by position, so a BGR row reads them in the other order but still meets every
                // triple once. The stride of 3 fits both selected entries.
                src[3 * (i + shift)] = static_cast<std::uint8_t>(i >> 16);
                src[3 * (i + shift) + 1] = static_cast<std::uint8_t>(i >> 8);
                src[3 * (i + shift) + 2] = static_cast<std::uint8_t>(i);
            }
            ASSERT_TRUE(run.same());
        }
    }
}

}  // namespace
