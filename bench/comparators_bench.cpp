// The conversions users would otherwise take from OpenCV or libyuv, timed in
// the same run as ours on the same 1920×1080 frames, one thread. Built only
// where the development packages of those libraries are installed; the names
// say which of our exports each one stands beside.
#include "bench_common.h"

#if defined(VZT_BENCH_LIBYUV)
#include <libyuv.h>
#endif

namespace {

using vzt::bench::Buffer;
using vzt::bench::kHeight;
using vzt::bench::kWidth;
using vzt::bench::setPixels;

#if defined(VZT_BENCH_OPENCV)

using vzt::bench::runCvtColor;

// Beside vztiYCbCr420ToRGB_8u_P3C3R and vztiYUV420ToRGB_8u_P3C3R.
void BM_OpenCV_I420ToRGB(benchmark::State& s) {
    // OpenCV keeps a 4:2:0 frame in one single-channel Mat, luma rows first and chroma below,
    // hence 1080 * 3 / 2 = 1620 rows. Each pixel costs 1.5 bytes in and 3 out, 4.5 in total.
    runCvtColor(s, cv::COLOR_YUV2RGB_I420, kHeight * 3 / 2, kWidth, CV_8UC1, kHeight, kWidth, CV_8UC3, 4.5);
}
// Beside vztiYCbCr420ToRGB_8u_P2C3R.
void BM_OpenCV_NV12ToRGB(benchmark::State& s) {
    // The Mat has the same 1620 rows as for I420; only the chroma part differs, with U and V
    // interleaved.
    runCvtColor(s, cv::COLOR_YUV2RGB_NV12, kHeight * 3 / 2, kWidth, CV_8UC1, kHeight, kWidth, CV_8UC3, 4.5);
}
// Beside vztiYCbCr420ToBGR_8u_P3C4R.
void BM_OpenCV_I420ToBGRA(benchmark::State& s) {
    // Four-byte output raises the count to 1.5 + 4 = 5.5.
    runCvtColor(s, cv::COLOR_YUV2BGRA_I420, kHeight * 3 / 2, kWidth, CV_8UC1, kHeight, kWidth, CV_8UC4, 5.5);
}
// Beside vztiYCbCr422ToRGB_8u_C2C3R.
void BM_OpenCV_YUY2ToRGB(benchmark::State& s) {
    // Packed 4:2:2 is passed as two channels per pixel, so the Mat keeps the real frame height: 2
    // bytes in, 3 out.
    runCvtColor(s, cv::COLOR_YUV2RGB_YUY2, kHeight, kWidth, CV_8UC2, kHeight, kWidth, CV_8UC3, 5.0);
}
// Beside vztiYCbCrToRGB_8u_C3R.
void BM_OpenCV_YCrCbToRGB(benchmark::State& s) {
    // OpenCV stores Cr before Cb, so the channel order differs from ours while the bytes moved are
    // the same.
    runCvtColor(s, cv::COLOR_YCrCb2RGB, kHeight, kWidth, CV_8UC3, kHeight, kWidth, CV_8UC3, 6.0);
}
// Beside vztiRGBToYCbCr_8u_C3R.
void BM_OpenCV_RGBToYCrCb(benchmark::State& s) {
    runCvtColor(s, cv::COLOR_RGB2YCrCb, kHeight, kWidth, CV_8UC3, kHeight, kWidth, CV_8UC3, 6.0);
}
// Beside vztiRGBToYCbCr420_8u_C3P3R and vztiRGBToYUV420_8u_C3P3R.
void BM_OpenCV_RGBToI420(benchmark::State& s) {
    // Here the 1620-row Mat is the destination. Its size and type must be what cvtColor produces,
    // or the first iteration would reallocate it. The pixel rate is unaffected, since runCvtColor
    // counts 1920×1080 whatever the Mat shapes.
    runCvtColor(s, cv::COLOR_RGB2YUV_I420, kHeight, kWidth, CV_8UC3, kHeight * 3 / 2, kWidth, CV_8UC1, 4.5);
}
// Beside vztiBGRToYCbCr420_8u_AC4P3R.
void BM_OpenCV_BGRAToI420(benchmark::State& s) {
    // 4 bytes read and 1.5 written per pixel.
    runCvtColor(s, cv::COLOR_BGRA2YUV_I420, kHeight, kWidth, CV_8UC4, kHeight * 3 / 2, kWidth, CV_8UC1, 5.5);
}
BENCHMARK(BM_OpenCV_I420ToRGB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_NV12ToRGB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_I420ToBGRA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_YUY2ToRGB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_YCrCbToRGB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_RGBToYCrCb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_RGBToI420)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_BGRAToI420)->Unit(benchmark::kMillisecond);

#endif  // VZT_BENCH_OPENCV

#if defined(VZT_BENCH_LIBYUV)

// Planes of one 4:2:0 frame.
struct Frame420 {
    // Chroma is halved both ways, to 960×540. Different seeds keep the planes from repeating the
    // same bytes. The struct serves as source in the ToRGB cases and as destination in the ToI420
    // ones.
    Buffer y{kWidth, kHeight, 1}, u{kWidth / 2, kHeight / 2, 2}, v{kWidth / 2, kHeight / 2, 3};
};

