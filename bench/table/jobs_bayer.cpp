// Bayer demosaicing jobs of the side-by-side table: gradient-directed
// interpolation beside OpenCV's edge-aware demosaic, AHD beside OpenCV's VNG
// (8-bit only in OpenCV, so the 16-bit AHD job stands beside the 8-bit VNG).
// The algorithms differ, so the jobs are timed only.
#include "table/jobs.h"

namespace vzt::table {
namespace {

// Builds four demosaicing jobs from two templates, whose parameter is the sample size in bytes: 1
// for 8-bit and 2 for 16-bit. Each template allocates frames, wraps the library call in a lambda
// and, when OpenCV is built in, attaches a peer made by cvBayer. The lambdas capture shared
// pointers by value, so the frames live as long as the job that uses them. The registrars at the
// end supply the factories.
constexpr VztiRect kWhole{0, 0, W, H};

#if defined(VZT_BENCH_OPENCV)
// OpenCV's `code` on the same mosaic; depth is CV_8U or CV_16U.
Peer cvBayer(std::shared_ptr<Frame> src, std::shared_ptr<Frame> dst, int depth, int code, const char* note) {
    auto run = [=] {
        // Wraps the destination frame without copying. Size and type already match what cvtColor
        // produces, so it writes into this memory instead of allocating.
        cv::Mat out(H, W, CV_MAKETYPE(depth, 3), dst->data(), dst->step);
        cv::cvtColor(cv::Mat(H, W, CV_MAKETYPE(depth, 1), src->data(), src->step), out, code);
    };
    // The empty second member means there is no comparison function.
    return Peer{run, {}, note};
}
#endif

template <int bytes>
Job gradientJob() {
    // Frame widths are in bytes, hence the factor `bytes`; a 16-bit RGB row needs 3 · 1920 · 2 =
    // 11,520.
    auto src = std::make_shared<Frame>(W * bytes, H, 31), dst = std::make_shared<Frame>(3 * W * bytes, H);
    auto peer = std::make_shared<Frame>(3 * W * bytes, H);
    auto ours = [=] {
        if constexpr (bytes == 1)
            vztiCFAToRGB_8u_C1C3R(src->data(), kWhole, kFrame, src->step, dst->data(), dst->step, vztiBayerBGGR);
        else
            vztiCFAToRGB_16u_C1C3R(reinterpret_cast<const Vzt16u*>(src->data()), kWhole, kFrame, src->step,
                                   reinterpret_cast<Vzt16u*>(dst->data()), dst->step, vztiBayerBGGR);
    };
    // One sample read and three written per pixel: 4 bytes at 8-bit, 8 at 16-bit.
    Job j{bytes == 1 ? "Bayer → RGB, gradient-directed, 8-bit" : "Bayer → RGB, gradient-directed, 16-bit",
          bytes == 1 ? "vztiCFAToRGB_8u_C1C3R" : "vztiCFAToRGB_16u_C1C3R", kPixels * 4 * bytes, ours};
#if defined(VZT_BENCH_OPENCV)
    j.opencv = cvBayer(src, peer, bytes == 1 ? CV_8U : CV_16U, cv::COLOR_BayerBG2RGB_EA, "COLOR_BayerBG2RGB_EA");
#endif
    return j;
}

template <int bytes>
Job ahdJob() {
    auto src = std::make_shared<Frame>(W * bytes, H, 32), dst = std::make_shared<Frame>(3 * W * bytes, H);
    // Work buffer for the AHD call, allocated once here so that repeated runs reuse it.
    auto buf = std::make_shared<Frame>((W + 6) * bytes, 30);
    // No `bytes` factor here: the peer output is 8-bit in both instantiations.
    auto peer = std::make_shared<Frame>(3 * W, H);
    auto ours = [=] {
        if constexpr (bytes == 1)
            vztiDemosaicAHD_8u_C1C3R(src->data(), kWhole, kFrame, src->step, dst->data(), dst->step, vztiBayerBGGR,
                                     buf->data(), buf->step);
        else
            vztiDemosaicAHD_16u_C1C3R(reinterpret_cast<const Vzt16u*>(src->data()), kWhole, kFrame, src->step,
                                      reinterpret_cast<Vzt16u*>(dst->data()), dst->step, vztiBayerBGGR,
                                      reinterpret_cast<Vzt16u*>(buf->data()), buf->step);
    };
    Job j{bytes == 1 ? "Bayer → RGB, AHD, 8-bit" : "Bayer → RGB, AHD, 16-bit",
          bytes == 1 ? "vztiDemosaicAHD_8u_C1C3R" : "vztiDemosaicAHD_16u_C1C3R", kPixels * 4 * bytes, ours};
#if defined(VZT_BENCH_OPENCV)
    // The 16-bit job's src holds two-byte samples, so the peer needs a separate one-byte mosaic.
    auto src8 = std::make_shared<Frame>(W, H, 32);
    j.opencv = cvBayer(src8, peer, CV_8U, cv::COLOR_BayerBG2RGB_VNG,
                       bytes == 1 ? "COLOR_BayerBG2RGB_VNG" : "COLOR_BayerBG2RGB_VNG on the 8-bit mosaic");
#endif
    return j;
}

const Registrar gradient8u([] { return gradientJob<1>(); });
const Registrar gradient16u([] { return gradientJob<2>(); });
const Registrar ahd8u([] { return ahdJob<1>(); });
const Registrar ahd16u([] { return ahdJob<2>(); });

}  // namespace
}  // namespace vzt::table
