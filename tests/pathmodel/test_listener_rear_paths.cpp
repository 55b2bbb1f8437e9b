// Paths 33 to 38: through or over the separating element, with or without a ceiling or floor
// reflection, then from the listener's rear wall or panel to the ear from behind.

#include <gtest/gtest.h>

#include <cmath>

#include "pathmodel/Designs.h"
#include "pathmodel/Distances.h"
#include "pathmodel/Kernel.h"
#include "pathmodel/PairHarness.h"

using namespace calyx;
using namespace calyx::test;

namespace {

// Both persons 36 inches from a 60-inch panel, on one line along x, at 48 inches; the
// listener's office 96 inches deep with a 60-inch panel behind; a suspended ceiling at 108.
DesignRecord listenerRearLayout() {
    // The expected values mirror the ear in the rear surface. The ear is 36 inches beyond the
    // element and the rear is at 96, so its image lies 2 * 96 - 36 = 156 inches beyond the
    // element, and the reflected way becomes one straight line of 36 + 156 = 192 inches.
    DesignRecord d = straightAcrossLayout(60, 96);
    d.ListenerRearKind = kFurniturePanel;
    d.ListenerRearPanelHeight = 60;
    d.ListenerRearClearHeight = 1;
    return d;
}

const double kSpread192 = 20.0 * std::log10(192.0 / 39.0);
// The panel top stands 60 - 48 = 12 inches above mouth and ear. These are the legs from the mouth
// to that edge and from the edge to the ear's mirror image.
const double kTE = hyp(36, 12), kELi = hyp(156, 12);

}  // namespace

// The constants are checked against written figures first, because the expected band sums here and
// in later tests are built from them.
TEST(ListenerRearPaths, WorkedLayoutGivesItsLengthsFresnelFactorAndDirections) {
    EXPECT_NEAR(kSpread192, 13.84, 0.005);
    EXPECT_NEAR(kTE, 37.947, 0.0005);
    EXPECT_NEAR(kELi, 156.461, 0.0005);
    EXPECT_NEAR((kTE + kELi - 192.0) / 6768.0, 0.000356, 0.0000005);

    DesignRecord d = listenerRearLayout();
    const PairResult r = runPairOn(PathLoss3334, d);
    ASSERT_EQ(r.error, "");
    // Rear heights 48 and 52.615, both below the 60-inch panels.
    const BandLoss dir33 = directivityRow(-1.0f);
    const BandLoss dir34 = directivityRow(static_cast<float>(-36.0 / kTE));
    // The way over the edge is 37.947 + 156.461 - 192 = 2.408 inches longer than the straight one.
    // It comes down 12 inches over 156, so at the rear it has dropped 12 * 96 / 156 = 7.385 and
    // arrives at 52.615.
    const BandLoss edge = edgeDiffraction((kTE + kELi - 192.0) / 6768.0);
    expectBands(r.first, [&](int n) { return d.PanelTL(n) + kSpread192 + dir33(n) + d.PanelReflLoss(n); },
                0.01, "path 33");
    // The opening above the panel is 48 inches: nothing more.
    expectBands(r.second, [&](int n) { return edge(n) + kSpread192 + dir34(n) + d.PanelReflLoss(n); },
                0.01, "path 34");
    // Descriptions are compared character by character, so the double space before the rear
    // surface has to stay.
    EXPECT_EQ(r.text(33), "Transmission through furniture panel then reflection from  furniture panel");
    EXPECT_EQ(r.text(34), "Diffraction over the furniture panel then reflection from  furniture panel");
}

TEST(ListenerRearPaths, TalkerFacingIsMirroredFrontToBack) {
    // Facing 1 must give the row of cosine -1 and facing 5 that of +1. The sideways facings 3 and
    // 7, and facing 0, share the row of cosine 0.
    const struct {
        Integer facing;
        float cos33;
    } cases[] = {{1, -1.0f}, {5, 1.0f}, {3, 0.0f}, {7, 0.0f}, {2, -0.7072f}, {0, 0.0f}};
    for (const auto &c : cases) {
        DesignRecord d = listenerRearLayout();
        d.TalkerFacing = c.facing;
        const PairResult r = runPairOn(PathLoss3334, d);
        ASSERT_EQ(r.error, "");
        const BandLoss dir = directivityRow(c.cos33);
        expectBands(r.first, [&](int n) { return d.PanelTL(n) + kSpread192 + dir(n) + d.PanelReflLoss(n); },
                    0.01, "facing " + std::to_string(c.facing));
    }
}

TEST(ListenerRearPaths, RearSurfaceOfKind4BlocksAllSixPaths) {
    for (PathPairProc pair : {PathLoss3334, PathLoss3536, PathLoss3738}) {
        DesignRecord d = listenerRearLayout();
        d.ListenerRearKind = kNoSurface;
        const PairResult r = runPairOn(pair, d);
        ASSERT_EQ(r.error, "");
        expectBlocked(r.first, "odd path");
        expectBlocked(r.second, "even path");
        // A run covers one pair, but all six texts are checked, so this also needs the texts of
        // the other two pairs to be empty when runPairOn returns.
        for (int p = 33; p <= 38; ++p) EXPECT_EQ(r.text(p), "") << "path " << p;
    }
}

