// Paths 39 to 46: around the ends of the separating panel, between closed offices through
// their doors and the hallway, and through the plenum and the return-air grilles.

#include <gtest/gtest.h>

#include <cmath>

#include "pathmodel/Designs.h"
#include "pathmodel/Distances.h"
#include "pathmodel/Kernel.h"
#include "pathmodel/PairHarness.h"

using namespace calyx;
using namespace calyx::test;

namespace {


// Open workstations 36 inches either side of a 60-inch panel, at 48 inches, 96 inches wide.
DesignRecord gapLayout() {
    // Type 2 supplies the open offices, the 96-inch widths and the left gap flag; its wall along
    // the left side is replaced by furniture panels below, so reflections there cost PanelReflLoss
    // and not WallReflLoss.
    DesignRecord d = officeTypeDesign(2);
    d.TalkerX = d.ListenerX = 36;
    // The one-inch difference between the two y values matters: with x and y both equal, the
    // reflection point falls exactly in the element's plane and path 39 is absent.
    d.TalkerY = 40;
    d.ListenerY = 41;
    d.TalkerHeight = d.ListenerHeight = 48;
    d.TalkerFacing = 1;
    d.TalkerLeftKind = d.ListenerLeftKind = kFurniturePanel;
    d.LeftGapWidth = 48;
    return d;
}

}  // namespace

// Mirroring the talker in the left side puts the image at y = -40, so the reflected line spans 72
// inches in x and 81 in y. It touches the side at x = -36 + 72 * 40 / 81 = -0.4, just on the
// talker's side, which is why the text names the talker's panel.
TEST(GapPaths, ReflectionThroughAWideGapAndDiffractionAroundItsEdge) {
    DesignRecord d = gapLayout();
    const PairResult r = runPairOn(PathLoss3940, d);
    ASSERT_EQ(r.error, "");
    // Path 39 reflects from the talker's left panel (dw < dc) and passes the element's plane
    // half an inch from the side; a gap of 43 inches or more adds nothing.
    const double R = hyp(72, 81);
    // With facing 1 the talker looks along x, so the cosine is the x part of the path over its
    // length, here 72 / 108.4 = 0.66.
    const BandLoss dir39 = directivityRow(static_cast<float>(72.0 / R));
    expectBands(r.first,
                [&](int n) { return 20.0 * std::log10(R / 39.0) + d.PanelReflLoss(n) + dir39(n); },
                0.01, "path 39");
    EXPECT_EQ(r.text(39), "Reflection from left talker furniture panel then direct through left side gap of separating panel");
    // Path 40 bends round the panel's end at y = 48, at the line's height.
    const double A = hyp(36, 8), B = hyp(36, 7), D = hyp(72, 1);
    // The edge loss depends on the detour, the two legs less the straight line: 36.88 + 36.67 -
    // 72.01, about 1.5 inches.
    const BandLoss edge = edgeDiffraction((A + B - D) / 6768.0);
    // Sound leaves the mouth towards the edge, so the cosine uses the first leg A and not the
    // direct line D.
    const BandLoss dir40 = directivityRow(static_cast<float>(36.0 / A));
    expectBands(r.second, [&](int n) { return 20.0 * std::log10(D / 39.0) + edge(n) + dir40(n); }, 0.01,
                "path 40");
    EXPECT_EQ(r.text(40), "Diffraction around gap in left side of separating panel");
}

// A written text does not prove that a path carries sound: here both texts are present while every
// analysed band is 70.
TEST(GapPaths, OneInchGapKeepsTheTextButBlocksPath39) {
    DesignRecord d = gapLayout();
    d.LeftGapWidth = 1;
    const PairResult r = runPairOn(PathLoss3940, d);
    ASSERT_EQ(r.error, "");
    expectBlocked(r.first, "path 39");
    EXPECT_EQ(r.text(39), "Reflection from left talker furniture panel then direct through left side gap of separating panel");
    expectBlocked(r.second, "path 40");
    EXPECT_EQ(r.text(40), "Diffraction around gap in left side of separating panel");
}

