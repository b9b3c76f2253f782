// Row addressing and the row drivers.
//
// A plane is its first pixel and a step, the signed distance in bytes between
// the starts of two rows. Row offsets are formed as ptrdiff_t row × step, so
// a large image can never wrap an address.
//
// A family's roi… driver walks the rows by the caller's steps and hands each
// row (or pair of rows) to a row… kernel; variants of a family are template
// parameters or table entries of the kernel, not copies of the loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vzt {

// Address of row y of a plane that starts at base with the given byte step.
template <class T>
inline T* rowAt(T* base, std::ptrdiff_t y, std::ptrdiff_t step) {
    using Byte = std::conditional_t<std::is_const_v<T>, const std::uint8_t, std::uint8_t>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(base) + y * step);
}

// An element at any address: rows that follow odd byte steps may leave
// multi-byte samples unaligned, so they are read and written through memcpy.
template <class T>
inline T load(const T* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T>
inline void store(T* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// The step in whole elements of T of a byte step (arithmetic shift: a step
// that is not a whole number of elements rounds toward −∞).
template <class T>
constexpr std::ptrdiff_t elementStep(int byteStep) {
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
    constexpr int shift = sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3;
    return static_cast<std::ptrdiff_t>(byteStep >> shift);
}

// One plane of a call: the first pixel of the region and its row step.
template <class T>
struct Plane {
    T* base;
    std::ptrdiff_t step;

    T* row(std::ptrdiff_t y) const { return rowAt(base, y, step); }
};

template <class T>
inline Plane<T> plane(T* base, std::ptrdiff_t step) {
    return Plane<T>{base, step};
}

// Hands row y of every plane to kernel(rows..., y) for y = 0 .. height-1.
template <class Kernel, class... P>
inline void forEachRow(std::ptrdiff_t height, Kernel&& kernel, const Plane<P>&... planes) {
    for (std::ptrdiff_t y = 0; y < height; ++y) kernel(planes.row(y)..., y);
}

}  // namespace vzt
