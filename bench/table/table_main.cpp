// Prints the side-by-side table of every registered job (see table.h).
//
//   vzt_table            time every job and print the markdown table
//   vzt_table --check    only compare our results with the peers' (exit 1
//                        when a difference exceeds the job's tolerance)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "table/table.h"

#if defined(VZT_BENCH_LIBYUV)
#include <libyuv.h>
#endif
#if defined(VZT_BENCH_OPENCV)
#include <opencv2/core.hpp>
#endif

namespace vzt::table {

std::vector<Job>& jobs() {
    // A function-local static is built on the first call, so Registrars in other source files can
    // push into it during static initialisation, whatever order those files are initialised in.
    static std::vector<Job> all;
    return all;
}

// The step rounds the row up to a multiple of 64: 100 bytes become 128, while 5760 stay 5760. The
// 64 extra bytes leave room to move the start to an aligned address.
Frame::Frame(int rowBytes_, int rows_, std::uint32_t seed)
    : rowBytes(rowBytes_), rows(rows_), step((rowBytes_ + 63) / 64 * 64),
      bytes(static_cast<std::size_t>(step) * rows_ + 64) {
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        x = x * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods. The same seed and size give the same bytes in every run.
        b = static_cast<std::uint8_t>(x >> 24);
    }
    // An address 16 bytes past a boundary gives 64 - 16 = 48; an aligned one gives 64, which the
    // mask turns into 0. The offset fits this allocation only, so a copied Frame may lose its
    // alignment.
    offset = (64 - (reinterpret_cast<std::uintptr_t>(bytes.data()) & 63)) & 63;
}

void Frame::fillSmooth(int channels, int first, int count, int seed) {
    for (int y = first; y < first + count; ++y)
        for (int i = 0; i < rowBytes; ++i) {
            // The seed is added to the channel number, so channel 1 with seed 1 has the same
            // pattern as channel 0 with seed 2.
            const int x = i / channels, c = i % channels + seed;
            // The waves add up to at most 110 either way, so values stay within 18 to 238 and away
            // from saturation.
            const double v = 128 + 60 * std::sin(0.011 * x * (c + 1) + 0.7 * c) + 50 * std::cos(0.017 * y + 1.3 * c);
            row(y)[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
        }
}

int maxDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    int m = 0;
    for (std::size_t i = 0; i < n; ++i) m = std::max(m, std::abs(int(a[i]) - int(b[i])));
    return m;
}

// Size comes from `a` alone, so `b` needs at least as many rows and row bytes; the steps may
// differ.
int maxDifference(const Frame& a, const Frame& b) {
    int m = 0;
    for (int y = 0; y < a.rows; ++y)
        m = std::max(m, maxDifference(a.data() + std::ptrdiff_t(y) * a.step, b.data() + std::ptrdiff_t(y) * b.step,
                                      static_cast<std::size_t>(a.rowBytes)));
    return m;
}

namespace {

// Median real time per benchmark name, in milliseconds.
class Collector : public benchmark::BenchmarkReporter {
public:
    // Returning false here would make the library skip the benchmarks.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                ns[r.run_name.function_name] = r.GetAdjustedRealTime();  // the unit is ns
    }
    std::map<std::string, double> ns;
};

// Times `run`, with `before`/`after` around the timing loop. The
// repetitions of all cases run interleaved in random order (see main), so a
// shared machine's slow and fast spells fall on ours and the peers alike
// rather than on whichever case was timing then.
void add(const std::string& name, std::function<void()> run, std::function<void()> before = {},
         std::function<void()> after = {}) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [run, before, after](benchmark::State& st) {
                                     // `before` and `after` run outside the timed loop.
                                     // Interleaving enters this function anew for each repetition,
                                     // so every case must set the library state it needs and undo
                                     // what it changed.
                                     if (before) before();
                                     for (auto _ : st) {
                                         run();
                                         // This makes the compiler treat the written pixels as
                                         // observed, so it cannot drop the stores.
                                         benchmark::ClobberMemory();
                                     }
                                     if (after) after();
                                 })
        ->Unit(benchmark::kNanosecond)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true)
        ->MinTime(0.03);
}

void libyuvSse2Only() {
#if defined(VZT_BENCH_LIBYUV)
    // The mask can only remove features from those libyuv detects, and it holds for the whole
    // process until libyuvDefault() lifts it.
    libyuv::MaskCpuFlags(libyuv::kCpuInitialized | libyuv::kCpuHasX86 | libyuv::kCpuHasSSE2);
#endif
}
void libyuvDefault() {
#if defined(VZT_BENCH_LIBYUV)
    libyuv::MaskCpuFlags(-1);
#endif
}
void opencvUnoptimized() {
#if defined(VZT_BENCH_OPENCV)
    cv::setUseOptimized(false);
#endif
}
void opencvDefault() {
#if defined(VZT_BENCH_OPENCV)
    cv::setUseOptimized(true);
#endif
}

