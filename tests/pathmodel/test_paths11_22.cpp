// Left and right wing wall/panel paths 11 to 22.

#include <cmath>
#include <string>

#include "Distances.h"
#include "PairRun.h"

namespace calyx::test {
namespace {

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty: an empty one is found at every
// position and the loop would not end.
std::string replaceAll(std::string s, const std::string &from, const std::string &to) {
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

// Shared base for the tests of the wing pairs. Googletest builds a new object for each test, so
// changes to the design last to the end of one test but carry over between the cases of a loop
// inside it; a loop therefore has to set again whatever an earlier round changed.
class WingPaths : public PathFixture {
protected:
    // Both heads are at 48, so the expected values below see the element's top at 60 as a rise of
    // 12, the ceiling at 108 as a rise of 60 and the floor as a drop of 48. The talker's wings are
    // panels and the listener's are walls, so both the reflection loss and the wording show on
    // which side a wing point was placed.
    WingPaths() {
        design.TalkerHeight = design.ListenerHeight = 48;
        design.TalkerFacing = 1;
        design.TalkerWidth = 96;
        design.TalkerLeftKind = design.TalkerRightKind = kFurniturePanel;
        design.ListenerLeftKind = design.ListenerRightKind = kOfficeWall;
        for (Integer *h : {&design.TalkerLeftPanelHeight, &design.TalkerRightPanelHeight,
                           &design.ListenerLeftPanelHeight, &design.ListenerRightPanelHeight})
            *h = 60;
    }
    // The x values are distances from the element, each on its own side, so the run across is
    // their sum. The y values count from the left wing plane; the right plane lies at y =
    // TalkerWidth, which makes the distances to it 96 - y here.
    void place(int talkerX, int talkerY, int listenerX, int listenerY) {
        design.TalkerX = talkerX;
        design.TalkerY = talkerY;
        design.ListenerX = listenerX;
        design.ListenerY = listenerY;
    }
    // The same design seen in a mirror along the talker-listener axis: left and right change
    // places, and so do the facings that turn right and left.
    DesignRecord mirrored() const {
        // Starts from a full copy, so members not touched below, such as LightX and the heights of
        // the two heads, are the same in both designs. Call it after the design is complete, since
        // later changes do not reach the copy.
        DesignRecord m = design;
        const Integer W = design.TalkerWidth;
        m.TalkerY = W - design.TalkerY;
        m.ListenerY = W - design.ListenerY;
        const Integer f = design.TalkerFacing;
        // Codes 2 to 8 pair up around 5: 3 becomes 7, 4 becomes 6 and 8 becomes 2. Code 5 faces
        // straight away from the element and 1 straight toward it, so a swap of left and right
        // leaves both alone, as it does 0.
        m.TalkerFacing = (f >= 2 && f <= 8 && f != 5) ? static_cast<Integer>(10 - f) : f;
        std::swap(m.TalkerLeftKind, m.TalkerRightKind);
        std::swap(m.ListenerLeftKind, m.ListenerRightKind);
        std::swap(m.TalkerLeftPanelHeight, m.TalkerRightPanelHeight);
        std::swap(m.ListenerLeftPanelHeight, m.ListenerRightPanelHeight);
        std::swap(m.TalkerLeftClearHeight, m.TalkerRightClearHeight);
        std::swap(m.ListenerLeftClearHeight, m.ListenerRightClearHeight);
        m.LightY = static_cast<Integer>(W - design.LightY);
        return m;
    }
};

// ---- paths 11 and 12 -----------------------------------------------------------------------

// TalkerX = ListenerX = 24, TalkerY = 4, ListenerY = 20: the image line runs 48 across and 24
// along (R = 53.67); the wing point lies at R / 6, the crossing at R / 2, 8 inches from the
// left wing plane.
TEST_F(WingPaths, TalkerSideReflectionAndTheGapAtTheElementsLeftEnd) {
    place(24, 4, 24, 20);
    const double R = hyp(48, 24);
    // Facing 1 looks square at the element, so the cosine is the across share of the leaving
    // direction: 48 / 53.67 = 0.894 along the straight image line for path 11, and 24 / 29.39 =
    // 0.817 toward the element's top for path 12.
    const BandLoss dir11 = directivityFor(static_cast<float>(48 / R));
    const BandLoss dir12 = directivityFor(static_cast<float>(24 / hyp(R / 2, 12)));  // toward E
    // The detour is the way up to the edge and down again less the straight line: 2 x 29.39 -
    // 53.67 = 5.12 inches. It is divided by 6768 before the diffraction loss is looked up.
    const BandLoss D = diffractionFor(env, static_cast<float>((2 * hyp(R / 2, 12) - R) / 6768));
    // The line starts at y = 4 and falls 12 by the crossing, to -8, which is 8 from the wing
    // plane. A gap of 8 just reaches that point and leaves path 11 in place; 9 is the first whole
    // width that takes it away.
    struct Case { int gap; bool blocked; } cases[] = {{0, false}, {8, false}, {9, true}, {12, true}};
    for (const auto &c : cases) {
        design.LeftGapWidth = c.gap;
        const PairRun r = runPair(PathLoss1112, env);
        ASSERT_EQ(r.error, "");
        const std::string what = "gap " + std::to_string(c.gap);
        // A loss of 70 in all bands is how a path that does not exist is reported. The description
        // is still written in that case, so the text checks below hold for all four gaps.
        if (c.blocked)
            expectAllBands(r.first, 70.0f, what);
        else
            expectBandsNear(r.first, [&](int n) {
                return design.PanelTL(n) + spreading(R) + design.PanelReflLoss(n) + dir11(n);
            }, kLossTol, what);
        // The gap does not enter here: path 12 passes over the top and keeps its loss for all four
        // widths. Its spreading is taken over the straight length R, not over the bent route as in
        // paths 14 and 16.
        expectBandsNear(r.second, [&](int n) {
            return D(n) + spreading(R) + design.PanelReflLoss(n) + dir12(n);
        }, kLossTol, what);
        EXPECT_EQ(r.text(11), "Reflection from left talker side furniture panel, then transmission through furniture panel");
        EXPECT_EQ(r.text(12), "Reflection from left talker side furniture panel, then diffraction over the furniture panel");
    }
}

TEST_F(WingPaths, ListenerSideReflectionAndTheImagesFacing) {
    // TalkerY and ListenerY exchanged: the wing point (5/6 R) now lies beyond the crossing, on
    // the listener's left surface, an office wall. Path 12 leaves toward the crossing point
    // taken back across the wing plane: (24, 2 x 20 - 12, 12) over |image to E|.
    place(24, 20, 24, 4);
    const double R = hyp(48, 24), toE = hyp(R / 2, 12);
    const BandLoss D = diffractionFor(env, static_cast<float>((2 * toE - R) / 6768));
    // Facing 1 and 5 use the across part of the direction, 3 and 7 the part along the element. For
    // path 11 that part is 20 + 4 = 24; for path 12 it is 2 x 20 - 12 = 28, giving 28 / 29.39 =
    // 0.953. Opposite facings differ in sign alone, and facing 0 is expected to give the loss for
    // a cosine of 0.
    struct Case {
        int facing;
        float cos11, cos12;
    } cases[] = {
        {1, static_cast<float>(48 / R), static_cast<float>(24 / toE)},
        {3, static_cast<float>(-24 / R), static_cast<float>(-28 / toE)},  // radiates as code 7
        {7, static_cast<float>(24 / R), static_cast<float>(28 / toE)},
        {5, static_cast<float>(-48 / R), static_cast<float>(-24 / toE)},
        {0, 0.0f, 0.0f},
    };
    for (const auto &c : cases) {
        design.TalkerFacing = static_cast<Integer>(c.facing);
        const PairRun r = runPair(PathLoss1112, env);
        ASSERT_EQ(r.error, "");
        const BandLoss dir11 = directivityFor(c.cos11), dir12 = directivityFor(c.cos12);
        const std::string what = "facing " + std::to_string(c.facing);
        // The wing loss is the wall's although the talker's own left surface is a panel, because
        // the wing point at 5/6 R belongs to the listener's side.
        expectBandsNear(r.first, [&](int n) {
            return design.PanelTL(n) + spreading(R) + design.WallReflLoss(n) + dir11(n);
        }, kLossTol, what);
        expectBandsNear(r.second, [&](int n) {
            return D(n) + spreading(R) + design.WallReflLoss(n) + dir12(n);
        }, kLossTol, what);
        EXPECT_EQ(r.text(11), "Transmission through furniture panel, then reflection from left listener side wall");
        EXPECT_EQ(r.text(12), "Diffraction over the furniture panel, then reflection from left listener side wall");
    }
}

TEST_F(WingPaths, WingPointInTheElementsPlaneCountsAsTheTalkersSide) {
    // Equal distances put both points at R / 2: the crossing at 48 / 96 and the wing point at 24 /
    // 48. The tie must go to the talker's panel; a comparison the other way would name the
    // listener's wall and put the transmission first.
    place(48, 24, 48, 24);
    PairRun r = runPair(PathLoss1112, env);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(11), "Reflection from left talker side furniture panel, then transmission through furniture panel");
    // The same tie for the right wing: y = 72 is 24 from the plane at y = 96.
    place(48, 72, 48, 72);
    r = runPair(PathLoss1718, env);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(17), "Reflection from right talker side furniture panel, then transmission through furniture panel");

