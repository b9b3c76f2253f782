// Test harness: the guarded planes of one image side (a packed plane, or
// luma and chroma planes) and the pointer and step arguments made from them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace vzt::test {

struct PlaneSet {
    std::vector<std::unique_ptr<GuardedPlane>> planes;

    void add(int rowBytes, int height, Order order, int padding = 13) {
        planes.push_back(std::make_unique<GuardedPlane>(rowBytes, height, order, padding));
    }
    void fillRandom(std::uint32_t seed) {
        for (auto& p : planes) p->fillRandom(seed++);
    }
    void copyFrom(const PlaneSet& o) {
        for (std::size_t k = 0; k < planes.size(); ++k) planes[k]->load(o.planes[k]->rows());
    }
    std::vector<std::vector<std::uint8_t>> snapshots() const {
        std::vector<std::vector<std::uint8_t>> s;
        for (auto& p : planes) s.push_back(p->snapshot());
        return s;
    }
    ::testing::AssertionResult unchangedSince(const std::vector<std::vector<std::uint8_t>>& s) const {
        for (std::size_t k = 0; k < planes.size(); ++k)
            if (auto r = planes[k]->unchangedSince(s[k]); !r) return r << " (plane " << k << ")";
        return ::testing::AssertionSuccess();
    }
    // Row bytes equal to want's and the guards of every plane intact.
    ::testing::AssertionResult equals(const PlaneSet& want) const {
        for (std::size_t k = 0; k < planes.size(); ++k) {
            if (auto r = planesEqual(*planes[k], *want.planes[k]); !r) return r << " (plane " << k << ")";
            if (auto r = planes[k]->guardsIntact(); !r) return r << " (plane " << k << ")";
        }
        return ::testing::AssertionSuccess();
    }
};

// Plane pointers and steps of a PlaneSet, as a call takes them.
struct PlaneArgs {
    const Vzt8u* in[3] = {};
    Vzt8u* out[3] = {};
    int step[3] = {};
    explicit PlaneArgs(PlaneSet& s) {
        for (std::size_t k = 0; k < s.planes.size() && k < 3; ++k) {
            in[k] = out[k] = s.planes[k]->data();
            step[k] = s.planes[k]->step();
        }
    }
};

}  // namespace vzt::test
