// Gamma correction of float images: the row kernels and the twelve exports.
#include "models/gamma/gamma_32f.h"

#include <algorithm>
#include <cstddef>

#include "frame/checks.h"
#include "frame/rows.h"
#include "vzt_impl_decls.h"

namespace vzt::models::gamma {

using numeric_detail::loadF;
using numeric_detail::storeF;

template <FwdNorm N>
void rowGammaFwd_32f(const float* s, float* d, std::ptrdiff_t n, const Range& r) {
    for (std::ptrdiff_t i = 0; i < n; ++i) storeF(d + i, forwardSample<N>(loadF(s + i), r));
}

// 128 pixels at a time: channels 0..2 of each pixel gathered into the work
// array as power inputs, powered in place, then each output from its powered
// value and its own test. Form gives the exponent, the power input of t and
// the output of t and the powered value.
template <class Form>
void rowBlocksAC4(const float* s, float* d, std::ptrdiff_t width, const Range& r) {
    alignas(16) float work[kBlock];
    for (std::ptrdiff_t p0 = 0; p0 < width; p0 += kBlockPixels) {
        const int px = static_cast<int>(std::min<std::ptrdiff_t>(kBlockPixels, width - p0));
        const float* sb = s + 4 * p0;
        float* db = d + 4 * p0;
        for (int q = 0; q < px; ++q)
            for (int c = 0; c < 3; ++c) work[3 * q + c] = Form::input(loadF(sb + 4 * q + c) - r.min, r);
        powConstVector_32f(work, Form::exponent, work, 3 * px);
        for (int q = 0; q < px; ++q)
            for (int c = 0; c < 3; ++c)
                storeF(db + 4 * q + c, Form::output(loadF(sb + 4 * q + c) - r.min, work[3 * q + c], r));
    }
}

template <FwdNorm N>
void rowGammaFwd_32f_AC4(const float* s, float* d, std::ptrdiff_t width, const Range& r) {
    rowBlocksAC4<ForwardAC4<N>>(s, d, width, r);
}

// t = x - rangeMin into the destination row, then blocks of 384 values in
// place (t read back), then rangeMin added to the row. A rangeMin equal to
// zero makes both steps plain copies.
template <InvNorm N>
void rowGammaInv_32f(const float* s, float* d, std::ptrdiff_t n, const Range& r) {
    inParts(n, [&](std::ptrdiff_t o, int len) { subC_32f(s + o, r.min, d + o, len); });
    alignas(16) float work[kBlock];
    for (std::ptrdiff_t b = 0; b < n; b += kBlock) {
        const int len = static_cast<int>(std::min<std::ptrdiff_t>(kBlock, n - b));
        float* blk = d + b;
        for (int i = 0; i < len; ++i) work[i] = inverseNorm<N>(loadF(blk + i), r).input;
        powConstVector_32f(work, kInvExp, work, len);
        for (int i = 0; i < len; ++i) {
            const float t = loadF(blk + i);
            storeF(blk + i, inverseNorm<N>(t, r).linear ? kInvSlope * t : work[i] * r.d);
        }
    }
    inParts(n, [&](std::ptrdiff_t o, int len) { addC_32f(d + o, r.min, d + o, len); });
}

template <InvNorm N>
void rowGammaInv_32f_AC4(const float* s, float* d, std::ptrdiff_t width, const Range& r) {
    rowBlocksAC4<InverseAC4<N>>(s, d, width, r);
}

template void rowGammaFwd_32f<FwdNorm::single>(const float*, float*, std::ptrdiff_t, const Range&);
template void rowGammaFwd_32f<FwdNorm::doubleRounded>(const float*, float*, std::ptrdiff_t, const Range&);
template void rowGammaFwd_32f_AC4<FwdNorm::single>(const float*, float*, std::ptrdiff_t, const Range&);
template void rowGammaFwd_32f_AC4<FwdNorm::doubleTest>(const float*, float*, std::ptrdiff_t, const Range&);
template void rowGammaInv_32f<InvNorm::single>(const float*, float*, std::ptrdiff_t, const Range&);
template void rowGammaInv_32f<InvNorm::double_>(const float*, float*, std::ptrdiff_t, const Range&);
template void rowGammaInv_32f_AC4<InvNorm::double_>(const float*, float*, std::ptrdiff_t, const Range&);

namespace {

// The range check comes first of all: a difference that is not above zero,
// NaN included, is refused.
Checks checkRange(float d) { return check().fail(!(d > 0.0f), vztStatusBadRange); }

// Packed rows: Row(s, d, width, range) converts one row of width pixels.
template <auto Row>
VztStatus packed32f(const float* pSrc, int srcStep, float* pDst, int dstStep, VztiRegionSize roi, float rangeMin,
                    float rangeMax) {
    const float d = rangeWidth(rangeMin, rangeMax);
    return checkRange(d).notNull(pSrc, pDst).size(roi).steps(srcStep, dstStep).then([&] {
        const Range r = makeRange(rangeMin, d);
        for (std::ptrdiff_t y = 0; y < roi.height; ++y) Row(rowAt(pSrc, y, srcStep), rowAt(pDst, y, dstStep), roi.width, r);
        return vztStatusOk;
    });
}

// Three planes: plane 0 whole, then planes 1 and 2.
template <auto Row>
VztStatus planar32f(const float* const pSrc[3], int srcStep, float* const pDst[3], int dstStep, VztiRegionSize roi,
                    float rangeMin, float rangeMax) {
    const float d = rangeWidth(rangeMin, rangeMax);
    return checkRange(d).notNull(pSrc, pDst).planes(pSrc, 3).planes(pDst, 3).size(roi).steps(srcStep, dstStep).then([&] {
        const Range r = makeRange(rangeMin, d);
        for (int k = 0; k < 3; ++k)
            for (std::ptrdiff_t y = 0; y < roi.height; ++y)
                Row(rowAt(pSrc[k], y, srcStep), rowAt(pDst[k], y, dstStep), roi.width, r);
        return vztStatusOk;
    });
}

template <auto Row>
VztStatus inPlanes32f(float* const pSrcDst[3], int step, VztiRegionSize roi, float rangeMin, float rangeMax) {
    const float d = rangeWidth(rangeMin, rangeMax);
    return checkRange(d).planes(pSrcDst, 3).size(roi).steps(step).then([&] {
        const Range r = makeRange(rangeMin, d);
        for (int k = 0; k < 3; ++k)
            for (std::ptrdiff_t y = 0; y < roi.height; ++y) {
                float* row = rowAt(pSrcDst[k], y, step);
                Row(row, row, roi.width, r);
            }
        return vztStatusOk;
    });
}

// Row adapters: three-element pixels are 3 × width values.
template <FwdNorm N>
void fwdC3(const float* s, float* d, std::ptrdiff_t w, const Range& r) {
    rowGammaFwd_32f_sse2<N>(s, d, 3 * w, r);
}
template <InvNorm N>
void invC3(const float* s, float* d, std::ptrdiff_t w, const Range& r) {
    rowGammaInv_32f_sse2<N>(s, d, 3 * w, r);
}

}  // namespace

}  // namespace vzt::models::gamma

