// The shared SSE2 forward core against plain scalar arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lumachroma/coefs.h"
#include "lumachroma/forward_sse2.h"
#include "support/guarded.h"

namespace {

using namespace vzt;

// The store is unaligned because a vector's heap block need not sit on a 16-byte boundary. Lane 0
// becomes element 0.
std::vector<std::int16_t> lanes(__m128i v) {
    std::vector<std::int16_t> out(8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data()), v);
    return out;
}

template <int Bytes, bool Bgr>
void expectDeinterleaves(std::uint32_t seed) {
    const std::vector<std::uint8_t> px = test::randomBytes(16 * Bytes, seed);
    const sse2::EvenOdd eo = sse2::loadRgb16<Bytes, Bgr>(px.data());
    // Green is byte 1 in both channel orders, so only red and blue swap ends. With four bytes per
    // pixel the fourth is never compared.
    const int ri = Bgr ? 2 : 0, bi = Bgr ? 0 : 2;
    for (int parity = 0; parity < 2; ++parity) {
        const sse2::Rgb16& c = parity ? eo.odd : eo.even;
        const auto r = lanes(c.r), g = lanes(c.g), b = lanes(c.b);
        for (int k = 0; k < 8; ++k) {
            // Lane k of the even half must hold pixel 2k and lane k of the odd half pixel 2k + 1.
            // With three bytes per pixel, odd lane 3 is pixel 7, which starts at byte 21.
            const std::uint8_t* p = px.data() + (2 * k + parity) * Bytes;
            ASSERT_EQ(r[k], p[ri]) << "pixel " << 2 * k + parity;
            ASSERT_EQ(g[k], p[1]) << "pixel " << 2 * k + parity;
            ASSERT_EQ(b[k], p[bi]) << "pixel " << 2 * k + parity;
        }
    }
}

TEST(ForwardSse2Core, DeinterleavesPackedPixels) {
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        expectDeinterleaves<3, false>(seed);
        expectDeinterleaves<3, true>(seed);
        expectDeinterleaves<4, false>(seed);
        expectDeinterleaves<4, true>(seed);
    }
}

// The round trip alone would also pass if both routines shared the same wrong byte order. The
// second half therefore checks interleave3x16 by itself against absolute positions.
TEST(ForwardSse2Core, InterleaveInvertsDeinterleave) {
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        const std::vector<std::uint8_t> px = test::randomBytes(48, seed);
        __m128i c0, c1, c2;
        sse2::deinterleave3x16(px.data(), c0, c1, c2);
        std::vector<std::uint8_t> back(48);
        sse2::interleave3x16(c0, c1, c2, back.data());
        ASSERT_EQ(back, px);
    }
    // Channel c of pixel j lands at byte 3j + c.
    alignas(16) std::uint8_t ch[3][16];
    // The 48 values are all different, so a misplaced byte can't pass by chance. Channel 2 of
    // pixel 5 is 37 and must appear at byte 17.
    for (int c = 0; c < 3; ++c)
        for (int j = 0; j < 16; ++j) ch[c][j] = std::uint8_t(16 * c + j);
    // This aligned load needs 16-byte addresses. The alignas on ch together with 16-byte rows
    // provides them for each channel.
    auto load = [](const std::uint8_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); };
    std::uint8_t out[48];
    sse2::interleave3x16(load(ch[0]), load(ch[1]), load(ch[2]), out);
    for (int j = 0; j < 16; ++j)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(out[3 * j + c], 16 * c + j);
}

