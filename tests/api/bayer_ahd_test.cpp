// AHD demosaicing through the library: the algorithm written out as whole
// planes (bayer_model.h) over random and textured mosaics of every grid and
// phase, clamped regions, images 5 pixels wide or high, the check order, the
// work buffer (exactly sized, guarded, pre-filled with noise, bottom-up,
// odd 16-bit steps), guarded and bottom-up destinations, and fixed colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <sys/mman.h>

#include "api/bayer_model.h"
#include "vztkl.h"

namespace {

using namespace vzt::test::bayer;
using vzt::test::Order;

template <class T>
VztStatus ahd(const T* src, VztiRect r, VztiRegionSize s, int ss, T* dst, int ds, int grid, T* buf, int bs) {
    if constexpr (sizeof(T) == 1)
        return vztiDemosaicAHD_8u_C1C3R(src, r, s, ss, dst, ds, grid, buf, bs);
    else
        return vztiDemosaicAHD_16u_C1C3R(src, r, s, ss, dst, ds, grid, buf, bs);
}

template <class T>
class AhdTest : public ::testing::Test {};
using SampleTypes = ::testing::Types<std::uint8_t, std::uint16_t>;
TYPED_TEST_SUITE(AhdTest, SampleTypes);

constexpr int maxOf(int bytes) { return bytes == 1 ? 255 : 65535; }

struct Layouts {
    Order src = Order::topDown, dst = Order::topDown, buf = Order::topDown;
};

// The region after the export's clamp.
struct Clamped {
    int x, y, w, h;
};
inline Clamped clampRegion(VztiRect r, int W, int H) {
    const int x = std::max(r.x, 0), y = std::max(r.y, 0);
    return {x, y, int(std::min<long>(r.width, W - x)), int(std::min<long>(r.height, H - y))};
}

// Demosaics `rect` of m with a guarded destination and a guarded work buffer
// of 30 rows of exactly width + 6 elements (pre-filled with noise), and
// compares with the model.
template <class T>
void expectAhd(const Mosaic& m, int grid, VztiRect rect, Layouts lay = {}) {
    const Clamped c = clampRegion(rect, m.w, m.h);
    ASSERT_GT(c.w, 0);
    ASSERT_GT(c.h, 0);
    auto src = sourcePlane<T>(m, lay.src);
    TypedPlane<T> dst(3 * c.w, c.h, lay.dst);
    TypedPlane<T> buf(c.w + 6, 30, lay.buf);
    buf.p.fillRandom(grid * 977u + c.w);
    ASSERT_EQ(ahd<T>(src.data(), rect, {m.w, m.h}, src.step(), dst.data(), dst.step(), grid, buf.data(), buf.step()),
              vztStatusOk);
    EXPECT_TRUE(rgbEquals(dst, ahdRef(m, grid, c.x, c.y, c.w, c.h, maxOf(sizeof(T)))))
        << "grid " << grid << " image " << m.w << "x" << m.h << " rect " << rect.x << "," << rect.y << " "
        << rect.width << "x" << rect.height;
    EXPECT_TRUE(dst.p.guardsIntact());
    EXPECT_TRUE(buf.p.guardsIntact());
}

TYPED_TEST(AhdTest, MatchesTheModelOnEveryGridAndPhase) {
    const int maxV = maxOf(sizeof(TypeParam));
    std::uint32_t seed = 1;
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{9, 8}, Size{6, 6}, Size{12, 7}, Size{33, 10}})
        for (int grid = 0; grid < 4; ++grid) {
            const Mosaic m = (seed & 1) ? randomMosaic(s.w, s.h, maxV, seed) : texturedMosaic(s.w, s.h, maxV, seed);
            ++seed;
            expectAhd<TypeParam>(m, grid, {0, 0, s.w, s.h});
            // Every parity of the origin: all four phase kernels per grid.
            for (int ox = 1; ox <= 2; ++ox)
                for (int oy = 1; oy <= 2; ++oy) expectAhd<TypeParam>(m, grid, {ox, oy, s.w - 3, s.h - 3});
            expectAhd<TypeParam>(m, grid, {s.w / 2, s.h / 2, 1, 1});               // one pixel
            expectAhd<TypeParam>(m, grid, {s.w - 1, 0, 5, s.h});                   // one column at the edge
            expectAhd<TypeParam>(m, grid, {1, s.h - 1, s.w, 1});                   // one row at the edge
        }
}

