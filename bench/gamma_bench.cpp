// Gamma correction at 1920×1080 on one thread: the 8- and 16-bit table forms
// and the float forms (range [0, 1]), beside memcpy of the same bytes and,
// where OpenCV is installed, cv::LUT with the same 256-entry table and
// cv::pow followed by the same scaling.
#include <cstring>

#include "bench_common.h"
#include "vztkl.h"

namespace {

using namespace vzt::bench;

// A frame of floats spread over [0, 1] (three or four per pixel).
Buffer floatFrame(int perPixel) {
    // Four bytes per float. The random fill from Buffer is replaced below, because arbitrary bit
    // patterns read as floats include NaNs and values far outside [0, 1].
    Buffer b(kWidth * perPixel * 4, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        float* row = reinterpret_cast<float*>(b.data() + static_cast<std::ptrdiff_t>(y) * b.step);
        // The remainder is at most 100002, so values stay in [0, 1); for example i = 1, y = 0
        // gives 7919 / 100003, about 0.079. The largest sum, with four samples per pixel, is about
        // 174 million, which fits in an int.
        for (int i = 0; i < kWidth * perPixel; ++i)
            row[i] = static_cast<float>((i * 7919 + y * 104729) % 100003) / 100003.0f;
    }
    // Elision or a move keeps the same heap block. A real copy could land at another address,
    // where data() might skip a different number of bytes and no longer point at the first row.
    return b;
}

template <class T>
void runTable(benchmark::State& state, VztStatus (*fn)(const T*, int, T*, int, VztiRegionSize)) {
    // Widths are in bytes, so they scale with the sample size, and the same steps go to the export
    // unchanged.
    Buffer src(kWidth * 3 * sizeof(T), kHeight), dst(kWidth * 3 * sizeof(T), kHeight, 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fn(reinterpret_cast<const T*>(src.data()), src.step, reinterpret_cast<T*>(dst.data()),
                                    dst.step, {kWidth, kHeight}));
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 6.0 * sizeof(T));
}

using FloatFn = VztStatus (*)(const Vzt32f*, int, Vzt32f*, int, VztiRegionSize, Vzt32f, Vzt32f);

// perPixel counts stored samples, alpha included, so AC4 passes 4. The trailing 0.0f and 1.0f give
// the value range, matching what floatFrame produces.
void runFloat(benchmark::State& state, FloatFn fn, int perPixel) {
    Buffer src = floatFrame(perPixel), dst(kWidth * perPixel * 4, kHeight, 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fn(reinterpret_cast<const Vzt32f*>(src.data()), src.step,
                                    reinterpret_cast<Vzt32f*>(dst.data()), dst.step, {kWidth, kHeight}, 0.0f, 1.0f));
        benchmark::ClobberMemory();
    }
    // Each sample is 4 bytes read and 4 written: 24 per pixel for three samples, 32 for four.
    setPixels(state, kWidth, kHeight, 8.0 * perPixel);
}

void BM_GammaFwd_8u_C3R(benchmark::State& s) { runTable<Vzt8u>(s, vztiGammaFwd_8u_C3R); }
void BM_GammaInv_8u_C3R(benchmark::State& s) { runTable<Vzt8u>(s, vztiGammaInv_8u_C3R); }
void BM_GammaFwd_16u_C3R(benchmark::State& s) { runTable<Vzt16u>(s, vztiGammaFwd_16u_C3R); }
void BM_GammaFwd_32f_C3R(benchmark::State& s) { runFloat(s, vztiGammaFwd_32f_C3R, 3); }
void BM_GammaInv_32f_C3R(benchmark::State& s) { runFloat(s, vztiGammaInv_32f_C3R, 3); }
void BM_GammaFwd_32f_AC4R(benchmark::State& s) { runFloat(s, vztiGammaFwd_32f_AC4R, 4); }
BENCHMARK(BM_GammaFwd_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GammaInv_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GammaFwd_16u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GammaFwd_32f_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GammaInv_32f_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GammaFwd_32f_AC4R)->Unit(benchmark::kMillisecond);

