// CIE jobs of the side-by-side table. OpenCV's 8-bit XYZ uses the same
// matrix but rounds where ours truncates (one level apart); its 8-bit Lab and
// LUV linearise the sRGB transfer curve first, so they are timed only.
#include "table/jobs.h"

namespace vzt::table {
namespace {

Job cieJob(const char* name, const char* export_, VztStatus (*fn)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize),
           [[maybe_unused]] int code, [[maybe_unused]] bool agree, [[maybe_unused]] const char* note) {
    auto src = std::make_shared<Frame>(3 * W, H, 13);
    auto dst = std::make_shared<Frame>(3 * W, H), peer = std::make_shared<Frame>(3 * W, H);
    auto ours = [=] { fn(src->data(), src->step, dst->data(), dst->step, kFrame); };
    Job j{name, export_, kPixels * 6, ours};
#if defined(VZT_BENCH_OPENCV)
    auto cv = [=] {
        cv::Mat out(H, W, CV_8UC3, peer->data(), peer->step);
        cv::cvtColor(cv::Mat(H, W, CV_8UC3, src->data(), src->step), out, code);
    };
    std::function<int()> check;
    if (agree) check = [=] { src->fillSmooth(3, 0, H, 1); ours(); cv(); return maxDifference(*dst, *peer); };
    j.opencv = Peer{cv, check, note};
#endif
    return j;
}

#if defined(VZT_BENCH_OPENCV)
constexpr int kXyz = cv::COLOR_RGB2XYZ, kLab = cv::COLOR_RGB2Lab, kLuv = cv::COLOR_RGB2Luv;
#else
constexpr int kXyz = 0, kLab = 0, kLuv = 0;
#endif

const Registrar xyz([] {
    return cieJob("RGB → CIE XYZ", "vztiRGBToXYZ_8u_C3R", vztiRGBToXYZ_8u_C3R, kXyz, true, "COLOR_RGB2XYZ");
});
const Registrar lab([] {
    return cieJob("RGB → CIE Lab", "vztiRGBToLab_8u_C3R", vztiRGBToLab_8u_C3R, kLab, false,
                  "COLOR_RGB2Lab (sRGB curve first; timed only)");
});
const Registrar luv([] {
    return cieJob("RGB → CIE LUV", "vztiRGBToLUV_8u_C3R", vztiRGBToLUV_8u_C3R, kLuv, false,
                  "COLOR_RGB2Luv (sRGB curve first; timed only)");
});

}  // namespace
}  // namespace vzt::table
