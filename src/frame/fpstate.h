// Reading and changing the calling thread's floating-point state: the vector
// unit's control and status register (MXCSR) and the legacy unit's control
// and status words (x87). Each routine touches only the state it names.
#pragma once

#include <cstdint>

namespace vzt {

// --- vector unit ------------------------------------------------------------

inline constexpr std::uint32_t mxcsrDefault = 0x1F80;       // all masked, flags clear, nearest
inline constexpr std::uint32_t mxcsrRoundingMask = 0x6000;  // bits 13..14

// Loads mxcsrDefault; returns the previous register.
std::uint32_t resetVectorState();
// register = (previous & ~mask) | (value & mask); returns the previous register.
std::uint32_t setVectorControlBits(std::uint32_t value, std::uint32_t mask);
std::uint32_t readVectorControl();
// True when the vector unit rounds to nearest, the mode a thread starts in.
// Vector rows whose shortcuts (tables of the scalar kernel's values, margins,
// integer conversions) hold in that mode only take the scalar kernel in the
// other modes, whose every operation follows the mode.
inline bool roundsToNearest() { return (readVectorControl() & mxcsrRoundingMask) == 0; }
// value is a rounding mode in bits 13..14; replaces the register's when it
// differs. Returns the previous register.
std::uint32_t setVectorRounding(std::uint32_t value);
void loadVectorControl(std::uint32_t value);
// 1 when the state-save image reports a non-zero MXCSR mask with bit 6
// (denormals-are-zero) set.
std::int32_t denormalsAreZeroSupported();

// --- double classification --------------------------------------------------

std::int32_t isNan_64f(double x);     // exponent all ones, fraction non-zero
std::int32_t isFinite_64f(double x);  // exponent not all ones

// --- legacy unit ------------------------------------------------------------

std::uint32_t readFpuStatusWord();
// Returns the status word, then clears its exception flags.
std::uint32_t readAndClearFpuStatus();
// The control word, in the low 16 bits.
std::uint32_t getFpuControlWord();
// When (previous & mask) differs from value, loads (previous & ~mask) | value.
// Returns the previous control word.
std::uint32_t setFpuControlWord(std::uint64_t value, std::uint64_t mask);
void loadFpuControlWord(std::uint32_t value);

// Portable form of the legacy settings: exception bits invalid 0x10,
// denormal 0x80000, divide-by-zero 0x08, overflow 0x04, underflow 0x02,
// inexact 0x01; rounding in 0x300; precision in 0x30000 (0 extended,
// 0x10000 double, 0x20000 single); infinity control 0x40000.
inline constexpr std::uint32_t portableInvalid = 0x10;
inline constexpr std::uint32_t portableDenormal = 0x80000;
inline constexpr std::uint32_t portableZeroDivide = 0x08;
inline constexpr std::uint32_t portableOverflow = 0x04;
inline constexpr std::uint32_t portableUnderflow = 0x02;
inline constexpr std::uint32_t portableInexact = 0x01;
inline constexpr std::uint32_t portableRoundingMask = 0x300;
inline constexpr std::uint32_t portablePrecisionMask = 0x30000;
inline constexpr std::uint32_t portablePrecisionDouble = 0x10000;
inline constexpr std::uint32_t portablePrecisionSingle = 0x20000;
inline constexpr std::uint32_t portableInfinity = 0x40000;

std::uint32_t fpuControlToPortable(std::uint32_t controlWord);
std::uint32_t portableToFpuControl(std::uint32_t portable);

// new = (value & mask) | (current & ~mask) in portable form; loads it as the
// control word and returns it in portable form.
std::uint32_t fpuControlPortable(std::uint32_t value, std::uint32_t mask);
// The status word's six exception flags in portable form.
std::uint32_t fpuExceptionsPortable();
// As fpuExceptionsPortable, then clears the exception flags.
std::uint32_t fpuExceptionsPortableClear();

}  // namespace vzt