std::string fmt(double v, const char* f = "%.3f") {
    char b[32];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

int check() {
    int passed = 0, failed = 0;
    for (auto& j : jobs())
        for (const auto* p : {j.libyuv ? &*j.libyuv : nullptr, j.opencv ? &*j.opencv : nullptr}) {
            // A peer without a comparison counts neither as passed nor as failed.
            if (!p || !p->agree) continue;
            const int d = p->agree();
            const bool ok = d <= j.tolerance;
            std::printf("%-44s %-8s max |diff| %3d %s\n", j.name.c_str(), p == &*j.libyuv ? "libyuv" : "OpenCV", d,
                        ok ? "ok" : "TOO LARGE");
            (ok ? passed : failed) += 1;
        }
    std::printf("peer agreement: %d within tolerance, %d beyond\n", passed, failed);
    // The result becomes the exit status. When nothing was compared it is 0.
    return failed ? 1 : 0;
}

}  // namespace
}  // namespace vzt::table

int main(int argc, char** argv) {
    using namespace vzt::table;
#if defined(VZT_BENCH_OPENCV)
    // The other cases run on one thread, so OpenCV must not spread its work over several.
    cv::setNumThreads(1);
#endif
    // This is handled before the benchmark library sees the arguments, and only as the first one.
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) return check();

    for (auto& j : jobs()) {
        add(j.name + "|ours", j.run);
        // bytesMoved counts reads and writes together, and memcpy does both for each byte. A job
        // of 6 bytes per pixel therefore copies 3 per pixel, 6220800 bytes for 1920×1080.
        const std::size_t half = static_cast<std::size_t>(j.bytesMoved / 2);
        auto src = std::make_shared<std::vector<std::uint8_t>>(half, 1), dst = std::make_shared<std::vector<std::uint8_t>>(half);
        add(j.name + "|memcpy", [src, dst, half] { std::memcpy(dst->data(), src->data(), half); });
        if (j.libyuv) {
            add(j.name + "|libyuv", j.libyuv->run, libyuvDefault);
            add(j.name + "|libyuv-sse2", j.libyuv->run, libyuvSse2Only, libyuvDefault);
        }
        if (j.opencv) {
            add(j.name + "|opencv", j.opencv->run, opencvDefault);
            add(j.name + "|opencv-noopt", j.opencv->run, opencvUnoptimized, opencvDefault);
        }
    }
    // Interleaved repetitions unless the command line says otherwise (a
    // later flag overrides this one).
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    // The flag goes right after the program name, ahead of the user's own flags. It sits in a char
    // array because Initialize takes mutable strings.
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    Collector c;
    // Passing the collector replaces the library's console output, so the medians only appear in
    // the table below.
    benchmark::RunSpecifiedBenchmarks(&c);

    // Ratios are the other time over ours: above 1 we are faster (×memcpy is
    // the share of memory speed we reach).
    std::printf("\n| job | ours | ms | memcpy ms | libyuv ms | ×libyuv | libyuv SSE2 ms | ×libyuv SSE2 | OpenCV ms | ×OpenCV | OpenCV no-opt ms | ×OpenCV no-opt | ×memcpy |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (auto& j : jobs()) {
        auto get = [&](const char* who) {
            auto it = c.ns.find(j.name + "|" + who);
            // A case that was not built or was filtered out has no entry and yields -1; otherwise
            // nanoseconds become milliseconds.
            return it == c.ns.end() ? -1.0 : it->second / 1e6;
        };
        const double ours = get("ours"), mc = get("memcpy");
        auto cell = [&](const char* who) {
            const double t = get(who);
            // Each cell fills two columns, so the placeholder carries its own separator to keep
            // the row at 13 columns. A peer at 1.2 ms against our 0.5 ms prints "1.200 | 2.40".
            return t < 0 ? std::string("– | –") : fmt(t) + " | " + fmt(t / ours, "%.2f");
        };
        std::printf("| %s | `%s` | %s | %s | %s | %s | %s | %s | %s |\n", j.name.c_str(), j.ours.c_str(),
                    fmt(ours).c_str(), fmt(mc).c_str(), cell("libyuv").c_str(), cell("libyuv-sse2").c_str(),
                    cell("opencv").c_str(), cell("opencv-noopt").c_str(), fmt(mc / ours, "%.2f").c_str());
    }
    for (auto& j : jobs()) {
        if (j.libyuv && !j.libyuv->note.empty()) std::printf("- %s, libyuv: %s\n", j.name.c_str(), j.libyuv->note.c_str());
        if (j.opencv && !j.opencv->note.empty()) std::printf("- %s, OpenCV: %s\n", j.name.c_str(), j.opencv->note.c_str());
    }
    return 0;
}
