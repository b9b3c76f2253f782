// Row kernels of the 8- and 16-bit gamma functions: d[i] = table[s[i]] for
// i = 0..n-1 (s may equal d).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vzt::models {

void rowGammaLookup_8u(const std::uint8_t* table, const std::uint8_t* s, std::uint8_t* d, std::ptrdiff_t n);
void rowGammaLookup_16u(const std::uint16_t* table, const std::uint16_t* s, std::uint16_t* d, std::ptrdiff_t n);

}  // namespace vzt::models
