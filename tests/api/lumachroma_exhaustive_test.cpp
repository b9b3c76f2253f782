// The luma–chroma exports over their whole input space, through the
// library: the YCbCr, YCrCb, CbYCr and YUV to RGB/BGR conversions at every
// sampling over all 2^24 (Y, Cb, Cr) triples (each chroma sample meets every
// luma value), the per-pixel RGB to YCbCr and YUV conversions over all 2^24
// RGB triples, and the RGB to 4:2:0 and 4:2:2 conversions on uniform blocks
// and pairs of every colour. The expected bytes come from the fixed-point and
// single-precision formulas written out here, with the coefficient set and
// the rounding terms each export is documented to use. Under the sanitizers
// only a part of the input space is visited. Last, every plane is placed
// against an inaccessible page: no export touches a byte outside the planes
// its region needs.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/reference.h"
#include "vztkl.h"

namespace {

using u8 = std::uint8_t;

// The input space is an image of kW × kH = 2^24 pixels, converted in bands
// of kBand rows; under the sanitizers only the first and the last band.
constexpr int kW = 4096;
constexpr int kH = 4096;
// One band holds 4096 × 256 = 2^20 pixels, so buffers stay at a few megabytes instead of covering
// the whole image. The height must stay even and divide kH: the 4:2:0 layouts halve it, and
// bands() steps by it.
constexpr int kBand = 256;

// First rows of the bands to convert, sixteen in a full run. Each band already meets all 65536
// (Cb, Cr) pairs, because its chroma sample count is a multiple of 65536 at each sampling; what
// changes from band to band is the luma range.
std::vector<int> bands() {
#if defined(__SANITIZE_ADDRESS__)
    // The bands at rows 0 and 3840 give the lumas 0 to 15 and 240 to 255, so the short run still
    // reaches both ends where results saturate. For the forward conversions the same rows give R
    // from 0 to 15 and from 240 to 255.
    return {0, kH - kBand};
#else
    std::vector<int> b;
    for (int r0 = 0; r0 < kH; r0 += kBand) b.push_back(r0);
    return b;
#endif
}
constexpr u8 kFill = 0xEE;   // destination bytes before the call
constexpr u8 kAlpha = 0x3C;  // the alpha argument of four-byte destinations

// ---- the arithmetic -------------------------------------------------------------

// Multipliers of an inverse set, its luma offset and the R, G, B add terms.
using Arith = vzt::test::InverseArith;
using vzt::test::Rgb;

// Takes the set by value and returns the changed copy, so one set of multipliers can serve exports
// that differ only in rounding. Any add terms already in the set are replaced, not added to.
constexpr Arith withK(Arith a, int r, int g, int b) {
    a.kR = r;
    a.kG = g;
    a.kB = b;
    return a;
}

// Multipliers are scaled by 2^16: 76284 stands for about 1.164 and 104595 for about 1.596. The add
// terms stay zero here, and each table row supplies its own through half, down, lessOne or withK.
constexpr Arith kBt601{76284, 104595, -25690, -53281, 132186, 16, 0, 0, 0};
// Differs from kBt601 by one or two units per multiplier. That is enough to move some results
// across a rounding boundary, so the sets can't be merged without changing expected bytes.
constexpr Arith kBt601B{76282, 104593, -25689, -53279, 132184, 16, 0, 0, 0};
constexpr Arith kBt601C{76294, 104595, -25625, -53281, 132186, 16, 0, 0, 0};
constexpr Arith kBt601D{76309, 104597, -25675, -53279, 132201, 16, 0, 0, 0};
constexpr Arith kBt709{76284, 117506, -13959, -34996, 138609, 16, 0, 0, 0};
// A full-range set: the luma multiplier is exactly 1.0 (65536) and the luma offset is 0, so with
// neutral chroma the output equals Y.
constexpr Arith kBt709Full{65536, 100925, -11993, -30081, 119013, 0, 0, 0, 0};
constexpr Arith kYuv{65536, 74711, -25821, -38076, 133169, 0, 0, 0, 0};
// Each chroma multiplier is one unit smaller in magnitude than in kYuv, while the luma multiplier
// is the same.
constexpr Arith kYuvB{65536, 74710, -25820, -38075, 133168, 0, 0, 0, 0};

// Half of 65536, added before the shift by 16. With kBt601, Y 235 and neutral chroma, the sum is
// 76284 · 219 = 16706196, about 254.92: adding H gives 255, adding D gives 254.
constexpr int H = 32768;  // round half up
constexpr int D = 0;      // round down

constexpr Arith half(Arith a) { return withK(a, H, H, H); }
constexpr Arith down(Arith a) { return withK(a, D, D, D); }
// Floors after taking a few units of 1/65536 off each channel: 57 for R, 14 for G, 13 for B. A G
// sum whose low 16 bits are below 14 therefore lands one lower than plain flooring would put it,
// and other sums are unchanged.
constexpr Arith lessOne(Arith a) { return withK(a, -57, -14, -13); }

// Clamps to a byte after the shift. The callers shift negative sums too and rely on an arithmetic
// shift, which rounds towards minus infinity; anything negative then ends at 0.
int sat(long long v) { return v < 0 ? 0 : v > 255 ? 255 : int(v); }

// The single entry to the shared reference formula. InverseTables builds its R and B lookups from
// it, so these two channels follow the reference without a second copy of the arithmetic.
Rgb inverse(const Arith& a, int Y, int Cb, int Cr) { return vzt::test::referenceInverse(a, Y, Cb, Cr); }

// ---- calls ----------------------------------------------------------------------

// Planes and steps of one call: up to three source planes (a packed source
// uses the first) and up to four destination planes.
struct Io {
    // Callers value-initialise the struct, so unused plane pointers are null and unused steps are
    // 0. The struct owns nothing: the buffers behind the pointers must outlive the call.
    const u8* s[3];
    // Steps are in bytes, and negative for bottom-up planes in the footprint test. The block
    // conversions take one source step only, so there ss[1] and ss[2] carry the steps of the
    // chroma destinations instead.
    int ss[3];
    u8* d[4];
    // One step shared by all destination planes of the inverse and forward exports, whose planes
    // have equal widths. For the block exports it is the step of the packed destination or of the
    // luma plane.
    int ds;
    VztiRegionSize roi;
};
using Fn = VztStatus (*)(const Io&);

// ---- luma–chroma to RGB ----------------------------------------------------------

enum class Samp { s444, s422, s420, s411, filtered420 };
// Source layouts: three planes Y, Cb, Cr (or Y, Cr, Cb), packed three- or
// four-byte Y Cb Cr pixels, a luma plane and a plane of Cb Cr (or Cr Cb)
// pairs, packed 4:2:2 in its three byte orders.
enum class Src { planes, planesCr, c3, ac4, p2CbCr, p2CrCb, c2YCbCr, c2YCrCb, c2CbYCr };
// Destination layouts: packed R G B or B G R, four bytes with the alpha
// argument, four bytes with byte 3 kept, four bytes with 0 in byte 3, planes R, G, B.
enum class Dst { rgb, bgr, rgba, bgra, rgbKeep, rgbZero, planes };

// One row of the inverse table: how to lay out the source, how to read the destination, which
// arithmetic to expect, and the adapter that turns an Io into the export's own argument list. The
// rounding terms travel inside a.
struct InvExport {
    const char* name;
    Samp samp;
    Src src;
    Dst dst;
    Arith a;
    Fn call;
};

// Width of the chroma plane of the whole test image: 4096, 2048 or 1024 samples. Together with
// chromaY it fixes the number of chroma samples, which times lumasPerChroma must give 2^24 for the
// enumeration in Canon to be complete.
int chromaWidth(Samp s) { return s == Samp::s444 ? kW : s == Samp::s411 ? kW / 4 : kW / 2; }
// Both 4:2:0 and 4:1:1 have four lumas to a chroma sample, arranged as a 2 × 2 block or as a run
// of four. At 4:2:0 the image has 2048 · 2048 = 2^22 chroma samples, and 2^22 · 4 = 2^24.
int lumasPerChroma(Samp s) { return s == Samp::s444 ? 1 : s == Samp::s422 ? 2 : 4; }
int chromaX(Samp s, int x) { return s == Samp::s444 ? x : s == Samp::s411 ? x / 4 : x / 2; }
int chromaY(Samp s, int y) { return s == Samp::s420 || s == Samp::filtered420 ? y / 2 : y; }
// Position of a luma among those that share a chroma sample. It must take each value from 0 to
// lumasPerChroma − 1 once per sample, or some luma values would be repeated and others never
// tested. At 4:2:0 a pixel with odd x and odd y has slot 3.
int lumaSlot(Samp s, int x, int y) {
    switch (s) {
        case Samp::s444: return 0;
        case Samp::s422: return x & 1;
        case Samp::s411: return x & 3;
        default: return 2 * (y & 1) + (x & 1);
    }
}

// Chroma sample q carries Cb = bits 8..15 and Cr = bits 0..7 of q; the
// lumas it serves are k·n + slot with k = q >> 16, so every (Y, Cb, Cr)
// occurs once over the whole image. A Canon holds the band of rows r0 ..
// r0 + kBand − 1 of that image.
struct Canon {
    Samp samp;
    int cw, ch;
    std::vector<u8> y, cb, cr;
    // Builds the band without making the whole image. The chroma height comes from chromaY(s,
    // kBand), 128 rows at 4:2:0 and 256 otherwise, and the row passed to lumaSlot may be relative
    // to the band because r0 is even.
    Canon(Samp s, int r0) : samp(s), cw(chromaWidth(s)), ch(chromaY(s, kBand)) {
        y.resize(std::size_t(kW) * kBand);
        cb.resize(std::size_t(cw) * ch);
        cr.resize(cb.size());
        // Index, in the whole image, of the band's first chroma sample. Counting from here rather
        // than from zero is what makes successive bands continue the enumeration.
        const std::size_t q0 = std::size_t(chromaY(s, r0)) * cw;
        for (std::size_t q = 0; q < cb.size(); ++q) {
            cb[q] = u8((q0 + q) >> 8);
            cr[q] = u8(q0 + q);
        }
        const int n = lumasPerChroma(s);
        for (int row = 0; row < kBand; ++row)
            for (int x = 0; x < kW; ++x) {
                // Worked example at 4:2:0 in band 0: pixel (5, 3) has chroma column 2 and row 1,
                // so q = 2048 + 2 = 0x0802, giving Cb 8 and Cr 2; q >> 16 is 0 and the slot is 3,
                // so Y is 3.
                const std::size_t q = q0 + std::size_t(chromaY(s, row)) * cw + chromaX(s, x);
                // The sum stays within a byte: at 4:2:0, q >> 16 runs to 63, so the largest luma
                // is 63 · 4 + 3 = 255. At 4:4:4 it runs to 255 with a single slot.
                y[std::size_t(row) * kW + x] = u8(int(q >> 16) * n + lumaSlot(s, x, row));
            }
    }
    // The Y, Cb, Cr that serve pixel (x, row) of the band by the sampling rule.
    void pixel(int x, int row, int& Y, int& Cb, int& Cr) const {
        Y = y[std::size_t(row) * kW + x];
        const int cx = chromaX(samp, x);
        const std::size_t q = std::size_t(chromaY(samp, row)) * cw + cx;
        Cb = cb[q];
        Cr = cr[q];
        // With the filter, an odd pixel takes the rounded-up mean of its own chroma sample and the
        // one to its right; even pixels and the last column, which has no right neighbour, use
        // their sample as it is. In row 0, pixel 511 lies between Cr 255 and 0 and between Cb 0
        // and 1, so it gets Cr 128 and Cb 1.
        if (samp == Samp::filtered420 && (x & 1) && cx + 1 < cw) {
            Cb = (cb[q] + cb[q + 1] + 1) >> 1;
            Cr = (cr[q] + cr[q + 1] + 1) >> 1;
        }
    }
};

// The canonical planes laid out as the export's source.
struct SrcBufs {
    // One entry per source pointer the export takes: three for planar sources, two for a luma
    // plane with chroma pairs, one for packed sources. runInverse copies the pointers and steps in
    // this order, so the order must match the export's arguments.
    std::vector<std::vector<u8>> p;
    int step[3] = {};
    SrcBufs(const Canon& c, Src s) {
        const std::size_t n = std::size_t(kW) * kBand;
        switch (s) {
            case Src::planes:
            case Src::planesCr: {
                // Only the order of the two chroma planes changes; Canon::pixel still reports Cb
                // and Cr by meaning, so the expected result needs no matching swap.
                const bool crFirst = s == Src::planesCr;
                p = {c.y, crFirst ? c.cr : c.cb, crFirst ? c.cb : c.cr};
                step[0] = kW;
                step[1] = step[2] = c.cw;
                break;
            }
            case Src::c3:
            case Src::ac4: {
                // These layouts need 4:4:4 input: c.cb and c.cr are indexed by pixel, which is in
                // range only when the chroma planes are as large as the luma plane. The table
                // pairs them with Samp::s444 alone.
                const int bytes = s == Src::c3 ? 3 : 4;
                p.assign(1, std::vector<u8>(n * bytes));
                for (std::size_t i = 0; i < n; ++i) {
                    u8* q = p[0].data() + i * bytes;
                    q[0] = c.y[i];
                    q[1] = c.cb[i];
                    q[2] = c.cr[i];
                    // A varying fourth source byte. An export that let it reach the output, or
                    // copied it into byte 3, would differ from the fixed value expected there.
                    if (bytes == 4) q[3] = u8(i * 7 + 1);
                }
                step[0] = bytes * kW;
                break;
            }
            case Src::p2CbCr:
            case Src::p2CrCb: {
                // The second plane interleaves the two chroma samples, so it is twice as many
                // bytes as one chroma plane and its step is 2 · cw, which at 4:2:0 equals the luma
                // step.
                p = {c.y, std::vector<u8>(c.cb.size() * 2)};
                for (std::size_t q = 0; q < c.cb.size(); ++q) {
                    p[1][2 * q] = s == Src::p2CbCr ? c.cb[q] : c.cr[q];
                    p[1][2 * q + 1] = s == Src::p2CbCr ? c.cr[q] : c.cb[q];
                }
                step[0] = kW;
                step[1] = 2 * c.cw;
                break;
            }
            default: {
                // Packed 4:2:2: the byte offsets of Y0, Y1, Cb, Cr inside a pair.
                const int o[3][4] = {{0, 2, 1, 3}, {0, 2, 3, 1}, {1, 3, 0, 2}};
                // The last layout, Cb first, is chosen for any value that is neither of the two
                // Y-first ones. For it the pair is stored as Cb, Y0, Cr, Y1, hence the offsets 1,
                // 3, 0, 2.
                const int* off = o[s == Src::c2YCbCr ? 0 : s == Src::c2YCrCb ? 1 : 2];
                p.assign(1, std::vector<u8>(n * 2));
                // Pair j of the band uses chroma sample j directly. That holds only at 4:2:2,
                // where the chroma planes have half the width and the full height, so that there
                // are exactly n / 2 samples in the same order as the pairs.
                for (std::size_t j = 0; j < n / 2; ++j) {
                    u8* q = p[0].data() + 4 * j;
                    q[off[0]] = c.y[2 * j];
                    q[off[1]] = c.y[2 * j + 1];
                    q[off[2]] = c.cb[j];
                    q[off[3]] = c.cr[j];
                }
                step[0] = 2 * kW;
            }
        }
    }
};

// Bytes per pixel in one destination plane. The four-byte answer covers all three treatments of
// byte 3: alpha, kept and zeroed.
int dstBytes(Dst d) { return d == Dst::rgb || d == Dst::bgr ? 3 : d == Dst::planes ? 1 : 4; }

// The formula of one set as lookups: R from (Y, Cr), B from (Y, Cb), and the
// three terms of G; each entry is inverse() itself.
struct InverseTables {
    // r is indexed by Y · 256 + Cr and b by Y · 256 + Cb. R does not depend on Cb nor B on Cr, so
    // two tables of 65536 entries replace evaluating the full formula for each pixel.
    std::vector<u8> r, b;
    int gy[256], gu[256], gv[256];
    // Filled once per export and then used for all its bands. The chroma component that a channel
    // ignores is passed as 128, its neutral value.
    explicit InverseTables(const Arith& a) : r(65536), b(65536) {
        for (int Y = 0; Y < 256; ++Y)
            for (int c = 0; c < 256; ++c) {
                r[Y * 256 + c] = u8(inverse(a, Y, 128, c).r);
                b[Y * 256 + c] = u8(inverse(a, Y, c, 128).b);
            }
        for (int v = 0; v < 256; ++v) {
            // The G rounding term is folded into the luma part, so the lookup adds three numbers
            // and shifts once. Adding it in more than one of the tables would count it twice.
            gy[v] = a.gY * (v - a.lumaOffset) + a.kG;
            gu[v] = a.gCb * (v - 128);
            gv[v] = a.gCr * (v - 128);
        }
    }
    Rgb operator()(int Y, int Cb, int Cr) const {
        // G must be summed before shifting: shifting the three terms separately would drop their
        // fractions and give a different byte. R and B come out already clamped from the tables,
        // so only G needs sat here.
        return {r[Y * 256 + Cr], sat((gy[Y] + gu[Cb] + gv[Cr]) >> 16), b[Y * 256 + Cb]};
    }
};

// Runs one export over the bands. For each band it builds the source from Canon, calls the export,
// computes the expected planes from the same Canon through the tables, and compares whole planes,
// searching for the first differing byte only on a mismatch.
void runInverse(const InvExport& e) {
    const int bytes = dstBytes(e.dst);
    const int nd = e.dst == Dst::planes ? 3 : 1;
    const std::size_t n = std::size_t(kW) * kBand;
    const InverseTables tab(e.a);
    const bool bgr = e.dst == Dst::bgr || e.dst == Dst::bgra;
    // The value byte 3 should hold after the call: the alpha argument, zero, or the fill pattern
    // when the export has to leave it alone. For three-byte and planar destinations it is computed
    // but not compared.
    const int fourth = e.dst == Dst::rgba || e.dst == Dst::bgra ? kAlpha : e.dst == Dst::rgbZero ? 0 : kFill;
    // want starts as a copy of dst and so has the same shape. Its contents are rewritten
    // completely for each band, so nothing carries over.
    std::vector<std::vector<u8>> dst(nd, std::vector<u8>(n * bytes)), want = dst;
    for (const int r0 : bands()) {
        const Canon c(e.samp, r0);
        const SrcBufs src(c, e.src);
        // Refilled before each call. Otherwise results of the previous band could hide pixels the
        // export skipped, and a kept fourth byte would have no known value to be checked against.
        for (auto& d : dst) std::fill(d.begin(), d.end(), kFill);
        Io io{};
        for (std::size_t i = 0; i < src.p.size(); ++i) {
            io.s[i] = src.p[i].data();
            io.ss[i] = src.step[i];
        }
        for (int i = 0; i < nd; ++i) io.d[i] = dst[i].data();
        io.ds = bytes * kW;
        io.roi = {kW, kBand};
        // A fatal assertion returns from this function, so a refused call is reported as such and
        // the unconverted buffers are not compared.
        ASSERT_EQ(e.call(io), vztStatusOk);

        // The expected planes, pixel by pixel from the formula.
        for (int row = 0; row < kBand; ++row)
            for (int x = 0; x < kW; ++x) {
                int Y, Cb, Cr;
                c.pixel(x, row, Y, Cb, Cr);
                const Rgb p = tab(Y, Cb, Cr);
                const std::size_t i = std::size_t(row) * kW + x;
                // The expected bytes in memory order, so BGR destinations swap R and B here. A
                // three-byte destination uses the first three entries; planar ones take entry k
                // for plane k.
                const u8 v[4] = {u8(bgr ? p.b : p.r), u8(p.g), u8(bgr ? p.r : p.b), u8(fourth)};
                if (nd == 3)
                    for (int k = 0; k < 3; ++k) want[k][i] = v[k];
                else
                    for (int k = 0; k < bytes; ++k) want[0][i * bytes + k] = v[k];
            }
        for (int k = 0; k < nd; ++k) {
            if (dst[k] == want[k]) continue;
            const std::size_t at = std::size_t(std::mismatch(dst[k].begin(), dst[k].end(), want[k].begin()).first -
                                               dst[k].begin());
            // Converts the byte position to a pixel index: planar output has one byte per pixel,
            // packed output has several. Byte 7 of a three-byte row belongs to pixel 2, component
            // 1.
            const std::size_t i = nd == 3 ? at : at / bytes;
            const int x = int(i % kW), row = int(i / kW);
            int Y, Cb, Cr;
            c.pixel(x, row, Y, Cb, Cr);
            // Reports only the first differing byte of the first plane that differs and then
            // returns. The row is given in whole-image coordinates, while the lookup above uses
            // the row within the band.
            FAIL() << e.name << ": pixel (" << x << ", " << r0 + row << ") from Y " << Y << " Cb " << Cb << " Cr " << Cr
                   << ", byte " << (nd == 3 ? k : int(at % bytes)) << " is " << int(dst[k][at]) << ", expected "
                   << int(want[k][at]);
        }
    }
}

// Call shapes.
#define P3_ONE(f) +[](const Io& o) { return f(o.s, o.ss[0], o.d[0], o.ds, o.roi); }
// The leading plus turns the lambda into a plain function pointer, which is possible because it
// captures nothing; kAlpha is a constant and needs no capture. The ONE forms pass a single step
// for three planes and so fit only 4:4:4, where the planes are equally wide.
#define P3_ONE_A(f) +[](const Io& o) { return f(o.s, o.ss[0], o.d[0], o.ds, o.roi, kAlpha); }
// Passes the steps as an array, one per source plane, as subsampled sources need because their
// chroma planes are narrower than the luma plane.
#define P3_ARR(f) +[](const Io& o) { return f(o.s, o.ss, o.d[0], o.ds, o.roi); }
#define P3_ARR_A(f) +[](const Io& o) { return f(o.s, o.ss, o.d[0], o.ds, o.roi, kAlpha); }
// One source pointer and one destination pointer. The forward and block tables use this shape too,
// for their packed-to-packed exports.
#define PACKED(f) +[](const Io& o) { return f(o.s[0], o.ss[0], o.d[0], o.ds, o.roi); }
#define PACKED_A(f) +[](const Io& o) { return f(o.s[0], o.ss[0], o.d[0], o.ds, o.roi, kAlpha); }
// A luma plane and a plane of chroma pairs, each passed with its own step, followed by a packed
// destination.
#define P2(f) +[](const Io& o) { return f(o.s[0], o.ss[0], o.s[1], o.ss[1], o.d[0], o.ds, o.roi); }
#define P2_A(f) +[](const Io& o) { return f(o.s[0], o.ss[0], o.s[1], o.ss[1], o.d[0], o.ds, o.roi, kAlpha); }

// One row per export. The name does more than label the test: isYuv and wholeImage read it to work
// out the footprint, so a misspelt or shortened name would change which buffer sizes are tested.
// Forms that take no steps depend on planes without padding, which is how runInverse lays them
// out.
const InvExport kInverse[] = {
    // RGB and YCbCr 4:4:4.
    {"YCbCrToBGR_709CSC_8u_P3C3R", Samp::s444, Src::planes, Dst::bgr, half(kBt709), P3_ONE(vztiYCbCrToBGR_709CSC_8u_P3C3R)},
    {"YCbCrToBGR_709CSC_8u_P3C4R", Samp::s444, Src::planes, Dst::bgra, half(kBt709), P3_ONE_A(vztiYCbCrToBGR_709CSC_8u_P3C4R)},
    {"YCbCrToBGR_8u_P3C3R", Samp::s444, Src::planes, Dst::bgr, half(kBt601B), P3_ONE(vztiYCbCrToBGR_8u_P3C3R)},
    {"YCbCrToBGR_8u_P3C4R", Samp::s444, Src::planes, Dst::bgra, half(kBt601B), P3_ONE_A(vztiYCbCrToBGR_8u_P3C4R)},
    {"YCbCrToRGB_8u_AC4R", Samp::s444, Src::ac4, Dst::rgbKeep, down(kBt601), PACKED(vztiYCbCrToRGB_8u_AC4R)},
    {"YCbCrToRGB_8u_C3R", Samp::s444, Src::c3, Dst::rgb, half(kBt601B), PACKED(vztiYCbCrToRGB_8u_C3R)},
    {"YCbCrToRGB_8u_P3C3R", Samp::s444, Src::planes, Dst::rgb, half(kBt601B), P3_ONE(vztiYCbCrToRGB_8u_P3C3R)},
    {"YCbCrToRGB_8u_P3C4R", Samp::s444, Src::planes, Dst::rgba, half(kBt601B), P3_ONE_A(vztiYCbCrToRGB_8u_P3C4R)},
    {"YCbCrToRGB_8u_P3R", Samp::s444, Src::planes, Dst::planes, half(kBt601),
     +[](const Io& o) { return vztiYCbCrToRGB_8u_P3R(o.s, o.ss[0], o.d, o.ds, o.roi); }},
    // 4:2:0 and 4:1:1.
    {"YCbCr411ToBGR_8u_P3C3R", Samp::s411, Src::planes, Dst::bgr, down(kBt601C), P3_ARR(vztiYCbCr411ToBGR_8u_P3C3R)},
    {"YCbCr411ToBGR_8u_P3C4R", Samp::s411, Src::planes, Dst::bgra, down(kBt601C), P3_ARR_A(vztiYCbCr411ToBGR_8u_P3C4R)},
    {"YCbCr420ToBGR_709CSC_8u_P3C3R", Samp::s420, Src::planes, Dst::bgr, half(kBt709),
     P3_ARR(vztiYCbCr420ToBGR_709CSC_8u_P3C3R)},
    {"YCbCr420ToBGR_709HDTV_8u_P3C4R", Samp::s420, Src::planes, Dst::bgra, half(kBt709Full),
     P3_ARR_A(vztiYCbCr420ToBGR_709HDTV_8u_P3C4R)},
    {"YCbCr420ToBGR_8u_P3C3R", Samp::s420, Src::planes, Dst::bgr, half(kBt601), P3_ARR(vztiYCbCr420ToBGR_8u_P3C3R)},
    {"YCbCr420ToBGR_8u_P3C4R", Samp::s420, Src::planes, Dst::bgra, half(kBt601), P3_ARR_A(vztiYCbCr420ToBGR_8u_P3C4R)},
    {"YCbCr420ToRGB_8u_P3C3R", Samp::s420, Src::planes, Dst::rgb, half(kBt601), P3_ARR(vztiYCbCr420ToRGB_8u_P3C3R)},
    {"YCrCb420ToRGB_8u_P3C4R", Samp::s420, Src::planesCr, Dst::rgba, half(kBt601),
     P3_ARR_A(vztiYCrCb420ToRGB_8u_P3C4R)},
    {"YCrCb420ToBGR_Filter_8u_P3C4R", Samp::filtered420, Src::planesCr, Dst::bgra, down(kBt601D),
     P3_ARR_A(vztiYCrCb420ToBGR_Filter_8u_P3C4R)},
    {"YCbCr420ToBGR_8u_P2C3R", Samp::s420, Src::p2CbCr, Dst::bgr, half(kBt601), P2(vztiYCbCr420ToBGR_8u_P2C3R)},
    {"YCbCr420ToBGR_8u_P2C4R", Samp::s420, Src::p2CbCr, Dst::bgra, half(kBt601), P2_A(vztiYCbCr420ToBGR_8u_P2C4R)},
    {"YCbCr420ToRGB_8u_P2C3R", Samp::s420, Src::p2CbCr, Dst::rgb, half(kBt601), P2(vztiYCbCr420ToRGB_8u_P2C3R)},
    {"YCbCr420ToRGB_8u_P2C4R", Samp::s420, Src::p2CbCr, Dst::rgba, half(kBt601), P2_A(vztiYCbCr420ToRGB_8u_P2C4R)},
    {"YCrCb420ToBGR_8u_P2C3R", Samp::s420, Src::p2CrCb, Dst::bgr, half(kBt601), P2(vztiYCrCb420ToBGR_8u_P2C3R)},
    {"YCrCb420ToRGB_8u_P2C3R", Samp::s420, Src::p2CrCb, Dst::rgb, half(kBt601), P2(vztiYCrCb420ToRGB_8u_P2C3R)},
    {"YCrCb420ToBGR_8u_P2C4R", Samp::s420, Src::p2CrCb, Dst::bgra, half(kBt601), P2_A(vztiYCrCb420ToBGR_8u_P2C4R)},
    {"YCrCb420ToRGB_8u_P2C4R", Samp::s420, Src::p2CrCb, Dst::rgba, half(kBt601), P2_A(vztiYCrCb420ToRGB_8u_P2C4R)},
    // 4:2:2 and CbYCr 4:2:2.
    {"CbYCr422ToBGR_709HDTV_8u_C2C3R", Samp::s422, Src::c2CbYCr, Dst::bgr, half(kBt709Full),
     PACKED(vztiCbYCr422ToBGR_709HDTV_8u_C2C3R)},
    {"CbYCr422ToBGR_709HDTV_8u_C2C4R", Samp::s422, Src::c2CbYCr, Dst::bgra, half(kBt709Full),
     PACKED_A(vztiCbYCr422ToBGR_709HDTV_8u_C2C4R)},
    {"CbYCr422ToBGR_8u_C2C4R", Samp::s422, Src::c2CbYCr, Dst::bgra, half(kBt601B), PACKED_A(vztiCbYCr422ToBGR_8u_C2C4R)},
    {"CbYCr422ToRGB_8u_C2C3R", Samp::s422, Src::c2CbYCr, Dst::rgb, half(kBt601B), PACKED(vztiCbYCr422ToRGB_8u_C2C3R)},
    {"YCbCr422ToBGR_8u_C2C3R", Samp::s422, Src::c2YCbCr, Dst::bgr, half(kBt601), PACKED(vztiYCbCr422ToBGR_8u_C2C3R)},
    {"YCbCr422ToBGR_8u_C2C4R", Samp::s422, Src::c2YCbCr, Dst::bgra, half(kBt601), PACKED_A(vztiYCbCr422ToBGR_8u_C2C4R)},
    {"YCbCr422ToRGB_8u_C2C3R", Samp::s422, Src::c2YCbCr, Dst::rgb, half(kBt601), PACKED(vztiYCbCr422ToRGB_8u_C2C3R)},
    {"YCbCr422ToRGB_8u_C2C4R", Samp::s422, Src::c2YCbCr, Dst::rgba, half(kBt601), PACKED_A(vztiYCbCr422ToRGB_8u_C2C4R)},
    {"YCrCb422ToBGR_8u_C2C3R", Samp::s422, Src::c2YCrCb, Dst::bgr, half(kBt601), PACKED(vztiYCrCb422ToBGR_8u_C2C3R)},
    {"YCrCb422ToBGR_8u_C2C4R", Samp::s422, Src::c2YCrCb, Dst::bgra, half(kBt601), PACKED_A(vztiYCrCb422ToBGR_8u_C2C4R)},
    {"YCrCb422ToRGB_8u_C2C3R", Samp::s422, Src::c2YCrCb, Dst::rgb, half(kBt601), PACKED(vztiYCrCb422ToRGB_8u_C2C3R)},
    {"YCrCb422ToRGB_8u_C2C4R", Samp::s422, Src::c2YCrCb, Dst::rgba, half(kBt601), PACKED_A(vztiYCrCb422ToRGB_8u_C2C4R)},
    {"YCbCr422ToRGB_8u_C2P3R", Samp::s422, Src::c2YCbCr, Dst::planes, lessOne(kBt601),
     +[](const Io& o) { return vztiYCbCr422ToRGB_8u_C2P3R(o.s[0], o.ss[0], o.d, o.ds, o.roi); }},
    {"YCrCb422ToRGB_8u_C2P3R", Samp::s422, Src::c2YCrCb, Dst::planes, lessOne(kBt601),
     +[](const Io& o) { return vztiYCrCb422ToRGB_8u_C2P3R(o.s[0], o.ss[0], o.d, o.ds, o.roi); }},
    {"YCbCr422ToBGR_8u_P3C3R", Samp::s422, Src::planes, Dst::bgr, lessOne(kBt601), P3_ARR(vztiYCbCr422ToBGR_8u_P3C3R)},
    {"YCbCr422ToRGB_8u_P3C3R", Samp::s422, Src::planes, Dst::rgb, lessOne(kBt601), P3_ARR(vztiYCbCr422ToRGB_8u_P3C3R)},
    // Analog YUV: R, G, B each rounded (0x8000) or floored (0).
    {"YUV420ToBGR_8u_P3C3R", Samp::s420, Src::planes, Dst::bgr, withK(kYuv, D, D, D), P3_ARR(vztiYUV420ToBGR_8u_P3C3R)},
    {"YUV420ToRGB_8u_P3", Samp::s420, Src::planes, Dst::planes, withK(kYuv, H, D, H),
     +[](const Io& o) { return vztiYUV420ToRGB_8u_P3(o.s, o.d, o.roi); }},
    {"YUV420ToRGB_8u_P3R", Samp::s420, Src::planes, Dst::planes, withK(kYuv, H, D, H),
     +[](const Io& o) { return vztiYUV420ToRGB_8u_P3R(o.s, o.ss, o.d, o.ds, o.roi); }},
    {"YUV420ToRGB_8u_P3AC4R", Samp::s420, Src::planes, Dst::rgbZero, withK(kYuv, H, H, H),
     P3_ARR(vztiYUV420ToRGB_8u_P3AC4R)},
    {"YUV420ToRGB_8u_P3C3", Samp::s420, Src::planes, Dst::rgb, withK(kYuv, H, D, H),
     +[](const Io& o) { return vztiYUV420ToRGB_8u_P3C3(o.s, o.d[0], o.roi); }},
    {"YUV420ToRGB_8u_P3C3R", Samp::s420, Src::planes, Dst::rgb, withK(kYuv, H, D, H), P3_ARR(vztiYUV420ToRGB_8u_P3C3R)},
    {"YUV422ToRGB_8u_C2C3R", Samp::s422, Src::c2YCbCr, Dst::rgb, withK(kYuv, H, H, H), PACKED(vztiYUV422ToRGB_8u_C2C3R)},
    {"YUV422ToRGB_8u_P3", Samp::s422, Src::planes, Dst::planes, withK(kYuv, H, D, H),
     +[](const Io& o) { return vztiYUV422ToRGB_8u_P3(o.s, o.d, o.roi); }},
    {"YUV422ToRGB_8u_P3R", Samp::s422, Src::planes, Dst::planes, withK(kYuv, H, D, H),
     +[](const Io& o) { return vztiYUV422ToRGB_8u_P3R(o.s, o.ss, o.d, o.ds, o.roi); }},
    {"YUV422ToRGB_8u_P3AC4R", Samp::s422, Src::planes, Dst::rgbZero, withK(kYuv, D, D, D),
     P3_ARR(vztiYUV422ToRGB_8u_P3AC4R)},
    {"YUV422ToRGB_8u_P3C3", Samp::s422, Src::planes, Dst::rgb, withK(kYuv, H, D, H),
     +[](const Io& o) { return vztiYUV422ToRGB_8u_P3C3(o.s, o.d[0], o.roi); }},
    {"YUV422ToRGB_8u_P3C3R", Samp::s422, Src::planes, Dst::rgb, withK(kYuv, H, D, H), P3_ARR(vztiYUV422ToRGB_8u_P3C3R)},
    {"YUVToRGB_8u_AC4R", Samp::s444, Src::ac4, Dst::rgbKeep, withK(kYuv, H, D, H), PACKED(vztiYUVToRGB_8u_AC4R)},
    {"YUVToRGB_8u_C3C4R", Samp::s444, Src::c3, Dst::rgba, withK(kYuv, H, H, H), PACKED_A(vztiYUVToRGB_8u_C3C4R)},
    {"YUVToRGB_8u_C3R", Samp::s444, Src::c3, Dst::rgb, withK(kYuv, D, D, H), PACKED(vztiYUVToRGB_8u_C3R)},
    {"YUVToRGB_8u_P3C3R", Samp::s444, Src::planes, Dst::rgb, withK(kYuvB, H, D, H), P3_ONE(vztiYUVToRGB_8u_P3C3R)},
    {"YUVToRGB_8u_P3R", Samp::s444, Src::planes, Dst::planes, withK(kYuvB, H, D, H),
     +[](const Io& o) { return vztiYUVToRGB_8u_P3R(o.s, o.ss[0], o.d, o.ds, o.roi); }},
};

class EveryInput : public ::testing::TestWithParam<InvExport> {};

TEST_P(EveryInput, ToRgbMatchesTheFormula) { runInverse(GetParam()); }

// The suffix of each test is the export's name, so a failure or a filter points straight at one
// table row. Names must therefore be unique in the table and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(LumaChroma, EveryInput, ::testing::ValuesIn(kInverse),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- RGB to YCbCr and YUV, one pixel at a time -------------------------------------

enum class FwdSrc { c3, ac4, planes };
// ac4Keep is packed with byte 3 left untouched, while planes4 has a fourth plane that must receive
// the source's fourth byte. runForward derives plane count and bytes per pixel from this.
enum class FwdDst { c3, ac4Keep, planes, planes4 };

struct FwdExport {
    const char* name;
    bool yuv;
    // Read only when yuv is true; the YCbCr rows set it to 0, since their rounding is built into
    // ycbcr().
    int k;  // YUV: the rounding constant of B − Y and R − Y
    FwdSrc src;
    FwdDst dst;
    Fn call;
};

// Y, Cb, Cr of coefBt601Fwd with round-half-up constants.
void ycbcr(int R, int G, int B, int out[3]) {
    // 1081344 is 16.5 · 65536, the offset 16 plus the rounding half; 8421376 is likewise 128.5. No
    // clamp is needed: Y runs from 16 to 235 and the chroma from 16 to 240 over all inputs. Equal
    // R, G and B give 128, because each chroma row sums to zero.
    out[0] = (16843 * R + 33030 * G + 6423 * B + 1081344) >> 16;
    out[1] = (-9699 * R - 19071 * G + 28770 * B + 8421376) >> 16;
    out[2] = (28770 * R - 24117 * G - 4653 * B + 8421376) >> 16;
}

// Y, U, V of coefYuvFwd: B − Y and R − Y rounded with k, then scaled.
void yuv(int R, int G, int B, int k, int out[3]) {
    // The three weights add up to exactly 65536, so a grey of value v gives L = v · 65536 and Y =
    // v without rounding error, and both differences below become zero.
    const int L = 19595 * R + 38470 * G + 7471 * B;
    out[0] = (L + 0x8000) >> 16;
    // Each difference is rounded to a whole number before it is scaled, so joining the two steps
    // would change results. The constants 0x7fff and 0x8000 differ only when the fraction is
    // exactly one half: the first rounds it down, the second up.
    const int dU = (B * 65536 - L + k) >> 16, dV = (R * 65536 - L + k) >> 16;
    // U stays between 16 and 239 and needs no clamp. V does: for pure red, dV is 179 and 128 + 156
    // = 284 is clamped to 255, and for pure cyan the result is −29 and becomes 0.
    out[1] = 128 + ((dU * 32244) >> 16);
    out[2] = sat(128 + ((dV * 57475) >> 16));
}

// The forward counterpart of runInverse. It has no separate expected buffer: each pixel's colour
// is recomputed from its index and compared straight away, with up to four components gathered
// into one array whatever the layout.
void runForward(const FwdExport& e) {
    const std::size_t n = std::size_t(kW) * kBand;
    const int sb = e.src == FwdSrc::c3 ? 3 : e.src == FwdSrc::ac4 ? 4 : 1;
    std::vector<std::vector<u8>> src(e.src == FwdSrc::planes ? 3 : 1, std::vector<u8>(n * sb));
    const int nd = e.dst == FwdDst::planes ? 3 : e.dst == FwdDst::planes4 ? 4 : 1;
    const int db = e.dst == FwdDst::c3 ? 3 : e.dst == FwdDst::ac4Keep ? 4 : 1;
    std::vector<std::vector<u8>> dst(nd, std::vector<u8>(n * db));
    for (const int r0 : bands()) {
    // Pixel i of the image carries R = bits 16..23, G = bits 8..15, B = bits 0..7 of i.
    const std::size_t i0 = std::size_t(r0) * kW;
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t i = i0 + j;
        if (e.src == FwdSrc::planes) {
            src[0][j] = u8(i >> 16);
            src[1][j] = u8(i >> 8);
            src[2][j] = u8(i);
        } else {
            u8* q = src[0].data() + j * sb;
            q[0] = u8(i >> 16);
            q[1] = u8(i >> 8);
            q[2] = u8(i);
            // Varies along the image so that a copied byte can be told from a constant one. The
            // same expression must appear in the expected value for planes4 below.
            if (sb == 4) q[3] = u8(i * 13 + 5);
        }
    }
    // The fill value is what an untouched byte 3 is compared with, so it has to be restored before
    // the call of each band.
    for (auto& d : dst) std::fill(d.begin(), d.end(), kFill);
    Io io{};
    for (std::size_t i = 0; i < src.size(); ++i) {
        io.s[i] = src[i].data();
        io.ss[i] = sb * kW;
    }
    for (int i = 0; i < nd; ++i) io.d[i] = dst[i].data();
    io.ds = db * kW;
    io.roi = {kW, kBand};
    ASSERT_EQ(e.call(io), vztStatusOk);

    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t i = i0 + j;
        const int R = int(i >> 16) & 255, G = int(i >> 8) & 255, B = int(i) & 255;
        int want[4];
        if (e.yuv)
            yuv(R, G, B, e.k, want);
        else
            ycbcr(R, G, B, want);
        // Expected fourth component: the fill value when the byte is kept, the source's own byte
        // when there is a fourth plane, and −1 when the layout has none. The −1 matches the
        // initial value of got, so the loop over four needs no special case.
        want[3] = e.dst == FwdDst::ac4Keep ? kFill : e.dst == FwdDst::planes4 ? u8(i * 13 + 5) : -1;
        int got[4] = {-1, -1, -1, -1};
        // With several planes the components lie in different buffers at the same index; with one
        // plane they are neighbouring bytes. Both cases write only as many entries as the layout
        // has.
        if (nd > 1)
            for (int k = 0; k < nd; ++k) got[k] = dst[k][j];
        else
            for (int k = 0; k < db; ++k) got[k] = dst[0][j * db + k];
        for (int k = 0; k < 4; ++k)
            if (got[k] != want[k]) {
                FAIL() << e.name << ": R " << R << " G " << G << " B " << B << ", output " << k << " is " << got[k]
                       << ", expected " << want[k];
            }
    }
    }
}

