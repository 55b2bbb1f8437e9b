// The element boxes, the door and light pop-ups, facings, standing persons and the two
// panel frames.
#include <gtest/gtest.h>

#include "metrics/MaterialSpectra.h"
#include "office/EditorFixture.h"

namespace calyx::test {
namespace {

// A design of the type as a saved file holds it: the type's class and kinds, a suspended
// ceiling, nothing else.
void typedDesign(DesignRecord &d, int type) {
    // Class and bounding walls come from the type's own defaults, because a record whose class
    // disagreed with its type would not resemble a saved design. The geometry is left unset, so
    // opening has to supply it.
    const OfficeTypeDefaults o = officeTypeDefaults(type);
    d.OfficeType = static_cast<Integer>(type);
    d.OfficeClass = o.officeClass;
    d.BoundingWalls = o.boundingWalls;
    d.SuspendedCeiling = true;
}

// Which boxes a user may touch depends on the type alone here, since the records differ in nothing
// else. The wall frame is enabled for the types that offer a wall box, which leaves out 1 and 6,
// and the left gap bar belongs to types 2, 3 and 5.
TEST(OfficeElements, BoxesWhenADesignOfEachTypeOpens) {
    struct Case {
        int type;
        bool book, ceiling, light, grille, doors, left, far, right, high;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 0, 0, 0, 0, 0, 0},  {2, 1, 0, 1, 0, 0, 0, 1, 0, 1},  {3, 1, 0, 1, 0, 0, 1, 1, 0, 1},
        {4, 1, 0, 1, 0, 0, 1, 0, 0, 1},  {5, 1, 0, 1, 0, 0, 1, 1, 1, 1},  {6, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {7, 0, 0, 0, 1, 1, 0, 0, 0, 1},  {8, 0, 0, 0, 1, 1, 0, 0, 0, 1},  {9, 0, 0, 0, 1, 1, 0, 0, 0, 1},
        {10, 0, 0, 0, 1, 1, 0, 1, 0, 1}, {11, 0, 0, 0, 1, 1, 1, 1, 0, 1}, {12, 0, 0, 0, 1, 1, 0, 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EditorFixture f;
        typedDesign(f.program.design, c.type);
        OfficeEditor &e = f.open();
        EXPECT_EQ(e.ChkBook.enabled, c.book);
        EXPECT_EQ(e.ChkCeil.enabled, c.ceiling);
        EXPECT_EQ(e.ChkLight.enabled, c.light);
        EXPECT_EQ(e.ChkGrille.enabled, c.grille);
        EXPECT_EQ(e.ChkDoor.enabled, c.doors);
        EXPECT_EQ(e.ChkWall(1).enabled, c.left);
        EXPECT_EQ(e.ChkWall(2).enabled, c.far);
        EXPECT_EQ(e.ChkWall(3).enabled, c.right);
        EXPECT_EQ(e.ChkWall(4).enabled, c.high);
        EXPECT_EQ(e.FramWall.enabled, c.type != 1 && c.type != 6);
        EXPECT_FALSE(e.ChkDoor.checked);
        EXPECT_EQ(e.HScrGapL.enabled, c.type == 2 || c.type == 3 || c.type == 5);
    }
}

TEST(OfficeElements, OpeningFillsTheBoxesFromTheDesign) {
    EditorFixture f;
    DesignRecord &d = f.program.design;
    typedDesign(d, 3);
    d.BookShelves = true;
    d.WindowWalls(2) = true;
    d.WindowWalls(3) = true;  // not offered for type 3: the unchecked box leaves the flag
    d.StructureHigh = true;
    d.LeftGapWidth = 8;
    // The record has no flag for standing. The box is derived from the height, so a talker at the
    // standing height opens with the box checked while the listener's stays clear.
    d.TalkerHeight = f.program.defaults.DefaultStandingHeight;
    d.TalkerDoorDistance = 30;
    OfficeEditor &e = f.open();
    const TempDesignRecord &t = f.program.temp;
    EXPECT_TRUE(e.ChkBook.checked);
    EXPECT_TRUE(t.TempBookShelves);
    EXPECT_TRUE(e.ChkWall(2).checked);
    EXPECT_FALSE(e.ChkWall(3).checked);
    EXPECT_TRUE(t.TempWindowWalls(3));
    EXPECT_TRUE(e.ChkWall(4).checked);
    EXPECT_FALSE(e.ChkGrille.enabled) << "structure-high walls";
    EXPECT_EQ(e.HScrGapL.value, 8);
    EXPECT_EQ(t.TempLeftGapWidth, 8);
    EXPECT_TRUE(e.ChkTalk.checked);
    EXPECT_FALSE(e.ChkList.checked);
    EXPECT_EQ(e.HScrTalkDoor.value, 30);
    EXPECT_EQ(e.HScrTalkDoor.max, t.TempTalkerLength - 36);
    // No door kind was set in the design, and the first option is selected for it.
    EXPECT_EQ(e.OptTDoor.selected, 1);
}

// Taking the ceiling away hides and disables what hangs from it but keeps the choices, so that
// putting it back restores the drawing. Putting it back also has to make the panels fit under it
// again.
TEST(OfficeElements, SuspendedCeilingOffAndOnAgain) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    TempDesignRecord &t = f.program.temp;
    OfficeViews &v = e.drawing.views;
    e.set(e.ChkLight, true);
    e.click(e.OptLIght, 2);
    ASSERT_TRUE(v.PicLightPlan->Visible);

    e.set(e.ChkCeil, false);
    EXPECT_FALSE(t.TempSuspendedCeiling);
    EXPECT_FALSE(e.ChkLight.enabled);
    EXPECT_FALSE(v.PicLightPlan->Visible || v.PicLightVert->Visible);
    EXPECT_TRUE(t.TempLightFixture) << "the fixture stays chosen";
    EXPECT_FALSE(e.ChkGrille.enabled);
    EXPECT_FALSE(e.HScrCeil.enabled);
    EXPECT_FALSE(e.DatPlenum.visible || e.LabPlenum.visible);
    EXPECT_FALSE(v.PicCeil->Visible);
    // A light box checked without a ceiling adds nothing.
    t.TempLightFixture = false;
    e.set(e.ChkLight, false);
    e.set(e.ChkLight, true);
    EXPECT_FALSE(t.TempLightFixture);
    EXPECT_FALSE(e.FramLight.visible);
    t.TempLightFixture = true;

    const Integer C = t.TempSuspendedHeight;
    // One panel stands above the ceiling and one just below it. Only the first is lowered, to C -
    // 6; the second keeps C - 3 although that is higher than C - 6, because it does not pass the
    // ceiling itself.
    t.TempPanelHeights(1) = static_cast<Integer>(C + 10);
    t.TempPanelHeights(2) = static_cast<Integer>(C - 3);
    e.set(e.ChkCeil, true);
    EXPECT_TRUE(t.TempSuspendedCeiling);
    EXPECT_EQ(t.TempPanelHeights(1), C - 6);
    EXPECT_EQ(t.TempPanelHeights(2), C - 3);
    EXPECT_EQ(e.DatT(1).text, std::to_string(C - 6) + " In.");
    EXPECT_TRUE(e.DatPlenum.visible);
    // The 32 in shown mean that the default structure lies 36 in above the default ceiling.
    EXPECT_EQ(e.DatPlenum.text, "2 Ft. 8 In.") << "structural - suspended - 4";
    EXPECT_TRUE(e.ChkLight.enabled);
    EXPECT_TRUE(v.PicLightPlan->Visible) << "the chosen fixture comes back";
    EXPECT_TRUE(v.PicCeil->Visible);
}

// Checking the box opens a small frame for the fixture type, and picking a type closes it. Each
// choice also loads the matching reflection loss into the design, so that spectrum changes before
// Done is pressed.
TEST(OfficeElements, LightFixtureTypeAndItsPopUp) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(2);
    TempDesignRecord &t = f.program.temp;
    // A type of 0 stands for none chosen yet; checking the box must replace it with 1.
    t.TempLightType = 0;
    e.set(e.ChkLight, true);
    EXPECT_TRUE(t.TempLightFixture);
    EXPECT_EQ(t.TempLightType, 1);
    EXPECT_TRUE(e.FramLight.visible);
    EXPECT_EQ(e.FramLight.width, 1450);
    EXPECT_EQ(e.FramLight.height, 1000);
    EXPECT_EQ(e.FramLight.left, e.FramCeil.left + 1000);
    // The pop-up's lower edge rests on the top of the ceiling frame, so it covers the area above
    // that frame.
    EXPECT_EQ(e.FramLight.top + e.FramLight.height, e.FramCeil.top);
    BandSpectrum flat;
    LightFixtureLoss(1, flat);
    EXPECT_EQ(f.program.design.LightReflLoss(30), flat(30)) << "written straight into the design";