TEST(GapPaths, NarrowGapAddsItsOpeningLossToBothPaths) {
    DesignRecord d = gapLayout();
    d.LeftGapWidth = 6;
    // The reference runs on a design of its own, so d keeps its 6-inch gap. The reflected line
    // crosses the element at y = 0.5, inside both gaps, so path 39 has the same length, panel loss
    // and directivity in the two runs.
    const PairResult wide = [] { DesignRecord w = gapLayout(); return runPairOn(PathLoss3940, w); }();
    const PairResult r = runPairOn(PathLoss3940, d);
    ASSERT_EQ(r.error, "");
    BandLoss gap;
    GapDiffractionLoss(6, gap);
    // The edge moves from y = 48 to y = 6, so only path 39 keeps the wide gap's other terms.
    expectBands(r.first, [&](int n) { return wide.first(n) + gap(n); }, 0.001, "path 39");
}

// From y = 60 down to the side and back up to y = 20, the line touches the side at x = -36 + 72 *
// 60 / 80 = 18. That is on the listener's side, so the listener's panel reflects and the text puts
// the gap first. The line crosses the element at y = 20, inside the 48-inch gap.
TEST(GapPaths, FacingsAndListenerSideOfPath39) {
    DesignRecord d = gapLayout();
    d.TalkerY = 60;  // the reflection point now lies beyond the element
    d.ListenerY = 20;
    d.LeftGapWidth = 48;
    d.TalkerFacing = 2;  // mirrored left to right: 8
    const PairResult r = runPairOn(PathLoss3940, d);
    ASSERT_EQ(r.error, "");
    const double R = hyp(72, 80);
    // Facing 2 is turned 45 degrees, and its mirroring for the left side makes the y term
    // negative. The x and y parts nearly cancel: 0.7072 * (72 - 80) / 107.6 = -0.05, so the sound
    // leaves slightly behind the talker's side-on direction.
    const BandLoss dir39 = directivityRow(static_cast<float>(0.7072 * 72.0 / R - 0.7072 * 80.0 / R));
    expectBands(r.first,
                [&](int n) { return 20.0 * std::log10(R / 39.0) + d.PanelReflLoss(n) + dir39(n); },
                0.01, "path 39");
    EXPECT_EQ(r.text(39), "Direct through left side gap of separating panel, then reflection from left listener furniture panel");
}

// Both legs are now equal, so the line touches the side at x = -36 + 72 * 40 / 80 = 0, on neither
// the talker's side nor the listener's. Unlike the one-inch gap, this case leaves the text empty
// too.
TEST(GapPaths, SamePlanPositionOnBothSidesLeavesNoPath39) {
    DesignRecord d = gapLayout();
    d.ListenerY = d.TalkerY;
    const PairResult r = runPairOn(PathLoss3940, d);
    ASSERT_EQ(r.error, "");
    expectBlocked(r.first, "path 39");
    EXPECT_EQ(r.text(39), "");
}

// LeftSideGap stays true from type 2, but the width is zero, so the panel's end is at y = 0 and
// the legs span the full 40 and 41 inches to the side. The detour grows to 53.81 + 54.56 - 72.01 =
// 36.4 inches.
TEST(GapPaths, WithoutAGapPath40GoesRoundTheEndAtTheSide) {
    DesignRecord d = gapLayout();
    d.LeftGapWidth = 0;
    // The side panels must be lower than the 48-inch line from mouth to ear, since the route round
    // the end passes over them.
    d.TalkerLeftPanelHeight = d.ListenerLeftPanelHeight = 40;
    const PairResult r = runPairOn(PathLoss3940, d);
    ASSERT_EQ(r.error, "");
    expectBlocked(r.first, "path 39");
    const double A = hyp(36, 40), B = hyp(36, 41), D = hyp(72, 1);
    const BandLoss edge = edgeDiffraction((A + B - D) / 6768.0);
    const BandLoss dir40 = directivityRow(static_cast<float>(36.0 / A));
    expectBands(r.second, [&](int n) { return 20.0 * std::log10(D / 39.0) + edge(n) + dir40(n); }, 0.01,
                "path 40");
    EXPECT_EQ(r.text(40), "Diffraction around left side of separating panel");
}

