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
// row is one long dependency chain. The rows of a band of up to eight rows
// are therefore walked together as a wavefront, one row per vector lane: at
// step s, row l of the band is at column s − l × lag, far enough behind the
// row above that the errors it reads there are already known. Each lane
// computes exactly the single-pixel formula from exactly the same neighbour
// errors, so the result is that of the row-by-row order.
//
// The errors of the band's rows live in a small ring indexed by step (lane l
// at step t holds the error of pixel (t − l × lag, y0 + l)); a row reads the
// row above from the ring one lane down. The rows above the band come from
// the error rows in the work buffer: A holds the band's last row above, B the
// one before it (two-row kernels). Each ring row carries, in front of its
// lanes, the A and B values that lanes 0 and 1 need, so every neighbour
// vector is one unaligned load. A and B are rewritten with the band's last
// two rows behind the wavefront, after their old values were read.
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

// The constants of a call; the 8u pair also tabulates the result of every
// level (its result depends on the level number alone), top result last.
template <class P>
struct Quantiser {
    __m128 step, inv, max, low;
    __m128i L1, topIndex;
    Scale s;
    Vzt8u byteOut[258];

    explicit Quantiser(const Scale& sc)
        : step(_mm_set1_ps(sc.step)),
          inv(_mm_set1_ps(sc.inv)),
          max(_mm_set1_ps(P::scaleMax)),
          low(_mm_set1_ps(P::scaleLow)),
          L1(_mm_set1_epi32(sc.L1)),
          topIndex(_mm_set1_epi32(sc.L1 + 1)),
          s(sc) {
        if constexpr (P::byteSrc) {
            for (int k = 0; k <= sc.L1; ++k) byteOut[k] = levelResult<P>(0.0f, k, sc);
            byteOut[sc.L1 + 1] = 255;
        }
    }
};

// Four lanes quantised at once; what a lane writes and passes on.
struct Quantised {
    __m128 e;        // error passed on (0 when clipped or inactive)
    __m128 qLevel;   // value of the chosen level, 0 when clipped
    __m128i level;   // number of the chosen level, 0 when clipped
    __m128i inside;  // d within the scale
    __m128i top;     // d at or above the full scale
};

template <class P, bool allActive = false>
inline Quantised quantise4(__m128 d, __m128 T, __m128 active, const __m128 step, const __m128 inv, const __m128 max,
                           const __m128 low, const __m128i L1) {
    const __m128i k = _mm_cvttps_epi32(_mm_mul_ps(d, inv));
    const __m128 q = _mm_mul_ps(_mm_cvtepi32_ps(k), step);
    const __m128 up = _mm_and_ps(_mm_cmpgt_ps(_mm_sub_ps(d, q), T), _mm_castsi128_ps(_mm_cmplt_epi32(k, L1)));
    // One level up is q + step (a single addition); otherwise q + 0 = q.
    const __m128 qLevel = _mm_add_ps(q, _mm_and_ps(up, step));
    // Within the scale: below the full scale and at or above the bottom clip
    // (false for NaN).
    __m128 inside = _mm_and_ps(_mm_cmplt_ps(d, max), _mm_cmpge_ps(d, low));
    __m128 top = _mm_cmpge_ps(d, max);
    if constexpr (!allActive) {
        inside = _mm_and_ps(active, inside);
        top = _mm_and_ps(active, top);
    }
    Quantised r;
    r.e = _mm_and_ps(inside, _mm_sub_ps(d, qLevel));
    r.qLevel = _mm_and_ps(inside, qLevel);
    r.level = _mm_and_si128(_mm_sub_epi32(k, _mm_castps_si128(up)), _mm_castps_si128(inside));
    r.inside = _mm_castps_si128(inside);
    r.top = _mm_castps_si128(top);
    return r;
}

