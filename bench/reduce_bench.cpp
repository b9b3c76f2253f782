// Bit-depth reduction at 1920×1080, one thread: vztiReduceBits_8u_C3R with
// Floyd–Steinberg at 2 levels and with the ordered matrix at 16 levels,
// beside memcpy of the same bytes and the peers: Pillow's Floyd–Steinberg to
// one bit (Image.convert('1') on a gray frame, timed by bench/pillow_fs.py)
// and libyuv's ordered dither to RGB565. Compare per pixel and channel:
// the counter ns_per_sample (printed with a trailing "s") is processor time
// per sample, as is Pillow's time, since the machine may be shared.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_common.h"
#include "vztkl.h"

#if defined(VZT_BENCH_LIBYUV)
#include <libyuv.h>
#endif

namespace {

using namespace vzt::bench;

void setSamples(benchmark::State& state, double samples) {
    state.counters["ns_per_sample"] = benchmark::Counter(samples * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}

void runReduce(benchmark::State& state, int dither, int levels, int noise) {
    Buffer src(3 * kWidth, kHeight, 1), dst(3 * kWidth, kHeight, 2);
    int size = 0;
    vztiReduceBitsGetBufferSize(3, VztiRegionSize{kWidth, kHeight}, noise, dither, &size);
    std::vector<Vzt8u> buf(std::size_t(size) + 1);
    for (auto _ : state) {
        vztiReduceBits_8u_C3R(src.data(), src.step, dst.data(), dst.step, VztiRegionSize{kWidth, kHeight}, noise,
                              dither, levels, buf.data());
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 6.0);
    setSamples(state, 3.0 * kWidth * kHeight);
}

void BM_ReduceBits_8u_C3R_FloydSteinberg2(benchmark::State& s) { runReduce(s, vztDitherFloydSteinberg, 2, 0); }
void BM_ReduceBits_8u_C3R_Stucki2(benchmark::State& s) { runReduce(s, vztDitherStucki, 2, 0); }
void BM_ReduceBits_8u_C3R_Bayer16(benchmark::State& s) { runReduce(s, vztDitherBayer4x4, 16, 0); }
void BM_ReduceBits_8u_C3R_Bayer16Noise(benchmark::State& s) { runReduce(s, vztDitherBayer4x4, 16, 30); }
void BM_ReduceBits_8u_C3R_None16(benchmark::State& s) { runReduce(s, vztDitherNone, 16, 0); }
BENCHMARK(BM_ReduceBits_8u_C3R_FloydSteinberg2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceBits_8u_C3R_Stucki2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceBits_8u_C3R_Bayer16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceBits_8u_C3R_Bayer16Noise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceBits_8u_C3R_None16)->Unit(benchmark::kMillisecond);

// The floor: copying the 3 × 1920 × 1080 bytes.
void BM_ReduceBits_MemcpyC3(benchmark::State& state) {
    Buffer src(3 * kWidth, kHeight), dst(3 * kWidth, kHeight);
    const std::size_t n = std::size_t(src.step) * kHeight;
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 6.0);
    setSamples(state, 3.0 * kWidth * kHeight);
}
BENCHMARK(BM_ReduceBits_MemcpyC3)->Unit(benchmark::kMillisecond);

// Pillow's Floyd–Steinberg on a 1920×1080 gray frame (one sample a pixel),
// timed by the script beside this file; skipped where Pillow is missing.
void BM_Pillow_FloydSteinbergTo1Bit(benchmark::State& state) {
    std::string dir = __FILE__;
    dir = dir.substr(0, dir.find_last_of('/') + 1);
    // The system interpreter carries the distribution's Pillow.
    double seconds = -1;
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const std::string cmd = std::string(python) + " " + dir + "pillow_fs.py 20 2>/dev/null";
        if (FILE* p = popen(cmd.c_str(), "r")) {
            if (std::fscanf(p, "%lf", &seconds) != 1) seconds = -1;
            pclose(p);
        }
        if (seconds > 0) break;
    }
    if (seconds <= 0) {
        state.SkipWithError("python3 with PIL not available");
        return;
    }
    for (auto _ : state) state.SetIterationTime(seconds);
    setPixels(state, kWidth, kHeight, 1.125);
    setSamples(state, double(kWidth) * kHeight);
}
BENCHMARK(BM_Pillow_FloydSteinbergTo1Bit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

#if defined(VZT_BENCH_LIBYUV)
// libyuv's ordered 4×4 dither of ARGB to RGB565 (one thread), per pixel
// beside the ordered C3 reduction; three dithered channels a pixel.
void BM_libyuv_ARGBToRGB565Dither(benchmark::State& state) {
    Buffer src(4 * kWidth, kHeight, 1), dst(2 * kWidth, kHeight, 2);
    const std::uint8_t dither[16] = {0, 4, 1, 5, 6, 2, 7, 3, 1, 5, 0, 4, 7, 3, 6, 2};
    for (auto _ : state) {
        libyuv::ARGBToRGB565Dither(src.data(), src.step, dst.data(), dst.step, dither, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 6.0);
    setSamples(state, 3.0 * kWidth * kHeight);
}
BENCHMARK(BM_libyuv_ARGBToRGB565Dither)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