// Packed source to separate destination planes that share one step. It serves three and four
// planes alike, since only the pointer array is passed on.
#define TO_P3(f) +[](const Io& o) { return f(o.s[0], o.ss[0], o.d, o.ds, o.roi); }
#define P3_TO_P3(f) +[](const Io& o) { return f(o.s, o.ss[0], o.d, o.ds, o.roi); }

// The YUV rows use the rounding constant 0x7fff, except the packed four-byte form, which uses
// 0x8000. All the YCbCr rows share one formula and differ only in layout.
const FwdExport kForward[] = {
    {"RGBToYCbCr_8u_AC4P3R", false, 0, FwdSrc::ac4, FwdDst::planes, TO_P3(vztiRGBToYCbCr_8u_AC4P3R)},
    {"RGBToYCbCr_8u_AC4R", false, 0, FwdSrc::ac4, FwdDst::ac4Keep, PACKED(vztiRGBToYCbCr_8u_AC4R)},
    {"RGBToYCbCr_8u_C3P3R", false, 0, FwdSrc::c3, FwdDst::planes, TO_P3(vztiRGBToYCbCr_8u_C3P3R)},
    {"RGBToYCbCr_8u_C3R", false, 0, FwdSrc::c3, FwdDst::c3, PACKED(vztiRGBToYCbCr_8u_C3R)},
    {"RGBToYCbCr_8u_P3R", false, 0, FwdSrc::planes, FwdDst::planes, P3_TO_P3(vztiRGBToYCbCr_8u_P3R)},
    {"RGBToYUV_8u_AC4P4R", true, 0x7fff, FwdSrc::ac4, FwdDst::planes4, TO_P3(vztiRGBToYUV_8u_AC4P4R)},
    {"RGBToYUV_8u_AC4R", true, 0x8000, FwdSrc::ac4, FwdDst::ac4Keep, PACKED(vztiRGBToYUV_8u_AC4R)},
    {"RGBToYUV_8u_C3P3R", true, 0x7fff, FwdSrc::c3, FwdDst::planes, TO_P3(vztiRGBToYUV_8u_C3P3R)},
    {"RGBToYUV_8u_C3R", true, 0x7fff, FwdSrc::c3, FwdDst::c3, PACKED(vztiRGBToYUV_8u_C3R)},
    {"RGBToYUV_8u_P3R", true, 0x7fff, FwdSrc::planes, FwdDst::planes, P3_TO_P3(vztiRGBToYUV_8u_P3R)},
};