// The wanted value of four lanes: the sample plus the gathered errors, in the
// kernel's grouping. above(j) and twoAbove(j) give the errors of the row
// above and the row two above at offset j from each lane's column; left1 and
// left2 those of the lane's own row at x − 1 and x − 2.
template <Kernel K, class Above, class TwoAbove>
inline __m128 wantedValue(__m128 value, const Above& above, const TwoAbove& twoAbove, __m128 left1, __m128 left2) {
    if constexpr (K == Kernel::floydSteinberg) {
        (void)twoAbove;
        (void)left2;
        const __m128 sum = _mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(3.0f), above(1)), _mm_mul_ps(_mm_set1_ps(5.0f), above(0))),
                       above(-1)),
            _mm_mul_ps(_mm_set1_ps(7.0f), left1));
        return _mm_add_ps(value, _mm_mul_ps(sum, _mm_set1_ps(0.0625f)));
    } else {
        constexpr WideWeights w = K == Kernel::stucki ? stuckiWeights : jjnWeights;
        const __m128 a =
            _mm_mul_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(twoAbove(-1), twoAbove(1)), above(-2)), above(2)),
                       _mm_set1_ps(w.w3));
        const __m128 b =
            _mm_mul_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(twoAbove(0), above(-1)), above(1)), left2), _mm_set1_ps(w.w5));
        const __m128 c = _mm_add_ps(_mm_mul_ps(_mm_add_ps(above(0), left1), _mm_set1_ps(w.w7)),
                                    _mm_add_ps(twoAbove(-2), twoAbove(2)));
        return _mm_add_ps(value, _mm_mul_ps(_mm_add_ps(a, _mm_add_ps(b, c)), _mm_set1_ps(w.n)));
    }
}

// Rows of a band run `lag` pixels behind the row above.
constexpr std::ptrdiff_t lag = 4;
constexpr int groups = 2;  // vectors of four rows
constexpr int bandRows = 4 * groups;
constexpr int ringRows = 16;  // steps kept: at least 2 × lag + 3

inline __m128 shiftUp1(__m128 lo, __m128 hi) {  // [lo3, hi0, hi1, hi2]
    return _mm_castsi128_ps(
        _mm_or_si128(_mm_srli_si128(_mm_castps_si128(lo), 12), _mm_slli_si128(_mm_castps_si128(hi), 4)));
}

template <class P, Kernel K, bool noisy>
struct Band {
    using S = typename P::Src;
    using D = typename P::Dst;
    static constexpr bool fs = K == Kernel::floydSteinberg;

    const S* src;  // row y0 of the band, its channel
    D* dst;
    std::ptrdiff_t srcStep, dstStep;  // in samples
    std::ptrdiff_t width;
    int n, stride;
    float* A;
    float* B;
    const Quantiser<P>& c;
    const NoiseTables& tables;
    __m128 half;
    std::ptrdiff_t y0;
    // Per step t, the band's errors as the rows below read them: `up` holds
    // lane l − 1 in lane l (lane 0: A[t + lag]), `up2` lane l − 2 in lane l
    // (lanes 0, 1: B[t + 2 × lag], A[t + lag]); two vectors each.
    alignas(16) float up[ringRows][bandRows];
    alignas(16) float up2[ringRows][bandRows];

    float at(const float* E, std::ptrdiff_t x) const { return (x >= 0 && x < width) ? E[x] : 0.0f; }