    // With equal heights the ceiling point ties too; a wall to the ceiling as element and
    // office walls as wings make every word exist on the odd path.
    design.SeparatingKind = kOfficeWall;
    // A wall up to the ceiling leaves no way over the top, so the even path is expected to have 70
    // in all bands and an empty text. The three-way tie of the odd path resolves to wing, ceiling,
    // element.
    design.SeparatingPanelHeight = 108;
    design.TalkerLeftKind = design.TalkerRightKind = kOfficeWall;
    r = runPair(PathLoss1920, env);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(19), "Reflection from right talker side wall, then reflection from suspended ceiling, then transmission through the wall");
    EXPECT_EQ(r.text(20), "");
    expectAllBands(r.second, 70.0f, "path 20");
    place(48, 24, 48, 24);
    r = runPair(PathLoss1314, env);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.text(13), "Reflection from left talker side wall, then reflection from suspended ceiling, then transmission through the wall");
}

// ---- paths 13 to 16: the order of the three events -----------------------------------------

TEST_F(WingPaths, DescriptionsFollowTheOrderOfElementWingAndCeilingOrFloor) {
    // The order follows from each point's share of R: talkerX over both x for the crossing,
    // talkerY over both y for the wing, and 1/2 for ceiling or floor with equal heads. Row two,
    // for example, has 10 / 60 = 0.17 for the wing, then 0.5, then 60 / 96 = 0.63 for the
    // crossing. The texts are compared to the letter, including the two spaces after "from" in
    // some even forms, so do not tidy them.
    struct Case {
        const char *what;
        int tx, ty, lx, ly, top;
        Integer talkerLeftKind;
        PathPairProc proc;
        int path;
        const char *odd, *even;
    } cases[] = {
        {"ceiling: element, wing, ceiling", 6, 20, 90, 40, 60, kFurniturePanel, PathLoss1314, 13,
         "Transmission through furniture panel, then reflection from left listener side wall, then reflection from suspended ceiling",
         "Diffraction over the furniture panel, then reflection from left listener side wall, then reflection from suspended ceiling"},
        {"ceiling: wing, ceiling, element", 60, 10, 36, 50, 96, kBoundingWall, PathLoss1314, 13,
         "Reflection from left talker side wall, then reflection from suspended ceiling, then transmission through furniture panel",
         "Reflection from  left talker side wall, then reflection from suspended ceiling, then diffraction over the furniture panel"},
        {"floor: element, wing, floor", 6, 20, 90, 40, 60, kFurniturePanel, PathLoss1516, 15,
         "Transmission through furniture panel, then reflection from left listener side wall, then reflection from floor",
         "Diffraction over the furniture panel, then reflection from left listener side wall, then reflection from floor"},
        {"floor: floor, wing, element", 90, 40, 6, 20, 60, kFurniturePanel, PathLoss1516, 15,
         "Reflection from floor, then reflection from left talker side furniture panel, then transmission through furniture panel",
         "Reflection from floor, then reflection from left talker side furniture panel, then diffraction over the furniture panel"},
        {"floor: wing, element, floor", 30, 6, 66, 54, 60, kFurniturePanel, PathLoss1516, 15,
         "Reflection from left talker side furniture panel, then transmission through furniture panel, then reflection from floor",
         "Reflection from  left talker side furniture panel, then diffraction over the furniture panel, then reflection from floor"},
    };
    for (const auto &c : cases) {
        place(c.tx, c.ty, c.lx, c.ly);
        design.SeparatingPanelHeight = static_cast<Integer>(c.top);
        // Set in each round along with the panel height, because the second row changes both and
        // the rows after it need the old values back.
        design.TalkerLeftKind = c.talkerLeftKind;
        const PairRun r = runPair(c.proc, env);
        ASSERT_EQ(r.error, "") << c.what;
        EXPECT_EQ(r.text(c.path), c.odd) << c.what;
        EXPECT_EQ(r.text(c.path + 1), c.even) << c.what;
    }
}

