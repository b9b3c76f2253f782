// Luma–chroma jobs of the side-by-side table.
#include "table/jobs.h"

namespace vzt::table {
namespace {

// One contiguous I420 buffer (as OpenCV takes it) and views of its planes.
struct I420 {
    // The buffer is H * 3 / 2 rows of W bytes: 1620 rows of 1920 for a 1920×1080 frame. The plane
    // offsets below and diffI420 ignore Frame::step, so they need step == W, which holds only
    // while W is a multiple of 64 (1920 = 30 × 64). With any other width the row padding would
    // shift U and V.
    Frame all{W, H * 3 / 2, 7};
    std::uint8_t* y() { return all.data(); }
    std::uint8_t* u() { return all.data() + std::ptrdiff_t(W) * H; }
    // U takes a quarter of the Y size, 960 × 540 = 518400 bytes at 1920×1080, and V starts right
    // behind it.
    std::uint8_t* v() { return u() + std::ptrdiff_t(W / 2) * (H / 2); }
    // These pointers are taken once, while the object is built, and rely on `all` being declared,
    // and so initialised, before them. A copied I420 would still point into the buffer of the
    // original, which is why the jobs share one through a shared_ptr.
    Vzt8u* planes[3] = {y(), u(), v()};
    int steps[3] = {W, W / 2, W / 2};
    // Smooth Y, U and V planes (U and V as rows of W bytes: two chroma rows each).
    void smooth() {
        all.fillSmooth(1, 0, H, 0);
        // A chroma plane fills H / 4 rows of W bytes: 270 × 1920 = 518400 = 960 × 540, so H must
        // divide by 4. The seeds 0, 3 and 5 give each plane its own pattern, which makes swapped
        // planes show up as large differences.
        all.fillSmooth(1, H, H / 4, 3);
        all.fillSmooth(1, H + H / 4, H / 4, 5);
    }
    // The same chroma as interleaved pairs after the Y plane.
    void smoothNv12() {
        all.fillSmooth(1, 0, H, 0);
        // With two channels, byte i belongs to pair i / 2, so neighbouring pairs change slowly
        // although neighbouring bytes do not. The pairs fill H / 2 rows of W bytes.
        all.fillSmooth(2, H, H / 2, 3);
    }
};

// All rows of a contiguous I420 buffer against separate planes.
int diffI420(I420& a, I420& b) {
    // One linear pass over 1920 × 1080 × 3 / 2 = 3110400 bytes covers all three planes, because
    // neither buffer has padding between its rows.
    return maxDifference(a.all.data(), b.all.data(), std::size_t(W) * H * 3 / 2);
}

#if defined(VZT_BENCH_OPENCV)
// The header wraps p without copying or owning it. As an output it must already have the size and
// type cvtColor wants: OpenCV then writes into p, whereas on a mismatch it would allocate a new
// buffer and leave the peer frame untouched.
cv::Mat mat(int rows, int cols, int type, std::uint8_t* p, int step) { return cv::Mat(rows, cols, type, p, step); }
#endif

const Registrar rgbTo420([] {
    auto src = std::make_shared<Frame>(3 * W, H, 3);
    auto dst = std::make_shared<I420>(), peer = std::make_shared<I420>();
    // The lambdas capture the shared_ptrs by value, so the frames outlive this function for as
    // long as the Job holds a copy of the lambda.
    auto ours = [=] { vztiRGBToYCbCr420_8u_C3P3R(src->data(), src->step, dst->planes, dst->steps, kFrame); };
    // Per pixel, 3 bytes are read and 1 + 1/4 + 1/4 = 1.5 are written, hence 4.5.
    Job j{"RGB → YCbCr 4:2:0, three planes", "vztiRGBToYCbCr420_8u_C3P3R", kPixels * 4.5, ours};
#if defined(VZT_BENCH_LIBYUV)
    auto y = [=] { libyuv::RAWToI420(src->data(), src->step, peer->y(), W, peer->u(), W / 2, peer->v(), W / 2, W, H); };
    // The check overwrites the noise in src first, then runs both sides on that same picture
    // before comparing. The two sides may derive a chroma sample from its pixels differently,
    // which a smooth picture keeps within the tolerance.
    j.libyuv = Peer{y, [=] { src->fillSmooth(3, 0, H, 1); ours(); y(); return diffI420(*dst, *peer); }, "RAWToI420"};
#endif
#if defined(VZT_BENCH_OPENCV)
    auto cv = [=] {
        // OpenCV takes I420 as a one-channel picture of H * 3 / 2 rows, so the three planes have
        // to be contiguous here.
        cv::Mat out = mat(H * 3 / 2, W, CV_8UC1, peer->all.data(), W);
        cv::cvtColor(mat(H, W, CV_8UC3, src->data(), src->step), out, cv::COLOR_RGB2YUV_I420);
    };
    j.opencv = Peer{cv, [=] { src->fillSmooth(3, 0, H, 1); ours(); cv(); return diffI420(*dst, *peer); }, "COLOR_RGB2YUV_I420"};
#endif
    return j;
});

const Registrar bgraTo420([] {
    auto src = std::make_shared<Frame>(4 * W, H, 4);
    auto dst = std::make_shared<I420>(), peer = std::make_shared<I420>();
    auto ours = [=] { vztiBGRToYCbCr420_8u_AC4P3R(src->data(), src->step, dst->planes, dst->steps, kFrame); };
    Job j{"BGRA → YCbCr 4:2:0, three planes", "vztiBGRToYCbCr420_8u_AC4P3R", kPixels * 5.5, ours};
#if defined(VZT_BENCH_LIBYUV)
    // libyuv names ARGB after the little-endian word, so its bytes lie in memory as B, G, R, A,
    // the order of this source.
    auto y = [=] { libyuv::ARGBToI420(src->data(), src->step, peer->y(), W, peer->u(), W / 2, peer->v(), W / 2, W, H); };
    j.libyuv = Peer{y, [=] { src->fillSmooth(4, 0, H, 1); ours(); y(); return diffI420(*dst, *peer); }, "ARGBToI420"};
#endif
#if defined(VZT_BENCH_OPENCV)
    auto cv = [=] {
        cv::Mat out = mat(H * 3 / 2, W, CV_8UC1, peer->all.data(), W);
        cv::cvtColor(mat(H, W, CV_8UC4, src->data(), src->step), out, cv::COLOR_BGRA2YUV_I420);
    };
    j.opencv = Peer{cv, [=] { src->fillSmooth(4, 0, H, 1); ours(); cv(); return diffI420(*dst, *peer); }, "COLOR_BGRA2YUV_I420"};
#endif
    return j;
});

// Packed RGB outputs of the inverse jobs: ours against a peer's three- or
// four-byte pixels, channel by channel (offsets of R, G, B in the peer's pixel).
int diffRgb(const Frame& ours, const Frame& peer, int peerBytes, int r, int g, int b) {
    int m = 0;
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* a = ours.data() + std::ptrdiff_t(y) * ours.step;
        const std::uint8_t* p = peer.data() + std::ptrdiff_t(y) * peer.step;
        for (int x = 0; x < W; ++x) {
            // Only the three named offsets are read, so a fourth byte is ignored. With peerBytes 4
            // and offsets 2, 1, 0, pixel x = 1 compares our red a[3] with p[4 + 2].
            const std::uint8_t* q = p + std::ptrdiff_t(x) * peerBytes;
            m = std::max({m, std::abs(a[3 * x] - q[r]), std::abs(a[3 * x + 1] - q[g]), std::abs(a[3 * x + 2] - q[b])});
        }
    }
    return m;
}

const Registrar i420ToRgb([] {
    auto src = std::make_shared<I420>();
    auto dst = std::make_shared<Frame>(3 * W, H), peer = std::make_shared<Frame>(3 * W, H);
    const Vzt8u* planes[3] = {src->y(), src->u(), src->v()};
    auto ours = [=] {
        // The array captured by the lambda has const elements; this local copy hands the call
        // plain, reassignable plane pointers.
        const Vzt8u* p[3] = {planes[0], planes[1], planes[2]};
        vztiYCbCr420ToRGB_8u_P3C3R(p, src->steps, dst->data(), dst->step, kFrame);
    };
    Job j{"YCbCr 4:2:0 → RGB", "vztiYCbCr420ToRGB_8u_P3C3R", kPixels * 4.5, ours};
#if defined(VZT_BENCH_LIBYUV)
    auto y = [=] { libyuv::I420ToRAW(src->y(), W, src->u(), W / 2, src->v(), W / 2, peer->data(), peer->step, W, H); };
    j.libyuv = Peer{y, [=] { src->smooth(); ours(); y(); return diffRgb(*dst, *peer, 3, 0, 1, 2); }, "I420ToRAW"};
#endif
#if defined(VZT_BENCH_OPENCV)
    auto cv = [=] {
        cv::Mat out = mat(H, W, CV_8UC3, peer->data(), peer->step);
        cv::cvtColor(mat(H * 3 / 2, W, CV_8UC1, src->all.data(), W), out, cv::COLOR_YUV2RGB_I420);
    };
    j.opencv = Peer{cv, [=] { src->smooth(); ours(); cv(); return diffRgb(*dst, *peer, 3, 0, 1, 2); }, "COLOR_YUV2RGB_I420"};
#endif
    return j;
});

const Registrar nv12ToRgb([] {
    auto src = std::make_shared<I420>();  // Y plane, then interleaved pairs
    auto dst = std::make_shared<Frame>(3 * W, H), peer = std::make_shared<Frame>(3 * W, H);
    // The interleaved pairs start where U would start, and a row of W / 2 pairs is W bytes long,
    // so the chroma step is W and not W / 2.
    auto ours = [=] { vztiYCbCr420ToRGB_8u_P2C3R(src->y(), W, src->u(), W, dst->data(), dst->step, kFrame); };
    Job j{"NV12 → RGB", "vztiYCbCr420ToRGB_8u_P2C3R", kPixels * 4.5, ours};
#if defined(VZT_BENCH_LIBYUV)
    auto y = [=] { libyuv::NV12ToRAW(src->y(), W, src->u(), W, peer->data(), peer->step, W, H); };
    j.libyuv = Peer{y, [=] { src->smoothNv12(); ours(); y(); return diffRgb(*dst, *peer, 3, 0, 1, 2); }, "NV12ToRAW"};
#endif
#if defined(VZT_BENCH_OPENCV)
    auto cv = [=] {
        cv::Mat out = mat(H, W, CV_8UC3, peer->data(), peer->step);
        cv::cvtColor(mat(H * 3 / 2, W, CV_8UC1, src->all.data(), W), out, cv::COLOR_YUV2RGB_NV12);
    };
    j.opencv = Peer{cv, [=] { src->smoothNv12(); ours(); cv(); return diffRgb(*dst, *peer, 3, 0, 1, 2); }, "COLOR_YUV2RGB_NV12"};
#endif
    return j;
});

const Registrar yuy2ToRgb([] {
    auto src = std::make_shared<Frame>(2 * W, H, 5);
    auto dst = std::make_shared<Frame>(3 * W, H), peer3 = std::make_shared<Frame>(3 * W, H),
         peer4 = std::make_shared<Frame>(4 * W, H);
    auto ours = [=] { vztiYCbCr422ToRGB_8u_C2C3R(src->data(), src->step, dst->data(), dst->step, kFrame); };
    Job j{"YCbCr 4:2:2 (YUY2) → RGB", "vztiYCbCr422ToRGB_8u_C2C3R", kPixels * 5, ours};
#if defined(VZT_BENCH_LIBYUV)
    auto y = [=] { libyuv::YUY2ToARGB(src->data(), src->step, peer4->data(), peer4->step, W, H); };
    // Four channels, because a YUY2 group is four bytes (Y, U, Y, V) for two pixels: each byte
    // position gets its own smooth pattern. The offsets 2, 1, 0 pick R, G, B out of libyuv's B, G,
    // R, A output.
    j.libyuv = Peer{y, [=] { src->fillSmooth(4, 0, H, 2); ours(); y(); return diffRgb(*dst, *peer4, 4, 2, 1, 0); },
                    "YUY2ToARGB (four-byte output: no three-byte form)"};
#endif
#if defined(VZT_BENCH_OPENCV)
    auto cv = [=] {
        cv::Mat out = mat(H, W, CV_8UC3, peer3->data(), peer3->step);
        cv::cvtColor(mat(H, W, CV_8UC2, src->data(), src->step), out, cv::COLOR_YUV2RGB_YUY2);
    };
    j.opencv = Peer{cv, [=] { src->fillSmooth(4, 0, H, 2); ours(); cv(); return diffRgb(*dst, *peer3, 3, 0, 1, 2); }, "COLOR_YUV2RGB_YUY2"};
#endif
    return j;
});

// The 4:4:4 packed forms: OpenCV's YCrCb is the full-range JPEG formula with
// the chroma in the other order, so these rows are timed only.
const Registrar rgbTo444([] {
    auto src = std::make_shared<Frame>(3 * W, H, 6);
    auto dst = std::make_shared<Frame>(3 * W, H), peer = std::make_shared<Frame>(3 * W, H);
    Job j{"RGB → YCbCr 4:4:4 packed", "vztiRGBToYCbCr_8u_C3R", kPixels * 6,
          [=] { vztiRGBToYCbCr_8u_C3R(src->data(), src->step, dst->data(), dst->step, kFrame); }};
#if defined(VZT_BENCH_OPENCV)
    // The empty `agree` makes check() skip this peer, while its `run` is still timed.
    j.opencv = Peer{[=] {
                        cv::Mat out = mat(H, W, CV_8UC3, peer->data(), peer->step);
                        cv::cvtColor(mat(H, W, CV_8UC3, src->data(), src->step), out, cv::COLOR_RGB2YCrCb);
                    },
                    {}, "COLOR_RGB2YCrCb (full-range formula: timed only)"};
#endif
    return j;
});

const Registrar ycbcr444ToRgb([] {
    auto src = std::make_shared<Frame>(3 * W, H, 8);
    auto dst = std::make_shared<Frame>(3 * W, H), peer = std::make_shared<Frame>(3 * W, H);
    Job j{"YCbCr 4:4:4 packed → RGB", "vztiYCbCrToRGB_8u_C3R", kPixels * 6,
          [=] { vztiYCbCrToRGB_8u_C3R(src->data(), src->step, dst->data(), dst->step, kFrame); }};
#if defined(VZT_BENCH_OPENCV)
    j.opencv = Peer{[=] {
                        cv::Mat out = mat(H, W, CV_8UC3, peer->data(), peer->step);
                        cv::cvtColor(mat(H, W, CV_8UC3, src->data(), src->step), out, cv::COLOR_YCrCb2RGB);
                    },
                    {}, "COLOR_YCrCb2RGB (full-range formula: timed only)"};
#endif
    return j;
});

}  // namespace
}  // namespace vzt::table