class EveryRgb : public ::testing::TestWithParam<FwdExport> {};

TEST_P(EveryRgb, PerPixelForwardMatchesTheFormula) { runForward(GetParam()); }

INSTANTIATE_TEST_SUITE_P(LumaChroma, EveryRgb, ::testing::ValuesIn(kForward),
                         [](const auto& i) { return std::string(i.param.name); });


// ---- RGB to 4:2:0 and 4:2:2: uniform blocks and pairs of every colour -----------

// The outputs of a block (2×2 at 4:2:0) or pair (4:2:2) whose pixels are all
// one colour: the luma of its first pixel, of its other pixels, Cb and Cr.
struct BlockOut {
    // Two luma values are kept because some exports treat the first pixel of a group differently,
    // either by the order of the float additions or by another add term, so equal pixels may get
    // unequal lumas.
    int yFirst, yOther, cb, cr;
};
using BlockMath = BlockOut (*)(int R, int G, int B);

struct Set {
    int y[3], cb[3], cr[3];
};
// In all three sets each chroma row adds up to zero, so greys come out at the neutral 128. The
// luma weights add up to about 0.859 · 65536 here and in k709, and to exactly 65536 in k709Full.
constexpr Set k601{{16843, 33030, 6423}, {-9699, -19071, 28770}, {28770, -24117, -4653}};
constexpr Set k709{{11993, 40239, 4063}, {-6619, -22151, 28770}, {28770, -26149, -2621}};
constexpr Set k709Full{{13959, 46858, 4719}, {-7668, -25821, 33489}, {33489, -30409, -3080}};

