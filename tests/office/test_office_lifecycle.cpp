// Opening, New Design, Revert, Cancel and Done of the office window, with the working copy,
// the snapshot and the commit.
#include <gtest/gtest.h>

#include "core/DesignFile.h"
#include "office/EditorFixture.h"
#include "support/RecordFill.h"

namespace calyx::test {
namespace {

// An empty record opens with values from the defaults and with the type choice in front. Until a
// type is picked, Done, New Design and Revert are disabled and the office frame is hidden, so
// there is nothing half-made to commit.
TEST(OfficeOpening, RecordWithoutGeometryGetsTheDefaultsAndTheTypeChoice) {
    EditorFixture f;
    const DefaultFactors &d = f.program.defaults;
    OfficeEditor &e = f.open();
    const TempDesignRecord &t = f.program.temp;
    EXPECT_EQ(t.TempTalkerWidth, d.DefaultTalkerWidth);
    EXPECT_EQ(t.TempTalkerLength, d.DefaultTalkerLength);
    EXPECT_EQ(t.TempListenerLength, d.DefaultListenerLength);
    EXPECT_EQ(t.TempTalkerX, d.DefaultTalkerX);
    EXPECT_EQ(t.TempListenerHeight, d.DefaultListenerHeight);
    EXPECT_EQ(t.TempStructuralHeight, d.DefaultStructuralHeight);
    EXPECT_EQ(t.TempSuspendedHeight, d.DefaultSuspendedHeight);
    EXPECT_EQ(t.TempPanelHeights(4), d.DefaultPanelHeight);
    EXPECT_EQ(t.TempListenerFacing, 1);
    // The light starts 4 in past the middle of the width, and the grille at the middle of the
    // talker's length.
    EXPECT_EQ(t.TempLightY, d.DefaultTalkerWidth / 2 + 4);
    EXPECT_EQ(t.TempTalkerGrilleX, d.DefaultTalkerLength / 2);
    // Without clear panels the clear heights hold 1, not 0.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(t.TempClearHeights(k), 1) << "surface " << k;
    // Wear-resistant carpet at the square-yard price turned into dollars per square foot.
    EXPECT_EQ(t.TempCarpetType, 2);
    // A square yard has nine square feet, so the price is divided by 9 and rounded to cents,
    // halves going to the even digit. A price of 20 would become 2.22.
    EXPECT_FLOAT_EQ(t.TempCarpetCost, static_cast<float>(roundHalfEven(d.CarpetPrices(1) / 9.0f, 2)));
    EXPECT_GT(t.TempFloorReflLoss(30), 0.0f);
    EXPECT_EQ(f.memory.CeilingDataChoice, 1);
    // The type choice.
    EXPECT_EQ(e.LabNote.text, "Choose an office/workstation configuration.");
    EXPECT_EQ(e.Caption, "OFFICE DESIGN FOR ACME LAW  Current File: NONE");
    EXPECT_FALSE(e.CmdDone.enabled);
    EXPECT_FALSE(e.CmdNew.enabled);
    EXPECT_FALSE(e.CmdRevert.enabled);
    EXPECT_FALSE(e.CmdMaterial.visible);
    EXPECT_FALSE(e.FramOffice.visible);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(e.CmdPick(i).visible);
        EXPECT_EQ(e.CmdPick(i).caption, " " + std::to_string(i));
        EXPECT_EQ(e.PicWS(i).file, "WS0" + std::to_string(i) + ".bmp");
    }
    // The handlers stay off during the type choice, so the controls behind it cannot write to the
    // working copy.
    EXPECT_FALSE(e.HandlersOn);
}

// CreateTempVariables takes each value from the record when it is set and from the defaults when
// it is 0. The defaults differ from the record on purpose, so the results show which source was
// used: width 120 and not 96, but panel 62 where the record has none.
TEST(OfficeOpening, WorkingCopyTakesTheRecordWhereItHasValues) {
    DesignRecord d;
    d.TalkerWidth = 120;
    d.TalkerLength = 100;
    d.StructuralHeight = 130;
    d.SuspendedHeight = 128;  // above structural - 4: lowered
    // This flag makes zero clear heights turn into panel + 6; a clear height the record does hold,
    // like the 90 of the listener's rear, is taken as it stands.
    d.ClearPanels = true;
    d.TalkerLeftPanelHeight = 60;
    d.SeparatingPanelHeight = 120;
    d.SeparatingClearHeight = 0;  // none in the record: panel + 6, held to the ceiling
    d.ListenerRearClearHeight = 90;
    d.LightY = 0;
    d.TalkerFacing = 3;
    DefaultFactors f;
    f.DefaultTalkerWidth = 96, f.DefaultPanelHeight = 62, f.DefaultSuspendedHeight = 108;
    f.DefaultStructuralHeight = 144;
    TempDesignRecord t;
    CreateTempVariables(d, f, t);
    EXPECT_EQ(t.TempTalkerWidth, 120);
    EXPECT_EQ(t.TempTalkerLength, 100);
    // The ceiling may be at most 130 - 4 = 126, so 128 is lowered.
    EXPECT_EQ(t.TempSuspendedHeight, 126);
    // A light position of 0 is replaced by half the width plus 4: 120 / 2 + 4 = 64.
    EXPECT_EQ(t.TempLightY, 64);
    EXPECT_EQ(t.TempTalkerFacing, 3);
    EXPECT_EQ(t.TempClearHeights(1), 66);   // talker left 60 + 6
    EXPECT_EQ(t.TempClearHeights(2), 68);   // the default panel 62 + 6
    EXPECT_EQ(t.TempClearHeights(4), 126);  // 126 + 6 held to the ceiling
    EXPECT_EQ(t.TempClearHeights(7), 90);
}

// The snapshot holds only part of a design, so recovering overwrites those members and leaves the
// rest of the target alone. Two records filled from different seeds make it visible for each
// member whether the old or the later value is there.
TEST(OfficeSnapshot, RecoverPutsBackWhatItHoldsAndLeavesTheRest) {
    DesignRecord before, after;
    fillDistinct(before, 3);
    fillDistinct(after, 8);
    DesignSnapshot snapshot;
    // The ceiling data choice is not part of the record; it is passed beside it and comes back
    // through the third argument of RecoverFile, where 2 replaces the 1.
    StoreFile(before, 2, snapshot);
    DesignRecord d = after;
    Integer choice = 1;
    RecoverFile(snapshot, d, choice);
    EXPECT_EQ(choice, 2);
    // Held members come back ...
    EXPECT_EQ(d.OfficeType, before.OfficeType);
    EXPECT_EQ(d.TalkerLength, before.TalkerLength);
    EXPECT_EQ(d.DesignCost, before.DesignCost);
    EXPECT_EQ(d.TalkerOpen, before.TalkerOpen);
    EXPECT_EQ(d.CeilingMaker, before.CeilingMaker);
    EXPECT_EQ(d.ModelingStep, before.ModelingStep);
    EXPECT_EQ(d.PanelTL(22), before.PanelTL(22));
    EXPECT_EQ(d.ClearPanelTL(7)(39), before.ClearPanelTL(7)(39));
    EXPECT_EQ(d.ReceivedTest(10)(41), before.ReceivedTest(10)(41));
    EXPECT_EQ(d.ModelSpeech(14), before.ModelSpeech(14));
    EXPECT_EQ(d.ConditionCost(5), before.ConditionCost(5));
    // ... the others, and bands outside the held ranges, stay as they were.
    EXPECT_EQ(d.ClientInfo(1), after.ClientInfo(1));
    EXPECT_EQ(d.DesignTitle, after.DesignTitle);
    EXPECT_EQ(d.DesignPath, after.DesignPath);
    EXPECT_EQ(d.HallWallPosition, after.HallWallPosition);
    EXPECT_EQ(d.CeilingDataType, after.CeilingDataType);
    EXPECT_EQ(d.MeasurementStep, after.MeasurementStep);
    EXPECT_EQ(d.ModelNIC, after.ModelNIC);
    EXPECT_EQ(d.NRRating, after.NRRating);
    EXPECT_EQ(d.NICSourceAvg(30), after.NICSourceAvg(30));
    // The spectra are held over limited bands: PanelTL comes back at 22 but not at 40, and
    // ModelSpeech at 14 but not at 42.
    EXPECT_EQ(d.PanelTL(40), after.PanelTL(40));
    EXPECT_EQ(d.ModelSpeech(42), after.ModelSpeech(42));
}

// The snapshot is taken when the window opens, and neither New Design nor a pick replaces it.
// Revert can therefore return the opened design even after its type was cleared and another one
// chosen.
TEST(OfficeNewDesign, RevertAfterNewDesignReturnsTheOpenedDesign) {
    EditorFixture f;
    DesignRecord &d = f.program.design;
    d.OfficeType = 3;
    d.OfficeClass = 1;
    d.TalkerOpen = true;
    d.TalkerLength = 120;
    d.DesignCost = 4321;
    d.CeilingMaker = "CEILCO";
    d.CeilingIndex = 2;
    f.memory.CeilingDataChoice = 2;
    OfficeEditor &e = f.open();
    const DesignRecord opened = d;
    EXPECT_EQ(f.program.temp.TempCeilingDataType, 2);

    e.CmdNew_Click();
    EXPECT_EQ(d.OfficeType, 0);
    EXPECT_EQ(f.program.temp.TempOfficeType, 0);
    EXPECT_EQ(e.LabNote.text, "Choose an office/workstation configuration.");
    EXPECT_FALSE(e.CmdRevert.enabled);
    e.CmdPick_Click(1);
    EXPECT_TRUE(e.CmdRevert.enabled) << "picking after New Design offers Revert";
    // The working choice is changed to 1 so that the 2 found after Revert must have come from the
    // snapshot.
    f.program.temp.TempCeilingDataType = 1;

    e.CmdRevert_Click();
    EXPECT_EQ(d.OfficeType, 3);
    EXPECT_EQ(d.TalkerLength, 120);
    EXPECT_EQ(d.DesignCost, 4321.0f);
    EXPECT_TRUE(d.TalkerOpen);
    EXPECT_EQ(d.CeilingMaker, "CEILCO");
    EXPECT_EQ(f.memory.CeilingDataChoice, 2);
    EXPECT_EQ(f.program.temp.TempOfficeType, 3);
    // ClientInfo is not held by the snapshot, so this shows that New Design did not clear it.
    EXPECT_EQ(d.ClientInfo(1), opened.ClientInfo(1));
}

TEST(OfficeCancel, AsksAndCancelKeepsTheWindowOpen) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    // The scripted answer has to be in place before the click, because the question is asked and
    // answered inside the handler.
    f.messages().answers = {MsgAnswer::Cancel};
    e.CmdCancel_Click();
    ASSERT_EQ(f.messages().shown.size(), 1u);
    EXPECT_EQ(f.messages().shown[0].text, "Ok to exit without saving changes?");
    EXPECT_EQ(f.messages().shown[0].title, "No Change");
    EXPECT_EQ(f.messages().shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_FALSE(e.closed);
}

// Leaving without saving must undo more than the working copy, because the record itself may have
// been written in the meantime. The snapshot puts type and step back to 0, and a design title
// makes no difference to that.
TEST(OfficeCancel, LeavingWithoutSavingRestoresTheSnapshotWithOrWithoutAFile) {
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "design file" : "no design file");
        EditorFixture f;
        if (withFile) f.program.design.DesignTitle = "OFFICE.DSG";
        OfficeEditor &e = f.openWithType(2);
        // A quick analysis commits the working copy to the record before it analyses.
        RestoreDesign(f.program);
        // This makes sure that the record really was changed, so the 0 after Unload proves a
        // restore.
        ASSERT_EQ(f.program.design.OfficeType, 2);
        f.messages().answers = {MsgAnswer::Ok};
        EXPECT_TRUE(e.Unload());
        EXPECT_TRUE(e.closed);
        EXPECT_EQ(f.program.design.OfficeType, 0);
        EXPECT_EQ(f.program.design.ModelingStep, 0);
    }
}

