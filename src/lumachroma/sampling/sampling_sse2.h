// SSE2 twins of the sampling row kernels (sampling.h). A block is 16 chroma
// samples of each component with their 32 luma samples; each side loads or
// stores a block with byte masks, packs and unpacks, reading and writing
// exactly the bytes of its samples. Each kernel finishes the row with the
// scalar kernel.
#pragma once

#include <emmintrin.h>

#include <cstring>

#include "lumachroma/sampling/sampling.h"

namespace vzt::sampling {
namespace sse2 {

// The block helpers are forced inline: a call would pass the block through
// memory and halve the speed of the row loops.
#define VZT_BLOCK_INLINE [[gnu::always_inline]] inline

VZT_BLOCK_INLINE __m128i load(const Vzt8u* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
VZT_BLOCK_INLINE void store(Vzt8u* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The even-indexed and odd-indexed bytes of the 32 bytes at p.
VZT_BLOCK_INLINE void splitBytes(const Vzt8u* p, __m128i& even, __m128i& odd) {
    const __m128i lowMask = _mm_set1_epi16(0x00FF);
    const __m128i a = load(p), b = load(p + 16);
    even = _mm_packus_epi16(_mm_and_si128(a, lowMask), _mm_and_si128(b, lowMask));
    odd = _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
}

// The inverse: 32 bytes at p alternating even[i], odd[i].
VZT_BLOCK_INLINE void mergeBytes(Vzt8u* p, __m128i even, __m128i odd) {
    store(p, _mm_unpacklo_epi8(even, odd));
    store(p + 16, _mm_unpackhi_epi8(even, odd));
}

struct Block {
    __m128i y0, y1;  // luma samples 0..15 and 16..31
    __m128i cb, cr;  // chroma samples 0..15
};

// Block access of each layout: luma at sample x (32 samples), chroma at
// sample j (16 samples), or a whole block at chroma sample j.
template <class Side>
struct Io;

template <GroupOrder O, class T>
struct Io<Packed<O, T>> {
    using Side = Packed<O, T>;

    // Eight groups at p as their luma bytes and their chroma bytes.
    [[gnu::always_inline]] static void splitGroups(const Vzt8u* p, __m128i& luma, __m128i& chroma) {
        if constexpr (O.y == 0) splitBytes(p, luma, chroma);
        else splitBytes(p, chroma, luma);
    }
    [[gnu::always_inline]] static void mergeGroups(Vzt8u* p, __m128i luma, __m128i chroma) {
        if constexpr (O.y == 0) mergeBytes(p, luma, chroma);
        else mergeBytes(p, chroma, luma);
    }

    [[gnu::always_inline]] static void loadLuma(const Vzt8u* y, std::ptrdiff_t x, __m128i& y0, __m128i& y1) {
        const Vzt8u* p = y - O.y + 2 * x;
        __m128i c0, c1;
        splitGroups(p, y0, c0);
        splitGroups(p + 32, y1, c1);
    }
    [[gnu::always_inline]] static void loadBlock(const Rows<const Vzt8u>& r, std::ptrdiff_t j, Block& b) {
        const Vzt8u* p = r.y - O.y + 4 * j;
        __m128i c0, c1;  // the chroma bytes of groups 0..7 and 8..15, in group order
        splitGroups(p, b.y0, c0);
        splitGroups(p + 32, b.y1, c1);
        const __m128i lowMask = _mm_set1_epi16(0x00FF);
        const __m128i first = _mm_packus_epi16(_mm_and_si128(c0, lowMask), _mm_and_si128(c1, lowMask));
        const __m128i second = _mm_packus_epi16(_mm_srli_epi16(c0, 8), _mm_srli_epi16(c1, 8));
        b.cb = Side::cbFirst ? first : second;
        b.cr = Side::cbFirst ? second : first;
    }
    [[gnu::always_inline]] static void storeBlock(const Rows<Vzt8u>& r, std::ptrdiff_t j, const Block& b) {
        Vzt8u* p = r.y - O.y + 4 * j;
        const __m128i first = Side::cbFirst ? b.cb : b.cr, second = Side::cbFirst ? b.cr : b.cb;
        mergeGroups(p, b.y0, _mm_unpacklo_epi8(first, second));
        mergeGroups(p + 32, b.y1, _mm_unpackhi_epi8(first, second));
    }
};

// Luma of a layout with a luma plane of its own.
struct LumaPlaneIo {
    [[gnu::always_inline]] static void loadLuma(const Vzt8u* y, std::ptrdiff_t x, __m128i& y0, __m128i& y1) {
        y0 = load(y + x);
        y1 = load(y + x + 16);
    }
    [[gnu::always_inline]] static void storeLuma(Vzt8u* y, std::ptrdiff_t x, __m128i y0, __m128i y1) {
        store(y + x, y0);
        store(y + x + 16, y1);
    }
};

template <Sub S, bool CbFirst, class T>
struct Io<Planes<S, CbFirst, T>> : LumaPlaneIo {
    [[gnu::always_inline]] static void loadChroma(const Rows<const Vzt8u>& r, std::ptrdiff_t j, __m128i& cb, __m128i& cr) {
        cb = load(r.cb + j);
        cr = load(r.cr + j);
    }
    [[gnu::always_inline]] static void storeChroma(const Rows<Vzt8u>& r, std::ptrdiff_t j, __m128i cb, __m128i cr) {
        store(r.cb + j, cb);
        store(r.cr + j, cr);
    }
};

template <Sub S, bool CbFirst, class T>
struct Io<Pairs<S, CbFirst, T>> : LumaPlaneIo {
    [[gnu::always_inline]] static void loadChroma(const Rows<const Vzt8u>& r, std::ptrdiff_t j, __m128i& cb, __m128i& cr) {
        if constexpr (CbFirst) splitBytes(r.cb + 2 * j, cb, cr);
        else splitBytes(r.cr + 2 * j, cr, cb);
    }
    [[gnu::always_inline]] static void storeChroma(const Rows<Vzt8u>& r, std::ptrdiff_t j, __m128i cb, __m128i cr) {
        if constexpr (CbFirst) mergeBytes(r.cb + 2 * j, cb, cr);
        else mergeBytes(r.cr + 2 * j, cr, cb);
    }
};

// A whole block of a layout with a luma plane of its own.
template <class Side>
VZT_BLOCK_INLINE void loadBlock(const Rows<const Vzt8u>& r, std::ptrdiff_t j, Block& b) {
    if constexpr (Side::kind == Kind::packed) {
        Io<Side>::loadBlock(r, j, b);
    } else {
        Io<Side>::loadLuma(r.y, 2 * j, b.y0, b.y1);
        Io<Side>::loadChroma(r, j, b.cb, b.cr);
    }
}
template <class Side>
VZT_BLOCK_INLINE void storeBlock(const Rows<Vzt8u>& r, std::ptrdiff_t j, const Block& b) {
    if constexpr (Side::kind == Kind::packed) {
        Io<Side>::storeBlock(r, j, b);
    } else {
        Io<Side>::storeLuma(r.y, 2 * j, b.y0, b.y1);
        Io<Side>::storeChroma(r, j, b.cb, b.cr);
    }
}

// Calls step(j) for j = 0, 16, ... while 16 samples remain and returns the
// first sample left over. Two blocks per pass, so that each pass writes
// whole 64-byte lines of every destination stream, which stores markedly
// faster than half lines.
template <class Step>
VZT_BLOCK_INLINE std::ptrdiff_t forBlocks(std::ptrdiff_t n, Step&& step) {
    std::ptrdiff_t j = 0;
    for (; j + 32 <= n; j += 32) {
        step(j);
        step(j + 16);
    }
    for (; j + 16 <= n; j += 16) step(j);
    return j;
}

template <class Side, class T>
inline Rows<T> advance(const Rows<T>& r, std::ptrdiff_t luma, std::ptrdiff_t chroma) {
    return {r.y + luma * Side::yStride, r.cb + chroma * Side::cStride, r.cr + chroma * Side::cStride};
}

#undef VZT_BLOCK_INLINE

}  // namespace sse2

// Twin of rowLuma, for a destination with a luma plane.
template <class S, class D>
inline void rowLumaSse2(const Vzt8u* s, Vzt8u* d, std::ptrdiff_t n) {
    static_assert(D::yStride == 1, "luma-only rows go to a luma plane");
    if constexpr (S::yStride == 1) {
        if (n > 0) std::memcpy(d, s, static_cast<std::size_t>(n));
    } else {
        // 16 pairs of luma samples a block.
        const std::ptrdiff_t j = sse2::forBlocks(n / 2, [&](std::ptrdiff_t k) {
            __m128i y0, y1;
            sse2::Io<S>::loadLuma(s, 2 * k, y0, y1);
            sse2::store(d + 2 * k, y0);
            sse2::store(d + 2 * k + 16, y1);
        });
        rowLuma<S, D>(s + 2 * j * S::yStride, d + 2 * j, n - 2 * j);
    }
}

// Twin of rowChroma, between layouts without packed groups.
template <class S, class D>
inline void rowChromaSse2(Rows<const Vzt8u> s, Rows<Vzt8u> d, std::ptrdiff_t n) {
    // Rows by value: the stores (bytes may alias anything) then cannot make
    // the compiler reload the row addresses.
    const std::ptrdiff_t j = sse2::forBlocks(n, [&](std::ptrdiff_t k) {
        __m128i cb, cr;
        sse2::Io<S>::loadChroma(s, k, cb, cr);
        sse2::Io<D>::storeChroma(d, k, cb, cr);
    });
    rowChroma<S, D>(sse2::advance<S>(s, 0, j), sse2::advance<D>(d, 0, j), n - j);
}

// Twin of rowSample. With a packed side the luma and chroma of a row move
// together (lumaN = 2·chromaN); otherwise the luma plane is copied whole.
template <class S, class D>
inline void rowSampleSse2(Rows<const Vzt8u> s, Rows<Vzt8u> d, std::ptrdiff_t lumaN, std::ptrdiff_t chromaN) {
    if constexpr (S::kind != Kind::packed && D::kind != Kind::packed) {
        rowLumaSse2<S, D>(s.y, d.y, lumaN);
        rowChromaSse2<S, D>(s, d, chromaN);
    } else {
        const std::ptrdiff_t j = sse2::forBlocks(chromaN, [&](std::ptrdiff_t k) {
            sse2::Block b;
            sse2::loadBlock<S>(s, k, b);
            sse2::storeBlock<D>(d, k, b);
        });
        rowSample<S, D>(sse2::advance<S>(s, 2 * j, j), sse2::advance<D>(d, 2 * j, j), lumaN - 2 * j, chromaN - j);
    }
}

// The luma kernel rows are copied with: the SSE2 twin where the destination
// has a luma plane of its own.
template <class S, class D>
inline void rowLumaBest(const Vzt8u* s, Vzt8u* d, std::ptrdiff_t n) {
    if constexpr (D::yStride == 1) rowLumaSse2<S, D>(s, d, n);
    else rowLuma<S, D>(s, d, n);
}

}  // namespace vzt::sampling
