// The vector rows of the four-byte same-layout conversions, of RGB AC4 to YUV
// with an alpha plane and of the filtered CbYCr rows against their scalar
// rows, bit for bit; byte 3 of a same-layout destination must keep its value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumachroma/ac4_forward_sse2.h"
#include "lumachroma/cbycr_filter_sse2.h"
#include "support/guarded.h"
#include "lumachroma/yuv_sse2.h"

#include "lumachroma/ac4_inverse_sse2.h"

// The scalar and vector rows of packed YCbCr AC4 to RGB AC4.
namespace vzt::test {
void rowYCbCrToRGB_8u_AC4_scalar(const std::uint8_t* s, std::uint8_t* d, int w) {
    const PackedRgbOut<RgbOrder::rgb, AlphaRule::keep> dst{d, 0};
    rowInverse<coefBt601Inv, roundDown>(Packed444<4>{s}, &dst, 0, w);
}
void rowYCbCrToRGB_8u_AC4_vector(const std::uint8_t* s, std::uint8_t* d, int w) {
    rowYCbCrAC4ToAC4_sse2<coefBt601Inv, roundDown, RgbOrder::rgb>(s, d, w);
}
}  // namespace vzt::test

namespace {

using namespace vzt;
using Bytes = std::vector<std::uint8_t>;

// Every row behind one signature: the source row and up to four destination rows.
using RowFn = void (*)(const std::uint8_t* src, std::uint8_t* const dst[4], int width);

enum class Layout {
    ac4,     // four-byte pixels, byte 3 kept
    p4,      // four planes of one byte per pixel
    cbycr,   // 2·width bytes of CbYCr (odd width: two bytes for the last pixel)
};

struct Twin {
    const char* name;
    int srcPixelBytes;
    Layout layout;
    RowFn scalar, vector;
};

template <auto F>
void viaAC4(const std::uint8_t* s, std::uint8_t* const d[4], int w) {
    F(s, d[0], w);
}

void rgbToYCbCrAC4Scalar(const std::uint8_t* s, std::uint8_t* const d[4], int w) {
    row444<form444Bt601, 4>(PackedReader<RgbC4>{s}, d[0], d[0] + 1, d[0] + 2, 0, w);
}
void rgbToYCbCrAC4Vector(const std::uint8_t* s, std::uint8_t* const d[4], int w) {
    row444ToAC4_sse2<form444Bt601>(PackedReader<RgbC4>{s}, d[0], w);
}

template <auto Row>
void yuvAC4(const std::uint8_t* s, std::uint8_t* const d[4], int w) {
    Row(yuv::RgbAC4In{{s}, {0}}, yuv::YuvAC4Out{{d[0]}, {0}}, w);
}
template <auto Row>
void yuvP4(const std::uint8_t* s, std::uint8_t* const d[4], int w) {
    Row(yuv::RgbAC4In{{s}, {0}}, yuv::PlanarOutN<4>{{d[0], d[1], d[2], d[3]}, {0, 0, 0, 0}}, w);
}

template <class Src>
void cbycrScalar(const std::uint8_t* s, std::uint8_t* const d[4], int w) {
    rowPackedToC2<kBt601Filtered, Src, CbYCr422C2>(s, d[0], w);
}
template <class Src>
void cbycrVector(const std::uint8_t* s, std::uint8_t* const d[4], int w) {
    rowRGBToCbYCr422Filtered_8u_C3C2_sse2<Src>(s, d[0], w);
}

using RgbIn = PackedReader<RgbC3>;

const std::vector<Twin>& twins() {
    using namespace yuv;
    static const std::vector<Twin> all = {
        {"YCbCrToRGB_8u_AC4", 4, Layout::ac4, viaAC4<vzt::test::rowYCbCrToRGB_8u_AC4_scalar>,
         viaAC4<vzt::test::rowYCbCrToRGB_8u_AC4_vector>},
        {"RGBToYCbCr_8u_AC4", 4, Layout::ac4, rgbToYCbCrAC4Scalar, rgbToYCbCrAC4Vector},
        {"RGBToYUV_8u_AC4", 4, Layout::ac4, yuvAC4<rowFwd444<fwdAC4, RgbAC4In, YuvAC4Out>>,
         yuvAC4<rowFwd444Sse2<fwdAC4, RgbAC4In, YuvAC4Out>>},
        {"YUVToRGB_8u_AC4", 4, Layout::ac4, yuvAC4<rowInv444<invRB, YuvAC4In, RgbAC4Out>>,
         yuvAC4<rowInv444Sse2<invRB, YuvAC4In, RgbAC4Out>>},
        {"RGBToYUV_8u_AC4P4", 4, Layout::p4, yuvP4<rowRGBToYUV_8u_AC4P4>, yuvP4<rowRGBToYUV_8u_AC4P4_sse2>},
        {"RGBToCbYCr422_8u_C3C2", 3, Layout::cbycr, cbycrScalar<RgbIn>, cbycrVector<RgbIn>},
        {"RGBToCbYCr422Gamma_8u_C3C2", 3, Layout::cbycr, cbycrScalar<GammaRgbC3Reader>,
         cbycrVector<GammaRgbC3Reader>},
    };
    return all;
}

constexpr std::size_t kTail = 16;
constexpr std::uint8_t kMarker = 0xA5;

// Both rows of a twin on one source row, which is exactly as long as the row
// (the sanitizer build sees any read past it). Each destination row carries
// a tail of markers; a same-layout destination starts as random bytes, and
// its byte 3 of every pixel must come back unchanged.
struct RowRun {
    const Twin& t;
    int width;
    Bytes src;

