// Error diffusion: Floyd–Steinberg, Jarvis–Judice–Ninke and Stucki.
//
// Each channel is a pass of its own over the region, with its error rows
// zeroed at the start. Pixels are taken left to right; a pixel gathers the
// weighted errors of its processed neighbours (single precision, in a fixed
// grouping), is rounded down to a level or up to the next one when the
// remainder exceeds the threshold (half a step, or a noise-table value), and
// passes the remainder on as its error. A wanted value at or above the full
// scale writes the top result, one below the bottom clip (or not a number)
// the bottom result; neither passes an error on.
//
// Every pixel depends on the error just produced by its left neighbour, so a
// row is one long dependency chain. To keep the processor busy, a band of
// rows is walked as a wavefront: row r of the band runs `lag` pixels behind
// row r − 1, and the rows' chains interleave. Each pixel still computes
// exactly the formula above from exactly the same neighbour errors.
//
// The wavefront shares one row array per kernel row above: `A` holds, per
// column, the error of the latest row that has passed that column, and (for
// the two-row kernels) `B` the error of the row before it. When a row passes
// column x it moves A[x] to B[x] and stores its own error in A[x]; the values
// to its left that it has already replaced are carried in registers.
#include <emmintrin.h>

#include <algorithm>

#include "reduce/drivers.h"
#include "reduce/rng.h"

namespace vzt::reduce {

namespace {

enum class Kernel { floydSteinberg, jarvisJudiceNinke, stucki };

// Weights of the two wider kernels as the receiving pixel reads them.
struct WideWeights {
    float w3, w5, w7, n;
};
constexpr WideWeights jjnWeights{3.0f, 5.0f, 7.0f, 0.020833334f};
constexpr WideWeights stuckiWeights{2.0f, 4.0f, 8.0f, 0.023809524f};

// The constants of a call, in vector registers for the scalar-lane
// operations; the 8u pair also tabulates the result of every level (its
// result depends on the level number alone), with the top result after them.
template <class P>
struct Quantiser {
    __m128 step, inv, max, low;
    __m128i L1, topIndex;
    Scale s;
    Vzt8u byteOut[258];