int dot(const int k[3], int R, int G, int B) { return k[0] * R + k[1] * G + k[2] * B; }
// The full-range integer forms never produce 0 or 255: black becomes 1 and white 254.
int sat1to254(int v) { return v >= 254 ? 254 : v <= 0 ? 1 : v; }

// Integer 4:2:0: luma per pixel, chroma from the block sums (4 × the colour)
// with the offset 128 and a rounding term of one eighth, shifted by 18.
template <const Set& S, bool Full>
BlockOut fixed420(int R, int G, int B) {
    // The full-range form adds only the rounding half, the other also the offset 16. For pure blue
    // with k601, Y is (6423 · 255 + 1081344) >> 16 = 41.
    const int y = Full ? sat1to254((dot(S.y, R, G, B) + 32768) >> 16) : (dot(S.y, R, G, B) + 1081344) >> 16;
    // A shift by 18 divides by 65536 and by the four pixels at once. 33587200 is 128 · 2^18 plus
    // 32768, an eighth of 2^18. Pure blue with k601 gives Cb = (28770 · 1020 + 33587200) >> 18 =
    // 240 and Cr = 110.
    int cb = (dot(S.cb, 4 * R, 4 * G, 4 * B) + 33587200) >> 18, cr = (dot(S.cr, 4 * R, 4 * G, 4 * B) + 33587200) >> 18;
    if (Full) {
        cb = sat1to254(cb);
        cr = sat1to254(cr);
    }
    return {y, y, cb, cr};
}