// Every lane against the int32 formula, for pixel values and 2×2 sums, with
// multipliers that need the int16 split (33030, 46858, 33489) and without.
template <std::int32_t KR, std::int32_t KG, std::int32_t KB, std::int32_t Add, int Shift>
void expectSums(int maxValue, std::uint32_t seed) {
    const std::vector<std::uint8_t> bytes = test::randomBytes(8 * 3 * 2, seed);
    std::int16_t in[3][8];
    // Two random bytes form a value up to 65535, which the modulo brings into 0..maxValue. Bytes
    // 0x34, 0x12 give 4660, which becomes 52 for a maximum of 255 and 576 for 1020.
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 8; ++k)
            in[c][k] = std::int16_t((bytes[2 * (8 * c + k)] | bytes[2 * (8 * c + k) + 1] << 8) % (maxValue + 1));
    // Lane 0 takes the largest inputs and lane 1 the bare add constant, whatever the seed. For the
    // first set in FixedSumsAreExact, lane 0 is (56296 * 255 + 0x108000) >> 16 = 235 and lane 1 is
    // 0x108000 >> 16 = 16.
    in[0][0] = in[1][0] = in[2][0] = std::int16_t(maxValue);
    in[0][1] = in[1][1] = in[2][1] = 0;
    auto load = [](const std::int16_t* v) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v)); };
    const auto got = lanes(sse2::fixedSum8<KR, KG, KB, Add, Shift>(load(in[0]), load(in[1]), load(in[2])));
    // The reference is plain int arithmetic, wide enough for the sets used here: three multipliers
    // of 65535 at 1020 reach about 2.0e8 before the shift, and 765 after it, which fits the int16
    // lane.
    for (int k = 0; k < 8; ++k)
        ASSERT_EQ(got[k], (KR * in[0][k] + KG * in[1][k] + KB * in[2][k] + Add) >> Shift) << k;
}

TEST(ForwardSse2Core, FixedSumsAreExact) {
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        expectSums<16843, 33030, 6423, 0x108000, 16>(255, seed);
        expectSums<-9699, -19071, 28770, 0x2008000, 18>(1020, seed);
        expectSums<13959, 46858, 4719, 0x8000, 16>(255, seed);
        expectSums<-7668, -25821, 33489, 0x2008000, 18>(1020, seed);
        expectSums<33489, -30409, -3080, 0x2008000, 18>(1020, seed);
        // The maxima 255, 510 and 1020 are one, two and four times a full byte, so the inputs
        // cover single samples as well as sums of two and four.
        expectSums<28770, -26149, -2621, 0x1010000, 17>(510, seed);
        // Several multipliers outside int16 of both signs, add constants that
        // are no multiple of the add lane or negative.
        expectSums<40000, -40000, 100, 12345, 16>(1020, seed);
        expectSums<-33000, 65535, 0, -0x10000, 17>(1020, seed);
        expectSums<65535, 65535, 65535, 0x7FFF, 18>(1020, seed);
    }
}

// Sums by chroma differences from lanes laid out as loadTopQuads3x16 leaves
// them (bytes: previous pixel's last byte, c0, c1, c2), against the int32
// formula, for luma rows (middle multiplier above int16) and zero-sum chroma
// rows of both channel orders. Corner lanes: all 0, all 255, and 255 beside 0.
template <std::int32_t K0, std::int32_t K1, std::int32_t K2, std::int32_t Add, bool Luma>
void expectDiffSums(std::uint32_t seed) {
    std::vector<std::uint8_t> bytes = test::randomBytes(16, seed);
    const std::uint8_t corners[4][4] = {{0, 0, 0, 0}, {0, 255, 255, 255}, {255, 255, 0, 255}, {7, 0, 255, 0}};
    // Seeds 0 to 3 each overwrite one lane, the one with the seed's own number, and the other
    // three lanes stay random. Corners 2 and 3 put a nonzero byte in front of the channels, so a
    // sum that picks up the previous pixel's byte would show there.
    if (seed < 4)
        for (int b = 0; b < 4; ++b) bytes[std::size_t(4 * seed + b)] = corners[seed][b];
    const sse2::QuadDiffs q = sse2::quadDiffs(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data())));
    std::int32_t got[4];
    // With if constexpr only the chosen routine is instantiated, so a multiplier set has to suit
    // just the form it is tested with.
    if constexpr (Luma)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(got), sse2::diffLumaSum<K0, K1, K2, Add>(q));
    else
        _mm_storeu_si128(reinterpret_cast<__m128i*>(got), sse2::diffChromaSum<K0, K1, K2, Add>(q));
    for (int i = 0; i < 4; ++i) {
        const std::int32_t c0 = bytes[std::size_t(4 * i + 1)], c1 = bytes[std::size_t(4 * i + 2)],
                           c2 = bytes[std::size_t(4 * i + 3)];
        // No shift is applied here, so all 32 bits have to agree, including low bits that a later
        // shift would hide. In the zero-sum chroma sets, three equal channels cancel and leave
        // exactly Add.
        ASSERT_EQ(got[i], K0 * c0 + K1 * c1 + K2 * c2 + Add) << "lane " << i << ", seed " << seed;
    }
}