    // Stores step t's errors (four lanes a vector) in ring form.
    void keep(std::ptrdiff_t t, const __m128* e) {
        float* u = up[t & (ringRows - 1)];
        const __m128 a = _mm_set_ss(at(A, t + lag));
        _mm_store_ps(u, _mm_move_ss(_mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(e[0]), 4)), a));
        for (int g = 1; g < groups; ++g) _mm_store_ps(u + 4 * g, shiftUp1(e[g - 1], e[g]));
        if constexpr (!fs) {
            float* w = up2[t & (ringRows - 1)];
            const __m128 ba = _mm_unpacklo_ps(_mm_set_ss(at(B, t + 2 * lag)), a);  // [B, A, 0, 0]
            _mm_store_ps(w, _mm_movelh_ps(ba, e[0]));
            for (int g = 1; g < groups; ++g)
                _mm_store_ps(w + 4 * g, _mm_shuffle_ps(e[g - 1], e[g], _MM_SHUFFLE(1, 0, 3, 2)));
        }
    }
    __m128 above(std::ptrdiff_t s, int j, int g) const { return _mm_load_ps(up[(s - lag + j) & (ringRows - 1)] + 4 * g); }
    __m128 twoAbove(std::ptrdiff_t s, int j, int g) const {
        return _mm_load_ps(up2[(s - 2 * lag + j) & (ringRows - 1)] + 4 * g);
    }

    void run() {
        const __m128 zero[groups] = {};
        for (std::ptrdiff_t t = -(2 * lag + 2); t < 0; ++t) keep(t, zero);
        const __m128i widthV = _mm_set1_epi32(static_cast<int>(width));
        __m128i laneOn[groups], laneLag[groups];
        for (int g = 0; g < groups; ++g) {
            laneLag[g] = _mm_setr_epi32(int((4 * g) * lag), int((4 * g + 1) * lag), int((4 * g + 2) * lag),
                                        int((4 * g + 3) * lag));
            laneOn[g] = _mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_setr_epi32(4 * g, 4 * g + 1, 4 * g + 2, 4 * g + 3));
        }
        __m128 left1[groups] = {};  // E0[x − 1] of every lane
        __m128 left2[groups] = {};  // E0[x − 2]
        // All eight lanes inside the region from step 7 × lag to width − 1.
        const std::ptrdiff_t steps = width + (n - 1) * lag;
        const std::ptrdiff_t steadyFrom = n == bandRows ? std::min(steps, (bandRows - 1) * lag) : steps;
        const std::ptrdiff_t steadyTo = n == bandRows ? std::max(steadyFrom, width) : steps;
        for (std::ptrdiff_t s0 = 0; s0 < steps; s0 += chunk) {
            const std::ptrdiff_t s1 = std::min(steps, s0 + chunk);
            std::ptrdiff_t s = s0;
            for (; s < std::min(s1, steadyFrom); ++s) step(s, widthV, laneOn, laneLag, left1, left2);
            if (s < std::min(s1, steadyTo)) {
                steadySteps(s, std::min(s1, steadyTo), left1, left2);
                s = std::min(s1, steadyTo);
            }
            for (; s < s1; ++s) step(s, widthV, laneOn, laneLag, left1, left2);
            flush(s0, s1);
        }
    }

    // The working-scale values of the eight samples p[0], p[d], .., p[7d] in v:
    // integer samples gathered into 16-bit lanes (16s offset by 32768), then
    // converted four at a time, which gives the same values as converting
    // them one by one.
    static void gather8(const S* p, std::ptrdiff_t d, __m128* v) {
        if constexpr (P::floatSrc) {
            float f[8];
            for (int l = 0; l < 8; ++l, p += d) f[l] = P::value(*p);
            v[0] = _mm_setr_ps(f[0], f[1], f[2], f[3]);
            v[1] = _mm_setr_ps(f[4], f[5], f[6], f[7]);
        } else {
            const int flip = std::is_same_v<S, std::int16_t> ? 0x8000 : 0;
            __m128i w = _mm_cvtsi32_si128((static_cast<int>(p[0]) ^ flip) & 0xFFFF);
            w = _mm_insert_epi16(w, static_cast<int>(p[d]) ^ flip, 1);
            w = _mm_insert_epi16(w, static_cast<int>(p[2 * d]) ^ flip, 2);
            w = _mm_insert_epi16(w, static_cast<int>(p[3 * d]) ^ flip, 3);
            w = _mm_insert_epi16(w, static_cast<int>(p[4 * d]) ^ flip, 4);
            w = _mm_insert_epi16(w, static_cast<int>(p[5 * d]) ^ flip, 5);
            w = _mm_insert_epi16(w, static_cast<int>(p[6 * d]) ^ flip, 6);
            w = _mm_insert_epi16(w, static_cast<int>(p[7 * d]) ^ flip, 7);
            const __m128i zero = _mm_setzero_si128();
            v[0] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(w, zero));
            v[1] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(w, zero));
        }
    }

    // Steps s0 .. s1 − 1 of a full band while every lane holds a pixel: the
    // same computation as step(), with the band's state in local variables
    // so that it stays in registers.
    void steadySteps(std::ptrdiff_t s0, std::ptrdiff_t s1, __m128* left1, __m128* left2) {
        static_assert(groups == 2);
        const __m128 step = c.step, inv = c.inv, mx = c.max, lo = c.low, half = this->half;
        const __m128i L1 = c.L1, topIndex = c.topIndex;
        const std::ptrdiff_t laneDelta = srcStep - lag * stride, strideL = stride;
        const S* p0 = src + s0 * stride;  // lane 0 at column s
        float* const a = A;
        float* const b = B;
        const NoiseTables tab = tables;
        const std::ptrdiff_t rowCounter0 = 2 * y0;
        __m128 l1[2] = {left1[0], left1[1]}, l2[2] = {left2[0], left2[1]};
        for (std::ptrdiff_t s = s0; s < s1; ++s, p0 += strideL) {
            __m128 v[2];
            gather8(p0, laneDelta, v);
            __m128 e[2];
            for (int g = 0; g < 2; ++g) {
                __m128 T = half;
                if constexpr (noisy) {
                    float t[4];
                    for (int i = 0; i < 4; ++i) {
                        const int l = 4 * g + i;
                        t[i] = tab.at(s - l * lag, rowCounter0 + 2 * l);
                    }
                    T = _mm_setr_ps(t[0], t[1], t[2], t[3]);
                }
                const __m128 value = v[g];
                const auto A1 = [&](int j) { return _mm_load_ps(up[(s - lag + j) & (ringRows - 1)] + 4 * g); };
                const auto A2 = [&](int j) { return _mm_load_ps(up2[(s - 2 * lag + j) & (ringRows - 1)] + 4 * g); };
                const __m128 d = wantedValue<K>(value, A1, A2, l1[g], l2[g]);
                const Quantised r = quantise4<P, true>(d, T, T, step, inv, mx, lo, L1);
                e[g] = r.e;
                stage(s, g, r, topIndex);
                l2[g] = l1[g];
                l1[g] = e[g];
            }
            keep(s, e);
            // Row y0 + 6 replaces B behind the wavefront, row y0 + 7 A.
            if constexpr (!fs) {
                _mm_store_ss(b + s - 6 * lag, _mm_shuffle_ps(e[1], e[1], _MM_SHUFFLE(2, 2, 2, 2)));
            }
            _mm_store_ss(a + s - 7 * lag, _mm_shuffle_ps(e[1], e[1], _MM_SHUFFLE(3, 3, 3, 3)));
        }
        left1[0] = l1[0];
        left1[1] = l1[1];
        left2[0] = l2[0];
        left2[1] = l2[1];
    }

    // Step s of the wavefront at the ends of a row and in bands of fewer
    // than eight rows: lanes outside the region read clamped samples and
    // produce nothing.
    void step(std::ptrdiff_t s, __m128i widthV, const __m128i* laneOn, const __m128i* laneLag, __m128* left1,
              __m128* left2) {
        const int used = (n + 3) / 4;
        __m128 e[groups] = {};
        for (int g = 0; g < used; ++g) {
            const __m128i x = _mm_sub_epi32(_mm_set1_epi32(static_cast<int>(s)), laneLag[g]);
            const __m128 active = _mm_castsi128_ps(_mm_and_si128(
                laneOn[g], _mm_andnot_si128(_mm_cmpgt_epi32(_mm_setzero_si128(), x), _mm_cmpgt_epi32(widthV, x))));
            float v[4], thr[4];
            for (int i = 0; i < 4; ++i) {
                const int l = 4 * g + i;
                const std::ptrdiff_t xl = std::clamp<std::ptrdiff_t>(s - l * lag, 0, width - 1);
                v[i] = P::value(src[std::min(l, n - 1) * srcStep + xl * stride]);
                if constexpr (noisy) thr[i] = tables.at(xl, 2 * (y0 + l));
            }
            __m128 T = half;
            if constexpr (noisy) T = _mm_setr_ps(thr[0], thr[1], thr[2], thr[3]);
            const __m128 d = wantedValue<K>(
                _mm_setr_ps(v[0], v[1], v[2], v[3]), [&](int j) { return above(s, j, g); },
                [&](int j) { return twoAbove(s, j, g); }, left1[g], left2[g]);
            const Quantised r = quantise4<P>(d, T, active, c.step, c.inv, c.max, c.low, c.L1);
            e[g] = r.e;
            left2[g] = left1[g];
            left1[g] = r.e;
            stage(s, g, r, c.topIndex);
        }
        keep(s, e);
        // The band's last two rows replace A and B behind the wavefront:
        // those columns of A and B have been read for the last time.
        alignas(16) float errs[bandRows];
        for (int g = 0; g < groups; ++g) _mm_store_ps(errs + 4 * g, e[g]);
        const std::ptrdiff_t xLast = s - (n - 1) * lag;
        if constexpr (!fs) {
            if (n == 1) {
                if (xLast >= 0 && xLast < width) B[xLast] = A[xLast];
            } else {
                const std::ptrdiff_t xPrev = xLast + lag;
                if (xPrev >= 0 && xPrev < width) B[xPrev] = errs[n - 2];
            }
        }
        if (xLast >= 0 && xLast < width) A[xLast] = errs[n - 1];
    }

    // Results are staged per step and written a chunk of steps at a time,
    // row by row: storing bytes straight from the wavefront would make the
    // compiler assume every store may change the band's state.
    static constexpr int chunk = 32;
    alignas(16) std::int32_t stagedLevel[chunk][bandRows];  // level, or L1 + 1 for the top result
    alignas(16) float stagedQ[chunk][bandRows];

    void stage(std::ptrdiff_t s, int g, const Quantised& r, __m128i topIndex) {
        const __m128i level = _mm_or_si128(r.level, _mm_and_si128(topIndex, r.top));
        _mm_store_si128(reinterpret_cast<__m128i*>(&stagedLevel[s & (chunk - 1)][4 * g]), level);
        if constexpr (!P::byteSrc) _mm_store_ps(&stagedQ[s & (chunk - 1)][4 * g], r.qLevel);
    }

    // Writes the staged results of steps s0 .. s1 − 1 (within one chunk, s0
    // a multiple of the chunk, so step s is staged at s − s0). Everything the
    // loop needs is in locals: a byte store could otherwise be taken to change
    // the band's fields.
    void flush(std::ptrdiff_t s0, std::ptrdiff_t s1) {
        const std::ptrdiff_t strideL = stride, w = width;
        const Vzt8u* const lut = c.byteOut;
        const Scale sc = c.s;
        for (int l = 0; l < n; ++l) {
            const std::ptrdiff_t x0 = std::max<std::ptrdiff_t>(s0 - l * lag, 0);
            const std::ptrdiff_t x1 = std::min<std::ptrdiff_t>(s1 - l * lag, w);
            if (x0 >= x1) continue;
            D* o = dst + l * dstStep + x0 * strideL;
            const std::ptrdiff_t t0 = x0 + l * lag - s0;
            const std::int32_t* level = &stagedLevel[t0][l];
            const float* q = &stagedQ[t0][l];
            for (std::ptrdiff_t i = x1 - x0; i > 0; --i, o += strideL, level += bandRows, q += bandRows) {
                if constexpr (P::byteSrc) {
                    *o = lut[*level];
                } else {
                    *o = *level > sc.L1 ? P::store(P::dstFull) : levelResult<P>(*q, *level, sc);
                }
            }
            // The lines the chunk after next reads and writes in this row,
            // fetched now: otherwise its scattered stores wait one by one for
            // their lines. A prefetch never faults, so the addresses may lie
            // past the row; they are formed as integers.
            const std::uintptr_t nextDst = reinterpret_cast<std::uintptr_t>(o) + chunk * strideL * sizeof(D);
            const std::uintptr_t nextSrc =
                reinterpret_cast<std::uintptr_t>(src + l * srcStep + x1 * strideL) + chunk * strideL * sizeof(S);
            for (std::uintptr_t b = 0; b < chunk * strideL * sizeof(D); b += 64)
                _mm_prefetch(reinterpret_cast<const char*>(nextDst + b), _MM_HINT_T0);
            for (std::uintptr_t b = 0; b < chunk * strideL * sizeof(S); b += 64)
                _mm_prefetch(reinterpret_cast<const char*>(nextSrc + b), _MM_HINT_T0);
        }
    }
};

// Threshold of the plain form (half a step) or the noise tables.
template <bool noisy>
struct Threshold {
    NoiseTables tables;
    __m128 half;
};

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
            Band<P, K, noisy> band{pSrc + ch + y * srcStep, pDst + ch + y * dstStep, srcStep, dstStep, w,
                                   static_cast<int>(std::min<std::ptrdiff_t>(bandRows, roi.height - y)),
                                   stride, A, B, c, t.tables, t.half, y, {}, {}, {}, {}};
            band.run();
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
        const Threshold<false> t{NoiseTables{}, _mm_set1_ps(0.5f * s.step)};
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
