// Raw reads and writes of the thread's floating-point state for the tests,
// independent of the library's own routines.
#pragma once

#include <cfenv>
#include <cstdint>
#include <cstring>

namespace vzt::test {

inline std::uint32_t rawMxcsr() {
    std::uint32_t v = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(v));
    return v;
}
inline void rawSetMxcsr(std::uint32_t v) { __asm__ volatile("ldmxcsr %0" : : "m"(v)); }
inline std::uint16_t rawFpuControl() {
    std::uint16_t v = 0;
    __asm__ volatile("fnstcw %0" : "=m"(v));
    return v;
}
inline void rawSetFpuControl(std::uint16_t v) { __asm__ volatile("fldcw %0" : : "m"(v)); }
inline std::uint16_t rawFpuStatus() {
    std::uint16_t v = 0;
    __asm__ volatile("fnstsw %0" : "=m"(v));
    return v;
}
// Raises the legacy unit's divide-by-zero flag (masked there by default).
inline void rawFpuDivideByZero() {
    __asm__ volatile("fld1\n\tfldz\n\tfdivrp\n\tfstp %%st(0)" : : : "st", "st(1)");
}

// The bits of a float, and the float of some bits.
inline std::uint32_t floatBits(float x) {
    std::uint32_t u;
    std::memcpy(&u, &x, 4);
    return u;
}
inline float bitsFloat(std::uint32_t u) {
    float x;
    std::memcpy(&x, &u, 4);
    return x;
}

inline constexpr std::uint32_t mxcsrMasks = 0x1F80;
inline constexpr std::uint32_t mxcsrFlags = 0x3F;
inline constexpr std::uint16_t fpuFlags = 0x3F;

// Saves the whole floating-point environment and restores it on scope exit.
class FpEnvGuard {
public:
    FpEnvGuard() { std::fegetenv(&env_); }
    ~FpEnvGuard() { std::fesetenv(&env_); }
    FpEnvGuard(const FpEnvGuard&) = delete;
    FpEnvGuard& operator=(const FpEnvGuard&) = delete;

private:
    std::fenv_t env_{};
};

}  // namespace vzt::test