TYPED_TEST(AhdTest, RegionsAreClampedToTheImage) {
    const Mosaic m = texturedMosaic(9, 8, maxOf(sizeof(TypeParam)), 42);
    for (VztiRect r : {VztiRect{-2, -2, 20, 20}, VztiRect{4, 3, 100, 2}, VztiRect{8, 7, 5, 5}, VztiRect{-5, 0, 3, 3},
                       VztiRect{-3, 0, 4, 4}, VztiRect{3, -1, INT_MAX, INT_MAX}})
        expectAhd<TypeParam>(m, vztiBayerRGGB, r);
}

TYPED_TEST(AhdTest, ImagesFivePixelsWideOrHighReflectUntilInside) {
    // Columns -5 and W + 4 of a 5-wide image are reflected twice (to 3 and 1).
    const int maxV = maxOf(sizeof(TypeParam));
    std::uint32_t seed = 7;
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{5, 5}, Size{5, 9}, Size{11, 5}})
        for (int grid = 0; grid < 4; ++grid) {
            const Mosaic m = randomMosaic(s.w, s.h, maxV, seed++);
            expectAhd<TypeParam>(m, grid, {0, 0, s.w, s.h});
            expectAhd<TypeParam>(m, grid, {0, 0, 2, 2});
            expectAhd<TypeParam>(m, grid, {s.w - 2, s.h - 2, 2, 2});
            expectAhd<TypeParam>(m, grid, {1, 1, 1, 1});
        }
}

TYPED_TEST(AhdTest, BottomUpPlanesAndBuffer) {
    const Mosaic m = randomMosaic(14, 9, maxOf(sizeof(TypeParam)), 99);
    expectAhd<TypeParam>(m, vztiBayerGBRG, {1, 2, 11, 6}, {Order::bottomUp, Order::bottomUp, Order::bottomUp});
    expectAhd<TypeParam>(m, vztiBayerGRBG, {0, 0, 14, 9}, {Order::topDown, Order::bottomUp, Order::topDown});
}

TYPED_TEST(AhdTest, WideRowsCoverTheVectorPathsAndTails) {
    const int maxV = maxOf(sizeof(TypeParam));
    std::uint32_t seed = 300;
    for (int w : {16, 17, 18, 23, 24, 25, 31, 40, 41, 70})
        for (int grid = 0; grid < 4; ++grid) {
            const Mosaic m = (w & 1) ? randomMosaic(w + 4, 8, maxV, seed++) : texturedMosaic(w + 4, 8, maxV, seed++);
            expectAhd<TypeParam>(m, grid, {grid & 1, 1, w, 6});
        }
}

TEST(Ahd8uTest, WorkBufferRowsWrittenOnlyWithinTheirElements) {
    // Green and colour rows are written at elements 0 .. width + 5 only,
    // homogeneity rows (14, 19, 24, 29) at 0 .. width + 1 only; the two more
    // bytes a caller provides for an odd width stay as they were. Widths for
    // the scalar stages, the vector stages, their tails and the stretches.
    for (int width : {1, 2, 5, 6, 7, 8, 13, 16, 17, 33, 64, 131, 1030, 1031, 2044, 2050}) {
        const int W = width + 10, H = 8, rowBytes = width + ((width & 1) ? 8 : 6);
        const Mosaic m = randomMosaic(W, H, 255, 600u + width);
        std::vector<std::uint8_t> buf(std::size_t(rowBytes) * 30);
        for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<std::uint8_t>(0xA7 ^ (i * 29));
        const std::vector<std::uint8_t> before = buf;
        auto src = sourcePlane<std::uint8_t>(m);
        TypedPlane<std::uint8_t> dst(3 * width, 3);
        ASSERT_EQ(vztiDemosaicAHD_8u_C1C3R(src.data(), {3, 2, width, 3}, {W, H}, src.step(), dst.data(), dst.step(),
                                           vztiBayerGRBG, buf.data(), rowBytes),
                  vztStatusOk);
        EXPECT_TRUE(rgbEquals(dst, ahdRef(m, vztiBayerGRBG, 3, 2, width, 3, 255))) << "width " << width;
        EXPECT_TRUE(dst.p.guardsIntact());
        for (int r = 0; r < 30; ++r) {
            const int used = r >= 10 && (r - 10) % 5 == 4 ? width + 2 : width + 6;
            for (int b = used; b < rowBytes; ++b)
                ASSERT_EQ(buf[std::size_t(r) * rowBytes + b], before[std::size_t(r) * rowBytes + b])
                    << "width " << width << " buffer row " << r << " byte " << b;
        }
    }
}

