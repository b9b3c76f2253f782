// CIE conversions of 8-bit RGB frames (1920×1080, one thread): ours beside
// OpenCV's cvtColor of the same frame and memcpy of the same bytes. OpenCV's
// Lab and LUV apply the sRGB transfer curve first and round their own way,
// so only the work, not the bits, is comparable.
#include <cstring>

#include "bench_common.h"
#include "vztkl.h"

namespace {

using namespace vzt::bench;

using Fn8u = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);

void runOurs(benchmark::State& state, Fn8u f) {
    Buffer src(3 * kWidth, kHeight, 3), dst(3 * kWidth, kHeight, 4);
    for (auto _ : state) {
        f(src.data(), src.step, dst.data(), dst.step, {kWidth, kHeight});
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 6.0);
}

void BM_RGBToXYZ_8u_C3R(benchmark::State& s) { runOurs(s, vztiRGBToXYZ_8u_C3R); }
void BM_XYZToRGB_8u_C3R(benchmark::State& s) { runOurs(s, vztiXYZToRGB_8u_C3R); }
void BM_RGBToLUV_8u_C3R(benchmark::State& s) { runOurs(s, vztiRGBToLUV_8u_C3R); }
void BM_LUVToRGB_8u_C3R(benchmark::State& s) { runOurs(s, vztiLUVToRGB_8u_C3R); }
void BM_RGBToLab_8u_C3R(benchmark::State& s) { runOurs(s, vztiRGBToLab_8u_C3R); }
void BM_LabToRGB_8u_C3R(benchmark::State& s) { runOurs(s, vztiLabToRGB_8u_C3R); }
BENCHMARK(BM_RGBToXYZ_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XYZToRGB_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToLUV_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LUVToRGB_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToLab_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabToRGB_8u_C3R)->Unit(benchmark::kMillisecond);

// memcpy of the bytes one conversion reads and writes (3 in + 3 out per pixel).
void BM_CieMemcpyFloor(benchmark::State& state) {
    Buffer src(3 * kWidth, kHeight), dst(3 * kWidth, kHeight);
    const std::size_t n = static_cast<std::size_t>(src.step) * kHeight;
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 6.0);
}
BENCHMARK(BM_CieMemcpyFloor)->Unit(benchmark::kMillisecond);

#if defined(VZT_BENCH_OPENCV)

void runOpenCV(benchmark::State& state, int code) { vzt::bench::runCvtColorC3(state, code); }
void BM_OpenCV_RGB2XYZ(benchmark::State& s) { runOpenCV(s, cv::COLOR_RGB2XYZ); }
void BM_OpenCV_RGB2Luv(benchmark::State& s) { runOpenCV(s, cv::COLOR_RGB2Luv); }
void BM_OpenCV_RGB2Lab(benchmark::State& s) { runOpenCV(s, cv::COLOR_RGB2Lab); }
BENCHMARK(BM_OpenCV_RGB2XYZ)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_RGB2Luv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_RGB2Lab)->Unit(benchmark::kMillisecond);

#endif  // VZT_BENCH_OPENCV

}  // namespace
