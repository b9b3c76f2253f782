// Typed access to GuardedPlane rows for 16-, 32- and 64-bit samples (by
// memcpy, so a row may start at any byte), and typed fills.
#pragma once

#include <cstring>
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

}  // namespace vzt::test
