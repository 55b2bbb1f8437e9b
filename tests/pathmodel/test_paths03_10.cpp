// Ceiling and floor reflection paths 3 to 6, floor-to-ceiling and ceiling-to-floor paths 7 to 10.

#include <cmath>
#include <string>

#include "Distances.h"
#include "PairRun.h"

namespace calyx::test {
namespace {

class ReflectedPair : public PathFixture {
protected:
    // Talker and listener on one line across the element (equal y), facing sideways, so every
    // direction has no y part and the directivity is the 90-degree row.
    void place(int talkerX, int listenerX, int talkerHeight, int listenerHeight) {
        design.TalkerX = talkerX;
        design.ListenerX = listenerX;
        design.TalkerY = design.ListenerY = 60;
        design.TalkerHeight = talkerHeight;
        design.ListenerHeight = listenerHeight;
        design.TalkerFacing = 3;
        design.TalkerOpen = true;
        design.OfficeType = 1;
    }
    BandLoss sideways = directivityFor(0.0f);
};

// ---- paths 3 and 4 -------------------------------------------------------------------------

using CeilingPaths = ReflectedPair;

TEST_F(CeilingPaths, PointAboveTheElementPassesOverThePanel) {
    // Same heights and distances: the ceiling point lies straight above the element (m = r),
    // so path 3 meets the element at the ceiling, above the 60-inch panel.
    place(48, 48, 48, 48);
    const PairRun r = runPair(PathLoss0304, env);
    ASSERT_EQ(r.error, "");
    expectAllBands(r.first, 70.0f, "path 3");
    EXPECT_EQ(r.text(3), "");
    // Path 4: talker, edge, ceiling point at 48 + 48 x 48 / 108, listener; the straight line
    // clears the top, so the factor is negative.
    const double r4 = 48 + 48.0 * 48 / 108;
    const double a = hyp(r4, 60), b = hyp(96 - r4, 60);
    const float F = static_cast<float>(-(hyp(48, 12) + hyp(r4 - 48, 48) - a) / 6768);
    EXPECT_LT(F, 0.0f);
    const BandLoss D = diffractionFor(env, F);
    expectBandsNear(r.second, [&](int n) {
        return spreading(a + b) + D(n) + sideways(n) + design.CeilingReflLoss(n);
    }, kLossTol, "path 4");
    EXPECT_EQ(r.text(4), "Reflection from suspended ceiling, then directly above the panel");
}

// Ceiling point before the element (case A) and the same layout seen from the other end
// (case B) have the same lengths, crossing height and Fresnel factor.
TEST_F(CeilingPaths, BothCasesThroughAnEightyInchPanel) {
    struct Case {
        int talkerX, listenerX;
        const char *text3, *text4;
    } cases[] = {
        {96, 24, "Reflection from suspended ceiling, then transmission through furniture panel",
         "Reflection from suspended ceiling, then diffraction over the furniture panel"},
        {24, 96, "Transmission through furniture panel then reflection from suspended ceiling.",
         "Diffraction over the furniture panel then reflection from suspended ceiling."},
    };
    design.SeparatingPanelHeight = 80;
    // d = 120, r = 60, crossing at 72 inches; path 4 reflects 96 x 60 / 88 from the far end.
    const double r4 = 96.0 * 60 / 88;
    const double b = hyp(120 - r4, 60), a = hyp(r4, 60);
    const float F = static_cast<float>((hyp(96 - r4, 28) + hyp(24, 32) - b) / 6768);
    const BandLoss D = diffractionFor(env, F);
    BandLoss gap;
    GapDiffractionLoss(28, gap);
    for (const auto &c : cases) {
        place(c.talkerX, c.listenerX, 48, 48);
        const PairRun r = runPair(PathLoss0304, env);
        ASSERT_EQ(r.error, "") << c.talkerX;
        expectBandsNear(r.first, [&](int n) {
            return spreading(hyp(120, 120)) + design.PanelTL(n) + design.CeilingReflLoss(n) +
                   sideways(n);
        }, kLossTol, "path 3");
        expectBandsNear(r.second, [&](int n) {
            return spreading(a + b) + D(n) + gap(n) + sideways(n) + design.CeilingReflLoss(n);
        }, kLossTol, "path 4");
        EXPECT_EQ(r.text(3), c.text3);
        EXPECT_EQ(r.text(4), c.text4);
    }
}

TEST_F(CeilingPaths, StructuralCeilingAddsNoReflectionAndDecidesDirectivityByOfficeType) {
    struct Case {
        bool suspended;
        int officeType;
        bool talkerOpen;
        bool dir3;  // path 3 carries the talker's directivity
        bool reflection;
    } cases[] = {
        {true, 1, true, true, true},    {true, 7, false, false, true},
        {false, 5, false, true, false}, {false, 6, true, false, false},
        {false, 12, true, false, false},
    };
    design.SeparatingPanelHeight = 80;
    design.StructuralHeight = 108;  // same geometry either way
    for (const auto &c : cases) {
        place(96, 24, 48, 48);
        design.SuspendedCeiling = c.suspended;
        design.OfficeType = static_cast<Integer>(c.officeType);
        design.TalkerOpen = c.talkerOpen;
        const PairRun r = runPair(PathLoss0304, env);
        ASSERT_EQ(r.error, "");
        const std::string what = "type " + std::to_string(c.officeType);
        expectBandsNear(r.first, [&](int n) {
            return spreading(hyp(120, 120)) + design.PanelTL(n) +
                   (c.reflection ? design.CeilingReflLoss(n) : 0.0f) + (c.dir3 ? sideways(n) : 0.0f);
        }, kLossTol, what);
        // Path 4 always keeps its directivity; its reflection follows the ceiling.
        const PairRun plain = [&] {
            design.SuspendedCeiling = true;
            design.TalkerOpen = true;
            return runPair(PathLoss0304, env);
        }();
        expectBandsNear(r.second, [&](int n) {
            return plain.second(n) - (c.reflection ? 0.0f : design.CeilingReflLoss(n));
        }, kLossTol, what);
        const std::string word = c.suspended ? "suspended" : "structural";
        EXPECT_EQ(r.text(3), "Reflection from " + word + " ceiling, then transmission through furniture panel");
    }
}

TEST_F(CeilingPaths, LightFixtureAtPathFourWordsBothDescriptions) {
    // Path 3 reflects at x = -36, path 4 at x = -30.5; a fixture spans LightX +- 24 (strict).
    struct Case {
        int lightX;
        bool onPath3, onPath4;
        const char *text3;
    } cases[] = {
        {-10, false, true, "Reflection from ceiling light fixture, then transmission through furniture panel"},
        {-59, true, false, "Reflection from suspended ceiling, then transmission through furniture panel"},
        {-60, false, false, "Reflection from suspended ceiling, then transmission through furniture panel"},
    };
    design.SeparatingPanelHeight = 80;
    place(96, 24, 48, 48);
    const PairRun bare = runPair(PathLoss0304, env);
    design.LightFixture = true;
    design.LightType = 1;
    design.LightY = 60;
    for (const auto &c : cases) {
        design.LightX = static_cast<Integer>(c.lightX);
        const PairRun r = runPair(PathLoss0304, env);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(design.LightHit, c.onPath4) << c.lightX;
        expectBandsNear(r.first, [&](int n) {
            return bare.first(n) + (c.onPath3 ? design.LightReflLoss(n) - design.CeilingReflLoss(n) : 0.0f);
        }, kLossTol, "path 3");
        expectBandsNear(r.second, [&](int n) {
            return bare.second(n) + (c.onPath4 ? design.LightReflLoss(n) - design.CeilingReflLoss(n) : 0.0f);
        }, kLossTol, "path 4");
        EXPECT_EQ(r.text(3), c.text3) << c.lightX;
    }
}

// With the element before the ceiling point (m below r) the reflection is named last; the
// fixture's wording has no closing full stop, the plain ceiling's has one.
TEST_F(CeilingPaths, ElementFirstWordingWithAndWithoutTheFixture) {
    // d = 120, r = 60, m = 24: path 3 reflects at x = 36, path 4 at x = 30.55.
    struct Case {
        int lightX;
        bool onPath4;
        const char *text3, *text4;
    } cases[] = {
        {7, true, "Transmission through furniture panel then reflection from ceiling light fixture",
         "Diffraction over the furniture panel then reflection from ceiling light fixture"},
        {6, false, "Transmission through furniture panel then reflection from suspended ceiling.",
         "Diffraction over the furniture panel then reflection from suspended ceiling."},
    };
    design.SeparatingPanelHeight = 80;
    place(24, 96, 48, 48);
    const PairRun bare = runPair(PathLoss0304, env);
    design.LightFixture = true;
    design.LightType = 1;
    design.LightY = 60;
    for (const auto &c : cases) {
        design.LightX = static_cast<Integer>(c.lightX);
        const PairRun r = runPair(PathLoss0304, env);
        ASSERT_EQ(r.error, "") << c.lightX;
        EXPECT_EQ(design.LightHit, c.onPath4) << c.lightX;
        expectBandsNear(r.first, [&](int n) { return bare.first(n); }, 1e-4f, "path 3");
        expectBandsNear(r.second, [&](int n) {
            return bare.second(n) + (c.onPath4 ? design.LightReflLoss(n) - design.CeilingReflLoss(n) : 0.0f);
        }, kLossTol, "path 4");
        EXPECT_EQ(r.text(3), c.text3) << c.lightX;
        EXPECT_EQ(r.text(4), c.text4) << c.lightX;
    }
}

// ---- paths 5 and 6 -------------------------------------------------------------------------

using FloorPaths = ReflectedPair;

TEST_F(FloorPaths, FloorPointAtTheFootOfTheElement) {
    // Same heights and distances: the floor point lies at the element (m = f), crossing at 0.
    place(48, 48, 48, 48);
    const PairRun r = runPair(PathLoss0506, env);
    ASSERT_EQ(r.error, "");
    expectBandsNear(r.first, [&](int n) {
        return spreading(hyp(96, 96)) + design.PanelTL(n) + design.FloorReflLoss(n) + sideways(n);
    }, kLossTol, "path 5");
    const double f6 = 48.0 * 48 / 108;
    const double a = hyp(f6, 48), b = hyp(96 - f6, 48);
    const BandLoss D = diffractionFor(env, static_cast<float>((hyp(48 - f6, 60) + hyp(48, 12) - b) / 6768));
    expectBandsNear(r.second, [&](int n) {
        return spreading(a + b) + D(n) + sideways(n) + design.FloorReflLoss(n);
    }, kLossTol, "path 6");
    EXPECT_EQ(r.text(5), "Reflection from talker side floor then through furniture panel");
    EXPECT_EQ(r.text(6), "Reflection from talker side floor then diffraction over the furniture panel");
}

TEST_F(FloorPaths, ListenerSideFloorAndClosedTalker) {
    // d = 120, m = 24, f = 60: the path meets the element first, at 28.8 inches.
    place(24, 96, 48, 48);
    design.TalkerFacing = 1;
    const double f6 = 24 + 96.0 * 60 / 108;
    const double a = hyp(f6, 48), b = hyp(120 - f6, 48);
    const BandLoss D = diffractionFor(env, static_cast<float>((hyp(24, 12) + hyp(f6 - 24, 60) - a) / 6768));
    const BandLoss dir5 = directivityFor(static_cast<float>(60 / hyp(60, 48)));  // toward the floor point
    const BandLoss dir6 = directivityFor(static_cast<float>(24 / hyp(24, 12)));  // toward the edge
    for (bool open : {true, false}) {
        design.TalkerOpen = open;
        const PairRun r = runPair(PathLoss0506, env);
        ASSERT_EQ(r.error, "");
        expectBandsNear(r.first, [&](int n) {
            return spreading(hyp(120, 96)) + design.PanelTL(n) + design.FloorReflLoss(n) +
                   (open ? dir5(n) : 0.0f);
        }, kLossTol, open ? "open" : "closed");
        expectBandsNear(r.second, [&](int n) {
            return spreading(a + b) + D(n) + dir6(n) + design.FloorReflLoss(n);
        }, kLossTol, "path 6");
        EXPECT_EQ(r.text(5), "Transmission through furniture panel then reflection from listener side floor");
        EXPECT_EQ(r.text(6), "Diffraction over the furniture panel then reflection from listener side floor");
    }
}

// Seen from the other end, the single ceiling or floor reflection has the same lengths,
// crossing height and Fresnel factor; with no facing every direction weighs the same.
TEST_F(ReflectedPair, ExchangingTalkerAndListenerKeepsCeilingAndFloorLosses) {
    struct Layout { int tx, ty, th, lx, ly, lh; } layouts[] = {
        {30, 20, 52, 70, 50, 44}, {90, 40, 48, 20, 10, 60}, {12, 30, 44, 100, 70, 52},
    };
    design.SeparatingPanelHeight = 66;
    design.TalkerFacing = 0;
    for (const auto &l : layouts) {
        for (PathPairProc proc : {PathLoss0304, PathLoss0506}) {
            design.TalkerX = l.tx; design.TalkerY = l.ty; design.TalkerHeight = l.th;
            design.ListenerX = l.lx; design.ListenerY = l.ly; design.ListenerHeight = l.lh;
            const PairRun one = runPair(proc, env);
            design.TalkerX = l.lx; design.TalkerY = l.ly; design.TalkerHeight = l.lh;
            design.ListenerX = l.tx; design.ListenerY = l.ty; design.ListenerHeight = l.th;
            const PairRun other = runPair(proc, env);
            ASSERT_EQ(one.error, "");
            ASSERT_EQ(other.error, "");
            expectBandsNear(other.first, [&](int n) { return one.first(n); }, kLossTol, "odd");
            expectBandsNear(other.second, [&](int n) { return one.second(n); }, kLossTol, "even");
        }
    }
}

// ---- paths 7 to 10 -------------------------------------------------------------------------

using FloorCeilingPaths = ReflectedPair;

TEST_F(FloorCeilingPaths, WorkedExampleOfPathsSevenAndEight) {
    place(48, 48, 48, 48);
    design.TalkerFacing = 1;
    design.SeparatingPanelHeight = 72;
    const PairRun r = runPair(PathLoss0708, env);
    ASSERT_EQ(r.error, "");
    // Lo = 236.373; path 7 leaves toward the floor point 21.333 inches on.
    const BandLoss dir7 = directivityFor(static_cast<float>(21.333333 / hyp(21.333333, 48)));
    expectBandsNear(r.first, [&](int n) {
        return spreading(236.373) + design.PanelTL(n) + dir7(n) + design.CeilingReflLoss(n) +
               design.FloorReflLoss(n);
    }, kLossTol, "path 7");
    // Path 8: f' = 19.2, c' = 66, factor 1.3529e-5, spread over 236.484 inches.
    const BandLoss dir8 = directivityFor(static_cast<float>(19.2 / hyp(19.2, 48)));
    const BandLoss D = diffractionFor(env, 1.3529e-5f);
    BandLoss gap;
    GapDiffractionLoss(36, gap);
    expectBandsNear(r.second, [&](int n) {
        return spreading(236.484) + D(n) + gap(n) + dir8(n) + design.CeilingReflLoss(n) +
               design.FloorReflLoss(n);
    }, kLossTol, "path 8");
    EXPECT_EQ(r.text(7), "Reflection from floor, then transmission through furniture panel, then reflection from suspended ceiling");
    EXPECT_EQ(r.text(8), "Reflection from floor, then diffraction over the furniture panel, then reflection from suspended ceiling");
}

TEST_F(FloorCeilingPaths, CeilingPointsOfTheWorkedExample) {
    // Path 7 reflects from the ceiling at x = 21.333, path 8 at x = 18.0 (a fixture edge is
    // not on the fixture); only the even path's point words the descriptions.
    struct Case {
        int lightX;
        bool on7, on8;
        const char *text7;
    } cases[] = {
        {-5, false, true, "Reflection from floor, then transmission through furniture panel, then reflection from ceiling light fixture"},
        {42, true, false, "Reflection from floor, then transmission through furniture panel, then reflection from suspended ceiling"},
        {-6, false, false, "Reflection from floor, then transmission through furniture panel, then reflection from suspended ceiling"},
    };
    place(48, 48, 48, 48);
    design.SeparatingPanelHeight = 72;
    const PairRun bare = runPair(PathLoss0708, env);
    design.LightFixture = true;
    design.LightType = 2;
    design.LightY = 60;
    for (const auto &c : cases) {
        design.LightX = static_cast<Integer>(c.lightX);
        const PairRun r = runPair(PathLoss0708, env);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(design.LightHit, c.on8) << c.lightX;
        const float swap = 0;
        expectBandsNear(r.first, [&](int n) {
            return bare.first(n) + (c.on7 ? design.LightReflLoss(n) - design.CeilingReflLoss(n) : swap);
        }, kLossTol, "path 7");
        expectBandsNear(r.second, [&](int n) {
            return bare.second(n) + (c.on8 ? design.LightReflLoss(n) - design.CeilingReflLoss(n) : swap);
        }, kLossTol, "path 8");
        EXPECT_EQ(r.text(7), c.text7) << c.lightX;
    }
}

TEST_F(FloorCeilingPaths, StructuralCeilingAndClosedTalker) {
    place(48, 48, 48, 48);
    design.TalkerFacing = 1;
    design.SeparatingPanelHeight = 72;
    design.StructuralHeight = 108;
    const PairRun base7 = runPair(PathLoss0708, env);
    const PairRun base9 = runPair(PathLoss0910, env);
    design.SuspendedCeiling = false;
    design.TalkerOpen = false;
    const BandLoss dir7 = directivityFor(static_cast<float>(21.333333 / hyp(21.333333, 48)));
    const BandLoss dir9 = directivityFor(static_cast<float>(26.666667 / hyp(26.666667, 60)));
    const PairRun r7 = runPair(PathLoss0708, env);
    const PairRun r9 = runPair(PathLoss0910, env);
    ASSERT_EQ(r7.error, "");
    ASSERT_EQ(r9.error, "");
    expectBandsNear(r7.first, [&](int n) { return base7.first(n) - design.CeilingReflLoss(n) - dir7(n); }, kLossTol, "7");
    expectBandsNear(r7.second, [&](int n) { return base7.second(n) - design.CeilingReflLoss(n); }, kLossTol, "8");
    expectBandsNear(r9.first, [&](int n) { return base9.first(n) - design.CeilingReflLoss(n) - dir9(n); }, kLossTol, "9");
    expectBandsNear(r9.second, [&](int n) { return base9.second(n) - design.CeilingReflLoss(n); }, kLossTol, "10");
    EXPECT_EQ(r7.text(7), "Reflection from floor, then transmission through furniture panel, then reflection from structural ceiling");
    EXPECT_EQ(r9.text(9), "Reflection from structural ceiling, then transmission through furniture panel, then reflection from floor");
}

// Path 7 of a design is path 9 of the design with talker and listener exchanged, run
// backwards (cases 1 and 3 trade places, case 2 stays); likewise paths 8 and 10.
TEST_F(FloorCeilingPaths, ExchangingTalkerAndListenerTurnsSevenAndEightIntoNineAndTen) {
    struct Layout { int tx, ty, th, lx, ly, lh, top; } layouts[] = {
        {15, 20, 52, 85, 50, 44, 62},  // crossing on the first leg of path 7
        {40, 60, 48, 56, 30, 50, 70},  // middle leg
        {85, 10, 44, 15, 70, 58, 56},  // last leg
        {50, 40, 60, 50, 40, 40, 40},  // the odd path passes above the top
    };
    design.TalkerFacing = 0;
    for (const auto &l : layouts) {
        design.SeparatingPanelHeight = static_cast<Integer>(l.top);
        design.TalkerX = l.tx; design.TalkerY = l.ty; design.TalkerHeight = l.th;
        design.ListenerX = l.lx; design.ListenerY = l.ly; design.ListenerHeight = l.lh;
        const PairRun forward = runPair(PathLoss0708, env);
        design.TalkerX = l.lx; design.TalkerY = l.ly; design.TalkerHeight = l.lh;
        design.ListenerX = l.tx; design.ListenerY = l.ty; design.ListenerHeight = l.th;
        const PairRun backward = runPair(PathLoss0910, env);
        ASSERT_EQ(forward.error, "");
        ASSERT_EQ(backward.error, "");
        const std::string what = "talker x " + std::to_string(l.tx);
        expectBandsNear(backward.first, [&](int n) { return forward.first(n); }, kLossTol, what);
        expectBandsNear(backward.second, [&](int n) { return forward.second(n); }, kLossTol, what);
    }
}

TEST_F(FloorCeilingPaths, DescriptionsFollowTheOrderAlongEachPath) {
    struct Case {
        PathPairProc proc;
        int talkerX, listenerX, top, path;
        const char *odd, *even;
    } cases[] = {
        {PathLoss0708, 15, 85, 72, 7,
         "Transmission through furniture panel, then reflection from floor, then reflection from suspended ceiling",
         "Diffraction over the furniture panel, then reflection from floor, then reflection from suspended ceiling"},
        {PathLoss0708, 85, 15, 84, 7,
         "Reflection from floor, then reflection from suspended ceiling, then transmission through furniture panel",
         "Reflection from floor, then reflection from suspended ceiling, then diffraction over the furniture panel"},
        {PathLoss0910, 15, 85, 84, 9,
         "Transmission through furniture panel, then reflection from suspended ceiling, then reflection from floor",
         "Diffraction over the furniture panel, then reflection from suspended ceiling, then reflection from floor"},
        {PathLoss0910, 48, 48, 72, 9,
         "Reflection from suspended ceiling, then transmission through furniture panel, then reflection from floor",
         "Reflection from suspended ceiling, then diffraction over the furniture panel, then reflection from floor"},
        {PathLoss0910, 85, 15, 84, 9,
         "Reflection from suspended ceiling, then reflection from floor, then transmission through furniture panel",
         "Reflection from suspended ceiling, then reflection from floor, then diffraction over the furniture panel"},
    };
    for (const auto &c : cases) {
        place(c.talkerX, c.listenerX, 48, 48);
        design.SeparatingPanelHeight = static_cast<Integer>(c.top);
        const PairRun r = runPair(c.proc, env);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.text(c.path), c.odd) << c.path << " talker x " << c.talkerX;
        EXPECT_EQ(r.text(c.path + 1), c.even) << c.path + 1 << " talker x " << c.talkerX;
    }
}

TEST_F(FloorCeilingPaths, CrossingExactlyAtTheFloorPointBelongsToTheMiddleLeg) {
    // dT = dF = 2/9 of the way: case 2 with the crossing at floor level, and the odd
    // description of a tie.
    place(20, 70, 48, 48);
    design.SeparatingPanelHeight = 72;
    const PairRun r = runPair(PathLoss0708, env);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(7), "Reflection from floor, then reflection from suspended ceiling, then transmission through furniture panel");
    // The even path goes floor, edge, ceiling: f' = dT x 48 / 120 before the crossing.
    EXPECT_EQ(r.text(8), "Reflection from floor, then diffraction over the furniture panel, then reflection from suspended ceiling");
}

