// RGB/BGR to YCbCr 4:2:0 and 4:4:4 at 1920×1080, through the library.
#include "bench_common.h"
#include "vztkl.h"

namespace {

using vzt::bench::Buffer;
using vzt::bench::kHeight;
using vzt::bench::kWidth;

using P3Fn = VztStatus (*)(const Vzt8u*, int, Vzt8u* const[3], const int[3], VztiRegionSize);
using P2Fn = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, Vzt8u*, int, VztiRegionSize);

// bytes is the source pixel size and must agree with the layout fn reads: with 3 for a four-byte
// export, the source rows would be too short and the call would read beyond them.
void runP3(benchmark::State& state, P3Fn fn, int bytes) {
    Buffer src(kWidth * bytes, kHeight), y(kWidth, kHeight), cb(kWidth / 2, kHeight / 2), cr(kWidth / 2, kHeight / 2);
    Vzt8u* const planes[3] = {y.data(), cb.data(), cr.data()};
    // Each plane needs its own step because the chroma rows are half as wide: 1920 for luma, 960
    // for Cb and Cr.
    const int steps[3] = {y.step, cb.step, cr.step};
    // Consuming the returned status keeps the call from being treated as unused.
    for (auto _ : state) benchmark::DoNotOptimize(fn(src.data(), src.step, planes, steps, {kWidth, kHeight}));
    // 4:2:0 output takes 1 luma byte plus two quarter-size planes, 1.5 per pixel, so the total is
    // 4.5 for three-byte sources and 5.5 for four-byte ones.
    vzt::bench::setPixels(state, kWidth, kHeight, bytes + 1.5);
}

void runP2(benchmark::State& state, P2Fn fn, int bytes) {
    // Cb and Cr share one plane: 960 pairs fill 1920 bytes per row, over half the rows.
    Buffer src(kWidth * bytes, kHeight), y(kWidth, kHeight), c(kWidth, kHeight / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(fn(src.data(), src.step, y.data(), y.step, c.data(), c.step, {kWidth, kHeight}));
    vzt::bench::setPixels(state, kWidth, kHeight, bytes + 1.5);
}

void BM_RGBToYCbCr420_8u_C3P3R(benchmark::State& s) { runP3(s, vztiRGBToYCbCr420_8u_C3P3R, 3); }
void BM_BGRToYCbCr420_8u_AC4P3R(benchmark::State& s) { runP3(s, vztiBGRToYCbCr420_8u_AC4P3R, 4); }
void BM_BGRToYCbCr420_709HDTV_8u_AC4P3R(benchmark::State& s) { runP3(s, vztiBGRToYCbCr420_709HDTV_8u_AC4P3R, 4); }
void BM_BGRToYCbCr420_709CSC_8u_C3P2R(benchmark::State& s) { runP2(s, vztiBGRToYCbCr420_709CSC_8u_C3P2R, 3); }
void BM_BGRToYCbCr420_8u_C3P2R(benchmark::State& s) { runP2(s, vztiBGRToYCbCr420_8u_C3P2R, 3); }
void BM_RGBToYCbCr420_8u_C4P2R(benchmark::State& s) { runP2(s, vztiRGBToYCbCr420_8u_C4P2R, 4); }

void BM_RGBToYCbCr420_HDTV709r6_8u_C3P2R_L(benchmark::State& state) {
    Buffer src(kWidth * 3, kHeight), y(kWidth, kHeight), c(kWidth, kHeight / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(vztiRGBToYCbCr420_HDTV709r6_8u_C3P2R_L(src.data(), src.step, y.data(), y.step,
                                                                        c.data(), c.step, {kWidth, kHeight}));
    // 3 source bytes plus 1.5 for the luma and interleaved chroma planes.
    vzt::bench::setPixels(state, kWidth, kHeight, 4.5);
}

void BM_RGBToYCbCr_8u_C3P3R(benchmark::State& state) {
    // No subsampling here, so the chroma planes are full size and the single y.step passed below
    // is valid for all three.
    Buffer src(kWidth * 3, kHeight), y(kWidth, kHeight), cb(kWidth, kHeight), cr(kWidth, kHeight);
    Vzt8u* const planes[3] = {y.data(), cb.data(), cr.data()};
    for (auto _ : state)
        benchmark::DoNotOptimize(vztiRGBToYCbCr_8u_C3P3R(src.data(), src.step, planes, y.step, {kWidth, kHeight}));
    // 3 bytes read and one written to each of three planes.
    vzt::bench::setPixels(state, kWidth, kHeight, 6);
}

void BM_RGBToYCbCr_8u_C3R(benchmark::State& state) {
    // Packed 4:4:4 output has the same row size as the source, again 6 bytes per pixel in total.
    Buffer src(kWidth * 3, kHeight), dst(kWidth * 3, kHeight);
    for (auto _ : state)
        benchmark::DoNotOptimize(vztiRGBToYCbCr_8u_C3R(src.data(), src.step, dst.data(), dst.step, {kWidth, kHeight}));
    vzt::bench::setPixels(state, kWidth, kHeight, 6);
}

BENCHMARK(BM_RGBToYCbCr420_8u_C3P3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BGRToYCbCr420_8u_AC4P3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BGRToYCbCr420_709HDTV_8u_AC4P3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BGRToYCbCr420_709CSC_8u_C3P2R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BGRToYCbCr420_8u_C3P2R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToYCbCr420_8u_C4P2R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToYCbCr420_HDTV709r6_8u_C3P2R_L)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToYCbCr_8u_C3P3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToYCbCr_8u_C3R)->Unit(benchmark::kMillisecond);

}  // namespace