TEST(ListenerRearPaths, FloorPairCrossingFirstWorkedLayout) {
    DesignRecord d = listenerRearLayout();
    const PairResult r = runPairOn(PathLoss3738, d);
    ASSERT_EQ(r.error, "");
    // df = 96 beyond dc = 36; the crossing at 30 inches; path 37 reflects from the rear at 18.
    const BandLoss dir37 = directivityRow(static_cast<float>(-96.0 / hyp(96, 48)));
    const double spread37 = 20.0 * std::log10(hyp(192, 96) / 39.0);
    expectBands(r.first,
                [&](int n) { return d.PanelTL(n) + spread37 + dir37(n) + d.FloorReflLoss(n) + d.PanelReflLoss(n); },
                0.01, "path 37");
    // From the 60-inch edge, path 38 falls 60 + 48 = 108 inches to the image over 156 along. It
    // has fallen the first 60 after 86.67 inches, which puts the floor point 122.67 from the
    // talker.
    const double df2 = 36.0 + 156.0 * 60.0 / 108.0;
    const double tF2 = hyp(df2, 48), f2Li = hyp(192.0 - df2, 48);
    // The leg from the floor point to the ear is common to both ways and cancels, so the detour is
    // measured only up to the floor point: 37.947 + 105.409 - 131.724 = 11.63 inches. The
    // spreading below still uses the full length.
    const BandLoss edge = edgeDiffraction((kTE + hyp(df2 - 36.0, 60) - tF2) / 6768.0);
    const BandLoss dir38 = directivityRow(static_cast<float>(-36.0 / kTE));
    const double spread38 = 20.0 * std::log10((tF2 + f2Li) / 39.0);
    expectBands(r.second,
                [&](int n) { return edge(n) + spread38 + dir38(n) + d.FloorReflLoss(n) + d.PanelReflLoss(n); },
                0.01, "path 38");
    EXPECT_EQ(r.text(37), "Transmission through furniture panel, then reflection from floor, then reflection from  furniture panel");
    EXPECT_EQ(r.text(38), "Diffraction over the furniture panel, then reflection from floor, then reflection from   furniture panel");
}

TEST(ListenerRearPaths, FloorPairFloorFirstWording) {
    DesignRecord d = listenerRearLayout();
    // The unfolded way is now 200 + 156 = 356 inches, so the floor point lies at 178, short of the
    // element at 200.
    d.TalkerX = 200;  // the floor point comes before the element
    d.ListenerRearKind = kBoundingWall;
    const PairResult r = runPairOn(PathLoss3738, d);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(37), "Reflection from floor, then transmission through furniture panel, then reflection from  furniture panel");
    EXPECT_EQ(r.text(38), "Reflection from floor, then diffraction over the furniture panel, then reflection from   furniture panel");
}

TEST(ListenerRearPaths, CeilingPairTieAtKTakesCrossingFirstGeometryAndCeilingFirstWords) {
    DesignRecord d = listenerRearLayout();
    // The image lies 2 * 60 - 84 = 36 inches beyond the element, as far as the talker is in front
    // of it, so the ceiling point falls exactly above the element.
    d.ListenerLength = 60;
    d.ListenerX = 84;  // dc = dk = 36
    d.SeparatingKind = kOfficeWall;
    const PairResult r = runPairOn(PathLoss3536, d);
    ASSERT_EQ(r.error, "");
    // Crossing first puts the crossing at the ceiling, 108; path 35 meets the rear at 8 inches.
    const double spread35 = 20.0 * std::log10(hyp(72, 120) / 39.0);
    const BandLoss dir35 = directivityRow(static_cast<float>(-36.0 / hyp(36, 60)));
    // The ceiling pair takes 3 dB off the wall's transmission loss, where the direct pair in
    // test_pathloss0102.cpp takes off 5.
    expectBands(r.first,
                [&](int n) { return d.WallTL(n) - 3.0 + spread35 + dir35(n) + d.CeilingReflLoss(n) + d.PanelReflLoss(n); },
                0.01, "path 35");
    EXPECT_EQ(r.text(35), "Reflection from suspended ceiling, then transmission through the wall, then reflection from  furniture panel");
    expectBlocked(r.second, "path 36");
    EXPECT_EQ(r.text(36), "");
}

