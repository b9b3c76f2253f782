// libFuzzer target that calls every export with arguments chosen from the
// input: region sizes (0, negative, 1, odd, small, and widths whose byte count
// does not fit 32 bits), steps (negative, zero, too small, unaligned), null
// pointers, Bayer rectangles and grids, and the family arguments (levels,
// noise, dither type, slice layout, ranges, alpha, weights and matrices with
// NaN and infinity).
//
// Every plane lives in its own heap block, so AddressSanitizer reports any
// access outside it; optional canary bytes at both ends of the block catch
// near writes. After each call the target checks the canaries, that the
// sources are unchanged, that an error left every destination (and the work
// buffer) unchanged, that a null required pointer gave an error, and that the
// status is one the library declares, and one this function may return.
//
// Footprints. Plane sizes follow the layout of each side (from the name):
// rows = ceil(height / y sampling), row bytes = ceil(width / x sampling) x
// samples per pixel x element size, at the caller's step; a packed 4:2:2 row
// is ceil(width / 2) x 4 samples. These are exact for every family except:
//   - Filter and Interlace conversions: four rows of slack above and below
//     each plane (the slice forms read and write rows above the pointers);
//   - the whole-image forms without steps: chroma rows of ceil(width / 2);
//   - odd widths and heights of the subsampled layouts: chroma rounded up;
//   - the AHD work buffer: far more than any layout needs;
//   - the 8u1u destination: ceil((bitOffset mod 8 + width) / 8) bytes a row.
// The ReduceBits work buffer gets exactly the size the buffer query's table
// gives (or null).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "vztkl.h"

