// The forward float row of the packed and planar forms, eight samples a
// step (two groups of four, whose power chains overlap), then four, then one
// at a time. Every lane does the scalar kernel's operations in its order;
// the power comes from Pow045::power, which equals pow_32f on the lanes it
// decides.
#include <emmintrin.h>

#include <algorithm>

#include "models/gamma/gamma_32f.h"
#include "models/gamma/pow_sse2.h"

namespace vzt::models::gamma {

using numeric_detail::loadF;
using numeric_detail::storeF;

namespace {

template <FwdNorm N>
inline __m128 normalise(__m128 t, __m128 recip, __m128d rd) {
    if constexpr (N == FwdNorm::single) {
        return _mm_mul_ps(recip, t);
    } else {
        static_assert(N == FwdNorm::doubleRounded, "the packed and planar forms test the rounded value");
        const __m128d lo = _mm_mul_pd(_mm_cvtps_pd(t), rd);
        const __m128d hi = _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(t, t)), rd);
        return _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi));
    }
}

// p with the lanes named by mask (bit k for lane k) replaced by the scalar
// power of the same lanes of n. Kept out of line: it is rare.
[[gnu::noinline]] __m128 scalarPower(__m128 p, __m128 n, int mask) {
    alignas(16) float pl[4], nl[4];
    _mm_store_ps(pl, p);
    _mm_store_ps(nl, n);
    for (int k = 0; k < 4; ++k)
        if (mask & (1 << k)) pl[k] = powThunk_32f(nl[k], kFwdExp);
    return _mm_load_ps(pl);
}

}  // namespace

template <FwdNorm N>
void rowGammaFwd_32f_sse2(const float* s, float* d, std::ptrdiff_t n, const Range& r) {
    if ((_mm_getcsr() & 0x6000) != 0) return rowGammaFwd_32f<N>(s, d, n, r);
    const __m128 rmin = _mm_set1_ps(r.min), range = _mm_set1_ps(r.d), recip = _mm_set1_ps(r.recip);
    const __m128d recipD = _mm_set1_pd(r.recipD);
    const __m128 brk = _mm_set1_ps(kFwdBreak), slope = _mm_set1_ps(kFwdSlope), gain = _mm_set1_ps(kFwdGain),
                 offset = _mm_set1_ps(kFwdOffset);
    const Pow045 power;
    // G groups of four samples from s + i to d + i. A lane off the linear
    // segment is at least the break or NaN: normal, infinite or NaN, as the
    // vector power needs.
    const auto groups = [&]<int G>(std::ptrdiff_t i) {
        __m128 t[G] = {}, nv[G] = {}, linear[G] = {}, lin[G] = {};
        int linearLanes = 0;
        for (int g = 0; g < G; ++g) {
            t[g] = _mm_sub_ps(_mm_loadu_ps(s + i + 4 * g), rmin);
            nv[g] = normalise<N>(t[g], recip, recipD);
            linear[g] = _mm_cmplt_ps(nv[g], brk);
            // The linear segment of t, zero in the other lanes: 4.5·t of a
            // large sample there could overflow, which the scalar kernel
            // never computes (and an unmasked overflow would trap).
            lin[g] = _mm_add_ps(_mm_mul_ps(slope, _mm_and_ps(linear[g], t[g])), rmin);
            linearLanes |= _mm_movemask_ps(linear[g]) << 4 * g;
        }
        if (linearLanes == (1 << 4 * G) - 1) {
            for (int g = 0; g < G; ++g) _mm_storeu_ps(d + i + 4 * g, lin[g]);
            return;
        }
        __m128 p[G] = {};
        int undecided = 0;
        for (int g = 0; g < G; ++g) {
            int u = 0;
            p[g] = power.power(nv[g], &u);
            undecided |= u << 4 * g;
        }
        undecided &= ~linearLanes;
        if (undecided)
            for (int g = 0; g < G; ++g)
                if (const int m = (undecided >> 4 * g) & 0xF) p[g] = scalarPower(p[g], nv[g], m);
        for (int g = 0; g < G; ++g) {
            const __m128 pw = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_mul_ps(gain, p[g]), offset), range), rmin);
            _mm_storeu_ps(d + i + 4 * g, _mm_or_ps(_mm_and_ps(linear[g], lin[g]), _mm_andnot_ps(linear[g], pw)));
        }
    };
    std::ptrdiff_t i = 0;
    for (; i + 8 <= n; i += 8) groups.template operator()<2>(i);
    for (; i + 4 <= n; i += 4) groups.template operator()<1>(i);
    for (; i < n; ++i) numeric_detail::storeF(d + i, forwardSample<N>(numeric_detail::loadF(s + i), r));
}

