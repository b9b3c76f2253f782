// Bit-depth reduction jobs of the side-by-side table: packed RGB reduced by
// the 4×4 ordered matrix to 16 levels, beside libyuv's 4×4 ordered dither of
// ARGB to RGB565 (another format: timed only), and by Floyd–Steinberg to 2
// levels (no peer in the table; Pillow's Image.convert('1') is timed by
// bench/pillow_fs.py in the same session, see bench/README.md).
#include "table/jobs.h"

namespace vzt::table {
namespace {

Job reduceJob(const char* name, VztDitherType dither, int levels) {
    auto src = std::make_shared<Frame>(3 * W, H, 31);
    auto dst = std::make_shared<Frame>(3 * W, H);
    int size = 0;
    vztiReduceBitsGetBufferSize(3, kFrame, 0, dither, &size);
    auto buffer = std::make_shared<std::vector<Vzt8u>>(std::size_t(size) + 1);
    auto ours = [=] {
        vztiReduceBits_8u_C3R(src->data(), src->step, dst->data(), dst->step, kFrame, 0, dither, levels,
                              buffer->data());
    };
    return Job{name, "vztiReduceBits_8u_C3R", kPixels * 6, ours};
}

const Registrar ordered16([] {
    Job j = reduceJob("reduce bits, ordered 4×4, 16 levels, packed RGB", vztDitherBayer4x4, 16);
#if defined(VZT_BENCH_LIBYUV)
    auto argb = std::make_shared<Frame>(4 * W, H, 32);
    auto rgb565 = std::make_shared<Frame>(2 * W, H);
    auto y = [=] {
        static const std::uint8_t dither4x4[16] = {0, 4, 1, 5, 6, 2, 7, 3, 1, 5, 0, 4, 7, 3, 6, 2};
        libyuv::ARGBToRGB565Dither(argb->data(), argb->step, rgb565->data(), rgb565->step, dither4x4, W, H);
    };
    j.libyuv = Peer{y, {}, "ARGBToRGB565Dither, 4×4 ordered dither of ARGB to RGB565 (timed only)"};
#endif
    return j;
});

const Registrar floydSteinberg2([] {
    return reduceJob("reduce bits, Floyd–Steinberg, 2 levels, packed RGB", vztDitherFloydSteinberg, 2);
});

}  // namespace
}  // namespace vzt::table
