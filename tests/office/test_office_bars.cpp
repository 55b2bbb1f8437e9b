// The dimension and height bars with the limits they keep.
#include <gtest/gtest.h>

#include "office/EditorFixture.h"

namespace calyx::test {
namespace {

// The ranges are derived from the record that open() loads, so the design has to be filled before
// the window opens. The ceiling bar ends 4 in under the structure (140 - 4 = 136), and a door bar
// ends 36 in short of its office (100 - 36 = 64 for the talker, 90 - 36 = 54 for the listener).
TEST(OfficeBars, RangesWhenTheWindowOpens) {
    EditorFixture f;
    DesignRecord &d = f.program.design;
    d.OfficeType = 1;
    d.OfficeClass = 1;
    d.TalkerLength = 100;
    d.ListenerLength = 90;
    d.StructuralHeight = 140;
    OfficeEditor &e = f.open();
    struct Case {
        const ScrollBar &bar;
        int min, max;
    };
    const Case cases[] = {{e.HScrTalk, 48, 152},    {e.HScrList, 48, 148},    {e.HScrWid, 48, 184},
                          {e.HScrStruct, 112, 360}, {e.HScrCeil, 84, 136},    {e.HScrGapL, 0, 12},
                          {e.HScrTalkDoor, 4, 64},  {e.HScrListDoor, 4, 54}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.bar.min, c.min) << c.bar.name;
        EXPECT_EQ(c.bar.max, c.max) << c.bar.name;
    }
    EXPECT_EQ(e.HScrTalk.value, 100);
    // A person stays 12 in off the far wall, so the talker's X ends at 100 - 12 = 88. The design
    // sets no width, so the Y limit is taken from the width the working copy ended up with.
    EXPECT_EQ(e.UpDownTalkX.max, 88);
    EXPECT_EQ(e.UpDownListY.max, f.program.temp.TempTalkerWidth - 12);
}

TEST(OfficeBars, EveryBarHoldsItsValueWithinItsRange) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    struct Case {
        ScrollBar &bar;
        int value, expected;
        // A pointer to member lets one loop read a different field of the working copy for each
        // bar.
        Integer TempDesignRecord::*member;
    };
    // Each value lies just outside the range, and the working copy must receive the nearest limit:
    // 200 becomes 152 and 10 becomes 48. The cases share one window and run in order, so each
    // starts from what the previous one left.
    const Case cases[] = {{e.HScrTalk, 200, 152, &TempDesignRecord::TempTalkerLength},
                          {e.HScrTalk, 10, 48, &TempDesignRecord::TempTalkerLength},
                          {e.HScrList, 150, 148, &TempDesignRecord::TempListenerLength},
                          {e.HScrWid, 190, 184, &TempDesignRecord::TempTalkerWidth},
                          {e.HScrStruct, 100, 112, &TempDesignRecord::TempStructuralHeight},
                          {e.HScrStruct, 400, 360, &TempDesignRecord::TempStructuralHeight}};
    for (const Case &c : cases) {
        e.set(c.bar, c.value);
        EXPECT_EQ(f.program.temp.*c.member, c.expected) << c.bar.name << " " << c.value;
    }
}

// With HandlersOn false a bar may move without touching the working copy, which keeps the filling
// of the controls from writing half-loaded values back. The left gap bar is the exception: its
// value and its label follow at once.
TEST(OfficeBars, WhileTheWindowFillsItsControlsOnlyTheGapFollowsItsBar) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(2);
    // This is a full copy, so the comparison below also catches a change in a field that belongs
    // to none of the moved bars.
    const TempDesignRecord before = f.program.temp;
    e.HandlersOn = false;
    // Every bar must really move, or the test would prove nothing. It goes down by 2 where that
    // stays above its minimum and up by 2 otherwise: a bar at 48 with minimum 48 goes to 50.
    for (ScrollBar *b : {&e.HScrTalk, &e.HScrList, &e.HScrWid, &e.HScrStruct, &e.HScrCeil, &e.HScrTalkDoor,
                         &e.HScrPan, &e.HScrT(1), &e.HScrSepPan, &e.HScrL(3), &e.HScrT2(2)})
        e.set(*b, b->value - 2 > b->min ? b->value - 2 : b->value + 2);
    EXPECT_EQ(f.program.temp, before);
    e.set(e.HScrGapL, 7);
    EXPECT_EQ(f.program.temp.TempLeftGapWidth, 7);
    EXPECT_EQ(e.DatGapL.text, "7 In.");
}

