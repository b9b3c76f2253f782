/*
 * Queries the processor with cpuid, xgetbv and rdtsc and keeps no state, so the probes may be
 * called in any order and nothing is cached between calls. The single-feature probes run their
 * leaf again on every call, while cpuDescribe reads leaf 1 once and picks its flags from that
 * copy. Helpers that take already fetched words or a highest leaf number let both routes derive a
 * value the same way.
 */
#include "frame/cpuinfo.h"

#include <cpuid.h>

namespace vzt {

namespace {

struct CpuidWords {
    std::uint32_t a, b, c, d;
};

CpuidWords cpuid(std::uint32_t leaf, std::uint32_t subleaf = 0) {
    CpuidWords w{};
    __cpuid_count(leaf, subleaf, w.a, w.b, w.c, w.d);
    return w;
}

std::int32_t bit(std::uint32_t word, int n) { return static_cast<std::int32_t>((word >> n) & 1u); }

// The first leaf of a range reports in A the last leaf of that range; callers compare against it
// because a leaf beyond the end need not read as zeros.
std::uint32_t highestLeaf(std::uint32_t base) { return cpuid(base).a; }

// The count in B is meaningful only with the flag set, so both are tested: B = 0x00100800 holds 16
// and gives 1 if D bit 28 is set.
std::int32_t multipleLogical(const CpuidWords& l1) { return bit(l1.d, 28) && ((l1.b >> 16) & 0xFFu) > 1 ? 1 : 0; }

std::int32_t mode64(std::uint32_t highestExtended) {
    return highestExtended >= 0x80000001u ? bit(cpuid(0x80000001u).d, 29) : 0;
}

// The field stores the count minus one: A = 0x1C004121 holds 7, giving 8.
std::int32_t coresPerPackage(std::uint32_t highestStandard) {
    return highestStandard < 4 ? 1 : static_cast<std::int32_t>(cpuid(4, 0).a >> 26) + 1;
}

// Extended control register 0: the state components the OS saves.
std::uint64_t readXcr0() {
    std::uint32_t lo = 0, hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0u));
    return (static_cast<std::uint64_t>(hi) << 32) | lo;
}

std::int32_t leaf1C(int n) { return bit(cpuid(1).c, n); }
std::int32_t leaf1D(int n) { return bit(cpuid(1).d, n); }

}  // namespace

std::int32_t cpuIdAvailable() { return 1; }

std::int32_t cpuHasTsc() { return leaf1D(4); }
std::int32_t cpuHasMmx() { return leaf1D(23); }
std::int32_t cpuHasSse() { return leaf1D(25); }
std::int32_t cpuHasSse2() { return leaf1D(26); }
std::int32_t cpuHasSse3() { return leaf1C(0); }
std::int32_t cpuHasSsse3() { return leaf1C(9); }
std::int32_t cpuHasSse41() { return leaf1C(19); }
std::int32_t cpuHasSse42() { return leaf1C(20); }
std::int32_t cpuHasMovbe() { return leaf1C(22); }

std::int32_t cpuHas64BitMode() { return mode64(highestLeaf(0x80000000u)); }

std::int32_t cpuHasMultipleLogical() { return multipleLogical(cpuid(1)); }

std::int32_t cpuHasAvxUsable() {
    const std::uint32_t c = cpuid(1).c;
    // xgetbv faults unless the OS has enabled it (OSXSAVE), so test that first.
    if (!bit(c, 27) || !bit(c, 28)) return 0;
    // Both bits are required: an XCR0 of 0x3 leaves 0x2 after masking and yields 0, while 0x7
    // yields 1.
    return (readXcr0() & 0x6u) == 0x6u ? 1 : 0;
}

std::int32_t cpuCoresPerPackage() { return coresPerPackage(highestLeaf(0)); }

std::uint64_t cpuReadTsc() {
    std::uint32_t lo = 0, hi = 0;
    // rdtsc does not wait for earlier instructions to finish, so a caller timing short code has to
    // order it itself; volatile keeps two reads from being merged.
    __asm__ volatile("rdtsc" : "=a"(lo), "=d"(hi));
    return (static_cast<std::uint64_t>(hi) << 32) | lo;
}

std::int32_t cpuIsGenuineIntel() {
    const CpuidWords w = cpuid(0);
    // "Genu" "ineI" "ntel" as little-endian words B, D, C.
    return w.b == 0x756E6547u && w.d == 0x49656E69u && w.c == 0x6C65746Eu ? 1 : 0;
}

std::int32_t cpuCacheLookup(const CacheDescriptorPair* table) {
    const CpuidWords w = cpuid(2);
    if ((w.a & 0xFFu) != 1u) return -1;

    // Descriptor bytes: A bytes 1..3 (byte 0 is the repeat count), all of
    // B, C and D; a word with bit 31 set carries none.
    std::uint8_t bytes[15];
    // At most 3 + 4 + 4 + 4 = 15 bytes are collected, exactly the size of the array.
    int count = 0;
    const std::uint32_t words[4] = {w.a, w.b, w.c, w.d};
    for (int i = 0; i < 4; ++i) {
        if (words[i] & 0x80000000u) continue;
        for (int k = i == 0 ? 1 : 0; k < 4; ++k) bytes[count++] = static_cast<std::uint8_t>(words[i] >> (8 * k));
    }
    if (count == 0) return -1;

    // The table is the outer loop, so its order sets the priority: when several codes are present,
    // the earliest pair wins wherever its byte sits in the registers.
    for (const CacheDescriptorPair* p = table; p->code != 0; ++p) {
        const auto code = static_cast<std::uint8_t>(p->code & 0xFF);
        for (int k = 0; k < count; ++k)
            if (bytes[k] == code) return p->value;
    }
    return -1;
}

void cpuDescribe(CpuDescription* out) {
    const std::uint32_t highestStandard = highestLeaf(0);
    const CpuidWords l1 = cpuid(1);
    const CpuidWords l2 = cpuid(2);
    const std::uint32_t sig = l1.a;

    // Signature fields are stored raw, without folding the extended parts in: 0x000906EA gives
    // family 6, model 14, extendedModel 9 and stepping 10.
    CpuDescription d{};
    d.family = static_cast<std::int32_t>((sig >> 8) & 0xFu);
    d.stepping = static_cast<std::int32_t>(sig & 0xFu);
    d.model = static_cast<std::int32_t>((sig >> 4) & 0xFu);
    d.processorType = static_cast<std::int32_t>((sig >> 12) & 0x3u);
    d.featuresD = l1.d;
    d.leaf2A = l2.a;
    d.leaf2D = l2.d;
    d.hasMmx = bit(l1.d, 23);
    d.hasSse = bit(l1.d, 25);
    d.hasSse2 = bit(l1.d, 26);
    d.hasMultipleLogical = multipleLogical(l1);
    d.hasSse3 = bit(l1.c, 0);
    d.has64BitMode = mode64(highestLeaf(0x80000000u));
    d.hasSsse3 = bit(l1.c, 9);
    d.coresPerPackage = coresPerPackage(highestStandard);
    d.hasSse41 = bit(l1.c, 19);
    d.hasSse42 = bit(l1.c, 20);
    d.extendedFamily = static_cast<std::int32_t>((sig >> 20) & 0xFFu);
    d.extendedModel = static_cast<std::int32_t>((sig >> 16) & 0xFu);
    d.hasMovbe = bit(l1.c, 22);
    // This is the processor's bit alone; unlike cpuHasAvxUsable it does not consult XCR0.
    d.hasAvx = bit(l1.c, 28);
    d.hasOsxsave = bit(l1.c, 27);
    *out = d;
}

}  // namespace vzt