// The line runs at 48 inches. Side panels of 40 are too low to reflect it, which removes path 39,
// and clear panels reaching 50 are too high for it to pass over, which removes path 40. Each path
// therefore has to be tested against its own set of heights.
TEST(GapPaths, ClearPanelsTestPath39ByPanelHeightsAndTheOpenCaseByClearHeights) {
    DesignRecord d = gapLayout();
    d.ClearPanels = true;
    d.SeparatingPanelHeight = 50;
    d.SeparatingClearHeight = 80;
    d.TalkerLeftPanelHeight = d.ListenerLeftPanelHeight = 40;  // the line reflects above these
    d.TalkerLeftClearHeight = d.ListenerLeftClearHeight = 50;  // and passes below these
    d.LeftGapWidth = 12;
    const PairResult r = runPairOn(PathLoss3940, d);
    ASSERT_EQ(r.error, "");
    expectBlocked(r.first, "path 39");
    expectBlocked(r.second, "path 40");
    // The joined string is empty only if both texts are.
    EXPECT_EQ(r.text(39) + r.text(40), "");
}

TEST(GapPaths, RightEndPath41IsAlwaysAbsentAndPath42PassesAboveLowPanels) {
    DesignRecord d = gapLayout();
    d.TalkerRightPanelHeight = d.ListenerRightPanelHeight = 40;
    PairResult r = runPairOn(PathLoss4142, d);
    ASSERT_EQ(r.error, "");
    expectBlocked(r.first, "path 41");
    EXPECT_EQ(r.text(41), "");
    // The right end is at y = 96, so the offsets are 96 - 40 = 56 and 96 - 41 = 55. The detour is
    // 66.57 + 65.73 - 72.01 = 60.3 inches.
    const double A = hyp(36, 56), B = hyp(36, 55), D = hyp(72, 1);
    const BandLoss edge = edgeDiffraction((A + B - D) / 6768.0);
    const BandLoss dir42 = directivityRow(static_cast<float>(36.0 / A));
    expectBands(r.second, [&](int n) { return 20.0 * std::log10(D / 39.0) + edge(n) + dir42(n); }, 0.01,
                "path 42");
    EXPECT_EQ(r.text(42), "Diffraction around right side of separating panel");

    d.TalkerRightPanelHeight = 60;  // the line passes below the talker's right panel
    // The listener's right panel is still 40 inches high, so a single tall panel on either route
    // leg is shown to be enough for the talker's side. Assigning a new result also clears the text
    // of the first run.
    r = runPairOn(PathLoss4142, d);
    ASSERT_EQ(r.error, "");
    expectBlocked(r.first, "path 41");
    expectBlocked(r.second, "path 42");
    EXPECT_EQ(r.text(42), "");
}

TEST(GapPaths, GeometryFaultsNameTheirModule) {
    const struct {
        PathPairProc pair;
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // needs no std::function.
        void (*change)(DesignRecord &);
        const char *error;
    } cases[] = {
        {PathLoss3940, [](DesignRecord &d) { d.TalkerX = d.ListenerX = 0; }, "Division by zero occurred in Module PathLoss3940"},
        {PathLoss3940, [](DesignRecord &d) { d.TalkerY = d.ListenerY = 0; }, "Division by zero occurred in Module PathLoss3940"},
        {PathLoss4142, [](DesignRecord &d) { d.TalkerY = d.ListenerY = 96; }, "Division by zero occurred in Module PathLoss4142"},
        {PathLoss4142, [](DesignRecord &d) { d.TalkerWidth = 16384; }, "Overflow occurred in Module PathLoss4142"},
    };
    for (const auto &c : cases) {
        // Each case starts from a new layout, so one change cannot carry over into the next. Only
        // the error is compared; the spectra after a fault are not checked.
        DesignRecord d = gapLayout();
        c.change(d);
        EXPECT_EQ(runPairOn(c.pair, d).error, c.error);
    }
}

// ---- paths 43 and 44 ---------------------------------------------------------------------

