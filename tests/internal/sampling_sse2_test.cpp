// The SSE2 sampling kernels against the scalar kernels: bit-identical on
// random rows of every length 0..100 in exactly sized buffers (so that a
// read or write past the row shows under the address sanitizer), for every
// pair of layouts the exports use; and the interlace blends for every set of
// taps.
#include "lumachroma/sampling/sampling_sse2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lumachroma/sampling/interlace.h"
#include "lumachroma/sampling/sampling411_sse2.h"
#include "lumachroma/sampling/sampling.h"

namespace {

using namespace vzt::sampling;

using Bytes = std::vector<std::uint8_t>;

Bytes random(std::size_t n, std::mt19937& gen) {
    Bytes v(n);
    // The top byte of the 32-bit draw gives a value in 0..255.
    for (auto& b : v) b = static_cast<std::uint8_t>(gen() >> 24);
    return v;
}

// One row of a side in exactly sized buffers: luma samples and chroma
// samples per component.
template <template <class> class SideOf>
struct Row {
    using In = SideOf<const Vzt8u>;
    using Out = SideOf<Vzt8u>;
    // Taken from the read-only side; the writable side has the same layout and differs only in its
    // element type.
    static constexpr Kind kind = In::kind;
    // One buffer for a packed row, two for luma plus chroma pairs, three for separate planes. The
    // tests compare this whole member, so a difference in any component is seen.
    std::vector<Bytes> buf;