// Floor point first with the wing point in the element's plane (dw = dc = R / 2, df = 0.4 R):
// path 15 falls to the last form, and path 16 to the fourth, which takes a floor point first
// whatever the order of the other two.
TEST_F(WingPaths, FloorFirstWithTheWingPointInTheElementsPlane) {
    struct Case { int y; PathPairProc proc; int path; const char *side; } cases[] = {
        {24, PathLoss1516, 15, "left"},
        {72, PathLoss2122, 21, "right"},
    };
    // Heads at 40 and 60 put the floor point at 40 / (40 + 60) = 0.4 R, ahead of the tie at R / 2.
    // With equal heads all three points would coincide and the floor would not come first.
    design.TalkerHeight = 40;
    design.ListenerHeight = 60;
    design.TalkerLeftKind = design.TalkerRightKind = kOfficeWall;
    for (const auto &c : cases) {
        place(48, c.y, 48, c.y);
        const PairRun r = runPair(c.proc, env);
        ASSERT_EQ(r.error, "") << c.side;
        const std::string wing = std::string(c.side) + " talker side wall";
        EXPECT_EQ(r.text(c.path), "Reflection from floor, then reflection from " + wing +
                                      ", then transmission through furniture panel");
        EXPECT_EQ(r.text(c.path + 1), "Reflection from floor, then reflection from " + wing +
                                          ", then diffraction over the furniture panel");
    }
}