TYPED_TEST(AhdTest, FixedColoursComeOutExactly) {
    // Red sites r, green g, blue b everywhere: every pixel is (r, g, b); a
    // single colour at full scale and the others 0 stays pure at the edges too.
    const int maxV = maxOf(sizeof(TypeParam));
    const int sets[][3] = {{maxV, 0, 0}, {0, maxV, 0}, {0, 0, maxV}, {maxV / 9, maxV / 2, maxV - 1}, {7, 7, 7}};
    for (const auto& v : sets)
        for (int grid = 0; grid < 4; ++grid) {
            Mosaic m(10, 7);
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 10; ++x) m.at(x, y) = v[colorAt(grid, x, y)];
            auto src = sourcePlane<TypeParam>(m);
            TypedPlane<TypeParam> dst(30, 7), buf(16, 30);
            ASSERT_EQ(ahd<TypeParam>(src.data(), {0, 0, 10, 7}, {10, 7}, src.step(), dst.data(), dst.step(), grid,
                                     buf.data(), buf.step()),
                      0);
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 10; ++x)
                    for (int c = 0; c < 3; ++c) ASSERT_EQ(dst.get(3 * x + c, y), v[c]) << x << "," << y << "," << c;
        }
}

// Random calls against the model: images 5 .. 40 pixels (some up to 300
// wide), regions anywhere (negative origins, sizes past the edges), every
// grid, source, destination and work buffer each top-down or bottom-up with
// their own row padding (odd source and destination steps for 16-bit
// samples), work buffers longer than needed and pre-filled with noise, and
// mosaics of five kinds: the full range, the extremes 0, 1, M - 1, M, three
// levels, one level per colour with rare small deviations, and hard stripes.
TYPED_TEST(AhdTest, RandomCallsMatchTheModel) {
    using T = TypeParam;
    const int maxV = maxOf(sizeof(T));
    std::mt19937 gen(sizeof(T) == 1 ? 505u : 606u);
    auto rnd = [&](int lo, int hi) { return lo + static_cast<int>(gen() % static_cast<unsigned>(hi - lo + 1)); };
    auto order = [&] { return (gen() & 1) ? Order::bottomUp : Order::topDown; };
    for (int call = 0; call < 300; ++call) {
        const int W = gen() % 8 == 0 ? rnd(40, 300) : rnd(5, 40), H = rnd(5, gen() % 4 == 0 ? 30 : 12);
        const int grid = rnd(0, 3), kind = rnd(0, 4);
        const int level[3] = {rnd(0, maxV), rnd(0, maxV), rnd(0, maxV)};
        const int stripe = rnd(1, 4);
        Mosaic m(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int extremes[4] = {0, 1, maxV - 1, maxV};
                int v = 0;
                switch (kind) {
                    case 0: v = rnd(0, maxV); break;
                    case 1: v = extremes[gen() % 4]; break;
                    case 2: v = static_cast<int>(gen() % 3) * (maxV / 2); break;
                    case 3: v = std::clamp(level[colorAt(grid, x, y)] + (gen() % 16 == 0 ? rnd(-3, 3) : 0), 0, maxV); break;
                    default: v = ((x / stripe + y / 3) & 1) ? maxV : rnd(0, maxV / 8); break;
                }
                m.at(x, y) = v;
            }
        const VztiRect rect{rnd(-4, W - 1), rnd(-4, H - 1), gen() % 5 == 0 ? 1000 : rnd(1, W + 3),
                            gen() % 5 == 0 ? 1000 : rnd(1, H + 3)};
        const Clamped c = clampRegion(rect, m.w, m.h);
        if (c.w <= 0 || c.h <= 0) continue;
        auto src = sourcePlane<T>(m, order(), rnd(0, 9));
        TypedPlane<T> dst(3 * c.w, c.h, order(), rnd(0, 9));
        // 16-bit work-buffer rows an even number of bytes apart (odd steps act as the even one below).
        TypedPlane<T> buf(c.w + 6 + (gen() % 3 == 0 ? rnd(1, 20) : 0), 30, order(),
                          sizeof(T) == 2 ? 2 * rnd(0, 4) : rnd(0, 9));
        buf.p.fillRandom(gen());
        dst.p.fillRandom(gen());
        ASSERT_EQ(ahd<T>(src.data(), rect, {W, H}, src.step(), dst.data(), dst.step(), grid, buf.data(), buf.step()),
                  vztStatusOk);
        ASSERT_TRUE(rgbEquals(dst, ahdRef(m, grid, c.x, c.y, c.w, c.h, maxV)))
            << "call " << call << " kind " << kind << " grid " << grid << " image " << W << "x" << H << " rect "
            << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        ASSERT_TRUE(dst.p.guardsIntact());
        ASSERT_TRUE(buf.p.guardsIntact());
        ASSERT_TRUE(src.p.guardsIntact());
    }
}

