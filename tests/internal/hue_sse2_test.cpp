// The SSE2 twins of the 8-bit HSV and HLS (RGB family) row kernels, both
// directions, against their scalar kernels: every 8-bit input (C3 and AC4;
// a sample of the inputs under the sanitizers), and random rows of many
// widths in exactly sized buffers, so that a read or write past the row
// shows up under ASan, and rows converted in place.
#include <gtest/gtest.h>
#include <emmintrin.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "models/hls/hls_sse2.h"
#include "models/hsv/hsv_sse2.h"
#include "support/guarded.h"

namespace {

using Row = void (*)(const std::uint8_t*, std::uint8_t*, std::ptrdiff_t);

struct Twin {
    const char* name;
    int ch;
    Row scalar, sse2;
};

const Twin kTwins[] = {
    {"HSV_C3", 3, vzt::models::rowRGBToHSV<std::uint8_t, 3>, vzt::models::rowRGBToHSV_8u_sse2<3>},
    {"HSV_AC4", 4, vzt::models::rowRGBToHSV<std::uint8_t, 4>, vzt::models::rowRGBToHSV_8u_sse2<4>},
    {"HSVInv_C3", 3, vzt::models::rowHSVToRGB<std::uint8_t, 3>, vzt::models::rowHSVToRGB_8u_sse2<3>},
    {"HSVInv_AC4", 4, vzt::models::rowHSVToRGB<std::uint8_t, 4>, vzt::models::rowHSVToRGB_8u_sse2<4>},
    {"HLS_C3", 3, vzt::models::rowRGBToHLS<std::uint8_t, 3>, vzt::models::rowRGBToHLS_8u_sse2<3>},
    {"HLSInv_C3", 3, vzt::models::rowHLSToRGB<std::uint8_t, 3>, vzt::models::rowHLSToRGB_8u_sse2<3>},
    {"HLSInv_AC4", 4, vzt::models::rowHLSToRGB<std::uint8_t, 4>, vzt::models::rowHLSToRGB_8u_sse2<4>},
    {"HLS_AC4", 4, vzt::models::rowRGBToHLS<std::uint8_t, 4>, vzt::models::rowRGBToHLS_8u_sse2<4>},
};

class HueTwins : public ::testing::TestWithParam<Twin> {};
INSTANTIATE_TEST_SUITE_P(All, HueTwins, ::testing::ValuesIn(kTwins),
                         [](const ::testing::TestParamInfo<Twin>& i) { return std::string(i.param.name); });

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRedStride = 15;
#else
constexpr int kRedStride = 1;
#endif

// All 2^24 inputs, one row of 65536 pixels (every value of channels 1 and 2)
// per value of channel 0.
TEST_P(HueTwins, EveryEightBitInput) {
    const Twin& t = GetParam();
    const std::ptrdiff_t n = 65536;
    std::vector<std::uint8_t> src(n * t.ch), want(n * t.ch, 0xA5), got(n * t.ch, 0xA5);
    for (int r = 0; r < 256; r += kRedStride) {
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            src[i * t.ch + 0] = std::uint8_t(r);
            src[i * t.ch + 1] = std::uint8_t(i >> 8);
            src[i * t.ch + 2] = std::uint8_t(i);
            if (t.ch == 4) src[i * t.ch + 3] = std::uint8_t(i * 7);
        }
        t.scalar(src.data(), want.data(), n);
        t.sse2(src.data(), got.data(), n);
        for (std::ptrdiff_t i = 0; i < n * t.ch; ++i)
            ASSERT_EQ(got[i], want[i]) << "input " << r << " " << (i / t.ch >> 8) << " " << (i / t.ch & 255)
                                       << " channel " << i % t.ch;
    }
}

// Random rows of widths around the 16-pixel block, in buffers of exactly
// the row's size.
TEST_P(HueTwins, RandomRowsOfManyWidths) {
    const Twin& t = GetParam();
    for (int w = 0; w <= 70; ++w) {
        SCOPED_TRACE("width " + std::to_string(w));
        const auto src = vzt::test::randomBytes(std::size_t(w) * t.ch, std::uint32_t(1000 + w));
        std::vector<std::uint8_t> want(src.size()), got(src.size());
        for (std::size_t i = 0; i < got.size(); ++i) want[i] = got[i] = std::uint8_t(i * 13);
        t.scalar(src.data(), want.data(), w);
        t.sse2(src.data(), got.data(), w);
        ASSERT_EQ(got, want);
    }
    for (int w : {127, 128, 129, 1000, 1920}) {
        const auto src = vzt::test::randomBytes(std::size_t(w) * t.ch, std::uint32_t(w));
        std::vector<std::uint8_t> want(src.size(), 0x11), got(src.size(), 0x11);
        t.scalar(src.data(), want.data(), w);
        t.sse2(src.data(), got.data(), w);
        ASSERT_EQ(got, want) << "width " << w;
    }
}

