// Paths 23 to 32: reflections from the talker's rear wall or panel, alone or with the ceiling,
// the floor or a wing surface, through or over the separating element.

#include <gtest/gtest.h>

#include <cmath>

#include "pathmodel/Designs.h"
#include "pathmodel/Distances.h"
#include "pathmodel/Kernel.h"
#include "pathmodel/PairHarness.h"

using namespace calyx;
using namespace calyx::test;

namespace {

// Talker and listener 36 inches either side of a 65-inch panel, 48 inches from the left side,
// both at 48 inches; the talker's office 72 inches deep with a 65-inch panel behind; a
// suspended ceiling 43 inches above the panel (so the opening adds nothing).
DesignRecord rearLayout() {
    DesignRecord d = straightAcrossLayout(65, 72);
    d.TalkerRearKind = kFurniturePanel;
    // The rear panel must be tall enough for path 24, which climbs from the image at 48 to the
    // element's top at 65. One third of the way, at the rear plane, it stands at 48 + 17 x 36 /
    // 108 = 53.67, so a 65-inch panel still reflects it.
    d.TalkerRearPanelHeight = 65;
    d.TalkerRearClearHeight = 1;
    // The side surfaces on both offices are panels of the same height, so the wing pairs 29 to 32
    // have something to reflect from on either side of the element without further setup.
    d.TalkerLeftKind = d.TalkerRightKind = kFurniturePanel;
    d.ListenerLeftKind = d.ListenerRightKind = kFurniturePanel;
    d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = 65;
    d.ListenerLeftPanelHeight = d.ListenerRightPanelHeight = 65;
    return d;
}

// The rear layout's numbers: image 144 inches from the listener, E at 108, rear plane at 36.
const double kSpread144 = 20.0 * std::log10(144.0 / 39.0);
// The 17 is the element's top at 65 less the common height of 48. The image lies 2 x 72 - 36 = 108
// inches from the element, and the listener 36 inches beyond it.
const double kImageToE = hyp(108, 17), kEToListener = hyp(36, 17);
// This is the detour over the top less the straight line, 109.33 + 39.81 - 144 = 5.14 inches,
// divided by 6768. It is positive because the straight line passes below the top.
const double kFresnel2324 = (kImageToE + kEToListener - 144.0) / 6768.0;

}  // namespace

// The first four checks pin the shared constants themselves, each to half a unit of its last
// written digit, so a slip in the geometry shows here and not only as a band mismatch in the tests
// that reuse them.
TEST(TalkerRearPaths, WorkedLayoutGivesItsLengthsFresnelFactorAndDirections) {
    EXPECT_NEAR(kSpread144, 11.35, 0.005);
    EXPECT_NEAR(kImageToE, 109.33, 0.005);
    EXPECT_NEAR(kEToListener, 39.81, 0.005);
    EXPECT_NEAR(kFresnel2324, 0.000760, 0.0000005);

    DesignRecord d = rearLayout();
    const PairResult r = runPairOn(PathLoss2324, d);
    // A reported error ends the test here, before the bands and texts of a run that did not finish
    // are compared.
    ASSERT_EQ(r.error, "");
    // Path 23 leaves the image along (1, 0, 0); the image faces away (code 5): cosine -1.
    const BandLoss dir23 = directivityRow(-1.0f);
    // Each expected loss is a sum per band of the way past the element, the spread, the
    // directivity toward the departure direction and the reflection behind the talker. Path 24
    // swaps the transmission term for the edge term.
    expectBands(r.first, [&](int n) { return d.PanelTL(n) + kSpread144 + dir23(n) + d.PanelReflLoss(n); },
                0.01, "path 23");
    // Path 24 rises to the top of the rear panel above path 23's reflection point (36, 0, 17).
    const BandLoss dir24 = directivityRow(static_cast<float>(-36.0 / hyp(36, 17)));
    const BandLoss edge = edgeDiffraction(kFresnel2324);
    expectBands(r.second,
                [&](int n) { return edge(n) + kSpread144 + dir24(n) + d.PanelReflLoss(n); }, 0.01,
                "path 24");
    EXPECT_EQ(r.text(23), "Reflection from rear talker furniture panel, then transmission through furniture panel");
    EXPECT_EQ(r.text(24), "Reflection from rear talker furniture panel, then diffraction over the furniture panel");
}

