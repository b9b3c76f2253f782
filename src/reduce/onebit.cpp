// 8-bit gray to packed 1-bit: eight pixels a byte, the first in the most
// significant bit, a set bit for a bright pixel. A row may start at any bit
// of its first byte (bitOffset & 7); bits of the first and last byte that lie
// outside the row keep their values.
//
// Two methods: a fixed threshold (the bit is set when the sample exceeds it)
// and Stucki error diffusion in integers. Stucki holds a wanted value in
// units of 1/8192 of a grey level and an error in 1/8 of a level; a set bit
// stands for 2047 eighths, and the gathered error enters with the factor
// 23/8192 (about 94 % of each error is passed on).
#include <algorithm>
#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "reduce/rng.h"
#include "vzt_impl_decls.h"

namespace vzt {

namespace reduce {

namespace {

// Collects the bits of one destination row and stores whole bytes, merging
// the bits outside the row into the first and last byte.
class BitWriter {
public:
    BitWriter(std::uint8_t* row, int offset) : p_(row), bit_(0x80u >> offset), mask_(0), acc_(0) {}

    void put(bool set) {
        mask_ |= bit_;
        if (set) acc_ |= bit_;
        bit_ >>= 1;
        if (bit_ == 0) {
            flush();
            ++p_;
            bit_ = 0x80u;
        }
    }
    // Stores a last, partial byte.
    void finish() {
        if (mask_ != 0) flush();
    }

private:
    void flush() {
        *p_ = mask_ == 0xFFu ? acc_ : static_cast<std::uint8_t>((*p_ & ~mask_) | acc_);
        mask_ = acc_ = 0;
    }
    std::uint8_t* p_;
    unsigned bit_, mask_;
    std::uint8_t acc_;
};

void rowThreshold(const std::uint8_t* s, std::uint8_t* d, int offset, std::ptrdiff_t width, std::uint8_t threshold) {
    BitWriter out(d, offset);
    for (std::ptrdiff_t x = 0; x < width; ++x) out.put(s[x] > threshold);
    out.finish();
}

// One row of integer Stucki; E2, E1, E0 point at element 0 of their rows.
void rowStucki(const std::uint8_t* s, std::uint8_t* d, int offset, std::ptrdiff_t width, std::uint8_t threshold,
               const std::int32_t* E2, const std::int32_t* E1, std::int32_t* E0) {
    const std::int32_t limit = static_cast<std::int32_t>(threshold) * 8192;
    BitWriter out(d, offset);
    for (std::ptrdiff_t x = 0; x < width; ++x) {
        const std::int32_t S = (E2[x - 2] + E2[x + 2]) + 2 * (E2[x - 1] + E2[x + 1]) + 4 * E2[x] +
                               2 * (E1[x - 2] + E1[x + 2]) + 4 * (E1[x - 1] + E1[x + 1]) + 8 * E1[x] +
                               4 * E0[x - 2] + 8 * E0[x - 1];
        const std::int32_t value = static_cast<std::int32_t>(s[x]) * 8192 + 23 * S;
        const bool set = value > limit;
        E0[x] = set ? (value >> 10) - 2047 : value >> 10;
        out.put(set);
    }
    out.finish();
}

}  // namespace

}  // namespace reduce

namespace impl {

VztStatus vztiReduceBits_8u1u_C1R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, int bitOffset,
                                  VztiRegionSize regionSize, int ignored1, int ignored2, VztDitherType ditherType,
                                  Vzt8u threshold, Vzt8u* pBuffer) {
    (void)ignored1;
    (void)ignored2;
    return check()
        .notNull(pSrc, pDst)
        .size(regionSize)
        .fail(bitOffset < 0, vztStatusBadSize)
        .fail(ditherType != vztDitherNone && ditherType != vztDitherStucki, vztStatusBadDitherType)
        .fail(ditherType == vztDitherStucki && pBuffer == nullptr, vztStatusNullPointer)
        .then([&] {
            const int offset = bitOffset & 7;
            const std::ptrdiff_t w = regionSize.width;
            if (ditherType == vztDitherNone) {
                for (std::ptrdiff_t y = 0; y < regionSize.height; ++y)
                    reduce::rowThreshold(rowAt(pSrc, y, srcStep), rowAt(pDst, y, dstStep), offset, w, threshold);
                return VztStatus{vztStatusOk};
            }
            auto* rows = reinterpret_cast<std::int32_t*>(reduce::alignedBase(pBuffer));
            const std::ptrdiff_t rowLen = w + 4;
            std::fill(rows, rows + 3 * rowLen, 0);
            std::int32_t* E0 = rows + 2;
            std::int32_t* E1 = rows + rowLen + 2;
            std::int32_t* E2 = rows + 2 * rowLen + 2;
            for (std::ptrdiff_t y = 0; y < regionSize.height; ++y) {
                reduce::rowStucki(rowAt(pSrc, y, srcStep), rowAt(pDst, y, dstStep), offset, w, threshold, E2, E1, E0);
                std::int32_t* oldE2 = E2;
                E2 = E1;
                E1 = E0;
                E0 = oldE2;
            }
            return VztStatus{vztStatusOk};
        });
}

}  // namespace impl

}  // namespace vzt
