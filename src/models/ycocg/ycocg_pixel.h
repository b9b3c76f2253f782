// The YCoCg and YCoCg-R pixel transforms and their packed-pixel layouts.
//
// All arithmetic is integer; >> is the arithmetic shift (floor halving).
// Values are formed in 64 bits so that no sum can overflow; a form that
// works modulo 2^16 reduces every step explicitly. Each transform returns
// the values before they are stored; the caller saturates them to the
// destination type (a no-op wherever the values already fit).
#pragma once

#include <cstdint>
#include <limits>

namespace vzt::models::ycocg {

using Wide = std::int64_t;

struct Trio {
    Wide a, b, c;  // Y, Co, Cg or R, G, B
};

// The low 16 bits read as a signed value (two's-complement wrap).
constexpr Wide wrap16(Wide v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

// YCoCg: the rounded integer approximation (not exactly invertible).
struct YCoCg {
    static constexpr Trio forward(Wide r, Wide g, Wide b) {
        return {(r + 2 * g + b + 2) >> 2, (r - b + 1) >> 1, (2 * g - r - b + 2) >> 2};
    }
    static constexpr Trio inverse(Wide y, Wide co, Wide cg) { return {y + co - cg, y + cg, y - co - cg}; }
};

// YCoCg with Co and Cg offset by 128 (8-bit planes).
struct YCoCgOffset {
    static constexpr Trio forward(Wide r, Wide g, Wide b) {
        const Trio v = YCoCg::forward(r, g, b);
        return {v.a, v.b + 128, v.c + 128};
    }
    static constexpr Trio inverse(Wide y, Wide co, Wide cg) { return YCoCg::inverse(y, co - 128, cg - 128); }
};

// YCoCg-R, the lifting form. Wrap16: every step modulo 2^16, so that a value
// is reduced to 16 bits before it is halved; otherwise exact.
template <bool Wrap16>
struct YCoCgR {
    static constexpr Wide w(Wide v) { return Wrap16 ? wrap16(v) : v; }
    static constexpr Trio forward(Wide r, Wide g, Wide b) {
        const Wide co = w(r - b);
        const Wide t = w(b + (co >> 1));
        const Wide cg = w(g - t);
        const Wide y = w(t + (cg >> 1));
        return {y, co, cg};
    }
    static constexpr Trio inverse(Wide y, Wide co, Wide cg) {
        const Wide t = w(y - (cg >> 1));
        const Wide g = w(cg + t);
        const Wide b = w(t - (co >> 1));
        const Wide r = w(b + co);
        return {r, g, b};
    }
};

// Saturation of a value to the range of T.
template <class T>
constexpr T saturate(Wide v) {
    constexpr Wide lo = static_cast<Wide>(std::numeric_limits<T>::min());
    constexpr Wide hi = static_cast<Wide>(std::numeric_limits<T>::max());
    return static_cast<T>(v < lo ? lo : v > hi ? hi : v);
}

// Packed pixel layout: elements per pixel and the element index of each colour.
template <int Elems, bool RgbOrder>
struct Layout {
    static constexpr int elems = Elems;
    static constexpr int r = RgbOrder ? 0 : 2;
    static constexpr int g = 1;
    static constexpr int b = RgbOrder ? 2 : 0;
};
using Bgr3 = Layout<3, false>;
using Bgr4 = Layout<4, false>;
using Rgb3 = Layout<3, true>;

}  // namespace vzt::models::ycocg
