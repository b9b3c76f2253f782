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

}  // namespace vzt::bench
