// Numeric routines of the color-model, gamma and tone-mapping functions.
// None is exported; all are reentrant and return with the caller's
// floating-point settings.
#pragma once

namespace vzt::models {

// Scalar powers: x^y with the C99 special values and no errno; the result of
// pow_32f is the double-precision power rounded once to single precision.
// pow_64f raises the legacy unit's precision control while it computes and
// restores the control word before it returns.
double pow_64f(double x, double y);
float pow_32f(float x, float y);

// The largest integral value not greater than x, in every rounding mode.
float floor_32f(float x);

// Vector routines on float arrays (pSrc may equal pDst). Status 0, -8 for a
// null array, -6 for n < 1; the power also returns +19 after a pole or
// domain error.
int powConstVector_32f(const float* pSrc, float c, float* pDst, int n);
int subC_32f(const float* pSrc, float c, float* pDst, int n);
int addC_32f(const float* pSrc, float c, float* pDst, int n);
int copyVector_32f(const float* pSrc, float* pDst, int n);
void* copyBytes(const void* pSrc, void* pDst, int n);

}  // namespace vzt::models
