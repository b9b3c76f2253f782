// The main path of the power with a constant exponent on four elements: the
// logarithm in two double lanes per pair of elements, the exponential in four
// float lanes, each lane doing the operations of powMainLog_32f and
// powMainExp_32f in their order.
#include <emmintrin.h>

#include <cstdint>

#include "models/numeric.h"
#include "models/numeric_detail.h"

namespace vzt::models {

using namespace numeric_detail;

namespace {

// The constants of the main path for one exponent, loaded once per run of
// groups.
struct MainPath {
    __m128d c, c3 = _mm_set1_pd(kC3), c2 = _mm_set1_pd(kC2), ln2 = _mm_set1_pd(kLn2), one = _mm_set1_pd(1.0),
               sixteenth = _mm_set1_pd(1.0 / 256), limit = _mm_set1_pd(powMainLimit), K = _mm_set1_pd(kK),
               S = _mm_set1_pd(kS), D = _mm_set1_pd(kD);

    explicit MainPath(double exponent) : c(_mm_set1_pd(exponent)) {}

    // Logarithm of two elements: u2 holds their bits in the low 32 of each
    // 64-bit lane, k and jd their exponent and table index, o0 and o1 the
    // byte offsets of their rows of powLogTable.
    __m128d logPair(__m128i u2, __m128d k, __m128d jd, std::uint32_t o0, std::uint32_t o1) const {
        const char* table = reinterpret_cast<const char*>(powLogTable);
        const __m128i frac = _mm_and_si128(u2, _mm_set1_epi64x(0x7FFFFF));
        const __m128d m =
            _mm_castsi128_pd(_mm_or_si128(_mm_slli_epi64(frac, 29), _mm_set1_epi64x(0x3FF0000000000000)));
        const __m128d e0 = _mm_loadu_pd(reinterpret_cast<const double*>(table + o0));
        const __m128d e1 = _mm_loadu_pd(reinterpret_cast<const double*>(table + o1));
        const __m128d ln = _mm_unpacklo_pd(e0, e1);
        const __m128d inv = _mm_unpackhi_pd(e0, e1);
        const __m128d base = _mm_add_pd(one, _mm_mul_pd(jd, sixteenth));
        const __m128d r = _mm_mul_pd(_mm_sub_pd(m, base), inv);
        __m128d p = _mm_add_pd(_mm_mul_pd(c3, r), c2);
        p = _mm_add_pd(_mm_mul_pd(_mm_mul_pd(p, r), r), r);
        const __m128d L = _mm_add_pd(p, _mm_add_pd(_mm_mul_pd(k, ln2), ln));
        return _mm_mul_pd(c, L);
    }

    __m128d belowLimit(__m128d y) const {
        return _mm_cmplt_pd(_mm_andnot_pd(_mm_set1_pd(-0.0), y), limit);
    }

    // The results of four elements; *taken tells whether the main path
    // takes them all (otherwise the lanes hold values of no meaning, every
    // table read still in bounds).
    __m128 lanes(const float* pSrc, bool* taken) const {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSrc));
        // Positive normal floats: 0x00800000 <= bits < 0x7F800000 (signed).
        const __m128i normal = _mm_and_si128(_mm_cmpgt_epi32(u, _mm_set1_epi32(0x007FFFFF)),
                                             _mm_cmplt_epi32(u, _mm_set1_epi32(0x7F800000)));

