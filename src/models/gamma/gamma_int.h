// Row kernels of the 8- and 16-bit gamma functions: d[i] = table[s[i]] for
// i = 0..n-1 (s may equal d).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vzt::models {

void rowGammaLookup_8u(const std::uint8_t* table, const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t n);
void rowGammaLookup_16u(const std::uint16_t* table, const std::uint16_t* s, std::uint16_t* d, std::ptrdiff_t n);

// A 256-entry byte table spread over the four bytes of a word: entry v of
// lane k is table[v] << 8k. Four lookups OR'ed together give four output
// bytes already in place (the byte order of x86-64), with no shift or merge
// per sample; lane 0 holds the table itself.
struct ByteLanes {
    alignas(64) std::uint32_t lane[4][256];
};
ByteLanes spreadTable(const std::uint8_t* table);

// The wide form of rowGammaLookup_8u over a spread table, with the same
// results (s may equal d).
void rowLookupLanes_8u(const ByteLanes& t, const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t n);

}  // namespace vzt::models