TEST(DoorPaths, HallWallReflectionThroughBothOpenDoors) {
    // Office type 12: the reflected line passes the talker's door at x = -12.2 and the
    // listener's at x = 23.3, both 6 inches from the element.
    DesignRecord d = officeTypeDesign(12);
    const PairResult r = runPairOn(PathLoss4344, d);
    ASSERT_EQ(r.error, "");
    // Yp is the y distance of the unfolded path: 152 - 40 = 112 up to the hall wall and 152 - 56 =
    // 96 back, 208 in all. X is 30 + 36.
    const double Yp = 2.0 * 152 - 40 - 56, X = 66;
    // Reflection point on the hall wall, found by sharing X in proportion to y: -30 + 66 * 112 /
    // 208 = 5.5. The directivity cosine is then 35.5 / 117.5 = 0.30.
    const double xr = -30 + X * (152 - 40) / Yp;
    const BandLoss dir = directivityRow(static_cast<float>((xr + 30) / hyp(xr + 30, 112)));
    expectBands(r.first,
                [&](int n) { return 20.0 * std::log10(hyp(X, Yp) / 39.0) + d.WallReflLoss(n) + dir(n); },
                0.01, "path 43");
    EXPECT_EQ(r.text(43), "Reflection from hall wall through two open doors");
    // Path 44 bends round the two door edges at (-6, 96) and (6, 96); both persons at 48.
    const double A = hyp(24, 56), B = 12, C = hyp(36, 56), Bp = hyp(30, 40), Cp = hyp(42, 40);
    // Each edge is judged against the line that skips it. The first compares mouth, edge, edge
    // with C; the second compares edge, edge, ear with Cp, where 12 + 50 - 58 gives a detour of 4
    // inches.
    const BandLoss A1 = edgeDiffraction((A + B - C) / 6768.0), A2 = edgeDiffraction((B + Bp - Cp) / 6768.0);
    const BandLoss dir44 = directivityRow(static_cast<float>(24.0 / A));
    expectBands(r.second,
                [&](int n) {
                    // Spreading is counted twice, once over C and once over Cp, because the route
                    // is treated as two overlapping diffractions.
                    return 20.0 * std::log10(C / 39.0) + 20.0 * std::log10(Cp / 39.0) + A1(n) + A2(n) + dir44(n);
                },
                0.01, "path 44");
    EXPECT_EQ(r.text(44), "Diffraction around two open doors through hallway");
}

TEST(DoorPaths, LineThroughTheDoorEdgesBendsRoundBothEdges) {
    // Mouth (-32, 48), ear (32, 48), hall wall at 144: the reflected line meets the door wall
    // exactly at x = -16 and x = 16, the door edges; mouth, edge and hall-wall point are then
    // in line, so each edge costs 5 dB.
    DesignRecord d = officeTypeDesign(12);
    d.TalkerX = d.ListenerX = 32;
    d.TalkerY = d.ListenerY = 48;
    d.HallWallPosition = 144;
    d.TalkerDoorDistance = d.ListenerDoorDistance = 16;
    const PairResult r = runPairOn(PathLoss4344, d);
    ASSERT_EQ(r.error, "");
    // Bent path: the cosine is taken to the door edge, 16 inches along and 48 up. The edge lies on
    // the reflected line, so this equals the 32 over hyp(32, 96) used for the open doors below,
    // about 0.316.
    const BandLoss dir = directivityRow(static_cast<float>(16.0 / hyp(16, 48)));
    expectBands(r.first,
                [&](int n) { return 20.0 * std::log10(hyp(64, 192) / 39.0) + 10.0 + d.WallReflLoss(n) + dir(n); },
                0.01, "path 43");

    // Moving each opening one inch nearer the element puts the crossings at 16 inside the doors,
    // so the 10 dB disappears and nothing else changes. A crossing exactly on an edge therefore
    // counts as not passed.
    d.TalkerDoorDistance = d.ListenerDoorDistance = 15;  // now the line passes both doors
    const PairResult open = runPairOn(PathLoss4344, d);
    const BandLoss dirOpen = directivityRow(static_cast<float>(32.0 / hyp(32, 96)));
    expectBands(open.first,
                [&](int n) { return 20.0 * std::log10(hyp(64, 192) / 39.0) + d.WallReflLoss(n) + dirOpen(n); },
                0.01, "path 43, doors passed");
}