// Shortening an office tightens everything measured along it. For a listener length of 70 the door
// range ends at 70 - 36 = 34 and the X range at 70 - 12 = 58, so a door at 50 and a person at 80
// are both pulled in, along with their labels and controls.
TEST(OfficeBars, LengthsMoveTheDoorRangesAndHoldThePeople) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(9);
    TempDesignRecord &t = f.program.temp;
    // The position and door distance go straight into the working copy, so only the length bar's
    // handler can correct them.
    t.TempListenerX = 80;
    t.TempListenerDoorDistance = 50;
    e.set(e.HScrList, 70);
    EXPECT_EQ(t.TempListenerLength, 70);
    EXPECT_EQ(e.HScrListDoor.min, 4);
    EXPECT_EQ(e.HScrListDoor.max, 34);
    EXPECT_EQ(t.TempListenerDoorDistance, 34) << "the door stays inside the shorter office";
    EXPECT_EQ(t.TempListenerX, 58);
    EXPECT_EQ(e.DatListX.text, "58 In.");
    EXPECT_EQ(e.UpDownListX.max, 58);
    EXPECT_EQ(e.DatListIn.text, "70 In.");
    // The sketch is drawn at three quarters of a unit per inch: 70 x 0.75 = 52.5.
    EXPECT_FLOAT_EQ(e.drawing.SketchListenerLength, 52.5f);
    e.set(e.HScrTalk, 110);
    EXPECT_EQ(e.HScrTalkDoor.max, 74);
    EXPECT_EQ(e.DatTalkFt.text, "9 Ft. 2 In.");
}

// A width of 72 leaves 12 to 60 for the people. The talker at 80 comes down to 60 and the listener
// at 5 goes up to 12. The light and the grilles share the upper limit of 60.
TEST(OfficeBars, NarrowerOfficesPullPeopleFixtureAndGrillesIn) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(7);
    TempDesignRecord &t = f.program.temp;
    t.TempTalkerY = 80, t.TempListenerY = 5;
    t.TempGrilles = true;
    t.TempTalkerGrilleY = 90, t.TempListenerGrilleY = 10;
    t.TempLightFixture = true;
    t.TempLightY = 85;
    e.set(e.HScrWid, 72);
    EXPECT_EQ(t.TempTalkerY, 60);
    EXPECT_EQ(t.TempListenerY, 12);
    EXPECT_EQ(t.TempTalkerGrilleY, 60);
    EXPECT_EQ(t.TempListenerGrilleY, 10) << "no lower bound for the grilles";
    EXPECT_EQ(t.TempLightY, 60);
    EXPECT_EQ(e.DatTalkY.text, "60 In.");
    EXPECT_EQ(e.UpDownTalkY.max, 60);
}

// Up to a width of 140 the results equal width + hallway - 4, as in 120 + 48 - 4 = 164. Above 140
// the position is a fixed 188: a width of 141 gives 188, not the 185 of the sum, and 150 gives 188
// too.
TEST(OfficeBars, HallWallStandsAcrossTheHallway) {
    EXPECT_EQ(hallWallPosition(150, 48), 188);
    EXPECT_EQ(hallWallPosition(120, 48), 164);
    EXPECT_EQ(hallWallPosition(140, 48), 184);
    EXPECT_EQ(hallWallPosition(141, 48), 188);
    EditorFixture f;
    f.program.defaults.DefaultHallWidth = 48;
    OfficeEditor &e = f.openWithType(12);
    e.set(e.HScrWid, 120);
    EXPECT_EQ(f.program.temp.TempHallWallPosition, 164);
    // The same scale as the other sketch lengths applies: 164 x 0.75 = 123.
    EXPECT_FLOAT_EQ(e.drawing.SketchHallWall, 123.0f);
}

