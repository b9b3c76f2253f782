/*
 * Reads and changes the calling thread's MXCSR and x87 words with single instructions, and
 * classifies doubles from their bit patterns. The vector setters return the register as it was, so
 * a caller can hand that value to loadVectorControl to restore it. The portable x87 routines
 * translate the hardware word, merge or report in portable bits, and translate back before
 * loading.
 */
#include "frame/fpstate.h"

#include <xmmintrin.h>

#include <cstring>

namespace vzt {

// --- vector unit ------------------------------------------------------------

std::uint32_t resetVectorState() {
    const std::uint32_t previous = _mm_getcsr();
    // This also wipes the sticky exception flags, so the returned value is the last record of
    // them.
    _mm_setcsr(mxcsrDefault);
    return previous;
}

std::uint32_t setVectorControlBits(std::uint32_t value, std::uint32_t mask) {
    const std::uint32_t previous = _mm_getcsr();
    _mm_setcsr((previous & ~mask) | (value & mask));
    return previous;
}

std::uint32_t readVectorControl() { return _mm_getcsr(); }

std::uint32_t setVectorRounding(std::uint32_t value) {
    const std::uint32_t previous = _mm_getcsr();
    // The load is skipped when the mode already matches. Otherwise just the two mode bits change:
    // 0x1F80 with value 0x6000 becomes 0x7F80.
    if ((previous & mxcsrRoundingMask) != value)
        _mm_setcsr((previous & ~mxcsrRoundingMask) | (value & mxcsrRoundingMask));
    return previous;
}

// The value replaces the whole register, sticky flags included; a set reserved bit makes the load
// fault, so pass a value read earlier or built from supported bits.
void loadVectorControl(std::uint32_t value) { _mm_setcsr(value); }

std::int32_t denormalsAreZeroSupported() {
    // fxsave writes a 512-byte image; MXCSR_MASK is at byte 28 and reads 0
    // on processors that do not report it.
    alignas(16) unsigned char image[512] = {};
    // fxsave faults on an operand that is not 16-byte aligned, hence the alignas. It leaves the
    // x87 state as it was.
    __asm__ volatile("fxsave %0" : "=m"(image));
    std::uint32_t mask = 0;
    std::memcpy(&mask, image + 28, sizeof mask);
    return mask != 0 && (mask & 0x40u) ? 1 : 0;
}

// --- double classification --------------------------------------------------

namespace {

constexpr std::uint64_t exponentBits64 = 0x7FF0000000000000ull;
constexpr std::uint64_t fractionBits64 = 0x000FFFFFFFFFFFFFull;

std::uint64_t bitsOf(double x) {
    std::uint64_t u = 0;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

}  // namespace

// Integer tests raise no floating-point flag, even for a signaling NaN. 0x7FF0000000000000 is
// infinity and gives 0; 0x7FF8000000000000 gives 1.
std::int32_t isNan_64f(double x) {
    const std::uint64_t u = bitsOf(x);
    return (u & exponentBits64) == exponentBits64 && (u & fractionBits64) != 0 ? 1 : 0;
}

std::int32_t isFinite_64f(double x) { return (bitsOf(x) & exponentBits64) == exponentBits64 ? 0 : 1; }

// --- legacy unit ------------------------------------------------------------

std::uint32_t readFpuStatusWord() {
    std::uint16_t sw = 0;
    __asm__ volatile("fnstsw %0" : "=m"(sw));
    return sw;
}

std::uint32_t readAndClearFpuStatus() {
    std::uint16_t sw = 0;
    // The store must precede the clear or the flags would be lost; one asm statement keeps the
    // compiler from placing other code between them.
    __asm__ volatile("fnstsw %0\n\tfnclex" : "=m"(sw));
    return sw;
}

std::uint32_t getFpuControlWord() {
    std::uint16_t cw = 0;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void loadFpuControlWord(std::uint32_t value) {
    const auto cw = static_cast<std::uint16_t>(value);
    // Unmasking an exception whose flag is already set makes a later waiting x87 instruction trap.
    __asm__ volatile("fldcw %0" : : "m"(cw));
}

std::uint32_t setFpuControlWord(std::uint64_t value, std::uint64_t mask) {
    const std::uint64_t previous = getFpuControlWord();
    // Unlike setVectorControlBits, value is not cut to mask: bits outside mask force the load and,
    // within the low 16, are set too.
    if ((previous & mask) != value) loadFpuControlWord(static_cast<std::uint32_t>((previous & ~mask) | value));
    return static_cast<std::uint32_t>(previous);
}

namespace {

// Exception bits of the legacy control and status words (bits 0..5: invalid,
// denormal, divide-by-zero, overflow, underflow, inexact) and their portable
// counterparts.
constexpr std::uint32_t portableExceptionBit[6] = {portableInvalid,  portableDenormal,  portableZeroDivide,
                                                   portableOverflow, portableUnderflow, portableInexact};

constexpr std::uint32_t fpuRoundingMask = 0xC00;   // bits 10..11
constexpr std::uint32_t fpuPrecisionMask = 0x300;  // bits 8..9
constexpr std::uint32_t fpuPrecisionExtended = 0x300;
constexpr std::uint32_t fpuPrecisionDouble = 0x200;
constexpr std::uint32_t fpuInfinity = 0x1000;  // bit 12

// Serves control-word masks and status-word flags alike, since both use bits 0..5 in the same
// order. A word of 0x05 (invalid, divide-by-zero) becomes 0x18.
std::uint32_t exceptionsToPortable(std::uint32_t word) {
    std::uint32_t p = 0;
    for (int i = 0; i < 6; ++i)
        if (word & (1u << i)) p |= portableExceptionBit[i];
    return p;
}

std::uint32_t exceptionsFromPortable(std::uint32_t portable) {
    std::uint32_t word = 0;
    for (int i = 0; i < 6; ++i)
        if (portable & portableExceptionBit[i]) word |= 1u << i;
    return word;
}

}  // namespace

// For example, 0x037F has all six exceptions masked, nearest rounding and extended precision, and
// becomes 0x8001F.
std::uint32_t fpuControlToPortable(std::uint32_t controlWord) {
    std::uint32_t p = exceptionsToPortable(controlWord);
    p |= (controlWord & fpuRoundingMask) >> 2;
    switch (controlWord & fpuPrecisionMask) {
        case fpuPrecisionExtended: break;
        case fpuPrecisionDouble: p |= portablePrecisionDouble; break;
        // Takes field 0 and also the reserved encoding 0x100, which therefore turns into single on
        // a round trip.
        default: p |= portablePrecisionSingle; break;
    }
    if (controlWord & fpuInfinity) p |= portableInfinity;
    return p;
}

// Rebuilds the word from the known fields alone: 0x9031F becomes 0xE3F. Other bits do not survive
// a round trip, so 0x037F comes back as 0x033F.
std::uint32_t portableToFpuControl(std::uint32_t portable) {
    std::uint32_t cw = exceptionsFromPortable(portable);
    cw |= (portable & portableRoundingMask) << 2;
    switch (portable & portablePrecisionMask) {
        case 0: cw |= fpuPrecisionExtended; break;
        case portablePrecisionDouble: cw |= fpuPrecisionDouble; break;
        default: break;  // single: field 0
    }
    if (portable & portableInfinity) cw |= fpuInfinity;
    return cw;
}

std::uint32_t fpuControlPortable(std::uint32_t value, std::uint32_t mask) {
    const std::uint32_t current = fpuControlToPortable(getFpuControlWord());
    // Merging in portable form means mask selects portable bits: a mask of 0x300 changes rounding
    // and keeps the other portable settings.
    const std::uint32_t wanted = (value & mask) | (current & ~mask);
    const std::uint32_t cw = portableToFpuControl(wanted);
    loadFpuControlWord(cw);
    // Converted from the word just built, not from wanted, so bits without an x87 counterpart are
    // dropped and a precision of 0x30000 is reported as 0x20000.
    return fpuControlToPortable(cw);
}

// Condition codes and the stack top in the status word are dropped by the conversion.
std::uint32_t fpuExceptionsPortable() { return exceptionsToPortable(readFpuStatusWord()); }

std::uint32_t fpuExceptionsPortableClear() { return exceptionsToPortable(readAndClearFpuStatus()); }

}  // namespace vzt