TEST(DoorPaths, EdgeHeightsRiseAlongTheRoutesPlanLength) {
    // Office type 7: out of the talker's door at (-12, 96), round the element's end at (0, 96).
    // Heights 48 at the mouth and 72 at the ear; the legs are 82.07, 12 and 53.81 inches, so
    // the second edge stands at 63.27 inches.
    DesignRecord d = officeTypeDesign(7);
    d.TalkerX = 72;
    d.TalkerY = 40;
    d.ListenerX = 36;
    d.ListenerY = 56;
    d.TalkerHeight = 48;
    d.ListenerHeight = 72;
    d.TalkerDoorDistance = 12;
    // Panel heights are whole inches, so 63 and 64 are the closest values on either side of the
    // second edge at 63.27. With 63 the route clears the panel.
    d.ListenerRightPanelHeight = 63;
    d.LightFixture = false;
    PairResult r = runPairOn(PathLoss4344, d);
    ASSERT_EQ(r.error, "");
    const double leg1 = hyp(60, 56), leg3 = hyp(36, 40), Lp = leg1 + 12 + leg3;
    // Height rises evenly with plan distance: the first edge stands at 48 + 24 * 82.07 / 147.89 =
    // 61.3 inches, the second at 63.27.
    const double h1 = 48 + 24 * leg1 / Lp, h2 = 48 + 24 * (leg1 + 12) / Lp;
    EXPECT_NEAR(h2, 63.27, 0.005);
    // The legs are three-dimensional here because mouth and ear differ in height. B runs along the
    // door wall, so only its 12 inches and the height step count.
    const double A = hyp3(60, 56, h1 - 48), B = hyp(12, h1 - h2), C = hyp3(72, 56, h2 - 48);
    const double Bp = hyp3(36, 40, 72 - h2), Cp = hyp3(48, 40, 72 - h1);
    const BandLoss A1 = edgeDiffraction((A + B - C) / 6768.0), A2 = edgeDiffraction((B + Bp - Cp) / 6768.0);
    const BandLoss dir = directivityRow(static_cast<float>(60.0 / A));
    expectBands(r.second,
                [&](int n) {
                    return 20.0 * std::log10(C / 39.0) + 20.0 * std::log10(Cp / 39.0) + A1(n) + A2(n) + dir(n);
                },
                0.01, "path 44");
    EXPECT_EQ(r.text(44), "Diffraction around open talker door and office wall through hallway");
    expectBlocked(r.first, "path 43");  // no hall wall

    d.ListenerRightPanelHeight = 64;  // now the second edge is below the listener's panel
    // The pair is called directly from here on, since runPairOn would start with a new result and
    // could not show that a blocked path 44 leaves the caller's text alone.
    r.text(44) = "kept";
    const PathEnv env = makePathEnv(d, fixtureDefaults(), fixtureConstants());
    calyx::PathLoss4344(env, r.first, r.second, r.error, r.text);
    ASSERT_EQ(r.error, "");
    expectBlocked(r.second, "path 44");
    EXPECT_EQ(r.text(44), "kept");
}

TEST(DoorPaths, ClosedOrMissingDoorsBlockBothPathsAndWriteNoText) {
    // The talker's door stays open, so one door that is closed or missing is enough to block both
    // paths.
    for (Integer door : {kNoDoor, kDoorClosed}) {
        DesignRecord d = officeTypeDesign(12);
        d.ListenerDoor = door;
        PairResult r;
        r.text(43) = "kept 43";
        r.text(44) = "kept 44";
        const PathEnv env = makePathEnv(d, fixtureDefaults(), fixtureConstants());
        PathLoss4344(env, r.first, r.second, r.error, r.text);
        ASSERT_EQ(r.error, "");
        expectBlocked(r.first, "path 43");
        expectBlocked(r.second, "path 44");
        EXPECT_EQ(r.text(43), "kept 43");
        EXPECT_EQ(r.text(44), "kept 44");
    }
}

