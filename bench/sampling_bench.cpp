// Sampling and layout conversions at 1920×1080, one thread: four exports
// beside their libyuv counterparts (default dispatch), each with memcpy of
// the same bytes (source plus destination, one copy of each) as the floor.
#include <cstring>

#include "bench_common.h"
#include "vztkl.h"

#if defined(VZT_BENCH_LIBYUV)
#include <libyuv.h>
#endif

namespace {

using vzt::bench::Buffer;
using vzt::bench::kHeight;
using vzt::bench::kWidth;
using vzt::bench::setPixels;

constexpr int kW = kWidth, kH = kHeight;

// Planes of one frame: luma and two chroma planes of cw × ch.
struct Planes {
    Buffer y, u, v;
    Planes(int cw, int ch) : y(kW, kH, 1), u(cw, ch, 2), v(cw, ch, 3) {}
    const Vzt8u* in[3] = {};
    Vzt8u* out[3] = {};
    int step[3] = {};
    void bind() {
        in[0] = out[0] = y.data();
        in[1] = out[1] = u.data();
        in[2] = out[2] = v.data();
        step[0] = y.step;
        step[1] = u.step;
        step[2] = v.step;
    }
};

template <class Call>
void run(benchmark::State& state, double bytesPerPixel, Call&& call) {
    for (auto _ : state) {
        call();
        benchmark::ClobberMemory();
    }
    setPixels(state, kW, kH, bytesPerPixel);
}

// memcpy of `bytes` bytes per frame, split over a source and a destination.
void memcpyOf(benchmark::State& state, double bytesPerPixel) {
    const std::size_t n = static_cast<std::size_t>(bytesPerPixel / 2 * kW * kH);
    Buffer src(static_cast<int>(n), 1), dst(static_cast<int>(n), 1);
    run(state, bytesPerPixel, [&] { std::memcpy(dst.data(), src.data(), n); });
}

// 4:2:2 packed (2 bytes per pixel) to 4:2:0 planes (1.5): 3.5 bytes per pixel moved.
void BM_vzt_YCbCr422ToYCbCr420_8u_C2P3R(benchmark::State& state) {
    Buffer s(2 * kW, kH);
    Planes d(kW / 2, kH / 2);
    d.bind();
    run(state, 3.5, [&] { vztiYCbCr422ToYCbCr420_8u_C2P3R(s.data(), s.step, d.out, d.step, {kW, kH}); });
}
void BM_memcpy_YCbCr422ToYCbCr420(benchmark::State& state) { memcpyOf(state, 3.5); }

// 4:2:0 planes (1.5) to 4:2:2 packed (2).
void BM_vzt_YCrCb420ToYCbCr422_8u_P3C2R(benchmark::State& state) {
    Planes s(kW / 2, kH / 2);
    s.bind();
    Buffer d(2 * kW, kH);
    run(state, 3.5, [&] { vztiYCrCb420ToYCbCr422_8u_P3C2R(s.in, s.step, d.data(), d.step, {kW, kH}); });
}
void BM_memcpy_YCrCb420ToYCbCr422(benchmark::State& state) { memcpyOf(state, 3.5); }

// 4:2:2 packed (2) to 4:2:2 planes (2).
void BM_vzt_YCbCr422_8u_C2P3R(benchmark::State& state) {
    Buffer s(2 * kW, kH);
    Planes d(kW / 2, kH);
    d.bind();
    run(state, 4.0, [&] { vztiYCbCr422_8u_C2P3R(s.data(), s.step, d.out, d.step, {kW, kH}); });
}
void BM_memcpy_YCbCr422(benchmark::State& state) { memcpyOf(state, 4.0); }

// 4:2:0 planes (1.5) to luma and chroma pairs (1.5).
void BM_vzt_YCbCr420_8u_P3P2R(benchmark::State& state) {
    Planes s(kW / 2, kH / 2);
    s.bind();
    Buffer y(kW, kH), c(kW, kH / 2);
    run(state, 3.0, [&] { vztiYCbCr420_8u_P3P2R(s.in, s.step, y.data(), y.step, c.data(), c.step, {kW, kH}); });
}
void BM_memcpy_YCbCr420(benchmark::State& state) { memcpyOf(state, 3.0); }

BENCHMARK(BM_vzt_YCbCr422ToYCbCr420_8u_C2P3R)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_memcpy_YCbCr422ToYCbCr420)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_vzt_YCrCb420ToYCbCr422_8u_P3C2R)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_memcpy_YCrCb420ToYCbCr422)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_vzt_YCbCr422_8u_C2P3R)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_memcpy_YCbCr422)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_vzt_YCbCr420_8u_P3P2R)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_memcpy_YCbCr420)->Unit(benchmark::kMicrosecond);

#if defined(VZT_BENCH_LIBYUV)

// Beside vztiYCbCr422ToYCbCr420_8u_C2P3R (libyuv averages the chroma of the two rows).
void BM_libyuv_YUY2ToI420(benchmark::State& state) {
    Buffer s(2 * kW, kH);
    Planes d(kW / 2, kH / 2);
    run(state, 3.5, [&] {
        libyuv::YUY2ToI420(s.data(), s.step, d.y.data(), d.y.step, d.u.data(), d.u.step, d.v.data(), d.v.step, kW, kH);
    });
}
// Beside vztiYCrCb420ToYCbCr422_8u_P3C2R: planes Y, Cr, Cb, so U and V swapped.
void BM_libyuv_I420ToYUY2_swapped(benchmark::State& state) {
    Planes s(kW / 2, kH / 2);
    Buffer d(2 * kW, kH);
    run(state, 3.5, [&] {
        libyuv::I420ToYUY2(s.y.data(), s.y.step, s.v.data(), s.v.step, s.u.data(), s.u.step, d.data(), d.step, kW, kH);
    });
}
// Beside vztiYCbCr422_8u_C2P3R.
void BM_libyuv_YUY2ToI422(benchmark::State& state) {
    Buffer s(2 * kW, kH);
    Planes d(kW / 2, kH);
    run(state, 4.0, [&] {
        libyuv::YUY2ToI422(s.data(), s.step, d.y.data(), d.y.step, d.u.data(), d.u.step, d.v.data(), d.v.step, kW, kH);
    });
}
// Beside vztiYCbCr420_8u_P3P2R.
void BM_libyuv_I420ToNV12(benchmark::State& state) {
    Planes s(kW / 2, kH / 2);
    Buffer y(kW, kH), c(kW, kH / 2);
    run(state, 3.0, [&] {
        libyuv::I420ToNV12(s.y.data(), s.y.step, s.u.data(), s.u.step, s.v.data(), s.v.step, y.data(), y.step,
                           c.data(), c.step, kW, kH);
    });
}
BENCHMARK(BM_libyuv_YUY2ToI420)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_libyuv_I420ToYUY2_swapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_libyuv_YUY2ToI422)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_libyuv_I420ToNV12)->Unit(benchmark::kMicrosecond);

#endif  // VZT_BENCH_LIBYUV

}  // namespace