TEST_F(FloorCeilingPaths, OddPathAboveTheTopOnTheFirstLeg) {
    // Mouth at 60 above a 40-inch panel, crossing before the floor point (case 1) and above
    // the top: path 7 has nothing to pass through, path 8 goes straight on, directly above.
    place(4, 92, 60, 48);
    design.SeparatingPanelHeight = 40;
    const PairRun r7 = runPair(PathLoss0708, env);
    ASSERT_EQ(r7.error, "");
    expectAllBands(r7.first, 70.0f, "path 7");
    EXPECT_EQ(r7.text(7), "");
    EXPECT_EQ(r7.text(8), "Directly above the panel, then reflection from floor, then reflection from suspended ceiling");
}

TEST_F(FloorCeilingPaths, WallAsElementHasNoWayOver) {
    place(48, 48, 48, 48);
    design.SeparatingKind = kOfficeWall;
    design.SeparatingPanelHeight = 108;
    for (PathPairProc proc : {PathLoss0708, PathLoss0910, PathLoss0304, PathLoss0506}) {
        const PairRun r = runPair(proc, env);
        ASSERT_EQ(r.error, "");
        expectAllBands(r.second, 70.0f, "even path");
        for (int n = 22; n <= 39; ++n) EXPECT_GT(r.first(n), design.WallTL(n) - 5.0f) << n;
    }
    EXPECT_EQ(runPair(PathLoss0910, env).text(9), "Reflection from suspended ceiling, then transmission through the wall, then reflection from floor");
    EXPECT_EQ(runPair(PathLoss0910, env).text(10), "");
}

}  // namespace
}  // namespace calyx::test
