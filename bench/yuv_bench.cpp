// Analog YUV conversions at 1920×1080.
#include "bench_common.h"
#include "vztkl.h"

namespace {

using vzt::bench::Buffer;
using vzt::bench::kHeight;
using vzt::bench::kWidth;

// Each conversion below gets this region, so the timings compare the same 1920 × 1080 = 2,073,600
// pixels.
constexpr VztiRegionSize kFrame{kWidth, kHeight};

// Y plane and two chroma planes of the given chroma width and height.
struct Yuv {
    // Luma is full size whatever the arguments; callers pass half width and half height for 4:2:0
    // (960×540), or half width and full height for 4:2:2 (960×1080).
    Yuv(int cw, int ch) : y(kWidth, kHeight, 2), u(cw, ch, 3), v(cw, ch, 4) {}
    // Must stay declared ahead of planes and steps: members initialise in declaration order, and
    // both arrays read these buffers.
    Buffer y, u, v;
    // Raw pointers into this object's own buffers, valid only while it lives.
    Vzt8u* planes[3] = {y.data(), u.data(), v.data()};
    // One step per plane, because the chroma rows are narrower than the luma rows.
    int steps[3] = {y.step, u.step, v.step};
};

// Buffers are set up before the loop, so their allocation stays out of the timing; DoNotOptimize
// on the returned status keeps the call from being discarded.
void BM_RGBToYUV420_C3P3R(benchmark::State& state) {
    Buffer rgb(3 * kWidth, kHeight);
    Yuv yuv(kWidth / 2, kHeight / 2);
    for (auto _ : state) benchmark::DoNotOptimize(vztiRGBToYUV420_8u_C3P3R(rgb.data(), rgb.step, yuv.planes, yuv.steps, kFrame));
    // Bytes read plus written per pixel: 3 of RGB in, then 1 luma and two quarter-size chroma
    // samples out, 1 + 2 × 0.25 = 1.5.
    vzt::bench::setPixels(state, kWidth, kHeight, 3 + 1.5);
}
BENCHMARK(BM_RGBToYUV420_C3P3R)->Unit(benchmark::kMillisecond);

void BM_RGBToYUV420_C3P3(benchmark::State& state) {
    // The whole-image form takes no steps, so each output plane is allocated as one long row,
    // leaving no gap between image rows: 2,073,600 bytes of luma and 518,400 for each chroma
    // plane.
    Buffer rgb(3 * kWidth, kHeight), y(kWidth * kHeight, 1), u(kWidth * kHeight / 4, 1), v(kWidth * kHeight / 4, 1);
    Vzt8u* const planes[3] = {y.data(), u.data(), v.data()};
    for (auto _ : state) benchmark::DoNotOptimize(vztiRGBToYUV420_8u_C3P3(rgb.data(), planes, kFrame));
    vzt::bench::setPixels(state, kWidth, kHeight, 3 + 1.5);
}
BENCHMARK(BM_RGBToYUV420_C3P3)->Unit(benchmark::kMillisecond);

void BM_YUV420ToRGB_P3C3R(benchmark::State& state) {
    Buffer rgb(3 * kWidth, kHeight);
    Yuv yuv(kWidth / 2, kHeight / 2);
    // Read-only pointers to the same planes; no pixels are copied.
    const Vzt8u* const planes[3] = {yuv.planes[0], yuv.planes[1], yuv.planes[2]};
    for (auto _ : state) benchmark::DoNotOptimize(vztiYUV420ToRGB_8u_P3C3R(planes, yuv.steps, rgb.data(), rgb.step, kFrame));
    vzt::bench::setPixels(state, kWidth, kHeight, 1.5 + 3);
}
BENCHMARK(BM_YUV420ToRGB_P3C3R)->Unit(benchmark::kMillisecond);

void BM_YUV420ToRGB_P3R(benchmark::State& state) {
    Buffer r(kWidth, kHeight), g(kWidth, kHeight), b(kWidth, kHeight);
    Yuv yuv(kWidth / 2, kHeight / 2);
    const Vzt8u* const planes[3] = {yuv.planes[0], yuv.planes[1], yuv.planes[2]};
    Vzt8u* const dst[3] = {r.data(), g.data(), b.data()};
    // The source takes a step per plane but the destination takes a single one, so r, g and b must
    // share one size for r.step to fit them all.
    for (auto _ : state) benchmark::DoNotOptimize(vztiYUV420ToRGB_8u_P3R(planes, yuv.steps, dst, r.step, kFrame));
    vzt::bench::setPixels(state, kWidth, kHeight, 1.5 + 3);
}
BENCHMARK(BM_YUV420ToRGB_P3R)->Unit(benchmark::kMillisecond);

// 4:2:2 and 4:4:4 rows.
void BM_RGBToYUV422_C3P3R(benchmark::State& state) {
    Buffer rgb(3 * kWidth, kHeight);
    // 4:2:2 halves chroma across only, so the chroma planes keep the full height.
    Yuv yuv(kWidth / 2, kHeight);
    for (auto _ : state) benchmark::DoNotOptimize(vztiRGBToYUV422_8u_C3P3R(rgb.data(), rgb.step, yuv.planes, yuv.steps, kFrame));
    // Written bytes per pixel: 1 luma + 2 × 0.5 chroma = 2.
    vzt::bench::setPixels(state, kWidth, kHeight, 3 + 2);
}
BENCHMARK(BM_RGBToYUV422_C3P3R)->Unit(benchmark::kMillisecond);

void BM_YUVToRGB_C3R(benchmark::State& state) {
    Buffer src(3 * kWidth, kHeight), dst(3 * kWidth, kHeight);
    for (auto _ : state) benchmark::DoNotOptimize(vztiYUVToRGB_8u_C3R(src.data(), src.step, dst.data(), dst.step, kFrame));
    vzt::bench::setPixels(state, kWidth, kHeight, 6);
}
BENCHMARK(BM_YUVToRGB_C3R)->Unit(benchmark::kMillisecond);

void BM_RGBToYUV422_C3C2R(benchmark::State& state) {
    // Packed 4:2:2 spends four bytes on two pixels, two luma plus one shared chroma pair, hence 2
    // * kWidth per row.
    Buffer rgb(3 * kWidth, kHeight), yuv(2 * kWidth, kHeight);
    for (auto _ : state) benchmark::DoNotOptimize(vztiRGBToYUV422_8u_C3C2R(rgb.data(), rgb.step, yuv.data(), yuv.step, kFrame));
    vzt::bench::setPixels(state, kWidth, kHeight, 3 + 2);
}
BENCHMARK(BM_RGBToYUV422_C3C2R)->Unit(benchmark::kMillisecond);

void BM_RGBToYUV422_P3R(benchmark::State& state) {
    Buffer r(kWidth, kHeight), g(kWidth, kHeight), b(kWidth, kHeight);
    const Vzt8u* const src[3] = {r.data(), g.data(), b.data()};
    Yuv yuv(kWidth / 2, kHeight);
    // Here the single step is on the source side, shared by three equal planes, while the output
    // needs yuv.steps.
    for (auto _ : state) benchmark::DoNotOptimize(vztiRGBToYUV422_8u_P3R(src, r.step, yuv.planes, yuv.steps, kFrame));
    vzt::bench::setPixels(state, kWidth, kHeight, 3 + 2);
}
BENCHMARK(BM_RGBToYUV422_P3R)->Unit(benchmark::kMillisecond);

void BM_RGBToYUV_C3R(benchmark::State& state) {
    Buffer src(3 * kWidth, kHeight), dst(3 * kWidth, kHeight);
    for (auto _ : state) benchmark::DoNotOptimize(vztiRGBToYUV_8u_C3R(src.data(), src.step, dst.data(), dst.step, kFrame));
    vzt::bench::setPixels(state, kWidth, kHeight, 6);
}
BENCHMARK(BM_RGBToYUV_C3R)->Unit(benchmark::kMillisecond);

void BM_YUV422ToRGB_P3C3R(benchmark::State& state) {
    Buffer rgb(3 * kWidth, kHeight);
    Yuv yuv(kWidth / 2, kHeight);
    const Vzt8u* const planes[3] = {yuv.planes[0], yuv.planes[1], yuv.planes[2]};
    for (auto _ : state) benchmark::DoNotOptimize(vztiYUV422ToRGB_8u_P3C3R(planes, yuv.steps, rgb.data(), rgb.step, kFrame));
    // The 4:2:2 side is now what is read: 2 bytes in, 3 out.
    vzt::bench::setPixels(state, kWidth, kHeight, 2 + 3);
}
BENCHMARK(BM_YUV422ToRGB_P3C3R)->Unit(benchmark::kMillisecond);

void BM_YUV422ToRGB_C2C3R(benchmark::State& state) {
    Buffer src(2 * kWidth, kHeight), dst(3 * kWidth, kHeight);
    for (auto _ : state) benchmark::DoNotOptimize(vztiYUV422ToRGB_8u_C2C3R(src.data(), src.step, dst.data(), dst.step, kFrame));
    vzt::bench::setPixels(state, kWidth, kHeight, 2 + 3);
}
BENCHMARK(BM_YUV422ToRGB_C2C3R)->Unit(benchmark::kMillisecond);

void BM_YUVToRGB_P3C3R(benchmark::State& state) {
    Buffer y(kWidth, kHeight), u(kWidth, kHeight), v(kWidth, kHeight), dst(3 * kWidth, kHeight);
    const Vzt8u* const src[3] = {y.data(), u.data(), v.data()};
    // Without subsampling the three planes are equal in size, so y.step serves them all and the
    // Yuv helper isn't needed.
    for (auto _ : state) benchmark::DoNotOptimize(vztiYUVToRGB_8u_P3C3R(src, y.step, dst.data(), dst.step, kFrame));
    vzt::bench::setPixels(state, kWidth, kHeight, 6);
}
BENCHMARK(BM_YUVToRGB_P3C3R)->Unit(benchmark::kMillisecond);

}  // namespace