// Open-plan panels must end 6 in below the ceiling, so a ceiling of 90 limits them to 84. Surface
// 2 at 90 is lowered, while surface 5 at 70 and surface 1 at 60 already fit and keep their
// heights. HScrT(k) drives surface k and HScrL(k) drives surface k + 4.
TEST(OfficeBars, LowerCeilingBringsOpenPlanPanelsDownAndShowsTheBareNumber) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(3);
    TempDesignRecord &t = f.program.temp;
    e.set(e.HScrT(2), 90);
    e.set(e.HScrL(1), 70);
    ASSERT_EQ(t.TempPanelHeights(2), 90);
    e.set(e.HScrCeil, 90);
    EXPECT_EQ(t.TempSuspendedHeight, 90);
    EXPECT_EQ(t.TempPanelHeights(2), 84);
    EXPECT_EQ(e.DatT(2).text, "84 In.") << "ShowDimensions rewrites every label";
    EXPECT_EQ(t.TempPanelHeights(5), 70);
    EXPECT_EQ(e.HScrT(2).max, 84);
    EXPECT_EQ(e.HScrPan.max, 84);
    EXPECT_EQ(t.TempPanelHeights(1), 60);
    // A limit that lowers a height shows the number alone when nothing rewrites it after.
    e.SetPanelScrollMax(3, 50);
    EXPECT_EQ(t.TempPanelHeights(3), 50);
    EXPECT_EQ(e.DatT(3).text, "50");
}

TEST(OfficeBars, ChangingTheCeilingKeepsPanelsSetOneByOne) {
    // A side panel set on its own keeps its height when the ceiling moves; the "All Side
    // Panels" bar only shows a height there.
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    TempDesignRecord &t = f.program.temp;
    // The common bar sets the six side surfaces and skips the separating panel, surface 4, which
    // stays at 60.
    e.set(e.HScrPan, 50);
    for (int k : {1, 2, 3, 5, 6, 7}) ASSERT_EQ(t.TempPanelHeights(k), 50);
    ASSERT_EQ(t.TempPanelHeights(4), 60);
    e.set(e.HScrT(1), 40);
    // A ceiling of 100 allows panels up to 94, so no height here needs lowering. Were the handler
    // to reapply the common bar's value to all sides, surface 1 would lose its own 40.
    e.set(e.HScrCeil, 100);
    EXPECT_EQ(t.TempPanelHeights(1), 40);
    for (int k : {2, 3, 5, 6, 7}) EXPECT_EQ(t.TempPanelHeights(k), 50) << "surface " << k;
    EXPECT_EQ(e.HScrPan.value, 40);
}

