// Chroma resampling of three-plane YCbCr between 4:2:0, 4:1:1 and 1620
// (chroma subsampled four times both ways). Luma is copied whole; where the
// chroma grid becomes finer new samples are repeated or means of neighbours,
// where it becomes coarser samples are dropped without averaging. The region
// is a whole number of sampling units, so there is no remainder.
#include <cstddef>
#include <cstring>

#include "frame/checks.h"
#include "frame/rows.h"
#include "lumachroma/resample/filter_rows.h"
#include "lumachroma/resample/resample.h"
#include "vzt_impl_decls.h"

namespace vzt::resample {

VztStatus copyPlane_8u(const u8* pSrc, int srcStep, u8* pDst, int dstStep, VztiRegionSize roi) {
    return check().notNull(pSrc, pDst).size(roi).then([&] {
        for (int y = 0; y < roi.height; ++y)
            std::memcpy(rowAt(pDst, y, dstStep), rowAt(pSrc, y, srcStep), static_cast<std::size_t>(roi.width));
        return vztStatusOk;
    });
}

// One 4:2:0 chroma row pair from 1620 source rows s0 (row i) and s1 (row i + 1,
// or s0 again on the last row). Interior: the Cb plane rounds its means
// (Round 1), the Cr plane truncates (Round 0); the last column repeats.
void rowPair1620To420(const u8* s0, const u8* s1, bool lastRow, u8* d0, u8* d1, int W, int round) {
    const int half = round;       // addend of two-sample means
    const int quarter = 2 * round;  // addend of four-sample means
    if (lastRow) {
        for (int k = 0; k < W - 1; ++k) {
            d0[2 * k] = s0[k];
            d0[2 * k + 1] = static_cast<u8>((s0[k] + s0[k + 1]) >> 1);
            d1[2 * k] = d1[2 * k + 1] = s0[k];
        }
        d0[2 * W - 2] = d0[2 * W - 1] = d1[2 * W - 2] = d1[2 * W - 1] = s0[W - 1];
        return;
    }
    int k = 0;
    // Sixteen source columns at a time: horizontal neighbours of the 16-bit
    // lanes come from the row shifted by one byte (the load stays inside the
    // row because column k + 16 < W exists).
    const __m128i z = _mm_setzero_si128();
    const __m128i r1 = _mm_set1_epi16(static_cast<short>(half));
    const __m128i r2 = _mm_set1_epi16(static_cast<short>(quarter));
    for (; k + 17 <= W; k += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s0 + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s0 + k + 1));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + k));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + k + 1));
        __m128i h[2], v[2], q[2];
        for (int part = 0; part < 2; ++part) {
            const __m128i al = part ? _mm_unpackhi_epi8(a, z) : _mm_unpacklo_epi8(a, z);
            const __m128i bl = part ? _mm_unpackhi_epi8(b, z) : _mm_unpacklo_epi8(b, z);
            const __m128i cl = part ? _mm_unpackhi_epi8(c, z) : _mm_unpacklo_epi8(c, z);
            const __m128i dl = part ? _mm_unpackhi_epi8(d, z) : _mm_unpacklo_epi8(d, z);
            h[part] = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(al, bl), r1), 1);
            v[part] = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(al, cl), r1), 1);
            q[part] = _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_add_epi16(al, bl), _mm_add_epi16(cl, dl)), r2), 2);
        }
        const __m128i hs = _mm_packus_epi16(h[0], h[1]);
        const __m128i vs = _mm_packus_epi16(v[0], v[1]);
        const __m128i qs = _mm_packus_epi16(q[0], q[1]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d0 + 2 * k), _mm_unpacklo_epi8(a, hs));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d0 + 2 * k + 16), _mm_unpackhi_epi8(a, hs));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d1 + 2 * k), _mm_unpacklo_epi8(vs, qs));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d1 + 2 * k + 16), _mm_unpackhi_epi8(vs, qs));
    }
    rowPair1620To420Scalar(s0, s1, d0, d1, k, W, round);
}

void rowPair1620To420Scalar(const u8* s0, const u8* s1, u8* d0, u8* d1, int from, int W, int round) {
    for (int k = from; k < W - 1; ++k) {
        d0[2 * k] = s0[k];
        d0[2 * k + 1] = static_cast<u8>((s0[k] + s0[k + 1] + round) >> 1);
        d1[2 * k] = static_cast<u8>((s0[k] + s1[k] + round) >> 1);
        d1[2 * k + 1] = static_cast<u8>((s0[k] + s0[k + 1] + s1[k] + s1[k + 1] + 2 * round) >> 2);
    }
    if (from <= W - 1) {
        d0[2 * W - 2] = d0[2 * W - 1] = s0[W - 1];
        d1[2 * W - 2] = d1[2 * W - 1] = static_cast<u8>((s0[W - 1] + s1[W - 1]) >> 1);
    }
}

// One 4:2:0 chroma row from an even 4:1:1 row: each sample, then the
// truncated mean with its right neighbour; the last pair repeats.
void row411To420(const u8* s, u8* d, int W) {
    int k = 0;
    const __m128i z = _mm_setzero_si128();
    for (; k + 17 <= W; k += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k + 1));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi8(a, z), _mm_unpacklo_epi8(b, z)), 1);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_unpackhi_epi8(a, z), _mm_unpackhi_epi8(b, z)), 1);
        const __m128i m = _mm_packus_epi16(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * k), _mm_unpacklo_epi8(a, m));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * k + 16), _mm_unpackhi_epi8(a, m));
    }
    row411To420Scalar(s, d, k, W);
}

