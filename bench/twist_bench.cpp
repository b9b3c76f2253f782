// Colour twist (8-bit three and four channels, 16-bit three) and RGB to YCoCg (8-bit planes) at
// 1920×1080, one thread, beside memcpy of the same bytes and, where OpenCV
// is installed, cv::transform with the same 3×4 matrix.
#include <cstring>

#include "bench_common.h"
#include "vztkl.h"

namespace {

using vzt::bench::Buffer;
using vzt::bench::kHeight;
using vzt::bench::kWidth;
using vzt::bench::setPixels;

constexpr VztiRegionSize kFrame{kWidth, kHeight};

// A YCbCr-like matrix with offsets: every output needs all three inputs.
const Vzt32f kTwist[3][4] = {
    {0.299f, 0.587f, 0.114f, 0.0f}, {-0.168736f, -0.331264f, 0.5f, 128.0f}, {0.5f, -0.418688f, -0.081312f, 128.0f}};

using Twist8u = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize, const Vzt32f[3][4]);

// An 8-bit packed frame of Elems bytes a pixel through one export.
template <int Elems>
void twist8u(benchmark::State& state, Twist8u twist) {
    Buffer src(Elems * kWidth, kHeight, 1), dst(Elems * kWidth, kHeight, 2);
    for (auto _ : state) benchmark::DoNotOptimize(twist(src.data(), src.step, dst.data(), dst.step, kFrame, kTwist));
    setPixels(state, kWidth, kHeight, 2.0 * Elems);
}

void BM_ColorTwist32f_8u_C3R(benchmark::State& state) { twist8u<3>(state, vztiColorTwist32f_8u_C3R); }
BENCHMARK(BM_ColorTwist32f_8u_C3R)->Unit(benchmark::kMillisecond);

// Four-byte pixels: the three colour bytes replaced, alpha kept.
void BM_ColorTwist32f_8u_AC4R(benchmark::State& state) { twist8u<4>(state, vztiColorTwist32f_8u_AC4R); }
BENCHMARK(BM_ColorTwist32f_8u_AC4R)->Unit(benchmark::kMillisecond);

// The 16-bit packed form (source bytes as random 16-bit samples).
void BM_ColorTwist32f_16u_C3R(benchmark::State& state) {
    Buffer src(6 * kWidth, kHeight, 1), dst(6 * kWidth, kHeight, 2);
    const auto* s = reinterpret_cast<const Vzt16u*>(src.data());
    auto* d = reinterpret_cast<Vzt16u*>(dst.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(vztiColorTwist32f_16u_C3R(s, src.step, d, dst.step, kFrame, kTwist));
    setPixels(state, kWidth, kHeight, 12.0);
}
BENCHMARK(BM_ColorTwist32f_16u_C3R)->Unit(benchmark::kMillisecond);

void BM_RGBToYCoCg_8u_C3P3R(benchmark::State& state) {
    Buffer src(3 * kWidth, kHeight, 1), y(kWidth, kHeight, 2), co(kWidth, kHeight, 3), cg(kWidth, kHeight, 4);
    Vzt8u* const planes[3] = {y.data(), co.data(), cg.data()};
    for (auto _ : state) benchmark::DoNotOptimize(vztiRGBToYCoCg_8u_C3P3R(src.data(), src.step, planes, y.step, kFrame));
    setPixels(state, kWidth, kHeight, 6.0);
}
BENCHMARK(BM_RGBToYCoCg_8u_C3P3R)->Unit(benchmark::kMillisecond);

// Both jobs read 3 and write 3 bytes a pixel: memcpy of one 3-byte frame.
void BM_Memcpy_ThreeByteFrame(benchmark::State& state) {
    Buffer src(3 * kWidth, kHeight, 1), dst(3 * kWidth, kHeight, 2);
    const std::size_t n = static_cast<std::size_t>(src.step) * kHeight;
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 6.0);
}
BENCHMARK(BM_Memcpy_ThreeByteFrame)->Unit(benchmark::kMillisecond);

#if defined(VZT_BENCH_OPENCV)
// Beside vztiColorTwist32f_8u_C3R: cv::transform with the same 3×4 matrix.
void BM_OpenCV_Transform_8UC3(benchmark::State& state) {
    vzt::bench::singleThreadedComparators();
    cv::Mat src(kHeight, kWidth, CV_8UC3), dst(kHeight, kWidth, CV_8UC3);
    cv::randu(src, cv::Scalar::all(0), cv::Scalar::all(255));
    const cv::Mat m(3, 4, CV_32F, const_cast<float*>(&kTwist[0][0]));
    for (auto _ : state) {
        cv::transform(src, dst, m);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 6.0);
}
BENCHMARK(BM_OpenCV_Transform_8UC3)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