    e.click(e.OptLIght, 3);
    EXPECT_EQ(t.TempLightType, 3);
    EXPECT_FALSE(e.FramLight.visible);
    BandSpectrum pendant;
    LightFixtureLoss(3, pendant);
    EXPECT_EQ(f.program.design.LightReflLoss(30), pendant(30));
    EXPECT_TRUE(e.drawing.views.PicLightPlan->Visible);
    EXPECT_EQ(e.drawing.views.PicLightPlan->PictureFile, "lgtpend.bmp");

    // Checking the box again brings the pop-up back. Losing the focus must close it as well, or it
    // would stay open when the user picks nothing.
    e.set(e.ChkLight, false);
    e.set(e.ChkLight, true);
    e.OptLIght_LostFocus();
    EXPECT_FALSE(e.FramLight.visible);
    e.set(e.ChkLight, false);
    EXPECT_FALSE(t.TempLightFixture);
    EXPECT_FALSE(e.drawing.views.PicLightPlan->Visible);
}

// Walls up to the structure disable the grille box without clearing the flag. Unchecking them
// clears only their own flag, so code that relies on the grilles has to look at more than
// TempGrilles.
TEST(OfficeElements, StructureHighTakesTheGrillesAwayForGood) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(9);
    TempDesignRecord &t = f.program.temp;
    e.set(e.ChkGrille, true);
    ASSERT_TRUE(t.TempGrilles);
    e.set(e.ChkWall(4), true);
    EXPECT_TRUE(t.TempStructureHigh);
    EXPECT_FALSE(e.ChkGrille.enabled);
    EXPECT_TRUE(t.TempGrilles) << "the flag is left";
    e.set(e.ChkWall(4), false);
    EXPECT_FALSE(t.TempStructureHigh);
    EXPECT_FALSE(e.ChkGrille.enabled) << "not enabled again";
}

