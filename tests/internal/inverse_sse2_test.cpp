// The SSE2 inverse core against the scalar per-pixel formula: every
// (Y, Cb, Cr) triple for each set and rounding in use, and the packed
// three-byte shuffles against byte-by-byte interleaving.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lumachroma/coefs.h"
#include "lumachroma/inverse_sse2.h"
#include "lumachroma/pixel.h"
#include "lumachroma/yuv_pixel.h"
#include "support/guarded.h"

namespace {

using namespace vzt;

// Runs all 2^24 triples through pixels16 and compares each with sat8 of
// inversePixel; returns the number of differing pixels.
template <InvCoefs C, InvRounding K>
long mismatchesOverAllTriples() {
    alignas(16) std::uint8_t ys[16], cbs[16], crs[16], rs[16], gs[16], bs[16];
    long bad = 0;
    for (int cb = 0; cb < 256; ++cb)
        for (int cr = 0; cr < 256; ++cr)
            for (int y0 = 0; y0 < 256; y0 += 16) {
                for (int i = 0; i < 16; ++i) {
                    ys[i] = std::uint8_t(y0 + i);
                    // Vary the chroma across lanes too, so every lane position sees every value.
                    cbs[i] = std::uint8_t(cb + i * 37);
                    crs[i] = std::uint8_t(cr + i * 91);
                }
                __m128i r, g, b;
                sse2::InverseSse2<C, K>::pixels16(_mm_load_si128(reinterpret_cast<const __m128i*>(ys)),
                                                  _mm_load_si128(reinterpret_cast<const __m128i*>(cbs)),
                                                  _mm_load_si128(reinterpret_cast<const __m128i*>(crs)), r, g, b);
                _mm_store_si128(reinterpret_cast<__m128i*>(rs), r);
                _mm_store_si128(reinterpret_cast<__m128i*>(gs), g);
                _mm_store_si128(reinterpret_cast<__m128i*>(bs), b);
                for (int i = 0; i < 16; ++i) {
                    const Rgb32 p = inversePixel(C, K, ys[i], cbs[i], crs[i]);
                    bad += (rs[i] != sat8(p.r)) + (gs[i] != sat8(p.g)) + (bs[i] != sat8(p.b));
                }
            }
    return bad;
}

TEST(InverseSse2, AllTriplesBt601) { EXPECT_EQ((mismatchesOverAllTriples<coefBt601Inv, roundHalfUp>()), 0); }
TEST(InverseSse2, AllTriplesBt601Down) { EXPECT_EQ((mismatchesOverAllTriples<coefBt601Inv, roundDown>()), 0); }
TEST(InverseSse2, AllTriplesBt601SmallNegative) {
    EXPECT_EQ((mismatchesOverAllTriples<coefBt601Inv, roundSmallNegative>()), 0);
}
TEST(InverseSse2, AllTriplesBt601B) { EXPECT_EQ((mismatchesOverAllTriples<coefBt601InvB, roundHalfUp>()), 0); }
TEST(InverseSse2, AllTriplesBt601C) { EXPECT_EQ((mismatchesOverAllTriples<coefBt601InvC, roundDown>()), 0); }
TEST(InverseSse2, AllTriplesBt601D) { EXPECT_EQ((mismatchesOverAllTriples<coefBt601InvD, roundDown>()), 0); }
TEST(InverseSse2, AllTriplesBt709) { EXPECT_EQ((mismatchesOverAllTriples<coefBt709Inv, roundHalfUp>()), 0); }
TEST(InverseSse2, AllTriplesBt709Full) {
    EXPECT_EQ((mismatchesOverAllTriples<coefBt709FullInv, roundHalfUp>()), 0);
}
TEST(InverseSse2, AllTriplesYuv) { EXPECT_EQ((mismatchesOverAllTriples<coefYuvInv, roundHalfUp>()), 0); }
TEST(InverseSse2, AllTriplesYuvB) { EXPECT_EQ((mismatchesOverAllTriples<coefYuvInvB, roundHalfUp>()), 0); }

// The split form of the subsampled shapes (chroma8 once per sample, luma8
// and combine8 per pixel) over all 2^24 triples; returns differing pixels.
template <InvCoefs C, InvRounding K>
long splitFormMismatchesOverAllTriples() {
    using Core = sse2::InverseSse2<C, K>;
    alignas(16) std::int16_t ys[8], cbs[8], crs[8], out[3][8];
    long bad = 0;
    for (int cb = 0; cb < 256; ++cb)
        for (int cr = 0; cr < 256; ++cr)
            for (int y0 = 0; y0 < 256; y0 += 8) {
                for (int i = 0; i < 8; ++i) {
                    ys[i] = std::int16_t(y0 + i);
                    cbs[i] = std::int16_t((cb + i * 37) & 255);
                    crs[i] = std::int16_t((cr + i * 91) & 255);
                }
                const auto load = [](const std::int16_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); };
                __m128i r, g, b;
                Core::combine8(Core::luma8(load(ys)), Core::chroma8(load(cbs), load(crs)), r, g, b);
                _mm_store_si128(reinterpret_cast<__m128i*>(out[0]), r);
                _mm_store_si128(reinterpret_cast<__m128i*>(out[1]), g);
                _mm_store_si128(reinterpret_cast<__m128i*>(out[2]), b);
                for (int i = 0; i < 8; ++i) {
                    const Rgb32 p = inversePixel(C, K, ys[i], cbs[i], crs[i]);
                    bad += (out[0][i] != p.r) + (out[1][i] != p.g) + (out[2][i] != p.b);
                }
            }
    return bad;
}