// Mirroring front to back reverses only the x part of the facing. Code 1 therefore radiates away
// from the listener with cosine -1, code 5 toward the listener with +1, and the sideways codes 3
// and 7 keep 0. Codes 0 and 9 lie outside the eight directions and are expected to give cosine 0,
// not an error.
TEST(TalkerRearPaths, ImageRadiatesWithTheFacingMirroredFrontToBack) {
    // Path 23 leaves the image along +x, so its cosine is fx of the mirrored code.
    const struct {
        Integer facing;
        float cosine;
    } cases[] = {{1, -1.0f}, {2, -0.7072f}, {3, 0.0f}, {4, 0.7072f}, {5, 1.0f},
                 {6, 0.7072f}, {7, 0.0f}, {8, -0.7072f}, {0, 0.0f}, {9, 0.0f}};
    for (const auto &c : cases) {
        // A fresh record for each code keeps the facing as the only difference between runs.
        DesignRecord d = rearLayout();
        d.TalkerFacing = c.facing;
        const PairResult r = runPairOn(PathLoss2324, d);
        ASSERT_EQ(r.error, "");
        const BandLoss dir = directivityRow(c.cosine);
        expectBands(r.first, [&](int n) { return d.PanelTL(n) + kSpread144 + dir(n) + d.PanelReflLoss(n); },
                    0.01, "facing " + std::to_string(c.facing));
    }
}

// Two heights are at work. Whether and from what the path reflects depends on where it meets the
// rear plane, 48 + 17 x 36 / 108 = 53.67, while the directivity aims at the top of the 50-inch
// panel, 2 inches above the image, hence hyp(36, 2). Path 23 stays level at 48, under the panel's
// top, so its text still names furniture panels.
TEST(TalkerRearPaths, ClearPanelsReflectByTheClearHeightWhileTheDirectionUsesThePanelHeight) {
    DesignRecord d = rearLayout();
    d.ClearPanels = true;
    d.SeparatingPanelHeight = 50;
    d.SeparatingClearHeight = 65;  // the element's top stays 65
    d.TalkerRearPanelHeight = 50;
    d.TalkerRearClearHeight = 80;
    const PairResult r = runPairOn(PathLoss2324, d);
    ASSERT_EQ(r.error, "");
    // Path 24 reflects at 53.67, above the 50-inch panels and below the 80-inch clear top.
    const BandLoss dir24 = directivityRow(static_cast<float>(-36.0 / hyp(36, 2)));
    // The Fresnel factor of the worked layout still holds because the clear part brings the
    // element's top back to 65.
    const BandLoss edge = edgeDiffraction(kFresnel2324);
    expectBands(r.second,
                [&](int n) { return edge(n) + kSpread144 + dir24(n) + d.ClearPanelReflLoss(kClearSeparating)(n); },
                0.01, "path 24");
    EXPECT_EQ(r.text(24), "Reflection from rear talker clear panel, then diffraction over the clear panel");
    EXPECT_EQ(r.text(23), "Reflection from rear talker furniture panel, then transmission through furniture panel");
}

// With a wall between the offices only the way through remains. Its transmission term is the
// wall's loss less 3, in place of the panel's loss, and the blocked path 24 must leave an empty
// text as well as blocked bands.
TEST(TalkerRearPaths, WallAsSeparatingElementBlocksTheWayOverTheTop) {
    DesignRecord d = rearLayout();
    d.SeparatingKind = kOfficeWall;
    const PairResult r = runPairOn(PathLoss2324, d);
    ASSERT_EQ(r.error, "");
    const BandLoss dir23 = directivityRow(-1.0f);
    expectBands(r.first,
                [&](int n) { return d.WallTL(n) - 3.0 + kSpread144 + dir23(n) + d.PanelReflLoss(n); },
                0.01, "path 23");
    expectBlocked(r.second, "path 24");
    EXPECT_EQ(r.text(23), "Reflection from rear talker furniture panel, then transmission through the wall");
    EXPECT_EQ(r.text(24), "");
}

