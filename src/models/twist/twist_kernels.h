// Colour-twist row kernels. Each output channel c is
//   d_c = ((t[c][0]·s0 + t[c][3]) + t[c][1]·s1) + t[c][2]·s2
// in single precision, in exactly this order (the offset straight after the
// first product), with no fused multiply-add; integer results are rounded
// half to even (the tie tested on the single-precision r = d ± 0.5) and
// saturated. All three inputs of a pixel are read before any output of it is
// written, so every kernel works in place.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "models/elements.h"

namespace vzt::models::twist {

struct Twist3 {
    float t[3][4];
};
struct Twist4 {
    float t[4][4];
};

template <class M, int Rows>
inline M loadMatrix(const float (*m)[4]) {
    M out;
    for (int c = 0; c < Rows; ++c)
        for (int k = 0; k < 4; ++k) out.t[c][k] = m[c][k];
    return out;
}

inline float twistChannel(const Twist3& m, int c, float s0, float s1, float s2) {
    return ((m.t[c][0] * s0 + m.t[c][3]) + m.t[c][1] * s1) + m.t[c][2] * s2;
}

// n = r truncated; a whole odd r gives n − 1 (r ≥ 0 and within int range).
inline int halfUpToEven(float r) {
    const int n = static_cast<int>(r);
    return n - ((n & 1) & static_cast<int>(r == static_cast<float>(n)));
}

// A single-precision result in the destination type.
template <class T>
inline T fromFloat(float d) {
    if constexpr (std::is_same_v<T, float>) {
        return d;
    } else if constexpr (std::is_unsigned_v<T>) {
        constexpr float hi = static_cast<float>(T(~T(0)));
        if (d >= hi) return T(~T(0));
        if (d <= 0.0f) return 0;
        if (d != d) return 0;
        return static_cast<T>(halfUpToEven(d + 0.5f));
    } else {
        if (d >= 32767.0f) return 32767;
        if (d <= -32768.0f) return -32768;
        if (d != d) return 0;
        if (d >= 0.0f) return static_cast<T>(halfUpToEven(d + 0.5f));
        return static_cast<T>(-halfUpToEven(-(d - 0.5f)));
    }
}

// One row of three channels. Channel k of pixel x is element x·Stride of
// the row that starts at src[k] (dst[k] for the output): a packed pixel of
// Stride elements passes row + k·sizeof(T), a plane passes its row with
// Stride 1. Destination elements other than the three channels are untouched.
template <class T, int SrcStride, int DstStride>
void rowTwist(const std::uint8_t* const src[3], std::uint8_t* const dst[3], std::ptrdiff_t n, const Twist3& m) {
    for (std::ptrdiff_t x = 0; x < n; ++x) {
        const float s0 = static_cast<float>(loadAt<T>(src[0], x * SrcStride));
        const float s1 = static_cast<float>(loadAt<T>(src[1], x * SrcStride));
        const float s2 = static_cast<float>(loadAt<T>(src[2], x * SrcStride));
        for (int c = 0; c < 3; ++c) storeAt<T>(dst[c], x * DstStride, fromFloat<T>(twistChannel(m, c, s0, s1, s2)));
    }
}

// Four-channel float pixels times a 4×4 matrix, no offset:
//   d_c = ((t[c][0]·s0 + t[c][1]·s1) + t[c][2]·s2) + t[c][3]·s3.
inline void rowTwist_32f_C4(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const Twist4& m) {
    for (std::ptrdiff_t x = 0; x < n; ++x) {
        float s[4];
        for (int k = 0; k < 4; ++k) s[k] = loadAt<float>(src, 4 * x + k);
        for (int c = 0; c < 4; ++c)
            storeAt<float>(dst, 4 * x + c,
                           ((m.t[c][0] * s[0] + m.t[c][1] * s[1]) + m.t[c][2] * s[2]) + m.t[c][3] * s[3]);
    }
}

// What the multiplying vector rows need for one call: each weight t[c][k]
// four times (a vector holds one output channel of four pixels, every lane
// doing the scalar's operations in the scalar's order), and `bounded`, which
// says that no sum can leave ±2^22 for inputs of type T (finite weights of
// moderate size): the conversion may then skip its clamp.
struct TwistLanes {
    alignas(16) float t[3][4][4];
    bool bounded;
};

template <class T>
void prepareTwistLanes(const Twist3& m, TwistLanes& lanes) {
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 4; ++k)
            for (int l = 0; l < 4; ++l) lanes.t[c][k][l] = m.t[c][k];
    // What input k adds to channel c, (t[c][0]·s + t[c][3]) for input 0 and
    // t[c][k]·s for the others, is monotonic in s (rounding is), so over the
    // inputs of T its largest magnitude, and whether it is finite throughout,
    // show at the two ends of T's range.
    const float ends[2] = {static_cast<float>(std::numeric_limits<T>::min()),
                           static_cast<float>(std::numeric_limits<T>::max())};
    bool finite = true;
    float reach[3] = {0.0f, 0.0f, 0.0f};  // per channel: the largest |contribution| of each input, summed
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k) {
            float most = 0.0f;
            for (const float s : ends) {
                const float e = k == 0 ? m.t[c][0] * s + m.t[c][3] : m.t[c][k] * s;
                finite = finite && std::isfinite(e);
                most = std::max(most, std::fabs(e));
            }
            reach[c] += most;
        }
    // Every sum then lies within reach (1 + 2^-22), far inside ±(2^23 − 1).
    constexpr float limit = 4194304.0f;  // 2^22
    lanes.bounded = finite && reach[0] <= limit && reach[1] <= limit && reach[2] <= limit;
}

// What the 8-bit packed vector rows look up instead of multiplying: an 8-bit
// input has 256 values, so every product t[c][k]·s is one of 256 floats.
// Entry s of input k holds, for output channels 0, 1, 2 (lane 3 is 0), the
// float that input contributes to the scalar's sum: (t[c][0]·s + t[c][3]) for
// input 0, t[c][k]·s for inputs 1 and 2. The same two operands give the same
// float, so the three sums are the scalar's to the last bit. `lanes.bounded`
// covers these entries (they are the contributions it is taken over).
struct TwistTables8u {
    alignas(16) float entry[3][256][4];
    TwistLanes lanes;
};

// Fills the tables and the lanes for one call.
void prepareTwistTables8u(const Twist3& m, TwistTables8u& tables);

// Vector twins of rowTwist<std::uint8_t, 3, 3> and <std::uint8_t, 4, 4> on
// one packed row, and of rowTwist<std::uint8_t, 1, 1> on one row of planes.
void rowTwist_8u_C3_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const TwistTables8u& tables);
void rowTwist_8u_AC4_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const TwistTables8u& tables);
void rowTwist_8u_P3_sse2(const std::uint8_t* const src[3], std::uint8_t* const dst[3], std::ptrdiff_t n,
                         const TwistLanes& lanes);

// Vector twins of rowTwist<T, 3, 3>, <T, 4, 4> (packed) and <T, 1, 1>
// (planes) for the 16-bit types T = std::uint16_t and std::int16_t.
template <class T>
void rowTwist16_C3_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const TwistLanes& lanes);
template <class T>
void rowTwist16_AC4_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const TwistLanes& lanes);
template <class T>
void rowTwist16_P3_sse2(const std::uint8_t* const src[3], std::uint8_t* const dst[3], std::ptrdiff_t n,
                        const TwistLanes& lanes);

}  // namespace vzt::models::twist
