// Gamma correction of float samples placed in a range [rangeMin, rangeMax]:
// each sample is normalised to the range, passed through the BT.709 curve
// and scaled back, with no clamping. The exports differ in the precision of
// the normalisation and in how the power is taken (per sample, or over
// blocks of up to 384 values with the vector power); both are fixed per
// export and part of the result.
#pragma once

#include <algorithm>
#include <cstddef>

#include "models/numeric.h"
#include "models/numeric_detail.h"

namespace vzt::models::gamma {

// Curve constants, single precision.
inline constexpr float kFwdBreak = 0.018f, kFwdSlope = 4.5f, kFwdExp = 0.45f, kFwdGain = 1.099f,
                       kFwdOffset = 0.099f;
inline constexpr float kInvBreak = 0.0812f, kInvSlope = 0.22222222f, kInvOffset = 0.099f, kInvGain = 0.9099181f,
                       kInvExp = 2.2222223f;

// Work array of the block forms: 384 values (128 four-element pixels).
inline constexpr int kBlock = 384;
inline constexpr int kBlockPixels = 128;

// The range of a call, with d = rangeMax - rangeMin in single precision
// (positive once the range check passed) and its reciprocal in both
// precisions.
struct Range {
    float min, d, recip;
    double recipD;
};

inline float rangeWidth(float rangeMin, float rangeMax) { return rangeMax - rangeMin; }

inline Range makeRange(float rangeMin, float d) { return Range{rangeMin, d, 1.0f / d, 1.0 / static_cast<double>(d)}; }

// Normalisation of t = x - rangeMin: the input of the power and whether the
// sample takes the linear segment.
struct Normalised {
    float input;
    bool linear;
};

// Forward: n = t / d by one of three precisions.
enum class FwdNorm {
    single,         // n = recip·t in single, tested in single
    doubleRounded,  // n = (double)t·recipD rounded to single, tested in single
    doubleTest,     // as doubleRounded, the unrounded double tested
};

template <FwdNorm N>
inline Normalised forwardNorm(float t, const Range& r) {
    if constexpr (N == FwdNorm::single) {
        const float n = r.recip * t;
        return {n, n < kFwdBreak};
    } else {
        const double nd = static_cast<double>(t) * r.recipD;
        const float n = static_cast<float>(nd);
        if constexpr (N == FwdNorm::doubleRounded)
            return {n, n < kFwdBreak};
        else
            return {n, nd < static_cast<double>(kFwdBreak)};
    }
}

inline float forwardLinear(float t, const Range& r) { return kFwdSlope * t + r.min; }
inline float forwardPower(float p, const Range& r) { return (kFwdGain * p - kFwdOffset) * r.d + r.min; }

// Inverse: u = (t / d + 0.099) / 1.099, all in single or from the double n.
enum class InvNorm { single, double_ };

template <InvNorm N>
inline Normalised inverseNorm(float t, const Range& r) {
    if constexpr (N == InvNorm::single) {
        const float n = r.recip * t;
        return {(n + kInvOffset) * kInvGain, n < kInvBreak};
    } else {
        const double nd = static_cast<double>(t) * r.recipD;
        return {static_cast<float>((nd + static_cast<double>(kInvOffset)) * static_cast<double>(kInvGain)),
                nd < static_cast<double>(kInvBreak)};
    }
}

// The element routines count in int: a long row goes in parts (the results
// do not depend on where a part ends).
template <class F>
void inParts(std::ptrdiff_t n, F&& f) {
    constexpr std::ptrdiff_t part = std::ptrdiff_t{1} << 28;
    for (std::ptrdiff_t o = 0; o < n; o += part) f(o, static_cast<int>(std::min(part, n - o)));
}

// One forward sample with the scalar power (packed and planar forms).
template <FwdNorm N>
inline float forwardSample(float x, const Range& r) {
    const float t = x - r.min;
    const Normalised n = forwardNorm<N>(t, r);
    if (n.linear) return forwardLinear(t, r);
    return forwardPower(powThunk_32f(n.input, kFwdExp), r);
}

// The forms of the four-element rows: the exponent, the power input of t
// and the output of t and the powered value.
template <FwdNorm N>
struct ForwardAC4 {
    static constexpr float exponent = kFwdExp;
    static float input(float t, const Range& r) { return forwardNorm<N>(t, r).input; }
    static float output(float t, float p, const Range& r) {
        return forwardNorm<N>(t, r).linear ? forwardLinear(t, r) : forwardPower(p, r);
    }
};

template <InvNorm N>
struct InverseAC4 {
    static constexpr float exponent = kInvExp;
    static float input(float t, const Range& r) { return inverseNorm<N>(t, r).input; }
    static float output(float t, float p, const Range& r) {
        return inverseNorm<N>(t, r).linear ? kInvSlope * t + r.min : p * r.d + r.min;
    }
};

// Row kernels (n values or width pixels; s may equal d).
template <FwdNorm N>
void rowGammaFwd_32f(const float* s, float* d, std::ptrdiff_t n, const Range& r);
template <FwdNorm N>
void rowGammaFwd_32f_AC4(const float* s, float* d, std::ptrdiff_t width, const Range& r);
template <InvNorm N>
void rowGammaInv_32f(const float* s, float* d, std::ptrdiff_t n, const Range& r);
template <InvNorm N>
void rowGammaInv_32f_AC4(const float* s, float* d, std::ptrdiff_t width, const Range& r);

// The vector twin of rowGammaFwd_32f (same results): eight samples a step
// with the power of pow_sse2.h, lanes it leaves undecided through the scalar
// power; the whole row by the scalar kernel unless the rounding mode is
// round-to-nearest.
template <FwdNorm N>
void rowGammaFwd_32f_sse2(const float* s, float* d, std::ptrdiff_t n, const Range& r);
// The twin of rowGammaInv_32f (same results in every rounding mode): the
// normalisation and output loops four values a step.
template <InvNorm N>
void rowGammaInv_32f_sse2(const float* s, float* d, std::ptrdiff_t n, const Range& r);
// The twins of the four-element rows: four pixels a step gathered into and
// scattered from the work array (the fourth element neither read for
// arithmetic nor written).
template <FwdNorm N>
void rowGammaFwd_32f_AC4_sse2(const float* s, float* d, std::ptrdiff_t width, const Range& r);
template <InvNorm N>
void rowGammaInv_32f_AC4_sse2(const float* s, float* d, std::ptrdiff_t width, const Range& r);

}  // namespace vzt::models::gamma
