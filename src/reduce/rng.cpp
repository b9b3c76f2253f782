// The uniform generator and the noise tables.
#include "reduce/rng.h"

#include <cmath>
#include <cstring>

namespace vzt::reduce {

namespace {

// Multiplying the signed 32-bit z by (high - low) × 2^-32 gives an offset from -(high - low)/2 to
// just under +(high - low)/2 around the mean.
constexpr double twoToMinus32 = 2.3283064365386963e-10;

void initCommon(UniformRngState* s, std::int32_t id, int seed) {
    s->id = id;
    s->seed = seed;
    const std::uint32_t u = static_cast<std::uint32_t>(seed);
    // This start is the same for every seed; the seed enters only through last1..last3.
    s->lcg = 1131199209u;
    s->last1 = u;
    s->last2 = u * 69069u + 1013904243u;
    s->last3 = s->last2 * 69069u + 1013904243u;
    s->borrow = -1;
}

// One step; the signed 32-bit value z of the combined sequences.
std::int32_t nextValue(UniformRngState* s) {
    // borrow is 0 or -1, so adding it modulo 2^32 subtracts the pending borrow.
    const std::uint32_t t = s->last2 - s->last3 + static_cast<std::uint32_t>(s->borrow);
    // The borrow comes from the sign bit of t: with last2 = 5, last3 = 7 and borrow 0, t is
    // 0xFFFFFFFE, borrow becomes -1 and y is 0xFFFFFFEC.
    s->borrow = (t & 0x80000000u) ? -1 : 0;
    const std::uint32_t y = s->borrow ? t - 18u : t;
    // Oldest value first, or the history would be overwritten before it is shifted.
    s->last3 = s->last2;
    s->last2 = s->last1;
    s->last1 = y;
    s->lcg = s->lcg * 69069u + 1013904243u;
    return static_cast<std::int32_t>(y + s->lcg);
}

// Nearest integer, halves to even, whatever the rounding mode.
double roundHalfEven(double x) {
    const double f = std::floor(x);
    const double diff = x - f;
    // 2.5 stays 2 because its floor is even, 3.5 becomes 4; -2.5 has floor -3, so it becomes -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0)) return f + 1.0;
    return f;
}

// Both pointers are tested before s->id is read. A failure returns before the fill writes anything
// or advances the state.
VztStatus fillChecks(const void* pDst, int n, const UniformRngState* s, std::int32_t id) {
    if (pDst == nullptr || s == nullptr) return vztStatusNullPointer;
    if (n <= 0) return vztStatusBadSize;
    if (s->id != id) return vztStatusBadStateId;
    return vztStatusOk;
}

}  // namespace

VztStatus uniformRngStateSize(int* pSize) {
    if (pSize == nullptr) return vztStatusNullPointer;
    *pSize = static_cast<int>(sizeof(UniformRngState));
    return vztStatusOk;
}

VztStatus uniformRngInit_16s(UniformRngState* pState, int low, int high, int seed) {
    if (pState == nullptr) return vztStatusNullPointer;
    initCommon(pState, rngId16s, seed);
    pState->range.i16.low = static_cast<std::int16_t>(low);
    pState->range.i16.high = static_cast<std::int16_t>(high);
    // Read back after narrowing, so mean and scale follow the stored 16-bit bounds.
    const int lo = pState->range.i16.low, hi = pState->range.i16.high;
    pState->mean = static_cast<double>(lo + hi) * 0.5;
    pState->scale = static_cast<double>(hi - lo) * twoToMinus32;
    return vztStatusOk;
}

VztStatus uniformRngFill_16s(std::int16_t* pDst, int n, UniformRngState* pState) {
    if (const VztStatus st = fillChecks(pDst, n, pState, rngId16s); st != vztStatusOk) return st;
    for (int i = 0; i < n; ++i) {
        // For 0..1024, z = -2^31 gives 0, and the largest z falls just short of 1024 and rounds up
        // to it, so both ends occur.
        const double x = static_cast<double>(nextValue(pState)) * pState->scale + pState->mean;
        pDst[i] = static_cast<std::int16_t>(static_cast<std::int32_t>(roundHalfEven(x)));
    }
    return vztStatusOk;
}

VztStatus uniformRngInit_32f(UniformRngState* pState, float low, float high, int seed) {
    if (pState == nullptr) return vztStatusNullPointer;
    initCommon(pState, rngId32f, seed);
    pState->range.f32.low = low;
    pState->range.f32.high = high;
    // Sum and difference are rounded to single precision before widening; forming them in double
    // could change the generated values.
    const float sum = low + high, diff = high - low;
    pState->mean = static_cast<double>(sum) * 0.5;
    pState->scale = static_cast<double>(diff) * twoToMinus32;
    return vztStatusOk;
}

VztStatus uniformRngFill_32f(float* pDst, int n, UniformRngState* pState) {
    if (const VztStatus st = fillChecks(pDst, n, pState, rngId32f); st != vztStatusOk) return st;
    for (int i = 0; i < n; ++i)
        pDst[i] = static_cast<float>(static_cast<double>(nextValue(pState)) * pState->scale + pState->mean);
    return vztStatusOk;
}

// base must be 64-byte aligned with at least 6256 bytes behind it. The returned pointers refer to
// that buffer and own nothing. Both generators start from seed 0, so index[i] and threshold[i]
// derive from the same z.
NoiseTables buildNoiseTables(std::uint8_t* base, float low, float high) {
    auto* index = reinterpret_cast<std::int16_t*>(base + indexTableOffset);
    auto* threshold = reinterpret_cast<float*>(base + thresholdTableOffset);
    int stateSize = 0;
    uniformRngStateSize(&stateSize);
    auto* state16 = reinterpret_cast<UniformRngState*>(base + rngStatesOffset);
    uniformRngInit_16s(state16, 0, 1024, 0);
    uniformRngFill_16s(index, noiseTableSize, state16);
    uniformRngStateSize(&stateSize);
    // The second state follows directly at 6144 + 56 = 6200 and ends at 6256, where the error rows
    // begin.
    auto* state32 = reinterpret_cast<UniformRngState*>(base + rngStatesOffset + stateSize);
    uniformRngInit_32f(state32, low, high, 0);
    uniformRngFill_32f(threshold, noiseTableSize, state32);
    return NoiseTables{threshold, index};
}

}  // namespace vzt::reduce