void row411To420Scalar(const u8* s, u8* d, int from, int W) {
    for (int k = from; k < W - 1; ++k) {
        d[2 * k] = s[k];
        d[2 * k + 1] = static_cast<u8>((s[k] + s[k + 1]) >> 1);
    }
    if (from <= W - 1) d[2 * W - 2] = d[2 * W - 1] = s[W - 1];
}

// The even samples of a row.
void rowEvenSamples(const u8* s, u8* d, int n) {
    int k = 0;
    const __m128i lowBytes = _mm_set1_epi16(0xFF);
    for (; k + 16 <= n; k += 16) {
        // Source bytes 2k .. 2k + 31; the last one read is 2k + 31 ≤ 2n - 1.
        const __m128i lo = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * k)), lowBytes);
        const __m128i hi = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * k + 16)), lowBytes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_packus_epi16(lo, hi));
    }
    rowEvenSamplesScalar(s, d, k, n);
}

void rowEvenSamplesScalar(const u8* s, u8* d, int from, int n) {
    for (int k = from; k < n; ++k) d[k] = s[2 * k];
}

// The truncated mean of the even samples of two rows.
void rowEvenMean(const u8* a, const u8* b, u8* d, int n) {
    int k = 0;
    const __m128i lowBytes = _mm_set1_epi16(0xFF);
    for (; k + 16 <= n; k += 16) {
        auto even = [&](const u8* p) { return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lowBytes); };
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(even(a + 2 * k), even(b + 2 * k)), 1);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(even(a + 2 * k + 16), even(b + 2 * k + 16)), 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_packus_epi16(lo, hi));
    }
    rowEvenMeanScalar(a, b, d, k, n);
}

void rowEvenMeanScalar(const u8* a, const u8* b, u8* d, int from, int n) {
    for (int k = from; k < n; ++k) d[k] = static_cast<u8>((a[2 * k] + b[2 * k]) >> 1);
}

namespace {

enum class Resampling { from1620To420, from411To420, from420To1620, from420To411 };

void roiChroma(Resampling kind, const u8* s, std::ptrdiff_t ss, u8* d, std::ptrdiff_t ds, int w, int h, int round) {
    switch (kind) {
        case Resampling::from1620To420: {
            const int W = w / 4, H = h / 4;
            for (int i = 0; i < H; ++i) {
                const bool last = i == H - 1;
                rowPair1620To420(rowAt(s, i, ss), rowAt(s, last ? i : i + 1, ss), last, rowAt(d, 2 * i, ds),
                                 rowAt(d, 2 * i + 1, ds), W, round);
            }
            break;
        }
        case Resampling::from411To420:
            for (int m = 0; m < h / 2; ++m) row411To420(rowAt(s, 2 * m, ss), rowAt(d, m, ds), w / 4);
            break;
        case Resampling::from420To1620:
            for (int i = 0; i < h / 4; ++i) rowEvenSamples(rowAt(s, 2 * i, ss), rowAt(d, i, ds), w / 4);
            break;
        case Resampling::from420To411: {
            const int Hs = h / 2;
            for (int m = 0; m < Hs - 1; ++m) {
                rowEvenSamples(rowAt(s, m, ss), rowAt(d, 2 * m, ds), w / 4);
                rowEvenMean(rowAt(s, m, ss), rowAt(s, m + 1, ss), rowAt(d, 2 * m + 1, ds), w / 4);
            }
            rowEvenSamples(rowAt(s, Hs - 1, ss), rowAt(d, h - 2, ds), w / 4);
            rowEvenSamples(rowAt(s, Hs - 1, ss), rowAt(d, h - 1, ds), w / 4);
            break;
        }
    }
}

// The size rule: width a multiple of 4 (≥ 4); height a multiple of 4 (≥ 4),
// or for 4:2:0 to 4:1:1 even (≥ 2).
template <Resampling Kind>
VztStatus resample(const u8* const pSrc[3], const int srcStep[3], u8* const pDst[3], const int dstStep[3],
                   VztiRegionSize roi) {
    constexpr int heightUnit = Kind == Resampling::from420To411 ? 2 : 4;
    return check()
        .notNull(pSrc, srcStep, pDst, dstStep)
        .planes(pSrc, 3)
        .planes(pDst, 3)
        .size(roi, 4, heightUnit)
        .multiple(roi, 4, heightUnit)
        .then([&] {
            copyPlane_8u(pSrc[0], srcStep[0], pDst[0], dstStep[0], roi);
            // Only the Cb plane of 1620 to 4:2:0 rounds its interior means.
            for (int p = 1; p <= 2; ++p)
                roiChroma(Kind, pSrc[p], srcStep[p], pDst[p], dstStep[p], roi.width, roi.height,
                          Kind == Resampling::from1620To420 && p == 1 ? 1 : 0);
            return vztStatusOk;
        });
}

}  // namespace
}  // namespace vzt::resample

namespace vzt::impl {

using vzt::resample::Resampling;
using vzt::resample::resample;

VztStatus vztiYCbCr1620To420_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3],
                                    const int dstStep[3], VztiRegionSize regionSize) {
    return resample<Resampling::from1620To420>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiYCbCr411To420_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3],
                                   const int dstStep[3], VztiRegionSize regionSize) {
    return resample<Resampling::from411To420>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiYCbCr420To1620_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3],
                                    const int dstStep[3], VztiRegionSize regionSize) {
    return resample<Resampling::from420To1620>(pSrc, srcStep, pDst, dstStep, regionSize);
}
VztStatus vztiYCbCr420To411_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3],
                                   const int dstStep[3], VztiRegionSize regionSize) {
    return resample<Resampling::from420To411>(pSrc, srcStep, pDst, dstStep, regionSize);
}

}  // namespace vzt::impl