// A surface that is a wall of a closed office always reaches the ceiling, so it takes the new
// ceiling height and its bar's maximum does too. The flags tell which groups are walls for the
// type: in type 7 the listener's side is still made of panels and must keep its heights.
TEST(OfficeBars, ClosedOfficeWallsFollowTheCeiling) {
    struct Case {
        int type;
        bool talkerSide, separating, listenerSide;
    };
    const Case cases[] = {{9, true, true, true}, {12, true, true, true}, {8, false, true, true},
                          {11, false, true, true}, {7, true, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EditorFixture f;
        OfficeEditor &e = f.openWithType(c.type);
        TempDesignRecord &t = f.program.temp;
        const TempDesignRecord before = t;
        // The structure goes up first because it limits the ceiling bar; at 160 there is ample
        // room for a ceiling of 130.
        e.set(e.HScrStruct, 160);
        e.set(e.HScrCeil, 130);
        ASSERT_EQ(t.TempSuspendedHeight, 130);
        for (int k = 1; k <= 7; ++k) {
            // Surfaces 1 to 3 are the talker's side, 4 separates the offices and 5 to 7 are the
            // listener's side.
            const bool wall = k == 4 ? c.separating : k < 4 ? c.talkerSide : c.listenerSide;
            EXPECT_EQ(t.TempPanelHeights(k), wall ? 130 : before.TempPanelHeights(k)) << "surface " << k;
            if (wall) {
                EXPECT_EQ(e.panelBar(k).max, 130) << "surface " << k;
            }
        }
    }
}

// Lowering the structure to 130 pushes a suspended ceiling from 140 to 130 - 2 = 128, and its bar
// follows in both value and maximum. With the ceiling switched off the stored height of 140 no
// longer counts against the structure and is left as it is.
TEST(OfficeBars, StructureBelowTheCeilingDragsASuspendedCeilingDown) {
    for (const bool suspended : {true, false}) {
        SCOPED_TRACE(suspended);
        EditorFixture f;
        OfficeEditor &e = f.openWithType(1);
        TempDesignRecord &t = f.program.temp;
        e.set(e.HScrStruct, 150);
        e.set(e.HScrCeil, 140);
        ASSERT_EQ(t.TempSuspendedHeight, 140);
        // The box is cleared only after the ceiling height was set, so the record still holds 140
        // when the structure comes down.
        if (!suspended) e.set(e.ChkCeil, false);
        e.set(e.HScrStruct, 130);
        EXPECT_EQ(t.TempStructuralHeight, 130);
        if (suspended) {
            EXPECT_EQ(t.TempSuspendedHeight, 128);
            EXPECT_EQ(e.HScrCeil.max, 128);
            EXPECT_EQ(e.HScrCeil.value, 128);
            EXPECT_EQ(e.DatPlenum.text, "0 Ft.") << "structural - suspended - 2";
        } else {
            EXPECT_EQ(t.TempSuspendedHeight, 140);
        }
    }
}

TEST(OfficeBars, ClearPanelsKeepTheirClearances) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(6);
    TempDesignRecord &t = f.program.temp;
    e.set(e.HScrStruct, 150);
    e.set(e.HScrCeil, 120);
    const Integer C = t.TempSuspendedHeight;
    ASSERT_EQ(C, 120);
    // A clear panel topping out below the ceiling holds the panel under it 6 in lower.
    e.set(e.HScrT2(1), 90);
    ASSERT_EQ(t.TempClearHeights(1), 90);
    // The clear panel tops out at 90, below the ceiling of 120, so the request for 100 is cut to
    // 90 - 6 = 84 and the bar is moved back to match.
    e.set(e.HScrT(1), 100);
    EXPECT_EQ(t.TempPanelHeights(1), 84);
    EXPECT_EQ(e.HScrT(1).value, 84);
    // A clear panel over a furniture panel within 6 in of the ceiling goes up to it.
    e.set(e.HScrL2(2), C);
    e.set(e.HScrL(2), 116);
    ASSERT_EQ(t.TempPanelHeights(6), 116);
    e.set(e.HScrL2(2), 100);
    EXPECT_EQ(t.TempClearHeights(6), C);
    EXPECT_EQ(e.HScrL2(2).value, C);
    // A clear panel tops its furniture panel by at least 6 in.
    e.set(e.HScrL(3), 70);
    e.set(e.HScrL2(3), 72);
    EXPECT_EQ(t.TempClearHeights(7), 76);
    EXPECT_EQ(e.DatL2(3).text, "76 In.");
    // Lowering the ceiling below a clear top brings it down, shown as the bare number.
    e.set(e.HScrCeil, 85);
    EXPECT_EQ(t.TempClearHeights(1), 85);
    EXPECT_EQ(t.TempClearHeights(7), 76);
}

TEST(OfficeBars, PanelLabelsShowInches) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    e.set(e.HScrSepPan, 1);
    EXPECT_EQ(e.DatSepPan.text, "0 In.");
    e.set(e.HScrSepPan, 65);
    EXPECT_EQ(e.DatSepPan.text, "65 In.");
    EXPECT_EQ(f.program.temp.TempPanelHeights(4), 65);
}

// LimitPositions keeps a person between 12 and length - 12, which is 12 to 84 for a length of 96.
// In an office of 20 the two limits cross, and the upper one wins: 20 - 12 = 8 for an x of 15 and
// for an x of 5.
TEST(OfficeLimits, PositionsStayTwelveInchesInside) {
    struct Case {
        Integer length, x, expected;
    };
    const Case cases[] = {{96, 5, 12}, {96, 90, 84}, {96, 48, 48}, {96, 84, 84}, {20, 15, 8}, {20, 5, 8}};
    for (const Case &c : cases) {
        TempDesignRecord t;
        t.TempTalkerLength = c.length, t.TempListenerLength = 96, t.TempTalkerWidth = 96;
        t.TempTalkerX = c.x, t.TempTalkerY = 48, t.TempListenerX = 48, t.TempListenerY = 100;
        LimitPositions(t);
        EXPECT_EQ(t.TempTalkerX, c.expected) << c.length << " " << c.x;
        EXPECT_EQ(t.TempListenerY, 84);
    }
}

