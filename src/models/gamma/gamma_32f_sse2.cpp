// The forward float row of the packed and planar forms, four samples at a
// time. Every lane does the scalar kernel's operations in its order; the
// power comes from Pow045::decided, which equals pow_32f on the lanes it
// decides.
#include <emmintrin.h>

#include "models/gamma/gamma_32f.h"
#include "models/gamma/pow_sse2.h"

namespace vzt::models::gamma {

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

}  // namespace

template <FwdNorm N>
void rowGammaFwd_32f_sse2(const float* s, float* d, std::ptrdiff_t n, const Range& r) {
    if ((_mm_getcsr() & 0x6000) != 0) return rowGammaFwd_32f<N>(s, d, n, r);
    // Every constant in a register: the stores to d could otherwise be
    // taken to change them.
    const __m128 rmin = _mm_set1_ps(r.min), range = _mm_set1_ps(r.d), recip = _mm_set1_ps(r.recip);
    const __m128d recipD = _mm_set1_pd(r.recipD);
    const __m128 brk = _mm_set1_ps(kFwdBreak), slope = _mm_set1_ps(kFwdSlope), gain = _mm_set1_ps(kFwdGain),
                 offset = _mm_set1_ps(kFwdOffset);
    const Pow045 power;
    std::ptrdiff_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 t = _mm_sub_ps(_mm_loadu_ps(s + i), rmin);
        const __m128 nv = normalise<N>(t, recip, recipD);
        const __m128 linear = _mm_cmplt_ps(nv, brk);
        const __m128 lin = _mm_add_ps(_mm_mul_ps(slope, t), rmin);
        const int linearLanes = _mm_movemask_ps(linear);
        __m128 out = lin;
        if (linearLanes != 0xF) {
            __m128 p;
            const int undecided = power.decided(nv, &p) & ~linearLanes;
            if (undecided) {
                alignas(16) float pl[4], nl[4];
                _mm_store_ps(pl, p);
                _mm_store_ps(nl, nv);
                for (int k = 0; k < 4; ++k)
                    if (undecided & (1 << k)) pl[k] = powThunk_32f(nl[k], kFwdExp);
                p = _mm_load_ps(pl);
            }
            const __m128 pw = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_mul_ps(gain, p), offset), range), rmin);
            out = _mm_or_ps(_mm_and_ps(linear, lin), _mm_andnot_ps(linear, pw));
        }
        _mm_storeu_ps(d + i, out);
    }
    for (; i < n; ++i) numeric_detail::storeF(d + i, forwardSample<N>(numeric_detail::loadF(s + i), r));
}

template void rowGammaFwd_32f_sse2<FwdNorm::single>(const float*, float*, std::ptrdiff_t, const Range&);
template void rowGammaFwd_32f_sse2<FwdNorm::doubleRounded>(const float*, float*, std::ptrdiff_t, const Range&);

}  // namespace vzt::models::gamma
