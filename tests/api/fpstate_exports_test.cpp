// Every export leaves the caller's floating-point control settings as it
// found them: the vector unit's control bits (exception masks, rounding,
// flush-to-zero, denormals-are-zero) and the legacy unit's control word.
// Each export is called through the argument descriptors generated from the
// export manifest, with a valid 8 x 8 region and sources of random bytes (so
// float sources hold NaN, infinities and subnormals now and then), under
// several settings that differ from the thread's start-up state. The flags
// are not compared: raising them is the operations' right, and the vector
// power clears them by its own rule.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/export_descriptors.h"
#include "vztkl.h"

namespace {

using namespace exportdesc;

VztStatus versionQueryStatus(const VztVersionInfo* v) { return v != nullptr ? vztStatusOk : vztStatusNullPointer; }

#include "vzt_fuzz_table.inc"

constexpr int kStepBytes = 512;        // far more than any row of 8 pixels
constexpr std::size_t kPlaneBytes = 1 << 15;  // 30 rows of the AHD buffer and 8 rows of any plane

std::uint16_t readControlWord() {
    std::uint16_t cw = 0;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}
void loadControlWord(std::uint16_t cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }

// The arguments of one valid call; the planes live as long as the object.
struct ValidCall {
    Args a{};
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<std::vector<void*>> arrays;
    std::vector<std::vector<int>> stepArrays;
    std::vector<std::vector<double>> matrices;  // doubles: enough bytes for either element type
    int result = 0;

    explicit ValidCall(const ExportEntry& e, std::mt19937& rng) {
        auto plane = [&](bool source) {
            blocks.emplace_back(kPlaneBytes);
            for (auto& b : blocks.back()) b = source ? static_cast<std::uint8_t>(rng()) : 0;
            return static_cast<void*>(blocks.back().data());
        };
        for (int k = 0; k < e.nparams; ++k) {
            const ParamRule& r = e.p[k];
            switch (r.kind) {
                case kImage:
                    if (r.count > 1) {
                        arrays.emplace_back();
                        for (int n = 0; n < r.count; ++n) arrays.back().push_back(plane(r.role != 1));
                        a.p[k] = arrays.back().data();
                    } else {
                        a.p[k] = plane(r.role != 1);
                    }
                    break;
                case kBuffer: a.p[k] = plane(false); break;
                case kResult: a.p[k] = &result; break;
                case kStep: a.i[k] = kStepBytes; break;
                case kStep64: a.l[k] = kStepBytes; break;
                case kStepArray:
                    stepArrays.emplace_back(4, kStepBytes);
                    a.p[k] = stepArrays.back().data();
                    break;
                case kMatrix:
                    matrices.emplace_back(16);
                    for (int n = 0; n < 16; ++n) {
                        const float w = n % 5 == 0 ? 0.75f : 0.125f;
                        std::memcpy(reinterpret_cast<char*>(matrices.back().data()) + 4 * n, &w, 4);
                    }
                    // Double weights (ColorToGray_64f) read the first three doubles.
                    if (std::strstr(e.name, "_64f_")) matrices.back() = std::vector<double>(16, 0.25);
                    a.p[k] = matrices.back().data();
                    break;
                case kSize: a.size = {8, 8}; break;
                case kSizeL: a.sizeL = {8, 8}; break;
                case kRect: a.rect = {0, 0, 8, 8}; break;
                case kRangeMax: a.f[k] = 1.0f; break;
                case kLevels: a.i[k] = 2; break;
                case kSlice: a.i[k] = 21; break;
                case kChannels: a.i[k] = 1; break;
                case kThreshold: a.i[k] = 128; break;
                default: break;  // grid, alpha, range minimum, noise, dither type, bit offset: 0
            }
        }
    }
};

struct Setting {
    const char* what;
    std::uint32_t mxcsr;
    std::uint16_t controlWord;
};

// The control bits of the vector register: DAZ (6), masks (7..12),
// rounding (13..14), FZ (15). The flags (0..5) are the functions' to change.
constexpr std::uint32_t kControlBits = 0xFFC0;

TEST(FloatingPointState, EveryExportRestoresTheCallersControlSettings) {
    // Every exception stays masked: some float operations are allowed to
    // overflow or divide by zero, and an unmasked one would trap.
    const Setting settings[] = {
        {"round toward zero; legacy unit rounding toward zero", 0x7F80, 0x0F7F},
        {"round down, flush to zero and denormals are zero; legacy unit rounding down", 0xBFC0, 0x077F},
        {"round up; legacy unit in single precision", 0x5F80, 0x007F},
        {"nearest with flush to zero; legacy unit in double precision rounding up", 0x9F80, 0x0A7F},
    };
    const std::uint32_t savedMxcsr = _mm_getcsr();
    const std::uint16_t savedCw = readControlWord();
    std::mt19937 rng(20261219);
    int called = 0;
    for (const ExportEntry& e : kExports) {
        if (e.nparams == 0) continue;  // the version query
        for (const Setting& s : settings) {
            ValidCall call(e, rng);
            loadControlWord(s.controlWord);
            _mm_setcsr(s.mxcsr);
            const VztStatus st = e.call(call.a);
            const std::uint32_t mxcsr = _mm_getcsr();
            const std::uint16_t cw = readControlWord();
            _mm_setcsr(savedMxcsr);
            loadControlWord(savedCw);
            EXPECT_GE(st, 0) << e.name << " under " << s.what;
            EXPECT_EQ(mxcsr & kControlBits, s.mxcsr & kControlBits) << e.name << " under " << s.what;
            EXPECT_EQ(cw, s.controlWord) << e.name << " under " << s.what;
            ++called;
        }
    }
    EXPECT_GT(called, 428 * 2);
}

}  // namespace