// All five pairs start with the rear reflection, so a rear kind that offers no surface must block
// both paths of each pair without raising an error.
TEST(TalkerRearPaths, NothingToReflectFromBlocksThePathAndEmptiesItsText) {
    for (Integer kind : {Integer{4}}) {
        for (PathPairProc pair : {PathLoss2324, PathLoss2526, PathLoss2728, PathLoss2930, PathLoss3132}) {
            DesignRecord d = rearLayout();
            d.TalkerRearKind = kind;
            PairResult r = runPairOn(pair, d);
            ASSERT_EQ(r.error, "");
            expectBlocked(r.first, "odd path");
            expectBlocked(r.second, "even path");
            // All ten texts are checked after every pair, so a pair that filled in a text
            // belonging to another pair would fail too.
            for (int p = 23; p <= 32; ++p) EXPECT_EQ(r.text(p), "") << "path " << p;
        }
    }
}

TEST(TalkerRearPaths, CeilingPairWorkedLayoutReflectsAboveTheCeilingAndIsBlocked) {
    // Ceiling first (K at 72 before E at 108); path 25 meets the rear plane at 138 inches.
    DesignRecord d = rearLayout();
    const PairResult r = runPairOn(PathLoss2526, d);
    ASSERT_EQ(r.error, "");
    expectBlocked(r.first, "path 25");
    expectBlocked(r.second, "path 26");
    EXPECT_EQ(r.text(25), "");
    EXPECT_EQ(r.text(26), "");
}

namespace {

// Path 26 of the rear layout with a wall behind the talker: K2 at 6480/103 before E, which the
// path passes above the top (the line clears it), then the ceiling-first wording.
struct Path26 {
    // K2 is the ceiling point on the way from the image to the element's top. The image is 60
    // inches below the ceiling and the top 43, so K2 divides the 108 inches as 60 to 43, which
    // gives 62.91.
    double dk2 = 108.0 * 60.0 / 103.0;
    double k2E = hyp(108.0 - 108.0 * 60.0 / 103.0, 43);
    double eL = hyp(36, 17);
    double k2L = hyp(144.0 - 108.0 * 60.0 / 103.0, 60);
    double imageK2 = hyp(108.0 * 60.0 / 103.0, 60);
    // The sign is turned negative because the line from K2 to the listener passes the element at
    // about 74.6 inches, above the top at 65. The detour is 62.31 + 39.81 - 100.87 = 1.25 inches,
    // giving about -0.000184. Without the minus the edge would count as an obstruction.
    double fresnel() const { return -(k2E + eL - k2L) / 6768.0; }
    // The spread follows the path as reflected at K2, 86.94 + 100.87 inches, and leaves out the
    // small detour by way of the top.
    double spread() const { return 20.0 * std::log10((imageK2 + k2L) / 39.0); }
    // The image faces away from the listener, so the cosine is the negative x share of the
    // direction to K2, -62.91 / 86.94 = -0.72.
    float cosine() const { return static_cast<float>(-dk2 / imageK2); }
};

}  // namespace

// Only the rear kind differs from the blocked worked layout above. With a wall behind the talker
// path 26 gets through, and its reflection term becomes the wall's instead of the panel's.
TEST(TalkerRearPaths, CeilingPairCeilingFirstWithAWallBehind) {
    DesignRecord d = rearLayout();
    d.TalkerRearKind = kBoundingWall;
    const PairResult r = runPairOn(PathLoss2526, d);
    ASSERT_EQ(r.error, "");
    // Path 25 crosses the element at 78 inches, above the panel: no transmission.
    expectBlocked(r.first, "path 25");
    EXPECT_EQ(r.text(25), "");
    const Path26 p;
    const BandLoss edge = edgeDiffraction(p.fresnel());
    const BandLoss dir = directivityRow(p.cosine());
    expectBands(r.second,
                [&](int n) { return edge(n) + p.spread() + dir(n) + d.CeilingReflLoss(n) + d.WallReflLoss(n); },
                0.01, "path 26");
    // The text is compared exactly, and the two spaces after "from" are part of what is expected
    // for paths 26 and 28. Paths 25 and 27 have one.
    EXPECT_EQ(r.text(26), "Reflection from  rear talker wall, then reflection from suspended ceiling, then directly above the panel");
}