    RowRun(const Twin& tw, int w, std::uint32_t seed)
        : t(tw), width(w), src(vzt::test::randomBytes(static_cast<std::size_t>(w) * tw.srcPixelBytes, seed)) {}

    std::vector<std::size_t> dstBytes() const {
        const std::size_t w = static_cast<std::size_t>(width);
        switch (t.layout) {
            case Layout::ac4: return {4 * w};
            case Layout::p4: return {w, w, w, w};
            case Layout::cbycr: return {2 * w};
        }
        return {};
    }

    ::testing::AssertionResult same() const {
        const std::vector<std::size_t> n = dstBytes();
        std::vector<Bytes> start, want, got;
        for (std::size_t p = 0; p < n.size(); ++p) {
            Bytes b(n[p] + kTail, kMarker);
            if (t.layout == Layout::ac4) {
                const Bytes r = vzt::test::randomBytes(n[p], 7u + static_cast<std::uint32_t>(width));
                std::copy(r.begin(), r.end(), b.begin());
            }
            start.push_back(b);
        }
        want = start;
        got = start;
        std::uint8_t* dw[4] = {};
        std::uint8_t* dg[4] = {};
        for (std::size_t p = 0; p < n.size(); ++p) {
            dw[p] = want[p].data();
            dg[p] = got[p].data();
        }
        t.scalar(src.data(), dw, width);
        t.vector(src.data(), dg, width);
        for (std::size_t p = 0; p < n.size(); ++p) {
            for (std::size_t i = 0; i < n[p] + kTail; ++i) {
                if (i >= n[p] && got[p][i] != kMarker)
                    return ::testing::AssertionFailure() << t.name << " width " << width << ": plane " << p
                                                         << " written past the row at byte " << i;
                if (t.layout == Layout::ac4 && i % 4 == 3 && got[p][i] != start[p][i])
                    return ::testing::AssertionFailure() << t.name << " width " << width << ": byte 3 of pixel "
                                                         << i / 4 << " changed";
                if (got[p][i] != want[p][i])
                    return ::testing::AssertionFailure() << t.name << " width " << width << ", plane " << p
                                                         << ", byte " << i << ": vector " << int(got[p][i])
                                                         << ", scalar " << int(want[p][i]);
            }
        }
        return ::testing::AssertionSuccess();
    }
};

class Ac4CbYCrVectorRow : public ::testing::TestWithParam<Twin> {};

TEST_P(Ac4CbYCrVectorRow, RandomRowsOfManyWidths) {
    std::vector<int> widths;
    for (int w = 1; w <= 33; ++w) widths.push_back(w);
    for (int w : {47, 48, 49, 63, 64, 65, 1920, 1921}) widths.push_back(w);
    std::uint32_t seed = 1;
    for (int w : widths)
        for (int k = 0; k < 4; ++k) ASSERT_TRUE(RowRun(GetParam(), w, seed++).same());
}

TEST_P(Ac4CbYCrVectorRow, ExtremeValues) {
    // Channels of 0 and 255 only, in the arrangements the random bits give.
    for (int w : {16, 17, 32, 33, 257}) {
        for (std::uint32_t seed = 0; seed < 8; ++seed) {
            RowRun run(GetParam(), w, 100 + seed);
            for (auto& b : run.src) b = (b & 1) ? 255 : 0;
            ASSERT_TRUE(run.same());
        }
    }
}

// Every one of the 2^24 triples once in one long row (byte 3 of an AC4
// source stays random); the filtered rows run it again shifted by one pixel,
// so each triple is once the first and once the second pixel of a pair.
TEST_P(Ac4CbYCrVectorRow, EveryTriple) {
    constexpr int kPixels = 1 << 24;
    const Twin& t = GetParam();
    const int bytes = t.srcPixelBytes;
    const std::vector<int> shifts = t.layout == Layout::cbycr ? std::vector<int>{0, 1} : std::vector<int>{0};
    for (int shift : shifts) {
        RowRun run(t, kPixels + shift, 3);
        for (std::size_t i = 0; i < static_cast<std::size_t>(kPixels); ++i) {
            std::uint8_t* px = &run.src[bytes * (i + shift)];
            px[0] = static_cast<std::uint8_t>(i >> 16);
            px[1] = static_cast<std::uint8_t>(i >> 8);
            px[2] = static_cast<std::uint8_t>(i);
        }
        ASSERT_TRUE(run.same());
    }
}

INSTANTIATE_TEST_SUITE_P(Ac4CbYCr, Ac4CbYCrVectorRow, ::testing::ValuesIn(twins()),
                         [](const ::testing::TestParamInfo<Twin>& i) { return std::string(i.param.name); });

// The scalar filtered row resumed at pair k (as a vector row hands it over)
// writes exactly the bytes of the whole row from pair k on, and nothing before.
TEST(FilteredCbYCrScalarRow, ResumedRowEqualsWholeRow) {
    for (int w : {3, 4, 5, 18, 19, 40}) {
        const Bytes src = vzt::test::randomBytes(3 * static_cast<std::size_t>(w), 50u + static_cast<std::uint32_t>(w));
        Bytes whole(2 * static_cast<std::size_t>(w), kMarker);
        rowRGBTo422<kBt601Filtered>(RgbIn{src.data()}, CbYCr422C2{whole.data()}, w);
        for (int k = 1; k < w / 2; ++k) {
            Bytes part(whole.size(), kMarker);
            rowRGBTo422<kBt601Filtered>(RgbIn{src.data()}, CbYCr422C2{part.data()}, w, k);
            for (std::size_t i = 0; i < part.size(); ++i)
                ASSERT_EQ(part[i], i < 4 * static_cast<std::size_t>(k) ? kMarker : whole[i])
                    << "width " << w << ", from pair " << k << ", byte " << i;
        }
    }
}

}  // namespace
