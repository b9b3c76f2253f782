// The descriptors of the export table that tools/genfuzz.py writes from the
// export manifest (vzt_fuzz_table.inc): one ExportEntry per export with a
// thunk that calls it from an Args record and the kind of every parameter.
// A file that includes the table brings these names into its own namespace
// first (using namespace exportdesc).
#pragma once

#include <cstdint>

#include "vztkl.h"

namespace exportdesc {

enum Kind : uint8_t {
    kNone, kImage, kStep, kStepArray, kStep64, kSize, kSizeL, kRect, kGrid, kAlpha, kRangeMin, kRangeMax,
    kNoise, kLevels, kDither, kSlice, kBitOffset, kIgnored, kChannels, kThreshold, kMatrix, kBuffer, kResult
};
enum Dims : uint8_t { kRegion, kBayerImage, kBayerRect, kAhdBuffer };
enum Flags : uint8_t { kSliceRows = 1, kWholeImage = 2 };
// kOwnChroma: a partial sampling block still has a chroma sample (columns round up);
// kLastElementUnused: the last element of every row is never touched.
// kAlphaKept: the fourth sample of each pixel may be left unwritten (AC4);
// kWholeRegion: the plane holds the region as given, not rounded to the blocks.
enum PlaneFlags : uint8_t { kOwnChroma = 1, kLastElementUnused = 2, kAlphaKept = 4, kWholeRegion = 8 };
// What a successful call on uniform sources (every byte v, so gray pixels)
// writes: kExpectUniform v in every destination byte; kExpectGrayYUV (analog
// YUV, whose luma weights sum to one) luma v and chroma 128; kExpectGrayHSV and
// kExpectGrayHLS hue and saturation 0, value or lightness v. A fourth channel
// (alpha) is a copy of the source's, v.
enum Expect : uint8_t { kExpectNone, kExpectUniform, kExpectGrayYUV, kExpectGrayHSV, kExpectGrayHLS };
// How a byte step becomes rows (each side by its own element size), so that
// steps that are not whole elements get their exact footprints:
// kStepsElements rounds the step toward minus infinity to whole elements;
// kStepsBytes takes it as it stands (a row may start at any byte);
// kStepsBytesAnyAddress also takes plane pointers at any byte. The ReduceBits
// rules pick by dither type: elements for types 1 to 4 (kStepsReduceBitsC4:
// 1 to 3), bytes for the others.
enum StepRule : uint8_t {
    kStepsElements, kStepsBytes, kStepsBytesAnyAddress, kStepsReduceBits, kStepsReduceBitsC4
};

struct PlaneLayout {
    uint8_t bits, spp, xsub, ysub, flags;
};
struct ParamRule {
    Kind kind;
    int8_t role;   // image: 0 source, 1 destination, 2 in place
    int8_t count;  // planes of an image parameter, elements of a matrix or step array
    int8_t step;   // index of the step parameter of an image or buffer, -1 none
    uint8_t bits;  // element bits of a pointer parameter
    Dims dims;
    PlaneLayout plane[4];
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
    uint8_t blockW, blockH;  // the region is rounded down to whole blocks before anything is touched
    Expect expect;
    StepRule steps;
    ParamRule p[kMaxParams];
};

}  // namespace exportdesc