// Rules that hold whichever direction the vote chooses, on random mosaics:
// every pixel's own colour is its sample; a green site between two samples
// of the same colour that equal its own and are 0 or M (in its row, or above
// and below it) takes that colour as 0 or M, since the colour difference
// then lies wholly on one side of the clamp.
TYPED_TEST(AhdTest, OwnSamplesAndSaturatedPairsWhateverTheVote) {
    using T = TypeParam;
    const int maxV = maxOf(sizeof(T));
    const int W = 23, H = 13;
    for (int grid = 0; grid < 4; ++grid) {
        Mosaic m = randomMosaic(W, H, maxV, 700u + grid);
        // Plant pairs: at some green sites the site and its two row
        // neighbours, or the site and its two column neighbours, are all 0 or all M.
        struct Planted {
            int x, y, channel, value;
        };
        std::vector<Planted> planted;
        for (int y = 1; y + 1 < H; y += 3)
            for (int x = 1 + (y % 2); x + 1 < W; x += 4) {
                int gx = x;
                if (colorAt(grid, gx, y) != 1) ++gx;
                if (gx + 1 >= W) continue;
                const bool alongRow = ((x + y) / 4) % 2 == 0;
                const int v = ((x * 7 + y) % 3 == 0) ? 0 : maxV;
                const int nx = alongRow ? 1 : 0, ny = alongRow ? 0 : 1;
                m.at(gx, y) = m.at(gx - nx, y - ny) = m.at(gx + nx, y + ny) = v;
                planted.push_back({gx, y, colorAt(grid, gx + nx, y + ny), v});
            }
        auto src = sourcePlane<T>(m);
        TypedPlane<T> dst(3 * W, H), buf(W + 6, 30);
        ASSERT_EQ(ahd<T>(src.data(), {0, 0, W, H}, {W, H}, src.step(), dst.data(), dst.step(), grid, buf.data(),
                         buf.step()),
                  vztStatusOk);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) ASSERT_EQ(dst.get(3 * x + colorAt(grid, x, y), y), m.at(x, y)) << x << "," << y;
        ASSERT_FALSE(planted.empty());
        for (const Planted& p : planted)
            EXPECT_EQ(dst.get(3 * p.x + p.channel, p.y), p.value) << "grid " << grid << " " << p.x << "," << p.y;
    }
}

// An image INT_MAX rows high whose rows all lie at one address (srcStep 0):
// the rows below a region at its bottom are reflected about the last row
// like those of any image, as in a small image of the same rows whose last
// row has the same parity.
TYPED_TEST(AhdTest, ImageOfIntMaxRowsAtStepZero) {
    using T = TypeParam;
    const int W = 11, h = 9, offset = INT_MAX - h;  // image row y stands for row y - offset of the small image
    const Mosaic row = randomMosaic(W, 1, maxOf(sizeof(T)), 321);
    const Mosaic small = repeatedRows(row, h);
    auto src = sourcePlane<T>(row);
    for (int grid = 0; grid < 4; ++grid)
        for (const VztiRect r : {VztiRect{0, INT_MAX - 3, W, 3}, VztiRect{3, INT_MAX - 2, 5, 9}, VztiRect{1, INT_MAX - 1, 1, 1}}) {
            const Clamped c = clampRegion(r, W, INT_MAX);
            TypedPlane<T> dst(3 * c.w, c.h), buf(c.w + 6, 30);
            ASSERT_EQ(ahd<T>(src.data(), r, {W, INT_MAX}, 0, dst.data(), dst.step(), grid, buf.data(), buf.step()),
                      vztStatusOk);
            EXPECT_TRUE(rgbEquals(dst, ahdRef(small, grid, c.x, c.y - offset, c.w, c.h, maxOf(sizeof(T)))))
                << "grid " << grid << " rect " << r.x << "," << r.y;
            EXPECT_TRUE(dst.p.guardsIntact());
            EXPECT_TRUE(buf.p.guardsIntact());
        }
}

