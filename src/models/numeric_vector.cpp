// The vector routines on float arrays: the power with a constant exponent
// (main path four elements at a time, a general path per element), the
// subtraction and addition of a constant, and the copies.
#include <emmintrin.h>

#include <cstring>

#include "frame/fpstate.h"
#include "models/numeric.h"
#include "models/numeric_detail.h"
#include "vztkl.h"

namespace vzt::models {

using namespace numeric_detail;

// --- general path of the power ------------------------------------------------------

int integerKind_32f(float x) {
    const std::uint32_t e = (bitsOf(x) >> 23) & 0xFF;
    if (e < 127) return 0;   // |x| < 1
    if (e > 150) return 2;   // |x| >= 2^24: every such float is even
    const std::uint32_t m = (bitsOf(x) & 0x7FFFFF) | 0x800000;
    const std::uint32_t below = 150 - e;  // significand bits below the binary point
    if (m & ((1u << below) - 1)) return 0;
    return ((m >> below) & 1) ? 1 : 2;
}

void powConstErrorHook(int, int, const float*, const float*, float*, float*, const char*) {}

namespace {

// Special values of x^c in their order of precedence. Returns true with the
// result in *r when one applies; *error tells a pole or domain error.
bool powSpecial(float x, float c, float* r, bool* error) {
    const std::uint32_t ux = bitsOf(x), uc = bitsOf(c);
    const std::uint32_t ax = ux & 0x7FFFFFFF, ac = uc & 0x7FFFFFFF;
    const bool xNeg = (ux >> 31) != 0;
    const bool cPos = (uc >> 31) == 0;
    constexpr std::uint32_t infBits = 0x7F800000, signBit = 0x80000000;
    *error = false;
    if (ac == 0) return *r = 1.0f, true;
    if (ux == 0x3F800000) return *r = 1.0f, true;
    if (ux == 0xBF800000 && ac == infBits) return *r = 1.0f, true;
    if (ax > infBits) return *r = x, true;  // x NaN, returned as it is
    if (ac > infBits) return *r = c, true;  // c NaN
    if (ax == 0 || ax == infBits) {
        // Zero: c > 0 gives 0, c < 0 a pole (infinity); infinity the reverse.
        // The sign survives for a negative base and an odd integer exponent.
        const bool odd = xNeg && integerKind_32f(c) == 1;
        const bool big = (ax == infBits) == cPos;
        *r = floatFromBits((big ? infBits : 0u) | (odd ? signBit : 0u));
        *error = ax == 0 && !cPos;
        return true;
    }
    if (ac == infBits) {
        const bool small = ax < 0x3F800000;  // |x| < 1 (|x| = 1 is handled above)
        *r = floatFromBits(small == cPos ? 0u : infBits);
        return true;
    }
    if (xNeg && integerKind_32f(c) == 0) {
        *r = floatFromBits(0xFFC00000);  // the negative quiet NaN
        *error = true;
        return true;
    }
    return false;
}

}  // namespace

void powConstElement_32f(const float* pSrc, float c, float* pDst, int i, int* status) {
    const float x = loadF(pSrc + i);
    float special;
    bool error;
    if (powSpecial(x, c, &special, &error)) {
        storeF(pDst + i, special);
        if (error) {
            *status = vztStatusPowerDomain;
            powConstErrorHook(vztStatusPowerDomain, i, pSrc, pSrc, pDst, pDst, "powConstVector_32f");
        }
        return;
    }
    // A negative base has an integer exponent here: the power of |x|, negated
    // for an odd exponent.
    const bool negate = (bitsOf(x) >> 31) != 0 && integerKind_32f(c) == 1;
    const std::uint32_t ax = bitsOf(x) & 0x7FFFFFFF;
    double X = static_cast<double>(floatFromBits(ax));
    double f = 0.0;
    if (ax < 0x00800000) {  // subnormal: scale by e^23, take 23 off the logarithm
        X = X * kE23;
        f = 23.0;
    }
    const std::uint64_t ub = bitsOf(X);
    const int k = static_cast<int>((ub >> 52) & 0x7FF) - 1023;
    const int j = static_cast<int>(((ub >> 43) & 511) + 1) >> 1;
    const double m = doubleFromBits((ub & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    const double y = static_cast<double>(c) * (logOfSignificand(m, k, j) - f);
    float result;
    if ((y < 0 ? -y : y) >= kElementLimit) {
        result = y > 0 ? floatFromBits(0x7F800000u) : 0.0f;
        if (negate) result = -result;
    } else {
        const double t = y * kK + kS;
        const auto N = static_cast<std::int32_t>(static_cast<std::uint32_t>(bitsOf(t)));
        const double z = y - (t - kS) * kD;
        const double q = ((kE6 * z + kE2) * z) * z + z;
        const double T = doubleFromBits(static_cast<std::uint64_t>((N >> 7) + 1023) << 52 | powExp2Table_64f[N & 127]);
        double v = T + q * T;
        if (negate) v = -v;
        result = static_cast<float>(v);
    }
    storeF(pDst + i, result);
}

// --- main path, one element -----------------------------------------------------------

double powMainLog_32f(float x, double c) {
    const std::uint32_t u = bitsOf(x);
    const int k = static_cast<int>(u >> 23) - 127;
    const int j = static_cast<int>(((u >> 14) & 511) + 1) >> 1;
    const double m = doubleFromBits(static_cast<std::uint64_t>(u & 0x7FFFFF) << 29 | 0x3FF0000000000000ull);
    return c * logOfSignificand(m, k, j);
}

float powMainExp_32f(double y) {
    const double t = y * kK + kS;
    const auto N = static_cast<std::int32_t>(static_cast<std::uint32_t>(bitsOf(t)));
    const float z = static_cast<float>(y - (t - kS) * kD);
    const float hi = powExp2Table_32f[N & 127][0];
    const float lo = powExp2Table_32f[N & 127][1];
    const float s = floatFromBits(static_cast<std::uint32_t>((N >> 7) + 127) << 23);
    const float u = lo + z;
    float v = z * z;
    v = v * 0.5f;
    v = v + u;
    v = v * hi;
    v = v + hi;
    return v * s;
}

// --- the vector power ----------------------------------------------------------------

namespace {

bool positiveNormal(float x) {
    const std::uint32_t u = bitsOf(x);
    return u >= 0x00800000 && u < 0x7F800000;
}

// All elements: groups of four up to the last multiple of 8, then one at a
// time. Returns the status (0 or 19).
[[gnu::noinline]] int powConstAll(const float* pSrc, float c, float* pDst, int n) {
    if (bitsOf(c) == 0x40000000) {  // c = 2: plain squares
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            const __m128 x = _mm_loadu_ps(pSrc + i);
            _mm_storeu_ps(pDst + i, _mm_mul_ps(x, x));
        }
        for (; i < n; ++i) storeF(pDst + i, loadF(pSrc + i) * loadF(pSrc + i));
        return vztStatusOk;
    }
    const double C = c;
    int status = vztStatusOk;
    const int grouped = n - n % 8;
    int i = 0;
    while (i < grouped) {
        i += powMainGroups_sse2(pSrc + i, C, pDst + i, grouped - i);
        if (i == grouped) break;
        for (int e = i; e < i + 4; ++e) powConstElement_32f(pSrc, c, pDst, e, &status);
        i += 4;
    }
    for (; i < n; ++i) {
        const float x = loadF(pSrc + i);
        if (positiveNormal(x)) {
            const double y = powMainLog_32f(x, C);
            if ((y < 0 ? -y : y) < powMainLimit) {
                storeF(pDst + i, powMainExp_32f(y));
                continue;
            }
        }
        powConstElement_32f(pSrc, c, pDst, i, &status);
    }
    return status;
}

}  // namespace

int powConstVectorImpl_32f(const float* pSrc, float c, float* pDst, int n) {
    if (pDst == nullptr || pSrc == nullptr) return vztStatusNullPointer;
    if (n < 1) return vztStatusBadSize;
    // Every exception masked for the call. A register that had some unmasked
    // gets its entry value back (flags included); otherwise the flags raised
    // here, except the precision flag, are cleared. The legacy unit's flags
    // are cleared in both cases.
    constexpr std::uint32_t masks = 0x1F80, flagsButPrecision = 0x1F;
    const std::uint32_t entry = readVectorControl();
    const bool remask = (entry & masks) != masks;
    if (remask) loadVectorControl(entry | masks);
    const int status = powConstAll(pSrc, c, pDst, n);
    if (remask)
        loadVectorControl(entry);
    else
        loadVectorControl(readVectorControl() & ~flagsButPrecision);
    readAndClearFpuStatus();
    return status;
}

const PowConstFn powConstSlot = &powConstVectorImpl_32f;

int powConstVector_32f(const float* pSrc, float c, float* pDst, int n) { return powConstSlot(pSrc, c, pDst, n); }

// --- subtraction, addition and copies ---------------------------------------------------

namespace {

template <bool Add>
int addOrSubC(const float* pSrc, float c, float* pDst, int n) {
    if (pSrc == nullptr || pDst == nullptr) return vztStatusNullPointer;
    if (n < 1) return vztStatusBadSize;
    if (c == 0.0f) return copyVector_32f(pSrc, pDst, n);
    const __m128 vc = _mm_set1_ps(c);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 x = _mm_loadu_ps(pSrc + i);
        _mm_storeu_ps(pDst + i, Add ? _mm_add_ps(x, vc) : _mm_sub_ps(x, vc));
    }
    for (; i < n; ++i) storeF(pDst + i, Add ? loadF(pSrc + i) + c : loadF(pSrc + i) - c);
    return vztStatusOk;
}

}  // namespace

int subC_32f(const float* pSrc, float c, float* pDst, int n) { return addOrSubC<false>(pSrc, c, pDst, n); }
int addC_32f(const float* pSrc, float c, float* pDst, int n) { return addOrSubC<true>(pSrc, c, pDst, n); }

int copyVector_32f(const float* pSrc, float* pDst, int n) {
    if (pSrc == nullptr || pDst == nullptr) return vztStatusNullPointer;
    if (n < 1) return vztStatusBadSize;
    // copyBytes counts bytes in an int: long arrays go in parts.
    constexpr int part = 1 << 28;
    for (int i = 0; i < n; i += part) copyBytes(pSrc + i, pDst + i, 4 * (n - i < part ? n - i : part));
    return vztStatusOk;
}

void* copyBytes(const void* pSrc, void* pDst, int n) {
    const auto* s = static_cast<const std::uint8_t*>(pSrc);
    auto* d = static_cast<std::uint8_t*>(pDst);
    int i = 0;
    // Single bytes up to a 16-byte aligned destination, then 16 at a time.
    while (i < n && (reinterpret_cast<std::uintptr_t>(d + i) & 15) != 0) {
        d[i] = s[i];
        ++i;
    }
    for (; n - i >= 16; i += 16)
        _mm_store_si128(reinterpret_cast<__m128i*>(d + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    for (; i < n; ++i) d[i] = s[i];
    return pDst;
}

}  // namespace vzt::models
