#!/usr/bin/env bash
# Builds the libFuzzer target of all exports in build-fuzz/ (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for a fixed time on all cores.
#
#   tools/fuzz.sh            120 seconds
#   tools/fuzz.sh 3600       an hour
#   tools/fuzz.sh --fixed N  N inputs from seed 1 in one process, starting from
#                            the seeds alone: the same tree always runs the same
#                            inputs (what CI runs)
#   FUZZ_JOBS=4 tools/fuzz.sh 7200   a long run on 4 cores (default: all);
#                            BUILD_JOBS sets the build's parallelism (8)
#
# The corpus grows in build-fuzz/corpus/ and is kept between runs; the seeds are
# regenerated from the export manifest. A fault leaves its input in
# build-fuzz/artifacts/; replay it with
#   VZT_FUZZ_VERBOSE=1 build-fuzz/tests/fuzz/vzt_fuzz_exports build-fuzz/artifacts/<file>
# (every call with its planes and arguments); VZT_FUZZ_STATS=1 prints at exit how
# many calls succeeded and how many had their values checked;
# VZT_FUZZ_ONLY=Filter,AHD fuzzes only the exports whose names contain one of the texts.
set -euo pipefail
cd "$(dirname "$0")/.."

fixed=
if [ "${1:-}" = "--fixed" ]; then fixed=${2:-60000}; fi
seconds=${1:-120}
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 4)}

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVZT_FUZZ=ON -DVZT_BUILD_TESTS=OFF -DVZT_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"${BUILD_JOBS:-8}" --target vzt_fuzz_exports

rm -rf build-fuzz/seeds
python3 tools/genfuzz.py --manifest src/frame/exports.manifest --seeds build-fuzz/seeds
mkdir -p build-fuzz/corpus build-fuzz/artifacts build-fuzz/logs

if [ -n "$fixed" ]; then
  exec build-fuzz/tests/fuzz/vzt_fuzz_exports build-fuzz/seeds -seed=1 -runs="$fixed" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1
fi

# -fork runs the jobs in child processes and stops at the first fault.
set +e
build-fuzz/tests/fuzz/vzt_fuzz_exports build-fuzz/corpus build-fuzz/seeds \
  -fork="$jobs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1 2>&1 | tee build-fuzz/logs/last.log | \
  grep -E '^#|FUZZ FAULT|ERROR|SUMMARY|stat::|runtime error' | tail -n 60
rc=${PIPESTATUS[0]}
set -e
if ls build-fuzz/artifacts/* >/dev/null 2>&1 && [ "$rc" -ne 0 ]; then
  echo "fuzz: fault found; inputs in build-fuzz/artifacts/, log in build-fuzz/logs/last.log" >&2
fi
exit "$rc"