// Every (Y, Cb, Cr) triple through the packed three-byte quad paths, against
// sat8 of inversePixel, for several sets and both channel orders. The
// top-lane form runs as the first step of a row (exactly 48 bytes read, the
// source a vector of that size) and as an inner step, which also reads the
// byte before and must not let it change anything. The sanitizer build takes
// every 13th Cb.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCbStride = 13;
#else
constexpr int kCbStride = 1;
#endif

enum class QuadForm { highHalves, lanesFirst, lanesInner };

template <InvCoefs C, InvRounding K, RgbOrder O, QuadForm F>
long packedQuadMismatchesOverAllTriples() {
    // An inner step's pixels start one byte into the source, after a byte that varies.
    constexpr int lead = F == QuadForm::lanesInner ? 1 : 0;
    std::vector<std::uint8_t> src(48 + lead);
    std::uint8_t* px = src.data() + lead;
    std::uint8_t dst[48];
    long bad = 0;
    for (int cb = 0; cb < 256; cb += kCbStride)
        for (int cr = 0; cr < 256; ++cr)
            for (int y0 = 0; y0 < 256; y0 += 16) {
                for (int i = 0; i < 16; ++i) {
                    // Y runs along the group; Cb and Cr move with the lane as well.
                    px[3 * i] = std::uint8_t(y0 + i);
                    px[3 * i + 1] = std::uint8_t(cb + i * 37);
                    px[3 * i + 2] = std::uint8_t(cr + i * 91);
                }
                if (lead) src[0] = std::uint8_t(cb ^ cr ^ y0);
                using Core = sse2::InverseSse2<C, K>;
                if constexpr (F == QuadForm::lanesFirst)
                    Core::template packedC3x16Lanes<O, true>(px, dst);
                else if constexpr (F == QuadForm::lanesInner)
                    Core::template packedC3x16Lanes<O, false>(px, dst);
                else
                    Core::template packedC3x16<O>(px, dst);
                for (int i = 0; i < 16; ++i) {
                    const Rgb32 p = inversePixel(C, K, px[3 * i], px[3 * i + 1], px[3 * i + 2]);
                    const int r = O == RgbOrder::rgb ? 0 : 2, b = 2 - r;
                    bad += (dst[3 * i + r] != sat8(p.r)) + (dst[3 * i + 1] != sat8(p.g)) + (dst[3 * i + b] != sat8(p.b));
                }
            }
    return bad;
}

