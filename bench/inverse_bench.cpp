// Luma–chroma to RGB at 1920×1080, one thread.
#include "bench_common.h"
#include "vztkl.h"

namespace {

using vzt::bench::Buffer;
using vzt::bench::kHeight;
using vzt::bench::kWidth;

// Times single calls that turn luma and chroma frames into packed RGB or BGR, covering 4:2:0,
// 4:4:4 and 4:1:1 sources. Each benchmark sizes its planes for the subsampling, builds pointer and
// step arrays where the export takes them, and converts the same frame on each pass. Setup stays
// outside the loop, so only the conversion is timed. The final setPixels argument is a sum of
// source and destination bytes per pixel, and must change with the buffer shapes.
void BM_YCbCr420ToRGB_8u_P3C3R(benchmark::State& state) {
    // Chroma is halved both ways, to 960×540, so the source averages 1 + 2 · 1/4 = 1.5 bytes per
    // pixel.
    Buffer y(kWidth, kHeight, 1), cb(kWidth / 2, kHeight / 2, 2), cr(kWidth / 2, kHeight / 2, 3), d(3 * kWidth, kHeight);
    const Vzt8u* src[3] = {y.data(), cb.data(), cr.data()};
    const int steps[3] = {y.step, cb.step, cr.step};
    for (auto _ : state) {
        vztiYCbCr420ToRGB_8u_P3C3R(src, steps, d.data(), d.step, {kWidth, kHeight});
        benchmark::ClobberMemory();
    }
    vzt::bench::setPixels(state, kWidth, kHeight, 1.5 + 3);
}
BENCHMARK(BM_YCbCr420ToRGB_8u_P3C3R)->Unit(benchmark::kMillisecond);

void BM_YCbCr420ToRGB_8u_P2C3R(benchmark::State& state) {
    // The chroma plane interleaves both components: 960 pairs fill a row of kWidth bytes, over
    // half the rows.
    Buffer y(kWidth, kHeight, 1), c(kWidth, kHeight / 2, 2), d(3 * kWidth, kHeight);
    for (auto _ : state) {
        vztiYCbCr420ToRGB_8u_P2C3R(y.data(), y.step, c.data(), c.step, d.data(), d.step, {kWidth, kHeight});
        benchmark::ClobberMemory();
    }
    vzt::bench::setPixels(state, kWidth, kHeight, 1.5 + 3);
}
BENCHMARK(BM_YCbCr420ToRGB_8u_P2C3R)->Unit(benchmark::kMillisecond);

void BM_YCbCr420ToBGR_8u_P3C4R(benchmark::State& state) {
    Buffer y(kWidth, kHeight, 1), cb(kWidth / 2, kHeight / 2, 2), cr(kWidth / 2, kHeight / 2, 3), d(4 * kWidth, kHeight);
    const Vzt8u* src[3] = {y.data(), cb.data(), cr.data()};
    const int steps[3] = {y.step, cb.step, cr.step};
    for (auto _ : state) {
        vztiYCbCr420ToBGR_8u_P3C4R(src, steps, d.data(), d.step, {kWidth, kHeight}, 255);
        benchmark::ClobberMemory();
    }
    // The source still costs 1.5 bytes per pixel; the fourth output channel raises the total from
    // 4.5 to 5.5.
    vzt::bench::setPixels(state, kWidth, kHeight, 1.5 + 4);
}
BENCHMARK(BM_YCbCr420ToBGR_8u_P3C4R)->Unit(benchmark::kMillisecond);

void BM_YCbCrToRGB_8u_C3R(benchmark::State& state) {
    Buffer s(3 * kWidth, kHeight, 1), d(3 * kWidth, kHeight);
    for (auto _ : state) {
        vztiYCbCrToRGB_8u_C3R(s.data(), s.step, d.data(), d.step, {kWidth, kHeight});
        benchmark::ClobberMemory();
    }
    vzt::bench::setPixels(state, kWidth, kHeight, 3 + 3);
}
BENCHMARK(BM_YCbCrToRGB_8u_C3R)->Unit(benchmark::kMillisecond);

void BM_YCbCrToBGR_8u_P3C4R(benchmark::State& state) {
    // Without subsampling the three planes have equal dimensions, which is why y.step alone can
    // describe them in the call below.
    Buffer y(kWidth, kHeight, 1), cb(kWidth, kHeight, 2), cr(kWidth, kHeight, 3), d(4 * kWidth, kHeight);
    const Vzt8u* src[3] = {y.data(), cb.data(), cr.data()};
    for (auto _ : state) {
        vztiYCbCrToBGR_8u_P3C4R(src, y.step, d.data(), d.step, {kWidth, kHeight}, 255);
        benchmark::ClobberMemory();
    }
    vzt::bench::setPixels(state, kWidth, kHeight, 3 + 4);
}
BENCHMARK(BM_YCbCrToBGR_8u_P3C4R)->Unit(benchmark::kMillisecond);

void BM_YCbCr411ToBGR_8u_P3C3R(benchmark::State& state) {
    // Chroma is a quarter of the width but full height, 480×1080.
    Buffer y(kWidth, kHeight, 1), cb(kWidth / 4, kHeight, 2), cr(kWidth / 4, kHeight, 3), d(3 * kWidth, kHeight);
    const Vzt8u* src[3] = {y.data(), cb.data(), cr.data()};
    const int steps[3] = {y.step, cb.step, cr.step};
    for (auto _ : state) {
        vztiYCbCr411ToBGR_8u_P3C3R(src, steps, d.data(), d.step, {kWidth, kHeight});
        benchmark::ClobberMemory();
    }
    // 1 + 2 · 1/4 gives 1.5 source bytes, the same as 4:2:0 although the chroma planes are shaped
    // differently.
    vzt::bench::setPixels(state, kWidth, kHeight, 1.5 + 3);
}
BENCHMARK(BM_YCbCr411ToBGR_8u_P3C3R)->Unit(benchmark::kMillisecond);

}  // namespace
