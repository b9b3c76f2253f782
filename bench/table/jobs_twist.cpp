// Colour-twist and YCoCg jobs of the side-by-side table. The twist stands
// beside cv::transform with the same 3×4 matrix (OpenCV evaluates 8-bit
// data in fixed point, so a sample may differ by 1); OpenCV has no YCoCg,
// so that job is timed against memcpy only.
#include "table/jobs.h"

namespace vzt::table {
namespace {

// A YCbCr-like matrix with offsets: every output takes all three inputs.
const Vzt32f kTwist[3][4] = {
    {0.299f, 0.587f, 0.114f, 0.0f}, {-0.168736f, -0.331264f, 0.5f, 128.0f}, {0.5f, -0.418688f, -0.081312f, 128.0f}};

const Registrar twist8u([] {
    auto src = std::make_shared<Frame>(3 * W, H, 21);
    auto dst = std::make_shared<Frame>(3 * W, H), peer = std::make_shared<Frame>(3 * W, H);
    auto ours = [=] { vztiColorTwist32f_8u_C3R(src->data(), src->step, dst->data(), dst->step, kFrame, kTwist); };
    Job j{"colour twist 3×4, 8-bit packed", "vztiColorTwist32f_8u_C3R", kPixels * 6, ours};
#if defined(VZT_BENCH_OPENCV)
    auto cv = [=] {
        cv::Mat out(H, W, CV_8UC3, peer->data(), peer->step);
        cv::transform(cv::Mat(H, W, CV_8UC3, src->data(), src->step), out,
                      cv::Mat(3, 4, CV_32F, const_cast<float*>(&kTwist[0][0])));
    };
    j.opencv = Peer{cv, [=] { src->fillSmooth(3, 0, H, 1); ours(); cv(); return maxDifference(*dst, *peer); },
                    "cv::transform, same matrix"};
#endif
    j.tolerance = 1;
    return j;
});

const Registrar rgbToYCoCg([] {
    auto src = std::make_shared<Frame>(3 * W, H, 22);
    auto y = std::make_shared<Frame>(W, H), co = std::make_shared<Frame>(W, H), cg = std::make_shared<Frame>(W, H);
    auto ours = [=] {
        Vzt8u* const planes[3] = {y->data(), co->data(), cg->data()};
        vztiRGBToYCoCg_8u_C3P3R(src->data(), src->step, planes, y->step, kFrame);
    };
    return Job{"RGB → YCoCg, three 8-bit planes", "vztiRGBToYCoCg_8u_C3P3R", kPixels * 6, ours};
});

}  // namespace
}  // namespace vzt::table