// Grilles depend on a separation that reaches the suspended ceiling. Lowering the clear panel
// disables the box, clears the flag and hides the drawing, but the user's choice is remembered and
// returns once the panel is back up.
TEST(OfficeLimits, GrillesNeedTheSeparationUpToTheSuspendedCeiling) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(6);
    TempDesignRecord &t = f.program.temp;
    ASSERT_TRUE(e.ChkGrille.enabled);
    e.set(e.ChkGrille, true);
    ASSERT_TRUE(t.TempGrilles);
    // The separating clear panel comes down: no grilles; back up to the ceiling: as chosen.
    e.set(e.HScrSepPan2, t.TempSuspendedHeight - 20);
    EXPECT_FALSE(e.ChkGrille.enabled);
    EXPECT_FALSE(t.TempGrilles);
    EXPECT_FALSE(e.drawing.views.PicTalkGrillePlan->Visible);
    e.set(e.HScrSepPan2, t.TempSuspendedHeight);
    EXPECT_TRUE(e.ChkGrille.enabled);
    EXPECT_TRUE(t.TempGrilles);
    EXPECT_TRUE(e.drawing.views.PicTalkGrillePlan->Visible);
}

TEST(OfficeLimits, OpenPlanWithoutCeilingHasNoGrilles) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    e.set(e.ChkCeil, false);
    EXPECT_FALSE(e.ChkGrille.enabled);
    EXPECT_FALSE(f.program.temp.TempGrilles);
}

// Moving any panel evaluates the grille rule again. In type 7 the separating surface is a
// full-height wall, so the rule still holds and grilles that came from the record, not from a
// click, must survive.
TEST(OfficeLimits, ReopenedClosedOfficeKeepsItsGrillesWhenAPanelMoves) {
    EditorFixture f;
    DesignRecord &d = f.program.design;
    d.OfficeType = 7;
    d.OfficeClass = 5;
    d.Grilles = true;
    OfficeEditor &e = f.open();
    ASSERT_TRUE(f.program.temp.TempGrilles);
    e.set(e.HScrL(1), 50);
    EXPECT_TRUE(f.program.temp.TempGrilles);
    EXPECT_TRUE(e.drawing.views.PicListGrillePlan->Visible);
}

// Surfaces that are walls may reach the ceiling C but their bars are disabled, since walls follow
// the ceiling. Ordinary panels end at C - 6 and can be moved. The common bar stays enabled while
// at least one side has panels, so among these types only 9 loses it.
TEST(OfficeLimits, PanelMaximaByType) {
    struct Case {
        int type;
        int maxTalker, maxSeparating, maxListener;  // 0: C - 6, 1: C
        bool talker, separating, listener, all;
    };
    const Case cases[] = {{1, 0, 0, 0, true, true, true, true},   {6, 1, 1, 1, true, true, true, true},
                          {7, 1, 1, 0, false, false, true, true}, {8, 0, 1, 1, true, false, false, true},
                          {9, 1, 1, 1, false, false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EditorFixture f;
        OfficeEditor &e = f.openWithType(c.type);
        const int C = f.program.temp.TempSuspendedHeight;
        e.SetPanelMax();
        auto max = [&](int which) { return which == 1 ? C : C - 6; };
        EXPECT_EQ(e.panelBar(1).max, max(c.maxTalker));
        EXPECT_EQ(e.panelBar(4).max, max(c.maxSeparating));
        EXPECT_EQ(e.panelBar(7).max, max(c.maxListener));
        EXPECT_EQ(e.panelBar(2).enabled, c.talker);
        EXPECT_EQ(e.panelBar(4).enabled, c.separating);
        EXPECT_EQ(e.panelBar(6).enabled, c.listener);
        EXPECT_EQ(e.HScrPan.enabled, c.all);
        // Type 6 has clear panels above its furniture panels, and these may go all the way to C.
        if (c.type == 6) {
            EXPECT_EQ(e.clearBar(3).max, C);
        }
    }
}

}  // namespace
}  // namespace calyx::test
