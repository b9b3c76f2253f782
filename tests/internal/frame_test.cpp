/*
 * Tests the argument checks that turn bad pointers, sizes and steps into a status, along with row
 * walking, the export table and the load hook. A check chain keeps its first failure, so the order
 * of the calls decides which status comes out when several arguments are bad. The chain ends
 * either in status(), which reports the result, or in then(), which runs the work and passes on
 * its status only if nothing failed. The remaining tests are independent of the chain and share no
 * state.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/checks.h"
#include "frame/exports.h"
#include "frame/loadhook.h"
#include "frame/rows.h"

namespace {

using vzt::check;

TEST(Checks, FirstFailureDecides) {
    const Vzt8u px = 0;
    const VztiRegionSize zero{0, 0};
    // A null pointer with a bad size: the common order reports the pointer.
    EXPECT_EQ(check().notNull(&px, static_cast<const Vzt8u*>(nullptr)).size(zero).status(), vztStatusNullPointer);
    // Size before pointers, when a function orders them so.
    EXPECT_EQ(check().size(zero).notNull(static_cast<const Vzt8u*>(nullptr)).status(), vztStatusBadSize);
    EXPECT_EQ(check().notNull(&px).size({1, 1}).status(), vztStatusOk);
}

TEST(Checks, PlanesOfAnArrayAfterTheArray) {
    Vzt8u a = 0, b = 0;
    Vzt8u* withNull[3] = {&a, nullptr, &b};
    Vzt8u* full[3] = {&a, &b, &b};
    Vzt8u* const* nullArray = nullptr;
    EXPECT_EQ(check().planes(nullArray, 3).status(), vztStatusNullPointer);
    EXPECT_EQ(check().planes(withNull, 3).status(), vztStatusNullPointer);
    // Only the first count entries matter, so the null at index 1 goes unnoticed with a count of
    // 1.
    EXPECT_EQ(check().planes(withNull, 1).status(), vztStatusOk);
    EXPECT_EQ(check().planes(full, 3).status(), vztStatusOk);
    // Planes tested after the size: a zero size hides the null plane.
    EXPECT_EQ(check().notNull(withNull).size({0, 5}).planes(withNull, 3).status(), vztStatusBadSize);
}

TEST(Checks, SizesMultiplesStepsAndOwnArguments) {
    struct Case {
        VztiRegionSize r;
        int minW, minH;
        VztStatus want;
    };
    const Case cases[] = {
        {{1, 1}, 1, 1, vztStatusOk}, {{0, 1}, 1, 1, vztStatusBadSize}, {{1, -3}, 1, 1, vztStatusBadSize},
        {{2, 2}, 2, 2, vztStatusOk}, {{1, 2}, 2, 2, vztStatusBadSize}, {{4, 1}, 4, 1, vztStatusOk},
    };
    // The minimum itself is accepted: {4, 1} passes with minimums 4 and 1, while {1, 2} fails a
    // minimum width of 2.
    for (const Case& c : cases) EXPECT_EQ(check().size(c.r, c.minW, c.minH).status(), c.want);
    EXPECT_EQ(check().multiple({8, 4}, 4, 4).status(), vztStatusOk);
    EXPECT_EQ(check().multiple({6, 4}, 4, 4).status(), vztStatusBadSize);
    EXPECT_EQ(check().steps(3, 1).status(), vztStatusOk);
    EXPECT_EQ(check().steps(3, 0).status(), vztStatusBadStep);
    EXPECT_EQ(check().steps(-1).status(), vztStatusBadStep);
    EXPECT_EQ(check().size({0, 0}).steps(0).status(), vztStatusBadSize);
    EXPECT_EQ(check().fail(true, vztStatusBadNoise).fail(true, vztStatusBadLevels).status(), vztStatusBadNoise);
}

TEST(Checks, WorkRunsOnlyAfterEveryCheckPassed) {
    int runs = 0;
    auto work = [&] {
        ++runs;
        return vztStatusRegionRounded;
    };
    EXPECT_EQ(check().size({0, 1}).then(work), vztStatusBadSize);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(check().size({3, 1}).then(work), vztStatusRegionRounded);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(vzt::roundedStatus({4, 2}, 2, 2), vztStatusOk);
    EXPECT_EQ(vzt::roundedStatus({5, 2}, 2, 2), vztStatusRegionRounded);
    // Width 6 leaves a remainder of 2 against 4, which is enough to report rounding; a divisor of
    // 1 places no demand on the height.
    EXPECT_EQ(vzt::roundedStatus({6, 2}, 4, 1), vztStatusRegionRounded);
}

TEST(Rows, NegativeStepsWalkUpward) {
    std::vector<Vzt8u> buf(40);
    // The buffer holds four rows of 10 bytes and this is the start of the last one. With a step of
    // -10, row 3 is at offset 30 - 30 = 0, the start of the buffer.
    Vzt8u* last = buf.data() + 30;
    const auto p = vzt::plane(last, -10);
    EXPECT_EQ(p.row(0), last);
    EXPECT_EQ(p.row(3), buf.data());
    std::vector<const Vzt8u*> seen;
    vzt::forEachRow(4, [&](const Vzt8u* r, std::ptrdiff_t) { seen.push_back(r); }, vzt::plane<const Vzt8u>(last, -10));
    // This has to stop the test on a wrong count, since seen[3] would otherwise read past the end.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3], buf.data());
}

TEST(ExportTable, OneDistinctImplementationPerExport) {
    std::set<vzt::ExportSlot> seen;
    for (std::size_t n = 0; n < vzt::exportCount; ++n) {
        ASSERT_NE(vzt::exportSlotTable[n], nullptr) << vzt::exportNames[n];
        // The set drops duplicates, so two names sharing one implementation leave it smaller than
        // exportCount. The null test comes first so that a failure names the empty slot.
        seen.insert(vzt::exportSlotTable[n]);
    }
    EXPECT_EQ(seen.size(), vzt::exportCount);
    EXPECT_STREQ(vzt::exportNames[0], "vztklGetLibVersion");
}

TEST(LoadHook, ReportsSuccessForEveryReason) {
    using vzt::LoadReason;
    for (LoadReason r : {LoadReason::processAttach, LoadReason::threadAttach, LoadReason::threadDetach,
                         LoadReason::processDetach})
        EXPECT_EQ(vzt::libraryLoadHook(nullptr, r, nullptr), 1);
}

}  // namespace