namespace {

enum Kind : uint8_t {
    kNone, kImage, kStep, kStepArray, kStep64, kSize, kSizeL, kRect, kGrid, kAlpha, kRangeMin, kRangeMax,
    kNoise, kLevels, kDither, kSlice, kBitOffset, kIgnored, kChannels, kThreshold, kMatrix, kBuffer, kResult
};
enum Dims : uint8_t { kRegion, kBayerImage, kBayerRect, kAhdBuffer };
enum Flags : uint8_t { kPadRows = 1, kWholeImage = 2 };

struct PlaneSpec {
    uint8_t bits, spp, xsub, ysub;
};
struct ParamSpec {
    Kind kind;
    int8_t role;   // image: 0 source, 1 destination, 2 in place
    int8_t count;  // planes of an image parameter, elements of a matrix or step array
    int8_t step;   // index of the step parameter of an image or buffer, -1 none
    uint8_t bits;  // element bits of a pointer parameter
    Dims dims;
    PlaneSpec plane[4];
};
constexpr int kMaxParams = 12;
struct Args {
    void* p[kMaxParams];
    int i[kMaxParams];
    int64_t l[kMaxParams];
    float f[kMaxParams];
    VztiRegionSize size;
    VztiRegionSizeL sizeL;
    VztiRect rect;
};
struct ExportEntry {
    const char* name;
    const void* fn;
    VztStatus (*call)(const Args&);
    uint8_t nparams;
    uint8_t flags;
    ParamSpec p[kMaxParams];
};

VztStatus versionQueryStatus(const VztVersionInfo* v) {
    if (!v || !v->name || !v->version || !v->buildDate) return -1000;
    return std::strlen(v->name) + std::strlen(v->version) + std::strlen(v->buildDate) > 0 ? 0 : -1000;
}

#include "vzt_fuzz_table.inc"

constexpr int kExportCount = sizeof(kExports) / sizeof(kExports[0]);

// Reads the input from the front; zeros once it runs out.
struct Input {
    const uint8_t* p;
    size_t n;
    uint8_t u8() { return n ? (--n, *p++) : 0; }
    uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
    uint32_t u32() { return u16() | (static_cast<uint32_t>(u16()) << 16); }
    template <class T, size_t N>
    T pick(const T (&list)[N]) { return list[u8() % N]; }
};

// One heap block per plane: [canary][footprint][canary].
struct Block {
    uint8_t* base = nullptr;
    size_t total = 0, lead = 0;
    bool dst = false;
    std::vector<uint8_t> before;
    const char* what = "";
    int param = 0, plane = 0;
};

constexpr uint8_t kCanary = 0xA5;
// VZT_FUZZ_VERBOSE=1 prints every call (to replay a crash or a timeout).
const bool verbose = std::getenv("VZT_FUZZ_VERBOSE") != nullptr;
constexpr size_t kMaxBlock = size_t(8) << 20;

const VztStatus kDeclared[] = {0, 1, 35, -5, -6, -8, -14, -47, -49, -54, -55, -224};

bool declared(VztStatus s) {
    for (VztStatus d : kDeclared)
        if (s == d) return true;
    return false;
}

bool startsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// The warnings and family statuses come only from the functions that declare them.
bool statusBelongs(const char* name, VztStatus s) {
    switch (s) {
        case 0: case -6: case -8: return true;
        case 1:  // the linear tone map of an image without numbers; a slice layout that selects nothing
            return startsWith(name, "vztiToneMap") || std::strstr(name, "_Filter_8u_P2C2R") != nullptr ||
                   std::strstr(name, "YCrCb420_Filter_8u_P2P3R") != nullptr;
        case 35: {
            const char* prefixes[] = {"vztiBGRToYCbCr420", "vztiBGRToYCrCb420", "vztiRGBToYCbCr420", "vztiRGBToYUV420",
                                      "vztiYCbCr420ToBGR", "vztiYCbCr420ToRGB", "vztiYCrCb420ToBGR", "vztiYCrCb420ToRGB",
                                      "vztiYUV420ToRGB", "vztiBGRToYUV420_8u_AC4P3R", "vztiRGBToYCrCb420_8u_AC4P3R",
                                      "vztiYUV420ToBGR_8u_P3C3R", "vztiBGRToYCbCr411_8u_AC4P3R", "vztiBGRToYCbCr411_8u_C3P3R"};
            for (const char* p : prefixes)
                if (startsWith(name, p)) return true;
            return std::strstr(name, "_Interlace_") != nullptr;
        }
        case -5: return startsWith(name, "vztiCFAToRGB") || startsWith(name, "vztiDemosaicAHD");
        case -14:
            return startsWith(name, "vztiColorTwist") || startsWith(name, "vztiGammaFwd") ||
                   startsWith(name, "vztiGammaInv") || startsWith(name, "vztiBGRToHLS_8u") ||
                   startsWith(name, "vztiHLSToBGR_8u");
        case -47: return std::strcmp(name, "vztiReduceBitsGetBufferSize") == 0;
        case -49: return startsWith(name, "vztiGammaFwd_32f") || startsWith(name, "vztiGammaInv_32f");
        case -54: return startsWith(name, "vztiReduceBits_") && !std::strstr(name, "8u1u");
        case -55: return startsWith(name, "vztiReduceBits") && !std::strstr(name, "8u1u");
        case -224: return startsWith(name, "vztiReduceBits");
        default: return false;
    }
}

float pickFloat(Input& in) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float list[] = {0.0f, 1.0f, 255.0f, -1.0f, 0.5f, 65535.0f, 1e-30f, -0.0f, 1e30f, inf, -inf, nan, 100.0f};
    uint8_t m = in.u8();
    if (m < 200) return list[m % (sizeof(list) / sizeof(list[0]))];
    uint32_t bits = in.u32();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

struct Fuzz {
    const ExportEntry& e;
    Input in;
    Args a{};
    std::vector<Block> blocks;
    std::vector<std::vector<uint8_t>> scratch;  // pointer arrays, step arrays, matrices (heap: ASan-visible)
    std::vector<void*> owned;
    bool huge = false;
    bool requiredNull = false;
    int width = 0, height = 0;
    int noise = 0, dither = 0, channels = 0;
    bool cleanupTooBig = false;
    uint32_t rng = 1;

