// Many threads calling a mix of exports at once, on shared read-only sources
// and destinations of their own: every result must equal the one computed
// alone, and every thread must keep its own floating-point settings. Built
// under ThreadSanitizer as well (.ci/run).
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "vztkl.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int W = 64, H = 48;
constexpr VztiRegionSize kRoi{W, H};

// Read-only inputs shared by every thread.
struct Inputs {
    Bytes rgb, yuy2, mosaic;
    std::vector<float> rgb32f, gray32f;
    Inputs() : rgb(3 * W * H), yuy2(2 * W * H), mosaic(W * H), rgb32f(3 * W * H), gray32f(W * H) {
        std::mt19937 g(7);
        for (auto* v : {&rgb, &yuy2, &mosaic})
            for (auto& b : *v) b = static_cast<std::uint8_t>(g());
        for (auto& f : rgb32f) f = static_cast<float>(g() % 1000) / 999.0f;
        for (auto& f : gray32f) f = static_cast<float>(g() % 5000) / 7.0f;
    }
};
const Inputs& in() {
    static const Inputs inputs;
    return inputs;
}

template <class T>
Bytes bytesOf(const std::vector<T>& v) {
    Bytes b(v.size() * sizeof(T));
    std::memcpy(b.data(), v.data(), b.size());
    return b;
}

// Each job converts the shared inputs into fresh buffers and returns their bytes.
struct Job {
    const char* name;
    std::function<Bytes()> run;
};

const std::vector<Job>& jobs() {
    static const std::vector<Job> all = {
        {"RGBToYCbCr420", [] {
             Bytes y(W * H), u(W * H / 4), v(W * H / 4);
             Vzt8u* d[3] = {y.data(), u.data(), v.data()};
             const int s[3] = {W, W / 2, W / 2};
             vztiRGBToYCbCr420_8u_C3P3R(in().rgb.data(), 3 * W, d, s, kRoi);
             y.insert(y.end(), u.begin(), u.end());
             y.insert(y.end(), v.begin(), v.end());
             return y;
         }},
        {"YCbCr422ToRGB", [] {
             Bytes d(3 * W * H);
             vztiYCbCr422ToRGB_8u_C2C3R(in().yuy2.data(), 2 * W, d.data(), 3 * W, kRoi);
             return d;
         }},
        {"RGBToLab", [] {
             Bytes d(3 * W * H);
             vztiRGBToLab_8u_C3R(in().rgb.data(), 3 * W, d.data(), 3 * W, kRoi);
             return d;
         }},
        {"RGBToHSV", [] {
             Bytes d(3 * W * H);
             vztiRGBToHSV_8u_C3R(in().rgb.data(), 3 * W, d.data(), 3 * W, kRoi);
             return d;
         }},
        {"RGBToYCC", [] {
             Bytes d(3 * W * H);
             vztiRGBToYCC_8u_C3R(in().rgb.data(), 3 * W, d.data(), 3 * W, kRoi);
             return d;
         }},
        {"RGBToGray", [] {
             Bytes d(W * H);
             vztiRGBToGray_8u_C3C1R(in().rgb.data(), 3 * W, d.data(), W, kRoi);
             return d;
         }},
        {"RGBToYCoCg", [] {
             Bytes d(3 * W * H);
             Vzt8u* p[3] = {d.data(), d.data() + W * H, d.data() + 2 * W * H};
             vztiRGBToYCoCg_8u_C3P3R(in().rgb.data(), 3 * W, p, W, kRoi);
             return d;
         }},
        {"ColorTwist", [] {
             const Vzt32f twist[3][4] = {{0.5f, 0.25f, 0.1f, 3}, {0.2f, 0.7f, 0.1f, -2}, {0.1f, 0.1f, 0.9f, 1}};
             Bytes d(3 * W * H);
             vztiColorTwist32f_8u_C3R(in().rgb.data(), 3 * W, d.data(), 3 * W, kRoi, twist);
             return d;
         }},
        {"GammaFwd32f", [] {
             std::vector<float> d(3 * W * H);
             vztiGammaFwd_32f_C3R(in().rgb32f.data(), 12 * W, d.data(), 12 * W, kRoi, 0.0f, 1.0f);
             return bytesOf(d);
         }},
        {"GammaInv32f", [] {
             std::vector<float> d(3 * W * H);
             vztiGammaInv_32f_C3R(in().rgb32f.data(), 12 * W, d.data(), 12 * W, kRoi, 0.0f, 1.0f);
             return bytesOf(d);
         }},
        {"LUVToRGB32f", [] {
             std::vector<float> d(3 * W * H);
             vztiLUVToRGB_32f_C3R(in().rgb32f.data(), 12 * W, d.data(), 12 * W, kRoi);
             return bytesOf(d);
         }},
        {"ToneMapMean", [] {
             Bytes d(W * H);
             vztiToneMapMean_32f8u_C1R(in().gray32f.data(), 4 * W, d.data(), W, kRoi);
             return d;
         }},
        {"ReduceBitsFloydSteinberg", [] {
             int size = 0;
             vztiReduceBitsGetBufferSize(3, kRoi, 0, vztDitherFloydSteinberg, &size);
             Bytes buffer(static_cast<std::size_t>(size)), d(3 * W * H);
             vztiReduceBits_8u_C3R(in().rgb.data(), 3 * W, d.data(), 3 * W, kRoi, 0, vztDitherFloydSteinberg, 4,
                                   buffer.data());
             return d;
         }},
        {"CFAToRGB", [] {
             Bytes d(3 * W * H);
             vztiCFAToRGB_8u_C1C3R(in().mosaic.data(), {0, 0, W, H}, kRoi, W, d.data(), 3 * W, vztiBayerGRBG);
             return d;
         }},
    };
    return all;
}