// TalkerX = 6, ListenerX = 90, TalkerY = 20, ListenerY = 40: R = 113.21 with the crossing at
// R / 16, the wing point at R / 3 and the ceiling or floor point at R / 2.
TEST_F(WingPaths, CeilingPairSumsAndSpreadsOverItsOwnRoute) {
    place(6, 20, 90, 40);
    const double R = hyp(96, 60), dc = R / 16, dk = R / 2;
    // From the top of the element the sound rises 48 to the ceiling and falls 60 to the listener,
    // so the rest of the line divides as 48 to 60: 7.08 + 106.13 x 48 / 108 = 54.25. Path 14 thus
    // meets the ceiling a little before path 13, which does so at R / 2 = 56.60.
    const double dk2 = dc + (R - dc) * 48 / 108;  // crossing first, then the ceiling
    const double len14 = hyp(dk2, 60) + hyp(R - dk2, 60);
    // The edge lies on the leg from the talker to the ceiling point, so the detour is measured on
    // that leg: talker to edge to ceiling point, less talker straight to ceiling point. The leg
    // down to the listener is the same in both and drops out.
    const BandLoss D = diffractionFor(env, static_cast<float>((hyp(dc, 12) + hyp(dk2 - dc, 48) - hyp(dk2, 60)) / 6768));
    // dk * 96 / R is the across part of the way to the ceiling point, 48 inches, over the sloping
    // length of 82.5: 0.582. Path 14 leaves toward the edge instead, at 6 / 13.93 = 0.431, since
    // the element comes first.
    const BandLoss dir13 = directivityFor(static_cast<float>(dk * 96 / R / hyp(dk, 60)));
    const BandLoss dir14 = directivityFor(static_cast<float>(6 / hyp(dc, 12)));
    const PairRun r = runPair(PathLoss1314, env);
    ASSERT_EQ(r.error, "");
    // The straight length comes from mirroring the listener in the ceiling, 60 above both heads,
    // hence a height difference of 120. The floor pair uses 96 in the same way for a floor 48
    // below.
    expectBandsNear(r.first, [&](int n) {
        return design.PanelTL(n) + spreading(hyp(R, 120)) + dir13(n) + design.CeilingReflLoss(n) +
               design.WallReflLoss(n);
    }, kLossTol, "path 13");
    expectBandsNear(r.second, [&](int n) {
        return D(n) + spreading(len14) + dir14(n) + design.CeilingReflLoss(n) + design.WallReflLoss(n);
    }, kLossTol, "path 14");
}