    Fuzz(const ExportEntry& entry, Input input) : e(entry), in(input) {}
    ~Fuzz() {
        for (Block& b : blocks) std::free(b.base);
        for (void* p : owned) std::free(p);
    }

    uint32_t next() {
        rng = rng * 1664525u + 1013904223u;
        return rng >> 8;
    }

    [[noreturn]] void fault(const char* what, const Block* b, size_t at) {
        std::fprintf(stderr, "\nFUZZ FAULT in %s: %s\n  region %d x %d%s\n", e.name, what, width, height,
                     huge ? " (huge: nothing may be touched)" : "");
        if (b) {
            std::fprintf(stderr, "  block: parameter %d plane %d (%s), byte %zu of %zu, canary %zu\n", b->param,
                         b->plane, b->what, at, b->total, b->lead);
        }
        for (int k = 0; k < e.nparams; ++k) {
            const ParamSpec& s = e.p[k];
            if (s.kind == kStep || s.kind == kGrid || s.kind == kNoise || s.kind == kLevels || s.kind == kDither ||
                s.kind == kSlice || s.kind == kBitOffset || s.kind == kChannels)
                std::fprintf(stderr, "  arg %d = %d\n", k, a.i[k]);
            else if (s.kind == kStep64)
                std::fprintf(stderr, "  arg %d = %lld\n", k, static_cast<long long>(a.l[k]));
            else if (s.kind == kStepArray && a.p[k]) {
                const int* st = static_cast<const int*>(a.p[k]);
                std::fprintf(stderr, "  arg %d = {%d, %d, %d}\n", k, st[0], st[1], st[2]);
            } else if (s.kind == kRangeMin || s.kind == kRangeMax)
                std::fprintf(stderr, "  arg %d = %g\n", k, static_cast<double>(a.f[k]));
            else if (s.kind == kRect)
                std::fprintf(stderr, "  rect = {%d, %d, %d, %d}\n", a.rect.x, a.rect.y, a.rect.width, a.rect.height);
            else if (s.kind == kImage || s.kind == kBuffer || s.kind == kMatrix || s.kind == kResult)
                std::fprintf(stderr, "  arg %d = %p\n", k, a.p[k]);
        }
        std::abort();
    }

    // Row bytes of one plane at width w.
    int64_t rowBytes(const PlaneSpec& ps, int64_t w, int bitOffset) const {
        if (w <= 0) return 0;
        if (ps.bits == 1) return (bitOffset % 8 + w + 7) / 8;
        int64_t cols = (w + ps.xsub - 1) / ps.xsub;
        return cols * ps.spp * (ps.bits / 8);
    }
    int64_t rows(const PlaneSpec& ps, int64_t h) const { return h <= 0 ? 0 : (h + ps.ysub - 1) / ps.ysub; }

    // A step for rows of rb bytes, elements of eb bytes.
    int chooseStep(int64_t rb, int eb) {
        int64_t pad = static_cast<int64_t>(in.u8() % 5) * eb;
        int64_t s;
        switch (in.u8() % 10) {
            case 0: case 1: case 2: case 3: s = rb + pad; break;
            case 4: s = -(rb + pad); break;
            case 5: s = 0; break;
            case 6: s = rb - eb * (1 + in.u8() % 4); break;       // too small: rows overlap
            case 7: s = rb + eb * (2 * (in.u8() % 8) + 1); break;  // not a whole number of pixels
            case 8: s = -(rb - eb); break;
            default: s = 2 * rb + 64; break;
        }
        if (s > (1 << 20) || s < -(1 << 20)) s = rb;
        return static_cast<int>(s);
    }

