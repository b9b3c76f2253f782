// Filtered 4:2:0 to 4:2:2 and chroma resampling at 1920×1080, each beside
// memcpy of the bytes it reads and writes.
#include <cstring>

#include "bench_common.h"
#include "vztkl.h"

namespace {

using vzt::bench::Buffer;
using vzt::bench::kHeight;
using vzt::bench::kWidth;

// Times chroma resampling between planar, two-plane and packed layouts, with plain copies as a
// lower bound. Conversions on three planes take their pointer and step arrays from Planes3, while
// the others pass single buffers directly. The copies go through memcpyBytes, whose length is half
// the conversion's total traffic, because a copy reads and writes each byte. Keep these lengths in
// line with the setPixels figures, or the comparison stops being like for like.
constexpr VztiRegionSize kFrame{kWidth, kHeight};

// Holds pointers into its own buffers; a copy would carry over the old addresses, so construct it
// in place.
struct Planes3 {
    Planes3(int cw, int ch) : y(kWidth, kHeight, 2), c1(cw, ch, 3), c2(cw, ch, 4) {}
    Buffer y, c1, c2;
    // Members initialise in declaration order, so the buffers must stay declared above these
    // arrays that read them.
    Vzt8u* planes[3] = {y.data(), c1.data(), c2.data()};
    int steps[3] = {y.step, c1.step, c2.step};
};

// memcpy of `bytes` bytes, the floor for a conversion that moves as much.
void memcpyBytes(benchmark::State& state, std::size_t bytes) {
    // A single row holds the whole block, so no step enters the copy.
    Buffer src(static_cast<int>(bytes), 1), dst(static_cast<int>(bytes), 1);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::ClobberMemory();
    }
    // Counts each byte twice, as read and as written: 3,628,800 bytes over 2,073,600 pixels gives
    // 3.5.
    vzt::bench::setPixels(state, kWidth, kHeight, 2.0 * bytes / (double(kWidth) * kHeight));
}

constexpr std::size_t kLuma = std::size_t(kWidth) * kHeight;

void BM_YCbCr420ToYCbCr422_Filter_P3R(benchmark::State& state) {
    // Both sides have chroma 960 wide; only its height changes, from 540 to 1080 rows.
    Planes3 src(kWidth / 2, kHeight / 2), dst(kWidth / 2, kHeight);
    for (auto _ : state)
        benchmark::DoNotOptimize(vztiYCbCr420ToYCbCr422_Filter_8u_P3R(src.planes, src.steps, dst.planes, dst.steps, kFrame));
    vzt::bench::setPixels(state, kWidth, kHeight, 1.5 + 2.0);
}
BENCHMARK(BM_YCbCr420ToYCbCr422_Filter_P3R)->Unit(benchmark::kMillisecond);

// Source 4:2:0 plus destination 4:2:2 bytes, read and written once each.
void BM_Memcpy_YCbCr420ToYCbCr422(benchmark::State& state) { memcpyBytes(state, kLuma * 7 / 4); }
BENCHMARK(BM_Memcpy_YCbCr420ToYCbCr422)->Unit(benchmark::kMillisecond);

void BM_YCbCr1620To420_P3R(benchmark::State& state) {
    // Source chroma is 480×270, a quarter each way, and doubles in both directions to 960×540.
    Planes3 src(kWidth / 4, kHeight / 4), dst(kWidth / 2, kHeight / 2);
    const VztiRegionSize roi{kWidth, kHeight};  // 1080 = 4 · 270
    for (auto _ : state)
        benchmark::DoNotOptimize(vztiYCbCr1620To420_8u_P3R(src.planes, src.steps, dst.planes, dst.steps, roi));
    vzt::bench::setPixels(state, kWidth, kHeight, 1.125 + 1.5);
}
BENCHMARK(BM_YCbCr1620To420_P3R)->Unit(benchmark::kMillisecond);

// Half of 1.125 + 1.5 = 2.625 is 21/16, so 2,721,600 bytes are copied.
void BM_Memcpy_YCbCr1620To420(benchmark::State& state) { memcpyBytes(state, kLuma * 21 / 16); }
BENCHMARK(BM_Memcpy_YCbCr1620To420)->Unit(benchmark::kMillisecond);

void BM_YCbCr420ToYCrCb420_Filter_P2P3R(benchmark::State& state) {
    Buffer y(kWidth, kHeight, 2), c(kWidth, kHeight / 2, 3);
    Planes3 dst(kWidth / 2, kHeight / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R(y.data(), y.step, c.data(), c.step, dst.planes,
                                                                        dst.steps, kFrame, sliceWhole));
    vzt::bench::setPixels(state, kWidth, kHeight, 3.0);
}
BENCHMARK(BM_YCbCr420ToYCrCb420_Filter_P2P3R)->Unit(benchmark::kMillisecond);

void BM_YCbCr420ToYCbCr422_Filter_P2C2R(benchmark::State& state) {
    Buffer y(kWidth, kHeight, 2), c(kWidth, kHeight / 2, 3), dst(2 * kWidth, kHeight, 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(vztiYCbCr420ToYCbCr422_Filter_8u_P2C2R(y.data(), y.step, c.data(), c.step, dst.data(),
                                                                        dst.step, kFrame, sliceWhole));
    // 1.5 bytes read and 2 written, the same traffic as the three-plane 4:2:2 case above.
    vzt::bench::setPixels(state, kWidth, kHeight, 3.5);
}
BENCHMARK(BM_YCbCr420ToYCbCr422_Filter_P2C2R)->Unit(benchmark::kMillisecond);

}  // namespace
