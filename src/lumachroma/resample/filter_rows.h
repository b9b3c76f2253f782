// Row kernels of the filtered 4:2:0 conversions and the chroma resampling.
//
// Every kernel has a scalar form; the ones that carry whole images have an
// SSE2 twin that handles 16 (or 8) outputs at a time and finishes the row with
// the scalar formula, so nothing past the row is read or written.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace vzt::resample {

using u8 = std::uint8_t;

inline u8 sat8(int v) { return static_cast<u8>(v < 0 ? 0 : v > 255 ? 255 : v); }

// --- vertical 4-tap interpolation (-1, 9, 9, -1)/16 ---------------------------

// dst[j] = sat((-a + 9·b + 9·c - d + 8) >> 4) for j < n, the sources read
// every Stride bytes (1 for a chroma plane, 2 for one component of pairs).
template <int Stride>
inline void rowInterp4Scalar(const u8* a, const u8* b, const u8* c, const u8* d, u8* dst, int from, int n) {
    for (int j = from; j < n; ++j) {
        const std::ptrdiff_t s = static_cast<std::ptrdiff_t>(j) * Stride;
        dst[j] = sat8((-a[s] + 9 * b[s] + 9 * c[s] - d[s] + 8) >> 4);
    }
}

// Eight samples of a source row as 16-bit lanes.
template <int Stride>
inline __m128i load8x16(const u8* p) {
    if constexpr (Stride == 1) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
    } else {
        return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi16(0xFF));
    }
}

// The sum fits 16 bits: -510 ≤ 9(b + c) - a - d + 8 ≤ 4598; the arithmetic
// shift floors and packus saturates to 0..255.
inline __m128i interp4x8(__m128i a, __m128i b, __m128i c, __m128i d) {
    const __m128i bc = _mm_add_epi16(b, c);
    __m128i s = _mm_add_epi16(_mm_slli_epi16(bc, 3), bc);
    s = _mm_sub_epi16(s, _mm_add_epi16(a, d));
    s = _mm_add_epi16(s, _mm_set1_epi16(8));
    return _mm_srai_epi16(s, 4);
}

// A vector of pairs reads one byte past its last sample of the second
// component, so with Stride 2 the vector loop stops one sample early.
template <int Stride>
constexpr int vectorEnd(int n) {
    return Stride == 2 ? n - 1 : n;
}

template <int Stride>
inline void rowInterp4(const u8* a, const u8* b, const u8* c, const u8* d, u8* dst, int n) {
    int j = 0;
    for (; j + 16 <= vectorEnd<Stride>(n); j += 16) {
        const std::ptrdiff_t s = static_cast<std::ptrdiff_t>(j) * Stride;
        constexpr int h = 8 * Stride;
        const __m128i lo = interp4x8(load8x16<Stride>(a + s), load8x16<Stride>(b + s), load8x16<Stride>(c + s),
                                     load8x16<Stride>(d + s));
        const __m128i hi = interp4x8(load8x16<Stride>(a + s + h), load8x16<Stride>(b + s + h),
                                     load8x16<Stride>(c + s + h), load8x16<Stride>(d + s + h));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j), _mm_packus_epi16(lo, hi));
    }
    rowInterp4Scalar<Stride>(a, b, c, d, dst, j, n);
}

// dst[j] = src[j·Stride] for j < n: a chroma plane row, or one component of
// a row of pairs.
template <int Stride>
inline void rowGatherScalar(const u8* src, u8* dst, int from, int n) {
    for (int j = from; j < n; ++j) dst[j] = src[static_cast<std::ptrdiff_t>(j) * Stride];
}

template <int Stride>
inline void rowGather(const u8* src, u8* dst, int n) {
    int j = 0;
    if constexpr (Stride == 2) {
        for (; j + 16 <= vectorEnd<2>(n); j += 16) {
            const __m128i lo = load8x16<2>(src + 2 * j);
            const __m128i hi = load8x16<2>(src + 2 * j + 16);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j), _mm_packus_epi16(lo, hi));
        }
    } else {
        for (; j + 16 <= n; j += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + j)));
    }
    rowGatherScalar<Stride>(src, dst, j, n);
}

// --- means of two samples -------------------------------------------------------

// dst[j·DstStride] = (a[j·SrcStride] + b[j·SrcStride] + Round) >> 1, saturated.
template <int SrcStride, int DstStride>
inline void rowMean2Scalar(const u8* a, const u8* b, u8* dst, int from, int n, int round) {
    for (int j = from; j < n; ++j) {
        const std::ptrdiff_t s = static_cast<std::ptrdiff_t>(j) * SrcStride;
        dst[static_cast<std::ptrdiff_t>(j) * DstStride] = sat8((a[s] + b[s] + round) >> 1);
    }
}