TEST_F(WingPaths, FloorPairLeavesTowardTheFloorPointWhenTheFloorComesFirst) {
    struct Case {
        int tx, ty, lx, ly;
        bool floorFirst;
    } cases[] = {{90, 40, 6, 20, true}, {6, 20, 90, 40, false}};
    const double R = hyp(96, 60);
    for (const auto &c : cases) {
        place(c.tx, c.ty, c.lx, c.ly);
        const double dc = R * c.tx / 96, df = R / 2;
        double cos16, len16, F;
        if (c.floorFirst) {
            // The sound drops 48 to the floor and then climbs 60 to the edge, so the floor point
            // divides the way to the crossing as 48 to 60: 106.13 x 48 / 108 = 47.17. The talker
            // radiates toward that point, 40 across over a length of 67.30, not toward the edge.
            const double df2 = dc * 48 / 108;
            cos16 = df2 * 96 / R / hyp(df2, 48);
            len16 = hyp(df2, 48) + hyp(R - df2, 48);
            // With the floor first, the edge lies on the second leg, so the detour runs from the
            // floor point over the edge to the listener, less the straight line between those two.
            F = (hyp(dc - df2, 60) + hyp(R - dc, 12) - hyp(R - df2, 48)) / 6768;
        } else {
            // Here the edge comes first and the fall to the floor is 60 before the rise of 48, so
            // the shares are the reverse of the floor-first case: 7.08 + 106.13 x 60 / 108 =
            // 66.04. The detour is then measured on the talker's leg.
            const double df2 = dc + (R - dc) * 60 / 108;
            cos16 = c.tx / hyp(dc, 12);
            len16 = hyp(df2, 48) + hyp(R - df2, 48);
            F = (hyp(dc, 12) + hyp(df2 - dc, 60) - hyp(df2, 48)) / 6768;
        }
        // Path 15 goes straight through the element, so its floor point stays at R / 2 and its
        // direction is the same in both cases, whichever comes first.
        const BandLoss dir15 = directivityFor(static_cast<float>(df * 96 / R / hyp(df, 48)));
        const BandLoss dir16 = directivityFor(static_cast<float>(cos16));
        const BandLoss D = diffractionFor(env, static_cast<float>(F));
        const PairRun r = runPair(PathLoss1516, env);
        ASSERT_EQ(r.error, "");
        // Floor first: the wing point lies on the talker's side (a furniture panel); else on
        // the listener's (a wall).
        const BandSpectrum &wing = c.floorFirst ? design.PanelReflLoss : design.WallReflLoss;
        expectBandsNear(r.first, [&](int n) {
            return design.PanelTL(n) + spreading(hyp(R, 96)) + wing(n) + dir15(n) + design.FloorReflLoss(n);
        }, kLossTol, "path 15");
        expectBandsNear(r.second, [&](int n) {
            return D(n) + spreading(len16) + wing(n) + dir16(n) + design.FloorReflLoss(n);
        }, kLossTol, c.floorFirst ? "path 16 floor first" : "path 16 crossing first");
    }
}