// A row converted in place (source and destination the same buffer) gives
// the scalar kernel's result: every block reads its pixels before writing.
TEST_P(HueTwins, InPlaceRowsMatchTheScalarKernel) {
    const Twin& t = GetParam();
    for (int w : {15, 16, 31, 32, 33, 47, 64, 65, 95, 96, 97, 1920}) {
        const auto src = vzt::test::randomBytes(std::size_t(w) * t.ch, std::uint32_t(7000 + w));
        std::vector<std::uint8_t> want(src), got(src);
        t.scalar(src.data(), want.data(), w);
        t.sse2(got.data(), got.data(), w);
        ASSERT_EQ(got, want) << "width " << w;
    }
}

// The RGB-to-HSV twins under each rounding mode of the vector unit: every
// input of a few values of channel 0 (ties and their neighbours included)
// gives the scalar kernel's result in that mode.
TEST(HsvTwinRounding, EveryModeMatchesTheScalarKernel) {
    const Row scalar[2] = {vzt::models::rowRGBToHSV<std::uint8_t, 3>, vzt::models::rowRGBToHSV<std::uint8_t, 4>};
    const Row sse2[2] = {vzt::models::rowRGBToHSV_8u_sse2<3>, vzt::models::rowRGBToHSV_8u_sse2<4>};
    const unsigned saved = _mm_getcsr();
    for (unsigned mode : {0x0000u, 0x2000u, 0x4000u, 0x6000u})
        for (int k = 0; k < 2; ++k) {
            const int ch = 3 + k;
            const std::ptrdiff_t n = 65536;
            std::vector<std::uint8_t> src(n * ch), want(n * ch, 0x5A), got(n * ch, 0x5A);
            for (int r : {0, 1, 128, 230, 255}) {
                for (std::ptrdiff_t i = 0; i < n; ++i) {
                    src[i * ch + 0] = std::uint8_t(r);
                    src[i * ch + 1] = std::uint8_t(i >> 8);
                    src[i * ch + 2] = std::uint8_t(i);
                }
                _mm_setcsr((saved & ~0x6000u) | mode);
                scalar[k](src.data(), want.data(), n);
                sse2[k](src.data(), got.data(), n);
                _mm_setcsr(saved);
                ASSERT_EQ(got, want) << "mode " << mode << " channels " << ch << " input " << r;
            }
        }
}

// Every twin under each rounding mode of the vector unit (the tables of the
// inverse rows hold values rounded to nearest): channel-0 values at and
// around every sextant step, with every value of channels 1 and 2.
TEST(HueTwinRounding, EveryModeMatchesTheScalarKernel) {
    const unsigned saved = _mm_getcsr();
    for (const Twin& t : kTwins)
        for (unsigned mode : {0x2000u, 0x4000u, 0x6000u, 0x0000u}) {
            const std::ptrdiff_t n = 65536;
            std::vector<std::uint8_t> src(n * t.ch), want(n * t.ch, 0x5A), got(n * t.ch, 0x5A);
            for (int r : {0, 1, 42, 43, 85, 127, 128, 170, 212, 213, 254, 255}) {
                for (std::ptrdiff_t i = 0; i < n; ++i) {
                    src[i * t.ch + 0] = std::uint8_t(r);
                    src[i * t.ch + 1] = std::uint8_t(i >> 8);
                    src[i * t.ch + 2] = std::uint8_t(i);
                }
                _mm_setcsr((saved & ~0x6000u) | mode);
                t.scalar(src.data(), want.data(), n);
                t.sse2(src.data(), got.data(), n);
                _mm_setcsr(saved);
                ASSERT_EQ(got, want) << t.name << " mode " << mode << " input " << r;
            }
        }
}

// The turn quotient of the HSV inverse, round(P·u / 21675), against the
// exact integer quotient for every P up to 255·255 and every u up to 85
// (the products of the kernel, and every other one in their range).
TEST(HsvInverseQuotients, EveryProductRoundsAsTheExactQuotient) {
    for (int u = 0; u <= 85; ++u)
        for (int P0 = 0; P0 <= 65025; P0 += 8 * kRedStride) {
            alignas(16) std::uint16_t P[8], q[8];
            for (int i = 0; i < 8; ++i) P[i] = std::uint16_t(std::min(P0 + i, 65025));
            const __m128i got = vzt::models::sse2::turnQuotient8(_mm_load_si128(reinterpret_cast<const __m128i*>(P)),
                                                                 _mm_set1_epi16(std::int16_t(u)));
            _mm_store_si128(reinterpret_cast<__m128i*>(q), got);
            for (int i = 0; i < 8; ++i)
                ASSERT_EQ(q[i], (2 * std::int64_t(P[i]) * u + 21675) / 43350) << "P " << P[i] << " u " << u;
        }
}

}  // namespace