// Both forms: the high-half form for any set, the top-lane form where the
// set's multipliers allow it (the BT.601 set of the packed export does).
TEST(InverseSse2, PackedQuadsAllTriples) {
    using enum QuadForm;
    static_assert(sse2::InverseSse2<coefBt601InvB, roundHalfUp>::lanes.ok);
    EXPECT_EQ((packedQuadMismatchesOverAllTriples<coefBt601InvB, roundHalfUp, RgbOrder::rgb, lanesFirst>()), 0);
    EXPECT_EQ((packedQuadMismatchesOverAllTriples<coefBt601InvB, roundHalfUp, RgbOrder::bgr, lanesFirst>()), 0);
    EXPECT_EQ((packedQuadMismatchesOverAllTriples<coefBt601InvB, roundHalfUp, RgbOrder::rgb, lanesInner>()), 0);
    EXPECT_EQ((packedQuadMismatchesOverAllTriples<coefBt601InvB, roundHalfUp, RgbOrder::bgr, lanesInner>()), 0);
    // A set whose plan takes two whole copies of a for R and no luma offset.
    static_assert(sse2::InverseSse2<coefYuvInvB, roundHalfUp>::lanes.ok);
    EXPECT_EQ((packedQuadMismatchesOverAllTriples<coefYuvInvB, roundHalfUp, RgbOrder::rgb, lanesInner>()), 0);
    EXPECT_EQ((packedQuadMismatchesOverAllTriples<coefBt601InvB, roundHalfUp, RgbOrder::rgb, highHalves>()), 0);
    EXPECT_EQ((packedQuadMismatchesOverAllTriples<coefBt601Inv, roundDown, RgbOrder::bgr, highHalves>()), 0);
    EXPECT_EQ((packedQuadMismatchesOverAllTriples<coefBt709Inv, roundHalfUp, RgbOrder::rgb, highHalves>()), 0);
    EXPECT_EQ((packedQuadMismatchesOverAllTriples<coefYuvInv, roundHalfUp, RgbOrder::rgb, highHalves>()), 0);
}

// Unsaturated results must equal the exact shifted sums, not only after saturation.
TEST(InverseSse2, SplitFormAllTriplesEverySet) {
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefBt601Inv, roundHalfUp>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefBt601Inv, roundDown>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefBt601Inv, roundSmallNegative>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefBt601InvB, roundHalfUp>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefBt601InvC, roundDown>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefBt601InvD, roundDown>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefBt709Inv, roundHalfUp>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefBt709FullInv, roundHalfUp>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefYuvInv, roundHalfUp>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefYuvInvB, roundHalfUp>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefYuvInv, yuv::roundRB>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefYuvInv, yuv::roundB>()), 0);
    EXPECT_EQ((splitFormMismatchesOverAllTriples<coefYuvInvB, yuv::roundRB>()), 0);
}

TEST(InverseSse2, SplitKeepsLowPartInInt16) {
    for (std::int32_t m : {76284, 104595, -25690, -53281, 132186, 65536, 138609, -34996, 117506, 32768, -32769}) {
        const sse2::SplitQ16 s = sse2::splitQ16(m);
        EXPECT_EQ(s.h * 65536 + s.l, m) << m;
    }
}

TEST(InverseSse2, ThreeByteShufflesMatchByteInterleaving) {
    const std::vector<std::uint8_t> src = test::randomBytes(48, 7);
    __m128i c0, c1, c2;
    sse2::loadC3x16(src.data(), c0, c1, c2);
    alignas(16) std::uint8_t ch[3][16];
    _mm_store_si128(reinterpret_cast<__m128i*>(ch[0]), c0);
    _mm_store_si128(reinterpret_cast<__m128i*>(ch[1]), c1);
    _mm_store_si128(reinterpret_cast<__m128i*>(ch[2]), c2);
    for (int p = 0; p < 16; ++p)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(ch[c][p], src[3 * p + c]) << p << "," << c;

    std::uint8_t rgb[48], bgr[48], rgba[64], bgra[64];
    sse2::storeC3x16<RgbOrder::rgb>(rgb, c0, c1, c2);
    sse2::storeC3x16<RgbOrder::bgr>(bgr, c0, c1, c2);
    sse2::storeC4x16<RgbOrder::rgb>(rgba, c0, c1, c2, _mm_set1_epi8(char(0xA5)));
    sse2::storeC4x16<RgbOrder::bgr>(bgra, c0, c1, c2, _mm_set1_epi8(char(0xA5)));
    for (int p = 0; p < 16; ++p) {
        for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(rgb[3 * p + c], src[3 * p + c]);
            ASSERT_EQ(bgr[3 * p + c], src[3 * p + 2 - c]);
            ASSERT_EQ(rgba[4 * p + c], src[3 * p + c]);
            ASSERT_EQ(bgra[4 * p + c], src[3 * p + 2 - c]);
        }
        ASSERT_EQ(rgba[4 * p + 3], 0xA5);
        ASSERT_EQ(bgra[4 * p + 3], 0xA5);
    }
}