TEST(TalkerRearPaths, StructuralCeilingAddsNoCeilingTermButNamesIt) {
    DesignRecord d = rearLayout();
    d.TalkerRearKind = kBoundingWall;
    d.SuspendedCeiling = false;
    // The structural ceiling is put at the height of the suspended one, 65 + 43 = 108, so the
    // lengths in Path26 still apply and only the ceiling term and the wording change.
    d.StructuralHeight = 108;
    const PairResult r = runPairOn(PathLoss2526, d);
    ASSERT_EQ(r.error, "");
    const Path26 p;
    const BandLoss edge = edgeDiffraction(p.fresnel());
    const BandLoss dir = directivityRow(p.cosine());
    expectBands(r.second, [&](int n) { return edge(n) + p.spread() + dir(n) + d.WallReflLoss(n); }, 0.01,
                "path 26");
    EXPECT_EQ(r.text(26), "Reflection from  rear talker wall, then reflection from structural ceiling, then directly above the panel");
}

// The two ceiling points are treated apart. Path 25 takes its loss from the plain ceiling at K,
// yet its wording follows the fixture found at K2, so the expected bands hold the ceiling term
// while the text names the fixture.
TEST(TalkerRearPaths, FixtureAtTheSecondCeilingPointNamesBothPathsButPath25KeepsItsOwnTerm) {
    DesignRecord d = rearLayout();
    d.TalkerRearKind = kBoundingWall;
    d.SeparatingKind = kOfficeWall;
    d.LightFixture = true;
    d.LightType = 1;
    d.LightX = -69;  // covers K2 at x = -45.09, not K at x = -36
    d.LightY = 48;
    const PairResult r = runPairOn(PathLoss2526, d);
    ASSERT_EQ(r.error, "");
    // The run records the hit in the design record it was given, so this reads d after the call
    // and not the result.
    EXPECT_TRUE(d.LightHit);
    // Path 25: wall transmission, spread over the line to the listener's image in the ceiling,
    // toward K (72, 0, 60), the plain ceiling at K and the wall behind (at 138 inches).
    const double spread = 20.0 * std::log10(hyp(144, 120) / 39.0);
    const BandLoss dir = directivityRow(static_cast<float>(-72.0 / hyp(72, 60)));
    expectBands(r.first,
                [&](int n) { return d.WallTL(n) - 3.0 + spread + dir(n) + d.CeilingReflLoss(n) + d.WallReflLoss(n); },
                0.01, "path 25");
    EXPECT_EQ(r.text(25), "Reflection from rear talker wall, then reflection from ceiling light fixture, then transmission through the wall");
}

TEST(TalkerRearPaths, CeilingPairTieAtKTakesCrossingFirstGeometryAndCeilingFirstWords) {
    DesignRecord d = rearLayout();
    // The image is now 108 + 108 = 216 inches from the listener, and equal heights put K halfway,
    // at 108, exactly in the element's plane.
    d.ListenerX = 108;  // dc = dk = 108
    d.TalkerRearKind = kBoundingWall;
    d.SeparatingKind = kOfficeWall;
    const PairResult r = runPairOn(PathLoss2526, d);
    ASSERT_EQ(r.error, "");
    // The listener's image in the ceiling lies 2 x 60 = 120 inches above the listener, so the
    // unfolded path is the hypotenuse of 216 and 120.
    const double spread = 20.0 * std::log10(hyp(216, 120) / 39.0);
    const BandLoss dir = directivityRow(static_cast<float>(-108.0 / hyp(108, 60)));
    expectBands(r.first,
                [&](int n) { return d.WallTL(n) - 3.0 + spread + dir(n) + d.CeilingReflLoss(n) + d.WallReflLoss(n); },
                0.01, "path 25");
    EXPECT_EQ(r.text(25), "Reflection from rear talker wall, then reflection from suspended ceiling, then transmission through the wall");
}

TEST(TalkerRearPaths, CeilingPairCrossingFirstWording) {
    // The listener 120 inches beyond the element: E (at 108 of 228) comes before K (at 114).
    DesignRecord d = rearLayout();
    d.ListenerX = 120;
    d.TalkerRearKind = kBoundingWall;
    d.SeparatingKind = kOfficeWall;
    PairResult r = runPairOn(PathLoss2526, d);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(25), "Reflection from rear talker wall, then transmission through the wall, then reflection from suspended ceiling");

    d.SeparatingKind = kFurniturePanel;  // the way over the panel, E before K2
    // The same record is run again with the listener still at 120, so the separating kind is the
    // only change between the two wordings.
    r = runPairOn(PathLoss2526, d);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(26), "Reflection from  rear talker furniture panel, then directly above the panel, then reflection from suspended ceiling");
}