TEST_F(WingPaths, CeilingWordFollowsTheEvenPathsPointAndStructuralAddsNothing) {
    // K lies at x = 42, K2 at x = 40 (y about 10): a fixture centred at 17 covers only K2.
    place(6, 20, 90, 40);
    // The reference run has to come before the fixture is switched on; the later expectations are
    // differences from it, so they test the ceiling term apart from the rest of the sum.
    const PairRun bare = runPair(PathLoss1314, env);
    design.LightFixture = true;
    design.LightType = 1;
    // K2 is 23 from this centre and K is 25, so the fixture's reach must fall between the two for
    // the test to tell them apart. Moving the fixture or the people breaks that margin.
    design.LightX = 17;
    design.LightY = 10;
    PairRun r = runPair(PathLoss1314, env);
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(design.LightHit);
    expectBandsNear(r.first, [&](int n) { return bare.first(n); }, 1e-4f, "path 13 keeps the ceiling at K");
    expectBandsNear(r.second, [&](int n) {
        return bare.second(n) - design.CeilingReflLoss(n) + design.LightReflLoss(n);
    }, 1e-3f, "path 14 on the fixture");
    // Path 13 still carries the ceiling's loss, yet its text names the fixture: both descriptions
    // take the word from the point of path 14.
    EXPECT_EQ(r.text(13), "Transmission through furniture panel, then reflection from left listener side wall, then reflection from ceiling light fixture");

    design.SuspendedCeiling = false;
    // The structural ceiling gets the same height of 108 as the suspended one, so the points and
    // lengths stay put and the reflection loss is the one term that goes away. The fixture's loss
    // goes too, although the text still names the fixture until LightFixture is cleared.
    design.StructuralHeight = 108;
    r = runPair(PathLoss1314, env);
    ASSERT_EQ(r.error, "");
    expectBandsNear(r.first, [&](int n) { return bare.first(n) - design.CeilingReflLoss(n); }, 1e-3f, "13 structural");
    expectBandsNear(r.second, [&](int n) { return bare.second(n) - design.CeilingReflLoss(n); }, 1e-3f, "14 structural");
    EXPECT_EQ(r.text(14), "Diffraction over the furniture panel, then reflection from left listener side wall, then reflection from ceiling light fixture");
    design.LightFixture = false;
    r = runPair(PathLoss1314, env);
    EXPECT_EQ(r.text(14), "Diffraction over the furniture panel, then reflection from left listener side wall, then reflection from structural ceiling");
}

TEST_F(WingPaths, NothingToReflectFromOrNoWayOverTheElement) {
    place(24, 20, 24, 4);  // the wing point on the listener's side
    // The wing point at 5/6 R needs a listener-side surface. Without one both paths of each left
    // pair are lost, even though the talker's left panel is still there.
    design.ListenerLeftKind = kNoSurface;
    design.ListenerRightKind = kNoSurface;
    for (PathPairProc proc : {PathLoss1112, PathLoss1314, PathLoss1516}) {
        const PairRun r = runPair(proc, env);
        ASSERT_EQ(r.error, "");
        expectAllBands(r.first, 70.0f, "odd");
        expectAllBands(r.second, 70.0f, "even");
    }
    EXPECT_EQ(runPair(PathLoss1112, env).text(11), "");
    EXPECT_EQ(runPair(PathLoss1112, env).text(12), "");

    // A wall as element: only the odd path exists, with the wall's loss less its degradation.
    design.ListenerLeftKind = kOfficeWall;
    design.SeparatingKind = kOfficeWall;
    const double R = hyp(48, 24);
    const BandLoss dir11 = directivityFor(static_cast<float>(48 / R));
    const PairRun r = runPair(PathLoss1112, env);
    ASSERT_EQ(r.error, "");
    expectBandsNear(r.first, [&](int n) {
        // The 5 is the degradation taken off the wall's transmission loss; the furniture panel's
        // loss in the other tests has no such term.
        return design.WallTL(n) - 5.0f + spreading(R) + design.WallReflLoss(n) + dir11(n);
    }, kLossTol, "path 11");
    expectAllBands(r.second, 70.0f, "path 12");
    EXPECT_EQ(r.text(11), "Transmission through the wall, then reflection from left listener side wall");
    EXPECT_EQ(r.text(12), "");
}

// ---- left and right ------------------------------------------------------------------------