// Times one libyuv call per iteration.
template <class Call>
void runLibyuv(benchmark::State& state, double bytesPerPixel, Call&& call) {
    // The lambda's captured buffers are built before this loop, so filling them is not timed.
    // ClobberMemory makes the compiler treat the written pixels as observed.
    for (auto _ : state) {
        call();
        benchmark::ClobberMemory();
    }
    setPixels(state, kWidth, kHeight, bytesPerPixel);
}

// Beside vztiYCbCr420ToRGB_8u_P3C3R.
void BM_libyuv_I420ToRGB24(benchmark::State& state) {
    Frame420 f;
    Buffer d(3 * kWidth, kHeight);
    runLibyuv(state, 4.5, [&] {
        // libyuv names formats by little-endian word, so RGB24 lies in memory as B, G, R. The byte
        // order differs from our RGB export, but the amount of data does not.
        libyuv::I420ToRGB24(f.y.data(), f.y.step, f.u.data(), f.u.step, f.v.data(), f.v.step, d.data(), d.step,
                            kWidth, kHeight);
    });
}
// Beside vztiYCbCr420ToRGB_8u_P2C3R.
void BM_libyuv_NV12ToRGB24(benchmark::State& state) {
    // An interleaved chroma row holds 960 pairs, 1920 bytes, so it is as wide as luma but has only
    // 540 rows.
    Buffer y(kWidth, kHeight, 1), uv(kWidth, kHeight / 2, 2), d(3 * kWidth, kHeight);
    runLibyuv(state, 4.5,
              [&] { libyuv::NV12ToRGB24(y.data(), y.step, uv.data(), uv.step, d.data(), d.step, kWidth, kHeight); });
}
// Beside vztiYCbCr420ToBGR_8u_P3C4R.
void BM_libyuv_I420ToARGB(benchmark::State& state) {
    Frame420 f;
    Buffer d(4 * kWidth, kHeight);
    runLibyuv(state, 5.5, [&] {
        // ARGB in libyuv is B, G, R, A in memory, which is why it stands beside a BGR export.
        libyuv::I420ToARGB(f.y.data(), f.y.step, f.u.data(), f.u.step, f.v.data(), f.v.step, d.data(), d.step,
                           kWidth, kHeight);
    });
}
// Beside vztiYCbCr422ToRGB_8u_C2C3R (libyuv has no direct YUY2 to RGB24).
void BM_libyuv_YUY2ToARGB(benchmark::State& state) {
    Buffer s(2 * kWidth, kHeight), d(4 * kWidth, kHeight);
    // 2 bytes in and 4 out make 6.0, against 5.0 for a three-byte destination. Compare Mpix/s with
    // the C2C3R export, since the byte rates count different totals.
    runLibyuv(state, 6.0, [&] { libyuv::YUY2ToARGB(s.data(), s.step, d.data(), d.step, kWidth, kHeight); });
}
// Beside vztiRGBToYCbCr420_8u_C3P3R and vztiRGBToYUV420_8u_C3P3R.
void BM_libyuv_RGB24ToI420(benchmark::State& state) {
    Frame420 f;
    Buffer s(3 * kWidth, kHeight);
    runLibyuv(state, 4.5, [&] {
        // The planes of f are outputs here, so their random fill is simply overwritten.
        libyuv::RGB24ToI420(s.data(), s.step, f.y.data(), f.y.step, f.u.data(), f.u.step, f.v.data(), f.v.step,
                            kWidth, kHeight);
    });
}
// Beside vztiBGRToYCbCr420_8u_AC4P3R.
void BM_libyuv_ARGBToI420(benchmark::State& state) {
    Frame420 f;
    Buffer s(4 * kWidth, kHeight);
    // 4 bytes read plus 1 luma and half a chroma byte written.
    runLibyuv(state, 5.5, [&] {
        libyuv::ARGBToI420(s.data(), s.step, f.y.data(), f.y.step, f.u.data(), f.u.step, f.v.data(), f.v.step,
                           kWidth, kHeight);
    });
}
// Beside vztiBGRToYCbCr420_8u_C3P2R (libyuv's nearest: four-byte source).
void BM_libyuv_ARGBToNV12(benchmark::State& state) {
    Buffer s(4 * kWidth, kHeight), y(kWidth, kHeight), uv(kWidth, kHeight / 2);
    // The count is 5.5 where a three-byte source would give 4.5, so only the pixel rates compare
    // directly.
    runLibyuv(state, 5.5,
              [&] { libyuv::ARGBToNV12(s.data(), s.step, y.data(), y.step, uv.data(), uv.step, kWidth, kHeight); });
}
// Beside vztiRGBToYCbCr422_8u_C3C2R (libyuv's nearest: four-byte source).
void BM_libyuv_ARGBToYUY2(benchmark::State& state) {
    Buffer s(4 * kWidth, kHeight), d(2 * kWidth, kHeight);
    // 4 bytes read and 2 written per pixel.
    runLibyuv(state, 6.0, [&] { libyuv::ARGBToYUY2(s.data(), s.step, d.data(), d.step, kWidth, kHeight); });
}
BENCHMARK(BM_libyuv_I420ToRGB24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libyuv_NV12ToRGB24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libyuv_I420ToARGB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libyuv_YUY2ToARGB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libyuv_RGB24ToI420)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libyuv_ARGBToI420)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libyuv_ARGBToNV12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libyuv_ARGBToYUY2)->Unit(benchmark::kMillisecond);

#endif  // VZT_BENCH_LIBYUV

}  // namespace
