// Shared pieces of the benchmarks: frame buffers and throughput counters.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#if defined(VZT_BENCH_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace vzt::bench {

inline constexpr int kWidth = 1920;
inline constexpr int kHeight = 1080;

// A plane of `height` rows of `rowBytes` bytes, rows 64-byte aligned, filled
// with pseudo-random bytes.
struct Buffer {
    Buffer(int rowBytes, int height, std::uint32_t seed = 1)
        : step((rowBytes + 63) / 64 * 64), bytes(static_cast<std::size_t>(step) * height + 64) {
        std::mt19937 gen(seed);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(gen() >> 24);
    }
    std::uint8_t* data() {
        auto p = reinterpret_cast<std::uintptr_t>(bytes.data());
        return bytes.data() + ((64 - (p & 63)) & 63);
    }
    int step;
    std::vector<std::uint8_t> bytes;
};

// Reports pixels per second and source+destination bytes per second.
inline void setPixels(benchmark::State& state, int width, int height, double bytesPerPixel) {
    const double px = double(width) * height;
    state.counters["Mpix/s"] = benchmark::Counter(px, benchmark::Counter::kIsIterationInvariantRate, benchmark::Counter::kIs1000);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * px * bytesPerPixel));
}

// Runs the comparators on one thread, as our functions do.
inline void singleThreadedComparators() {
#if defined(VZT_BENCH_OPENCV)
    cv::setNumThreads(1);
#endif
}

#if defined(VZT_BENCH_OPENCV)
// Times cvtColor from a random source of srcRows × srcCols × srcType to a
// destination of dstRows × dstCols × dstType, on one thread; the frame is
// 1920×1080 pixels either way.
inline void runCvtColor(benchmark::State& state, int code, int srcRows, int srcCols, int srcType, int dstRows,
                        int dstCols, int dstType, double bytesPerPixel) {
    singleThreadedComparators();
    cv::Mat src(srcRows, srcCols, srcType), dst(dstRows, dstCols, dstType);
    cv::randu(src, cv::Scalar::all(0), cv::Scalar::all(255));
    for (auto _ : state) {
        cv::cvtColor(src, dst, code);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, bytesPerPixel);
}
// The same for packed three-byte pixels on both sides.
inline void runCvtColorC3(benchmark::State& state, int code) {
    runCvtColor(state, code, kHeight, kWidth, CV_8UC3, kHeight, kWidth, CV_8UC3, 6.0);
}
#endif

}  // namespace vzt::bench
