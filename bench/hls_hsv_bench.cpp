// RGB ⇄ HSV and HLS, 8-bit packed, at 1920×1080 on one thread, beside
// OpenCV's cvtColor of the same conversions and memcpy of the same bytes
// (a 3-byte frame read and a 3-byte frame written).
#include <cstring>

#include "bench_common.h"
#include "vztkl.h"

namespace {

using namespace vzt::bench;

using PackedFn8u = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);

void runPacked(benchmark::State& state, PackedFn8u fn, int bytesPerPixel) {
    Buffer src(kWidth * bytesPerPixel, kHeight), dst(kWidth * bytesPerPixel, kHeight, 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fn(src.data(), src.step, dst.data(), dst.step, {kWidth, kHeight}));
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 2.0 * bytesPerPixel);
}

void BM_RGBToHSV_8u_C3R(benchmark::State& s) { runPacked(s, vztiRGBToHSV_8u_C3R, 3); }
void BM_RGBToHSV_8u_AC4R(benchmark::State& s) { runPacked(s, vztiRGBToHSV_8u_AC4R, 4); }
void BM_HSVToRGB_8u_C3R(benchmark::State& s) { runPacked(s, vztiHSVToRGB_8u_C3R, 3); }
void BM_RGBToHLS_8u_C3R(benchmark::State& s) { runPacked(s, vztiRGBToHLS_8u_C3R, 3); }
void BM_RGBToHLS_8u_AC4R(benchmark::State& s) { runPacked(s, vztiRGBToHLS_8u_AC4R, 4); }
void BM_HLSToRGB_8u_C3R(benchmark::State& s) { runPacked(s, vztiHLSToRGB_8u_C3R, 3); }
BENCHMARK(BM_RGBToHSV_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToHSV_8u_AC4R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HSVToRGB_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToHLS_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToHLS_8u_AC4R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HLSToRGB_8u_C3R)->Unit(benchmark::kMillisecond);

// BGR family: three-byte pixels to three planes (the same bytes in and out
// as the packed rows).
void BM_BGRToHLS_8u_C3P3R(benchmark::State& state) {
    Buffer src(kWidth * 3, kHeight), h(kWidth, kHeight, 2), l(kWidth, kHeight, 3), s(kWidth, kHeight, 4);
    Vzt8u* const planes[3] = {h.data(), l.data(), s.data()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(vztiBGRToHLS_8u_C3P3R(src.data(), src.step, planes, h.step, {kWidth, kHeight}));
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 6.0);
}
BENCHMARK(BM_BGRToHLS_8u_C3P3R)->Unit(benchmark::kMillisecond);

void BM_Memcpy_RGBToHSV_8u_C3R(benchmark::State& state) {
    Buffer src(kWidth * 3, kHeight), dst(kWidth * 3, kHeight, 2);
    const std::size_t n = static_cast<std::size_t>(src.step) * kHeight;
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 6.0);
}
BENCHMARK(BM_Memcpy_RGBToHSV_8u_C3R)->Unit(benchmark::kMillisecond);

#if defined(VZT_BENCH_OPENCV)

void runCvt(benchmark::State& state, int code) { vzt::bench::runCvtColorC3(state, code); }
// Beside vztiRGBToHSV_8u_C3R (OpenCV's hue is on 0..179, ours on 0..255).
void BM_OpenCV_RGBToHSV(benchmark::State& s) { runCvt(s, cv::COLOR_RGB2HSV); }
// Beside vztiRGBToHLS_8u_C3R.
void BM_OpenCV_RGBToHLS(benchmark::State& s) { runCvt(s, cv::COLOR_RGB2HLS); }
// Beside vztiHSVToRGB_8u_C3R and vztiHLSToRGB_8u_C3R.
void BM_OpenCV_HSVToRGB(benchmark::State& s) { runCvt(s, cv::COLOR_HSV2RGB); }
void BM_OpenCV_HLSToRGB(benchmark::State& s) { runCvt(s, cv::COLOR_HLS2RGB); }
// Beside vztiBGRToHLS_8u_C3P3R (packed output: hue on 0..179).
void BM_OpenCV_BGRToHLS(benchmark::State& s) { runCvt(s, cv::COLOR_BGR2HLS); }
BENCHMARK(BM_OpenCV_RGBToHSV)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_RGBToHLS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_HSVToRGB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_HLSToRGB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_BGRToHLS)->Unit(benchmark::kMillisecond);

#endif  // VZT_BENCH_OPENCV

}  // namespace