// Cuts the fraction and keeps the low eight bits, so a value outside the byte range wraps instead
// of saturating. Formulas whose sums can leave that range must go through sat255f first.
int trunc8(float v) { return int(v) & 255; }
float sat255f(float v) { return v > 255.0f ? 255.0f : v < 0.0f ? 0.0f : v; }

// Single-precision 4:2:0, each operation in the documented order.
BlockOut float601Bgr(int R, int G, int B) {
    // sr, sg and sb are sums over the four equal pixels. Their chroma offset is 512 = 4 · 128;
    // multiplying by 0.25 turns the sum into a mean, and the added 0.5 rounds it before
    // truncation.
    const float r = float(R), g = float(G), b = float(B), sr = float(4 * R), sg = float(4 * G), sb = float(4 * B);
    // Each float operation rounds, so the order of the additions is part of the expected result.
    // Regrouping the terms, or fusing a multiplication with an addition, could change the last bit
    // and now and then the byte.
    return {trunc8(((0.257f * r + 16.5f) + 0.504f * g) + 0.098f * b),
            trunc8(((0.504f * g + 16.5f) + 0.098f * b) + 0.257f * r),
            trunc8((((0.439f * sb + 512.0f) - 0.148f * sr) - 0.291f * sg) * 0.25f + 0.5f),
            trunc8((((512.0f - 0.071f * sb) + 0.439f * sr) - 0.368f * sg) * 0.25f + 0.5f)};
}
BlockOut float601Rgb(int R, int G, int B) {
    const float r = float(R), g = float(G), b = float(B), sr = float(4 * R), sg = float(4 * G), sb = float(4 * B);
    // The two luma orders of float601Bgr with their places exchanged: here the first pixel starts
    // from the G term and the others from the R term. The chroma sums also start from other terms.
    return {trunc8(((0.504f * g + 16.5f) + 0.098f * b) + 0.257f * r),
            trunc8(((0.257f * r + 16.5f) + 0.504f * g) + 0.098f * b),
            trunc8((((512.0f - 0.148f * sr) + 0.439f * sb) - 0.291f * sg) * 0.25f + 0.5f),
            trunc8((((0.439f * sr + 512.0f) - 0.071f * sb) - 0.368f * sg) * 0.25f + 0.5f)};
}
BlockOut float709Full(int R, int G, int B) {
    const float r = float(R), g = float(G), b = float(B), sr = float(4 * R), sg = float(4 * G), sb = float(4 * B);
    // The weights add up to 1 while the offset 16 is still added, so bright colours exceed a byte:
    // white reaches 271.5 and is held at 255. Clamping has to come before truncation, because
    // trunc8 would wrap the value to 15.
    return {trunc8(sat255f(((0.7152f * g + 16.5f) + 0.0722f * b) + 0.2126f * r)),
            trunc8(sat255f(((0.2126f * r + 16.5f) + 0.7152f * g) + 0.0722f * b)),
            trunc8(sat255f((((512.0f - 0.1146f * sr) + 0.5f * sb) - 0.3854f * sg) * 0.25f + 0.5f)),
            trunc8(sat255f((((0.5f * sr + 512.0f) - 0.0458f * sb) - 0.4542f * sg) * 0.25f + 0.5f))};
}

// Analog YUV over a group of n = 2 or 4 equal pixels.
template <int N, int K, bool TruncY>
BlockOut yuvGroup(int R, int G, int B) {
    const int L = 19595 * R + 38470 * G + 7471 * B;
    const int y = TruncY ? L >> 16 : (L + 0x8000) >> 16;
    // The chroma differences below are sums over the group, so the shift also divides by its size:
    // one extra bit for a pair, two for a block of four.
    const int s = N == 2 ? 17 : 18;
    // K is added to the sum over the group before it is cut to whole units. For a grey block with
    // K = 0x1ffff the difference becomes 1, and 32244 >> 18 and 57475 >> 18 are both 0, so U and V
    // still come out as 128.
    const int dU = (N * B * 65536 - N * L + K) >> 16, dV = (N * R * 65536 - N * L + K) >> 16;
    return {y, y, 128 + ((dU * 32244) >> s), sat(128 + ((dV * 57475) >> s))};
}

// Integer 4:2:2 pairs: the two lumas with their own add terms, chroma of the
// pair sum (2 × the colour) with the pair terms, shifted by 17.
template <const Set& S, int AY0, int AY1, int ACb, int ACr, bool Full>
BlockOut pair422(int R, int G, int B) {
    // The same luma sum serves both pixels, since they have one colour; only the add terms AY0 and
    // AY1 can make the results differ.
    const int l = dot(S.y, R, G, B);
    BlockOut o{(l + AY0) >> 16, (l + AY1) >> 16, (dot(S.cb, 2 * R, 2 * G, 2 * B) + ACb) >> 17,
               (dot(S.cr, 2 * R, 2 * G, 2 * B) + ACr) >> 17};
    if (Full) o = {sat1to254(o.yFirst), sat1to254(o.yOther), sat1to254(o.cb), sat1to254(o.cr)};
    return o;
}

// 1081344 is 16.5 · 65536 and 1048576 is 16 · 65536, so the second floors where the first rounds.
// For R = G = B = 1 with k601 the luma sum is 56296: the first pixel gets 17 and the other 16. The
// full-range constant has no offset, only the half.
constexpr int kRounded = 1081344, kUnrounded = 1048576, kFullY = 32768;
// All are 128 · 2^17 plus a rounding term: half of 2^17, two less than that half, and an eighth.
// As the pair sum is even, the middle one differs from the first only on an exact half, which it
// rounds down instead of up.
constexpr int kHalf = 16842752, kHalfLess2 = 16842750, kEighth = 16793600;

// Source: packed three or four bytes in R G B or B G R order, or three planes.
enum class BSrc { rgb3, bgr3, rgb4, bgr4, planes };
// Destination: Y, Cb, Cr planes (or Y, Cr, Cb), luma and Cb Cr pairs, packed
// 4:2:2 in its three byte orders (offsets of Y0, Y1, Cb, Cr).
enum class BDst { p3, p3Cr, p2, c2YCbCr, c2YCrCb, c2CbYCr };

// One row of the table of subsampling exports. math gives the expected outputs for a uniform
// block, and src and dst say where the bytes lie, so exports that share a formula differ only in
// their layouts.
struct BlockExport {
    const char* name;
    bool is420;
    BSrc src;
    BDst dst;
    BlockMath math;
    Fn call;
};

