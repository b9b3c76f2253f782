// YCoCg row kernels: one packed row to three plane rows and back. P is the
// packed element type, Q the plane element type, L the packed layout and X
// the transform (ycocg_pixel.h). Rows are byte addresses; elements are
// accessed through loadAt/storeAt.
#pragma once

#include <cstddef>
#include <cstdint>

#include "models/elements.h"
#include "models/ycocg/ycocg_pixel.h"

namespace vzt::models::ycocg {

template <class P, class Q, class L, class X>
void rowToYCoCg(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* co, std::uint8_t* cg, std::ptrdiff_t n) {
    for (std::ptrdiff_t x = 0; x < n; ++x) {
        const std::ptrdiff_t e = x * L::elems;
        const Trio v = X::forward(loadAt<P>(src, e + L::r), loadAt<P>(src, e + L::g), loadAt<P>(src, e + L::b));
        storeAt<Q>(y, x, saturate<Q>(v.a));
        storeAt<Q>(co, x, saturate<Q>(v.b));
        storeAt<Q>(cg, x, saturate<Q>(v.c));
    }
}

// Elements 0..2 of every destination pixel get the colours; a four-element
// pixel gets alpha in element 3.
template <class Q, class P, class L, class X>
void rowFromYCoCg(const std::uint8_t* y, const std::uint8_t* co, const std::uint8_t* cg, std::uint8_t* dst,
                  std::ptrdiff_t n, P alpha) {
    for (std::ptrdiff_t x = 0; x < n; ++x) {
        const Trio v = X::inverse(loadAt<Q>(y, x), loadAt<Q>(co, x), loadAt<Q>(cg, x));
        const std::ptrdiff_t e = x * L::elems;
        storeAt<P>(dst, e + L::r, saturate<P>(v.a));
        storeAt<P>(dst, e + L::g, saturate<P>(v.b));
        storeAt<P>(dst, e + L::b, saturate<P>(v.c));
        if constexpr (L::elems == 4) storeAt<P>(dst, e + 3, alpha);
    }
}

// Vector twin of rowToYCoCg<Vzt8u, Vzt8u, Rgb3, YCoCgOffset>.
void rowRGBToYCoCg_8u_C3P3_sse2(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* co, std::uint8_t* cg,
                                std::ptrdiff_t n);

}  // namespace vzt::models::ycocg