// Lane i of quad register r is dword 3i + r of the 48 bytes, and the store
// puts every dword back where it came from.
TEST(InverseSse2, PixelQuadTransposeRoundTrips) {
    const std::vector<std::uint8_t> src = test::randomBytes(48, 11);
    __m128i x[3];
    sse2::loadPixelQuads3x16(src.data(), x);
    for (int r = 0; r < 3; ++r) {
        alignas(16) std::uint8_t lanes[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), x[r]);
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) ASSERT_EQ(lanes[4 * i + k], src[12 * i + 4 * r + k]) << r << "," << i;
    }
    std::vector<std::uint8_t> out(48 + 16, 0x5A);
    sse2::storePixelQuads3x16(out.data(), x);
    for (int b = 0; b < 48; ++b) ASSERT_EQ(out[b], src[b]) << b;
    for (int b = 48; b < 64; ++b) ASSERT_EQ(out[b], 0x5A) << b;
}

// Lane i of top quad register q holds pixel 4i + q in bytes 1..3 and the
// byte before the pixel in byte 0 (zero for the first pixel of a row, which
// reads exactly its 48 bytes); quadTop turns a lane into (c0, c2) and
// (Lane, c1) halves.
TEST(InverseSse2, TopQuadLanesHoldEachPixelAfterTheByteBeforeIt) {
    const std::vector<std::uint8_t> row = test::randomBytes(49, 13);
    for (bool atStart : {true, false}) {
        // The row start reads a vector of exactly 48 bytes; an inner step has one byte before it.
        const std::vector<std::uint8_t> start(row.begin() + 1, row.end());
        const std::uint8_t* p = atStart ? start.data() : row.data() + 1;
        __m128i q[4];
        if (atStart)
            sse2::loadTopQuads3x16<true>(p, q);
        else
            sse2::loadTopQuads3x16<false>(p, q);
        for (int r = 0; r < 4; ++r) {
            alignas(16) std::uint8_t lanes[16];
            alignas(16) std::int16_t halves[2][8];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), q[r]);
            const sse2::QuadPairs pairs = sse2::quadTop<2048>(q[r]);
            _mm_store_si128(reinterpret_cast<__m128i*>(halves[0]), pairs.outer);
            _mm_store_si128(reinterpret_cast<__m128i*>(halves[1]), pairs.middle);
            for (int i = 0; i < 4; ++i) {
                const int px = 3 * (4 * i + r);
                const int before = atStart && px == 0 ? 0 : p[px - 1];
                ASSERT_EQ(lanes[4 * i], before) << atStart << "," << r << "," << i;
                for (int k = 0; k < 3; ++k) ASSERT_EQ(lanes[4 * i + 1 + k], p[px + k]) << r << "," << i << "," << k;
                EXPECT_EQ(halves[0][2 * i], p[px]);
                EXPECT_EQ(halves[0][2 * i + 1], p[px + 2]);
                EXPECT_EQ(halves[1][2 * i], 2048);
                EXPECT_EQ(halves[1][2 * i + 1], p[px + 1]);
            }
        }
    }
    // Steps of 16 pixels, only the first one at the row start.
    for (std::ptrdiff_t n : {0, 15, 16, 17, 31, 32, 48, 50}) {
        std::vector<std::ptrdiff_t> starts, firsts;
        const std::ptrdiff_t left = sse2::topQuadSteps(n, [&](std::ptrdiff_t x, auto atStart) {
            starts.push_back(x);
            if (decltype(atStart)::value) firsts.push_back(x);
        });
        EXPECT_EQ(left, n / 16 * 16) << n;
        ASSERT_EQ(std::ptrdiff_t(starts.size()), n / 16) << n;
        for (std::size_t k = 0; k < starts.size(); ++k) EXPECT_EQ(starts[k], std::ptrdiff_t(16 * k));
        EXPECT_EQ(firsts, n >= 16 ? std::vector<std::ptrdiff_t>{0} : std::vector<std::ptrdiff_t>{}) << n;
    }
}