TEST(OfficeElements, SmallerSwitches) {
    EditorFixture f;
    // Type 5 is used because, of all the types, it alone offers the right wall, box 3.
    OfficeEditor &e = f.openWithType(5);
    TempDesignRecord &t = f.program.temp;
    const DefaultFactors &d = f.program.defaults;
    e.set(e.ChkBook, true);
    EXPECT_TRUE(t.TempBookShelves);
    EXPECT_TRUE(e.drawing.views.PicTalkBookPlan->Visible);
    e.set(e.ChkWall(3), true);
    EXPECT_TRUE(t.TempWindowWalls(3));
    e.set(e.ChkTalk, true);
    EXPECT_EQ(t.TempTalkerHeight, d.DefaultStandingHeight);
    // The figure in the section is placed 6 above the person's height, so it moves when the person
    // stands up.
    EXPECT_EQ(e.drawing.views.PicTalkVert->Top, d.DefaultStandingHeight + 6);
    e.set(e.ChkTalk, false);
    EXPECT_EQ(t.TempTalkerHeight, d.DefaultSittingHeight);
    e.set(e.ChkList, true);
    EXPECT_EQ(t.TempListenerHeight, d.DefaultStandingHeight);

    // The furniture and clear panel frames take turns: showing one hides the other, and the clear
    // frame is placed at a fixed position when it appears.
    e.CmdGoClear_Click();
    EXPECT_FALSE(e.FramPan.visible);
    EXPECT_TRUE(e.FramPan2.visible);
    EXPECT_EQ(e.FramPan2.top, 45);
    EXPECT_EQ(e.FramPan2.left, 7620);
    e.CmdGoFurniture_Click();
    EXPECT_TRUE(e.FramPan.visible);
    EXPECT_FALSE(e.FramPan2.visible);
}

// Facings run from 1 to 8 in steps of 45 degrees. From 8 the next click goes to 1, toward the
// listener, and seven more clicks lead back to 8, 45 degrees to the left. The two persons turn
// independently.
TEST(OfficeElements, RotateTurnsInEighthsAndWraps) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    TempDesignRecord &t = f.program.temp;
    t.TempTalkerFacing = 8;
    e.CmdTalkRotate_Click();
    EXPECT_EQ(t.TempTalkerFacing, 1);
    EXPECT_EQ(e.LabTalkFace.text, "Toward Listener");
    for (int i = 0; i < 7; ++i) e.CmdTalkRotate_Click();
    EXPECT_EQ(t.TempTalkerFacing, 8);
    EXPECT_EQ(e.LabTalkFace.text, "45 Degrees Left");
    e.CmdListRotate_Click();
    EXPECT_EQ(t.TempListenerFacing, 2);
    EXPECT_EQ(e.LabListFace.text, "45 Degrees Right");
}