TEST(TalkerRearPaths, FloorPairFloorFirstAddsTheFloorToBothPaths) {
    DesignRecord d = rearLayout();
    const PairResult r = runPairOn(PathLoss2728, d);
    ASSERT_EQ(r.error, "");
    // F at 72 and F2 at 108 x 48 / 113, both before E at 108; the crossing at 24 inches.
    const double df = 72, df2 = 108.0 * 48.0 / 113.0;
    const double imageF = hyp(df, 48), imageF2 = hyp(df2, 48), f2L = hyp(144 - df2, 48);
    const BandLoss dir27 = directivityRow(static_cast<float>(-df / imageF));
    const BandLoss dir28 = directivityRow(static_cast<float>(-df2 / imageF2));
    // The listener's image in the floor lies 48 + 48 = 96 inches below the listener, so path 27 is
    // as long as the hypotenuse of 144 and 96, 173.07 inches.
    const double spread27 = 20.0 * std::log10(hyp(144, 96) / 39.0);
    const double spread28 = 20.0 * std::log10((imageF2 + f2L) / 39.0);
    // Here the detour is measured from F2, 89.91 + 39.81 - 109.24 = 20.5 inches. It stays
    // positive, unlike path 26, because the line rising from F2 to the listener passes the element
    // at about 30 inches, below its top.
    const BandLoss edge = edgeDiffraction((hyp(108 - df2, 65) + hyp(36, 17) - f2L) / 6768.0);
    expectBands(r.first,
                [&](int n) { return d.PanelTL(n) + spread27 + dir27(n) + d.FloorReflLoss(n) + d.PanelReflLoss(n); },
                0.01, "path 27");
    expectBands(r.second,
                [&](int n) { return edge(n) + spread28 + dir28(n) + d.FloorReflLoss(n) + d.PanelReflLoss(n); },
                0.01, "path 28");
    EXPECT_EQ(r.text(27), "Reflection from rear talker furniture panel, then reflection from floor, then transmission through furniture panel");
    EXPECT_EQ(r.text(28), "Reflection from  rear talker furniture panel, then reflection from floor, then diffraction over the furniture panel");
}

TEST(TalkerRearPaths, FloorPairCrossingFirstWording) {
    DesignRecord d = rearLayout();
    // F falls at 144 x 66 / 86 = 110.5, just past the element at 108, which turns the order of the
    // words round.
    d.TalkerHeight = 66;  // F lies beyond the element
    d.ListenerHeight = 20;
    d.SeparatingPanelHeight = 70;
    // The rear panel has to grow with the element. The line from the image at 66 to the top at 70
    // meets the rear plane at about 67.3, which a 65-inch panel would not reach.
    d.TalkerRearPanelHeight = 70;
    const PairResult r = runPairOn(PathLoss2728, d);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(27), "Reflection from rear talker furniture panel, then transmission through furniture panel, then reflection from floor");
    EXPECT_EQ(r.text(28), "Reflection from  rear talker furniture panel, then diffraction over the furniture panel, then reflection from floor");
}