TEST(ForwardSse2Core, DifferenceSumsAreExact) {
    // Seeds must start at 0, because the first four select the corner lanes; starting at 1 would
    // drop the all-zero case.
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        expectDiffSums<16843, 33030, 6423, 0x108000, true>(seed);
        expectDiffSums<6423, 33030, 16843, 0x108000, true>(seed);
        expectDiffSums<11993, 40239, 4063, 0x108000, true>(seed);
        expectDiffSums<-9699, -19071, 28770, 0x808000, false>(seed);
        expectDiffSums<28770, -19071, -9699, 0x808000, false>(seed);
        expectDiffSums<28770, -24117, -4653, 0x808000, false>(seed);
        expectDiffSums<-4653, -24117, 28770, 0x808000, false>(seed);
        expectDiffSums<-6619, -22151, 28770, 0x808000, false>(seed);
        // Extreme int16 outer multipliers and a middle one near 65534.
        expectDiffSums<-32768, 65534, 32767, 0, true>(seed);
        expectDiffSums<32767, -65534, 32767, -12345, false>(seed);
        expectDiffSums<-32768, 65535, -32767, 0x7FFFFF, false>(seed);
    }
}

// Sums in 0 .. 2^24 − 1 (result byte 2, any bits below): the result bytes of
// four sums land in bytes 0..3 of each lane, nothing else survives.
TEST(ForwardSse2Core, ResultBytesOfFourSums) {
    for (std::uint32_t seed = 1; seed < 60; ++seed) {
        const std::vector<std::uint8_t> bytes = test::randomBytes(4 * 4 * 3, seed);
        std::int32_t sums[4][4];
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 4; ++i) {
                const std::uint8_t* b = bytes.data() + 3 * (4 * s + i);
                // Bytes 0x10, 0x20, 0x30 make the sum 0x302010, whose result byte is 0x30. Seed 1
                // forces that byte to 0xFF in each sum, so a packing step that saturated to signed
                // bytes would yield 127 and fail.
                sums[s][i] = std::int32_t(b[0] | b[1] << 8 | (seed == 1 ? 0xFF : b[2]) << 16);
            }
        auto load = [](const std::int32_t* v) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v)); };
        std::uint8_t out[16];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         sse2::resultBytes4(load(sums[0]), load(sums[1]), load(sums[2]), load(sums[3])));
        // The output is transposed: lane i gathers the results of the four sums at position i. Sum
        // 2 of lane 3 lands in byte 14, and the two loops together cover all 16 bytes.
        for (int i = 0; i < 4; ++i)
            for (int s = 0; s < 4; ++s) ASSERT_EQ(out[4 * i + s], sums[s][i] >> 16) << "lane " << i << ", sum " << s;
    }
}

// Lane 7 exceeds a byte on purpose. 0x17F must become 0x7F, its low byte, whereas unsigned
// saturation would give 0xFF.
TEST(ForwardSse2Core, ByteHelpers) {
    const __m128i even = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 0x1FF);
    const __m128i odd = _mm_setr_epi16(10, 11, 12, 13, 14, 15, 16, 0x17F);
    alignas(16) std::uint8_t out[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(out), sse2::interleaveBytes(even, odd));
    const std::uint8_t want[16] = {0, 10, 1, 11, 2, 12, 3, 13, 4, 14, 5, 15, 6, 16, 0xFF, 0x7F};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], want[i]) << i;
    _mm_store_si128(reinterpret_cast<__m128i*>(out), sse2::lowBytes8(even));
    // Only the low eight bytes are compared; the test makes no demand on the upper half.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], i == 7 ? 0xFF : i) << i;
    // Both limits are inclusive and the comparison is signed: -3 rises to 1, while an unsigned
    // reading would take it for 65533 and return 254.
    const auto lim = lanes(sse2::limit16(_mm_setr_epi16(-3, 0, 1, 2, 253, 254, 255, 300), 1, 254));
    const std::int16_t wantLim[8] = {1, 1, 1, 2, 253, 254, 254, 254};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(lim[i], wantLim[i]) << i;
}

}  // namespace