// Only a closed office can have a door: the talker's in types 7 and 10, the listener's in 8 and
// 11, both in 9 and 12. The controls of the other side are disabled and their distance label is
// empty.
TEST(OfficeDoors, FrameOffersTheDoorsOfTheClosedOffices) {
    struct Case {
        int type;
        bool talker, listener;
    };
    for (const Case c : {Case{7, true, false}, Case{10, true, false}, Case{8, false, true}, Case{11, false, true},
                         Case{9, true, true}, Case{12, true, true}}) {
        SCOPED_TRACE(c.type);
        EditorFixture f;
        OfficeEditor &e = f.openWithType(c.type);
        TempDesignRecord &t = f.program.temp;
        // Zeros are forced in so that opening the frame has to fill in the door kind 1 and the
        // default distance.
        t.TempTalkerDoor = 0;
        t.TempTalkerDoorDistance = 0;
        e.set(e.ChkDoor, true);
        EXPECT_TRUE(e.FramDoor.visible);
        EXPECT_EQ(e.FramDoor.width, 3552);
        EXPECT_EQ(e.FramDoor.left, e.FramWall.left);
        EXPECT_EQ(e.FramDoor.top + 2712, e.FramWall.top);
        EXPECT_EQ(t.TempTalkerDoor, 1);
        EXPECT_EQ(t.TempTalkerDoorDistance, f.program.defaults.DefaultTalkerDoorDistance);
        EXPECT_EQ(e.FramTDoor.enabled, c.talker);
        EXPECT_EQ(e.HScrTalkDoor.enabled, c.talker);
        EXPECT_EQ(e.FramLDoor.enabled, c.listener);
        EXPECT_EQ(e.DatTalkDoor.text.empty(), !c.talker);
        EXPECT_EQ(e.DatListDoor.text.empty(), !c.listener);
        // The focus is asked for on the button that leaves the frame without setting conditions.
        EXPECT_EQ(e.focusRequest, "CmdDoorPosNo");
    }
}

// Options and bar write into the working copy at once, so neither button has anything to copy or
// to undo. The drawing, in contrast, waits until the conditions are set.
TEST(OfficeDoors, SetConditionsDrawsTheDoorsAndCancelKeepsTheChoice) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(9);
    TempDesignRecord &t = f.program.temp;
    OfficeViews &v = e.drawing.views;
    e.set(e.ChkDoor, true);
    e.click(e.OptTDoor, 3);
    e.set(e.HScrTalkDoor, 30);
    EXPECT_EQ(t.TempTalkerDoor, 3);
    EXPECT_EQ(e.DatTalkDoor.text, "2 Ft. 6 In.");
    EXPECT_FALSE(v.PicTalkDoorPlan->Visible) << "nothing drawn while the frame is open";
    e.CmdDoorPos_Click();
    EXPECT_FALSE(e.FramDoor.visible);
    EXPECT_FALSE(e.ChkDoor.checked);
    // Unchecking the box by hand resets both doors to 1, as the end of this test shows. The button
    // must therefore clear the box without that handler acting, and must leave the handlers on for
    // the next user action.
    EXPECT_TRUE(e.HandlersOn);
    EXPECT_EQ(t.TempTalkerDoor, 3) << "unchecking the trigger does not reset the doors";
    EXPECT_TRUE(v.PicTalkDoorPlan->Visible);
    // At the sketch scale 30 in become 30 x 0.75 = 22.5.
    EXPECT_FLOAT_EQ(e.drawing.SketchTalkerDoorDistance, 22.5f);

    e.set(e.ChkDoor, true);
    e.click(e.OptLDoor, 2);
    e.CmdDoorPosNo_Click();
    EXPECT_FALSE(e.FramDoor.visible);
    EXPECT_FALSE(e.ChkDoor.checked);
    EXPECT_EQ(t.TempListenerDoor, 2) << "the choice made in the frame stays";
    EXPECT_EQ(t.TempTalkerDoor, 3);

    // Unchecking the box by hand takes both doors away.
    e.set(e.ChkDoor, true);
    e.set(e.ChkDoor, false);
    EXPECT_EQ(t.TempTalkerDoor, 1);
    EXPECT_EQ(t.TempListenerDoor, 1);
    EXPECT_FALSE(e.FramDoor.visible);
}

}  // namespace
}  // namespace calyx::test
