// libFuzzer target that calls every export with arguments chosen from the
// input: region sizes (0, negative, 1, odd, small, and widths whose byte count
// does not fit 32 bits), steps (negative, zero, too small, not whole pixels,
// not whole elements), null pointers, Bayer rectangles and grids, and the
// family arguments (levels, noise, dither type, slice layout, ranges, alpha,
// weights and matrices with NaN and infinity).
//
// Every plane lives in its own heap block, so AddressSanitizer reports any
// access outside it; optional canary bytes at both ends of the block catch
// near writes. After each call the target checks the canaries, that the
// sources are unchanged, that an error left every destination (and the work
// buffer) unchanged, that a null required pointer gave an error, and that the
// status is one the library declares, and one this function may return.
//
// Footprints: each plane is exactly as large as the export may touch for the
// arguments of the call, with canary bytes (optionally) right before and after.
//   - The region is first rounded down to the blocks the export converts (its
//     family's odd-size rules: whole 2 x 2 blocks at 4:2:0, whole pairs or
//     groups of four in the sampling conversions, groups of four rows in the
//     interlaced ones, of eight in the interpolating 4:2:0 to 4:2:2 forms).
//   - Each plane then has rows of (width / x sampling) x samples x element size
//     bytes, or width rounded up where a lone last pixel keeps a chroma sample of
//     its own (analog YUV 4:2:2 planes); a packed 4:2:2 row is 2 x width bytes;
//     the gray copy of packed 4:2:2 reads nothing after the last luma byte.
//   - Rows lie the byte step apart, or, where the export counts rows in whole
//     elements (StepRule), the step rounded toward minus infinity to whole
//     elements of that side.
//   - The whole-image forms (no steps) take rows that follow one another at the
//     width of the unrounded image.
//   - The slice forms touch, per layout, the rows above and below their
//     pointers that their tables give (nothing for a layout that selects none).
//   - Bayer: the destination only at the output pixels of the rectangle cut
//     back to the image (the gradient method writes no pixel left of or above
//     the image); the source at those pixels and the neighbours the rules take
//     (2 pixels, 5 for AHD), inside the image; the AHD work buffer 30 rows of
//     width + 6 samples at the buffer step (16-bit: floor(step / 2) samples).
//     Nothing at all for an empty rectangle.
//   - The packed 1-bit destination: ((bitOffset & 7) + width + 7) / 8 bytes a
//     row, and the bits of the first and last byte outside the row keep their
//     values.
//   - The ReduceBits work buffers: the bytes from the pointer to its first
//     64-byte boundary are never touched, then exactly the tables, states and
//     error rows of the method.
// A successful call must also write every byte of its destination footprints
// (the fourth sample of AC4 pixels and the 1-bit rows aside), and on uniform
// sources some families must give the values their formulas give (Expect).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/export_descriptors.h"
#include "vztkl.h"

namespace {

using namespace exportdesc;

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
    size_t total = 0, front = 0, back = 0;
    bool dst = false;
    std::vector<uint8_t> before;
    const char* what = "";
    int param = 0, plane = 0;
    // An image plane: its row 0, footprint (rows r0 .. r1 - 1, bytes c0 .. c1 - 1), step and layout.
    uint8_t* row0 = nullptr;
    int64_t r0 = 0, r1 = 0, c0 = 0, c1 = 0, step = 0;
    PlaneLayout layout{};
};