// A failed material check stops Done before anything is committed and shows the message in the
// note. ExitWithoutSaving stays true, which is what makes a later close ask its question and
// restore the snapshot.
TEST(OfficeDone, IncompleteMaterialsKeepTheWindowOpenAndTheCloseBoxStillAsks) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    e.CmdDone_Click();
    EXPECT_EQ(e.LabNote.text, "Ceiling manufacturer not chosen.");
    EXPECT_FALSE(e.closed);
    EXPECT_TRUE(e.ExitWithoutSaving);
    // The close box afterwards asks instead of committing an incomplete design.
    f.messages().answers = {MsgAnswer::Ok};
    EXPECT_TRUE(e.Unload());
    EXPECT_EQ(f.messages().count("Ok to exit without saving changes?", "No Change"), 1);
    EXPECT_EQ(f.program.design.OfficeType, 0);
    // Coming back to the Done button clears the old message, so the note does not show a complaint
    // that may be settled by then.
    e.CmdDone_GotFocus();
    EXPECT_EQ(e.LabNote.text, "");
}

// Done runs the checks, works out the costs, copies the working record into the design and sets
// the step to 2. Without a design file there is nowhere to save to, so it closes without a
// question.
TEST(OfficeDone, CommitsGeometryMaterialsCostsAndStepWithoutAFile) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(4);
    f.completeMaterials();
    e.set(e.HScrTalk, 110);
    e.CmdDone_Click();
    ASSERT_TRUE(e.closed);
    EXPECT_TRUE(f.messages().shown.empty()) << "no file: no question";
    const DesignRecord &d = f.program.design;
    EXPECT_EQ(d.ModelingStep, 2);
    EXPECT_EQ(d.OfficeType, 4);
    EXPECT_EQ(d.TalkerLength, 110);
    EXPECT_EQ(d.TalkerRearKind, 3);
    EXPECT_EQ(d.PanelMaker, "PANELCO");
    EXPECT_FLOAT_EQ(d.PanelCost, 30.0f);
    EXPECT_EQ(d.CarpetType, 2);
    // Open-plan: (panel + ceiling x multiplier + carpet) over the open area.
    const DefaultFactors &df = f.program.defaults;
    // The price is per square foot: the fixture's panel at 30, its ceiling at 1.5 times the
    // multiplier, and the carpet as opened. It is charged over an open area of 2000, and with no
    // closed area the design cost is the same sum.
    const float p = 30.0f + 1.5f * df.CeilingMultiplier + f.program.temp.TempCarpetCost;
    EXPECT_FLOAT_EQ(d.OpenAreaCost, p * 2000.0f);
    EXPECT_FLOAT_EQ(d.ClosedAreaCost, 0.0f);
    EXPECT_FLOAT_EQ(d.DesignCost, d.OpenAreaCost);
}

