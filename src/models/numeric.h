// Numeric routines of the color-model, gamma and tone-mapping functions.
// None is exported; all are reentrant and return with the caller's
// floating-point settings.
#pragma once

#include <cstdint>

namespace vzt::models {

// --- scalar routines ----------------------------------------------------------

// Scalar powers: x^y with the C99 special values and no errno; the result of
// pow_32f is the double-precision power rounded once to single precision.
// pow_64f raises the legacy unit's precision control while it computes and
// restores the control word before it returns.
double pow_64f(double x, double y);
float pow_32f(float x, float y);

// The largest integral value not greater than x, in every rounding mode.
float floor_32f(float x);

// The call sites of the scalar routines go through these forwards.
inline double powThunk_64f(double x, double y) { return pow_64f(x, y); }
inline float powThunk_32f(float x, float y) { return pow_32f(x, y); }
inline float floorThunk_32f(float x) { return floor_32f(x); }

// --- vector routines ------------------------------------------------------------

// Vector routines on float arrays: element i of pDst from element i of pSrc,
// i = 0..n-1 (pSrc may equal pDst, other overlaps are not allowed). Status 0,
// -8 for a null array, -6 for n < 1, tested before anything is touched.

// pDst[i] = pSrc[i]^c. Masks every vector-unit exception for the call and
// leaves no exception flag of either floating-point unit behind; returns +19
// when an element met a pole or domain error (that element gets its special
// value, the others are computed). The common case runs four elements at a
// time, so the last bit of a result may depend on the other elements of its
// group of four.
int powConstVector_32f(const float* pSrc, float c, float* pDst, int n);
// pDst[i] = pSrc[i] - c (addC: + c); c equal to zero (either sign) copies the
// array bit for bit instead.
int subC_32f(const float* pSrc, float c, float* pDst, int n);
int addC_32f(const float* pSrc, float c, float* pDst, int n);
int copyVector_32f(const float* pSrc, float* pDst, int n);
// Copies n bytes in ascending address order (nothing for n < 1); returns pDst.
void* copyBytes(const void* pSrc, void* pDst, int n);

// --- inside the vector power --------------------------------------------------------

using PowConstFn = int (*)(const float* pSrc, float c, float* pDst, int n);
// The implementation behind powConstVector_32f; fixed when the library is built.
extern const PowConstFn powConstSlot;
int powConstVectorImpl_32f(const float* pSrc, float c, float* pDst, int n);

// One element by the general path: pDst[i] = pSrc[i]^c with every special
// value; a pole or domain error sets *status to 19 and calls the hook.
void powConstElement_32f(const float* pSrc, float c, float* pDst, int i, int* status);
// 0: not an integer, 1: odd integer, 2: even integer.
int integerKind_32f(float x);
// Called with 19 and the element on a pole or domain error; does nothing.
void powConstErrorHook(int code, int index, const float* src1, const float* src2, float* dst1, float* dst2,
                       const char* routine);

// The main path of the power on one element that is a positive normal float:
// powMainLog_32f gives y = c·ln x in double; the result is
// powMainExp_32f(y) when |y| < powMainLimit.
inline constexpr double powMainLimit = 87.33380126953125;
double powMainLog_32f(float x, double c);
float powMainExp_32f(double y);
// Four elements by the main path (the vector twin of the two above). Returns
// false, writing nothing, when an element is not a positive normal float or
// its |y| is not below powMainLimit.
bool powMainGroup_sse2(const float* pSrc, double c, float* pDst);
// Groups of four from the start (n a multiple of 4) by powMainGroup_sse2
// while it takes them; returns the index of the first group it does not
// take, n when it takes them all.
int powMainGroups_sse2(const float* pSrc, double c, float* pDst, int n);

// Tables of the vector power (generated when the library is built).
extern const double powLogTable[257][2];          // {ln(1 + j/256), 1/(1 + j/256)}
extern const float powExp2Table_32f[128][2];      // {hi, lo} of 2^(j/128)
extern const std::uint64_t powExp2Table_64f[128];  // fraction bits of 2^(j/128)

}  // namespace vzt::models