template void rowGammaFwd_32f_sse2<FwdNorm::single>(const float*, float*, std::ptrdiff_t, const Range&);
template void rowGammaFwd_32f_sse2<FwdNorm::doubleRounded>(const float*, float*, std::ptrdiff_t, const Range&);

// --- inverse rows ------------------------------------------------------------------

namespace {

// The constants of the inverse normalisation and output, in registers.
struct InvConsts {
    __m128 recip, range, offset = _mm_set1_ps(kInvOffset), gain = _mm_set1_ps(kInvGain),
                         brk = _mm_set1_ps(kInvBreak), slope = _mm_set1_ps(kInvSlope);
    __m128d recipD, offsetD = _mm_set1_pd(static_cast<double>(kInvOffset)),
                    gainD = _mm_set1_pd(static_cast<double>(kInvGain)),
                    brkD = _mm_set1_pd(static_cast<double>(kInvBreak));
    explicit InvConsts(const Range& r)
        : recip(_mm_set1_ps(r.recip)), range(_mm_set1_ps(r.d)), recipD(_mm_set1_pd(r.recipD)) {}
};

// inverseNorm<N> on four lanes: the power inputs, and the linear mask in
// *linear.
template <InvNorm N>
inline __m128 inverseLanes(__m128 t, const InvConsts& k, __m128* linear) {
    if constexpr (N == InvNorm::single) {
        const __m128 n = _mm_mul_ps(k.recip, t);
        *linear = _mm_cmplt_ps(n, k.brk);
        return _mm_mul_ps(_mm_add_ps(n, k.offset), k.gain);
    } else {
        const __m128d lo = _mm_mul_pd(_mm_cvtps_pd(t), k.recipD);
        const __m128d hi = _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(t, t)), k.recipD);
        *linear = _mm_shuffle_ps(_mm_castpd_ps(_mm_cmplt_pd(lo, k.brkD)), _mm_castpd_ps(_mm_cmplt_pd(hi, k.brkD)),
                                 _MM_SHUFFLE(2, 0, 2, 0));
        return _mm_movelh_ps(_mm_cvtpd_ps(_mm_mul_pd(_mm_add_pd(lo, k.offsetD), k.gainD)),
                             _mm_cvtpd_ps(_mm_mul_pd(_mm_add_pd(hi, k.offsetD), k.gainD)));
    }
}

}  // namespace

// As rowGammaInv_32f, the loops around the vector power four values a step.
template <InvNorm N>
void rowGammaInv_32f_sse2(const float* s, float* d, std::ptrdiff_t n, const Range& r) {
    inParts(n, [&](std::ptrdiff_t o, int len) { subC_32f(s + o, r.min, d + o, len); });
    const InvConsts k(r);
    alignas(16) float work[kBlock];
    for (std::ptrdiff_t b = 0; b < n; b += kBlock) {
        const int len = static_cast<int>(std::min<std::ptrdiff_t>(kBlock, n - b));
        float* blk = d + b;
        int i = 0;
        for (__m128 linear = _mm_setzero_ps(); i + 4 <= len; i += 4)
            _mm_store_ps(work + i, inverseLanes<N>(_mm_loadu_ps(blk + i), k, &linear));
        for (; i < len; ++i) work[i] = inverseNorm<N>(loadF(blk + i), r).input;
        powConstVector_32f(work, kInvExp, work, len);
        for (i = 0; i + 4 <= len; i += 4) {
            const __m128 t = _mm_loadu_ps(blk + i);
            __m128 linear = _mm_setzero_ps();
            inverseLanes<N>(t, k, &linear);
            const __m128 lin = _mm_mul_ps(k.slope, t), pw = _mm_mul_ps(_mm_load_ps(work + i), k.range);
            _mm_storeu_ps(blk + i, _mm_or_ps(_mm_and_ps(linear, lin), _mm_andnot_ps(linear, pw)));
        }
        for (; i < len; ++i) {
            const float t = loadF(blk + i);
            storeF(blk + i, inverseNorm<N>(t, r).linear ? kInvSlope * t : work[i] * r.d);
        }
    }
    inParts(n, [&](std::ptrdiff_t o, int len) { addC_32f(d + o, r.min, d + o, len); });
}

