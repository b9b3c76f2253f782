// The seeded uniform generator of the dither noise and the two noise tables
// built from it in the work buffer.
//
// A step combines a subtract-with-borrow sequence with a linear congruential
// one (both 32-bit wrap-around) and maps the signed 32-bit sum onto the range
// low..high in double precision; the 16-bit generator rounds the result to
// the nearest integer (halves to even), the float generator to the nearest
// single-precision value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vztkl.h"

namespace vzt::reduce {

struct UniformRngState {
    std::int32_t id;  // 36: 16-bit generator, 37: float generator
    std::int32_t seed;
    union {
        struct {
            std::int16_t low, high;
        } i16;
        struct {
            float low, high;
        } f32;
    } range;
    double mean;
    double scale;
    std::uint32_t lcg;
    std::uint32_t last1, last2, last3;
    std::int32_t borrow;
    std::int32_t unused;
};
static_assert(sizeof(UniformRngState) == 56);

inline constexpr std::int32_t rngId16s = 36;
inline constexpr std::int32_t rngId32f = 37;

VztStatus uniformRngStateSize(int* pSize);
VztStatus uniformRngInit_16s(UniformRngState* pState, int low, int high, int seed);
VztStatus uniformRngFill_16s(std::int16_t* pDst, int n, UniformRngState* pState);
VztStatus uniformRngInit_32f(UniformRngState* pState, float low, float high, int seed);
VztStatus uniformRngFill_32f(float* pDst, int n, UniformRngState* pState);

// Work-buffer layout of the noisy methods, from the 64-byte aligned base.
inline constexpr std::size_t thresholdTableOffset = 0;     // 1024 floats
inline constexpr std::size_t indexTableOffset = 4096;      // 1024 int16, 0..1024
inline constexpr std::size_t rngStatesOffset = 6144;       // two states of 56 bytes
inline constexpr std::size_t noiseErrorRowsOffset = 6256;  // error rows behind the states
inline constexpr int noiseTableSize = 1024;

// pBuffer advanced to the next multiple of 64 bytes (itself when it is one).
inline std::uint8_t* alignedBase(std::uint8_t* p) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return p + ((64 - (a & 63)) & 63);
}

struct NoiseTables {
    const float* threshold;
    const std::int16_t* index;

    // Table entry for pixel x of the row whose counter is rowCounter (2 × y).
    float at(std::ptrdiff_t x, std::ptrdiff_t rowCounter) const {
        return threshold[(x + rowCounter + index[x & 1023]) & 1023];
    }
};

// Fills the index table (0..1024) and the threshold table (low..high) from
// seed 0 in the buffer at base.
NoiseTables buildNoiseTables(std::uint8_t* base, float low, float high);

}  // namespace vzt::reduce