TEST(Concurrency, SixteenThreadsGetTheResultsOfOne) {
    std::vector<Bytes> want;
    for (const auto& j : jobs()) want.push_back(j.run());

    constexpr int kThreads = 16, kRounds = 3;
    std::atomic<int> mismatches{0}, stateChanges{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread starts from its own rounding mode and exception masks.
            _mm_setcsr((_mm_getcsr() & ~0x6000u) | (static_cast<unsigned>(t % 2) << 13));
            const unsigned csr = _mm_getcsr();
            const std::size_t n = jobs().size();
            for (int round = 0; round < kRounds; ++round)
                for (std::size_t k = 0; k < n; ++k) {
                    const std::size_t i = (k * 7 + static_cast<std::size_t>(t) * 3 + round) % n;
                    // Odd threads run the conversions in the default mode and
                    // go back to their own between calls.
                    if (t % 2) _mm_setcsr(0x1F80);
                    const unsigned before = _mm_getcsr();
                    const Bytes got = jobs()[i].run();
                    if (got != want[i]) ++mismatches;
                    if ((_mm_getcsr() & ~0x3Fu) != (before & ~0x3Fu)) ++stateChanges;  // flags aside
                    if (t % 2) _mm_setcsr(csr);
                }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(stateChanges.load(), 0);
}

// A four-byte destination's fourth byte is neither read nor written, so it
// may belong to another thread: one thread rewrites the alpha bytes round
// after round while another converts into the same pixels. A conversion that
// wrote an alpha byte, even with the value it had read, could put back an
// older round's value (and ThreadSanitizer reports the race).
using Packed8u = VztStatus (*)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
struct Ac4Export {
    const char* name;
    Packed8u f;
};
const Ac4Export kAc4Exports[] = {
    {"RGBToXYZ", vztiRGBToXYZ_8u_AC4R},   {"XYZToRGB", vztiXYZToRGB_8u_AC4R},     {"RGBToLUV", vztiRGBToLUV_8u_AC4R},
    {"LUVToRGB", vztiLUVToRGB_8u_AC4R},   {"RGBToYCbCr", vztiRGBToYCbCr_8u_AC4R}, {"YCbCrToRGB", vztiYCbCrToRGB_8u_AC4R},
    {"RGBToYUV", vztiRGBToYUV_8u_AC4R},   {"YUVToRGB", vztiYUVToRGB_8u_AC4R},     {"RGBToYCC", vztiRGBToYCC_8u_AC4R},
    {"YCCToRGB", vztiYCCToRGB_8u_AC4R},   {"RGBToHSV", vztiRGBToHSV_8u_AC4R},     {"HSVToRGB", vztiHSVToRGB_8u_AC4R},
    {"RGBToHLS", vztiRGBToHLS_8u_AC4R},   {"HLSToRGB", vztiHLSToRGB_8u_AC4R},     {"BGRToHLS", vztiBGRToHLS_8u_AC4R},
    {"GammaFwd", vztiGammaFwd_8u_AC4R},   {"GammaInv", vztiGammaInv_8u_AC4R},
    {"ColorTwist", [](const Vzt8u* s, int ss, Vzt8u* d, int ds, VztiRegionSize roi) {
         const Vzt32f twist[3][4] = {{0.5f, 0.25f, 0.1f, 3}, {0.2f, 0.7f, 0.1f, -2}, {0.1f, 0.1f, 0.9f, 1}};
         return vztiColorTwist32f_8u_AC4R(s, ss, d, ds, roi, twist);
     }},
};

TEST(Concurrency, AlphaOfAnotherThreadIsNeverWritten) {
    Bytes src(4 * W * H);
    std::mt19937 g(3);
    for (auto& b : src) b = static_cast<std::uint8_t>(g());
    constexpr int kRounds = 400;
    for (const Ac4Export& e : kAc4Exports) {
        Bytes dst(4 * W * H, 0);
        std::atomic<bool> done{false};
        std::atomic<int> calls{0};
        int lost = 0;
        // The alpha owner writes a new value into every pixel and reads them
        // all back, round after round, while the conversions run.
        std::thread owner([&] {
            while (calls.load() == 0) {}
            for (int r = 1; r <= kRounds; ++r) {
                const auto v = static_cast<std::uint8_t>(r);
                for (std::size_t i = 3; i < dst.size(); i += 4) dst[i] = v;
                for (std::size_t i = 3; i < dst.size(); i += 4) lost += dst[i] != v;
            }
            done.store(true);
        });
        VztStatus status = vztStatusOk;
        while (!done.load()) {
            // A width that leaves the vector rows a few pixels to finish.
            const VztStatus st = e.f(src.data(), 4 * W, dst.data(), 4 * W, {W - 3, H});
            if (st != vztStatusOk) status = st;
            ++calls;
        }
        owner.join();
        EXPECT_EQ(status, vztStatusOk) << e.name;
        EXPECT_EQ(lost, 0) << e.name;
    }
}

}  // namespace
