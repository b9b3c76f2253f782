#!/usr/bin/env bash
# One-step set-up on a Debian machine: installs the packages the build needs
# (when run as root and they are missing), then configures and builds the
# library, its tests and benchmarks in build/.
#
#   tools/setup.sh              build requirements only
#   tools/setup.sh --peers      also libyuv and OpenCV, timed beside us by the
#                               side-by-side table (bench/README.md)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make python3 libgtest-dev libgmock-dev libbenchmark-dev pkg-config git)
if [ "${1:-}" = "--peers" ]; then packages+=(libyuv-dev libopencv-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc 2>/dev/null || echo 4)"