    // Allocates one plane: rows r of rb bytes at step s; returns the pointer to its first row.
    uint8_t* allocate(int64_t r, int64_t rb, int64_t s, int eb, bool dst, int param, int plane, const char* what,
                      int64_t slackRows = 0) {
        size_t canary = 0;
        switch (in.u8() % 4) {
            case 0: canary = 0; break;
            case 1: canary = static_cast<size_t>(eb); break;
            case 2: canary = 16; break;
            default: canary = 64 + static_cast<size_t>(eb); break;
        }
        int64_t as = s < 0 ? -s : s;
        int64_t span;
        int64_t offset;
        if (huge) {
            span = 64;
            offset = 0;
        } else {
            int64_t rr = r + 2 * slackRows;
            span = rr > 0 ? (rr - 1) * as + rb : 0;
            // A negative step walks upward from the first row: put that row at the bottom.
            offset = s < 0 ? (rr > 0 ? (rr - 1 - slackRows) * as : 0) : slackRows * as;
        }
        if (span < 0 || static_cast<size_t>(span) > kMaxBlock) return nullptr;
        Block b;
        b.total = canary * 2 + static_cast<size_t>(span);
        b.lead = canary;
        b.base = static_cast<uint8_t*>(std::malloc(b.total ? b.total : 1));
        b.dst = dst;
        b.what = what;
        b.param = param;
        b.plane = plane;
        std::memset(b.base, kCanary, canary);
        std::memset(b.base + b.total - canary, kCanary, canary);
        uint8_t* body = b.base + canary;
        fill(body, static_cast<size_t>(span), eb);
        b.before.assign(b.base, b.base + b.total);
        blocks.push_back(std::move(b));
        return body + offset;
    }

    void fill(uint8_t* p, size_t n, int eb) {
        uint8_t mode = in.u8();
        if (eb == 4 && (mode & 1)) {  // floats: mostly in [0, 1] or [0, 255], now and then NaN or infinity
            const float inf = std::numeric_limits<float>::infinity();
            float scale = (mode & 2) ? 255.0f : 1.0f;
            for (size_t k = 0; k + 4 <= n; k += 4) {
                uint32_t r = next();
                float v = static_cast<float>(r & 0xFFFF) / 65535.0f * scale;
                if ((mode & 4) && (r >> 16) % 61 == 0) v = (r & 1) ? std::nanf("") : ((r & 2) ? inf : -inf);
                if ((mode & 8) && (r >> 16) % 7 == 0) v = -v * 3.0f;
                std::memcpy(p + k, &v, 4);
            }
            return;
        }
        for (size_t k = 0; k < n; ++k) p[k] = static_cast<uint8_t>(next());
    }

    void* heapCopy(const void* src, size_t n) {
        void* p = std::malloc(n);
        std::memcpy(p, src, n);
        owned.push_back(p);
        return p;
    }

    int64_t sizeValue(bool first) {
        if (huge) {
            if (first) {
                const int64_t list[] = {1 << 28, 1 << 29, 1 << 30, 0x7FFFFFFF, 0x55555556, 0x40000001, 0x2AAAAAAB, 0x20000001};
                return in.pick(list);
            }
            const int64_t list[] = {0, -1, std::numeric_limits<int>::min(), 1, 2, 0x7FFFFFFF};
            return in.pick(list);
        }
        return 0;
    }