namespace {

// The worked layout with a wall as separating element and a wall behind the listener: K at
// 96 (crossing first), path 35 meets the rear at 85.5 inches.
DesignRecord ceilingWallLayout() {
    DesignRecord d = listenerRearLayout();
    d.SeparatingKind = kOfficeWall;
    d.ListenerRearKind = kBoundingWall;
    return d;
}
// Mouth and ear are each 60 inches below the 108-inch ceiling, so the doubly mirrored image is 192
// along and 120 up, about 226.4 inches away.
const double kSpread35 = 20.0 * std::log10(hyp(192, 120) / 39.0);

}  // namespace

TEST(ListenerRearPaths, StructuralCeilingAddsNoCeilingTermButNamesIt) {
    DesignRecord d = ceilingWallLayout();
    d.SuspendedCeiling = false;
    // The structural ceiling takes the same 108 inches, so length and direction stay as in the
    // layout and only CeilingReflLoss drops out of the sum.
    d.StructuralHeight = 108;
    const PairResult r = runPairOn(PathLoss3536, d);
    ASSERT_EQ(r.error, "");
    const BandLoss dir35 = directivityRow(static_cast<float>(-96.0 / hyp(96, 60)));
    expectBands(r.first, [&](int n) { return d.WallTL(n) - 3.0 + kSpread35 + dir35(n) + d.WallReflLoss(n); },
                0.01, "path 35");
    EXPECT_EQ(r.text(35), "Transmission through the wall, then reflection from structural ceiling, then reflection from  wall");
}

TEST(ListenerRearPaths, FixtureAtTheSecondCeilingPointNamesBothPathsButPath35KeepsItsOwnTerm) {
    DesignRecord d = ceilingWallLayout();
    d.LightFixture = true;
    d.LightType = 2;
    d.LightX = 90;  // covers K2 at x = 69.3, not K at x = 60
    d.LightY = 48;
    const PairResult r = runPairOn(PathLoss3536, d);
    ASSERT_EQ(r.error, "");
    // The pair records the hit in the caller's own design record, which is why d can be read after
    // the run.
    EXPECT_TRUE(d.LightHit);
    const BandLoss dir35 = directivityRow(static_cast<float>(-96.0 / hyp(96, 60)));
    expectBands(r.first,
                [&](int n) { return d.WallTL(n) - 3.0 + kSpread35 + dir35(n) + d.CeilingReflLoss(n) + d.WallReflLoss(n); },
                0.01, "path 35");
    EXPECT_EQ(r.text(35), "Transmission through the wall, then reflection from ceiling light fixture, then reflection from  wall");
}

TEST(ListenerRearPaths, CeilingPairDescriptions) {
    // A furniture panel that the ceiling paths pass over (ceiling first and crossing first).
    DesignRecord d = listenerRearLayout();
    // The straight line by way of the ceiling crosses the element at 48 + 60 * 36 / 96 = 70.5
    // inches with the talker at 36, and at about 64.2 with the talker at 1000. A 60-inch panel
    // would stay below both lines; 80 inches blocks them, so the wording becomes diffraction.
    d.SeparatingPanelHeight = 80;
    d.ListenerRearKind = kBoundingWall;
    d.ListenerRearPanelHeight = 50;
    // The ceiling point lies at (1000 + 156) / 2 = 578 inches, before the element at 1000, so the
    // ceiling comes first.
    d.TalkerX = 1000;
    PairResult r = runPairOn(PathLoss3536, d);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(36), "Reflection from suspended ceiling, then diffraction over the furniture panel, then reflection from   wall");

    d = listenerRearLayout();
    d.SeparatingPanelHeight = 80;
    d.ListenerRearKind = kBoundingWall;
    r = runPairOn(PathLoss3536, d);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(36), "Diffraction over the furniture panel, then reflection from suspended ceiling, then reflection from   wall");
}

TEST(ListenerRearPaths, GeometryFaultsNameTheirModule) {
    // Doubling a length of 16384 gives 32768, one past the largest signed 16-bit value. In the
    // second case the image distance is 2 * 96 - 192 = 0 and the talker's is 0 too, so the whole
    // way has no length. The last two put mouth and ear on the reflecting ceiling or floor, which
    // leaves no height to divide by.
    const struct {
        PathPairProc pair;
        void (*change)(DesignRecord &);
        const char *error;
    } cases[] = {
        {PathLoss3334, [](DesignRecord &d) { d.ListenerLength = 16384; }, "Overflow occurred in Module PathLoss3334"},
        {PathLoss3334, [](DesignRecord &d) { d.TalkerX = 0; d.ListenerX = 192; }, "Division by zero occurred in Module PathLoss3334"},
        {PathLoss3536, [](DesignRecord &d) { d.TalkerHeight = d.ListenerHeight = 108; }, "Division by zero occurred in Module PathLoss3536"},
        {PathLoss3738, [](DesignRecord &d) { d.TalkerHeight = d.ListenerHeight = 0; }, "Division by zero occurred in Module PathLoss3738"},
    };
    for (const auto &c : cases) {
        DesignRecord d = listenerRearLayout();
        c.change(d);
        EXPECT_EQ(runPairOn(c.pair, d).error, c.error);
    }
}
