// HSV and HLS jobs of the side-by-side table. OpenCV stores an 8-bit hue on
// 0..179 where ours runs 0..255, so only the other two channels (S and V, or
// L and S) are held against it, and the conversions back to RGB (every
// channel depends on the hue) are timed only.
#include "table/jobs.h"

namespace vzt::table {
namespace {

#if defined(VZT_BENCH_OPENCV)
// The largest difference of channels 1 and 2 of two packed three-byte frames.
int diffChannels12(const Frame& a, const Frame& b) {
    int worst = 0;
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* p = a.data() + std::ptrdiff_t(y) * a.step;
        const std::uint8_t* q = b.data() + std::ptrdiff_t(y) * b.step;
        for (int x = 0; x < W; ++x)
            for (int c = 1; c < 3; ++c) worst = std::max(worst, std::abs(p[3 * x + c] - q[3 * x + c]));
    }
    return worst;
}

Peer cvtPeer(std::shared_ptr<Frame> src, std::shared_ptr<Frame> dst, std::shared_ptr<Frame> peer,
             std::function<void()> ours, int code, const char* note) {
    auto cv = [=] {
        cv::Mat out(H, W, CV_8UC3, peer->data(), peer->step);
        cv::cvtColor(cv::Mat(H, W, CV_8UC3, src->data(), src->step), out, code);
    };
    return Peer{cv, [=] { src->fillSmooth(3, 0, H, 1); ours(); cv(); return diffChannels12(*dst, *peer); }, note};
}
#endif

Job hueJob(const char* name, const char* export_, VztStatus (*fn)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize),
           [[maybe_unused]] int code, [[maybe_unused]] const char* note, [[maybe_unused]] bool compared = true) {
    auto src = std::make_shared<Frame>(3 * W, H, 11);
    auto dst = std::make_shared<Frame>(3 * W, H), peer = std::make_shared<Frame>(3 * W, H);
    auto ours = [=] { fn(src->data(), src->step, dst->data(), dst->step, kFrame); };
    Job j{name, export_, kPixels * 6, ours};
#if defined(VZT_BENCH_OPENCV)
    j.opencv = cvtPeer(src, dst, peer, ours, code, note);
    if (!compared) j.opencv->agree = {};
#endif
    return j;
}

#if defined(VZT_BENCH_OPENCV)
constexpr int kRgb2Hsv = cv::COLOR_RGB2HSV, kRgb2Hls = cv::COLOR_RGB2HLS, kHsv2Rgb = cv::COLOR_HSV2RGB,
              kHls2Rgb = cv::COLOR_HLS2RGB;
#else
constexpr int kRgb2Hsv = 0, kRgb2Hls = 0, kHsv2Rgb = 0, kHls2Rgb = 0;
#endif

const Registrar rgbToHsv([] {
    return hueJob("RGB → HSV packed", "vztiRGBToHSV_8u_C3R", vztiRGBToHSV_8u_C3R, kRgb2Hsv,
                  "COLOR_RGB2HSV (hue on 0..179: S and V compared)");
});
const Registrar rgbToHls([] {
    return hueJob("RGB → HLS packed", "vztiRGBToHLS_8u_C3R", vztiRGBToHLS_8u_C3R, kRgb2Hls,
                  "COLOR_RGB2HLS (hue on 0..179: L and S compared)");
});

const Registrar hsvToRgb([] {
    return hueJob("HSV → RGB packed", "vztiHSVToRGB_8u_C3R", vztiHSVToRGB_8u_C3R, kHsv2Rgb,
                  "COLOR_HSV2RGB (hue on 0..179: timed only)", false);
});
const Registrar hlsToRgb([] {
    return hueJob("HLS → RGB packed", "vztiHLSToRGB_8u_C3R", vztiHLSToRGB_8u_C3R, kHls2Rgb,
                  "COLOR_HLS2RGB (hue on 0..179: timed only)", false);
});

}  // namespace
}  // namespace vzt::table