// Arithmetic faults are expected to come back as an error text that names the pair's module, not
// to escape from the run.
TEST(TalkerRearPaths, GeometryFaultsNameTheirModule) {
    // The value 16384 is the smallest whose double, 32768, no longer fits a signed 16-bit integer.
    // The other changes each make a length or a sum of lengths zero: a talker at 144 in a 72-inch
    // office has its image in the element's plane (144 - 144), heights of 108 leave nothing
    // between either person and the ceiling, a talker at height 0 puts F at the image itself, and
    // a width of 48 puts both persons in the right wing's plane.
    const struct {
        PathPairProc pair;
        void (*change)(DesignRecord &);
        const char *error;
    } cases[] = {
        {PathLoss2324, [](DesignRecord &d) { d.TalkerLength = 16384; }, "Overflow occurred in Module PathLoss2324"},
        {PathLoss2324, [](DesignRecord &d) { d.TalkerX = 144; }, "Division by zero occurred in Module PathLoss2324"},
        {PathLoss2526, [](DesignRecord &d) { d.TalkerHeight = d.ListenerHeight = 108; }, "Division by zero occurred in Module PathLoss2526"},
        {PathLoss2728, [](DesignRecord &d) { d.TalkerHeight = 0; }, "Division by zero occurred in Module PathLoss2728"},
        {PathLoss2930, [](DesignRecord &d) { d.TalkerY = d.ListenerY = 0; }, "Division by zero occurred in Module PathLoss2930"},
        {PathLoss3132, [](DesignRecord &d) { d.TalkerWidth = 16384; }, "Overflow occurred in Module PathLoss3132"},
        {PathLoss3132, [](DesignRecord &d) { d.TalkerWidth = 48; }, "Division by zero occurred in Module PathLoss3132"},
    };
    for (const auto &c : cases) {
        // Each change ruins the geometry, so every case starts from a new record.
        DesignRecord d = rearLayout();
        c.change(d);
        EXPECT_EQ(runPairOn(c.pair, d).error, c.error);
    }
}

// ---- paths 29 to 32 ----------------------------------------------------------------------

namespace {

// The image is mirrored in both the rear plane and a wing plane, so it lies 144 inches off in x
// and 48 + 48 = 96 in y. The right wing is also 96 - 48 = 48 inches from both persons, so these
// lengths serve both sides.
const double kR2930 = hyp(144, 96);
// The crossing is measured along the slanted line, so the 108 inches in x are stretched by R /
// 144. Using 108 itself would put E too near the image.
const double kDc2930 = kR2930 * 108.0 / 144.0;
const double kImageE2930 = hyp(kDc2930, 17);
const double kEL2930 = hyp(kR2930 - kDc2930, 17);

}  // namespace

TEST(TalkerRearWingPaths, WorkedLayoutOnBothSides) {
    EXPECT_NEAR(kR2930, 173.07, 0.005);
    EXPECT_NEAR(kDc2930, 129.80, 0.005);
    EXPECT_NEAR(20.0 * std::log10(kR2930 / 39.0), 12.94, 0.005);
    EXPECT_NEAR((kImageE2930 + kEL2930 - kR2930) / 6768.0, 0.000640, 0.0000005);
    const double spread = 20.0 * std::log10(kR2930 / 39.0);
    const BandLoss edge = edgeDiffraction((kImageE2930 + kEL2930 - kR2930) / 6768.0);
    // The double image faces away (code 5): cosines -0.832 and -0.825.
    const BandLoss dirOdd = directivityRow(static_cast<float>(-144.0 / kR2930));
    const BandLoss dirEven = directivityRow(static_cast<float>(-108.0 / kImageE2930));
    const struct {
        PathPairProc pair;
        int odd;
        const char *side;
    } cases[] = {{PathLoss2930, 29, "left talker side"}, {PathLoss3132, 31, "right talker side"}};
    // The layout is symmetric, so both pairs must give the same bands, and only the side named in
    // the text tells them apart. The reflection term counts twice, once for the rear panel and
    // once for the wing.
    for (const auto &c : cases) {
        DesignRecord d = rearLayout();
        const PairResult r = runPairOn(c.pair, d);
        ASSERT_EQ(r.error, "");
        expectBands(r.first,
                    [&](int n) { return d.PanelTL(n) + spread + dirOdd(n) + 2.0 * d.PanelReflLoss(n); },
                    0.01, c.side);
        expectBands(r.second,
                    [&](int n) { return edge(n) + spread + dirEven(n) + 2.0 * d.PanelReflLoss(n); },
                    0.01, c.side);
        EXPECT_EQ(r.text(c.odd), std::string("Reflection from rear talker furniture panel and reflection from ") +
                                     c.side + " furniture panel, then transmission through furniture panel");
        EXPECT_EQ(r.text(c.odd + 1), std::string("Reflection from rear talker furniture panel and reflection from ") +
                                         c.side + " furniture panel, then diffraction over the furniture panel");
    }
}

