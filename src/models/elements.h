// Element access at byte addresses, for the families whose rows start at
// base + row × step with a step in bytes: a 16- or 32-bit element may then
// sit at any address, so it is read and written through memcpy (a plain
// move on x86-64).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vzt::models {

// Element i (counted in elements of T) of the row that starts at p.
template <class T>
inline T loadAt(const std::uint8_t* p, std::ptrdiff_t i) {
    T v;
    std::memcpy(&v, p + i * static_cast<std::ptrdiff_t>(sizeof(T)), sizeof(T));
    return v;
}

template <class T>
inline void storeAt(std::uint8_t* p, std::ptrdiff_t i, T v) {
    std::memcpy(p + i * static_cast<std::ptrdiff_t>(sizeof(T)), &v, sizeof(T));
}

// Byte address of row y of a plane.
inline const std::uint8_t* byteRow(const void* base, std::ptrdiff_t y, int step) {
    return static_cast<const std::uint8_t*>(base) + y * static_cast<std::ptrdiff_t>(step);
}
inline std::uint8_t* byteRow(void* base, std::ptrdiff_t y, int step) {
    return static_cast<std::uint8_t*>(base) + y * static_cast<std::ptrdiff_t>(step);
}

}  // namespace vzt::models