// Lane k of the parity-order unpacking holds group 0, 2, 4, 6, 1, 3, 5, 7
// (k = 0..7), and the parity-pair store writes pixel 2m + e of that order's
// pair m where it belongs, saturated; 16 bytes after the 48 stay untouched.
TEST(InverseSse2, ParityPairLanesRoundTrip) {
    const std::vector<std::uint8_t> src = test::randomBytes(32, 5);
    __m128i c[4];
    sse2::groupBytes4x8ParityOrder(src.data(), c);
    const int group[8] = {0, 2, 4, 6, 1, 3, 5, 7};
    for (int k = 0; k < 4; ++k) {
        alignas(16) std::int16_t lanes[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), c[k]);
        for (int l = 0; l < 8; ++l) ASSERT_EQ(lanes[l], src[4 * group[l] + k]) << k << "," << l;
    }
    // Channel values 40·pair + 7·channel + 3·parity − 20 run below 0 and above 255.
    const auto value = [](int pair, int channel, int odd) { return 40 * pair + 7 * channel + 3 * odd - 20; };
    const auto lanesOf = [&](int channel, int odd) {
        alignas(16) std::int16_t v[8];
        for (int l = 0; l < 8; ++l) v[l] = std::int16_t(value(group[l], channel, odd));
        return _mm_load_si128(reinterpret_cast<const __m128i*>(v));
    };
    const sse2::Rgb16EO p{lanesOf(0, 0), lanesOf(0, 1), lanesOf(1, 0), lanesOf(1, 1), lanesOf(2, 0), lanesOf(2, 1)};
    for (RgbOrder o : {RgbOrder::rgb, RgbOrder::bgr}) {
        std::vector<std::uint8_t> out(48 + 16, 0x5A);
        if (o == RgbOrder::rgb)
            sse2::storeC3x16ParityPairs<RgbOrder::rgb>(out.data(), p);
        else
            sse2::storeC3x16ParityPairs<RgbOrder::bgr>(out.data(), p);
        for (int px = 0; px < 16; ++px)
            for (int ch = 0; ch < 3; ++ch) {
                const int channel = o == RgbOrder::rgb ? ch : 2 - ch;
                ASSERT_EQ(out[3 * px + ch], sat8(value(px / 2, channel, px % 2))) << px << "," << ch;
            }
        for (int b = 48; b < 64; ++b) ASSERT_EQ(out[b], 0x5A) << b;
    }
}

TEST(InverseSse2, SpreadPairsRepeatsEachSample) {
    sse2::ChromaTerms t{_mm_setr_epi32(1, 2, 3, 4), _mm_setr_epi32(5, 6, 7, 8), _mm_setr_epi32(9, 10, 11, 12)};
    sse2::ChromaTerms lo, hi;
    sse2::spreadPairs(t, lo, hi);
    alignas(16) std::int32_t a[4], b[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(a), lo.g);
    _mm_store_si128(reinterpret_cast<__m128i*>(b), hi.g);
    EXPECT_EQ(a[0], 5);
    EXPECT_EQ(a[1], 5);
    EXPECT_EQ(a[2], 6);
    EXPECT_EQ(a[3], 6);
    EXPECT_EQ(b[0], 7);
    EXPECT_EQ(b[3], 8);
}

}  // namespace
