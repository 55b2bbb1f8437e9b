// Choosing the office type: the two sets of type pictures, their descriptions, the pick with
// its area tests and per-type defaults, the frame groups, the sketch and the dimension labels.
#include <algorithm>

#include "core/SurfaceSpectra.h"
#include "core/Utilities.h"
#include "office/OfficeEditor.h"
#include "office/OfficeFormats.h"

namespace calyx {

// Each of types 1 to 6 needs open area, so one test decides all six picks. The area is read from
// the design here, whereas CmdPick_Click tests the working copy.
void OfficeEditor::LoadOfficePictures1() {
    const bool open = program.design.OpenArea > 0;
    for (int i = 1; i <= 6; ++i) {
        CmdPick(i).enabled = open;
        PicWS(i).file = OfficeTypePicture(i);
    }
}

void OfficeEditor::LoadOfficePictures2() {
    const bool open = program.design.OpenArea > 0, closedArea = program.design.ClosedArea > 0;
    for (int i = 1; i <= 6; ++i) {
        const int type = i + 6;
        PicWS(i).file = OfficeTypePicture(type);
        // Buttons 3 and 6 stand for types 9 and 12, which need closed area alone; the other four
        // types of this set need both open and closed area.
        CmdPick(i).enabled = (type == 9 || type == 12) ? closedArea : open && closedArea;
    }
}

// Goes back to the pictures and flips the set. The sketch is cleared and the geometry frames and
// CmdMaterial are put away until CmdPick_Click brings them back for the new type.
void OfficeEditor::CmdNext_Click() {
    for (int i = 1; i <= 6; ++i) PicWS(i).visible = true;
    drawing.views.PicOffice.Cls();
    CmdMaterial.enabled = false;
    ShowGeometryFrames(false);
    FramInfo.visible = false;
    // The flip comes before the captions and the loading, since both follow the new PictureSet.
    // The six controls are reused: in set 2, button 1 is captioned 7.
    PictureSet = PictureSet == 1 ? 2 : 1;
    for (int i = 1; i <= 6; ++i) {
        CmdPick(i).visible = true;
        CmdPick(i).caption = std::to_string(PictureSet == 1 ? i : i + 6);
    }
    if (PictureSet == 1)
        LoadOfficePictures1();
    else
        LoadOfficePictures2();
}

void OfficeEditor::PicWS_Click(int i) {
    // Picture i of set 1 or 2 becomes the type number: picture 3 of set 2 gives 2 * 6 + 3 - 6 = 9.
    const int n = PictureSet * 6 + i - 6;
    const std::string &text = program.constants.OfficeDescription(n);
    const PictureBox &pic = PicWS(i);
    // Wide enough for some 50 characters a line; kept inside the window at the right.
    FramInfo.width = 4600;
    // With a width of 4600 the left edge goes no further than 7040, so a description opened from a
    // picture on the right is shifted left.
    FramInfo.left = std::min(pic.left, 11640 - FramInfo.width);
    FramInfo.top = pic.top + pic.height;
    // The division drops the last partial line, which the fixed 660 has to hold: 120 characters
    // give 2 * 160 + 660 = 980.
    FramInfo.height = static_cast<int>(text.size() / 50) * 160 + 660;
    FramInfo.caption = "Description of Office " + std::to_string(n);
    FramInfo.visible = true;
    LabInfo.text = text;
}

void OfficeEditor::FramInfo_Click() { FramInfo.visible = false; }

void OfficeEditor::ShowGeometryFrames(bool visible) {
    for (ControlBase *c : std::initializer_list<ControlBase *>{&FramOffice, &FramTalk, &FramList, &FramWall, &FramCeil,
                                                               &FramPan, &PicPlan, &PicVert, &LabTalkSide, &LabListSide})
        c->visible = visible;
}

void OfficeEditor::ShowPopupFrames(bool visible) {
    for (Frame *f : {&FramInfo, &FramMaterial, &FramLight, &FramDoor}) f->visible = visible;
}

// Makes the picked type the working copy's type. The area tests come first, then the defaults, and
// the drawing last, because the Show calls read the shelves, light, grilles and doors that
// SetOfficeTypeDefaults has just reset.
void OfficeEditor::CmdPick_Click(int i) {
    const DefaultFactors &f = program.defaults;
    // The defaults below write many bars and check boxes, so the handlers are held off meanwhile;
    // SetOfficeTypeDefaults turns them on again as its last step.
    HandlersOn = false;
    QuickCount = 0;
    const Integer type = static_cast<Integer>(PictureSet == 1 ? i : i + 6);
    temp.TempOfficeType = type;
    Messages &messages = *program.services.messages;
    // Types 7 and 8 meet both this condition and the next one, so they must have an open and a
    // closed area.
    if (type <= 8) {
        if (temp.TempOpenArea == 0) {
            messages.show("In order to choose an office with an open area, you must first enter the total open "
                          "area in Client ID.",
                          MsgButtons::Ok, MsgIcon::Critical, "Data Error");
            return;
        }
        setMax(HScrWid, 184);
    }
    if (type >= 7) {
        if (temp.TempClosedArea == 0) {
            messages.show("In order to choose an office with a closed office, you must first enter the total "
                          "closed area in Client ID.",
                          MsgButtons::Ok, MsgIcon::Critical, "Data Error");
            return;
        }
        // Type 12 has a hall wall beside the offices, so the hallway is taken from the widest
        // office: with a default hallway of 60 in the bar ends at 124 instead of 184.
        setMax(HScrWid, type == 12 ? 184 - f.DefaultHallWidth : 184);
    }
    CmdMaterial.visible = CmdMaterial.enabled = true;
    ShowGeometryFrames(true);
    FramInfo.visible = false;
    // Type 6 is the one with clear panels, so it gets CmdGoClear and does without the common
    // panel-height bar and its labels.
    CmdGoClear.visible = type == 6;
    LabPan.visible = HScrPan.visible = DatPan.visible = type != 6;

    SetOfficeTypeDefaults();
    PrepareSketch();
    GetPlanOrigins(type, temp.TempTalkerLength, origins);
    DrawOffice();
    draw().ShowBookShelves(temp.TempBookShelves);
    draw().ShowLightFixture(temp.TempLightFixture);
    draw().ShowGrilles(temp.TempGrilles);
    draw().ShowTalkerDoor(temp.TempTalkerDoor);
    draw().ShowListenerDoor(temp.TempListenerDoor);
    CmdNext.enabled = false;
    CmdNew.enabled = true;
    if (NewDesignStarted) CmdRevert.enabled = true;
    SavedGrilles = temp.TempGrilles;
}

// Works in three passes: everything is reset to one common state, then the record of
// officeTypeDefaults is laid over it, then bars and labels are filled from the result. Lengths,
// width and positions are not reset; they stay as the working copy has them.
void OfficeEditor::SetOfficeTypeDefaults() {
    const DefaultFactors &f = program.defaults;
    const Integer type = temp.TempOfficeType;
    // A suspended ceiling above what the lowest structure allows comes down before any limit
    // or height is taken from it, so walls and panel limits follow the ceiling they get.
    if (temp.TempSuspendedHeight > HScrStruct.min - 4) temp.TempSuspendedHeight = int16Checked(HScrStruct.min - 4);
    // Must be read after the lowering above: with a lowest structure of 100 in, a ceiling of 98
    // becomes 96, and the surfaces of suspended height below then get 96.
    const Integer S = temp.TempSuspendedHeight;

    // The previous type may have left these controls disabled or checked, so each starts again
    // from a known state. What the new type really allows is decided further down from its
    // defaults.
    FramWall.enabled = true;
    set(ChkWall(4), false);
    temp.TempStructureHigh = false;
    ChkCeil.enabled = true;
    set(ChkCeil, true);
    temp.TempSuspendedCeiling = true;
    LabCeilNote.visible = temp.TempSuspendedHeight > CeilingNoteHeight;
    for (int j = 1; j <= 3; ++j) {
        ChkWall(j).enabled = true;
        set(ChkWall(j), false);
        temp.TempWindowWalls(j) = false;
    }
    OfficeViews &v = drawing.views;
    ChkBook.enabled = true;
    set(ChkBook, false);
    temp.TempBookShelves = false;
    v.PicTalkBook->Visible = v.PicListBook->Visible = false;
    ChkLight.enabled = true;
    set(ChkLight, false);
    temp.TempLightFixture = false;
    v.PicLightPlan->Visible = v.PicLightVert->Visible = false;
    ChkGrille.enabled = true;
    set(ChkGrille, false);
    temp.TempGrilles = false;
    for (Picture *g : {v.PicTalkGrillePlan, v.PicTalkGrilleVert, v.PicListGrillePlan, v.PicListGrilleVert})
        g->Visible = false;

    temp.TempLeftSideGap = temp.TempRightSideGap = false;
    temp.TempLeftGapWidth = temp.TempRightGapWidth = 0;
    // The range is set before the value, so that 0 lies inside it whatever limits the bar had
    // before.
    setMin(HScrGapL, 0);
    setMax(HScrGapL, 12);
    // The bar shows the gap the type starts with.
    set(HScrGapL, 0);
    SetGapScroll();
    HScrGapL.enabled = false;
    DatGapL.text = formatNumber(temp.TempLeftGapWidth, "#0 In.");

    temp.TempTalkerDoor = temp.TempListenerDoor = 1;
    set(ChkDoor, false);
    ChkDoor.enabled = false;
    temp.TempHallWall = 0;
    set(ChkTalk, false);
    set(ChkList, false);
    temp.TempTalkerFacing = temp.TempListenerFacing = 1;
    FramPan2.visible = false;
    SetPanelMax();

    // A value outside 1 to 12 gives an empty record, which would leave the optional elements
    // disabled and the panel heights as they were.
    const OfficeTypeDefaults o = officeTypeDefaults(type);
    ChkBook.enabled = o.book;
    ChkCeil.enabled = o.ceiling;
    ChkLight.enabled = o.light;
    ChkGrille.enabled = o.grille;
    ChkDoor.enabled = o.door;
    FramWall.enabled = o.walls;
    HScrGapL.enabled = o.gap;
    SetPanScrolls(o.bars);
    temp.TempOfficeClass = o.officeClass;
    temp.TempTalkerOpen = o.talkerOpen;
    temp.TempListenerOpen = o.listenerOpen;
    temp.TempBoundingWalls = o.boundingWalls;
    temp.TempClearPanels = type == 6;
    temp.TempHallWall = type == 12 ? 1 : 0;
    // The kinds have talker right before talker rear, while the heights below have talker rear as
    // surface 2 and talker right as surface 3. An index of one list must not be used in the other.
    temp.TempTalkerLeftKind = o.kinds[0];
    temp.TempTalkerRightKind = o.kinds[1];
    temp.TempTalkerRearKind = o.kinds[2];
    temp.TempSeparatingKind = o.kinds[3];
    temp.TempListenerLeftKind = o.kinds[4];
    temp.TempListenerRightKind = o.kinds[5];
    temp.TempListenerRearKind = o.kinds[6];
    // With S at 96, an entry of -1 gives 96, an entry of 60 gives 60, and 0 leaves the height the
    // surface already had.
    for (int k = 1; k <= 7; ++k) {
        const int h = o.heights[k - 1];
        if (h == kHeightSuspended)
            temp.TempPanelHeights(k) = S;
        else if (h != kHeightKept)
            temp.TempPanelHeights(k) = static_cast<Integer>(h);
    }
    // Has to follow the loop above, because it replaces the heights of all seven surfaces: the
    // panel is 60 in, the clear height is S, and the limits of both bars are taken from S.
    if (type == 6) {
        for (int k = 1; k <= 7; ++k) {
            temp.TempClearHeights(k) = S;
            temp.TempPanelHeights(k) = 60;
            SetDefaultSurfaceData(program.constants, static_cast<Integer>(k), 60, temp.TempClearPanelTL,
                                  temp.TempClearPanelReflLoss);
            SetClearMax(k, S);
            SetPanelScrollMax(k, S);
        }
        ShowClearPanelHeights();
    }

    set(HScrStruct, f.DefaultStructuralHeight);
    // A structural height outside the bar's range is brought to the range the bar can show.
    temp.TempStructuralHeight = std::clamp(temp.TempStructuralHeight, HScrStruct.min, HScrStruct.max);
    fillBar(HScrCeil, temp.TempSuspendedHeight);
    fillBar(HScrTalk, temp.TempTalkerLength);
    fillBar(HScrList, temp.TempListenerLength);
    fillBar(HScrWid, temp.TempTalkerWidth);
    fillBar(HScrTalkDoor, temp.TempTalkerDoorDistance);
    fillBar(HScrListDoor, temp.TempListenerDoorDistance);
    ShowDimensions();
    // Last, so that none of the values filled in above is handled as a change made by the
    // designer.
    HandlersOn = true;
}

void OfficeEditor::PrepareSketch() {
    for (int i = 1; i <= 6; ++i) {
        CmdPick(i).visible = false;
        PicWS(i).visible = false;
    }
    // The position worked out by the drawing is stored for every type, but CreatePermVariables
    // commits it just for a design with a hall wall.
    temp.TempHallWallPosition = draw().PrepareSketch();
}

// Refreshes the labels from the working copy, so it has to run after the values are final. It
// changes no dimension itself.
void OfficeEditor::ShowDimensions() {
    const TempDesignRecord &t = temp;
    DatStruct.text = feetAndInches(t.TempStructuralHeight);
    DatCeil.text = feetAndInches(t.TempSuspendedHeight);
    // The plenum is what remains between structure and ceiling: 120 in over 96 in leaves 24 in.
    DatPlenum.text = plenumText(static_cast<long>(t.TempStructuralHeight) - t.TempSuspendedHeight);
    ShowPanelHeights();
    if (t.TempOfficeType == 6) ShowClearPanelHeights();
    if (t.TempOfficeType != 6 && HScrPan.enabled) {
        // One surface speaks for all panels on the common bar: talker left as a rule, listener
        // left for types 7 and 10.
        const int d = (t.TempOfficeType == 7 || t.TempOfficeType == 10) ? 5 : 1;
        // Showing the height on the bar does not apply it to the other panels.
        showOnBar(HScrPan, t.TempPanelHeights(d));
        DatPan.text = formatNumber(t.TempPanelHeights(d), "#0 In.");
    }
    DatGapL.text = formatNumber(t.TempLeftGapWidth, "#0 In.");
    DatTalkIn.text = formatNumber(t.TempTalkerLength, "### In.");
    DatTalkFt.text = feetAndInches(t.TempTalkerLength);
    DatListIn.text = formatNumber(t.TempListenerLength, "### In.");
    DatListFt.text = feetAndInches(t.TempListenerLength);
    DatWidIn.text = formatNumber(t.TempTalkerWidth, "### In.");
    DatWidFt.text = feetAndInches(t.TempTalkerWidth);
    DatTalkX.text = formatNumber(t.TempTalkerX, "### In.");
    DatTalkY.text = formatNumber(t.TempTalkerY, "### In.");
    DatListX.text = formatNumber(t.TempListenerX, "### In.");
    DatListY.text = formatNumber(t.TempListenerY, "### In.");
}

}  // namespace calyx
