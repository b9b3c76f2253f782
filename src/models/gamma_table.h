// The BT.709 transfer tables of the 8- and 16-bit gamma functions.
//
// Entry i of a table of maximum M (255 or 65535) is the curve at x = i / M,
// computed in double precision (forward 4.5·x below 0.018, else
// 1.099·x^0.45 − 0.099; inverse x / 4.5 below 0.0812, else
// ((x + 0.099) / 1.099)^(1/0.45)), scaled by M, rounded to single precision
// and then to the nearest integer, ties to even. tools/gentables.py writes
// them when the library is built; gammaFwdTable8u also serves the
// RGB to CbYCr 4:2:2 conversion with gamma.
#pragma once

#include <array>
#include <cstdint>

namespace vzt {

extern const std::array<std::uint8_t, 256> gammaFwdTable8u;
extern const std::array<std::uint8_t, 256> gammaInvTable8u;
extern const std::array<std::uint16_t, 65536> gammaFwdTable16u;
extern const std::array<std::uint16_t, 65536> gammaInvTable16u;

}  // namespace vzt