    Row(std::ptrdiff_t luma, std::ptrdiff_t chroma, std::mt19937& gen) {
        // A packed row holds one chroma byte for each luma byte, so its size follows from luma
        // alone and chroma is not used. With luma 6 and chroma 3, packed takes 12 bytes, planes
        // take 6, 3 and 3, and pairs take 6 and 6.
        if (kind == Kind::packed) {
            buf.push_back(random(static_cast<std::size_t>(2 * luma), gen));
        } else {
            buf.push_back(random(static_cast<std::size_t>(luma), gen));
            if (kind == Kind::planes) {
                buf.push_back(random(static_cast<std::size_t>(chroma), gen));
                buf.push_back(random(static_cast<std::size_t>(chroma), gen));
            } else {
                buf.push_back(random(static_cast<std::size_t>(2 * chroma), gen));
            }
        }
    }
    // Rows of the views of this one-row image (an empty buffer's address is
    // never dereferenced: the kernels then copy nothing).
    template <class T>
    Rows<T> rows() {
        // Entries without a buffer stay null. The line steps can be zero because the image has a
        // single row.
        T* p[3] = {};
        int steps[3] = {};
        // The pointers lead into buf and nothing is copied, so the returned rows are valid only
        // while this object lives and its buffers are not resized.
        for (std::size_t k = 0; k < buf.size(); ++k) p[k] = buf[k].data();
        Views<T> v;
        // The three kinds are built from different arguments, so the choice has to be made at
        // compile time: the branches for the other kinds would not fit this SideOf.
        if constexpr (kind == Kind::packed) v = SideOf<T>{p[0], 0}.views();
        else if constexpr (kind == Kind::planes) v = SideOf<T>{p, steps}.views();
        else v = SideOf<T>{p[0], 0, p[1], 0}.views();
        // The views already account for the component order, so the bases can be passed on without
        // looking at the layout again.
        return {v.y.base, v.cb.base, v.cr.base};
    }
};

// Row needs a template with the element type as its one parameter, so these aliases fix the order
// and leave T open for the const and the writable side.
template <class T> using PkYCbCr = Packed<orderYCbCr, T>;
template <class T> using PkYCrCb = Packed<orderYCrCb, T>;
template <class T> using PkCbYCr = Packed<orderCbYCr, T>;
// The sampling is fixed to 4:2:2 in the type, but the tests also use these layouts with four luma
// samples per chroma sample. The counts given to Row and to the kernels set the row lengths.
template <class T> using PlCbCr = Planes<Sub::s422, true, T>;
template <class T> using PlCrCb = Planes<Sub::s422, false, T>;
template <class T> using PrCbCr = Pairs<Sub::s422, true, T>;
template <class T> using PrCrCb = Pairs<Sub::s422, false, T>;

// lumaPerChroma 2 for 4:2:2 and 4:2:0 rows, 4 for 4:1:1 rows between layouts without packed groups.
template <template <class> class S, template <class> class D>
void compareRows(int lumaPerChroma) {
    std::mt19937 gen(12345);
    // Zero is included: the buffers are then empty and both kernels must accept that.
    for (std::ptrdiff_t n = 0; n <= 100; ++n) {
        const std::ptrdiff_t luma = lumaPerChroma * n;
        Row<S> src(luma, n, gen);
        Row<D> a(luma, n, gen);
        // Copied after the random fill, so both outputs start equal. Bytes that neither kernel
        // writes stay equal, and a stray write inside the buffer by one of them shows.
        Row<D> b = a;
        rowSample<typename Row<S>::In, typename Row<D>::Out>(src.template rows<const Vzt8u>(),
                                                             a.template rows<Vzt8u>(), luma, n);
        rowSampleSse2<typename Row<S>::In, typename Row<D>::Out>(src.template rows<const Vzt8u>(),
                                                                 b.template rows<Vzt8u>(), luma, n);
        ASSERT_EQ(a.buf, b.buf) << "chroma samples " << n;
        // A packed destination has no luma row of its own, so the luma-only kernels are compared
        // just for the other kinds.
        if constexpr (Row<D>::kind != Kind::packed) {
            // Luma-only rows (the lower row of a 4:2:0 pair), any length.
            for (std::ptrdiff_t m : {luma, luma + 1}) {
                // Odd lengths are tried as well: with n = 3 and two luma samples per chroma
                // sample, m is 6 and then 7, and a packed source gets 14 bytes for the latter.
                Row<S> s1(m, n, gen);
                Bytes x(static_cast<std::size_t>(m)), y = x;
                rowLuma<typename Row<S>::In, typename Row<D>::Out>(s1.template rows<const Vzt8u>().y, x.data(), m);
                rowLumaSse2<typename Row<S>::In, typename Row<D>::Out>(s1.template rows<const Vzt8u>().y, y.data(), m);
                ASSERT_EQ(x, y) << "luma samples " << m;
            }
        }
    }
}

TEST(SamplingSse2, PackedToEveryLayout) {
    compareRows<PkYCbCr, PlCbCr>(2);
    compareRows<PkYCbCr, PlCrCb>(2);
    compareRows<PkYCrCb, PlCbCr>(2);
    compareRows<PkCbYCr, PlCbCr>(2);
    compareRows<PkCbYCr, PlCrCb>(2);
    compareRows<PkYCbCr, PrCbCr>(2);
    compareRows<PkYCbCr, PrCrCb>(2);
    compareRows<PkCbYCr, PrCbCr>(2);
    // Packed on both sides: the bytes only change places within the groups.
    compareRows<PkCbYCr, PkYCbCr>(2);
    compareRows<PkYCbCr, PkCbYCr>(2);
    compareRows<PkYCbCr, PkYCrCb>(2);
}

TEST(SamplingSse2, LayoutsToPacked) {
    compareRows<PlCbCr, PkCbYCr>(2);
    compareRows<PlCbCr, PkYCrCb>(2);
    compareRows<PlCbCr, PkYCbCr>(2);
    compareRows<PlCrCb, PkCbYCr>(2);
    compareRows<PlCrCb, PkYCbCr>(2);
    compareRows<PrCbCr, PkCbYCr>(2);
    compareRows<PrCbCr, PkYCbCr>(2);
}

TEST(SamplingSse2, PlanesAndPairs) {
    // The ratio 4 is possible here because neither side is packed; a packed group ties two luma
    // samples to one chroma sample of each kind.
    for (int lumaPerChroma : {2, 4}) {
        compareRows<PlCbCr, PrCbCr>(lumaPerChroma);
        compareRows<PlCrCb, PrCbCr>(lumaPerChroma);
        compareRows<PrCbCr, PlCbCr>(lumaPerChroma);
        compareRows<PrCbCr, PlCrCb>(lumaPerChroma);
        // Equal layouts on both sides, so each component goes over in its own order.
        compareRows<PlCbCr, PlCbCr>(lumaPerChroma);
        compareRows<PlCrCb, PlCbCr>(lumaPerChroma);
    }
}

// The 4:1:1 rules: q 4:1:1 samples against 2q of the other sampling, with
// 4q luma samples where a packed side carries them.
enum class Rule { from422, to422, to420, from420 };

template <Rule rule, template <class> class S, template <class> class D>
void compareRule411() {
    using SI = typename Row<S>::In;
    using DO = typename Row<D>::Out;
    std::mt19937 gen(99);
    // q counts the 4:1:1 chroma samples, so the longest rows have 320 luma samples.
    for (std::ptrdiff_t q = 0; q <= 80; ++q) {
        // True when the source has the denser chroma. For q = 3, from422 reads 6 chroma samples
        // and writes 3, while to422 reads 3 and writes 6.
        const bool srcWide = rule == Rule::from422 || rule == Rule::from420;
        // s1 is the second source row, which the to420 rule alone uses. That source is 4:1:1,
        // hence q chroma samples.
        Row<S> s0(4 * q, srcWide ? 2 * q : q, gen), s1(4 * q, q, gen);
        Row<D> a(4 * q, srcWide ? q : 2 * q, gen);
        Row<D> b = a;
        const auto src = s0.template rows<const Vzt8u>(), src1 = s1.template rows<const Vzt8u>();
        const auto x = a.template rows<Vzt8u>(), y = b.template rows<Vzt8u>();
        // With a packed side the rowSample kernels are compared, since luma and chroma share a row
        // there. Otherwise the chroma kernels run alone, and the luma buffers of a and b keep
        // their common random fill.
        constexpr bool packed = Row<S>::kind == Kind::packed || Row<D>::kind == Kind::packed;
        // The rule and the layouts are template arguments, so the branches not taken are not
        // instantiated and a kernel need not accept every layout pair.
        if constexpr (rule == Rule::from422 && packed) {
            rowSample422To411<SI, DO>(src, x, q);
            rowSample422To411Sse2<SI, DO>(src, y, q);
        } else if constexpr (rule == Rule::from422) {
            rowChroma422To411<SI, DO>(src, x, q);
            rowChroma422To411Sse2<SI, DO>(src, y, q);
        } else if constexpr (rule == Rule::to422 && packed) {
            rowSample411To422<SI, DO>(src, x, q);
            rowSample411To422Sse2<SI, DO>(src, y, q);
        } else if constexpr (rule == Rule::to422) {
            rowChroma411To422<SI, DO>(src, x, q);
            rowChroma411To422Sse2<SI, DO>(src, y, q);
        } else if constexpr (rule == Rule::to420) {
            // Two 4:1:1 source rows go into one 4:2:0 chroma row.
            rowChroma411To420<SI, DO>(src, src1, x, q);
            rowChroma411To420Sse2<SI, DO>(src, src1, y, q);
        } else {
            // The parity follows q, so both values are tested over the run: q = 4 gives 0 and q =
            // 5 gives 1.
            const int parity = static_cast<int>(q % 2);
            rowChroma420To411<SI, DO>(src, x, q, parity);
            rowChroma420To411Sse2<SI, DO>(src, y, q, parity);
        }
        ASSERT_EQ(a.buf, b.buf) << "4:1:1 samples " << q;
    }
}

TEST(SamplingSse2, Rules411) {
    compareRule411<Rule::from422, PkYCbCr, PlCbCr>();
    compareRule411<Rule::from422, PkCbYCr, PlCbCr>();
    compareRule411<Rule::from422, PkYCrCb, PlCbCr>();
    compareRule411<Rule::from422, PkYCbCr, PrCbCr>();
    compareRule411<Rule::from422, PlCbCr, PlCbCr>();
    compareRule411<Rule::from422, PlCbCr, PrCbCr>();
    compareRule411<Rule::to422, PrCbCr, PkYCbCr>();
    compareRule411<Rule::to422, PlCbCr, PkYCbCr>();
    compareRule411<Rule::to422, PlCbCr, PkYCrCb>();
    compareRule411<Rule::to422, PlCbCr, PlCbCr>();
    compareRule411<Rule::to422, PlCbCr, PlCrCb>();
    compareRule411<Rule::to422, PrCbCr, PlCbCr>();
    // The 4:2:0 rules are compared through chroma kernels only, so neither side is packed from
    // here on.
    compareRule411<Rule::to420, PlCbCr, PlCbCr>();
    compareRule411<Rule::to420, PlCbCr, PlCrCb>();
    compareRule411<Rule::to420, PlCbCr, PrCbCr>();
    compareRule411<Rule::to420, PlCrCb, PrCbCr>();
    compareRule411<Rule::to420, PrCbCr, PlCbCr>();
    compareRule411<Rule::to420, PrCbCr, PlCrCb>();
    compareRule411<Rule::from420, PlCbCr, PlCbCr>();
    compareRule411<Rule::from420, PlCbCr, PlCrCb>();
    compareRule411<Rule::from420, PlCbCr, PrCbCr>();
    compareRule411<Rule::from420, PlCrCb, PrCbCr>();
    compareRule411<Rule::from420, PrCbCr, PlCbCr>();
    compareRule411<Rule::from420, PrCbCr, PlCrCb>();
}

// The interlace blends for every set of taps and the layouts the exports
// use; and the 16-bit lane blend on every pair of input values.
template <template <class> class S, template <class> class D>
void compareInterlace() {
    using SI = typename Row<S>::In;
    using DO = typename Row<D>::Out;
    std::mt19937 gen(5);
    // The list starts with the plain copy, so the case without a real blend goes through the same
    // kernels. A new set of taps has to be added here and in the test below.
    for (Taps t : {tapsCopy, taps31, taps13, taps53, taps71, taps17, taps35}) {
        for (std::ptrdiff_t n = 0; n <= 70; ++n) {
            // Two independent source rows, which the kernels combine by the taps into one
            // destination row.
            Row<S> a(2 * n, n, gen), b(2 * n, n, gen);
            Row<D> x(2 * n, n, gen);
            Row<D> y = x;
            const auto ra = a.template rows<const Vzt8u>(), rb = b.template rows<const Vzt8u>();
            // The destination decides which kernel runs: packed rows have their own, while for
            // planes the chroma kernel is compared.
            if constexpr (Row<D>::kind == Kind::packed) {
                rowInterlacePacked<SI, DO>(ra, rb, x.template rows<Vzt8u>(), n, t);
                rowInterlacePackedSse2<SI, DO>(ra, rb, y.template rows<Vzt8u>(), n, t);
            } else {
                rowInterlaceChroma<SI, DO>(ra, rb, x.template rows<Vzt8u>(), n, t);
                rowInterlaceChromaSse2<SI, DO>(ra, rb, y.template rows<Vzt8u>(), n, t);
            }
            ASSERT_EQ(x.buf, y.buf) << n;
        }
    }
}

TEST(SamplingSse2, InterlaceBlends) {
    compareInterlace<PlCbCr, PlCbCr>();
    compareInterlace<PkCbYCr, PlCbCr>();
    compareInterlace<PlCbCr, PkCbYCr>();
    for (Taps t : {tapsCopy, taps31, taps13, taps53, taps71, taps17, taps35}) {
        // 65536 is 256 * 256, one position for each pair of input bytes.
        Bytes a(65536), b(65536), x(65536), y(65536);
        for (int i = 0; i < 65536; ++i) {
            // The low byte of i goes to a and the high byte to b: i = 4660 = 18 * 256 + 52 gives a
            // = 52 and b = 18.
            a[i] = static_cast<std::uint8_t>(i);
            b[i] = static_cast<std::uint8_t>(i >> 8);
        }
        // All components point at the same samples, so the Cb and the Cr result are the same row.
        const Rows<const Vzt8u> ra{a.data(), a.data(), a.data()}, rb{b.data(), b.data(), b.data()};
        // The scalar blend of a single component is the reference for both chroma outputs.
        rowBlend<1, 1>(a.data(), b.data(), x.data(), 65536, t);
        // Both chroma outputs land in y. This works only because their sources are equal:
        // whichever is written last, the bytes are the same.
        const Rows<Vzt8u> d{y.data(), y.data(), y.data()};
        rowInterlaceChromaSse2<PlCbCr<const Vzt8u>, PlCbCr<Vzt8u>>(ra, rb, d, 65536, t);
        ASSERT_EQ(x, y);
    }
}

}  // namespace
