// SSE2 twins of the YUV row kernels (4:2:0 row pairs, 4:2:2 and 4:4:4 rows).
// Each processes whole groups of 16 pixels and finishes the row with the
// scalar kernel of the same variant, so it reads and writes exactly what the
// scalar kernel does and gives the same bytes.
#pragma once

#include "lumachroma/yuv_kernels.h"

namespace vzt::yuv {

// RGB row pair to Y rows and one U, V row (sources C3, BGR AC4 or planes).
template <Fwd420 V, class In>
void rowPairFwd420Sse2(In r0, In r1, Pair420<u8> o, ptrdiff_t w);

// Y rows and one U, V row to an RGB row pair (C3, BGR C3, C4 or planes).
template <Inv V, class Out>
void rowPairInv420Sse2(Out d0, Out d1, Pair420<const u8> in, ptrdiff_t w);

// RGB row to a 4:2:2 row (C3 or planar source; planar or packed C2 destination).
template <Fwd422 V, class In, class Out>
void rowFwd422Sse2(In in, Out out, ptrdiff_t w);

// RGB row to a 4:4:4 YUV row (C3 or planar source; C3 or planar destination).
template <Fwd444 V, class In, class Out>
void rowFwd444Sse2(In in, Out out, ptrdiff_t w);

// 4:2:2 row (planes or packed C2) to an RGB row (C3, C4 or planes).
template <Inv V, class In, class Out>
void rowInv422Sse2(In in, Out out, ptrdiff_t w);

// 4:4:4 YUV row (C3 or planes) to an RGB row (C3, C4 or planes).
template <Inv V, class In, class Out>
void rowInv444Sse2(In in, Out out, ptrdiff_t w);

}  // namespace vzt::yuv