    void run() {
        if (e.nparams == 0) {  // the version query
            check(e.call(a), 0);
            return;
        }
        rng = in.u32() | 1;
        uint8_t sizeMode = in.u8() % 16;
        int64_t w, h;
        huge = sizeMode == 15;
        if (huge) {
            w = sizeValue(true);
            h = sizeValue(false);  // with a height > 0 one image pointer is null (below)
        } else if (sizeMode < 6) {
            w = static_cast<int>(in.u8() % 12) - 2;
            h = static_cast<int>(in.u8() % 12) - 2;
        } else if (sizeMode < 10) {
            w = 1 + in.u8() % 40;
            h = 1 + in.u8() % 40;
        } else if (sizeMode < 13) {
            w = 1 + in.u16() % 1200;
            h = 1 + in.u8() % 6;
        } else {
            w = 1 + in.u8() % 8;
            h = 1 + in.u16() % 300;
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        bool anyImage = false;
        for (int k = 0; k < e.nparams; ++k) anyImage |= e.p[k].kind == kImage;
        int nullAt = -1;
        if ((in.u8() % 8) == 0 || (huge && height > 0 && width > 0 && anyImage)) nullAt = in.u8() % e.nparams;
        if (huge && anyImage && width > 0 && height > 0) {
            // A region this large cannot be allocated: make sure the call fails before touching memory.
            nullAt = -1;
            for (int k = 0; k < e.nparams; ++k)
                if (e.p[k].kind == kImage) nullAt = k;
        }

        // Scalars and the Bayer rectangle first: the footprints depend on them.
        int bitOffset = 0;
        VztiRegionSize bayerImage{width, height};
        VztiRect rect{0, 0, width, height};
        bool ahd = std::strncmp(e.name, "vztiDemosaicAHD", 15) == 0;
        for (int k = 0; k < e.nparams; ++k) {
            const ParamSpec& s = e.p[k];
            switch (s.kind) {
                case kGrid: { const int l[] = {0, 1, 2, 3, 0, 1, 2, 3, 4, -1, 0x7FFFFFFF}; a.i[k] = in.pick(l); break; }
                case kNoise: { const int l[] = {0, 0, 0, 1, 20, 50, 100, 101, -1}; a.i[k] = noise = in.pick(l); break; }
                case kLevels: { const int l[] = {2, 3, 4, 16, 100, 255, 256, 257, 1000, 65535, 65536, 65537, 1, 0, -1}; a.i[k] = in.pick(l); break; }
                case kDither: { const int l[] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5, -1}; a.i[k] = dither = in.pick(l); break; }
                case kSlice: { const int l[] = {21, 21, 1, 4, 16, 0, 5, 20, 17, -1}; a.i[k] = in.pick(l); break; }
                case kBitOffset: { const int l[] = {0, 1, 3, 7, 8, 13, -1}; a.i[k] = bitOffset = in.pick(l); break; }
                case kIgnored: a.i[k] = static_cast<int>(in.u32()); break;
                case kChannels: { const int l[] = {1, 3, 4, 9, 0, 2, 5, -1}; a.i[k] = channels = in.pick(l); break; }
                case kThreshold: a.i[k] = in.u8(); break;
                case kAlpha: a.i[k] = static_cast<int>(in.u32()); a.f[k] = pickFloat(in); break;
                case kRangeMin: case kRangeMax: a.f[k] = pickFloat(in); break;
                case kRect: {
                    int W = width, H = height;
                    int x = static_cast<int>(in.u8() % 8) - (ahd ? 3 : 0);
                    int y = static_cast<int>(in.u8() % 8) - (ahd ? 3 : 0);
                    if (x > W) x = W > 0 ? W : 0;
                    if (y > H) y = H > 0 ? H : 0;
                    int rw = static_cast<int>(in.u8() % 48) - 2;
                    int rh = static_cast<int>(in.u8() % 48) - 2;
                    if (!ahd && x < 0) x = 0;
                    if (!ahd && y < 0) y = 0;
                    rect = VztiRect{x, y, rw, rh};
                    a.rect = rect;
                    break;
                }
                default: break;
            }
        }
        a.size = VztiRegionSize{width, height};
        a.sizeL = VztiRegionSizeL{w, h};

        // The rectangle that the Bayer functions write: cut back to the image.
        auto bayerRect = [&](int64_t& cw, int64_t& ch) {
            int64_t x0 = rect.x < 0 ? 0 : rect.x, y0 = rect.y < 0 ? 0 : rect.y;
            int64_t x1 = static_cast<int64_t>(rect.x) + rect.width, y1 = static_cast<int64_t>(rect.y) + rect.height;
            if (x1 > bayerImage.width) x1 = bayerImage.width;
            if (y1 > bayerImage.height) y1 = bayerImage.height;
            // generous: the unclipped width, never more than the image
            cw = rect.width < 0 ? 0 : (rect.width < bayerImage.width ? rect.width : bayerImage.width);
            ch = rect.height < 0 ? 0 : (rect.height < bayerImage.height ? rect.height : bayerImage.height);
            (void)x0; (void)y0; (void)x1; (void)y1;
        };

        // Images and their steps.
        bool stepSet[kMaxParams] = {};
        int stepArrays[kMaxParams][4] = {};
        for (int k = 0; k < e.nparams; ++k) {
            const ParamSpec& s = e.p[k];
            if (s.kind != kImage) continue;
            int eb = s.bits / 8 ? s.bits / 8 : 1;
            int64_t pw = w, ph = h;
            if (s.dims == kBayerRect) bayerRect(pw, ph);
            int64_t slack = (e.flags & kPadRows) ? 4 : 0;
            int stepIndex = s.step;
            bool array = stepIndex >= 0 && e.p[stepIndex].kind == kStepArray;
            // Row bytes per plane and the steps.
            int64_t rb[4] = {}, rr[4] = {};
            int64_t widest = 0;
            for (int q = 0; q < s.count; ++q) {
                rb[q] = huge ? 16 : rowBytes(s.plane[q], pw, bitOffset);
                rr[q] = huge ? 1 : rows(s.plane[q], ph);
                if (rb[q] > widest) widest = rb[q];
            }
            int steps[4] = {};
            for (int q = 0; q < s.count; ++q) {
                if (stepIndex < 0) {
                    steps[q] = static_cast<int>(rb[q]);  // contiguous rows
                } else if (array) {
                    steps[q] = chooseStep(rb[q], eb);
                } else {
                    if (!stepSet[stepIndex]) {
                        int st = chooseStep(widest, eb);
                        if (e.p[stepIndex].kind == kStep64) a.l[stepIndex] = st; else a.i[stepIndex] = st;
                        stepSet[stepIndex] = true;
                    }
                    steps[q] = e.p[stepIndex].kind == kStep64 ? static_cast<int>(a.l[stepIndex]) : a.i[stepIndex];
                }
            }
            if (array) {
                for (int q = 0; q < s.count; ++q) stepArrays[stepIndex][q] = steps[q];
                stepSet[stepIndex] = true;
            }
            const char* what = s.role == 0 ? "source" : (s.role == 1 ? "destination" : "in place");
            void* planes[4] = {};
            for (int q = 0; q < s.count; ++q) {
                planes[q] = allocate(rr[q], rb[q], steps[q], eb, s.role != 0, k, q, what, slack);
                if (!planes[q]) { cleanupTooBig = true; return; }
            }
            if (s.count == 1) {
                a.p[k] = planes[0];
            } else {
                if (nullAt == k && (in.u8() & 1)) {
                    int q = in.u8() % s.count;
                    planes[q] = nullptr;
                    requiredNull = true;
                    nullAt = -1;
                }
                a.p[k] = heapCopy(planes, sizeof(void*) * s.count);
            }
        }
        for (int k = 0; k < e.nparams; ++k) {
            const ParamSpec& s = e.p[k];
            if (s.kind == kStepArray) {
                a.p[k] = heapCopy(stepArrays[k], sizeof(int) * 3);
            } else if ((s.kind == kStep || s.kind == kStep64) && !stepSet[k]) {
                a.i[k] = chooseStep(64, 1);  // AHD buffer step, chosen below
                a.l[k] = a.i[k];
            }
        }
        // Matrices and weights.
        for (int k = 0; k < e.nparams; ++k) {
            const ParamSpec& s = e.p[k];
            if (s.kind != kMatrix) continue;
            uint8_t mode = in.u8();
            if (s.bits == 64) {
                double m[16];
                for (int q = 0; q < s.count; ++q) {
                    m[q] = static_cast<double>(static_cast<int>(next() % 2001) - 1000) / 500.0;
                    if ((mode & 3) == 3 && next() % 4 == 0) m[q] = static_cast<double>(pickFloat(in));
                }
                a.p[k] = heapCopy(m, sizeof(double) * s.count);
            } else {
                float m[16];
                for (int q = 0; q < s.count; ++q) {
                    m[q] = static_cast<float>(static_cast<int>(next() % 2001) - 1000) / 500.0f;
                    if ((mode & 3) == 3 && next() % 4 == 0) m[q] = pickFloat(in);
                    if ((mode & 3) == 2 && q % 4 == 3) m[q] = static_cast<float>(static_cast<int>(next() % 512) - 256);
                }
                a.p[k] = heapCopy(m, sizeof(float) * s.count);
            }
        }
        // Work buffers and result pointers.
        for (int k = 0; k < e.nparams; ++k) {
            const ParamSpec& s = e.p[k];
            if (s.kind == kBuffer) {
                int64_t bytes;
                int64_t bw = w > 0 ? w : 0;
                if (s.dims == kAhdBuffer) {
                    int64_t cw, ch;
                    bayerRect(cw, ch);
                    int bs = static_cast<int>((cw + 16) * 8 * (s.bits / 8) * 3);
                    a.i[s.step] = bs;
                    bytes = (ch + 16) * bs + 65536;
                } else if (std::strstr(e.name, "8u1u")) {
                    bytes = 16 * bw + 8192;
                } else {
                    // The buffer query's table, by dither type and noise.
                    bool n = noise != 0;
                    switch (dither) {
                        case 1: bytes = 8 * bw + (n ? 6352 : 80); break;
                        case 2: case 3: bytes = 12 * bw + (n ? 6384 : 112); break;
                        case 4: bytes = n ? 6336 : 0; break;
                        default: bytes = 0; break;
                    }
                }
                if (huge) bytes = 64;
                if ((in.u8() % 6) == 0 || bytes > int64_t(kMaxBlock)) {
                    a.p[k] = nullptr;  // optional for some methods: the status decides
                } else {
                    a.p[k] = allocate(1, bytes, bytes, 1, true, k, 0, "work buffer");
                    if (!a.p[k]) { cleanupTooBig = true; return; }
                }
            } else if (s.kind == kResult) {
                int* r = static_cast<int*>(std::malloc(sizeof(int)));
                *r = -12345;
                owned.push_back(r);
                a.p[k] = r;
            }
        }
        // Null pointers: the image pointer, an array, a step array or a matrix.
        if (nullAt >= 0) {
            Kind kd = e.p[nullAt].kind;
            if (kd == kImage || kd == kStepArray || kd == kMatrix || kd == kResult) {
                a.p[nullAt] = nullptr;
                // Gray weights (three coefficients) are optional: null selects the defaults.
                requiredNull = !(kd == kMatrix && e.p[nullAt].count == 3);
            }
        }
        if (huge && anyImage && width > 0 && height > 0 && !requiredNull) return;  // nothing safe to call

        for (Block& b : blocks) b.before.assign(b.base, b.base + b.total);
        int resultBefore = -12345;
        if (verbose) std::fprintf(stderr, "call %s region %d x %d\n", e.name, width, height);
        VztStatus st = e.call(a);
        if (verbose) std::fprintf(stderr, "  status %d\n", st);
        check(st, resultBefore);
        if (st >= 0) again(st);
    }