constexpr uint8_t kCanary = 0xA5;
// VZT_FUZZ_VERBOSE=1 prints every call (to replay a crash or a timeout).
const bool verbose = std::getenv("VZT_FUZZ_VERBOSE") != nullptr;
// VZT_FUZZ_STATS=1 prints at exit how many calls succeeded, how many of those
// had their values checked on uniform sources or had a step that is not whole
// elements (by the rule that made their rows), the exports that never
// succeeded, and those with elements wider than a byte that never succeeded
// with such a step.
struct Stats {
    long calls = 0, succeeded = 0, valueChecked = 0;
    long partStepsElements = 0, partStepsBytes = 0;
    long succeededBy[kExportCount] = {}, partStepsBy[kExportCount] = {};
    bool fuzzed[kExportCount] = {};
    ~Stats() {
        if (!std::getenv("VZT_FUZZ_STATS")) return;
        std::fprintf(stderr, "fuzz stats: %ld calls, %ld succeeded, %ld with checked values\n", calls, succeeded,
                     valueChecked);
        std::fprintf(stderr, "  with a step that is not whole elements: %ld rounded to elements, %ld taken as bytes\n",
                     partStepsElements, partStepsBytes);
        for (int n = 0; n < kExportCount; ++n)
            if (fuzzed[n] && !succeededBy[n]) std::fprintf(stderr, "  never succeeded: %s\n", kExports[n].name);
        for (int n = 0; n < kExportCount; ++n) {
            bool wide = false;
            for (int k = 0; k < kExports[n].nparams; ++k)
                wide |= kExports[n].p[k].kind == kImage && kExports[n].p[k].bits > 8;
            if (fuzzed[n] && succeededBy[n] && wide && !partStepsBy[n])
                std::fprintf(stderr, "  never succeeded with a step that is not whole elements: %s\n",
                             kExports[n].name);
        }
    }
} stats;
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
    int uniform = -1;  // every source byte this value (when >= 0)
    bool partStep = false;  // some image step is not a whole number of its elements
    StepRule rule = kStepsBytes;  // e.steps, resolved by the dither type
    uint8_t* oneBitRow0 = nullptr;  // the packed 1-bit destination: its first row, step and bit offset
    int oneBitStep = 0, oneBitOffset = 0;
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
                         b->plane, b->what, at, b->total, b->front);
        }
        for (int k = 0; k < e.nparams; ++k) {
            const ParamRule& s = e.p[k];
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

    // Row bytes of one plane at width w (already rounded down to the export's block).
    int64_t rowBytes(const PlaneLayout& ps, int64_t w, int bitOffset) const {
        if (w <= 0) return 0;
        if (ps.bits == 1) return ((bitOffset & 7) + w + 7) / 8;
        int64_t cols = (ps.flags & kOwnChroma) ? (w + ps.xsub - 1) / ps.xsub : w / ps.xsub;
        int64_t elements = cols * ps.spp - ((ps.flags & kLastElementUnused) && cols ? 1 : 0);
        return elements * (ps.bits / 8);
    }
    int64_t rows(const PlaneLayout& ps, int64_t h) const {
        if (h <= 0) return 0;
        return (ps.flags & kOwnChroma) ? (h + ps.ysub - 1) / ps.ysub : h / ps.ysub;
    }

    // A step for rows of rb bytes, elements of eb bytes; for elements wider
    // than a byte, two times in three one that is 1 .. eb - 1 bytes more than
    // a whole number of elements (no export refuses those; StepRule gives the
    // rows they make).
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
        if (eb > 1 && in.u8() % 3 != 0) s += 1 + in.u8() % (eb - 1);
        if (s > (1 << 20) || s < -(1 << 20)) s = rb;
        return static_cast<int>(s);
    }

    size_t pickCanary(int eb) {
        switch (in.u8() % 4) {
            case 0: return 0;
            case 1: return static_cast<size_t>(eb);
            case 2: return 16;
            default: return 64 + static_cast<size_t>(eb);
        }
    }

    // Adds a block of front canary, span bytes of footprint (filled) and back canary.
    uint8_t* addBlock(size_t front, size_t span, size_t back, int eb, bool dst, int param, int plane,
                      const char* what, size_t align = 0) {
        Block b;
        b.total = front + span + back;
        b.front = front;
        b.back = back;
        if (align) {
            void* p = nullptr;
            if (posix_memalign(&p, align, b.total ? b.total : 1) != 0) std::abort();
            b.base = static_cast<uint8_t*>(p);
        } else {
            b.base = static_cast<uint8_t*>(std::malloc(b.total ? b.total : 1));
        }
        b.dst = dst;
        b.what = what;
        b.param = param;
        b.plane = plane;
        std::memset(b.base, kCanary, front);
        std::memset(b.base + front + span, kCanary, back);
        uint8_t* body = b.base + front;
        if (!dst && uniform >= 0)
            std::memset(body, uniform, span);
        else
            fill(body, span, eb);
        b.before.assign(b.base, b.base + b.total);
        blocks.push_back(std::move(b));
        return body;
    }

    // Allocates one plane whose rows r0 .. r1 - 1 each touch bytes c0 .. c1 - 1
    // from the row's start, at step s; returns the pointer to row 0. Rows below 0
    // lie above the pointer (at higher addresses for a negative step). An empty
    // footprint gets a block without bytes, so that any access is a fault.
    // shift > 0 moves the plane off the allocator's alignment by that many bytes.
    uint8_t* allocate(int64_t r0, int64_t r1, int64_t c0, int64_t c1, int64_t s, int eb, bool dst, int param,
                      int plane, const char* what, size_t shift = 0) {
        size_t canary = pickCanary(eb);
        int64_t span = 0, offset = 0;
        if (huge) {
            span = 64;
        } else if (r1 > r0 && c1 > c0) {
            int64_t a = r0 * s, z = (r1 - 1) * s;
            int64_t lo = (a < z ? a : z) + c0, hi = (a < z ? z : a) + c1;
            span = hi - lo;
            offset = -lo;
        }
        if (span < 0 || static_cast<size_t>(span) > kMaxBlock) return nullptr;
        if (verbose)
            std::fprintf(stderr, "  %s %d.%d: rows %lld..%lld bytes %lld..%lld step %lld\n", what, param, plane,
                         static_cast<long long>(r0), static_cast<long long>(r1 - 1), static_cast<long long>(c0),
                         static_cast<long long>(c1 - 1), static_cast<long long>(s));
        uint8_t* body = addBlock(canary + shift, static_cast<size_t>(span), canary, eb, dst, param, plane, what);
        return body + offset;
    }

    // A work buffer used from its first 64-byte boundary on: the bytes from the
    // pointer to that boundary are never touched (they are checked like canary),
    // then come exactly `used` bytes.
    uint8_t* allocateAligned(int64_t used, int param) {
        if (huge) used = 64;
        if (used < 0 || static_cast<size_t>(used) > kMaxBlock) return nullptr;
        size_t misalign = in.u8() % 64;
        uint8_t* body = addBlock(64, static_cast<size_t>(used), pickCanary(1), 1, true, param, 0, "work buffer", 64);
        return body - misalign;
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

    // The rows a call of the slice forms touches in one plane, relative to its
    // pointer (negative rows lie above it): side 0 source luma, 1 source chroma,
    // 2 destination luma (or the packed destination), 3 destination chroma.
    // Rows r0 .. r1 - 1; a layout that selects nothing touches none.
    static void sliceRows(int layout, int64_t h, int side, bool packed, int64_t& r0, int64_t& r1) {
        int64_t lo = 0, hi = -1;  // inclusive
        const int64_t H = h > 0 ? h & ~int64_t(1) : 0, C = H / 2;
        if (layout == 1) {  // the top slice
            if (H == 2) {
                // The packed form reads a row below the region; the planar one writes luma row 0 only.
                const int64_t lastPacked[4] = {2, 1, 1, -1}, lastPlanar[4] = {1, -1, 0, -1};
                hi = packed ? lastPacked[side] : lastPlanar[side];
            } else {
                const int64_t last[4] = {H - 2, C - 1, H - 3, C - 2};
                hi = last[side];
            }
        } else if (layout == 4 || layout == 16) {  // an inner or the bottom slice lags by two rows
            const int64_t first[4] = {-3, -1, -2, -1};
            const int64_t last[4] = {H - 2 + (layout == 16), C - 1, layout == 16 ? H - 1 : H - 3,
                                     layout == 16 ? C - 1 : C - 2};
            lo = first[side];
            hi = last[side];
        } else if ((layout & 21) == 21) {  // the whole image
            const int64_t last[4] = {H - 1, C - 1, H - 1, C - 1};
            hi = last[side];
        }
        r0 = lo;
        r1 = hi + 1 > lo ? hi + 1 : lo;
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
            ++stats.succeededBy[0];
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

        // Now and then uniform sources, for the exports whose result on them is known
        // (slices: 255, which every rounding form keeps).
        if (e.expect != kExpectNone && (in.u8() % 4) == 0)
            uniform = (e.flags & kSliceRows) ? 255 : in.u8();

        // Scalars and the Bayer rectangle first: the footprints depend on them.
        int bitOffset = 0, slice = 0;
        VztiRect rect{0, 0, width, height};
        const bool ahd = startsWith(e.name, "vztiDemosaicAHD");
        for (int k = 0; k < e.nparams; ++k) {
            const ParamRule& s = e.p[k];
            switch (s.kind) {
                case kGrid: { const int l[] = {0, 1, 2, 3, 0, 1, 2, 3, 4, -1, 0x7FFFFFFF}; a.i[k] = in.pick(l); break; }
                case kNoise: { const int l[] = {0, 0, 0, 1, 20, 50, 100, 101, -1}; a.i[k] = noise = in.pick(l); break; }
                case kLevels: { const int l[] = {2, 3, 4, 16, 100, 255, 256, 257, 1000, 65535, 65536, 65537, 1, 0, -1}; a.i[k] = in.pick(l); break; }
                case kDither: { const int l[] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5, -1}; a.i[k] = dither = in.pick(l); break; }
                case kSlice: { const int l[] = {21, 21, 1, 4, 16, 0, 5, 20, 17, -1, 31, 2}; a.i[k] = slice = in.pick(l); break; }
                case kBitOffset: { const int l[] = {0, 1, 3, 7, 8, 13, -1}; a.i[k] = bitOffset = in.pick(l); break; }
                case kIgnored: a.i[k] = static_cast<int>(in.u32()); break;
                case kChannels: { const int l[] = {1, 3, 4, 9, 0, 2, 5, -1}; a.i[k] = channels = in.pick(l); break; }
                case kThreshold: a.i[k] = in.u8(); break;
                case kAlpha: a.i[k] = static_cast<int>(in.u32()); a.f[k] = pickFloat(in); break;
                case kRangeMin: case kRangeMax: a.f[k] = pickFloat(in); break;
                case kRect: {
                    // Origins left of and above the image too: AHD moves them onto it, the
                    // gradient method converts only the pixels inside the image.
                    int x = static_cast<int>(in.u8() % 9) - 3;
                    int y = static_cast<int>(in.u8() % 9) - 3;
                    if (x > width) x = width > 0 ? width : 0;
                    if (y > height) y = height > 0 ? height : 0;
                    int rw = static_cast<int>(in.u8() % 48) - 2;
                    int rh = static_cast<int>(in.u8() % 48) - 2;
                    rect = VztiRect{x, y, rw, rh};
                    a.rect = rect;
                    break;
                }
                default: break;
            }
        }
        a.size = VztiRegionSize{width, height};
        a.sizeL = VztiRegionSizeL{w, h};

        // The region rounded down to the blocks the export converts.
        const int64_t W = w > 0 ? w - w % e.blockW : w, H = h > 0 ? h - h % e.blockH : h;

        // The Bayer rectangle cut back to the image: output columns bx0 .. bw - 1 and
        // rows by0 .. bh - 1 relative to pDst are written, bw columns of work buffer
        // used. The source is read at the image pixels sx0 .. sx1 - 1 of rows
        // sy0 .. sy1 - 1: the converted pixels and the neighbours their rules take
        // (two pixels for the gradient method, five for AHD, mirrored into the image).
        int64_t bx0 = 0, by0 = 0, bw = 0, bh = 0, sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;
        {
            int64_t x = rect.x, y = rect.y;
            if (ahd) {
                x = x < 0 ? 0 : x;
                y = y < 0 ? 0 : y;
            }
            bw = rect.width;
            bh = rect.height;
            if (x + bw > w) bw = w - x;
            if (y + bh > h) bh = h - y;
            bx0 = x < 0 ? -x : 0;
            by0 = y < 0 ? -y : 0;
            if (bw <= bx0 || bh <= by0) bw = bh = bx0 = by0 = 0;
            if (bw > 0) {
                const int64_t m = ahd ? 5 : 2;
                sx0 = std::max<int64_t>(0, x + bx0 - m);
                sx1 = std::min<int64_t>(w, x + bw + m);
                sy0 = std::max<int64_t>(0, y + by0 - m);
                sy1 = std::min<int64_t>(h, y + bh + m);
            }
        }

        // Images and their steps. The ReduceBits drivers that count rows in samples
        // are those of the dithering methods, except ordered dithering in C4.
        rule = e.steps;
        if (rule == kStepsReduceBits || rule == kStepsReduceBitsC4)
            rule = dither >= 1 && dither <= (rule == kStepsReduceBits ? 4 : 3) ? kStepsElements : kStepsBytes;
        bool stepSet[kMaxParams] = {};
        int stepArrays[kMaxParams][4] = {};
        int sliceSide = 0;  // the slice forms: source luma, source chroma, then the destination
        bool slicePacked = false;
        for (int k = 0; k < e.nparams; ++k)
            if (e.p[k].kind == kImage && e.p[k].role == 1) slicePacked = e.p[k].count == 1;
        for (int k = 0; k < e.nparams; ++k) {
            const ParamRule& s = e.p[k];
            if (s.kind != kImage) continue;
            int eb = s.bits / 8 ? s.bits / 8 : 1;
            int stepIndex = s.step;
            bool array = stepIndex >= 0 && e.p[stepIndex].kind == kStepArray;
            // The footprint of each plane: rows r0 .. r1 - 1, bytes c0 .. c1 - 1 of each row.
            int64_t r0[4] = {}, r1[4] = {}, c0[4] = {}, c1[4] = {}, whole[4] = {};
            int64_t widest = 0;
            for (int q = 0; q < s.count; ++q) {
                const PlaneLayout& ps = s.plane[q];
                if (s.dims == kBayerImage) {
                    c0[q] = sx0 * eb;
                    c1[q] = sx1 * eb;
                    r0[q] = sy0;
                    r1[q] = sy1;
                } else if (s.dims == kBayerRect) {
                    c0[q] = bx0 * 3 * eb;
                    c1[q] = bw * 3 * eb;
                    r0[q] = by0;
                    r1[q] = bh;
                } else {
                    c1[q] = rowBytes(ps, (ps.flags & kWholeRegion) ? w : W, bitOffset);
                    if (e.flags & kSliceRows)
                        sliceRows(slice, H, sliceSide + (q > 0 ? 1 : 0), slicePacked, r0[q], r1[q]);
                    else
                        r1[q] = rows(ps, H);
                }
                whole[q] = rowBytes(ps, w, bitOffset);  // a whole image's rows follow one another
                if (huge) {
                    r0[q] = c0[q] = 0;
                    r1[q] = 1;
                    c1[q] = whole[q] = 16;
                }
                if (c1[q] > widest) widest = c1[q];
            }
            sliceSide += s.role == 1 ? 2 : 1;
            int steps[4] = {};
            for (int q = 0; q < s.count; ++q) {
                if (stepIndex < 0) {
                    steps[q] = static_cast<int>(whole[q]);
                } else if (array) {
                    steps[q] = chooseStep(c1[q], eb);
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
                // Rows lie the byte step apart, or that step rounded down to whole elements.
                int64_t st = steps[q];
                partStep |= st % eb != 0;
                if (rule == kStepsElements) st &= ~int64_t(eb - 1);
                size_t shift = rule == kStepsBytesAnyAddress && eb > 1 && (in.u8() & 1) ? 1 : 0;
                planes[q] = allocate(r0[q], r1[q], c0[q], c1[q], st, eb, s.role != 0, k, q, what, shift);
                if (!planes[q]) { cleanupTooBig = true; return; }
                Block& b = blocks.back();
                b.row0 = static_cast<uint8_t*>(planes[q]);
                b.r0 = r0[q];
                b.r1 = r1[q];
                b.c0 = c0[q];
                b.c1 = c1[q];
                b.step = st;
                b.layout = s.plane[q];
                if (s.role == 1 && s.plane[q].bits == 1) {
                    oneBitRow0 = static_cast<uint8_t*>(planes[q]);
                    oneBitStep = steps[q];
                    oneBitOffset = bitOffset & 7;
                }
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
            const ParamRule& s = e.p[k];
            if (s.kind == kStepArray) {
                a.p[k] = heapCopy(stepArrays[k], sizeof(int) * 3);
            } else if ((s.kind == kStep || s.kind == kStep64) && !stepSet[k]) {
                a.i[k] = chooseStep(64, 1);  // AHD buffer step, chosen below
                a.l[k] = a.i[k];
            }
        }
        // Matrices and weights.
        for (int k = 0; k < e.nparams; ++k) {
            const ParamRule& s = e.p[k];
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
            const ParamRule& s = e.p[k];
            if (s.kind == kBuffer) {
                bool null = (in.u8() % 6) == 0;  // optional for some methods: the status decides
                if (s.dims == kAhdBuffer) {
                    // 30 rows of bw + 6 samples; 16-bit rows lie floor(step / 2) samples
                    // apart. The rows must not overlap, so the step is never smaller.
                    int eb = s.bits / 8;
                    int64_t rb = (bw + 6) * eb;
                    int64_t pad = in.u8() % 6;
                    int64_t st = (in.u8() & 1) ? -(rb + pad) : rb + pad;
                    if ((in.u8() % 4) == 0) st = st > 0 ? 2 * rb + 64 : -(2 * rb + 64);
                    a.i[s.step] = static_cast<int>(st);
                    int64_t rowStep = eb == 2 ? (st >> 1) * 2 : st;
                    a.p[k] = null ? nullptr : allocate(0, bw > 0 ? 30 : 0, 0, rb, rowStep, eb, true, k, 0, "work buffer");
                    if (!null && !a.p[k]) { cleanupTooBig = true; return; }
                    continue;
                }
                // The bytes the reduction drivers use from the buffer's first 64-byte boundary.
                int64_t bwid = w > 0 ? w : 0;
                int64_t used = 0;
                bool n = noise != 0;
                if (std::strstr(e.name, "8u1u")) {
                    used = dither == 3 ? (3 * bwid + 12) * 4 : 0;
                } else {
                    switch (dither) {
                        case 1: used = (n ? 6256 : 0) + (2 * bwid + 4) * 4; break;
                        case 2: case 3: used = (n ? 6256 : 0) + (3 * bwid + 12) * 4; break;
                        case 4: used = n ? 6256 : 0; break;
                        default: used = 0; break;
                    }
                }
                if (null || used > int64_t(kMaxBlock)) {
                    a.p[k] = nullptr;
                } else {
                    a.p[k] = allocateAligned(used, k);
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
        if (verbose) {
            std::fprintf(stderr, "call %s region %d x %d\n", e.name, width, height);
            for (int k = 0; k < e.nparams; ++k) std::fprintf(stderr, "  arg %d: %p %d\n", k, a.p[k], a.i[k]);
        }
        VztStatus st = e.call(a);
        if (verbose) std::fprintf(stderr, "  status %d\n", st);
        check(st, resultBefore);
        ++stats.calls;
        if (st >= 0) {
            ++stats.succeeded;
            ++stats.succeededBy[&e - kExports];
            if (partStep) {
                ++(rule == kStepsElements ? stats.partStepsElements : stats.partStepsBytes);
                ++stats.partStepsBy[&e - kExports];
            }
        }
        if (st == 0 || st == 35) checkExpected();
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
            for (size_t q = b.front; q + b.back < b.total; ++q) b.base[q] = b.before[q] ^ static_cast<uint8_t>(1 + next() % 255);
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
        if (first == 0 || first == 35) checkWritten(result1, init1);
    }

    // Every byte of a destination footprint is written by a successful call: a
    // byte that kept its value through both calls, although the second call
    // began from a different value, was written by neither (so the footprint
    // is larger than what the export touches, or the export skipped a byte).
    // The fourth sample of AC4 pixels and the packed 1-bit rows are left out.
    void checkWritten(const std::vector<std::vector<uint8_t>>& result1, const std::vector<std::vector<uint8_t>>& init1) {
        for (size_t n = 0; n < blocks.size(); ++n) {
            const Block& b = blocks[n];
            if (result1[n].empty() || !b.row0 || b.layout.bits == 1 || huge) continue;
            const int eb = b.layout.bits / 8;
            for (int64_t r = b.r0; r < b.r1; ++r) {
                for (int64_t c = b.c0; c < b.c1; ++c) {
                    if ((b.layout.flags & kAlphaKept) && (c / eb) % 4 == 3) continue;
                    size_t q = static_cast<size_t>(b.row0 + r * b.step + c - b.base);
                    if (result1[n][q] == init1[n][q] && b.base[q] == b.before[q]) {
                        char msg[96];
                        std::snprintf(msg, sizeof msg, "byte %lld of row %lld of the footprint was not written",
                                      static_cast<long long>(c), static_cast<long long>(r));
                        fault(msg, &b, q);
                    }
                }
            }
        }
    }
    // The packed 1-bit rows: the bits above the first pixel in the first byte and
    // below the last pixel in the last byte keep their values (rows that share
    // bytes with one another are left out).
    void checkOneBitEdges() {
        int64_t rb = (oneBitOffset + int64_t(width) + 7) / 8;
        if (std::abs(int64_t(oneBitStep)) < rb) return;
        const Block* b = nullptr;
        for (const Block& x : blocks)
            if (x.dst && oneBitRow0 >= x.base && oneBitRow0 < x.base + x.total) b = &x;
        if (!b) return;
        int endBits = static_cast<int>((oneBitOffset + int64_t(width)) % 8);
        uint8_t firstKeep = static_cast<uint8_t>(0xFF00 >> oneBitOffset);       // the o high bits
        uint8_t lastKeep = endBits ? static_cast<uint8_t>(0xFF >> endBits) : 0;  // below the last pixel
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = oneBitRow0 + int64_t(y) * oneBitStep;
            size_t at = static_cast<size_t>(row - b->base);
            if ((row[0] ^ b->before[at]) & firstKeep) fault("bits before the 1-bit row changed", b, at);
            if ((row[rb - 1] ^ b->before[at + rb - 1]) & lastKeep) fault("bits after the 1-bit row changed", b, at + rb - 1);
        }
    }

    // Uniform sources: every byte of every destination footprint holds the value
    // the export's formula gives for them.
    void checkExpected() {
        if (uniform < 0) return;
        ++stats.valueChecked;
        for (const Block& b : blocks) {
            if (!b.dst || !b.row0 || std::strcmp(b.what, "destination") != 0 || huge) continue;
            const int eb = b.layout.bits / 8 ? b.layout.bits / 8 : 1;
            // Gray: rows that share bytes would mix the channels' positions.
            if (e.expect != kExpectUniform && std::abs(b.step) < b.c1 && b.r1 - b.r0 > 1) continue;
            for (int64_t r = b.r0; r < b.r1; ++r) {
                const uint8_t* row = b.row0 + r * b.step;
                for (int64_t c = b.c0; c < b.c1; ++c) {
                    // The channel: the plane's index, or the sample's place in its pixel.
                    const int ch = b.layout.spp == 1 ? b.plane : static_cast<int>((c / eb) % b.layout.spp);
                    int want = uniform;
                    if (ch == 3 && (b.layout.flags & kAlphaKept)) want = -1;  // AC4: alpha untouched
                    else if (e.expect == kExpectGrayYUV && b.layout.spp == 2) want = ch == 0 ? uniform : 128;  // Y0 U Y1 V
                    else if (e.expect == kExpectGrayYUV) want = ch == 0 || ch == 3 ? uniform : 128;
                    else if (e.expect == kExpectGrayHSV) want = ch == 2 || ch == 3 ? uniform : 0;
                    else if (e.expect == kExpectGrayHLS) want = ch == 1 || ch == 3 ? uniform : 0;
                    if (want >= 0 && row[c] != want) {
                        char msg[128];
                        std::snprintf(msg, sizeof msg, "uniform sources of %d: byte %lld of row %lld is %d, want %d",
                                      uniform, static_cast<long long>(c), static_cast<long long>(r), row[c], want);
                        fault(msg, &b, static_cast<size_t>(row + c - b.base));
                    }
                }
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
            for (size_t q = 0; q < b.front; ++q)
                if (b.base[q] != kCanary) fault("canary before the plane overwritten", &b, q);
            for (size_t q = 0; q < b.back; ++q)
                if (b.base[b.total - 1 - q] != kCanary) fault("canary after the plane overwritten", &b, b.total - 1 - q);
            bool mustStay = !b.dst || st < 0 || st == 1;  // +1: nothing done
            if (mustStay && b.total && std::memcmp(b.base, b.before.data(), b.total) != 0) {
                size_t q = 0;
                while (b.base[q] == b.before[q]) ++q;
                fault(b.dst ? "an error status but the destination changed" : "the source changed", &b, q);
            }
        }
        if (oneBitRow0 && st == 0) checkOneBitEdges();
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

// VZT_FUZZ_ONLY=<text>[,<text>...] fuzzes only the exports whose names contain
// one of the texts.
std::vector<int> selectedExports() {
    std::vector<int> list;
    const char* only = std::getenv("VZT_FUZZ_ONLY");
    for (int n = 0; n < kExportCount; ++n) {
        bool match = !only;
        stats.fuzzed[n] = false;
        for (const char* t = only; t && *t && !match; t += std::strcspn(t, ",") + (t[std::strcspn(t, ",")] ? 1 : 0)) {
            std::string text(t, std::strcspn(t, ","));
            match = !text.empty() && std::strstr(kExports[n].name, text.c_str()) != nullptr;
        }
        if (match) list.push_back(n);
        stats.fuzzed[n] = match;
    }
    if (list.empty()) {
        std::fprintf(stderr, "VZT_FUZZ_ONLY=%s matches no export\n", only);
        std::exit(1);
    }
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<int> selected = selectedExports();
    Input in{data, size};
    int sel = selected[in.u16() % selected.size()];
    Fuzz f(kExports[sel], in);
    f.run();
    return 0;
}