// For types 1 to 6 path 43 is set to 70 but the spectrum of path 44 is not written. A caller that
// reuses its arrays would still find the old values there.
TEST(DoorPaths, OpenPlanTypesLeavePath44Untouched) {
    for (int type = 1; type <= 6; ++type) {
        DesignRecord d = officeTypeDesign(type);
        PairResult r;
        // 33 differs from the blocked value of 70, so a blocking write would be noticed.
        r.second.fill(33.0f);
        r.text(44) = "kept";
        const PathEnv env = makePathEnv(d, fixtureDefaults(), fixtureConstants());
        PathLoss4344(env, r.first, r.second, r.error, r.text);
        ASSERT_EQ(r.error, "");
        expectBlocked(r.first, "path 43");
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) EXPECT_EQ(r.second(n), 33.0f);
        EXPECT_EQ(r.text(44), "kept");
    }
}

TEST(DoorPaths, HallWallOnTheTalkersLineIsADivisionByZero) {
    DesignRecord d = officeTypeDesign(12);
    // With both persons at the hall wall's y of 152, the unfolded distance 2 * 152 - 152 - 152 is
    // zero.
    d.TalkerY = d.ListenerY = d.HallWallPosition;
    EXPECT_EQ(runPairOn(PathLoss4344, d).error, "Division by zero occurred in Module PathLoss4344");
}

// ---- paths 45 and 46 ---------------------------------------------------------------------

namespace {

// Mouth 35 inches and ear 35 inches from the element on one line, both at 48 inches; tiles at
// 108, the structural ceiling at 132. The legs pass the tiles at x = -10 and x = 10.
DesignRecord plenumLayout() {
    // Type 1 has no doors or bounding walls; its light fixture and its facing of 2 are undone
    // below so that only the ceiling path and a talker facing the element remain.
    DesignRecord d = officeTypeDesign(1);
    d.LightFixture = false;
    d.TalkerX = d.ListenerX = 35;
    d.TalkerY = d.ListenerY = 48;
    d.TalkerHeight = d.ListenerHeight = 48;
    d.TalkerFacing = 1;
    return d;
}
// The path rises 84 inches to the structural ceiling and falls 84 again, 168 over 70 inches of
// plan: length 182, about 13.4 dB.
const double kPlenumSpread = 20.0 * std::log10(hyp(70, 168) / 39.0);
// The rising leg is 91 inches long, so the cosine is 35 / 91 = 0.385.
const float kPlenumCosine = static_cast<float>(35.0 / hyp(35, 84));

}  // namespace

TEST(PlenumPaths, WithoutGrillesTheTilesAreCrossedTwiceAndPath46IsBlocked) {
    DesignRecord d = plenumLayout();
    PairResult r;
    r.text(46) = "kept";
    const PathEnv env = makePathEnv(d, fixtureDefaults(), fixtureConstants());
    PathLoss4546(env, r.first, r.second, r.error, r.text);
    ASSERT_EQ(r.error, "");
    const BandLoss dir = directivityRow(kPlenumCosine);
    // The 2 is the fixture's CACDegradation. It is taken off once, although the tiles are crossed
    // twice.
    expectBands(r.first, [&](int n) { return d.CeilingTL(n) - 2.0 + kPlenumSpread + dir(n); }, 0.01, "path 45");
    EXPECT_EQ(r.text(45), "Transmission through suspended ceiling twice");
    expectBlocked(r.second, "path 46");
    EXPECT_EQ(r.text(46), "kept");
}

