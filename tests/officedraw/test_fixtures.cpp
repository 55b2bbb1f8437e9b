// People, facings and fixtures placed over the plan and the elevation.
#include "DrawingFixture.h"

namespace calyx::test {
namespace {

// GoogleTest builds a new object for each test, so changes to the design do not carry over. SetUp
// stops short of PickType, which leaves each test to call the one drawing method it is about.
struct Fixtures : ::testing::Test {
    DrawingFixture f;
    void SetUp() override {
        f.drawing.design = plainDesign(1);
        f.drawing.SetSketchConstants();
        f.drawing.SetScales();
    }
    // The live design, not a copy: a change here takes effect at the next drawing call that reads
    // it.
    DrawingDesign &d() { return f.drawing.design; }
};

TEST_F(Fixtures, PeopleAreCentredOnTheirPositions) {
    // Type 1, talker length 96: the talker 30 in from the separating panel and 36 in from the
    // offices' left side stands at plan (70, 40).
    d().TempTalkerX = 30, d().TempTalkerY = 36, d().TempTalkerHeight = 48;
    // The listener's distance counts rightward from the panel's other face at 104, the talker's
    // leftward from 100.
    d().TempListenerX = 20, d().TempListenerY = 50, d().TempListenerHeight = 65;
    f.drawing.PlacePeople();
    const Picture &talker = f.pic("PicTalkPlan");
    EXPECT_TRUE(talker.Visible);
    EXPECT_EQ(talker.Left, 65);  // 70 - 11 \ 2
    EXPECT_EQ(talker.Top, 35);
    const Picture &listener = f.pic("PicListPlan");
    EXPECT_EQ(listener.Left, 104 + 20 - 5);
    EXPECT_EQ(listener.Top, 4 + 50 - 5);
    // In the elevation the upper edge stands half the picture above the head height.
    EXPECT_EQ(f.pic("PicTalkVert").Left, 65);
    EXPECT_EQ(f.pic("PicTalkVert").Top, 48 + 5);
    EXPECT_EQ(f.pic("PicListVert").Left, 119);
    EXPECT_EQ(f.pic("PicListVert").Top, 65 + 5);
    // The origins are refreshed for the type before placing.
    d().TempOfficeType = 3;
    // Type 3 moves both origins by 4: the panel face from 100 to 104 and the offices' left side
    // from 4 to 8.
    f.drawing.PlacePeople();
    EXPECT_EQ(f.pic("PicTalkPlan").Left, 104 - 30 - 5);
    EXPECT_EQ(f.pic("PicTalkPlan").Top, 8 + 36 - 5);
}

// Codes 1 to 8 turn in steps of 45 degrees. The listener's pictures are the talker's four codes
// further on, since the two face each other at code 1: listener 1 has the pictures of talker 5.
// The elevation has three pictures, so both 90 degree turns share Vertaway.bmp. Captions are
// relative to the person and are not shifted in that way.
TEST_F(Fixtures, FacingsPickTheirPicturesAndCaptions) {
    struct Case { const char *plan, *vert, *caption; };
    const Case talker[8] = {
        {"T00.bmp", "Vertrgt.bmp", "Toward Listener"},   {"T45.bmp", "Vertrgt.bmp", "45 Degrees Right"},
        {"T90.bmp", "Vertaway.bmp", "90 Degrees Right"}, {"T135.bmp", "Vertlft.bmp", "135 Degrees Right"},
        {"T180.bmp", "Vertlft.bmp", "From Listener"},    {"T225.bmp", "Vertlft.bmp", "135 Degrees Left"},
        {"T270.bmp", "Vertaway.bmp", "90 Degrees Left"}, {"T315.bmp", "Vertrgt.bmp", "45 Degrees Left"},
    };
    const Case listener[8] = {
        {"T180.bmp", "Vertlft.bmp", "Toward Talker"},     {"T225.bmp", "Vertlft.bmp", "45 Degrees Right"},
        {"T270.bmp", "Vertaway.bmp", "90 Degrees Right"}, {"T315.bmp", "Vertrgt.bmp", "135 Degrees Right"},
        {"T00.bmp", "Vertrgt.bmp", "Away from Talker"},   {"T45.bmp", "Vertrgt.bmp", "135 Degrees Left"},
        {"T90.bmp", "Vertaway.bmp", "90 Degrees Left"},   {"T135.bmp", "Vertlft.bmp", "45 Degrees Left"},
    };
    for (int code = 1; code <= 8; ++code) {
        d().TempTalkerFacing = static_cast<Integer>(code);
        d().TempListenerFacing = static_cast<Integer>(code);
        f.drawing.SetTalkerFace();
        f.drawing.SetListenerFace();
        const Case &t = talker[code - 1], &l = listener[code - 1];
        EXPECT_EQ(f.pic("PicTalkPlan").PictureFile, t.plan) << code;
        EXPECT_EQ(f.pic("PicTalkVert").PictureFile, t.vert) << code;
        EXPECT_EQ(f.controls.caption(DrawingControls::LabTalkFace), t.caption) << code;
        EXPECT_EQ(f.pic("PicListPlan").PictureFile, l.plan) << code;
        EXPECT_EQ(f.pic("PicListVert").PictureFile, l.vert) << code;
        EXPECT_EQ(f.controls.caption(DrawingControls::LabListFace), l.caption) << code;
    }
    // An unknown code empties both pictures and keeps the caption.
    for (Integer code : {0, 9}) {
        // The caption expected below is the one code 8 left behind at the end of the loop above,
        // so this part has to run after it.
        d().TempTalkerFacing = code;
        f.drawing.SetTalkerFace();
        EXPECT_EQ(f.pic("PicTalkPlan").PictureFile, "");
        EXPECT_EQ(f.pic("PicTalkVert").PictureFile, "");
        EXPECT_EQ(f.controls.caption(DrawingControls::LabTalkFace), "45 Degrees Left");
    }
}

// In the elevation the shelves' upper edge follows the separating panel up to 70 in and stays
// there for higher panels: 60 gives 60, while 71 and 80 give 70.
TEST_F(Fixtures, BookShelvesStandOnASeparatingPanelOfAtLeast56Inches) {
    struct Case { Integer panel; bool shown; double top; };
    const Case cases[] = {{80, true, 70}, {71, true, 70}, {70, true, 70}, {60, true, 60}, {56, true, 56},
                          {55, false, 0}};
    for (const auto &c : cases) {
        // Panel 4 is the one that separates the two offices.
        d().TempPanelHeights(4) = c.panel;
        d().TempBookShelves = true;
        f.drawing.ShowBookShelves(true);
        for (const char *name : {"PicTalkBookPlan", "PicListBookPlan", "PicTalkBook", "PicListBook"})
            EXPECT_EQ(f.pic(name).Visible, c.shown) << name << " panel " << c.panel;
        if (c.shown) {
            EXPECT_EQ(f.pic("PicTalkBook").Top, c.top) << c.panel;
            EXPECT_EQ(f.pic("PicListBook").Top, c.top) << c.panel;
        }
        // A panel that is too low hides the shelves without dropping the request, so the design
        // still asks for them when the panel is raised again.
        EXPECT_TRUE(d().TempBookShelves);
    }
    EXPECT_TRUE(f.controls.isChecked(DrawingControls::ChkBook));
    // Six calls with true have run by now, one for each case, but the box was checked once.
    EXPECT_EQ(f.controls.checks[DrawingControls::ChkBook], 1) << "a checked box is left alone";
    f.drawing.ShowBookShelves(false);
    for (const char *name : {"PicTalkBookPlan", "PicListBookPlan", "PicTalkBook", "PicListBook"})
        EXPECT_FALSE(f.pic(name).Visible) << name;
}

// The shelves start past the left gap, at 4 + 6 = 10, and are 96 - 6 = 90 long, ending at the
// offices' right side at 100. Each is 12 deep with its back to the panel, which takes up 100 to
// 104: the talker's begins at 88, the listener's at 104.
TEST_F(Fixtures, PlanShelvesRunFromTheGapToTheOfficesRightSide) {
    d().TempTalkerWidth = 96;
    d().TempLeftGapWidth = 6;
    d().TempPanelHeights(4) = 64;
    f.drawing.ShowBookShelves(true);
    const Picture &t = f.pic("PicTalkBookPlan"), &l = f.pic("PicListBookPlan");
    EXPECT_EQ(t.Left, 100 - 12);
    EXPECT_EQ(t.Top, 4 + 6);
    EXPECT_EQ(t.Width, 12);
    EXPECT_EQ(t.Height, 90);
    EXPECT_EQ(l.Left, 104);
    EXPECT_EQ(l.Top, 10);
    EXPECT_EQ(l.Height, 90);
    EXPECT_EQ(f.pic("PicTalkBook").Left, 88);
    EXPECT_EQ(f.pic("PicListBook").Left, 104);
}

// The light's position is its centre, counted from the panel face at 100, and a negative X lies
// over the talker's office: -30 gives 70, less half of 48 is 46. An unknown type has no picture
// and no depth in the plan, but both views are still made visible.
TEST_F(Fixtures, LightFixtureDepthFollowsItsType) {
    struct Case { Integer type; const char *file; double depth; };
    const Case cases[] = {{1, "lgtflat.bmp", 24}, {2, "lgtpara.bmp", 24}, {3, "lgtpend.bmp", 6}, {0, "", 0}, {4, "", 0}};
    d().TempLightX = -30;
    d().TempLightY = 40;
    d().TempSuspendedHeight = 100;
    for (const auto &c : cases) {
        d().TempLightType = c.type;
        f.drawing.ShowLightFixture(true);
        const Picture &plan = f.pic("PicLightPlan"), &vert = f.pic("PicLightVert");
        EXPECT_EQ(plan.PictureFile, c.file) << c.type;
        EXPECT_TRUE(plan.Visible);
        EXPECT_EQ(plan.Width, 48);
        EXPECT_EQ(plan.Height, c.depth) << c.type;
        EXPECT_EQ(plan.Left, 100 - 30 - 24);
        // Half the depth is taken off the centre at 44: 32 for the 24 in fixtures, 41 for the
        // pendant, 44 for an unknown type.
        EXPECT_EQ(plan.Top, 4 + 40 - static_cast<int>(c.depth) / 2) << c.type;
        EXPECT_TRUE(vert.Visible);
        EXPECT_EQ(vert.Left, plan.Left);
        // The upper edge is 6 above the suspended height of 100, so the fixture's lower edge is
        // level with the ceiling, whatever its type.
        EXPECT_EQ(vert.Top, 106);
        EXPECT_EQ(vert.Width, 48);
        EXPECT_EQ(vert.Height, 6);
    }
    EXPECT_TRUE(f.controls.isChecked(DrawingControls::ChkLight));
    f.drawing.ShowLightFixture(false);
    EXPECT_FALSE(f.pic("PicLightPlan").Visible);
    EXPECT_FALSE(f.pic("PicLightVert").Visible);
}

// The squares are 24 in, so 12 comes off each centre. X counts away from the separating panel on
// both sides: leftward from 100 for the talker, rightward from 104 for the listener.
TEST_F(Fixtures, GrillePositionsAreTheCentresOfTheirSquares) {
    d().TempTalkerGrilleX = 36, d().TempTalkerGrilleY = 24;
    d().TempListenerGrilleX = 60, d().TempListenerGrilleY = 48;
    d().TempSuspendedHeight = 110;
    f.drawing.ShowGrilles(true);
    EXPECT_EQ(f.pic("PicTalkGrillePlan").PictureFile, "Grille.bmp");
    EXPECT_EQ(f.pic("PicListGrillePlan").PictureFile, "Grille.bmp");
    EXPECT_EQ(f.pic("PicTalkGrillePlan").Left, 100 - 36 - 12);
    EXPECT_EQ(f.pic("PicTalkGrillePlan").Top, 4 + 24 - 12);
    EXPECT_EQ(f.pic("PicListGrillePlan").Left, 104 + 60 - 12);
    EXPECT_EQ(f.pic("PicListGrillePlan").Top, 4 + 48 - 12);
    EXPECT_EQ(f.pic("PicTalkGrilleVert").Left, 52);
    EXPECT_EQ(f.pic("PicListGrilleVert").Left, 152);
    for (const char *name : {"PicTalkGrilleVert", "PicListGrilleVert"}) {
        // The upper edge lies 4 above the suspended height of 110.
        EXPECT_EQ(f.pic(name).Top, 114) << name;
        EXPECT_TRUE(f.pic(name).Visible);
    }
    f.drawing.ShowGrilles(false);
    for (const char *name : {"PicTalkGrillePlan", "PicListGrillePlan", "PicTalkGrilleVert", "PicListGrilleVert"})
        EXPECT_FALSE(f.pic(name).Visible) << name;
}

TEST_F(Fixtures, DoorsSitInTheRightSideWallAtTheirDistance) {
    d().TempOfficeType = 7;
    d().TempTalkerLength = 120;
    d().TempTalkerWidth = 96;
    d().TempTalkerDoorDistance = 12;
    d().TempListenerDoorDistance = 20;
    f.drawing.ShowTalkerDoor(2);
    // A reference to the live picture, so the checks after each later call see its new state.
    const Picture &door = f.pic("PicTalkDoorPlan");
    EXPECT_TRUE(door.Visible);
    // The distance runs from the separating panel to the door's near edge: the talker's office
    // ends at 4 + 120 = 124, less 12 is 112, and the 36 in door reaches back to 76.
    EXPECT_EQ(door.Left, 76);  // plan x 76 to 112
    EXPECT_EQ(door.Left + door.Width, 112);
    EXPECT_EQ(door.Top, 4 + 96);
    EXPECT_EQ(door.BackColor, f.pal().PanelEdgeColor);
    EXPECT_TRUE(door.BorderSingle);
    // Open: an opening in the wall.
    f.drawing.ShowTalkerDoor(3);
    EXPECT_EQ(door.BackColor, f.pal().FloorColor);
    EXPECT_FALSE(door.BorderSingle);
    // Any other code keeps the look.
    f.drawing.ShowTalkerDoor(7);
    // Code 7 follows code 3, so the look that is kept is the open one.
    EXPECT_EQ(door.BackColor, f.pal().FloorColor);
    EXPECT_TRUE(door.Visible);
    // A longer office moves the door along.
    d().TempTalkerLength = 100;
    f.drawing.ShowTalkerDoor(2);
    // 4 + 100 - 12 - 36 = 56.
    EXPECT_EQ(door.Left, 56);
    for (Integer none : {1, 0}) {
        // The door is shown again first, so that each of the two codes has a visible door to hide.
        f.drawing.ShowTalkerDoor(2);
        f.drawing.ShowTalkerDoor(none);
        EXPECT_FALSE(door.Visible);
    }
    f.drawing.ShowListenerDoor(2);
    const Picture &ldoor = f.pic("PicListDoorPlan");
    // The listener's office begins past the 4 in wall, at 4 + 100 + 4 = 108, so its door also
    // moves with the talker's length.
    EXPECT_EQ(ldoor.Left, 108 + 20);  // talker length 100
    EXPECT_EQ(ldoor.Top, 100);
    EXPECT_EQ(ldoor.Width, 36);
    EXPECT_EQ(ldoor.Height, 4);
    f.drawing.ShowListenerDoor(1);
    EXPECT_FALSE(ldoor.Visible);
}

TEST_F(Fixtures, ChangingTheTalkerLengthMovesTheDoorInTheSameRedraw) {
    DrawingDesign design = plainDesign(7);
    design.TempTalkerLength = 120;
    design.TempTalkerDoor = 2;
    design.TempTalkerDoorDistance = 12;
    f.show(design);
    EXPECT_EQ(f.pic("PicTalkDoorPlan").Left, 76);
    // show copied the design into the drawing, so the change has to be made there; changing the
    // local one would have no effect.
    f.drawing.design.TempTalkerLength = 110;
    // A redraw of the office alone has to place the door anew, without a call to ShowTalkerDoor: 4
    // + 110 - 12 - 36 = 66.
    f.drawing.DrawOffice(f.drawing.SketchOriginX, f.drawing.SketchOriginY);
    EXPECT_EQ(f.pic("PicTalkDoorPlan").Left, 66);
}

}  // namespace
}  // namespace calyx::test