// memcpy of the bytes a packed three-channel frame of `bytes` per sample reads.
void runMemcpy(benchmark::State& state, int bytes) {
    Buffer src(kWidth * 3 * bytes, kHeight), dst(kWidth * 3 * bytes, kHeight, 2);
    const std::size_t n = static_cast<std::size_t>(src.step) * kHeight;
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::ClobberMemory();
    }
    // Three samples in and three out, so 6 bytes per pixel for 8-bit and 24 for float, the same
    // totals as the C3R runs above.
    setPixels(state, kWidth, kHeight, 6.0 * bytes);
}
void BM_Memcpy_Gamma_8u_C3R(benchmark::State& s) { runMemcpy(s, 1); }
void BM_Memcpy_Gamma_32f_C3R(benchmark::State& s) { runMemcpy(s, 4); }
BENCHMARK(BM_Memcpy_Gamma_8u_C3R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy_Gamma_32f_C3R)->Unit(benchmark::kMillisecond);

#if defined(VZT_BENCH_OPENCV)

// Runs during static initialization, so the OpenCV benchmarks below start with the thread limit
// already set.
const bool kOneThread = (singleThreadedComparators(), true);

// Beside vztiGammaFwd_8u_C3R: the same 256 entries.
void BM_OpenCV_LUT_8u_C3(benchmark::State& state) {
    (void)kOneThread;
    Buffer src(kWidth * 3, kHeight), dst(kWidth * 3, kHeight, 2);
    Vzt8u ramp[256 * 3], mapped[256 * 3];
    // Builds 256 grey pixels, one per byte value: entries 0 to 2 are 0, and entries 765 to 767 are
    // 255.
    for (int i = 0; i < 256 * 3; ++i) ramp[i] = static_cast<Vzt8u>(i / 3);
    // Converting this one-row image reads the library's own curve out as a table, so cv::LUT
    // applies the same mapping. The step is the whole array, 768 bytes.
    vztiGammaFwd_8u_C3R(ramp, sizeof ramp, mapped, sizeof mapped, {256, 1});
    cv::Mat lut(1, 256, CV_8U);
    // Takes the first channel of each output pixel; value 10, for instance, comes from mapped[30].
    for (int i = 0; i < 256; ++i) lut.at<std::uint8_t>(i) = mapped[3 * i];
    // These Mats are headers over the Buffers and copy nothing, so src and dst must outlive them.
    // As out already has the right size and type, OpenCV writes into dst and doesn't allocate.
    const cv::Mat in(kHeight, kWidth, CV_8UC3, src.data(), src.step);
    cv::Mat out(kHeight, kWidth, CV_8UC3, dst.data(), dst.step);
    for (auto _ : state) {
        // A single-channel table is applied to all three channels.
        cv::LUT(in, lut, out);
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, 6.0);
}
BENCHMARK(BM_OpenCV_LUT_8u_C3)->Unit(benchmark::kMillisecond);

// Beside vztiGammaFwd_32f_C3R on [0, 1]: the power and the scaling of its
// power segment (no linear segment).
void BM_OpenCV_PowScale_32f_C3(benchmark::State& state) {
    (void)kOneThread;
    Buffer src = floatFrame(3), dst(kWidth * 12, kHeight, 2);
    const cv::Mat in(kHeight, kWidth, CV_32FC3, src.data(), src.step);
    cv::Mat out(kHeight, kWidth, CV_32FC3, dst.data(), dst.step);
    for (auto _ : state) {
        // Two passes over the frame, the second in place: v becomes 1.099 * v^0.45 - 0.099. So 1
        // stays 1, 0.25 gives about 0.49, and 0 gives -0.099, because nothing clamps the result.
        cv::pow(in, 0.45, out);
        out.convertTo(out, CV_32F, 1.099, -0.099);
        benchmark::ClobberMemory();
    }
    // 12 bytes in and 12 out; the second pass over out is not counted, so this rate compares with
    // the C3R float export.
    setPixels(state, kWidth, kHeight, 24.0);
}
BENCHMARK(BM_OpenCV_PowScale_32f_C3)->Unit(benchmark::kMillisecond);

#endif

}  // namespace
