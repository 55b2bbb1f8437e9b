/*
 * Checks the areas, run lengths and costs computed for two workstations against figures worked by
 * hand from one set of dimensions. Inputs are in inches, while results come out in feet, square
 * feet and dollars. GoogleTest builds a fresh fixture for every test, but within a test the rows
 * share one design record, so a row must set each field it depends on. Results come back through
 * reference arguments, which are mostly seeded with -1 so that an expected 0 has to be written by
 * the call.
 */
#include <gtest/gtest.h>

#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "metrics/Costs.h"

using namespace calyx;

namespace {

// Two workstations 96 x 120 in and 108 x 132 in under a 108 in ceiling (structure at 144 in),
// every surface a different height.
struct CostFixture : ::testing::Test {
    DesignRecord d;
    DefaultFactors f;
    CostFixture() {
        d.OfficeType = 1;
        d.TalkerWidth = 96;
        d.TalkerLength = 120;
        d.ListenerWidth = 108;
        d.ListenerLength = 132;
        d.TalkerLeftPanelHeight = 60;
        d.TalkerRightPanelHeight = 62;
        d.TalkerRearPanelHeight = 64;
        d.SeparatingPanelHeight = 66;
        d.ListenerLeftPanelHeight = 54;
        d.ListenerRightPanelHeight = 56;
        d.ListenerRearPanelHeight = 58;
        d.SuspendedCeiling = true;
        d.SuspendedHeight = 108;
        d.StructuralHeight = 144;
        d.TalkerDoorDistance = 36;
        d.ListenerDoorDistance = 48;
        d.PanelCost = 2.5f;
        d.CeilingCost = 1.5f;
        d.WallCost = 3.0f;
        d.CarpetCost = 2.0f;
        d.ClearPanelPrice = 999.0f;  // the design's own copy is not the price used
        // The multipliers scale the design's own prices: 3.0 x 1.2 gives the 3.6 wall rate and 1.5
        // x 1.1 the 1.65 ceiling rate used below.
        f.WallMultiplier = 1.2f;
        f.CeilingMultiplier = 1.1f;
        f.WallPanelPrice = 8.0f;
        f.ClearPanelPrice = 20.0f;
    }
};

// Wide enough for single-precision results and for expected values cut to six decimals, such as
// 332.666667.
constexpr double kTol = 0.005;

}  // namespace

TEST_F(CostFixture, SurfaceAreasByOfficeType) {
    // All seven surfaces: (60+62)*120 + (64+66)*96 + (54+56)*132 + 58*108 = 47904 sq in.
    struct Case {
        int type;
        // Types 7, 8 and 16 count only the separating panel: 66 x 96 / 144 = 44 sq ft over a run
        // of 96 / 12 = 8 ft. Type 11 takes the talker's sides and rear, (14640 + 6144) / 144 =
        // 144.33.
        double area, length;
    } cases[] = {
        {1, 332.666667, 67.0}, {6, 332.666667, 67.0}, {9, 332.666667, 67.0}, {17, 332.666667, 67.0},
        {7, 44.0, 8.0},        {8, 44.0, 8.0},        {16, 44.0, 8.0},
        // The listener's rear surface: area over the talker's width, run over its own width.
        {10, 139.5, 31.0}, {13, 139.5, 31.0},
        {11, 144.333333, 28.0}, {14, 144.333333, 28.0},
        {12, 0, 0}, {15, 0, 0}, {0, 0, 0}, {19, 0, 0},
    };
    for (const auto &c : cases) {
        Single area = -1, length = -1;
        SurfaceAreas(d, static_cast<Integer>(c.type), area, length);
        EXPECT_NEAR(area, c.area, kTol) << "type " << c.type;
        EXPECT_NEAR(length, c.length, kTol) << "type " << c.type;
    }
}

TEST_F(CostFixture, ClearPanelsOfType6) {
    Single area = -1, cost = -1;
    d.OfficeType = 6;
    ClearPanelCostType6(d, f, area, cost);
    // The clear panels fill the gap between each panel's top and the 108 in ceiling: 94 x 120 + 86
    // x 96 + 106 x 132 + 50 x 108 = 38928 sq in.
    EXPECT_NEAR(area, 38928.0 / 144.0, kTol);
    EXPECT_NEAR(cost, 38928.0 / 144.0 * 20.0, 0.05);
    for (int type : {1, 5, 7, 12}) {
        d.OfficeType = static_cast<Integer>(type);
        // Area and cost still hold the type 6 results on the first pass, so the zeros show that
        // other types overwrite them.
        ClearPanelCostType6(d, f, area, cost);
        EXPECT_EQ(area, 0.0f) << type;
        EXPECT_EQ(cost, 0.0f) << type;
    }
}

TEST_F(CostFixture, ClosedOfficeWalls) {
    // Half perimeters 216 in (talker) and 240 in (listener); walls 108 in high.
    struct Case {
        int type;
        // Raises the walls from the 108 in ceiling to the 144 in structure; the run stays the
        // same, so type 10 goes from 36 x 9 = 324 to 36 x 12 = 432 sq ft.
        bool structureHigh;
        // Type 12 is not the sum of the two offices: 36 + 40 = 76 ft, less twice the 8 ft talker
        // width, gives 60.
        double area, length;
    } cases[] = {
        {10, false, 324, 36}, {13, false, 324, 36}, {15, false, 324, 36},
        {11, false, 360, 40}, {14, false, 360, 40},
        {12, false, 540, 60}, {18, false, 540, 60},
        {10, true, 432, 36},  {12, true, 720, 60},
        {7, false, 0, 0}, {8, false, 0, 0}, {9, false, 0, 0}, {1, true, 0, 0}, {0, false, 0, 0},
    };
    for (const auto &c : cases) {
        d.StructureHigh = c.structureHigh;
        Single area = -1, length = -1;
        PanelWidthQuantities(d, static_cast<Integer>(c.type), area, length);
        EXPECT_NEAR(area, c.area, kTol) << "type " << c.type << " high " << c.structureHigh;
        EXPECT_NEAR(length, c.length, kTol) << "type " << c.type;
    }
}