// Paints each 2 × 2 block, or each pair at 4:2:2, in one colour and counts the colours up through
// the blocks of successive calls. Uniform blocks make the expected chroma a function of a single
// colour, which is what BlockMath takes.
void runBlocks(const BlockExport& e) {
    // The height is doubled at 4:2:0 so that both kinds hold the same number of blocks per call,
    // 2048 · 256 = 2^19.
    const int w = kW, h = e.is420 ? 512 : 256, bh = e.is420 ? 2 : 1;
    const int perCall = (w / 2) * (h / bh);  // 2^19 blocks
#if defined(__SANITIZE_ADDRESS__)
    const int calls = 2;
#else
    // 2^24 / 2^19 = 32 calls cover all the colours, with no remainder. The short run above makes
    // two calls and covers the first 2^20 colours, those with R up to 15.
    const int calls = (1 << 24) / perCall;
#endif
    const int sb = e.src == BSrc::planes ? 1 : e.src == BSrc::rgb3 || e.src == BSrc::bgr3 ? 3 : 4;
    const bool bgrIn = e.src == BSrc::bgr3 || e.src == BSrc::bgr4;
    const std::size_t n = std::size_t(w) * h;
    std::vector<std::vector<u8>> src(e.src == BSrc::planes ? 3 : 1, std::vector<u8>(n * sb));
    const bool c2 = e.dst == BDst::c2YCbCr || e.dst == BDst::c2YCrCb || e.dst == BDst::c2CbYCr;
    const int cw = w / 2, ch = h / bh;
    for (int call = 0; call < calls; ++call) {
        // Colour index of the block that holds pixel (x, row). Source painting, expected values
        // and the failure message all go through it, so they can't disagree about which colour a
        // block has.
        auto colour = [&](int x, int row) { return call * perCall + (row / bh) * (w / 2) + x / 2; };
        for (int row = 0; row < h; ++row) {
            // The colour grows by one every second pixel, so the row's first colour plus x >> 1
            // gives the rest. At 4:2:0 two neighbouring rows get the same base and form the
            // blocks.
            const int base = colour(0, row);
            const std::size_t i0 = std::size_t(row) * w;
            if (e.src == BSrc::planes) {
                for (int x = 0; x < w; ++x) {
                    const int c = base + (x >> 1);
                    src[0][i0 + x] = u8(c >> 16);
                    src[1][i0 + x] = u8(c >> 8);
                    src[2][i0 + x] = u8(c);
                }
                continue;
            }
            // The colour's top byte is R whatever the layout, so only the store offsets are
            // swapped for B G R sources; the formula still receives R, G, B.
            const int ri = bgrIn ? 2 : 0, bi = bgrIn ? 0 : 2;
            u8* q = src[0].data() + i0 * sb;
            for (int x = 0; x < w; ++x, q += sb) {
                const int c = base + (x >> 1);
                q[ri] = u8(c >> 16);
                q[1] = u8(c >> 8);
                q[bi] = u8(c);
                // Gives the two pixels of a pair different fourth bytes. If an export mixed this
                // byte into its sums, the output would no longer match the formula.
                if (sb == 4) q[3] = u8(x * 5 + row);
            }
        }
        std::vector<std::vector<u8>> dst;
        Io io{};
        if (c2) {
            // The destination buffers are made anew, filled with kFill, for each call, so a block
            // the export skipped can't pass with bytes left from an earlier call.
            dst.assign(1, std::vector<u8>(n * 2, kFill));
            io.ds = 2 * w;
        } else if (e.dst == BDst::p2) {
            dst = {std::vector<u8>(n, kFill), std::vector<u8>(std::size_t(2 * cw) * ch, kFill)};
        } else {
            dst = {std::vector<u8>(n, kFill), std::vector<u8>(std::size_t(cw) * ch, kFill),
                   std::vector<u8>(std::size_t(cw) * ch, kFill)};
        }
        for (std::size_t i = 0; i < src.size(); ++i) {
            io.s[i] = src[i].data();
            io.ss[i] = sb * w;
        }
        for (std::size_t i = 0; i < dst.size(); ++i) io.d[i] = dst[i].data();
        // Steps for the destination planes ride in ss[1], ss[2] of a second Io.
        io.roi = {w, h};
        // The chroma-pair plane is as wide in bytes as the luma plane, while separate chroma
        // planes are half that. The third entry is not used by the two-plane exports.
        int dsteps[3] = {w, e.dst == BDst::p2 ? 2 * cw : cw, cw};
        VztStatus st;
        {
            // A copy is changed so that the source steps in io stay as they were. Overwriting
            // ss[1] and ss[2] loses nothing for planar sources, because their adapters pass only
            // ss[0] for all three planes.
            Io o2 = io;
            o2.ss[1] = dsteps[1];
            o2.ss[2] = dsteps[2];
            // The packed 4:2:2 step was already set to 2 · w above and must not be replaced by the
            // luma step.
            if (!c2) o2.ds = dsteps[0];
            st = e.call(o2);
        }
        ASSERT_EQ(st, vztStatusOk) << e.name;
        // The expected planes: every block from the formula, nothing else changed.
        std::vector<std::vector<u8>> want(dst.size());
        for (std::size_t k = 0; k < dst.size(); ++k) want[k].assign(dst[k].size(), kFill);
        const int orders[3][4] = {{0, 2, 1, 3}, {0, 2, 3, 1}, {1, 3, 0, 2}};  // Y0, Y1, Cb, Cr
        const int* off = orders[e.dst == BDst::c2YCbCr ? 0 : e.dst == BDst::c2YCrCb ? 1 : 2];
        for (int i = 0; i < ch; ++i)
            for (int j = 0; j < cw; ++j) {
                // The top-left pixel of a block identifies its colour. At 4:2:2, bh is 1 and i is
                // simply the row.
                const int c = colour(2 * j, bh * i);
                const BlockOut o = e.math(c >> 16, (c >> 8) & 255, c & 255);
                if (c2) {
                    u8* q = want[0].data() + std::size_t(i) * 2 * w + 4 * j;
                    q[off[0]] = u8(o.yFirst);
                    q[off[1]] = u8(o.yOther);
                    q[off[2]] = u8(o.cb);
                    q[off[3]] = u8(o.cr);
                    continue;
                }
                u8* y0 = want[0].data() + std::size_t(bh * i) * w + 2 * j;
                // Only the top-left pixel takes yFirst. Its right neighbour takes yOther, and at
                // 4:2:0 so do both pixels of the row below.
                y0[0] = u8(o.yFirst);
                y0[1] = u8(o.yOther);
                if (e.is420) y0[w] = y0[w + 1] = u8(o.yOther);
                if (e.dst == BDst::p2) {
                    want[1][std::size_t(i) * 2 * cw + 2 * j] = u8(o.cb);
                    want[1][std::size_t(i) * 2 * cw + 2 * j + 1] = u8(o.cr);
                } else {
                    // The formula returns Cb and Cr by meaning; for the exports that put Cr first,
                    // the two planes are swapped here and nowhere else.
                    want[1][std::size_t(i) * cw + j] = u8(e.dst == BDst::p3Cr ? o.cr : o.cb);
                    want[2][std::size_t(i) * cw + j] = u8(e.dst == BDst::p3Cr ? o.cb : o.cr);
                }
            }
        for (std::size_t k = 0; k < dst.size(); ++k) {
            if (dst[k] == want[k]) continue;
            const std::size_t at =
                std::size_t(std::mismatch(dst[k].begin(), dst[k].end(), want[k].begin()).first - dst[k].begin());
            // The block that byte belongs to.
            const int rowBytes = c2 ? 2 * w : k == 0 ? w : e.dst == BDst::p2 ? 2 * cw : cw;
            const int row = int(at / rowBytes), col = int(at % rowBytes);
            // Maps the failing byte back to its block. Plane 0 has luma rows, two per block row at
            // 4:2:0, while the chroma planes already have one row per block row.
            const int bi = k == 0 ? row / bh : row;
            // A packed pair takes four bytes; in the luma plane and the plane of chroma pairs a
            // block is two bytes wide, and in a separate chroma plane one.
            const int bj = c2 ? col / 4 : k == 0 || e.dst == BDst::p2 ? col / 2 : col;
            const int c = colour(2 * bj, bh * bi);
            FAIL() << e.name << ": block of colour " << (c >> 16) << ", " << ((c >> 8) & 255) << ", " << (c & 255)
                   << ": plane " << k << " row " << row << " byte " << col << " is " << int(dst[k][at])
                   << ", expected " << int(want[k][at]);
        }
    }
}

// Destination steps: ds for a packed destination or the luma plane, ss[1]
// and ss[2] for the chroma planes.
#define BP3(f) +[](const Io& o) { const int st[3] = {o.ds, o.ss[1], o.ss[2]}; return f(o.s[0], o.ss[0], o.d, st, o.roi); }
// As BP3, but hands over the array of three source planes. They share the step ss[0], which leaves
// ss[1] and ss[2] free for the destinations.
#define BP3P(f) +[](const Io& o) { const int st[3] = {o.ds, o.ss[1], o.ss[2]}; return f(o.s, o.ss[0], o.d, st, o.roi); }
#define BP2(f) +[](const Io& o) { return f(o.s[0], o.ss[0], o.d[0], o.ds, o.d[1], o.ss[1], o.roi); }