// This facing separates the sides, which the straight-ahead one cannot. The path runs toward +y
// from the left image and toward -y from the right one, so the cosine with (0, -1) changes sign. A
// mirror in the rear plane alone would have left facing 3 unchanged.
TEST(TalkerRearWingPaths, DoubleImageFacesHalfRound) {
    // Facing 3 becomes 7, (0, -1): the odd cosines are -0.555 on the left, +0.555 on the right.
    const double spread = 20.0 * std::log10(kR2930 / 39.0);
    const struct {
        PathPairProc pair;
        float cosine;
    } cases[] = {{PathLoss2930, static_cast<float>(-96.0 / kR2930)},
                 {PathLoss3132, static_cast<float>(96.0 / kR2930)}};
    for (const auto &c : cases) {
        DesignRecord d = rearLayout();
        d.TalkerFacing = 3;
        const PairResult r = runPairOn(c.pair, d);
        ASSERT_EQ(r.error, "");
        const BandLoss dir = directivityRow(c.cosine);
        expectBands(r.first, [&](int n) { return d.PanelTL(n) + spread + dir(n) + 2.0 * d.PanelReflLoss(n); },
                    0.01, "facing 3");
    }
}

TEST(TalkerRearWingPaths, RightWingBeyondTheElementTakesTheCrossingBackAcrossTheWingPlane) {
    DesignRecord d = rearLayout();
    d.TalkerY = 24;
    d.ListenerY = 90;
    d.TalkerFacing = 3;  // radiates with code 7, (0, -1)
    const PairResult r = runPairOn(PathLoss3132, d);
    ASSERT_EQ(r.error, "");
    // Yi adds the distances to the right wing plane, (96 - 24) + (96 - 90) = 78. The wing is met
    // at 72 / 78 = 0.92 of the line and the element at 108 / 144 = 0.75, so the reflection falls
    // on the listener's side.
    const double Yi = 192.0 - 24.0 - 90.0, R = hyp(144, Yi), dc = R * 108.0 / 144.0;
    const double imageE = hyp(dc, 17), eL = hyp(R - dc, 17);
    // The line has moved 0.75 x 78 = 58.5 inches in y at the element. Taking off twice the
    // talker's 72 inches to the wing gives -85.5, so the cosine with (0, -1) is 85.5 / 124.0 =
    // 0.69.
    const double ey = dc * Yi / R - 2.0 * (96 - 24);
    const BandLoss dir = directivityRow(static_cast<float>(-ey / imageE));
    const BandLoss edge = edgeDiffraction((imageE + eL - R) / 6768.0);
    const double spread = 20.0 * std::log10(R / 39.0);
    expectBands(r.second, [&](int n) { return edge(n) + spread + dir(n) + 2.0 * d.PanelReflLoss(n); }, 0.01,
                "path 32");
    EXPECT_EQ(r.text(31), "Reflection from rear talker furniture panel, then transmission through furniture panel, then reflection from right listener side furniture panel");
    EXPECT_EQ(r.text(32), "Reflection from rear talker furniture panel, then diffraction over the furniture panel, then reflection from right listener side furniture panel");
}

TEST(TalkerRearWingPaths, WingReflectionInTheElementPlaneCountsOnTheTalkerSide) {
    // dw = dc: TalkerY / (TalkerY + ListenerY) = 108 / 144.
    DesignRecord d = rearLayout();
    // Both ratios are exactly 0.75, since 72 / 96 equals 108 / 144. The tie must go to the
    // talker's side, as the wording with "left talker side" before the transmission shows.
    d.TalkerY = 72;
    d.ListenerY = 24;
    const PairResult r = runPairOn(PathLoss2930, d);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(29), "Reflection from rear talker furniture panel and reflection from left talker side furniture panel, then transmission through furniture panel");
}

TEST(TalkerRearWingPaths, WallAsSeparatingElementBlocksTheEvenPath) {
    for (PathPairProc pair : {PathLoss2930, PathLoss3132}) {
        DesignRecord d = rearLayout();
        d.SeparatingKind = kBoundingWall;
        const PairResult r = runPairOn(pair, d);
        ASSERT_EQ(r.error, "");
        expectBlocked(r.second, "even path");
        // Joining the two texts lets one check serve both pairs, since the sum is empty only when
        // both are.
        EXPECT_EQ(r.text(30) + r.text(32), "");
    }
}