        const __m128i k32 = _mm_sub_epi32(_mm_srli_epi32(u, 23), _mm_set1_epi32(127));
        const __m128i j32 = _mm_srli_epi32(
            _mm_add_epi32(_mm_and_si128(_mm_srli_epi32(u, 14), _mm_set1_epi32(511)), _mm_set1_epi32(1)), 1);
        // Row offsets 16·j, two lanes at a time through a general register.
        const __m128i jo = _mm_slli_epi32(j32, 4);
        const auto o01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(jo));
        const auto o23 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(jo, jo)));
        const __m128i k32hi = _mm_shuffle_epi32(k32, _MM_SHUFFLE(3, 2, 3, 2));
        const __m128i j32hi = _mm_shuffle_epi32(j32, _MM_SHUFFLE(3, 2, 3, 2));
        const __m128i zero = _mm_setzero_si128();
        const __m128d y01 = logPair(_mm_unpacklo_epi32(u, zero), _mm_cvtepi32_pd(k32), _mm_cvtepi32_pd(j32),
                                    static_cast<std::uint32_t>(o01), static_cast<std::uint32_t>(o01 >> 32));
        const __m128d y23 = logPair(_mm_unpackhi_epi32(u, zero), _mm_cvtepi32_pd(k32hi), _mm_cvtepi32_pd(j32hi),
                                    static_cast<std::uint32_t>(o23), static_cast<std::uint32_t>(o23 >> 32));
        *taken = _mm_movemask_epi8(normal) == 0xFFFF &&
                 _mm_movemask_pd(_mm_and_pd(belowLimit(y01), belowLimit(y23))) == 3;

        // Exponential: t = y·K + S, N from the low 32 bits of t, z = y - (t - S)·D
        // rounded to single.
        const __m128d t01 = _mm_add_pd(_mm_mul_pd(y01, K), S);
        const __m128d t23 = _mm_add_pd(_mm_mul_pd(y23, K), S);
        const __m128i N =
            _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(t01), _mm_castpd_ps(t23), _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128d z01 = _mm_sub_pd(y01, _mm_mul_pd(_mm_sub_pd(t01, S), D));
        const __m128d z23 = _mm_sub_pd(y23, _mm_mul_pd(_mm_sub_pd(t23, S), D));
        const __m128 z = _mm_movelh_ps(_mm_cvtpd_ps(z01), _mm_cvtpd_ps(z23));

        // Byte offsets 8·(N & 127) of the {hi, lo} pairs.
        const __m128i io = _mm_slli_epi32(_mm_and_si128(N, _mm_set1_epi32(127)), 3);
        const auto i01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(io));
        const auto i23 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(io, io)));
        const auto pair = [](std::uint32_t o) {
            const char* table = reinterpret_cast<const char*>(powExp2Table_32f);
            return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + o)));
        };
        const __m128 p01 = _mm_unpacklo_ps(pair(static_cast<std::uint32_t>(i01)),
                                           pair(static_cast<std::uint32_t>(i01 >> 32)));  // hi0 hi1 lo0 lo1
        const __m128 p23 =
            _mm_unpacklo_ps(pair(static_cast<std::uint32_t>(i23)), pair(static_cast<std::uint32_t>(i23 >> 32)));
        const __m128 hi = _mm_movelh_ps(p01, p23);
        const __m128 lo = _mm_movehl_ps(p23, p01);
        const __m128 s = _mm_castsi128_ps(_mm_slli_epi32(_mm_add_epi32(_mm_srai_epi32(N, 7), _mm_set1_epi32(127)), 23));

        const __m128 uz = _mm_add_ps(lo, z);
        __m128 v = _mm_mul_ps(z, z);
        v = _mm_mul_ps(v, _mm_set1_ps(0.5f));
        v = _mm_add_ps(v, uz);
        v = _mm_mul_ps(v, hi);
        v = _mm_add_ps(v, hi);
        return _mm_mul_ps(v, s);
    }

    // Four elements; false, writing nothing, when the main path does not
    // take them all.
    bool group(const float* pSrc, float* pDst) const {
        bool taken = false;
        const __m128 v = lanes(pSrc, &taken);
        if (taken) _mm_storeu_ps(pDst, v);
        return taken;
    }
};

}  // namespace

bool powMainGroup_sse2(const float* pSrc, double c, float* pDst) { return MainPath(c).group(pSrc, pDst); }

int powMainGroups_sse2(const float* pSrc, double c, float* pDst, int n) {
    const MainPath path(c);
    int i = 0;
    // Two groups a step, so that their long chains overlap.
    for (; i + 8 <= n; i += 8) {
        bool first = false, second = false;
        const __m128 v0 = path.lanes(pSrc + i, &first), v1 = path.lanes(pSrc + i + 4, &second);
        if (!first) return i;
        _mm_storeu_ps(pDst + i, v0);
        if (!second) return i + 4;
        _mm_storeu_ps(pDst + i + 4, v1);
    }
    if (i < n && path.group(pSrc + i, pDst + i)) i += 4;
    return i;
}

}  // namespace vzt::models
