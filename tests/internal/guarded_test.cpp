// The guarded-plane harness itself: it must see every stray write.
#include <gtest/gtest.h>

#include "support/guarded.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;

TEST(GuardedPlane, FreshPlaneIsIntactAndRowsAreWritable) {
    for (Order o : {Order::topDown, Order::bottomUp}) {
        GuardedPlane p(7, 3, o);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x) p.at(x, y) = 0xFF;
        EXPECT_TRUE(p.guardsIntact());
    }
}

TEST(GuardedPlane, SeesWritesBeforeAfterAndInPadding) {
    // Each stray write gets a new plane, so one flipped guard byte cannot hide a miss on the next.
    for (Order o : {Order::topDown, Order::bottomUp}) {
        {
            GuardedPlane p(5, 2, o);
            // XOR changes the byte whatever it held. Top-down this is the gap between the rows;
            // bottom-up, where row 0 is highest in memory, it lies past the last row.
            p.row(0)[5] ^= 1;  // first byte past the first row
            EXPECT_FALSE(p.guardsIntact());
        }
        {
            GuardedPlane p(5, 2, o);
            p.row(0)[-1] ^= 1;
            EXPECT_FALSE(p.guardsIntact());
        }
        {
            GuardedPlane p(5, 2, o);
            // The reverse of the first case: past the last row top-down, between the rows
            // bottom-up.
            p.row(1)[5] ^= 1;
            EXPECT_FALSE(p.guardsIntact());
        }
    }
}

TEST(GuardedPlane, NegativeStepWhenBottomUp) {
    GuardedPlane p(4, 3, Order::bottomUp);
    EXPECT_LT(p.step(), 0);
    // data() is row 0, so row 2 sits at a lower address.
    EXPECT_EQ(p.row(2), p.data() + 2 * p.step());
    p.fillRandom(3);
    const auto snap = p.snapshot();
    EXPECT_TRUE(p.unchangedSince(snap));
    p.at(3, 2) ^= 0x80;
    EXPECT_FALSE(p.unchangedSince(snap));
}

TEST(RegionsEqual, NamesTheFirstDifference) {
    const std::uint8_t a[6] = {1, 2, 3, 4, 5, 6};
    const std::uint8_t b[6] = {1, 2, 3, 4, 9, 6};
    // The differing index 4 is 1 * 3 + 1 at step 3, hence row 1, byte 1.
    const auto r = vzt::test::regionsEqual(a, 3, b, 3, 3, 2);
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("row 1, byte 1"), std::string::npos) << r.message();
    // With one row compared, index 4 is outside the region.
    EXPECT_TRUE(vzt::test::regionsEqual(a, 3, b, 3, 3, 1));
}

}  // namespace
