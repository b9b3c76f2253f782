// Bit-depth reduction: what every method shares for a (source, destination)
// type pair.
//
// Dithering methods quantise a sample on the pair's working scale: v is the
// sample on that scale, step the distance between two levels and inv the
// factor that turns a value into a level number, all single precision. A
// chosen level (its value q, its number k) is written through the pair's
// output mapping, saturated to the destination range. The 8u pair writes a
// level k as (k × M) >> 8 with the integer level multiplier M.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <type_traits>

#include "vztkl.h"

namespace vzt::reduce {

// Layout codes handed to the drivers: channels reduced and pixel stride.
enum class Layout { c1 = 1, c3 = 3, ac4 = 4, c4 = 5 };

constexpr int channelsOf(Layout l) { return l == Layout::c1 ? 1 : l == Layout::c4 ? 4 : 3; }
constexpr int strideOf(Layout l) { return l == Layout::c1 ? 1 : l == Layout::c3 ? 3 : 4; }

// Conversion toward zero with the vector unit's rule for values that do not
// fit: they give INT32_MIN (no undefined behaviour, same as cvttps2dq).
inline std::int32_t truncInt(float f) { return _mm_cvtt_ss2si(_mm_set_ss(f)); }

template <class T>
constexpr bool isFloat = std::is_same_v<T, float>;

template <class S, class D>
struct Pair {
    using Src = S;
    using Dst = D;
    static constexpr bool floatSrc = isFloat<S>;
    static constexpr bool byteSrc = std::is_same_v<S, std::uint8_t>;
    static constexpr bool wordSrc = sizeof(S) == 2;
    static constexpr bool signedDst = std::is_same_v<D, std::int16_t>;
    // Full scale of the destination: 255 or 65535.
    static constexpr int dstFull = sizeof(D) == 1 ? 255 : 65535;
    static constexpr int dstBottom = signedDst ? -32768 : 0;
    static constexpr int dstTop = signedDst ? 32767 : dstFull;

    // Ends at which error diffusion writes its top and bottom results.
    static constexpr float scaleMax = floatSrc ? 1.0f : byteSrc ? 255.0f : 65535.0f;
    static constexpr float scaleLow = floatSrc ? 1.1920929e-7f : 0.0f;

    // The sample on the working scale (16s samples offset by 32768 first).
    static float value(S s) {
        if constexpr (std::is_same_v<S, std::int16_t>)
            return static_cast<float>(static_cast<int>(s) + 32768);
        else
            return static_cast<float>(s);
    }

    // Stores an integer result r of 0..dstFull, and back.
    static D store(int r) { return static_cast<D>(signedDst ? r - 32768 : r); }
    static int storedToRaw(D d) { return signedDst ? static_cast<int>(d) + 32768 : static_cast<int>(d); }
};

// Step, inverse and (8u) level multiplier of a level count L1 = levels − 1.
struct Scale {
    float step, inv;
    int M;
    int L1;
};

template <class P>
Scale workingScale(int L1) {
    const float l1 = static_cast<float>(L1);
    if constexpr (P::byteSrc) {
        const float quotient = 65280.0f / l1;
        return Scale{quotient * 0.00390625f, l1 / 255.0f, static_cast<int>(static_cast<double>(quotient) + 0.000009),
                     L1};
    } else if constexpr (P::floatSrc) {
        return Scale{1.0f / l1, l1, 0, L1};
    } else {
        return Scale{65535.0f / l1, l1 / 65535.0f, 0, L1};
    }
}

inline int saturate(int r, int full) { return r < 0 ? 0 : r > full ? full : r; }

// The result written for level k of value q, saturated to the destination.
template <class P>
typename P::Dst levelResult(float q, int k, const Scale& s) {
    int r;
    if constexpr (P::byteSrc) {
        r = saturate((k * s.M) >> 8, 255);
    } else if constexpr (P::floatSrc) {
        r = saturate(truncInt(q * static_cast<float>(P::dstFull) + 0.5f), P::dstFull);
    } else if constexpr (sizeof(typename P::Dst) == 1) {
        r = saturate(truncInt(q + 0.5f) >> 8, 255);
    } else {
        r = saturate(truncInt(q + 0.5f), 65535);
    }
    return P::store(r);
}

}  // namespace vzt::reduce