template void rowGammaInv_32f_sse2<InvNorm::single>(const float*, float*, std::ptrdiff_t, const Range&);
template void rowGammaInv_32f_sse2<InvNorm::double_>(const float*, float*, std::ptrdiff_t, const Range&);

// --- four-element rows -------------------------------------------------------------

namespace {

// Elements 0..2 of four pixels a0..a3 as three vectors in their order.
inline void gatherPixels(__m128 a0, __m128 a1, __m128 a2, __m128 a3, __m128 v[3]) {
    v[0] = _mm_shuffle_ps(a0, _mm_shuffle_ps(a0, a1, _MM_SHUFFLE(0, 0, 2, 2)), _MM_SHUFFLE(2, 0, 1, 0));
    v[1] = _mm_shuffle_ps(a1, a2, _MM_SHUFFLE(1, 0, 2, 1));
    v[2] = _mm_shuffle_ps(_mm_shuffle_ps(a2, a3, _MM_SHUFFLE(0, 0, 2, 2)), a3, _MM_SHUFFLE(2, 1, 2, 0));
}

// Elements 0..2 of one pixel from the low three lanes of p; element 3 is
// not written.
inline void storeThree(float* d, __m128 p) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_castps_si128(p));
    storeF(d + 2, _mm_cvtss_f32(_mm_movehl_ps(p, p)));  // rows need not be aligned
}

// The twelve values of v back into elements 0..2 of four pixels.
inline void scatterPixels(float* d, const __m128 v[3]) {
    storeThree(d, v[0]);
    storeThree(d + 4, _mm_shuffle_ps(_mm_shuffle_ps(v[0], v[1], _MM_SHUFFLE(0, 0, 3, 3)), v[1], _MM_SHUFFLE(2, 1, 2, 0)));
    storeThree(d + 8, _mm_shuffle_ps(v[1], v[2], _MM_SHUFFLE(1, 0, 3, 2)));
    storeThree(d + 12, _mm_shuffle_ps(v[2], v[2], _MM_SHUFFLE(3, 3, 2, 1)));
}

// Four lanes of ForwardAC4<N> and InverseAC4<N>: input gives the power
// inputs of t and the linear mask, output the results.
template <FwdNorm N>
struct ForwardLanes {
    using Scalar = ForwardAC4<N>;
    __m128 rmin, range, recip, brk = _mm_set1_ps(kFwdBreak), slope = _mm_set1_ps(kFwdSlope),
                               gain = _mm_set1_ps(kFwdGain), offset = _mm_set1_ps(kFwdOffset);
    __m128d recipD, brkD = _mm_set1_pd(static_cast<double>(kFwdBreak));
    explicit ForwardLanes(const Range& r)
        : rmin(_mm_set1_ps(r.min)), range(_mm_set1_ps(r.d)), recip(_mm_set1_ps(r.recip)), recipD(_mm_set1_pd(r.recipD)) {}
    __m128 input(__m128 t, __m128* linear) const {
        if constexpr (N == FwdNorm::single) {
            const __m128 n = _mm_mul_ps(recip, t);
            *linear = _mm_cmplt_ps(n, brk);
            return n;
        } else {
            static_assert(N == FwdNorm::doubleTest, "the four-element forms test the unrounded double");
            const __m128d lo = _mm_mul_pd(_mm_cvtps_pd(t), recipD);
            const __m128d hi = _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(t, t)), recipD);
            *linear = _mm_shuffle_ps(_mm_castpd_ps(_mm_cmplt_pd(lo, brkD)), _mm_castpd_ps(_mm_cmplt_pd(hi, brkD)),
                                     _MM_SHUFFLE(2, 0, 2, 0));
            return _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi));
        }
    }
    __m128 output(__m128 t, __m128 p, __m128 linear) const {
        // t masked to the linear lanes, as in the packed row.
        const __m128 lin = _mm_add_ps(_mm_mul_ps(slope, _mm_and_ps(linear, t)), rmin);
        const __m128 pw = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_mul_ps(gain, p), offset), range), rmin);
        return _mm_or_ps(_mm_and_ps(linear, lin), _mm_andnot_ps(linear, pw));
    }
};