    explicit Quantiser(const Scale& sc)
        : step(_mm_set_ss(sc.step)),
          inv(_mm_set_ss(sc.inv)),
          max(_mm_set_ss(P::scaleMax)),
          low(_mm_set_ss(P::scaleLow)),
          L1(_mm_cvtsi32_si128(sc.L1)),
          topIndex(_mm_cvtsi32_si128(sc.L1 + 1)),
          s(sc) {
        if constexpr (P::byteSrc) {
            for (int k = 0; k <= sc.L1; ++k) byteOut[k] = levelResult<P>(0.0f, k, sc);
            byteOut[sc.L1 + 1] = 255;
        }
    }
};

inline int maskOf(__m128 m) { return _mm_cvtsi128_si32(_mm_castps_si128(m)); }

// Quantises the wanted value d (lane 0) with threshold T without branches;
// writes the result and returns the error passed on.
template <class P>
inline float quantiseDiffused(float dValue, __m128 T, const Quantiser<P>& c, typename P::Dst* out) {
    const __m128 d = _mm_set_ss(dValue);
    const __m128i k = _mm_cvttps_epi32(_mm_mul_ss(d, c.inv));
    const __m128 q = _mm_mul_ss(_mm_cvtepi32_ps(k), c.step);
    const __m128 up = _mm_and_ps(_mm_cmpgt_ss(_mm_sub_ss(d, q), T), _mm_castsi128_ps(_mm_cmplt_epi32(k, c.L1)));
    // One level up is q + step (a single addition); otherwise q + 0 = q.
    const __m128 qLevel = _mm_add_ss(q, _mm_and_ps(up, c.step));
    // In range: d below the full scale and at or above the bottom clip (false for NaN).
    const __m128 inRange = _mm_and_ps(_mm_cmplt_ss(d, c.max), _mm_cmpge_ss(d, c.low));
    const __m128 top = _mm_cmpge_ss(d, c.max);
    const __m128i level = _mm_and_si128(_mm_sub_epi32(k, _mm_castps_si128(up)), _mm_castps_si128(inRange));
    if constexpr (P::byteSrc) {
        // Clipped below: level 0, result 0; clipped above: the top entry.
        const __m128i index = _mm_or_si128(level, _mm_and_si128(c.topIndex, _mm_castps_si128(top)));
        *out = c.byteOut[_mm_cvtsi128_si32(index)];
    } else {
        const int levelOut =
            P::storedToRaw(levelResult<P>(_mm_cvtss_f32(_mm_and_ps(inRange, qLevel)), _mm_cvtsi128_si32(level), c.s));
        *out = P::store((levelOut & maskOf(inRange)) | (P::dstFull & maskOf(top)));
    }
    return _mm_cvtss_f32(_mm_and_ps(inRange, _mm_sub_ss(d, qLevel)));
}

// Threshold of pixel x in a row: half a step, or the noise table's entry.
template <bool noisy>
struct Threshold {
    NoiseTables tables;
    __m128 half;
    __m128 at(std::ptrdiff_t x, std::ptrdiff_t rowCounter) const {
        if constexpr (noisy)
            return _mm_set_ss(tables.at(x, rowCounter));
        else
            return half;
    }
};

// One row of a band: its channel's source and destination row, its row
// counter for the noise, and the errors to its left it has replaced in the
// shared arrays (e1m1 = E1[x − 1], e0m2 = E0[x − 2], …).
template <class P>
struct Lane {
    const typename P::Src* src;
    typename P::Dst* dst;
    std::ptrdiff_t rowCounter;
    float e0m1, e0m2, e1m1, e1m2, e2m1, e2m2;
};

// Pixel x of a lane. A and B point at element 0 of the shared arrays.
template <class P, Kernel K, bool noisy>
inline void pixel(Lane<P>& L, std::ptrdiff_t x, int stride, float* A, float* B, const Quantiser<P>& c,
                  const Threshold<noisy>& t) {
    const float v = P::value(L.src[x * stride]);
    const __m128 T = t.at(x, L.rowCounter);
    if constexpr (K == Kernel::floydSteinberg) {
        const float e1c = A[x], e1p1 = A[x + 1];
        const float d = v + (((3.0f * e1p1 + 5.0f * e1c) + L.e1m1) + 7.0f * L.e0m1) * 0.0625f;
        const float e = quantiseDiffused<P>(d, T, c, L.dst + x * stride);
        A[x] = e;
        L.e1m1 = e1c;
        L.e0m1 = e;
    } else {
        constexpr WideWeights w = K == Kernel::stucki ? stuckiWeights : jjnWeights;
        const float e1c = A[x], e1p1 = A[x + 1], e1p2 = A[x + 2];
        const float e2c = B[x], e2p1 = B[x + 1], e2p2 = B[x + 2];
        const float a = (((L.e2m1 + e2p1) + L.e1m2) + e1p2) * w.w3;
        const float b = (((e2c + L.e1m1) + e1p1) + L.e0m2) * w.w5;
        const float cc = (e1c + L.e0m1) * w.w7 + (L.e2m2 + e2p2);
        const float d = v + (a + (b + cc)) * w.n;
        const float e = quantiseDiffused<P>(d, T, c, L.dst + x * stride);
        B[x] = e1c;
        A[x] = e;
        L.e2m2 = L.e2m1;
        L.e2m1 = e2c;
        L.e1m2 = L.e1m1;
        L.e1m1 = e1c;
        L.e0m2 = L.e0m1;
        L.e0m1 = e;
    }
}

// Rows of a band run this many pixels behind the row above: enough that the
// errors a row reads to its upper right were stored a few pixels earlier.
constexpr std::ptrdiff_t lag = 4;
constexpr int bandRows = 4;

// Rows y0 .. y0 + n − 1 (n ≤ bandRows) of one channel pass.
template <class P, Kernel K, bool noisy>
void rowsReduceBitsDiffusion(const typename P::Src* src, std::ptrdiff_t srcStep, typename P::Dst* dst,
                             std::ptrdiff_t dstStep, std::ptrdiff_t y0, int n, std::ptrdiff_t width, int stride,
                             float* A, float* B, const Quantiser<P>& c, const Threshold<noisy>& t) {
    Lane<P> lanes[bandRows];
    for (int r = 0; r < n; ++r)
        lanes[r] = Lane<P>{src + (y0 + r) * srcStep, dst + (y0 + r) * dstStep, 2 * (y0 + r), 0, 0, 0, 0, 0, 0};
    const std::ptrdiff_t steps = width + (n - 1) * lag;
    for (std::ptrdiff_t step = 0; step < steps; ++step) {
#pragma GCC unroll 8
        for (int r = 0; r < bandRows; ++r) {
            const std::ptrdiff_t x = step - r * lag;
            if (r < n && x >= 0 && x < width) pixel<P, K, noisy>(lanes[r], x, stride, A, B, c, t);
        }
    }
}

template <class P, Kernel K, bool noisy>
void passes(const typename P::Src* pSrc, std::ptrdiff_t srcStep, typename P::Dst* pDst, std::ptrdiff_t dstStep,
            VztiRegionSize roi, Layout layout, float* rows, const Scale& s, const Threshold<noisy>& t) {
    constexpr bool fs = K == Kernel::floydSteinberg;
    constexpr int margin = fs ? 1 : 2;
    const std::ptrdiff_t w = roi.width, rowLen = w + 2 * margin;
    const int stride = strideOf(layout);
    const Quantiser<P> c(s);
    float* A = rows + margin;
    float* B = fs ? nullptr : rows + rowLen + margin;
    for (int ch = 0; ch < channelsOf(layout); ++ch) {
        std::fill(rows, rows + (fs ? 1 : 2) * rowLen, 0.0f);
        for (std::ptrdiff_t y = 0; y < roi.height; y += bandRows) {
            const int n = static_cast<int>(std::min<std::ptrdiff_t>(bandRows, roi.height - y));
            rowsReduceBitsDiffusion<P, K, noisy>(pSrc + ch, srcStep, pDst + ch, dstStep, y, n, w, stride, A, B, c, t);
        }
    }
}

template <class P, bool noisy>
void byKernel(const typename P::Src* pSrc, std::ptrdiff_t srcStep, typename P::Dst* pDst, std::ptrdiff_t dstStep,
              VztiRegionSize roi, Layout layout, int ditherType, float* rows, const Scale& s,
              const Threshold<noisy>& t) {
    if (ditherType == vztDitherFloydSteinberg)
        passes<P, Kernel::floydSteinberg>(pSrc, srcStep, pDst, dstStep, roi, layout, rows, s, t);
    else if (ditherType == vztDitherStucki)
        passes<P, Kernel::stucki>(pSrc, srcStep, pDst, dstStep, roi, layout, rows, s, t);
    else
        passes<P, Kernel::jarvisJudiceNinke>(pSrc, srcStep, pDst, dstStep, roi, layout, rows, s, t);
}

}  // namespace

template <class P>
VztStatus roiReduceBitsDiffusion(const typename P::Src* pSrc, std::ptrdiff_t srcStep, typename P::Dst* pDst,
                                 std::ptrdiff_t dstStep, VztiRegionSize roi, int L1, int noise, Layout layout,
                                 int ditherType, Vzt8u* pBuffer) {
    if (pBuffer == nullptr) return vztStatusNullPointer;
    std::uint8_t* base = alignedBase(pBuffer);
    const Scale s = workingScale<P>(L1);
    if (noise == 0) {
        const Threshold<false> t{NoiseTables{}, _mm_set_ss(0.5f * s.step)};
        byKernel<P>(pSrc, srcStep, pDst, dstStep, roi, layout, ditherType, reinterpret_cast<float*>(base), s, t);
    } else {
        const Threshold<true> t{buildNoiseTables(base, static_cast<float>(50 - noise) * s.step / 100.0f,
                                                 static_cast<float>(50 + noise) * s.step / 100.0f),
                                _mm_setzero_ps()};
        byKernel<P>(pSrc, srcStep, pDst, dstStep, roi, layout, ditherType,
                    reinterpret_cast<float*>(base + noiseErrorRowsOffset), s, t);
    }
    return vztStatusOk;
}

#define VZT_INSTANTIATE(P)                                                                                   \
    template VztStatus roiReduceBitsDiffusion<P>(const P::Src*, std::ptrdiff_t, P::Dst*, std::ptrdiff_t,     \
                                                 VztiRegionSize, int, int, Layout, int, Vzt8u*);
VZT_REDUCE_FOR_EACH_PAIR(VZT_INSTANTIATE)
#undef VZT_INSTANTIATE

}  // namespace vzt::reduce