// The right pairs are the left pairs built about the plane y = TalkerWidth: a design and its
// mirror image give the same losses, and descriptions that differ only in "left"/"right".
TEST_F(WingPaths, MirrorImageOfADesignSwapsLeftAndRightPairs) {
    // The layouts cover different orders of the points, so the mirror is tried on more than one
    // branch. The last one, for example, has the crossing at 40 / 90 = 0.44 and the left wing
    // point at 70 / 100 = 0.7.
    struct Layout { int tx, ty, lx, ly, top; } layouts[] = {
        {24, 4, 24, 20, 60}, {24, 20, 24, 4, 60}, {6, 20, 90, 40, 60},
        {60, 10, 36, 50, 96}, {90, 40, 6, 20, 60}, {30, 6, 66, 54, 60}, {40, 70, 50, 30, 66},
    };
    struct Pair { PathPairProc left, right; int leftPath, rightPath; } pairs[] = {
        {PathLoss1112, PathLoss1718, 11, 17},
        {PathLoss1314, PathLoss1920, 13, 19},
        {PathLoss1516, PathLoss2122, 15, 21},
    };
    // The two talker wings must differ: with equal kinds, a right pair that read the left surface
    // would still pass.
    design.TalkerLeftKind = kBoundingWall;
    design.TalkerRightKind = kFurniturePanel;
    design.LightFixture = true;
    design.LightType = 3;
    design.LightX = 30;
    design.LightY = 20;
    for (const auto &l : layouts) {
        for (int facing : {1, 2, 3, 4, 6, 8}) {
            place(l.tx, l.ty, l.lx, l.ly);
            design.SeparatingPanelHeight = static_cast<Integer>(l.top);
            design.TalkerFacing = static_cast<Integer>(facing);
            // The image is built inside the loops, after place, the panel height and the facing,
            // and gets an environment of its own because env belongs to the fixture's design.
            DesignRecord image = mirrored();
            const PathEnv imageEnv = makePathEnv(image, defaults, constants);
            for (const auto &p : pairs) {
                const PairRun a = runPair(p.left, env);
                const PairRun b = runPair(p.right, imageEnv);
                const std::string what = "pair " + std::to_string(p.leftPath) + " talker " +
                                         std::to_string(l.tx) + "," + std::to_string(l.ty) +
                                         " facing " + std::to_string(facing);
                ASSERT_EQ(a.error, "") << what;
                ASSERT_EQ(b.error, "") << what;
                // The right pair works from distances to y = TalkerWidth, so its rounding may
                // differ; hence a small tolerance rather than equality.
                expectBandsNear(b.first, [&](int n) { return a.first(n); }, 1e-3f, what);
                expectBandsNear(b.second, [&](int n) { return a.second(n); }, 1e-3f, what);
                EXPECT_EQ(b.text(p.rightPath), replaceAll(a.text(p.leftPath), "left ", "right ")) << what;
                EXPECT_EQ(b.text(p.rightPath + 1), replaceAll(a.text(p.leftPath + 1), "left ", "right ")) << what;
            }
        }
    }
}

TEST_F(WingPaths, DoubledWidthBeyondSixteenBitsIsAnOverflow) {
    place(24, 100, 24, 120);
    struct Case { PathPairProc proc; const char *module; } cases[] = {
        {PathLoss1718, "PathLoss1718"}, {PathLoss1920, "PathLoss1920"}, {PathLoss2122, "PathLoss2122"},
    };
    for (const auto &c : cases) {
        // Twice 16383 is 32766 and fits a signed 16-bit integer, whose largest value is 32767;
        // twice 16384 is 32768 and does not. The width is set back in each round because the one
        // before left it at 16384.
        design.TalkerWidth = 16383;
        EXPECT_EQ(runPair(c.proc, env).error, "") << c.module;
        design.TalkerWidth = 16384;
        EXPECT_EQ(runPair(c.proc, env).error, std::string("Overflow occurred in Module ") + c.module);
        // The left pairs never read the width.
        EXPECT_EQ(runPair(PathLoss1112, env).error, "");
    }
}

}  // namespace
}  // namespace calyx::test