// The template arguments state the rounding each export is held to, so exports that look alike
// need not be interchangeable: RGBToYCbCr422_8u_C3C2R expects another second luma than its
// three-plane form. Here too the names feed wholeImage and isYuv.
const BlockExport kBlocks[] = {
    {"BGRToYCbCr420_709CSC_8u_AC4P2R", true, BSrc::bgr4, BDst::p2, fixed420<k709, false>, BP2(vztiBGRToYCbCr420_709CSC_8u_AC4P2R)},
    {"BGRToYCbCr420_709CSC_8u_AC4P3R", true, BSrc::bgr4, BDst::p3, fixed420<k709, false>, BP3(vztiBGRToYCbCr420_709CSC_8u_AC4P3R)},
    {"BGRToYCbCr420_709CSC_8u_C3P2R", true, BSrc::bgr3, BDst::p2, fixed420<k709, false>, BP2(vztiBGRToYCbCr420_709CSC_8u_C3P2R)},
    {"BGRToYCbCr420_709CSC_8u_C3P3R", true, BSrc::bgr3, BDst::p3, fixed420<k709, false>, BP3(vztiBGRToYCbCr420_709CSC_8u_C3P3R)},
    {"BGRToYCbCr420_709HDTV_8u_AC4P3R", true, BSrc::bgr4, BDst::p3, fixed420<k709Full, true>, BP3(vztiBGRToYCbCr420_709HDTV_8u_AC4P3R)},
    {"BGRToYCbCr420_8u_AC4P2R", true, BSrc::bgr4, BDst::p2, float601Bgr, BP2(vztiBGRToYCbCr420_8u_AC4P2R)},
    {"BGRToYCbCr420_8u_AC4P3R", true, BSrc::bgr4, BDst::p3, fixed420<k601, false>, BP3(vztiBGRToYCbCr420_8u_AC4P3R)},
    {"BGRToYCbCr420_8u_C3P2R", true, BSrc::bgr3, BDst::p2, float601Bgr, BP2(vztiBGRToYCbCr420_8u_C3P2R)},
    {"BGRToYCbCr420_8u_C3P3R", true, BSrc::bgr3, BDst::p3, fixed420<k601, false>, BP3(vztiBGRToYCbCr420_8u_C3P3R)},
    {"BGRToYCrCb420_709CSC_8u_AC4P3R", true, BSrc::bgr4, BDst::p3Cr, fixed420<k709, false>, BP3(vztiBGRToYCrCb420_709CSC_8u_AC4P3R)},
    {"BGRToYCrCb420_709CSC_8u_C3P3R", true, BSrc::bgr3, BDst::p3Cr, fixed420<k709, false>, BP3(vztiBGRToYCrCb420_709CSC_8u_C3P3R)},
    {"BGRToYCrCb420_8u_AC4P3R", true, BSrc::bgr4, BDst::p3Cr, fixed420<k601, false>, BP3(vztiBGRToYCrCb420_8u_AC4P3R)},
    {"BGRToYCrCb420_8u_C3P3R", true, BSrc::bgr3, BDst::p3Cr, fixed420<k601, false>, BP3(vztiBGRToYCrCb420_8u_C3P3R)},
    {"RGBToYCbCr420_8u_C3P2R", true, BSrc::rgb3, BDst::p2, float601Rgb, BP2(vztiRGBToYCbCr420_8u_C3P2R)},
    {"RGBToYCbCr420_8u_C3P3R", true, BSrc::rgb3, BDst::p3, fixed420<k601, false>, BP3(vztiRGBToYCbCr420_8u_C3P3R)},
    {"RGBToYCbCr420_8u_C4P2R", true, BSrc::rgb4, BDst::p2, float601Rgb, BP2(vztiRGBToYCbCr420_8u_C4P2R)},
    {"RGBToYCbCr420_HDTV709r6_8u_C3P2R_L", true, BSrc::rgb3, BDst::p2, float709Full,
     +[](const Io& o) {
         // This form takes a region type of its own, so the two int sizes are converted here.
         // Sizes beyond the int range have a separate test at the end.
         return vztiRGBToYCbCr420_HDTV709r6_8u_C3P2R_L(o.s[0], o.ss[0], o.d[0], o.ds, o.d[1], o.ss[1],
                                                      VztiRegionSizeL{o.roi.width, o.roi.height});
     }},
    {"RGBToYCrCb420_8u_AC4P3R", true, BSrc::rgb4, BDst::p3Cr, fixed420<k601, false>, BP3(vztiRGBToYCrCb420_8u_AC4P3R)},
    // Analog YUV.
    {"BGRToYUV420_8u_AC4P3R", true, BSrc::bgr4, BDst::p3, yuvGroup<4, 0x1ffff, true>, BP3(vztiBGRToYUV420_8u_AC4P3R)},
    {"RGBToYUV420_8u_C3P3", true, BSrc::rgb3, BDst::p3, yuvGroup<4, 0x1ffff, false>,
     +[](const Io& o) { return vztiRGBToYUV420_8u_C3P3(o.s[0], o.d, o.roi); }},
    {"RGBToYUV420_8u_C3P3R", true, BSrc::rgb3, BDst::p3, yuvGroup<4, 0x1ffff, false>, BP3(vztiRGBToYUV420_8u_C3P3R)},
    {"RGBToYUV420_8u_P3", true, BSrc::planes, BDst::p3, yuvGroup<4, 0x1ffff, false>,
     +[](const Io& o) { return vztiRGBToYUV420_8u_P3(o.s, o.d, o.roi); }},
    {"RGBToYUV420_8u_P3R", true, BSrc::planes, BDst::p3, yuvGroup<4, 0x1ffff, false>, BP3P(vztiRGBToYUV420_8u_P3R)},
    {"RGBToYUV422_8u_C3C2R", false, BSrc::rgb3, BDst::c2YCbCr, yuvGroup<2, 0x8000, false>, PACKED(vztiRGBToYUV422_8u_C3C2R)},
    {"RGBToYUV422_8u_C3P3", false, BSrc::rgb3, BDst::p3, yuvGroup<2, 0xffff, false>,
     +[](const Io& o) { return vztiRGBToYUV422_8u_C3P3(o.s[0], o.d, o.roi); }},
    {"RGBToYUV422_8u_C3P3R", false, BSrc::rgb3, BDst::p3, yuvGroup<2, 0xffff, false>, BP3(vztiRGBToYUV422_8u_C3P3R)},
    {"RGBToYUV422_8u_P3", false, BSrc::planes, BDst::p3, yuvGroup<2, 0xffff, false>,
     +[](const Io& o) { return vztiRGBToYUV422_8u_P3(o.s, o.d, o.roi); }},
    {"RGBToYUV422_8u_P3R", false, BSrc::planes, BDst::p3, yuvGroup<2, 0xffff, false>, BP3P(vztiRGBToYUV422_8u_P3R)},
    // YCbCr, YCrCb and CbYCr 4:2:2 from pair sums.
    {"BGRToCbYCr422_709HDTV_8u_AC4C2R", false, BSrc::bgr4, BDst::c2CbYCr,
     pair422<k709Full, kFullY, kFullY, kHalf, kHalfLess2, true>, PACKED(vztiBGRToCbYCr422_709HDTV_8u_AC4C2R)},
    {"BGRToCbYCr422_709HDTV_8u_C3C2R", false, BSrc::bgr3, BDst::c2CbYCr,
     pair422<k709Full, kFullY, kFullY, kHalf, kHalfLess2, true>, PACKED(vztiBGRToCbYCr422_709HDTV_8u_C3C2R)},
    {"BGRToCbYCr422_8u_AC4C2R", false, BSrc::bgr4, BDst::c2CbYCr,
     pair422<k601, kRounded, kRounded, kHalf, kHalfLess2, false>, PACKED(vztiBGRToCbYCr422_8u_AC4C2R)},
    {"BGRToYCbCr422_8u_AC4C2R", false, BSrc::bgr4, BDst::c2YCbCr,
     pair422<k601, kRounded, kRounded, kEighth, kEighth, false>, PACKED(vztiBGRToYCbCr422_8u_AC4C2R)},
    {"BGRToYCbCr422_8u_AC4P3R", false, BSrc::bgr4, BDst::p3,
     pair422<k601, kRounded, kRounded, kEighth, kEighth, false>, BP3(vztiBGRToYCbCr422_8u_AC4P3R)},
    {"BGRToYCbCr422_8u_C3C2R", false, BSrc::bgr3, BDst::c2YCbCr,
     pair422<k601, kRounded, kRounded, kEighth, kEighth, false>, PACKED(vztiBGRToYCbCr422_8u_C3C2R)},
    {"BGRToYCbCr422_8u_C3P3R", false, BSrc::bgr3, BDst::p3,
     pair422<k601, kRounded, kRounded, kEighth, kEighth, false>, BP3(vztiBGRToYCbCr422_8u_C3P3R)},
    {"RGBToYCbCr422_8u_C3C2R", false, BSrc::rgb3, BDst::c2YCbCr,
     pair422<k601, kRounded, kUnrounded, kHalf, kHalf, false>, PACKED(vztiRGBToYCbCr422_8u_C3C2R)},
    {"RGBToYCbCr422_8u_C3P3R", false, BSrc::rgb3, BDst::p3,
     pair422<k601, kRounded, kRounded, kEighth, kEighth, false>, BP3(vztiRGBToYCbCr422_8u_C3P3R)},
    {"RGBToYCbCr422_8u_P3C2R", false, BSrc::planes, BDst::c2YCbCr,
     pair422<k601, kRounded, kUnrounded, kHalf, kHalf, false>,
     +[](const Io& o) { return vztiRGBToYCbCr422_8u_P3C2R(o.s, o.ss[0], o.d[0], o.ds, o.roi); }},
    {"RGBToYCrCb422_8u_C3C2R", false, BSrc::rgb3, BDst::c2YCrCb,
     pair422<k601, kRounded, kUnrounded, kHalf, kHalf, false>, PACKED(vztiRGBToYCrCb422_8u_C3C2R)},
    {"RGBToYCrCb422_8u_P3C2R", false, BSrc::planes, BDst::c2YCrCb,
     pair422<k601, kRounded, kUnrounded, kHalf, kHalf, false>,
     +[](const Io& o) { return vztiRGBToYCrCb422_8u_P3C2R(o.s, o.ss[0], o.d[0], o.ds, o.roi); }},
};

class EveryColour : public ::testing::TestWithParam<BlockExport> {};

TEST_P(EveryColour, UniformBlocksMatchTheFormula) { runBlocks(GetParam()); }

INSTANTIATE_TEST_SUITE_P(LumaChroma, EveryColour, ::testing::ValuesIn(kBlocks),
                         [](const auto& i) { return std::string(i.param.name); });


// ---- footprints: nothing read or written outside the planes ------------------------