// Grille positions are distances from the element, while the line crosses the tiles 10 inches from
// it on each side. Both grilles share the persons' y of 48, so x alone decides whether a crossing
// falls inside.
TEST(PlenumPaths, CrossingsInsideGrillesHalveOrBlockPath45) {
    const struct {
        Integer talkerGrilleX, listenerGrilleX;
        int inside;
    } cases[] = {
        {21, 60, 1},  // 11 inches from the talker's grille centre: inside
        {22, 60, 0},  // exactly 12 inches: on the border, outside
        {60, 9, 1},   // inside the listener's grille only
        {10, 10, 2},  // both
    };
    for (const auto &c : cases) {
        DesignRecord d = plenumLayout();
        d.Grilles = true;
        d.TalkerGrilleX = c.talkerGrilleX;
        d.ListenerGrilleX = c.listenerGrilleX;
        d.TalkerGrilleY = d.ListenerGrilleY = 48;
        const PairResult r = runPairOn(PathLoss4546, d);
        ASSERT_EQ(r.error, "");
        const BandLoss dir = directivityRow(kPlenumCosine);
        const std::string what = "grilles " + std::to_string(c.talkerGrilleX) + ", " + std::to_string(c.listenerGrilleX);
        if (c.inside == 2) {
            expectBlocked(r.first, what);
            EXPECT_EQ(r.text(45), "");
        } else {
            // CeilingTL less its degradation stands for both crossings together, so one crossing
            // through a grille leaves half of it.
            const double share = c.inside == 1 ? 0.5 : 1.0;
            expectBands(r.first, [&](int n) { return (d.CeilingTL(n) - 2.0) * share + kPlenumSpread + dir(n); },
                        0.01, what);
            EXPECT_EQ(r.text(45), c.inside == 1 ? "Transmission through one suspended ceiling and one return air grille"
                                                : "Transmission through suspended ceiling twice");
        }
        // Path 46 runs through both grilles by way of the structural ceiling midway between.
        const double TGX = c.talkerGrilleX, LGX = c.listenerGrilleX, mx = (LGX - TGX) / 2.0;
        // The grille centres are at height 108, 60 above mouth and ear and 24 below the structural
        // ceiling. The point midway between them is equally far from both, so a serves both edges.
        const double dG = hyp(35 - TGX, 60), dH = hyp(LGX - 35, 60), a = hyp((LGX + TGX) / 2.0, 24);
        const double L1 = hyp(mx + 35, 84), L2 = hyp(35 - mx, 84);
        // With both grilles at 10 inches the mouth, grille and midpoint are in line: 65 + 26 - 91
        // = 0, a detour of nothing. The farther a grille is from that line, the larger the loss.
        const BandLoss A1 = edgeDiffraction((dG + a - L1) / 6768.0), A2 = edgeDiffraction((dH + a - L2) / 6768.0);
        // No spreading or directivity is added to path 46; its loss is just the two edge terms.
        expectBands(r.second, [&](int n) { return A1(n) + A2(n); }, 0.01, what + ", path 46");
        EXPECT_EQ(r.text(46), "Diffraction through two return air grilles in suspended ceiling");
    }
}

TEST(PlenumPaths, ClosedTalkerOfficeCountsOnlyTheCeilingAndMayGoNegative) {
    DesignRecord d = plenumLayout();
    d.TalkerOpen = false;
    // A copy is changed because fixtureDefaults returns one const object shared by the whole run.
    DefaultFactors f = fixtureDefaults();
    f.CACDegradation = 30;
    const PairResult r = runPairOn(PathLoss4546, d, f);
    ASSERT_EQ(r.error, "");
    // Spreading and directivity drop out for a closed talker office, which leaves a plain
    // subtraction and allows the tight tolerance.
    expectBands(r.first, [&](int n) { return d.CeilingTL(n) - 30.0; }, 0.0001, "path 45");
    // Band 22 has a CeilingTL of 18, so the loss is 18 - 30 = -12. The result is not raised to
    // zero.
    EXPECT_LT(r.first(22), 0.0f);
}

TEST(PlenumPaths, MouthAtTheStructuralCeilingIsADivisionByZero) {
    DesignRecord d = plenumLayout();
    // This equals the layout's structural ceiling height, so the mouth has no rise left to the
    // reflecting surface.
    d.TalkerHeight = 132;
    EXPECT_EQ(runPairOn(PathLoss4546, d).error, "Division by zero occurred in Module PathLoss4546");
}
