// Gamma jobs of the side-by-side table: the 8-bit table form beside
// cv::LUT with the same 256-entry table, and the float forward form beside
// cv::pow followed by the same scaling (range [0, 1]).
#include "table/jobs.h"

namespace vzt::table {
namespace {

// Registers two gamma jobs, one on bytes and one on floats, each with an OpenCV peer when that
// library is built in. The byte job derives the peer's table from our own export, so both sides
// apply the same mapping and their outputs can be compared. The float peer uses a different
// formula near zero and is only timed.
const Registrar gamma8u([] {
    auto src = std::make_shared<Frame>(3 * W, H, 21);
    auto dst = std::make_shared<Frame>(3 * W, H), peer = std::make_shared<Frame>(3 * W, H);
    auto ours = [=] { vztiGammaFwd_8u_C3R(src->data(), src->step, dst->data(), dst->step, kFrame); };
    Job j{"Gamma forward 8-bit, packed RGB", "vztiGammaFwd_8u_C3R", kPixels * 6, ours};
#if defined(VZT_BENCH_OPENCV)
    // The same 256 entries, read back through our export.
    auto lut = std::make_shared<cv::Mat>(1, 256, CV_8U);
    {
        Vzt8u ramp[256 * 3], mapped[256 * 3];
        // Makes 256 gray pixels, with entries 3, 4 and 5 all holding 1.
        for (int i = 0; i < 256 * 3; ++i) ramp[i] = static_cast<Vzt8u>(i / 3);
        vztiGammaFwd_8u_C3R(ramp, sizeof ramp, mapped, sizeof mapped, {256, 1});
        // Takes the first channel of each pixel; cv::LUT applies a one-channel table to all three
        // channels.
        for (int i = 0; i < 256; ++i) lut->at<std::uint8_t>(i) = mapped[3 * i];
    }
    auto cv = [=] {
        cv::Mat out(H, W, CV_8UC3, peer->data(), peer->step);
        cv::LUT(cv::Mat(H, W, CV_8UC3, src->data(), src->step), *lut, out);
    };
    j.opencv = Peer{cv, [=] { ours(); cv(); return maxDifference(*dst, *peer); }, "cv::LUT, 256-entry table"};
#endif
    return j;
});

// Float samples spread over [0, 1].
std::shared_ptr<Frame> floatFrame() {
    auto f = std::make_shared<Frame>(3 * W * 4, H, 22);
    for (int y = 0; y < H; ++y) {
        float* row = reinterpret_cast<float*>(f->row(y));
        // The sum peaks near 158.6 million, within int, and the remainder is at most 100002, so
        // samples stay below 1.
        for (int i = 0; i < 3 * W; ++i) row[i] = static_cast<float>((i * 7919 + y * 104729) % 100003) / 100003.0f;
    }
    return f;
}

const Registrar gamma32f([] {
    auto src = floatFrame();
    auto dst = std::make_shared<Frame>(3 * W * 4, H), peer = std::make_shared<Frame>(3 * W * 4, H);
    auto ours = [=] {
        vztiGammaFwd_32f_C3R(reinterpret_cast<const Vzt32f*>(src->data()), src->step,
                             reinterpret_cast<Vzt32f*>(dst->data()), dst->step, kFrame, 0.0f, 1.0f);
    };
    // Three channels of 4 bytes, read and written: 24 per pixel.
    Job j{"Gamma forward float, packed RGB, range [0, 1]", "vztiGammaFwd_32f_C3R", kPixels * 24, ours};
#if defined(VZT_BENCH_OPENCV)
    auto cv = [=] {
        cv::Mat out(H, W, CV_32FC3, peer->data(), peer->step);
        cv::pow(cv::Mat(H, W, CV_32FC3, src->data(), src->step), 0.45, out);
        // Scales in place: an input of 1 maps to 1.099 − 0.099 = 1, but 0 maps to −0.099.
        out.convertTo(out, CV_32F, 1.099, -0.099);
    };
    j.opencv = Peer{cv, {}, "cv::pow(x, 0.45), then convertTo(1.099, -0.099); no linear segment (timed only)"};
#endif
    return j;
});

}  // namespace
}  // namespace vzt::table
