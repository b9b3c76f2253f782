// 4:2:2 and CbYCr 4:2:2 to RGB/BGR on 1920×1080 frames, one case per export.
#include "bench_common.h"
#include "vztkl.h"

namespace {

using namespace vzt::bench;

using FnC3 = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
using FnC4 = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize, Vzt8u);
using FnToPlanes = VztStatus (*)(const Vzt8u*, int, Vzt8u* const[3], int, VztiRegionSize);
using FnFromPlanes = VztStatus (*)(const Vzt8u* const[3], const int[3], Vzt8u*, int, VztiRegionSize);

// Times full-frame 4:2:2 conversions through three drivers, one for each memory layout: packed to
// packed, packed to planes, and planes to packed. The registrations at the end hand each export to
// its driver as a function pointer, so an export fits only where its signature matches. A driver
// allocates its buffers before the loop, which keeps allocation out of the measured time, then
// repeats one conversion on the same data. The last argument of setPixels is the bytes read plus
// written per pixel.
constexpr VztiRegionSize kFrame{kWidth, kHeight};

// One of c3 and c4 must be non-null. c3 wins if both are given, and c4 is called unchecked when c3
// is null.
void packedToPacked(benchmark::State& state, FnC3 c3, FnC4 c4) {
    const int n = c3 ? 3 : 4;
    Buffer src(2 * kWidth, kHeight), dst(n * kWidth, kHeight);
    for (auto _ : state) {
        const VztStatus st = c3 ? c3(src.data(), src.step, dst.data(), dst.step, kFrame)
                                : c4(src.data(), src.step, dst.data(), dst.step, kFrame, 255);
        // Keeps the status observable so the call cannot be dropped; the clobber below does the
        // same for the pixels written.
        benchmark::DoNotOptimize(st);
        benchmark::ClobberMemory();
    }
    // Two source bytes plus n destination bytes per pixel: 5 for three channels, 6 for four.
    setPixels(state, kWidth, kHeight, 2.0 + n);
}

void packedToPlanes(benchmark::State& state, FnToPlanes fn) {
    Buffer src(2 * kWidth, kHeight), r(kWidth, kHeight), g(kWidth, kHeight), b(kWidth, kHeight);
    Vzt8u* const planes[3] = {r.data(), g.data(), b.data()};
    for (auto _ : state) {
        // One step serves three planes, which works because r, g and b are built with the same
        // dimensions.
        benchmark::DoNotOptimize(fn(src.data(), src.step, planes, r.step, kFrame));
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 5.0);
}

void planesToPacked(benchmark::State& state, FnFromPlanes fn) {
    Buffer y(kWidth, kHeight), cb(kWidth / 2, kHeight, 2), cr(kWidth / 2, kHeight, 3), dst(3 * kWidth, kHeight);
    const Vzt8u* const planes[3] = {y.data(), cb.data(), cr.data()};
    // Chroma rows are half as long as luma rows, so each plane passes its own step.
    const int steps[3] = {y.step, cb.step, cr.step};
    for (auto _ : state) {
        benchmark::DoNotOptimize(fn(planes, steps, dst.data(), dst.step, kFrame));
        benchmark::ClobberMemory();
    }
    // Luma gives 1 byte, the two half-width chroma planes 0.5 each, and the output 3, hence 5.
    setPixels(state, kWidth, kHeight, 5.0);
}

// The export name is passed twice: first as the label in the benchmark's name, then as the
// function pointer.
#define VZT_BENCH_C3(f) BENCHMARK_CAPTURE(packedToPacked, f, f, nullptr)->Unit(benchmark::kMicrosecond)
#define VZT_BENCH_C4(f) BENCHMARK_CAPTURE(packedToPacked, f, nullptr, f)->Unit(benchmark::kMicrosecond)

VZT_BENCH_C3(vztiCbYCr422ToBGR_709HDTV_8u_C2C3R);
VZT_BENCH_C4(vztiCbYCr422ToBGR_709HDTV_8u_C2C4R);
VZT_BENCH_C4(vztiCbYCr422ToBGR_8u_C2C4R);
VZT_BENCH_C3(vztiCbYCr422ToRGB_8u_C2C3R);
VZT_BENCH_C3(vztiYCbCr422ToBGR_8u_C2C3R);
VZT_BENCH_C4(vztiYCbCr422ToBGR_8u_C2C4R);
VZT_BENCH_C3(vztiYCbCr422ToRGB_8u_C2C3R);
VZT_BENCH_C4(vztiYCbCr422ToRGB_8u_C2C4R);
VZT_BENCH_C3(vztiYCrCb422ToBGR_8u_C2C3R);
VZT_BENCH_C4(vztiYCrCb422ToBGR_8u_C2C4R);
VZT_BENCH_C3(vztiYCrCb422ToRGB_8u_C2C3R);
VZT_BENCH_C4(vztiYCrCb422ToRGB_8u_C2C4R);
BENCHMARK_CAPTURE(packedToPlanes, vztiYCbCr422ToRGB_8u_C2P3R, vztiYCbCr422ToRGB_8u_C2P3R)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(packedToPlanes, vztiYCrCb422ToRGB_8u_C2P3R, vztiYCrCb422ToRGB_8u_C2P3R)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(planesToPacked, vztiYCbCr422ToBGR_8u_P3C3R, vztiYCbCr422ToBGR_8u_P3C3R)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(planesToPacked, vztiYCbCr422ToRGB_8u_P3C3R, vztiYCbCr422ToRGB_8u_P3C3R)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
