// Row widths and random row bytes shared by the YUV SSE2-versus-scalar tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace vzt::yuv::test {

using Bytes = std::vector<std::uint8_t>;

// Every width 1..33 and longer rows around multiples of the vector width.
inline std::vector<std::ptrdiff_t> widths() {
    std::vector<std::ptrdiff_t> w;
    for (std::ptrdiff_t i = 1; i <= 33; ++i) w.push_back(i);
    for (std::ptrdiff_t i : {47, 48, 49, 63, 64, 65, 100, 255, 1920, 1921}) w.push_back(i);
    return w;
}

// Random bytes, or bytes drawn from {0, 1, 127, 128, 254, 255} to reach the
// saturation and rounding edges.
inline Bytes rowBytes(std::size_t n, std::mt19937& gen, bool edges) {
    static const std::uint8_t kEdges[] = {0, 1, 127, 128, 254, 255};
    Bytes b(n);
    for (auto& v : b) v = edges ? kEdges[gen() % 6] : static_cast<std::uint8_t>(gen() >> 24);
    return b;
}

// A packed three-byte row of every third-channel value for one pair of
// first two channels: pixel x holds (c0, c1, x / run), so each value of the
// third channel fills a run of equal pixels.
inline void fillRunsOfThird(Bytes& in, int c0, int c1, std::ptrdiff_t run) {
    const std::ptrdiff_t w = static_cast<std::ptrdiff_t>(in.size() / 3);
    for (std::ptrdiff_t x = 0; x < w; ++x) {
        in[3 * x] = static_cast<std::uint8_t>(c0);
        in[3 * x + 1] = static_cast<std::uint8_t>(c1);
        in[3 * x + 2] = static_cast<std::uint8_t>(x / run);
    }
}

// Marker bytes after every output row.
inline constexpr std::size_t kGuard = 16;
inline constexpr std::uint8_t kMarker = 0xA5;

}  // namespace vzt::yuv::test