// A plane whose bytes end (or begin) exactly at an inaccessible page, so that
// any read or write past its end (or before its start) faults, in every build.
class PagePlane {
public:
    // Maps one inaccessible page, the pages for the data and another inaccessible page, and puts
    // the data against one of the two. Only that side is exact, because the rest of the page on
    // the other side is still accessible, so the test needs both placements.
    PagePlane(std::size_t len, bool atEnd) {
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        // Rounds up to whole pages. A length of 0 gives no data pages at all: the two guard pages
        // touch, and any access through data() faults. This happens when a chroma plane has no
        // columns or rows, as at width 1.
        const std::size_t pages = (len + page - 1) / page;
        map_ = (pages + 2) * page;
        void* m = mmap(nullptr, map_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base_ = m == MAP_FAILED ? nullptr : static_cast<u8*>(m);
        // After a failed mapping base_ stays null, ok() returns false and the destructor does
        // nothing.
        if (!base_) return;
        mprotect(base_, page, PROT_NONE);
        mprotect(base_ + (pages + 1) * page, page, PROT_NONE);
        // With 4096-byte pages and a length of 5, the mapping is three pages long and the data
        // starts at offset 8192 − 5 = 8187, so the byte after its last one is already in the guard
        // page.
        data_ = atEnd ? base_ + (pages + 1) * page - len : base_ + page;
        for (std::size_t i = 0; i < len; ++i) data_[i] = u8(i * 151 + 7);
    }
    ~PagePlane() {
        // Unmaps the guard pages together with the data, which is why the full mapped length is
        // kept.
        if (base_) munmap(base_, map_);
    }
    // A copy would unmap the same pages a second time, so the planes are passed around as
    // unique_ptr.
    PagePlane(const PagePlane&) = delete;
    PagePlane& operator=(const PagePlane&) = delete;
    bool ok() const { return base_ != nullptr; }
    u8* data() { return data_; }

private:
    std::size_t map_ = 0;
    u8* base_ = nullptr;
    u8* data_ = nullptr;
};

struct Shape {
    // Used both as the buffer size, rowBytes · rows, and as the step, so the planes have no
    // padding and an overrun of the last row falls outside the buffer.
    int rowBytes, rows;
};
// The planes an export may touch for a region: sources, destinations.
struct Footprint {
    // At most three sources and four destinations, the sizes of the arrays in Io, in the order in
    // which the export takes them.
    std::vector<Shape> src, dst;
};

// Only blocks changes how the test fills Io: its chroma destination steps go into ss[1] and ss[2].
// The other two are handled alike.
enum class Steps { inverse, forward, blocks };

struct Touching {
    std::string name;
    Fn call;
    Steps steps;
    // A std::function rather than a plain pointer, because the stored lambdas capture their table
    // row, or their bytes per pixel, by value.
    std::function<Footprint(int w, int h)> footprint;
};

// True for names that end in neither R nor L. Such exports take no step arguments, so their rows
// follow one another without gaps; YUV420ToRGB_8u_P3 is one. The name must not be empty.
bool wholeImage(const std::string& n) { return n.back() != 'R' && n.back() != 'L'; }
// Finds YUV as the source, at the start of the name, or as the target, after To. Passing position
// 0 to rfind makes it test the start only.
bool isYuv(const std::string& n) { return n.rfind("YUV", 0) == 0 || n.find("ToYUV") != std::string::npos; }

// Footprints as the caller limits give them: a 4:2:0 forward conversion
// reads 2·(h/2) rows of 2·(w/2) pixels only.
Footprint inverseFootprint(const InvExport& e, int w, int h) {
    Footprint f;
    const int srcBytes = e.src == Src::c3 ? 3 : e.src == Src::ac4 ? 4 : 2;
    switch (e.src) {
        case Src::planes:
        case Src::planesCr: {
            // At an odd width the YUV 4:2:2 forms have one more chroma column than the YCbCr ones:
            // width 5 gives 3 samples against 2.
            const int cw = e.samp == Samp::s444   ? w
                           : e.samp == Samp::s411 ? w / 4
                           : e.samp == Samp::s422 ? (isYuv(e.name) ? (w + 1) / 2 : w / 2)
                                                  : w / 2;
            // At an odd height the chroma planes have h / 2 rows, rounded down, while the luma
            // plane and the destination keep all h rows.
            const int ch = e.samp == Samp::s420 || e.samp == Samp::filtered420 ? h / 2 : h;
            f.src = {{w, h}, {cw, ch}, {cw, ch}};
            break;
        }
        case Src::p2CbCr:
        case Src::p2CrCb: f.src = {{w, h}, {2 * (w / 2), h / 2}}; break;
        default: f.src = {{srcBytes * w, h}};
    }
    // The destination is sized for the full region even at odd sizes, where some exports may
    // convert less.
    f.dst.assign(e.dst == Dst::planes ? 3 : 1, Shape{dstBytes(e.dst) * w, h});
    return f;
}

Footprint forwardFootprint(const FwdExport& e, int w, int h) {
    const int sb = e.src == FwdSrc::c3 ? 3 : e.src == FwdSrc::ac4 ? 4 : 1;
    const int db = e.dst == FwdDst::c3 ? 3 : e.dst == FwdDst::ac4Keep ? 4 : 1;
    const int nd = e.dst == FwdDst::planes ? 3 : e.dst == FwdDst::planes4 ? 4 : 1;
    Footprint f;
    // These conversions work pixel by pixel, so sources and destinations have the full size and
    // nothing is rounded to pairs.
    f.src.assign(e.src == FwdSrc::planes ? 3 : 1, Shape{sb * w, h});
    f.dst.assign(nd, Shape{db * w, h});
    return f;
}

Footprint blockFootprint(const BlockExport& e, int w, int h) {
    const int sb = e.src == BSrc::planes ? 1 : e.src == BSrc::rgb3 || e.src == BSrc::bgr3 ? 3 : 4;
    const int ns = e.src == BSrc::planes ? 3 : 1;
    Footprint f;
    if (e.is420) {
        // For a stepped form with three-byte pixels and a 5 × 3 region, this gives a source of 12
        // bytes by 2 rows, a luma plane of 4 × 2 and chroma planes of 2 × 1. The buffer ends
        // there, so reading the fifth pixel or the third row would fault.
        const int w2 = w / 2, h2 = h / 2;
        // A whole-image form takes its rows contiguous: its source is the whole image.
        f.src.assign(ns, wholeImage(e.name) ? Shape{sb * w, h} : Shape{sb * 2 * w2, 2 * h2});
        const Shape y = wholeImage(e.name) ? Shape{w, h} : Shape{2 * w2, 2 * h2};
        if (e.dst == BDst::p2)
            f.dst = {y, {2 * w2, h2}};
        else
            f.dst = {y, {w2, h2}, {w2, h2}};
    } else {
        f.src.assign(ns, Shape{sb * w, h});
        if (e.dst == BDst::p3) {
            // The same distinction as for the inverse forms: at an odd width YUV has a chroma
            // column for the last, unpaired pixel, and YCbCr has none.
            const int cw = isYuv(e.name) ? (w + 1) / 2 : w / 2;
            f.dst = {{w, h}, {cw, h}, {cw, h}};
        } else {
            f.dst = {{2 * w, h}};
        }
    }
    return f;
}

// Gathers the rows of the three tables and adds exports that have no exact-value test here and are
// checked only for the memory they touch.
std::vector<Touching> touchingExports() {
    std::vector<Touching> t;
    for (const InvExport& e : kInverse)
        t.push_back({e.name, e.call, Steps::inverse, [e](int w, int h) { return inverseFootprint(e, w, h); }});
    for (const FwdExport& e : kForward)
        t.push_back({e.name, e.call, Steps::forward, [e](int w, int h) { return forwardFootprint(e, w, h); }});
    for (const BlockExport& e : kBlocks)
        t.push_back({e.name, e.call, Steps::blocks, [e](int w, int h) { return blockFootprint(e, w, h); }});
    // The filtered CbYCr and the 4:1:1 forward conversions.
    auto packed = [](int bytes) {
        // One packed source with the given bytes per pixel and one packed 4:2:2 destination of two
        // bytes per pixel, both for the full region.
        return [bytes](int w, int h) { return Footprint{{{bytes * w, h}}, {{2 * w, h}}}; };
    };
    t.push_back({"RGBToCbYCr422_8u_C3C2R", PACKED(vztiRGBToCbYCr422_8u_C3C2R), Steps::blocks, packed(3)});
    t.push_back({"RGBToCbYCr422Gamma_8u_C3C2R", PACKED(vztiRGBToCbYCr422Gamma_8u_C3C2R), Steps::blocks, packed(3)});
    auto to411 = [](int bytes) {
        return [bytes](int w, int h) {
            // Only whole groups of four pixels count: at width 7 the source and luma planes hold 4
            // pixels and each chroma plane 1. Below width 4 all the planes are empty.
            const int g = w / 4;
            return Footprint{{{bytes * 4 * g, h}}, {{4 * g, h}, {g, h}, {g, h}}};
        };
    };
    t.push_back({"BGRToYCbCr411_8u_C3P3R", BP3(vztiBGRToYCbCr411_8u_C3P3R), Steps::blocks, to411(3)});
    t.push_back({"BGRToYCbCr411_8u_AC4P3R", BP3(vztiBGRToYCbCr411_8u_AC4P3R), Steps::blocks, to411(4)});
    return t;
}

class Footprints : public ::testing::TestWithParam<Touching> {};

// Every plane ends (then begins) at an inaccessible page, top-down and
// bottom-up, for many small and odd sizes: a call that passes its checks
// touches nothing outside the region its planes hold.
TEST_P(Footprints, NothingOutsideThePlanesIsTouched) {
    const Touching& t = GetParam();
    const bool whole = wholeImage(t.name);
    // Covers each width up to 20, so each remainder modulo 2, 4, 8 and 16 occurs, and then widths
    // around 32 and 64, where code that handles pixels in blocks changes from its main loop to its
    // tail.
    std::vector<int> widths;
    for (int w = 1; w <= 20; ++w) widths.push_back(w);
    for (int w : {31, 32, 33, 34, 47, 63, 64, 65}) widths.push_back(w);
    for (const int w : widths)
        for (const int h : {1, 2, 3, 5})
            for (const bool atEnd : {true, false})
                for (const bool up : {false, true}) {
                    // Without step arguments there is no way to ask for bottom-up rows, so
                    // whole-image forms run top-down only.
                    if (up && whole) continue;
                    const Footprint f = t.footprint(w, h);
                    std::vector<std::unique_ptr<PagePlane>> src, dst;
                    Io io{};
                    // Creates a guarded plane and sets the pointer and step for it. A failed
                    // assertion leaves only this lambda, so the pointer stays null while the test
                    // is marked as failed. The vector keeps the mapping alive until after the
                    // call.
                    auto place = [&](const Shape& s, std::vector<std::unique_ptr<PagePlane>>& v, u8*& ptr,
                                     int& step) {
                        v.push_back(std::make_unique<PagePlane>(std::size_t(s.rowBytes) * s.rows, atEnd));
                        ASSERT_TRUE(v.back()->ok());
                        u8* base = v.back()->data();
                        step = up ? -s.rowBytes : s.rowBytes;
                        // Bottom-up, the pointer names the last row and the step is negative, so
                        // the rows walk back to the start of the buffer. The check for zero rows
                        // keeps s.rows − 1 from going negative and becoming a huge offset.
                        ptr = up && s.rows > 0 ? base + std::size_t(s.rows - 1) * s.rowBytes : base;
                    };
                    for (std::size_t i = 0; i < f.src.size(); ++i) {
                        u8* p = nullptr;
                        place(f.src[i], src, p, io.ss[i]);
                        io.s[i] = p;
                    }
                    int dsteps[4] = {};
                    for (std::size_t i = 0; i < f.dst.size(); ++i) place(f.dst[i], dst, io.d[i], dsteps[i]);
                    // One step is enough where the destination planes have equal shapes, as in the
                    // inverse and forward forms. Only the block forms need the other two.
                    io.ds = dsteps[0];
                    if (t.steps == Steps::blocks) {
                        io.ss[1] = dsteps[1];
                        io.ss[2] = dsteps[2];
                    }
                    io.roi = {w, h};
                    const VztStatus st = t.call(io);
                    // Small sizes may be refused or rounded, and both count as correct here; the
                    // output bytes are not compared. An access outside a plane shows up as a fault
                    // that ends the process, not as a failed expectation.
                    EXPECT_TRUE(st == vztStatusOk || st == vztStatusRegionRounded || st == vztStatusBadSize)
                        << t.name << " " << w << "x" << h << " returned " << st;
                }
}

INSTANTIATE_TEST_SUITE_P(LumaChroma, Footprints, ::testing::ValuesIn(touchingExports()),
                         [](const auto& i) { return i.param.name; });

// The 64-bit form takes its width in 64 bits: 2^32 is a valid, even width
// (not 0), and with one row there is no row pair, so nothing is written and
// the odd height is reported.
TEST(LumaChroma64, WidthBeyond32BitsIsValid) {
    u8 src[6] = {1, 2, 3, 4, 5, 6}, y[4] = {9, 9, 9, 9}, c[2] = {9, 9};
    // Cut to 32 bits this width would be 0, which could be taken for an empty or invalid region.
    // The tiny buffers are enough because no row pair exists, so no pixel has to be read or
    // written.
    const std::int64_t w = std::int64_t(1) << 32;
    EXPECT_EQ(vztiRGBToYCbCr420_HDTV709r6_8u_C3P2R_L(src, 6, y, 2, c, 2, {w, 1}), vztStatusRegionRounded);
    for (u8 v : y) EXPECT_EQ(v, 9);
    for (u8 v : c) EXPECT_EQ(v, 9);
}

}  // namespace
