// Bayer demosaicing at 1920×1080, one thread: gradient-directed
// interpolation beside OpenCV's edge-aware demosaic (COLOR_BayerBG2RGB_EA),
// AHD beside OpenCV's VNG (COLOR_BayerBG2RGB_VNG, 8-bit only in OpenCV), and
// memcpy of the bytes one call reads plus writes as the floor.
#include <cstring>
#include <vector>

#include "bench_common.h"
#include "vztkl.h"

namespace {

using vzt::bench::Buffer;
using vzt::bench::kHeight;
using vzt::bench::kWidth;
using vzt::bench::setPixels;

// The source rectangle and the output size cover the same full frame, so nothing is cropped.
constexpr VztiRegionSize kFrame{kWidth, kHeight};
constexpr VztiRect kWhole{0, 0, kWidth, kHeight};

// T selects the export by its size. The untaken if constexpr branch is discarded at instantiation,
// which matters because its pointer types would not match the other export.
template <class T>
void BM_CFAToRGB(benchmark::State& state) {
    // Buffer counts bytes, not samples, so both widths scale with sizeof(T): a 16-bit RGB row is 3
    // * 1920 * 2 = 11520 bytes. The steps handed to the exports stay in bytes too.
    Buffer src(kWidth * int(sizeof(T)), kHeight), dst(3 * kWidth * int(sizeof(T)), kHeight);
    const T* s = reinterpret_cast<const T*>(src.data());
    T* d = reinterpret_cast<T*>(dst.data());
    for (auto _ : state) {
        if constexpr (sizeof(T) == 1)
            vztiCFAToRGB_8u_C1C3R(s, kWhole, kFrame, src.step, d, dst.step, vztiBayerBGGR);
        else
            vztiCFAToRGB_16u_C1C3R(s, kWhole, kFrame, src.step, d, dst.step, vztiBayerBGGR);
        benchmark::ClobberMemory();
    }
    // One sample read and three written per pixel: 4 bytes for 8-bit, 8 for 16-bit.
    setPixels(state, kWidth, kHeight, 4.0 * sizeof(T));
}
BENCHMARK(BM_CFAToRGB<Vzt8u>)->Name("BM_CFAToRGB_8u_C1C3R")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CFAToRGB<Vzt16u>)->Name("BM_CFAToRGB_16u_C1C3R")->Unit(benchmark::kMillisecond);

template <class T>
void BM_DemosaicAHD(benchmark::State& state) {
    Buffer src(kWidth * int(sizeof(T)), kHeight), dst(3 * kWidth * int(sizeof(T)), kHeight);
    // Scratch memory the caller must supply: 30 rows of width + 6 samples. At 8 bits a row is 1926
    // bytes, which rounds up to a step of 1984. It is allocated before the loop, so its cost is
    // not timed.
    Buffer buf((kWidth + 6) * int(sizeof(T)), 30);
    const T* s = reinterpret_cast<const T*>(src.data());
    T* d = reinterpret_cast<T*>(dst.data());
    T* b = reinterpret_cast<T*>(buf.data());
    for (auto _ : state) {
        if constexpr (sizeof(T) == 1)
            vztiDemosaicAHD_8u_C1C3R(s, kWhole, kFrame, src.step, d, dst.step, vztiBayerBGGR, b, buf.step);
        else
            vztiDemosaicAHD_16u_C1C3R(s, kWhole, kFrame, src.step, d, dst.step, vztiBayerBGGR, b, buf.step);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 4.0 * sizeof(T));
}
BENCHMARK(BM_DemosaicAHD<Vzt8u>)->Name("BM_DemosaicAHD_8u_C1C3R")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemosaicAHD<Vzt16u>)->Name("BM_DemosaicAHD_16u_C1C3R")->Unit(benchmark::kMillisecond);

// The floor: memcpy of the bytes a call reads plus writes (one source
// sample and three destination samples per pixel), copied once.
void BM_MemcpyBayer(benchmark::State& state) {
    const int bytes = static_cast<int>(state.range(0));
    // Each side holds half of the 4 * bytes a conversion touches per pixel, because memcpy both
    // reads and writes: 2 * bytes in plus 2 * bytes out gives the same total.
    Buffer src(kWidth * 2 * bytes, kHeight), dst(kWidth * 2 * bytes, kHeight);
    const std::size_t n = static_cast<std::size_t>(src.step) * kHeight;
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 4.0 * bytes);
}
// The argument is the sample size in bytes: 1 stands beside the 8-bit forms, 2 beside the 16-bit
// ones.
BENCHMARK(BM_MemcpyBayer)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

#if defined(VZT_BENCH_OPENCV)

// The comma expression lets a void call initialize a constant, so the thread limit is set during
// static initialization, before any benchmark here runs.
const bool kOneThread = (vzt::bench::singleThreadedComparators(), true);

// dst starts empty and is allocated by the untimed first conversion, so the timed loop reuses its
// memory. That first call also finds out whether this OpenCV accepts the code and depth.
void runBayer(benchmark::State& state, int code, int type) {
    (void)kOneThread;
    cv::Mat src(kHeight, kWidth, type), dst;
    // The range follows the depth, so 16-bit mosaics use nearly the full scale; the upper bound of
    // randu is exclusive.
    cv::randu(src, cv::Scalar::all(0), cv::Scalar::all(type == CV_8UC1 ? 255 : 65535));
    try {
        cv::cvtColor(src, dst, code);
    } catch (const cv::Exception&) {
        // An unsupported depth is reported as a skipped benchmark and the rest of the run goes on.
        // The return keeps the timed loop from being entered after the error.
        state.SkipWithError("not supported by OpenCV for this depth");
        return;
    }
    for (auto _ : state) {
        cv::cvtColor(src, dst, code);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 4.0 * (type == CV_8UC1 ? 1 : 2));
}
// Beside vztiCFAToRGB_8u_C1C3R / _16u_C1C3R.
void BM_OpenCV_BayerBG2RGB_EA_8u(benchmark::State& s) { runBayer(s, cv::COLOR_BayerBG2RGB_EA, CV_8UC1); }
void BM_OpenCV_BayerBG2RGB_EA_16u(benchmark::State& s) { runBayer(s, cv::COLOR_BayerBG2RGB_EA, CV_16UC1); }
// Beside vztiDemosaicAHD_8u_C1C3R (OpenCV's VNG takes 8-bit mosaics only).
void BM_OpenCV_BayerBG2RGB_VNG_8u(benchmark::State& s) { runBayer(s, cv::COLOR_BayerBG2RGB_VNG, CV_8UC1); }
// Registered although the depth may be refused; the trial conversion in runBayer then turns the
// exception into a skip.
void BM_OpenCV_BayerBG2RGB_VNG_16u(benchmark::State& s) { runBayer(s, cv::COLOR_BayerBG2RGB_VNG, CV_16UC1); }
BENCHMARK(BM_OpenCV_BayerBG2RGB_EA_8u)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_BayerBG2RGB_EA_16u)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_BayerBG2RGB_VNG_8u)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_BayerBG2RGB_VNG_16u)->Unit(benchmark::kMillisecond);

#endif  // VZT_BENCH_OPENCV

}  // namespace
