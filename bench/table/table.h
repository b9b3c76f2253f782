// The side-by-side table: each job is one conversion timed as ours, as
// libyuv's (default dispatch and held to SSE2), as OpenCV's (default and
// with its optimisations off) and as memcpy of the same number of bytes, all
// in one process on one thread. Families add their jobs in their own
// jobs_*.cpp with a static Registrar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vzt::table {

inline constexpr int kWidth = 1920;
inline constexpr int kHeight = 1080;

// A peer's version of the job. `agree` (optional) runs ours and the peer on
// the same input and returns the largest difference of any output sample;
// jobs whose formats or formulas differ leave it empty and are timed only.
struct Peer {
    std::function<void()> run;
    std::function<int()> agree;
    std::string note;  // what the peer runs, when it is not the same format
};

struct Job {
    Job(std::string name_, std::string ours_, double bytesMoved_, std::function<void()> run_)
        : name(std::move(name_)), ours(std::move(ours_)), bytesMoved(bytesMoved_), run(std::move(run_)) {}

    std::string name;         // what is converted
    std::string ours;         // our export
    double bytesMoved = 0;    // bytes read plus bytes written by one call
    std::function<void()> run;
    std::optional<Peer> libyuv;
    std::optional<Peer> opencv;
    // Largest expected difference from a peer: libyuv keeps 6 fraction bits in
    // its inverse coefficients and OpenCV sites 4:2:0 chroma its own way, so
    // 2 is seen on smooth pictures; a wrong layout differs by tens.
    int tolerance = 2;
};

std::vector<Job>& jobs();

struct Registrar {
    explicit Registrar(std::function<Job()> make) { jobs().push_back(make()); }
};

// Largest |a[i] − b[i]| of two byte buffers of equal length, or of the bytes
// of `a` taken at positions map(i) against b[i].
int maxDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n);

// A frame-sized byte buffer with 64-byte aligned rows of pseudo-random bytes.
struct Frame {
    Frame(int rowBytes, int rows, std::uint32_t seed = 1);
    std::uint8_t* data() { return bytes.data() + offset; }
    const std::uint8_t* data() const { return bytes.data() + offset; }
    std::uint8_t* row(int y) { return data() + static_cast<std::ptrdiff_t>(y) * step; }
    // Replaces rows [first, first + count) by a smooth picture of `channels`
    // interleaved channels, each its own pattern (for the agreement checks:
    // peers site and filter chroma differently, which noise would magnify).
    void fillSmooth(int channels, int first, int count, int seed);
    int rowBytes, rows, step;
    std::size_t offset = 0;
    std::vector<std::uint8_t> bytes;
};

// The largest difference of the first rowBytes bytes of every row.
int maxDifference(const Frame& a, const Frame& b);

}  // namespace vzt::table
