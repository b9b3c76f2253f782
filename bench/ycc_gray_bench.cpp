// Gray and Photo YCC, 8-bit, at 1920×1080 on one thread, beside OpenCV's
// cvtColor RGB2GRAY, libyuv's RAWToJ400 (RGB bytes in memory order to
// full-range luma) and memcpy of the same bytes: half of what a conversion
// reads plus writes, copied once.
#include <cstring>

#include "bench_common.h"
#include "vztkl.h"

#if defined(VZT_BENCH_LIBYUV)
#include <libyuv.h>
#endif

namespace {

using namespace vzt::bench;

using PackedFn8u = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);

void runGray(benchmark::State& state, PackedFn8u fn, int srcBytes) {
    Buffer src(kWidth * srcBytes, kHeight), dst(kWidth, kHeight, 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fn(src.data(), src.step, dst.data(), dst.step, {kWidth, kHeight}));
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, srcBytes + 1.0);
}

void BM_RGBToGray_8u_C3C1R(benchmark::State& s) { runGray(s, vztiRGBToGray_8u_C3C1R, 3); }
void BM_RGBToGray_8u_AC4C1R(benchmark::State& s) { runGray(s, vztiRGBToGray_8u_AC4C1R, 4); }
// Caller weights within int16 in Q15, and a weight of 1.0 (Q15 32768), which
// takes the vector path with the wrapped-weight correction.
void BM_ColorToGray_8u_C3C1R(benchmark::State& s) {
    static const Vzt32f k[3] = {0.2126f, 0.7152f, 0.0722f};
    runGray(s, [](const Vzt8u* a, int as, Vzt8u* b, int bs, VztiRegionSize r) {
        return vztiColorToGray_8u_C3C1R(a, as, b, bs, r, k);
    }, 3);
}
void BM_ColorToGray_8u_C3C1R_WeightOne(benchmark::State& s) {
    static const Vzt32f k[3] = {1.0f, 0.0f, 0.0f};
    runGray(s, [](const Vzt8u* a, int as, Vzt8u* b, int bs, VztiRegionSize r) {
        return vztiColorToGray_8u_C3C1R(a, as, b, bs, r, k);
    }, 3);
}
BENCHMARK(BM_RGBToGray_8u_C3C1R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToGray_8u_AC4C1R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColorToGray_8u_C3C1R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColorToGray_8u_C3C1R_WeightOne)->Unit(benchmark::kMillisecond);

void runYcc(benchmark::State& state, PackedFn8u fn, int bytes) {
    Buffer src(kWidth * bytes, kHeight), dst(kWidth * bytes, kHeight, 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fn(src.data(), src.step, dst.data(), dst.step, {kWidth, kHeight}));
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 2.0 * bytes);
}
void BM_RGBToYCC_8u_C3R(benchmark::State& s) { runYcc(s, vztiRGBToYCC_8u_C3R, 3); }
void BM_YCCToRGB_8u_C3R(benchmark::State& s) { runYcc(s, vztiYCCToRGB_8u_C3R, 3); }
BENCHMARK(BM_RGBToYCC_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YCCToRGB_8u_C3R)->Unit(benchmark::kMillisecond);

// memcpy of half the bytes read plus written: (3 + 1) / 2 per pixel for C3 gray.
void memcpyBytes(benchmark::State& state, double bytesPerPixel) {
    const std::size_t n = static_cast<std::size_t>(bytesPerPixel * kWidth * kHeight);
    std::vector<std::uint8_t> src(n, 1), dst(n);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 2.0 * bytesPerPixel);
}
void BM_Memcpy_RGBToGray_8u_C3C1R(benchmark::State& s) { memcpyBytes(s, 2.0); }
void BM_Memcpy_RGBToYCC_8u_C3R(benchmark::State& s) { memcpyBytes(s, 3.0); }
BENCHMARK(BM_Memcpy_RGBToGray_8u_C3C1R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy_RGBToYCC_8u_C3R)->Unit(benchmark::kMillisecond);

#if defined(VZT_BENCH_OPENCV)
// Beside vztiRGBToGray_8u_C3C1R (OpenCV rounds its own Q14 weights).
void BM_OpenCV_RGBToGray(benchmark::State& state) {
    singleThreadedComparators();
    cv::Mat src(kHeight, kWidth, CV_8UC3), dst(kHeight, kWidth, CV_8UC1);
    cv::randu(src, cv::Scalar::all(0), cv::Scalar::all(255));
    for (auto _ : state) {
        cv::cvtColor(src, dst, cv::COLOR_RGB2GRAY);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 4.0);
}
BENCHMARK(BM_OpenCV_RGBToGray)->Unit(benchmark::kMillisecond);
#endif

#if defined(VZT_BENCH_LIBYUV)
// Beside vztiRGBToGray_8u_C3C1R: RAW is R, G, B in memory order; J400 is
// full-range BT.601 luma.
void BM_libyuv_RAWToJ400(benchmark::State& state) {
    Buffer src(kWidth * 3, kHeight), dst(kWidth, kHeight, 2);
    for (auto _ : state) {
        libyuv::RAWToJ400(src.data(), src.step, dst.data(), dst.step, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 4.0);
}
BENCHMARK(BM_libyuv_RAWToJ400)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