// 16 means into a plane row: floor and floor + 1 of the true mean, saturated.
template <int SrcStride>
inline void rowMean2(const u8* a, const u8* b, u8* dst, int n, int round) {
    int j = 0;
    const __m128i r = _mm_set1_epi16(static_cast<short>(round));
    for (; j + 16 <= vectorEnd<SrcStride>(n); j += 16) {
        const std::ptrdiff_t s = static_cast<std::ptrdiff_t>(j) * SrcStride;
        constexpr int h = 8 * SrcStride;
        const __m128i lo = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(load8x16<SrcStride>(a + s), load8x16<SrcStride>(b + s)), r), 1);
        const __m128i hi = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(load8x16<SrcStride>(a + s + h), load8x16<SrcStride>(b + s + h)), r), 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j), _mm_packus_epi16(lo, hi));
    }
    rowMean2Scalar<SrcStride, 1>(a, b, dst, j, n, round);
}

// --- vertical [1, 2, 1]/4 luma low-pass -----------------------------------------

// dst[x·DstStride] = sat((a[x] + 2·b[x] + c[x] + round) >> 2) for x < n.
template <int DstStride>
inline void rowLowpassScalar(const u8* a, const u8* b, const u8* c, u8* dst, int from, int n, int round) {
    for (int x = from; x < n; ++x)
        dst[static_cast<std::ptrdiff_t>(x) * DstStride] = sat8((a[x] + 2 * b[x] + c[x] + round) >> 2);
}

inline __m128i lowpass8(const u8* a, const u8* b, const u8* c, __m128i r) {
    const __m128i z = _mm_setzero_si128();
    const __m128i va = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)), z);
    const __m128i vb = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)), z);
    const __m128i vc = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(c)), z);
    const __m128i s = _mm_add_epi16(_mm_add_epi16(va, _mm_add_epi16(vb, vb)), _mm_add_epi16(vc, r));
    return _mm_srli_epi16(s, 2);
}

// Luma into a plane row.
inline void rowLowpass(const u8* a, const u8* b, const u8* c, u8* dst, int n, int round) {
    int x = 0;
    const __m128i r = _mm_set1_epi16(static_cast<short>(round));
    for (; x + 16 <= n; x += 16) {
        const __m128i lo = lowpass8(a + x, b + x, c + x, r);
        const __m128i hi = lowpass8(a + x + 8, b + x + 8, c + x + 8, r);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
    rowLowpassScalar<1>(a, b, c, dst, x, n, round);
}

// --- one packed 4:2:2 output row of the slice filter ----------------------------

// Luma of pixel x from rows a, b, c (low-pass with lumaRound) at byte 2x;
// each component of pair j, the mean of rows p and q with chromaRound, at
// byte 4j+1 (first byte of the source pair) and 4j+3 (second byte).
inline void rowSlicePackedScalar(const u8* a, const u8* b, const u8* c, int lumaRound, const u8* p, const u8* q,
                                 int chromaRound, u8* dst, int from, int pairs) {
    rowLowpassScalar<2>(a, b, c, dst, 2 * from, 2 * pairs, lumaRound);
    rowMean2Scalar<1, 2>(p, q, dst + 1, 2 * from, 2 * pairs, chromaRound);
}

// Eight pairs at a time: the sixteen luma bytes and the sixteen chroma bytes
// (still in source pair order) interleave straight into Y0 C0 Y1 C1 ...
inline void rowSlicePacked(const u8* a, const u8* b, const u8* c, int lumaRound, const u8* p, const u8* q,
                           int chromaRound, u8* dst, int pairs) {
    int j = 0;
    const __m128i rl = _mm_set1_epi16(static_cast<short>(lumaRound));
    const __m128i rc = _mm_set1_epi16(static_cast<short>(chromaRound));
    const __m128i z = _mm_setzero_si128();
    for (; j + 8 <= pairs; j += 8) {
        const std::ptrdiff_t x = 2 * static_cast<std::ptrdiff_t>(j);
        const __m128i y = _mm_packus_epi16(lowpass8(a + x, b + x, c + x, rl), lowpass8(a + x + 8, b + x + 8, c + x + 8, rl));
        const __m128i vp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        const __m128i vq = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + x));
        const __m128i lo = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(vp, z), _mm_unpacklo_epi8(vq, z)), rc), 1);
        const __m128i hi = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(vp, z), _mm_unpackhi_epi8(vq, z)), rc), 1);
        const __m128i ch = _mm_packus_epi16(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * x), _mm_unpacklo_epi8(y, ch));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * x + 16), _mm_unpackhi_epi8(y, ch));
    }
    rowSlicePackedScalar(a, b, c, lumaRound, p, q, chromaRound, dst, j, pairs);
}

}  // namespace vzt::resample