TEST_F(CostFixture, DesignMaterialCost) {
    // Floor areas 80 (talker) and 99 (listener) sq ft; wall 3.6 $/sq ft, ceiling 1.65 $/sq ft.
    struct Case {
        int type;
        bool ceiling;
        // Open floor costs 2.5 panel + 1.65 ceiling + 2.0 carpet = 6.15 per sq ft, closed floor
        // 3.65 because it has no panel share. Without a suspended ceiling the 1.65 drops out of
        // both, leaving 4.5 and 2.0.
        double cost, open, closed;
    } cases[] = {
        {1, true, 6.15 * 179, 179, 0},
        {1, false, 4.5 * 179, 179, 0},
        {6, true, 6.15 * 179 + 38928.0 / 144.0 * 20.0, 179, 0},
        {6, false, 4.5 * 179, 179, 0},  // no clear-panel cost without a suspended ceiling
        {7, true, 6.15 * 99 + 3.65 * 80, 99, 80},  // no wall area for type 7
        {10, true, 6.15 * 99 + 3.65 * 80 + 324 * 3.6, 99, 80},
        {10, false, 4.5 * 99 + 2.0 * 80 + 324 * 3.6, 99, 80},
        {8, false, 4.5 * 80 + 2.0 * 99, 80, 99},
        {11, true, 6.15 * 80 + 3.65 * 99 + 360 * 3.6, 80, 99},
        {9, false, 2.0 * 179, 0, 179},
        {12, true, 3.65 * 179 + 540 * 3.6, 0, 179},
    };
    for (const auto &c : cases) {
        d.OfficeType = static_cast<Integer>(c.type);
        d.SuspendedCeiling = c.ceiling;
        Single cost = -1, open = -1, closed = -1;
        DesignMaterialCost(d, f, cost, open, closed);
        EXPECT_NEAR(cost, c.cost, 0.01) << "type " << c.type << " ceiling " << c.ceiling;
        EXPECT_NEAR(open, c.open, kTol) << "type " << c.type;
        EXPECT_NEAR(closed, c.closed, kTol) << "type " << c.type;
    }
    // Outside 1..12: cost 0, the caller's areas left alone.
    for (int type : {0, 13, 18}) {
        d.OfficeType = static_cast<Integer>(type);
        // Seeds of 7 and 8 differ from each other and from 0, so a cleared or swapped area would
        // show.
        Single cost = -1, open = 7, closed = 8;
        DesignMaterialCost(d, f, cost, open, closed);
        EXPECT_EQ(cost, 0.0f) << type;
        EXPECT_EQ(open, 7.0f) << type;
        EXPECT_EQ(closed, 8.0f) << type;
    }
}

// The heights are what remains between a panel's top and the 108 in ceiling: 108 - 64 = 44, 108 -
// 60 = 48, 108 - 54 = 54 and 108 - 58 = 50.
TEST_F(CostFixture, WallPanelCost) {
    // Square inches of panel: behind the talker 44*96 = 4224, far wall 48*120 = 5760 (talker)
    // and 54*132 = 7128 (listener), behind the listener 50*108 = 5400; 8 $/sq ft.
    auto dollars = [](double sqin) { return sqin / 144.0 * 8.0; };
    struct Case {
        int type;
        bool left, far, right;  // which walls are windows
        double cost;
    } cases[] = {
        {2, false, false, false, dollars(7128 + 5760)},
        {2, false, true, false, 0},
        {3, false, false, false, dollars(4224 + 5760 + 7128)},
        {3, true, false, false, dollars(5760 + 7128)},
        {4, false, false, false, dollars(4224)},
        {4, true, false, false, 0},
        {5, false, false, false, dollars(4224 + 5760 + 7128 + 5400)},
        {5, false, false, true, dollars(4224 + 5760 + 7128)},
        {5, true, true, true, 0},
        {10, false, false, false, dollars(7128)},
        {11, false, false, false, dollars(4224 + 5760)},
        {11, false, true, false, dollars(4224)},
        {12, false, false, false, dollars((48 + 36 + 72) * 108)},
        {12, true, true, true, dollars((48 + 36 + 72) * 108)},  // windows do not matter
        {1, false, false, false, 0}, {6, false, false, false, 0}, {7, false, false, false, 0},
        {8, false, false, false, 0}, {9, false, false, false, 0}, {13, false, false, false, 0},
    };
    for (const auto &c : cases) {
        d.OfficeType = static_cast<Integer>(c.type);
        // Except for type 12, a window removes the panels on its wall: the first flag drops the
        // 4224 term, the second both 5760 and 7128, the third 5400.
        d.WindowWalls(1) = c.left;
        d.WindowWalls(2) = c.far;
        d.WindowWalls(3) = c.right;
        Single cost = -1;
        WallPanelCost(d, f, 2, cost);
        EXPECT_NEAR(cost, c.cost, 0.01) << "type " << c.type;
        // Reuses the cost just computed, so for rows with a non-zero cost this also shows that a
        // third argument of 1 resets it to 0.
        WallPanelCost(d, f, 1, cost);
        EXPECT_EQ(cost, 0.0f) << "unchanged design, type " << c.type;
    }
}
