// Sampling and layout jobs of the side-by-side table: pure byte moves, so
// where the peer does the same moves the results must be equal.
#include "table/jobs.h"

namespace vzt::table {
namespace {

// Luma and two chroma planes of cw × ch.
struct Planes {
    // Luma is W × H whatever the chroma size, so the same type serves 4:2:0 (W / 2, H / 2) and
    // 4:2:2 (W / 2, H). Different seeds give the planes different noise, so a source with swapped
    // chroma planes does not pass for the right one.
    Planes(int cw, int ch) : y(W, H, 11), u(cw, ch, 12), v(cw, ch, 13) {}
    Frame y, u, v;
    // The pointer and step arrays read y, u and v, so they must stay declared after them. They
    // point into this object's own frames, and a copy would keep pointing at the original's.
    Vzt8u* out[3] = {y.data(), u.data(), v.data()};
    const Vzt8u* in[3] = {y.data(), u.data(), v.data()};
    int steps[3] = {y.step, u.step, v.step};
    int diff(const Planes& o) const {
        // The worst of the three planes decides. Each comparison covers the row bytes only, not
        // the padding behind them.
        return std::max({maxDifference(y, o.y), maxDifference(u, o.u), maxDifference(v, o.v)});
    }
};

const Registrar yuy2To420([] {
    auto src = std::make_shared<Frame>(2 * W, H, 21);
    auto dst = std::make_shared<Planes>(W / 2, H / 2), peer = std::make_shared<Planes>(W / 2, H / 2);
    // Per pixel, 2 bytes of YUY2 are read and 1.5 bytes of planes written, hence 3.5.
    Job j{"YCbCr 4:2:2 (YUY2) → 4:2:0 planes", "vztiYCbCr422ToYCbCr420_8u_C2P3R", kPixels * 3.5,
          [=] { vztiYCbCr422ToYCbCr420_8u_C2P3R(src->data(), src->step, dst->out, dst->steps, kFrame); }};
#if defined(VZT_BENCH_LIBYUV)
    j.libyuv = Peer{[=] {
                        libyuv::YUY2ToI420(src->data(), src->step, peer->y.data(), peer->y.step, peer->u.data(),
                                           peer->u.step, peer->v.data(), peer->v.step, W, H);
                    },
                    {}, "YUY2ToI420 (averages the chroma of the two rows, ours takes the upper: timed only)"};
#endif
    return j;
});

const Registrar yv12ToYuy2([] {
    auto src = std::make_shared<Planes>(W / 2, H / 2);
    auto dst = std::make_shared<Frame>(2 * W, H), peer = std::make_shared<Frame>(2 * W, H);
    auto ours = [=] { vztiYCrCb420ToYCbCr422_8u_P3C2R(src->in, src->steps, dst->data(), dst->step, kFrame); };
    Job j{"YCrCb 4:2:0 planes → YCbCr 4:2:2 (YUY2)", "vztiYCrCb420ToYCbCr422_8u_P3C2R", kPixels * 3.5, ours};
#if defined(VZT_BENCH_LIBYUV)
    // Planes Y, Cr, Cb: libyuv's U is our plane 2.
    auto y = [=] {
        libyuv::I420ToYUY2(src->y.data(), src->y.step, src->v.data(), src->v.step, src->u.data(), src->u.step,
                           peer->data(), peer->step, W, H);
    };
    // The source keeps its random bytes here: nothing is averaged or rounded, and on noise a
    // misplaced byte is very likely to show.
    j.libyuv = Peer{y, [=] { ours(); y(); return maxDifference(*dst, *peer); }, "I420ToYUY2 with U and V swapped"};
    // The tolerance belongs to the job, not to one peer, so 0 would also bind any other peer added
    // to it.
    j.tolerance = 0;
#endif
    return j;
});

const Registrar yuy2To422([] {
    auto src = std::make_shared<Frame>(2 * W, H, 22);
    // 4:2:2 halves the chroma across only, so the planes keep all H rows and the output is 2 bytes
    // per pixel, as is the input.
    auto dst = std::make_shared<Planes>(W / 2, H), peer = std::make_shared<Planes>(W / 2, H);
    auto ours = [=] { vztiYCbCr422_8u_C2P3R(src->data(), src->step, dst->out, dst->steps, kFrame); };
    Job j{"YCbCr 4:2:2 (YUY2) → 4:2:2 planes", "vztiYCbCr422_8u_C2P3R", kPixels * 4, ours};
#if defined(VZT_BENCH_LIBYUV)
    auto y = [=] {
        libyuv::YUY2ToI422(src->data(), src->step, peer->y.data(), peer->y.step, peer->u.data(), peer->u.step,
                           peer->v.data(), peer->v.step, W, H);
    };
    j.libyuv = Peer{y, [=] { ours(); y(); return dst->diff(*peer); }, "YUY2ToI422"};
    j.tolerance = 0;
#endif
    return j;
});

const Registrar i420ToNv12([] {
    auto src = std::make_shared<Planes>(W / 2, H / 2);
    // The chroma frame is W bytes wide, not W / 2, since each of its W / 2 samples is a pair of
    // two bytes; it has H / 2 rows.
    auto dstY = std::make_shared<Frame>(W, H), dstC = std::make_shared<Frame>(W, H / 2);
    auto peerY = std::make_shared<Frame>(W, H), peerC = std::make_shared<Frame>(W, H / 2);
    auto ours = [=] {
        vztiYCbCr420_8u_P3P2R(src->in, src->steps, dstY->data(), dstY->step, dstC->data(), dstC->step, kFrame);
    };
    Job j{"YCbCr 4:2:0 planes → NV12", "vztiYCbCr420_8u_P3P2R", kPixels * 3, ours};
#if defined(VZT_BENCH_LIBYUV)
    auto y = [=] {
        libyuv::I420ToNV12(src->y.data(), src->y.step, src->u.data(), src->u.step, src->v.data(), src->v.step,
                           peerY->data(), peerY->step, peerC->data(), peerC->step, W, H);
    };
    j.libyuv = Peer{y,
                    [=] {
                        ours();
                        y();
                        // Luma and pairs live in separate frames, so both are compared and the
                        // larger difference is returned.
                        return std::max(maxDifference(*dstY, *peerY), maxDifference(*dstC, *peerC));
                    },
                    "I420ToNV12"};
    j.tolerance = 0;
#endif
    return j;
});

}  // namespace
}  // namespace vzt::table
