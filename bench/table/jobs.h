// What every jobs_*.cpp of the side-by-side table shares: the frame and its
// region record, and the peers' headers where they are installed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "table/table.h"
#include "vztkl.h"

#if defined(VZT_BENCH_LIBYUV)
#include <libyuv.h>
#endif
#if defined(VZT_BENCH_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace vzt::table {

inline constexpr int W = kWidth, H = kHeight;
inline constexpr VztiRegionSize kFrame{W, H};
inline constexpr double kPixels = double(W) * H;

}  // namespace vzt::table
