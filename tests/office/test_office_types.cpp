// The office-type choice: pick buttons by floor area, the pick's area tests, the per-type
// defaults and enabling, the description frame, the sketch and the dimension labels.
#include <gtest/gtest.h>

#include "office/EditorFixture.h"
#include "office/OfficeFormats.h"

namespace calyx::test {
namespace {

// These tests follow an office type from its pick button to the working copy, the controls and the
// labels. Values put into the program's design before the editor opens shape what it shows; a pick
// then writes the type's defaults to program.temp and sets the bars and check boxes to suit. Six
// buttons serve twelve types in two sets, so on the second set button i stands for type i + 6. The
// last tests check the formatting of lengths by itself and then on an opened design.
TEST(OfficeTypeChoice, PickButtonsFollowTheProjectsFloorAreas) {
    struct Case {
        float open, closed;
        bool set1;
        bool set2[6];  // types 7 to 12
    };
    // Types 1 to 6 need an open area. Types 7 to 12 all need a closed area, and 7, 8, 10 and 11
    // need an open one too, so with no open area only 9 and 12 stay enabled.
    const Case cases[] = {
        {2000, 600, true, {true, true, true, true, true, true}},
        {0, 600, false, {false, false, true, false, false, true}},
        {2000, 0, true, {false, false, false, false, false, false}},
        {0, 0, false, {false, false, false, false, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.open << " open, " << c.closed << " closed");
        EditorFixture f;
        // The areas go into the design before the window opens, as the buttons are judged by them;
        // each case takes a fresh fixture so that no state carries over.
        f.program.design.OpenArea = c.open;
        f.program.design.ClosedArea = c.closed;
        OfficeEditor &e = f.open();
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(e.CmdPick(i).enabled, c.set1) << "type " << i;
        e.CmdNext_Click();
        EXPECT_EQ(e.PictureSet, 2);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(e.CmdPick(i).enabled, c.set2[i - 1]) << "type " << i + 6;
            EXPECT_EQ(e.CmdPick(i).caption, std::to_string(i + 6));
            // The picture's number always has two digits: type 7 gives WS07.bmp and type 10 gives
            // WS10.bmp.
            EXPECT_EQ(e.PicWS(i).file, (i + 6 < 10 ? "WS0" : "WS") + std::to_string(i + 6) + ".bmp");
        }
        // A second Next leads back to the first set.
        e.CmdNext_Click();
        EXPECT_EQ(e.CmdPick(1).caption, "1");
    }
}

TEST(OfficeTypeChoice, PickWithoutTheNeededAreaSaysWhereToEnterIt) {
    struct Case {
        int type;
        float open, closed;
        const char *text;
    };
    const Case cases[] = {
        {3, 0, 600,
         "In order to choose an office with an open area, you must first enter the total open area in Client ID."},
        {8, 0, 600,
         "In order to choose an office with an open area, you must first enter the total open area in Client ID."},
        {7, 2000, 0,
         "In order to choose an office with a closed office, you must first enter the total closed area in Client "
         "ID."},
        {12, 2000, 0,
         "In order to choose an office with a closed office, you must first enter the total closed area in Client "
         "ID."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EditorFixture f;
        OfficeEditor &e = f.open();
        // The areas are changed in the working copy after opening, and the handler is called
        // directly. The pick must therefore make its own area test and cannot lean on the buttons
        // being disabled.
        f.program.temp.TempOpenArea = c.open;
        f.program.temp.TempClosedArea = c.closed;
        if (c.type > 6) e.CmdNext_Click();
        e.CmdPick_Click(c.type > 6 ? c.type - 6 : c.type);
        ASSERT_EQ(f.messages().shown.size(), 1u);
        EXPECT_EQ(f.messages().shown[0].text, c.text);
        EXPECT_EQ(f.messages().shown[0].title, "Data Error");
        EXPECT_EQ(f.messages().shown[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(e.CmdPick(1).visible) << "still the type choice";
        EXPECT_FALSE(e.FramOffice.visible);
        // The refused type is already in the working copy, so TempOfficeType alone does not show
        // that a pick went through.
        EXPECT_EQ(f.program.temp.TempOfficeType, c.type);
    }
}

TEST(OfficeTypeChoice, EachTypeSetsItsDefaultsAndControls) {
    struct Case {
        int type;
        Integer cls;
        bool talkerOpen, listenerOpen;
        Integer bounding;
        Integer kinds[7];   // TL, TR, TRear, Sep, LL, LR, LRear
        Integer heights[7]; // working-copy order; 0 = kept (62 from the defaults), 1 = suspended
        bool book, ceil, light, grille, door, walls, gap;
        // The first flag is for HScrPan, the bar for the panels together; the other seven are for
        // the bars of surfaces 1 to 7.
        bool bars[8];
    };
    // The columns hang together. A surface of kind 2 stands at the suspended height and its own
    // bar is disabled: type 7 has kind 2 on its first four surfaces, so these have height code 1
    // and bar flag 0. The wall frame is enabled where some surface is of kind 2 or 3, and the gap
    // bar where the two left surfaces, TL and LL, are both of kind 3, as in types 2, 3 and 5. A
    // new row should keep to these rules.
    const Case cases[] = {
        {1, 1, true, true, 0, {1, 1, 1, 1, 1, 1, 1}, {60, 60, 60, 60, 60, 60, 60}, true, true, true, false, false, false, false, {1, 1, 1, 1, 1, 1, 1, 1}},
        {2, 1, true, true, 2, {3, 1, 1, 1, 3, 1, 1}, {60, 60, 60, 60, 60, 60, 60}, true, false, true, false, false, true, true, {1, 1, 1, 1, 1, 1, 1, 1}},
        {3, 1, true, true, 3, {3, 1, 3, 1, 3, 1, 1}, {60, 60, 60, 60, 60, 60, 60}, true, false, true, false, false, true, true, {1, 1, 1, 1, 1, 1, 1, 1}},
        {4, 1, true, true, 1, {1, 1, 3, 1, 1, 1, 1}, {60, 60, 60, 60, 60, 60, 60}, true, false, true, false, false, true, false, {1, 1, 1, 1, 1, 1, 1, 1}},
        {5, 1, true, true, 4, {3, 1, 3, 1, 3, 1, 3}, {60, 60, 60, 60, 60, 60, 60}, true, false, true, false, false, true, true, {1, 1, 1, 1, 1, 1, 1, 1}},
        {6, 4, false, false, 0, {1, 1, 1, 1, 1, 1, 1}, {60, 60, 60, 60, 60, 60, 60}, false, false, false, true, false, false, false, {0, 1, 1, 1, 1, 1, 1, 1}},
        {7, 5, false, true, 0, {2, 2, 2, 2, 1, 1, 1}, {1, 1, 1, 1, 60, 60, 60}, false, false, false, true, true, true, false, {0, 0, 0, 0, 0, 1, 1, 1}},
        {8, 5, true, false, 0, {1, 1, 1, 2, 2, 2, 2}, {0, 0, 0, 1, 1, 1, 1}, false, false, false, true, true, true, false, {0, 1, 1, 1, 0, 0, 0, 0}},
        {9, 6, false, false, 0, {2, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1, 1}, false, false, false, true, true, true, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {10, 5, false, true, 2, {2, 2, 2, 2, 3, 1, 1}, {1, 1, 1, 1, 0, 0, 0}, false, false, false, true, true, true, false, {0, 0, 0, 0, 0, 1, 1, 1}},
        {11, 5, true, false, 3, {3, 1, 3, 2, 2, 2, 2}, {0, 0, 0, 1, 1, 1, 1}, false, false, false, true, true, true, false, {0, 1, 1, 1, 0, 0, 0, 0}},
        {12, 6, false, false, 0, {2, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1, 1}, false, false, false, true, true, true, false, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EditorFixture f;
        OfficeEditor &e = f.openWithType(c.type);
        const TempDesignRecord &t = f.program.temp;
        // The height is read after the pick, because a pick may lower it.
        const Integer S = t.TempSuspendedHeight;
        EXPECT_EQ(t.TempOfficeType, c.type);
        EXPECT_EQ(t.TempOfficeClass, c.cls);
        EXPECT_EQ(t.TempTalkerOpen, c.talkerOpen);
        EXPECT_EQ(t.TempListenerOpen, c.listenerOpen);
        EXPECT_EQ(t.TempBoundingWalls, c.bounding);
        EXPECT_EQ(t.TempClearPanels, c.type == 6);
        EXPECT_EQ(t.TempHallWall, c.type == 12 ? 1 : 0);
        const Integer kinds[7] = {t.TempTalkerLeftKind, t.TempTalkerRightKind, t.TempTalkerRearKind,
                                  t.TempSeparatingKind, t.TempListenerLeftKind, t.TempListenerRightKind,
                                  t.TempListenerRearKind};
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(kinds[k], c.kinds[k]) << "kind " << k;
            const Integer want = c.heights[k] == 0 ? f.program.defaults.DefaultPanelHeight
                                 : c.heights[k] == 1 ? S
                                                      : c.heights[k];
            EXPECT_EQ(t.TempPanelHeights(k + 1), want) << "surface " << k + 1;
        }
        // The clear panels of type 6 reach the suspended ceiling while its ordinary panels stay at
        // 60.
        if (c.type == 6) {
            for (int k = 1; k <= 7; ++k) EXPECT_EQ(t.TempClearHeights(k), S);
        }
        EXPECT_EQ(e.ChkBook.enabled, c.book);
        EXPECT_EQ(e.ChkCeil.enabled, c.ceil);
        EXPECT_EQ(e.ChkLight.enabled, c.light);
        EXPECT_EQ(e.ChkGrille.enabled, c.grille);
        EXPECT_EQ(e.ChkDoor.enabled, c.door);
        EXPECT_EQ(e.FramWall.enabled, c.walls);
        EXPECT_EQ(e.HScrGapL.enabled, c.gap);
        EXPECT_EQ(e.HScrPan.enabled, c.bars[0]);
        // panelBar counts surfaces from 1, which lines up with bars because entry 0 belongs to
        // HScrPan.
        for (int k = 1; k <= 7; ++k) EXPECT_EQ(e.panelBar(k).enabled, c.bars[k]) << "bar of surface " << k;
        // Every pick starts without elements, seated, facing each other.
        EXPECT_TRUE(t.TempSuspendedCeiling);
        EXPECT_FALSE(t.TempBookShelves || t.TempLightFixture || t.TempGrilles || t.TempStructureHigh);
        EXPECT_EQ(t.TempTalkerDoor, 1);
        EXPECT_EQ(t.TempListenerDoor, 1);
        EXPECT_EQ(t.TempTalkerFacing, 1);
        EXPECT_EQ(t.TempTalkerHeight, f.program.defaults.DefaultSittingHeight);
        EXPECT_EQ(t.TempLeftGapWidth, 0);
        // The design presentation.
        EXPECT_TRUE(e.HandlersOn);
        EXPECT_TRUE(e.FramOffice.visible && e.PicPlan.visible && e.CmdMaterial.visible);
        EXPECT_FALSE(e.CmdPick(1).visible || e.PicWS(1).visible);
        EXPECT_EQ(e.CmdGoClear.visible, c.type == 6);
        // Type 6 shows CmdGoClear in place of the common panel bar.
        EXPECT_EQ(e.HScrPan.visible, c.type != 6);
        EXPECT_FALSE(e.CmdNext.enabled);
        EXPECT_TRUE(e.CmdNew.enabled);
        // Finding the text at position 0 is a test of how the note starts; the colon keeps "Choice
        // 1" from matching types 10 to 12.
        EXPECT_EQ(e.LabNote.text.rfind("Choice " + std::to_string(c.type) + ": ", 0), 0u) << e.LabNote.text;
        EXPECT_EQ(e.HScrWid.max, c.type == 12 ? 184 - f.program.defaults.DefaultHallWidth : 184);
        EXPECT_FALSE(e.drawing.views.PicOffice.drawing().empty()) << "the sketch is drawn";
    }
}

TEST(OfficeTypeChoice, PickLowersAHighCeilingAndTheOfficeWallsFollowIt) {
    EditorFixture f;
    f.program.design.SuspendedHeight = 120;
    f.program.design.StructuralHeight = 144;
    OfficeEditor &e = f.openWithType(9);
    const TempDesignRecord &t = f.program.temp;
    // The pick brings 120 down to 108, shown as 9 Ft. All seven surfaces of type 9 take the
    // suspended height, so they must get the lowered value and not the design's 120.
    EXPECT_EQ(t.TempSuspendedHeight, 108);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(t.TempPanelHeights(k), 108) << "surface " << k;
    EXPECT_EQ(e.panelBar(1).max, 108);
    EXPECT_EQ(e.DatCeil.text, "9 Ft.");
}

TEST(OfficeTypeChoice, ClearPanelTypeKeepsTheStructuralHeightOfTheDesign) {
    // The structural bar moves to the default at a pick; the design's own height stays.
    EditorFixture f;
    f.program.design.StructuralHeight = 130;
    OfficeEditor &e = f.openWithType(6);
    EXPECT_EQ(f.program.temp.TempStructuralHeight, 130);
    // Bar and working copy part here on purpose: the label shows the 130 of the working copy, 10
    // Ft. 10 In., and not the bar's value. Code that reads the height back from the bar would lose
    // the design's own.
    EXPECT_EQ(e.HScrStruct.value, f.program.defaults.DefaultStructuralHeight);
    EXPECT_EQ(e.DatStruct.text, "10 Ft. 10 In.");
    EXPECT_TRUE(e.HandlersOn);
}

TEST(OfficeTypeChoice, DescriptionFrameGrowsWithItsText) {
    EditorFixture f;
    OfficeEditor &e = f.open();
    Constants &c = f.program.constants;
    struct Case {
        size_t length;
        int height;
    };
    // The lengths lie on both sides of each step: the height is 660 plus 160 for every full 50
    // characters, so 99 gives 820 and 100 gives 980.
    for (const Case k : {Case{49, 660}, Case{50, 820}, Case{99, 820}, Case{100, 980}, Case{149, 980}}) {
        // The text is replaced between clicks, so each click must read the description and size
        // the frame anew.
        c.OfficeDescription(4) = std::string(k.length, 'x');
        e.PicWS_Click(4);
        EXPECT_EQ(e.FramInfo.height, k.height) << k.length;
    }
    EXPECT_TRUE(e.FramInfo.visible);
    EXPECT_EQ(e.FramInfo.caption, "Description of Office 4");
    EXPECT_EQ(e.FramInfo.top, e.PicWS(4).top + e.PicWS(4).height);
    EXPECT_EQ(e.FramInfo.left, e.PicWS(4).left);
    e.PicWS_Click(3);
    // For picture 3 only the right edge is checked, since the frame may have to move left of its
    // picture to fit.
    EXPECT_LE(e.FramInfo.left + e.FramInfo.width, 11640) << "inside the window";
    e.CmdNext_Click();
    e.PicWS_Click(2);
    // Picture 2 of the second set is type 8, and the description must follow the type and not the
    // picture's index.
    EXPECT_EQ(e.FramInfo.caption, "Description of Office 8");
    EXPECT_EQ(e.LabInfo.text, c.OfficeDescription(8));
    e.FramInfo_Click();
    EXPECT_FALSE(e.FramInfo.visible);
}

TEST(OfficeTypeChoice, ReopenedHallwayDesignAllowsANarrowerWidth) {
    EditorFixture f;
    DesignRecord &d = f.program.design;
    d.OfficeType = 12;
    d.OfficeClass = 6;
    d.TalkerWidth = 170;
    OfficeEditor &e = f.open();
    const Integer hall = f.program.defaults.DefaultHallWidth;
    // A reopened hallway design has the limit 180 less the hall width, while a fresh pick of type
    // 12 has 184 less the hall width. The 170 stored in the design is over that limit, so opening
    // alone changes the working copy.
    EXPECT_EQ(e.HScrWid.max, 180 - hall);
    // The width the bar cannot show comes to the bar's end.
    EXPECT_EQ(f.program.temp.TempTalkerWidth, 180 - hall);
    EXPECT_EQ(e.HScrWid.value, 180 - hall);
}

TEST(OfficeLabels, LengthsShowInFeetAndInches) {
    struct Case {
        long inches;
        const char *feet, *door, *plenum, *plenumAfterStructure;
    };
    // The four forms agree from one foot up and part below it: for 6 inches the first leaves the
    // feet blank, the door and plenum forms write 0 Ft., and the form used after a structure
    // change drops the feet. At 0 that last form still writes 0 Ft.
    const Case cases[] = {
        {96, "8 Ft.", "8 Ft.", "8 Ft.", "8 Ft."},
        {100, "8 Ft. 4 In.", "8 Ft. 4 In.", "8 Ft. 4 In.", "8 Ft. 4 In."},
        {110, "9 Ft. 2 In.", "9 Ft. 2 In.", "9 Ft. 2 In.", "9 Ft. 2 In."},
        {6, " Ft. 6 In.", "0 Ft. 6 In.", "0 Ft. 6 In.", "6 In."},
        {0, " Ft.", "0 Ft.", "0 Ft.", "0 Ft."},
        {12, "1 Ft.", "1 Ft.", "1 Ft.", "1 Ft."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(feetAndInches(c.inches), c.feet) << c.inches;
        EXPECT_EQ(doorFeetAndInches(c.inches), c.door) << c.inches;
        EXPECT_EQ(plenumText(c.inches), c.plenum) << c.inches;
        EXPECT_EQ(plenumTextAfterStructure(c.inches), c.plenumAfterStructure) << c.inches;
    }
    // A height of 1 shows as 0, while 2 and above show as they are.
    EXPECT_EQ(panelHeightText(1), "0 In.");
    EXPECT_EQ(panelHeightText(2), "2 In.");
    EXPECT_EQ(panelHeightText(65), "65 In.");
    EXPECT_EQ(formatNumber(110, "### In."), "110 In.");
    EXPECT_EQ(formatNumber(0, "##0 In."), "0 In.");
    // formatNumber rounds halves away from zero, 2.125 to 2.13 and 12.5 to 13, unlike the loss in
    // the quick list, which rounds halves to even.
    EXPECT_EQ(formatNumber(2.125, "#0.00"), "2.13");
    EXPECT_EQ(formatNumber(0.85, "0.00"), "0.85");
    EXPECT_EQ(formatNumber(12.5, "#0"), "13");
    EXPECT_EQ(formatNumber(-3, "##0"), "-3");
}

TEST(OfficeLabels, DimensionsOfTheOpenedDesign) {
    EditorFixture f;
    DesignRecord &d = f.program.design;
    d.OfficeType = 1;
    d.OfficeClass = 1;
    d.TalkerLength = 110;
    d.ListenerLength = 96;
    d.TalkerWidth = 100;
    d.StructuralHeight = 150;
    d.SuspendedHeight = 100;
    d.TalkerX = 40;
    OfficeEditor &e = f.open();
    EXPECT_EQ(e.DatTalkIn.text, "110 In.");
    EXPECT_EQ(e.DatTalkFt.text, "9 Ft. 2 In.");
    EXPECT_EQ(e.DatListFt.text, "8 Ft.");
    EXPECT_EQ(e.DatWidFt.text, "8 Ft. 4 In.");
    EXPECT_EQ(e.DatStruct.text, "12 Ft. 6 In.");
    EXPECT_EQ(e.DatCeil.text, "8 Ft. 4 In.");
    // The plenum is the structural height less the suspended one: 150 - 100 = 50 inches, or 4 Ft.
    // 2 In.
    EXPECT_EQ(e.DatPlenum.text, "4 Ft. 2 In.");
    EXPECT_EQ(e.DatTalkX.text, "40 In.");
    // The design already has a type, so the window opens on it with this note and not on the type
    // choice.
    EXPECT_EQ(e.LabNote.text, "To design another office, Click on File/New to clear existing data.");
    EXPECT_EQ(e.Caption, "OFFICE DESIGN FOR ACME LAW  Current File: NONE");
}

}  // namespace
}  // namespace calyx::test