namespace vzt::impl {

using namespace models::gamma;

// The row kernel of each layout; in-place forms pass their one buffer as
// both sides.
#define VZT_GAMMA_32F(Dir, RowC3, RowAC4R, RowAC4IR, RowP3)                                                      \
    VztStatus vztiGamma##Dir##_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep,             \
                                       VztiRegionSize roi, Vzt32f rangeMin, Vzt32f rangeMax) {                 \
        return packed32f<RowC3>(pSrc, srcStep, pDst, dstStep, roi, rangeMin, rangeMax);                        \
    }                                                                                                          \
    VztStatus vztiGamma##Dir##_32f_C3IR(Vzt32f* pSrcDst, int srcDstStep, VztiRegionSize roi, Vzt32f rangeMin,  \
                                        Vzt32f rangeMax) {                                                     \
        return packed32f<RowC3>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roi, rangeMin, rangeMax);            \
    }                                                                                                          \
    VztStatus vztiGamma##Dir##_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep,            \
                                        VztiRegionSize roi, Vzt32f rangeMin, Vzt32f rangeMax) {                \
        return packed32f<RowAC4R>(pSrc, srcStep, pDst, dstStep, roi, rangeMin, rangeMax);                      \
    }                                                                                                          \
    VztStatus vztiGamma##Dir##_32f_AC4IR(Vzt32f* pSrcDst, int srcDstStep, VztiRegionSize roi, Vzt32f rangeMin, \
                                         Vzt32f rangeMax) {                                                    \
        return packed32f<RowAC4IR>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roi, rangeMin, rangeMax);         \
    }                                                                                                          \
    VztStatus vztiGamma##Dir##_32f_P3R(const Vzt32f* const pSrc[3], int srcStep, Vzt32f* const pDst[3],        \
                                       int dstStep, VztiRegionSize roi, Vzt32f rangeMin, Vzt32f rangeMax) {    \
        return planar32f<RowP3>(pSrc, srcStep, pDst, dstStep, roi, rangeMin, rangeMax);                        \
    }                                                                                                          \
    VztStatus vztiGamma##Dir##_32f_IP3R(Vzt32f* const pSrcDst[3], int srcDstStep, VztiRegionSize roi,          \
                                        Vzt32f rangeMin, Vzt32f rangeMax) {                                    \
        return inPlanes32f<RowP3>(pSrcDst, srcDstStep, roi, rangeMin, rangeMax);                               \
    }

// Forward: the packed forms and AC4R normalise in single precision, the
// planar forms round the double quotient, AC4IR tests the double one; the
// packed and planar forms power per sample, the AC4 forms by blocks.
VZT_GAMMA_32F(Fwd, fwdC3<FwdNorm::single>, rowGammaFwd_32f_AC4_sse2<FwdNorm::single>,
              rowGammaFwd_32f_AC4_sse2<FwdNorm::doubleTest>, rowGammaFwd_32f_sse2<FwdNorm::doubleRounded>)
// Inverse: all by blocks; the packed forms in single precision, the others
// from the double quotient.
VZT_GAMMA_32F(Inv, invC3<InvNorm::single>, rowGammaInv_32f_AC4<InvNorm::double_>,
              rowGammaInv_32f_AC4<InvNorm::double_>, rowGammaInv_32f_sse2<InvNorm::double_>)

#undef VZT_GAMMA_32F

}  // namespace vzt::impl
