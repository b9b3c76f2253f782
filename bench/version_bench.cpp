#include "bench_common.h"
#include "vztkl.h"

namespace {

// The cost of one call through the export table.
void BM_VersionQuery(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vztklGetLibVersion());
}
BENCHMARK(BM_VersionQuery);

}  // namespace
