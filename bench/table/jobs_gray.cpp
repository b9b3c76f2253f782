// Gray jobs of the side-by-side table: packed RGB and RGBA to 8-bit gray
// with the default weights. OpenCV and libyuv weight with their own Q14 and
// Q8 integers, so a level of difference is expected.
#include "table/jobs.h"

namespace vzt::table {
namespace {

Job grayJob(const char* name, const char* export_, VztStatus (*fn)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize),
            int bytes) {
    auto src = std::make_shared<Frame>(bytes * W, H, 21);
    auto dst = std::make_shared<Frame>(W, H), peer = std::make_shared<Frame>(W, H);
    auto ours = [=] { fn(src->data(), src->step, dst->data(), dst->step, kFrame); };
    Job j{name, export_, kPixels * (bytes + 1), ours};
#if defined(VZT_BENCH_LIBYUV)
    // RAW is R, G, B in memory order, ABGR R, G, B, A: full-range BT.601 luma.
    auto y = [=] {
        if (bytes == 3)
            libyuv::RAWToJ400(src->data(), src->step, peer->data(), peer->step, W, H);
        else
            libyuv::ABGRToJ400(src->data(), src->step, peer->data(), peer->step, W, H);
    };
    j.libyuv = Peer{y, [=] { src->fillSmooth(bytes, 0, H, 1); ours(); y(); return maxDifference(*dst, *peer); },
                    bytes == 3 ? "RAWToJ400" : "ABGRToJ400"};
#endif
#if defined(VZT_BENCH_OPENCV)
    auto cv = [=] {
        cv::Mat out(H, W, CV_8UC1, peer->data(), peer->step);
        cv::cvtColor(cv::Mat(H, W, bytes == 3 ? CV_8UC3 : CV_8UC4, src->data(), src->step), out,
                     bytes == 3 ? cv::COLOR_RGB2GRAY : cv::COLOR_RGBA2GRAY);
    };
    j.opencv = Peer{cv, [=] { src->fillSmooth(bytes, 0, H, 1); ours(); cv(); return maxDifference(*dst, *peer); },
                    bytes == 3 ? "COLOR_RGB2GRAY" : "COLOR_RGBA2GRAY"};
#endif
    return j;
}

const Registrar rgbToGray([] { return grayJob("RGB → gray", "vztiRGBToGray_8u_C3C1R", vztiRGBToGray_8u_C3C1R, 3); });
const Registrar rgbaToGray([] {
    return grayJob("RGBA → gray", "vztiRGBToGray_8u_AC4C1R", vztiRGBToGray_8u_AC4C1R, 4);
});

}  // namespace
}  // namespace vzt::table