template <InvNorm N>
struct InverseLanes {
    using Scalar = InverseAC4<N>;
    InvConsts k;
    __m128 rmin;
    explicit InverseLanes(const Range& r) : k(r), rmin(_mm_set1_ps(r.min)) {}
    __m128 input(__m128 t, __m128* linear) const { return inverseLanes<N>(t, k, linear); }
    __m128 output(__m128 t, __m128 p, __m128 linear) const {
        const __m128 lin = _mm_add_ps(_mm_mul_ps(k.slope, t), rmin);
        const __m128 pw = _mm_add_ps(_mm_mul_ps(p, k.range), rmin);
        return _mm_or_ps(_mm_and_ps(linear, lin), _mm_andnot_ps(linear, pw));
    }
};

// As rowBlocksAC4: blocks of 128 pixels, four pixels a step, the rest of a
// block one value at a time.
template <class Lanes>
void rowBlocksAC4_sse2(const float* s, float* d, std::ptrdiff_t width, const Range& r) {
    using Form = typename Lanes::Scalar;
    const Lanes lanes(r);
    const __m128 rmin = _mm_set1_ps(r.min);
    // t = x - rangeMin of elements 0..2 of four pixels.
    const auto load = [&](const float* p, __m128 t[3]) {
        gatherPixels(_mm_loadu_ps(p), _mm_loadu_ps(p + 4), _mm_loadu_ps(p + 8), _mm_loadu_ps(p + 12), t);
        for (int k = 0; k < 3; ++k) t[k] = _mm_sub_ps(t[k], rmin);
    };
    alignas(16) float work[kBlock];
    for (std::ptrdiff_t p0 = 0; p0 < width; p0 += kBlockPixels) {
        const int px = static_cast<int>(std::min<std::ptrdiff_t>(kBlockPixels, width - p0));
        const float* sb = s + 4 * p0;
        float* db = d + 4 * p0;
        const int grouped = px - px % 4;
        for (int q = 0; q < grouped; q += 4) {
            __m128 t[3] = {}, linear = _mm_setzero_ps();
            load(sb + 4 * q, t);
            for (int k = 0; k < 3; ++k) _mm_store_ps(work + 3 * q + 4 * k, lanes.input(t[k], &linear));
        }
        for (int q = grouped; q < px; ++q)
            for (int c = 0; c < 3; ++c) work[3 * q + c] = Form::input(loadF(sb + 4 * q + c) - r.min, r);
        powConstVector_32f(work, Form::exponent, work, 3 * px);
        for (int q = 0; q < grouped; q += 4) {
            __m128 t[3] = {}, out[3] = {};
            load(sb + 4 * q, t);
            for (int k = 0; k < 3; ++k) {
                __m128 linear = _mm_setzero_ps();
                lanes.input(t[k], &linear);
                out[k] = lanes.output(t[k], _mm_load_ps(work + 3 * q + 4 * k), linear);
            }
            scatterPixels(db + 4 * q, out);
        }
        for (int q = grouped; q < px; ++q)
            for (int c = 0; c < 3; ++c)
                storeF(db + 4 * q + c, Form::output(loadF(sb + 4 * q + c) - r.min, work[3 * q + c], r));
    }
}

}  // namespace

template <FwdNorm N>
void rowGammaFwd_32f_AC4_sse2(const float* s, float* d, std::ptrdiff_t width, const Range& r) {
    rowBlocksAC4_sse2<ForwardLanes<N>>(s, d, width, r);
}

template <InvNorm N>
void rowGammaInv_32f_AC4_sse2(const float* s, float* d, std::ptrdiff_t width, const Range& r) {
    rowBlocksAC4_sse2<InverseLanes<N>>(s, d, width, r);
}

template void rowGammaFwd_32f_AC4_sse2<FwdNorm::single>(const float*, float*, std::ptrdiff_t, const Range&);
template void rowGammaFwd_32f_AC4_sse2<FwdNorm::doubleTest>(const float*, float*, std::ptrdiff_t, const Range&);
template void rowGammaInv_32f_AC4_sse2<InvNorm::double_>(const float*, float*, std::ptrdiff_t, const Range&);

}  // namespace vzt::models::gamma
