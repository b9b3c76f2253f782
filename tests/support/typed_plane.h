// Typed access to GuardedPlane rows for 16-, 32- and 64-bit samples (by
// memcpy, so a row may start at any byte), typed fills, bit-exact sample
// comparison and the every-triple pixel runs of the exhaustive 8-bit tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "support/guarded.h"

namespace vzt::test {

template <class T>
T getSample(const GuardedPlane& p, int i, int y) {
    T v;
    std::memcpy(&v, p.row(y) + static_cast<std::ptrdiff_t>(i) * sizeof(T), sizeof(T));
    return v;
}

template <class T>
void setSample(GuardedPlane& p, int i, int y, T v) {
    std::memcpy(p.row(y) + static_cast<std::ptrdiff_t>(i) * sizeof(T), &v, sizeof(T));
}

// Every element of every row from gen().
template <class T, class Gen>
void fillSamples(GuardedPlane& p, int elemsPerRow, Gen&& gen) {
    for (int y = 0; y < p.height(); ++y)
        for (int i = 0; i < elemsPerRow; ++i) setSample<T>(p, i, y, gen());
}

// Samples of an integer type: 8-bit uniform; 16-bit with the type's minimum
// and maximum one time in eight each, uniform otherwise.
template <class T>
T randomIntSample(std::mt19937& gen) {
    static_assert(sizeof(T) <= 2);
    if constexpr (sizeof(T) == 1) {
        return T(gen() >> 24);
    } else {
        const unsigned k = gen() % 8;
        if (k == 0) return std::numeric_limits<T>::min();
        if (k == 1) return std::numeric_limits<T>::max();
        return T(gen() >> 16);
    }
}

template <class T>
bool sameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// count pixels of `channels` bytes at p holding the triples first,
// first + 1, ... (channel 0 the high byte of the 24-bit index, channel 2 the
// low byte); a fourth byte gets a pattern of its own.
inline void fillTriples(std::uint8_t* p, int channels, int first, int count) {
    for (int i = 0; i < count; ++i, p += channels) {
        const int t = first + i;
        p[0] = std::uint8_t(t >> 16), p[1] = std::uint8_t(t >> 8), p[2] = std::uint8_t(t);
        if (channels == 4) p[3] = std::uint8_t(i * 5 + 1);
    }
}

}  // namespace vzt::test