    // Calls once more with every destination byte changed: a byte that the
    // first call wrote must come out the same, a byte it left alone must stay
    // as it was (bit by bit). Anything else means the result depends on what the
    // destination held before (a read of the destination).
    void again(VztStatus first) {
        for (int k = 0; k < e.nparams; ++k)
            if (e.p[k].kind == kImage && e.p[k].role == 2) return;  // in place: the destination is an input
        std::vector<std::vector<uint8_t>> result1(blocks.size()), init1(blocks.size());
        for (size_t n = 0; n < blocks.size(); ++n) {
            Block& b = blocks[n];
            if (!b.dst || std::strcmp(b.what, "destination") != 0) continue;
            result1[n].assign(b.base, b.base + b.total);
            init1[n] = b.before;
            for (size_t q = b.lead; q + b.lead < b.total; ++q) b.base[q] = b.before[q] ^ static_cast<uint8_t>(1 + next() % 255);
            b.before.assign(b.base, b.base + b.total);
        }
        VztStatus st = e.call(a);
        if (st != first) {
            char msg[96];
            std::snprintf(msg, sizeof msg, "status %d on the first call, %d on the second", first, st);
            fault(msg, nullptr, 0);
        }
        check(st, -12345);
        for (size_t n = 0; n < blocks.size(); ++n) {
            const Block& b = blocks[n];
            if (result1[n].empty()) continue;
            for (size_t q = 0; q < b.total; ++q) {
                // Bit by bit: the packed 1-bit destination keeps the bits outside the row.
                uint8_t r1 = result1[n][q], r2 = b.base[q];
                uint8_t kept = static_cast<uint8_t>(~(r1 ^ init1[n][q]) & ~(r2 ^ b.before[q]));
                if ((r1 ^ r2) & ~kept)
                    fault("the destination depends on its previous contents", &b, q);
            }
        }
    }
    void check(VztStatus st, int resultBefore) {
        if (!declared(st)) {
            char msg[96];
            std::snprintf(msg, sizeof msg, "status %d is not one the library declares", st);
            fault(msg, nullptr, 0);
        }
        if (!statusBelongs(e.name, st)) {
            char msg[96];
            std::snprintf(msg, sizeof msg, "status %d does not belong to this function", st);
            fault(msg, nullptr, 0);
        }
        if (requiredNull && st >= 0) {
            char msg[96];
            std::snprintf(msg, sizeof msg, "status %d with a required pointer null", st);
            fault(msg, nullptr, 0);
        }
        for (const Block& b : blocks) {
            for (size_t q = 0; q < b.lead; ++q) {
                if (b.base[q] != kCanary) fault("canary before the plane overwritten", &b, q);
                if (b.base[b.total - 1 - q] != kCanary) fault("canary after the plane overwritten", &b, b.total - 1 - q);
            }
            bool mustStay = !b.dst || st < 0;
            if (mustStay && b.total && std::memcmp(b.base, b.before.data(), b.total) != 0) {
                size_t q = 0;
                while (b.base[q] == b.before[q]) ++q;
                fault(b.dst ? "an error status but the destination changed" : "the source changed", &b, q);
            }
        }
        for (int k = 0; k < e.nparams; ++k) {
            if (e.p[k].kind != kResult || !a.p[k]) continue;
            int got = *static_cast<int*>(a.p[k]);
            if (st < 0 && got != resultBefore) fault("an error status but the result was written", nullptr, 0);
            // The buffer size by dither type and noise (the height and the channels play no part).
            if (st == 0 && width <= 1000000) {
                bool n = noise != 0;
                int64_t want = 0;
                switch (dither) {
                    case 1: want = 8 * int64_t(width) + (n ? 6352 : 80); break;
                    case 2: case 3: want = 12 * int64_t(width) + (n ? 6384 : 112); break;
                    case 4: want = n ? 6336 : 0; break;
                    default: want = 0; break;
                }
                if (got != want) {
                    char msg[128];
                    std::snprintf(msg, sizeof msg, "buffer size %d, want %lld (channels %d noise %d dither %d)", got,
                                  static_cast<long long>(want), channels, noise, dither);
                    fault(msg, nullptr, 0);
                }
            }
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    int sel = in.u16() % kExportCount;
    Fuzz f(kExports[sel], in);
    f.run();
    return 0;
}
