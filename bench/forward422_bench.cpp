// RGB/BGR to 4:2:2 and 4:1:1 at 1920×1080, one frame per iteration; every
// export runs vector rows.
#include "bench_common.h"
#include "vztkl.h"

namespace {

using vzt::bench::Buffer;
using vzt::bench::kHeight;
using vzt::bench::kWidth;

using FnC2 = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
using FnP3 = VztStatus (*)(const Vzt8u*, int, Vzt8u* const[3], const int[3], VztiRegionSize);
using FnPC = VztStatus (*)(const Vzt8u* const[3], int, Vzt8u*, int, VztiRegionSize);

// pixelBytes must match the source layout of fn, 3 for C3 and 4 for AC4, since it sizes the source
// rows. The destination always takes 2 bytes per pixel: one luma and, on average, one chroma.
void packedToC2(benchmark::State& state, FnC2 fn, int pixelBytes) {
    Buffer src(kWidth * pixelBytes, kHeight), dst(2 * kWidth, kHeight);
    for (auto _ : state) {
        fn(src.data(), src.step, dst.data(), dst.step, {kWidth, kHeight});
        benchmark::ClobberMemory();
    }
    vzt::bench::setPixels(state, kWidth, kHeight, pixelBytes + 2);
}

// chromaDiv is the horizontal chroma reduction, 2 for 4:2:2 and 4 for 4:1:1. The chroma planes
// keep all 1080 rows, unlike 4:2:0.
void packedToP3(benchmark::State& state, FnP3 fn, int pixelBytes, int chromaDiv) {
    Buffer src(kWidth * pixelBytes, kHeight), y(kWidth, kHeight), cb(kWidth / chromaDiv, kHeight),
        cr(kWidth / chromaDiv, kHeight);
    Vzt8u* const planes[3] = {y.data(), cb.data(), cr.data()};
    // Steps can't be derived from the luma step: with chromaDiv 4 a chroma row is 480 bytes, but
    // alignment to 64 makes its step 512.
    const int steps[3] = {y.step, cb.step, cr.step};
    for (auto _ : state) {
        fn(src.data(), src.step, planes, steps, {kWidth, kHeight});
        benchmark::ClobberMemory();
    }
    // The 2.0 keeps the division in floating point. For 4:1:1 from three bytes it gives 3 + 1 +
    // 0.5 = 4.5, where the integer 2 / 4 would drop the chroma altogether.
    vzt::bench::setPixels(state, kWidth, kHeight, pixelBytes + 1 + 2.0 / chromaDiv);
}

void planarToC2(benchmark::State& state, FnPC fn) {
    // Separate seeds matter: with the same one, the three planes would hold identical bytes and
    // every pixel would be grey.
    Buffer r(kWidth, kHeight), g(kWidth, kHeight, 2), b(kWidth, kHeight, 3), dst(2 * kWidth, kHeight);
    const Vzt8u* const planes[3] = {r.data(), g.data(), b.data()};
    for (auto _ : state) {
        // One source step serves all three planes because they have the same width.
        fn(planes, r.step, dst.data(), dst.step, {kWidth, kHeight});
        benchmark::ClobberMemory();
    }
    // Three planes read at one byte each, plus 2 bytes written.
    vzt::bench::setPixels(state, kWidth, kHeight, 5);
}

// The second macro argument only labels the result, as in packedToC2/RGBToYCbCr422_8u_C3C2R; the
// values after it are passed to the function.
BENCHMARK_CAPTURE(packedToC2, RGBToYCbCr422_8u_C3C2R, vztiRGBToYCbCr422_8u_C3C2R, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToC2, RGBToYCrCb422_8u_C3C2R, vztiRGBToYCrCb422_8u_C3C2R, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToC2, BGRToYCbCr422_8u_C3C2R, vztiBGRToYCbCr422_8u_C3C2R, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToC2, BGRToYCbCr422_8u_AC4C2R, vztiBGRToYCbCr422_8u_AC4C2R, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToC2, BGRToCbYCr422_8u_AC4C2R, vztiBGRToCbYCr422_8u_AC4C2R, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToC2, BGRToCbYCr422_709HDTV_8u_C3C2R, vztiBGRToCbYCr422_709HDTV_8u_C3C2R, 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToC2, BGRToCbYCr422_709HDTV_8u_AC4C2R, vztiBGRToCbYCr422_709HDTV_8u_AC4C2R, 4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToC2, RGBToCbYCr422_8u_C3C2R, vztiRGBToCbYCr422_8u_C3C2R, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToC2, RGBToCbYCr422Gamma_8u_C3C2R, vztiRGBToCbYCr422Gamma_8u_C3C2R, 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToP3, BGRToYCbCr422_8u_C3P3R, vztiBGRToYCbCr422_8u_C3P3R, 3, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToP3, BGRToYCbCr422_8u_AC4P3R, vztiBGRToYCbCr422_8u_AC4P3R, 4, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToP3, RGBToYCbCr422_8u_C3P3R, vztiRGBToYCbCr422_8u_C3P3R, 3, 2)->Unit(benchmark::kMillisecond);
// Last two arguments: three-byte source pixels, chroma at a quarter of the width.
BENCHMARK_CAPTURE(packedToP3, BGRToYCbCr411_8u_C3P3R, vztiBGRToYCbCr411_8u_C3P3R, 3, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(packedToP3, BGRToYCbCr411_8u_AC4P3R, vztiBGRToYCbCr411_8u_AC4P3R, 4, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(planarToC2, RGBToYCbCr422_8u_P3C2R, vztiRGBToYCbCr422_8u_P3C2R)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(planarToC2, RGBToYCrCb422_8u_P3C2R, vztiRGBToYCrCb422_8u_P3C2R)->Unit(benchmark::kMillisecond);

}  // namespace