// The answer decides only about the file. With No the design is still committed in memory and
// stands at step 2, but nothing is written to disk.
TEST(OfficeDone, WithAFileAsksToSaveAndWritesIt) {
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        EditorFixture f;
        f.program.design.DesignPath = f.folder.file("OFFICE.DSG");
        f.program.design.DesignTitle = "OFFICE.DSG";
        OfficeEditor &e = f.openWithType(1);
        f.completeMaterials();
        f.messages().answers = {answer};
        e.CmdDone_Click();
        ASSERT_TRUE(e.closed);
        ASSERT_EQ(f.messages().shown.size(), 1u);
        EXPECT_EQ(f.messages().shown[0].text, "Save any changes to OFFICE.DSG?");
        EXPECT_EQ(f.messages().shown[0].title, "Save to File");
        EXPECT_EQ(f.messages().shown[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(f.folder.exists("OFFICE.DSG"), answer == MsgAnswer::Yes);
        EXPECT_EQ(f.program.design.ModelingStep, 2);
    }
}

TEST(OfficeDone, DesignCostIsAtLeastOneHundred) {
    EditorFixture f;
    // With one square foot and prices of 0.01 the computed cost is far below 100, so the lower
    // limit decides the result.
    f.program.design.OpenArea = 1;  // a tiny project
    OfficeEditor &e = f.openWithType(1);
    f.completeMaterials();
    f.program.temp.TempPanelCost = 0.01f;
    f.program.temp.TempCeilingCost = 0.01f;
    f.messages().defaultAnswer = MsgAnswer::No;  // keep the low panel cost
    e.CmdDone_Click();
    ASSERT_TRUE(e.closed);
    EXPECT_FLOAT_EQ(f.program.design.DesignCost, 100.0f);
}

// Results of later steps depend on the office type, so changing it needs its own question. Yes
// saves the new type and falls back to step 2. No closes and restores the opened design, type 3 at
// step 5. Cancel keeps the window open with nothing committed, so the record still has the type 0
// left by New Design.
TEST(OfficeDone, ChangedTypeOfALaterStepAsksBeforeSaving) {
    struct Case {
        MsgAnswer answer;
        bool closes, saved;
        Integer type, step;
    };
    const Case cases[] = {{MsgAnswer::Yes, true, true, 12, 2},
                          {MsgAnswer::No, true, false, 3, 5},
                          {MsgAnswer::Cancel, false, false, 0, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        EditorFixture f;
        DesignRecord &d = f.program.design;
        d.DesignPath = f.folder.file("LAW.DSG");
        d.DesignTitle = "LAW.DSG";
        d.OfficeType = 3;
        d.ModelingStep = 5;
        OfficeEditor &e = f.open();
        e.CmdNew_Click();
        // The step is set again after New Design, because the question is meant for a design that
        // has gone past this step.
        d.ModelingStep = 5;
        // Messages from before this point are dropped, so the counts below cover Done alone.
        f.messages().shown.clear();
        // The pick buttons show six types at a time. The sixth button on the second page stands
        // for type 12.
        e.CmdNext_Click();
        e.CmdPick_Click(6);  // type 12
        f.completeMaterials();
        f.messages().answers = {c.answer};
        e.CmdDone_Click();
        ASSERT_GE(f.messages().shown.size(), 1u);
        EXPECT_EQ(f.messages().shown[0].text,
                  "The office configuration of  LAW.DSG was changed.\nIf you save, you will have to redo all "
                  "later steps.  Save anyway?");
        EXPECT_EQ(f.messages().shown[0].title, "Save to file");
        EXPECT_EQ(f.messages().shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(f.messages().shown.size(), 1u) << "no second question";
        EXPECT_EQ(e.closed, c.closes);
        EXPECT_EQ(f.folder.exists("LAW.DSG"), c.saved);
        EXPECT_EQ(d.OfficeType, c.type);
        EXPECT_EQ(d.ModelingStep, c.step);
        if (c.saved) {
            // Reading the file back shows that the step and the hall wall were already up to date
            // when it was written, not only afterwards in memory.
            DesignRecord read;
            readDesignFile(f.folder.read("LAW.DSG"), read);
            EXPECT_EQ(read.ModelingStep, 2);
            EXPECT_EQ(read.OfficeType, 12);
            EXPECT_EQ(read.HallWallPosition, f.program.temp.TempHallWallPosition) << "hall wall saved with it";
            EXPECT_GT(read.HallWallPosition, 0);
        }
    }
}

// The cost question comes before the commit. Yes leads back to the material frame with the record
// untouched, still type 0; No accepts the price and lets Done finish. No design file is set, so
// this is the only message.
TEST(OfficeDone, LowPanelCostCanReopenTheMaterials) {
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        EditorFixture f;
        OfficeEditor &e = f.openWithType(1);
        f.completeMaterials();
        f.program.temp.TempPanelCost = 0.05f;
        f.messages().answers = {answer};
        e.CmdDone_Click();
        ASSERT_EQ(f.messages().shown.size(), 1u);
        EXPECT_EQ(f.messages().shown[0].title, "Furniture System");
        EXPECT_EQ(f.messages().shown[0].icon, MsgIcon::Exclamation);
        if (answer == MsgAnswer::Yes) {
            EXPECT_FALSE(e.closed);
            EXPECT_TRUE(e.FramMaterial.visible);
            EXPECT_EQ(f.program.design.OfficeType, 0) << "nothing committed";
        } else {
            EXPECT_TRUE(e.closed);
            EXPECT_EQ(f.program.design.OfficeType, 1);
        }
    }
}

// Open and closed areas are priced separately and added up. The open price is panel + ceiling +
// carpet, the closed one wall + ceiling + carpet, each times its area. The panel check applies
// only where there is an open part, and panelArea is then the floor of the open workstations
// alone.
TEST(OfficeAreaCosts, ClosedOfficesPriceTheirWallsOverTheirFloor) {
    DefaultFactors f;
    f.WallMultiplier = 2;
    f.CeilingMultiplier = 1.5f;
    f.ClearPanelPrice = 3;
    TempDesignRecord t;
    t.TempTalkerLength = 120, t.TempListenerLength = 96, t.TempTalkerWidth = 144;
    t.TempSuspendedCeiling = true, t.TempSuspendedHeight = 108, t.TempStructuralHeight = 144;
    for (int k = 1; k <= 7; ++k) t.TempPanelHeights(k) = 60, t.TempClearHeights(k) = 108;
    t.TempWallCost = 5, t.TempCeilingCost = 2, t.TempPanelCost = 10, t.TempCarpetCost = 1;
    t.TempOpenArea = 1000, t.TempClosedArea = 300;
    // The figures are c = 3, w = 10 and p = 10 + 3 + 1 = 14, so an open area of 1000 costs 14000.
    // The floors are 120 and 96 square feet.
    const float c = 2 * 1.5f, w = 5 * 2.0f, p = 10 + c + 1;
    const float aT = 120 * 144 / 144.0f, aL = 96 * 144 / 144.0f;
    struct Case {
        Integer type;
        float open, closed, area;
        bool check;
    };
    // PanelWidthQuantities: height x (width + length) / 72 of the closed office (types 10 to
    // 12); types 7 to 9 have no wall term.
    const float q10 = 108.0f * (144 + 120) / 72, q11 = 108.0f * (144 + 96) / 72;
    // The wall between the two offices is in both quantities, so its 216 is taken off once: 396 +
    // 360 - 216 = 540.
    const float q12 = q10 + q11 - 108.0f * 144 / 72;
    // The clear part is the 48 in between the panel at 60 and the clear top at 108. All seven
    // surfaces give 288 square feet, which at a price of 3 add 864 to the open cost.
    const float clear6 = (120 * 48 * 2 + 144 * 48 * 2 + 96 * 48 * 2 + 144 * 48) / 144.0f * 3;
    const Case cases[] = {
        {1, p * 1000, 0, aT + aL, true},
        {6, p * 1000 + clear6, 0, aT + aL, true},
        {7, p * 1000, (0 + c + 1) * 300, aL, true},
        {10, p * 1000, (q10 * w / aT + c + 1) * 300, aL, true},
        {11, p * 1000, (q11 * w / aL + c + 1) * 300, aT, true},
        {9, 0, (c + 1) * 300, 0, false},
        {12, 0, (q12 * w / (aT + aL) + c + 1) * 300, 0, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.type);
        t.TempOfficeType = k.type;
        DesignRecord g;
        RestoreDesign(t, g);
        const AreaCosts a = areaCosts(t, g, f);
        // The tolerance is a fraction of the expected value, so where 0 is expected the result
        // must be exactly 0.
        EXPECT_NEAR(a.openAreaCost, k.open, k.open * 1e-5);
        EXPECT_NEAR(a.closedAreaCost, k.closed, k.closed * 1e-5);
        EXPECT_NEAR(a.designCost, k.open + k.closed, (k.open + k.closed) * 1e-5);
        EXPECT_EQ(a.checkPanels, k.check);
        EXPECT_FLOAT_EQ(a.panelArea, k.area);
    }
    // Without a suspended ceiling the open price leaves the ceiling out.
    t.TempOfficeType = 1;
    t.TempSuspendedCeiling = false;
    DesignRecord g;
    RestoreDesign(t, g);
    // Only panel and carpet are left: 11 x 1000 = 11000 instead of 14000.
    EXPECT_FLOAT_EQ(areaCosts(t, g, f).openAreaCost, (10 + 1) * 1000.0f);
}

}  // namespace
}  // namespace calyx::test