// An image INT_MAX columns wide: one stored row (srcStep 0) in a reserved
// mapping of which only the first and the last 64 KB are memory. Regions at
// the left and at the right edge read their reflected columns as in a small
// image of the same samples whose last column has the same parity.
TYPED_TEST(AhdTest, ImageOfIntMaxColumnsAtStepZero) {
    using T = TypeParam;
    const std::size_t bytes = std::size_t{INT_MAX} * sizeof(T), page = 1 << 16;
    void* map = mmap(nullptr, bytes + page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    auto* base = static_cast<std::uint8_t*>(map);
    const std::size_t tail = (bytes - page) & ~(page - 1);  // page-aligned start of the readable end
    ASSERT_EQ(mprotect(base, page, PROT_READ | PROT_WRITE), 0);
    ASSERT_EQ(mprotect(base + tail, bytes + page - tail, PROT_READ | PROT_WRITE), 0);
    const int w = 21, h = 9, offset = INT_MAX - w;  // image column x stands for column x - offset of the small image
    const Mosaic row = randomMosaic(w, 1, maxOf(sizeof(T)), 654);
    const Mosaic small = repeatedRows(row, h);
    auto put = [&](std::size_t x, int v) {
        const T t = static_cast<T>(v);
        std::memcpy(base + x * sizeof(T), &t, sizeof t);
    };
    for (int x = 0; x < w; ++x) put(std::size_t(x), row.at(x, 0)), put(std::size_t(offset) + x, row.at(x, 0));
    const T* src = reinterpret_cast<const T*>(base);
    for (int grid = 0; grid < 4; ++grid)
        for (const VztiRect r : {VztiRect{INT_MAX - 7, 2, 7, 3}, VztiRect{INT_MAX - 2, 1, 9, 4}, VztiRect{0, 2, 6, 3},
                                 VztiRect{1, 3, 5, 2}}) {
            const Clamped c = clampRegion(r, INT_MAX, h);
            const int sx = c.x >= offset ? c.x - offset : c.x;
            TypedPlane<T> dst(3 * c.w, c.h), buf(c.w + 6, 30);
            ASSERT_EQ(ahd<T>(src, r, {INT_MAX, h}, 0, dst.data(), dst.step(), grid, buf.data(), buf.step()), vztStatusOk);
            EXPECT_TRUE(rgbEquals(dst, ahdRef(small, grid, sx, c.y, c.w, c.h, maxOf(sizeof(T)))))
                << "grid " << grid << " rect " << r.x << "," << r.y;
            EXPECT_TRUE(dst.p.guardsIntact());
            EXPECT_TRUE(buf.p.guardsIntact());
        }
    munmap(map, bytes + page);
}

TYPED_TEST(AhdTest, ChecksInOrderAndTouchNothing) {
    Mosaic m(9, 9, 5);
    auto src = sourcePlane<TypeParam>(m);
    TypedPlane<TypeParam> dst(27, 9), buf(15, 30);
    const auto dstSnap = dst.p.snapshot(), bufSnap = buf.p.snapshot();
    struct Case {
        bool nullSrc, nullDst, nullBuf;
        VztiRegionSize size;
        int grid;
        VztiRect rect;
        VztStatus want;
    };
    const Case cases[] = {
        {true, false, false, {3, 3}, 7, {0, 0, 3, 3}, vztStatusNullPointer},
        {false, true, false, {3, 3}, 7, {0, 0, 3, 3}, vztStatusNullPointer},
        {false, false, false, {3, 3}, 7, {0, 0, 3, 3}, vztStatusBadSize},
        {false, false, false, {4, 9}, 7, {0, 0, 4, 9}, vztStatusBadSize},
        {false, false, false, {9, 4}, 0, {0, 0, 9, 4}, vztStatusBadSize},
        {false, false, true, {9, 4}, 0, {0, 0, 9, 4}, vztStatusBadSize},
        {false, false, false, {5, 5}, 4, {0, 0, 5, 5}, vztStatusBadGrid},
        {false, false, true, {5, 5}, -1, {0, 0, 5, 5}, vztStatusBadGrid},
        {false, false, false, {9, 8}, 4, {9, 0, 2, 2}, vztStatusBadGrid},
        // Empty after the clamp: success, nothing touched, the buffer not needed.
        {false, false, false, {9, 8}, 0, {9, 0, 2, 2}, vztStatusOk},
        {false, false, false, {9, 8}, 0, {0, 8, 2, 2}, vztStatusOk},
        {false, false, false, {9, 8}, 0, {3, 3, 0, 2}, vztStatusOk},
        {false, false, false, {9, 8}, 0, {3, 3, 2, -4}, vztStatusOk},
        {false, false, false, {9, 8}, 0, {3, 3, INT_MIN, 2}, vztStatusOk},
        {false, false, true, {9, 8}, 0, {3, 3, 0, 2}, vztStatusOk},
        {false, false, true, {9, 8}, 0, {-20, 8, 20, 2}, vztStatusOk},
        {false, false, true, {9, 8}, 0, {-20, -3, 20, 2}, vztStatusNullPointer},
        // A non-empty region needs the work buffer.
        {false, false, true, {9, 8}, 0, {3, 3, 1, 1}, vztStatusNullPointer},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(ahd<TypeParam>(k.nullSrc ? nullptr : src.data(), k.rect, k.size, src.step(),
                                 k.nullDst ? nullptr : dst.data(), dst.step(), k.grid, k.nullBuf ? nullptr : buf.data(),
                                 buf.step()),
                  k.want)
            << k.rect.x << "," << k.rect.y << " " << k.rect.width << "x" << k.rect.height;
        EXPECT_TRUE(dst.p.unchangedSince(dstSnap));
        EXPECT_TRUE(buf.p.unchangedSince(bufSnap));
    }
}

TEST(Ahd16uTest, OddStepsAndOddAddresses) {
    // An odd bufferStep acts as the even value below it (41 as 40, -35 as
    // -36); odd source and destination steps and addresses are followed byte
    // for byte.
    const int W = 14, H = 9, w = 12, h = 7;
    const Mosaic m = randomMosaic(W, H, 65535, 1234);
    const Rgb want = ahdRef(m, vztiBayerBGGR, 1, 1, w, h, 65535);
    for (int bufferStep : {2 * (w + 6), 2 * (w + 6) + 1, -2 * (w + 6), -2 * (w + 6) - 1 + 2}) {
        const int srcStep = 2 * W + 3, dstStep = 6 * w + 5;
        std::vector<std::uint8_t> src(std::size_t(srcStep) * H + 1), dst(std::size_t(dstStep) * h + 1, 0xCD);
        const int absBuf = std::abs(bufferStep) + 2;
        std::vector<std::uint8_t> buf(std::size_t(absBuf) * 30 + 1, 0xAB);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::uint16_t v = static_cast<std::uint16_t>(m.at(x, y));
                std::memcpy(&src[1 + std::size_t(y) * srcStep + 2 * x], &v, 2);
            }
        // Rows at bufferStep rounded down to even, from an odd address.
        std::uint8_t* b0 = buf.data() + 1 + (bufferStep < 0 ? std::size_t(29) * std::size_t(-(bufferStep >> 1) * 2) : 0);
        const auto* s16 = reinterpret_cast<const Vzt16u*>(src.data() + 1);
        auto* d16 = reinterpret_cast<Vzt16u*>(dst.data() + 1);
        ASSERT_EQ(vztiDemosaicAHD_16u_C1C3R(s16, {1, 1, w, h}, {W, H}, srcStep, d16, dstStep, vztiBayerBGGR,
                                            reinterpret_cast<Vzt16u*>(b0), bufferStep),
                  0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    std::uint16_t v;
                    std::memcpy(&v, &dst[1 + std::size_t(y) * dstStep + 6 * x + 2 * c], 2);
                    ASSERT_EQ(v, want.at(x, y, c)) << "bufferStep " << bufferStep << " " << x << "," << y;
                }
    }
}

}  // namespace
