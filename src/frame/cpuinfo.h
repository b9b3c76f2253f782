// Processor identification probes.
//
// Each probe executes the processor identification instruction (cpuid) for
// its leaf and reports one feature as 0 or 1. Nothing in the library depends
// on them: every kernel is built for the x86-64 baseline.
#pragma once

#include <cstdint>

namespace vzt {

// The identification instruction is always available on x86-64: 1.
std::int32_t cpuIdAvailable();

std::int32_t cpuHasTsc();        // leaf 1, D bit 4
std::int32_t cpuHasMmx();        // leaf 1, D bit 23
std::int32_t cpuHasSse();        // leaf 1, D bit 25
std::int32_t cpuHasSse2();       // leaf 1, D bit 26
std::int32_t cpuHasSse3();       // leaf 1, C bit 0
std::int32_t cpuHasSsse3();      // leaf 1, C bit 9
std::int32_t cpuHasSse41();      // leaf 1, C bit 19
std::int32_t cpuHasSse42();      // leaf 1, C bit 20
std::int32_t cpuHasMovbe();      // leaf 1, C bit 22
std::int32_t cpuHas64BitMode();  // leaf 0x80000001, D bit 29; 0 without that leaf

// 1 when leaf 1 D bit 28 is set and the logical-processor count of B
// (bits 16..23) exceeds 1.
std::int32_t cpuHasMultipleLogical();

// 1 when the processor has AVX (C bit 28) and OSXSAVE (C bit 27) and the
// operating system saves the XMM and YMM state (XCR0 bits 1 and 2).
std::int32_t cpuHasAvxUsable();

// Leaf 4 A bits 26..31, plus 1; 1 when the highest standard leaf is below 4.
std::int32_t cpuCoresPerPackage();

// The time-stamp counter.
std::uint64_t cpuReadTsc();

// 1 when the vendor string of leaf 0 (B, D, C) is "GenuineIntel".
std::int32_t cpuIsGenuineIntel();

// One entry of a cache descriptor table; a pair whose code is 0 ends it.
struct CacheDescriptorPair {
    std::int32_t code;
    std::int32_t value;
};

// Looks up the leaf-2 descriptor bytes in the table: the value of the first
// pair whose code's low byte is one of them; -1 when none matches, when
// there are no descriptor bytes, or when leaf 2 asks to be executed more
// than once (low byte of A not 1).
std::int32_t cpuCacheLookup(const CacheDescriptorPair* table);

// What the probes report, in one record.
struct CpuDescription {
    std::int32_t family;         // signature bits 8..11
    std::int32_t stepping;       // bits 0..3
    std::int32_t model;          // bits 4..7
    std::int32_t processorType;  // bits 12..13
    std::uint32_t featuresD;     // leaf 1, D
    std::uint32_t leaf2A;
    std::uint32_t leaf2D;
    std::int32_t hasMmx;
    std::int32_t hasSse;
    std::int32_t hasSse2;
    std::int32_t hasMultipleLogical;
    std::int32_t hasSse3;
    std::int32_t has64BitMode;
    std::int32_t hasSsse3;
    std::int32_t coresPerPackage;
    std::int32_t hasSse41;
    std::int32_t hasSse42;
    std::int32_t extendedFamily;  // bits 20..27
    std::int32_t extendedModel;   // bits 16..19
    std::int32_t hasMovbe;
    std::int32_t hasAvx;      // leaf 1, C bit 28
    std::int32_t hasOsxsave;  // leaf 1, C bit 27
};

void cpuDescribe(CpuDescription* out);

}  // namespace vzt
