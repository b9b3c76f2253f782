// Reference points for the conversion benchmarks: the cost of one call through
// the export table, and memcpy of a frame (what "memory speed" means here).
#include <cstring>

#include "bench_common.h"
#include "vztkl.h"

namespace {

using namespace vzt::bench;

void BM_VersionQuery(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vztklGetLibVersion());
}
BENCHMARK(BM_VersionQuery);

// Copies a 1920×1080 frame of `bytesPerPixel` bytes per pixel.
void BM_MemcpyFrame(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    Buffer src(kWidth * bpp, kHeight), dst(kWidth * bpp, kHeight);
    const std::size_t n = static_cast<std::size_t>(src.step) * kHeight;
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 2.0 * bpp);
}
BENCHMARK(BM_MemcpyFrame)->Arg(1)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
