// Four-byte same-layout conversions (byte 3 of each destination pixel left
// alone) and RGB to YUV with the alpha copied to a fourth plane, at
// 1920×1080, one frame per iteration.
#include "bench_common.h"
#include "vztkl.h"

namespace {

using vzt::bench::Buffer;
using vzt::bench::kHeight;
using vzt::bench::kWidth;

using FnAC4 = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);

// The export under test arrives through BENCHMARK_CAPTURE, so one body times each conversion that
// shares this signature.
void packedAC4(benchmark::State& state, FnAC4 fn) {
    Buffer src(4 * kWidth, kHeight), dst(4 * kWidth, kHeight, 2);
    for (auto _ : state) {
        fn(src.data(), src.step, dst.data(), dst.step, {kWidth, kHeight});
        benchmark::ClobberMemory();
    }
    // Counts whole four-byte pixels on both sides, 4 read plus 4 written, even though byte 3 of
    // the destination is left alone.
    vzt::bench::setPixels(state, kWidth, kHeight, 4 + 4);
}

void BM_RGBToYUV_8u_AC4P4R(benchmark::State& state) {
    Buffer src(4 * kWidth, kHeight), y(kWidth, kHeight), u(kWidth, kHeight), v(kWidth, kHeight), a(kWidth, kHeight);
    // The export takes one step for all four planes. Passing y.step works because the planes have
    // equal row widths: 1920 is already a multiple of 64, so each step is 1920.
    Vzt8u* const planes[4] = {y.data(), u.data(), v.data(), a.data()};
    for (auto _ : state) {
        vztiRGBToYUV_8u_AC4P4R(src.data(), src.step, planes, y.step, {kWidth, kHeight});
        benchmark::ClobberMemory();
    }
    // 4 source bytes plus one byte in each of the four planes.
    vzt::bench::setPixels(state, kWidth, kHeight, 4 + 4);
}

}  // namespace

BENCHMARK_CAPTURE(packedAC4, YCbCrToRGB_8u_AC4R, vztiYCbCrToRGB_8u_AC4R)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedAC4, RGBToYCbCr_8u_AC4R, vztiRGBToYCbCr_8u_AC4R)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedAC4, RGBToYUV_8u_AC4R, vztiRGBToYUV_8u_AC4R)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedAC4, YUVToRGB_8u_AC4R, vztiYUVToRGB_8u_AC4R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToYUV_8u_AC4P4R)->Unit(benchmark::kMillisecond);
