// The element boxes (book shelves, suspended ceiling, light fixture, grilles, doors, windows,
// structure-high walls, standing persons), the door and light pop-up frames, the facings and
// the two panel frames; and SetCheckBoxes, which fills them when the window opens.
#include "metrics/MaterialSpectra.h"
#include "office/OfficeEditor.h"
#include "office/OfficeFormats.h"

namespace calyx {

// Stores the selection first, so the attached handler already finds it in the group;
// OptFloor_Click relies on this. An index of 0 or below moves the selection without running a
// handler.
void OfficeEditor::click(OptionGroup &group, int index) {
    group.selected = index;
    if (index > 0 && group.onClick) group.onClick(index);
}

void OfficeEditor::ChkBook_Click() {
    temp.TempBookShelves = ChkBook.checked;
    draw().ShowBookShelves(temp.TempBookShelves);
    DrawOffice();
}

// The panel bars and labels show the heights a limit set in the working copy.
void OfficeEditor::refreshPanelBars() {
    // Heights limited in the working copy reach the screen here, so call this after
    // LimitPanelsToCeiling. A height below 2 is labelled "0 In." by panelHeightText.
    for (int k = 1; k <= 7; ++k) {
        showOnBar(panelBar(k), temp.TempPanelHeights(k));
        panelLabel(k).text = panelHeightText(temp.TempPanelHeights(k));
    }
}

void OfficeEditor::ChkCeil_Click() {
    // HandlersOn is false while Activate fills the controls; acting on those changes would write
    // half-filled values back to the working copy.
    if (!HandlersOn) return;
    OfficeViews &v = drawing.views;
    if (!ChkCeil.checked) {
        // The flag must be cleared before SetGrilleAvailability runs: that method reads it, keeps
        // the grille choice in SavedGrilles and then turns the grilles off.
        temp.TempSuspendedCeiling = false;
        SetGrilleAvailability();
        draw().DrawSuspendedCeiling();
        HScrCeil.enabled = false;
        DatPlenum.visible = LabPlenum.visible = false;
        ChkLight.enabled = false;
        // The fixture's pictures are hidden but TempLightFixture keeps its value, so ticking the
        // ceiling again can show the same fixture.
        v.PicLightPlan->Visible = v.PicLightVert->Visible = false;
        return;
    }
    temp.TempSuspendedCeiling = true;
    HScrCeil.enabled = true;
    set(HScrCeil, temp.TempSuspendedHeight);
    // Panels may stand higher than the ceiling that has just come back. They are limited first and
    // the bars refreshed after, otherwise the bars would show the old heights.
    LimitPanelsToCeiling();
    refreshPanelBars();
    SetGrilleAvailability();
    DatStruct.text = feetAndInches(temp.TempStructuralHeight);
    DatCeil.text = feetAndInches(temp.TempSuspendedHeight);
    DatPlenum.visible = LabPlenum.visible = true;
    // The depth is the structural height less the ceiling height less 4. With 144 and 108 it is
    // 32, shown as "2 Ft. 8 In."; with the ceiling at its highest, structural height less 4, it is
    // 0 and reads "0 Ft.".
    DatPlenum.text = plenumText(static_cast<long>(temp.TempStructuralHeight) - temp.TempSuspendedHeight - 4);
    draw().DrawSuspendedCeiling();
    // Types 7 to 12 take no light fixture here, so the flag, the tick and the box are all turned
    // off. The flag has to be cleared before the last line, which draws the fixture from it.
    if (temp.TempOfficeType >= 7 && temp.TempOfficeType <= 12) {
        temp.TempLightFixture = false;
        set(ChkLight, false);
        ChkLight.enabled = false;
    } else {
        ChkLight.enabled = true;
    }
    if (temp.TempLightFixture) draw().ShowLightFixture(true);
}

void OfficeEditor::ChkLight_Click() {
    if (ChkLight.checked) {
        // Without a suspended ceiling the tick changes nothing in the working copy and opens no
        // pop-up.
        if (!temp.TempSuspendedCeiling) return;
        temp.TempLightFixture = true;
        // Type 0 means no fixture was picked yet; 1 stands in so that the loss below is worked out
        // for a real type.
        if (temp.TempLightType == 0) temp.TempLightType = 1;
        // The fixture's reflection loss has no working copy: it goes straight to the design.
        LightFixtureLoss(temp.TempLightType, program.design.LightReflLoss);
        FramLight.width = 1450;
        FramLight.height = 1000;
        // The pop-up sits directly above the ceiling frame: its top is the frame's top less its
        // own height. The height must therefore be set before the top.
        FramLight.left = FramCeil.left + 1000;
        FramLight.top = FramCeil.top - FramLight.height;
        FramLight.visible = true;
        return;
    }
    // TempLightType is left as it is, so ticking the box again starts from the type picked last.
    FramLight.visible = false;
    temp.TempLightFixture = false;
    drawing.views.PicLightPlan->Visible = drawing.views.PicLightVert->Visible = false;
}

void OfficeEditor::OptLIght_Click(int index) {
    temp.TempLightType = static_cast<Integer>(index);
    // The loss goes into the design at once, as in ChkLight_Click, so leaving the window without
    // saving depends on RecoverFile to take it back.
    LightFixtureLoss(temp.TempLightType, program.design.LightReflLoss);
    draw().ShowLightFixture(temp.TempLightFixture);
    FramLight.visible = false;
}

void OfficeEditor::OptLIght_LostFocus() { FramLight.visible = false; }

void OfficeEditor::ChkGrille_Click() {
    if (!HandlersOn) return;
    if (ChkGrille.checked) {
        // A tick counts only under a suspended ceiling; without one the flag keeps its value.
        if (temp.TempSuspendedCeiling) temp.TempGrilles = true;
    } else {
        temp.TempGrilles = false;
    }
    // SavedGrilles follows each click by the user, because SetGrilleAvailability brings that
    // choice back when grilles become possible again.
    SavedGrilles = temp.TempGrilles;
    showGrilleBox();
    draw().ShowGrilles(temp.TempGrilles);
}

void OfficeEditor::ChkDoor_Click() {
    if (!HandlersOn) return;
    if (!ChkDoor.checked) {
        FramDoor.visible = false;
        // Unticking by the user sets both doors back to type 1. The two pop-up buttons also untick
        // the box, but with HandlersOn false, so they do not get here.
        temp.TempTalkerDoor = temp.TempListenerDoor = 1;
        DrawOffice();
        return;
    }
    const DefaultFactors &f = program.defaults;
    // Only zeros are replaced, so a door or distance chosen earlier comes back unchanged when the
    // pop-up opens again.
    if (temp.TempTalkerDoor == 0) temp.TempTalkerDoor = 1;
    if (temp.TempListenerDoor == 0) temp.TempListenerDoor = 1;
    if (temp.TempTalkerDoorDistance == 0) temp.TempTalkerDoorDistance = f.DefaultTalkerDoorDistance;
    if (temp.TempListenerDoorDistance == 0) temp.TempListenerDoorDistance = f.DefaultListenerDoorDistance;
    select(OptTDoor, temp.TempTalkerDoor);
    select(OptLDoor, temp.TempListenerDoor);
    set(HScrTalkDoor, temp.TempTalkerDoorDistance);
    set(HScrListDoor, temp.TempListenerDoorDistance);
    FramDoor.width = 3552;
    FramDoor.height = 2712;
    FramDoor.left = FramWall.left;
    FramDoor.top = FramWall.top - FramDoor.height;
    FramDoor.visible = true;
    // Enables or disables one side of the pop-up as a whole. A disabled side shows an empty
    // distance, but its bar value and the working copy keep theirs.
    auto doorFrame = [](Frame &frame, OptionGroup &options, ScrollBar &bar, TextLabel &label, bool enabled,
                        Integer distance) {
        frame.enabled = options.enabled = bar.enabled = enabled;
        label.text = enabled ? doorFeetAndInches(distance) : std::string();
    };
    // Types 7 and 10 offer the talker's door, 8 and 11 the listener's, 9 and 12 both.
    // SetWallHeights groups the types the same way, so a new type has to be added in both places.
    // SetCheckBoxes enables the door box for 7 to 12 alone, which is why the default does nothing.
    switch (temp.TempOfficeType) {
    case 7: case 10:
        doorFrame(FramTDoor, OptTDoor, HScrTalkDoor, DatTalkDoor, true, temp.TempTalkerDoorDistance);
        doorFrame(FramLDoor, OptLDoor, HScrListDoor, DatListDoor, false, 0);
        break;
    case 8: case 11:
        doorFrame(FramTDoor, OptTDoor, HScrTalkDoor, DatTalkDoor, false, 0);
        doorFrame(FramLDoor, OptLDoor, HScrListDoor, DatListDoor, true, temp.TempListenerDoorDistance);
        break;
    case 9: case 12:
        doorFrame(FramTDoor, OptTDoor, HScrTalkDoor, DatTalkDoor, true, temp.TempTalkerDoorDistance);
        doorFrame(FramLDoor, OptLDoor, HScrListDoor, DatListDoor, true, temp.TempListenerDoorDistance);
        break;
    default:
        break;
    }
    // The focus is put on the button that closes the pop-up without redrawing the doors.
    focusRequest = CmdDoorPosNo.name;
}

// The pick is stored at once but not drawn; CmdDoorPos_Click does the drawing for both doors.
void OfficeEditor::OptTDoor_Click(int index) { temp.TempTalkerDoor = static_cast<Integer>(index); }

void OfficeEditor::OptLDoor_Click(int index) { temp.TempListenerDoor = static_cast<Integer>(index); }

void OfficeEditor::CmdDoorPos_Click() {
    GetPlanOrigins(temp.TempOfficeType, temp.TempTalkerLength, origins);
    // The sketch distance is three quarters of the stored one: 48 becomes 36. Both are set before
    // the doors are drawn, since the sketch takes its distances from the drawing and not from the
    // working copy.
    drawing.SketchTalkerDoorDistance = 0.75f * static_cast<Single>(temp.TempTalkerDoorDistance);
    drawing.SketchListenerDoorDistance = 0.75f * static_cast<Single>(temp.TempListenerDoorDistance);
    draw().ShowTalkerDoor(temp.TempTalkerDoor);
    draw().ShowListenerDoor(temp.TempListenerDoor);
    FramDoor.visible = false;
    DrawOffice();
    // The box is only a trigger: unchecking it here must not reset the doors just set.
    HandlersOn = false;
    set(ChkDoor, false);
    HandlersOn = true;
}

void OfficeEditor::CmdDoorPosNo_Click() {
    FramDoor.visible = false;
    // With the handlers on, unticking would run the branch of ChkDoor_Click that sets both doors
    // to 1.
    HandlersOn = false;
    set(ChkDoor, false);
    HandlersOn = true;
}

void OfficeEditor::ChkWall_Click(int index) {
    // Boxes 1 to 3 stand for the window walls of the same index; box 4 is the structure-high
    // choice and has its own flag.
    if (index <= 3) {
        temp.TempWindowWalls(index) = ChkWall(index).checked;
    } else if (ChkWall(4).checked) {
        temp.TempStructureHigh = true;
        ChkGrille.enabled = false;
    } else {
        temp.TempStructureHigh = false;
    }
    DrawOffice();
}

void OfficeEditor::ChkTalk_Click() {
    const DefaultFactors &f = program.defaults;
    // The height is one of two defaults, and SetCheckBoxes later derives the tick by comparing it
    // with the standing one. A third height would show as unticked.
    temp.TempTalkerHeight = ChkTalk.checked ? f.DefaultStandingHeight : f.DefaultSittingHeight;
    // The picture moves with the height: at 48 its top is set to 54.
    drawing.views.PicTalkVert->Top = temp.TempTalkerHeight + 6;
}

void OfficeEditor::ChkList_Click() {
    const DefaultFactors &f = program.defaults;
    temp.TempListenerHeight = ChkList.checked ? f.DefaultStandingHeight : f.DefaultSittingHeight;
    drawing.views.PicListVert->Top = temp.TempListenerHeight + 6;
}

void OfficeEditor::CmdTalkRotate_Click() {
    temp.TempTalkerFacing = static_cast<Integer>(temp.TempTalkerFacing + 1);
    // Facings run from 1 to 8 and wrap, so the step after 8 gives 9 and then 1.
    if (temp.TempTalkerFacing > 8) temp.TempTalkerFacing = 1;
    draw().SetTalkerFace();
}

void OfficeEditor::CmdListRotate_Click() {
    temp.TempListenerFacing = static_cast<Integer>(temp.TempListenerFacing + 1);
    if (temp.TempListenerFacing > 8) temp.TempListenerFacing = 1;
    draw().SetListenerFace();
}

void OfficeEditor::CmdGoClear_Click() {
    FramPan.visible = false;
    // The frame is placed before it is made visible, so it does not appear at an old position
    // first.
    FramPan2.top = 45;
    FramPan2.left = 7620;
    FramPan2.visible = true;
}

void OfficeEditor::CmdGoFurniture_Click() {
    FramPan2.visible = false;
    FramPan.visible = true;
}

// ---- filling the boxes when the window opens ----------------------------------------------------

void OfficeEditor::setChk(CheckBox &box, bool flag) {
    // A disabled box is shown unticked whatever the flag says. It is enabled just for the change
    // and disabled again, so callers must set the enabled state before they call this.
    if (box.enabled) {
        set(box, flag);
    } else {
        box.enabled = true;
        set(box, false);
        box.enabled = false;
    }
}

void OfficeEditor::SetChkBook() { setChk(ChkBook, temp.TempBookShelves); }
void OfficeEditor::SetChkCeil() { setChk(ChkCeil, temp.TempSuspendedCeiling); }
void OfficeEditor::SetChkGrille() { setChk(ChkGrille, temp.TempGrilles); }

void OfficeEditor::SetChkLight() {
    setChk(ChkLight, temp.TempLightFixture);
    // The option follows the type held in the design, not the working copy. A type outside 1 to 3
    // selects nothing and leaves the group as it was.
    const Integer type = program.design.LightType;
    if (type >= 1 && type <= 3) select(OptLIght, type);
}

void OfficeEditor::SetChkDoor() {
    set(ChkDoor, false);
    // A door of 0 means none was chosen and leaves the options alone; Activate has already turned
    // such zeros into 1 in the working copy.
    if (temp.TempTalkerDoor > 0) select(OptTDoor, temp.TempTalkerDoor);
    if (temp.TempListenerDoor > 0) select(OptLDoor, temp.TempListenerDoor);
    // The limits follow the current lengths and are set before the bars are filled: a length of
    // 120 gives a highest door distance of 84.
    setMax(HScrTalkDoor, temp.TempTalkerLength - 36);
    setMax(HScrListDoor, temp.TempListenerLength - 36);
    fillBar(HScrTalkDoor, temp.TempTalkerDoorDistance);
    fillBar(HScrListDoor, temp.TempListenerDoorDistance);
}

void OfficeEditor::SetChkWall() {
    for (int i = 1; i <= 3; ++i) setChk(ChkWall(i), temp.TempWindowWalls(i));
    setChk(ChkWall(4), temp.TempStructureHigh);
}

void OfficeEditor::SetCheckBoxes() {
    const Integer type = temp.TempOfficeType;
    const DefaultFactors &f = program.defaults;

    HScrGapL.enabled = true;
    // The same three types as in SetGapScroll have a left gap; for the others the bar shows 0 and
    // is locked, while the working copy keeps its width.
    if (type == 2 || type == 3 || type == 5) {
        fillBar(HScrGapL, temp.TempLeftGapWidth);
    } else {
        set(HScrGapL, 0);
        HScrGapL.enabled = false;
    }

    HScrStruct.enabled = true;
    setMin(HScrStruct, 112);
    fillBar(HScrStruct, temp.TempStructuralHeight);
    HScrCeil.enabled = true;
    // The ceiling stays at least 4 below the structure, so a structural height of 120 gives a
    // maximum of 116.
    setMax(HScrCeil, temp.TempStructuralHeight - 4);
    fillBar(HScrCeil, temp.TempSuspendedHeight);
    fillBar(HScrTalk, temp.TempTalkerLength);
    fillBar(HScrList, temp.TempListenerLength);
    fillBar(HScrWid, temp.TempTalkerWidth);

    set(ChkTalk, temp.TempTalkerHeight == f.DefaultStandingHeight);
    set(ChkList, temp.TempListenerHeight == f.DefaultStandingHeight);

    // From here each box gets its enabled state first, because setChk reads it to decide whether
    // the flag may show.
    const bool open = type >= 1 && type <= 5;
    ChkBook.enabled = open;
    SetChkBook();
    // The box is enabled for the filling so that the real ceiling flag shows in every type.
    // Afterwards it stays open to the user for type 1 only; the other types show a tick they
    // cannot change.
    ChkCeil.enabled = true;
    SetChkCeil();
    ChkCeil.enabled = type == 1;
    ChkLight.enabled = open;
    SetChkLight();
    ChkGrille.enabled = type >= 6 && type <= 12;
    SetChkGrille();
    ChkDoor.enabled = type >= 7 && type <= 12;
    SetChkDoor();
    FramWall.enabled = true;
    // Which walls can have windows depends on the type: type 3 offers boxes 1 and 2, type 5 offers
    // 1, 2 and 3, and type 12 none of the three.
    const bool left = type == 3 || type == 4 || type == 5 || type == 11;
    const bool far = type == 2 || type == 3 || type == 5 || type == 10 || type == 11;
    ChkWall(1).enabled = left;
    ChkWall(2).enabled = far;
    ChkWall(3).enabled = type == 5;
    ChkWall(4).enabled = type != 1 && type != 6;
    SetChkWall();
    // Types 1 and 6 have all four wall boxes disabled, so the whole frame is closed, but only
    // after the boxes have been filled.
    if (type == 1 || type == 6) FramWall.enabled = false;

    set(HScrTalkDoor, temp.TempTalkerDoorDistance);
    set(HScrListDoor, temp.TempListenerDoorDistance);
    setMax(HScrTalkDoor, temp.TempTalkerLength - 36);
    setMax(HScrListDoor, temp.TempListenerLength - 36);
}

}  // namespace calyx
