// The dimension and height bars: each writes its value into the working copy, shows it,
// re-applies the limits that depend on it and redraws the office.
#include "core/SurfaceSpectra.h"
#include "office/OfficeEditor.h"
#include "office/OfficeFormats.h"

namespace calyx {

// A shorter office can leave a door beyond its end: the door comes back to the farthest
// place the bar allows.
void OfficeEditor::keepDoorInOffice(ScrollBar &bar, Integer &distance, TextLabel &label) {
    // Works from the limit the bar holds now, so setMax has to run on that bar before this call. A
    // distance equal to the limit stays, and a longer office never moves the door.
    if (distance <= bar.max) return;
    distance = bar.max;
    label.text = doorFeetAndInches(distance);
}

// While HandlersOn is false, a change of the bar leaves the working copy, labels and drawing as
// they were. Otherwise the new length sets the range of both the door and the talker position: at
// 120 in the door bar ends at 84, so a door stored at 100 moves to 84, and the X control runs from
// 12 to 108.
void OfficeEditor::HScrTalk_Change() {
    if (!HandlersOn) return;
    const Integer v = HScrTalk.value;
    temp.TempTalkerLength = v;
    DatTalkIn.text = formatNumber(v, "### In.");
    DatTalkFt.text = feetAndInches(v);
    drawing.SketchTalkerLength = 0.75f * static_cast<Single>(v);
    setMax(HScrTalkDoor, v - 36);
    keepDoorInOffice(HScrTalkDoor, temp.TempTalkerDoorDistance, DatTalkDoor);
    LimitPositions(temp);
    // Read after LimitPositions, so the label shows the position as the limits left it.
    DatTalkX.text = formatNumber(temp.TempTalkerX, "##0 In.");
    UpDownTalkX.min = 12;
    UpDownTalkX.max = int16Checked(v - 12);
    DrawOffice();
}

void OfficeEditor::HScrList_Change() {
    if (!HandlersOn) return;
    const Integer v = HScrList.value;
    temp.TempListenerLength = v;
    DatListIn.text = formatNumber(v, "### In.");
    DatListFt.text = feetAndInches(v);
    LimitPositions(temp);
    DatListX.text = formatNumber(temp.TempListenerX, "##0 In.");
    drawing.SketchListenerLength = 0.75f * static_cast<Single>(v);
    // The bar gets its new limit first because keepDoorInOffice compares the stored distance with
    // bar.max.
    setMax(HScrListDoor, v - 36);
    keepDoorInOffice(HScrListDoor, temp.TempListenerDoorDistance, DatListDoor);
    UpDownListX.min = 12;
    UpDownListX.max = int16Checked(v - 12);
    DrawOffice();
}

// One width serves both offices, so this handler sets the Y range of talker and listener alike and
// also moves the hall wall, which is derived from the width and the default hall width.
void OfficeEditor::HScrWid_Change() {
    if (!HandlersOn) return;
    const Integer v = HScrWid.value;
    temp.TempTalkerWidth = v;
    DatWidIn.text = formatNumber(v, "### In.");
    DatWidFt.text = feetAndInches(v);
    drawing.SketchWidth = 0.75f * static_cast<Single>(v);
    temp.TempHallWallPosition = hallWallPosition(v, program.defaults.DefaultHallWidth);
    drawing.SketchHallWall = 0.75f * static_cast<Single>(temp.TempHallWallPosition);
    for (UpDown *u : {&UpDownTalkY, &UpDownListY}) {
        u->min = 12;
        u->max = int16Checked(v - 12);
    }
    GetPlanOrigins(temp.TempOfficeType, temp.TempTalkerLength, origins);
    LimitPositions(temp);
    DatTalkY.text = formatNumber(temp.TempTalkerY, "##0 In.");
    DatListY.text = formatNumber(temp.TempListenerY, "##0 In.");
    // Fixture and grilles keep the same 12 in margin from the far side: at a width of 120, a Y of
    // 115 becomes 108. They are only pulled in when present, and a wider office does not move them
    // back.
    const Integer across = int16Checked(v - 12);
    if (temp.TempLightFixture && temp.TempLightY > across) temp.TempLightY = across;
    if (temp.TempGrilles) {
        if (temp.TempTalkerGrilleY > across) temp.TempTalkerGrilleY = across;
        if (temp.TempListenerGrilleY > across) temp.TempListenerGrilleY = across;
    }
    DrawOffice();
}

void OfficeEditor::HScrStruct_Change() {
    if (!HandlersOn) return;
    temp.TempStructuralHeight = HScrStruct.value;
    DatStruct.text = feetAndInches(temp.TempStructuralHeight);
    if (temp.TempSuspendedCeiling) {
        // The suspended ceiling stays at least 2 in below the structure, and the same 2 in come
        // off the plenum. With the structure at 108, a ceiling at 107 drops to 106 and the plenum
        // is 108 - 106 - 2 = 0; a ceiling at 96 stays and leaves 10.
        const int max = temp.TempStructuralHeight - 2;
        if (max < temp.TempSuspendedHeight) {
            temp.TempSuspendedHeight = int16Checked(max);
            lowerBarTo(HScrCeil, max);
            draw().DrawSuspendedCeiling();
        } else {
            setMax(HScrCeil, max);
        }
        DatPlenum.text =
            plenumTextAfterStructure(static_cast<long>(temp.TempStructuralHeight) - temp.TempSuspendedHeight - 2);
    }
    draw().DrawStructuralCeiling();
    DrawOffice();
}

void OfficeEditor::HScrCeil_Change() {
    if (!HandlersOn) return;
    const Integer value = HScrCeil.value;
    // A bar value at or above the structural height is not taken over; everything below then works
    // from the height already stored, which is why C is read back from temp.
    if (value < temp.TempStructuralHeight) temp.TempSuspendedHeight = value;
    const Integer C = temp.TempSuspendedHeight;
    DatCeil.text = feetAndInches(C);
    LabCeilNote.visible = C >= CeilingNoteHeight;
    // Panels limited by m stop 6 in under a suspended ceiling, so 96 gives 90; without one the
    // limit is a fixed 102. Panels limited by C may reach the ceiling height itself, and the
    // office type decides which panels get which limit.
    const int m = temp.TempSuspendedCeiling ? C - 6 : 102;
    switch (temp.TempOfficeType) {
    case 1: case 2: case 3: case 4: case 5:
        for (int k = 1; k <= 7; ++k) SetPanelScrollMax(k, m);
        SetAllPanelsMax(m);
        break;
    case 6:
        for (int k = 1; k <= 7; ++k) {
            SetClearMax(k, C);
            SetPanelScrollMax(k, C);
        }
        break;
    case 7: case 10:
        for (int k = 1; k <= 7; ++k) SetPanelScrollMax(k, k <= 4 ? C : m);
        break;
    case 8: case 11:
        for (int k = 1; k <= 7; ++k) SetPanelScrollMax(k, k <= 3 ? m : C);
        break;
    case 9: case 12:
        for (int k = 1; k <= 7; ++k) SetPanelScrollMax(k, C);
        break;
    default:
        break;
    }
    SetWallHeights(C);
    ShowDimensions();
    DrawOffice();
}

void OfficeEditor::HScrGapL_Change() {
    // The gap follows its bar even while the window fills its controls.
    temp.TempLeftGapWidth = HScrGapL.value;
    DatGapL.text = formatNumber(temp.TempLeftGapWidth, "#0 In.");
    drawing.SketchGap = 0.75f * static_cast<Single>(temp.TempLeftGapWidth);
    DrawOffice();
}

void OfficeEditor::HScrTalkDoor_Change() {
    if (!HandlersOn) return;
    temp.TempTalkerDoorDistance = HScrTalkDoor.value;
    DatTalkDoor.text = doorFeetAndInches(temp.TempTalkerDoorDistance);
}

void OfficeEditor::HScrListDoor_Change() {
    if (!HandlersOn) return;
    temp.TempListenerDoorDistance = HScrListDoor.value;
    DatListDoor.text = doorFeetAndInches(temp.TempListenerDoorDistance);
}

// The common bar writes one height to a group of panels that depends on the office type, and
// ShowPanelHeights then copies the stored heights to the single bars. Panel 4 is in none of the
// groups; types 6, 9 and 12 change no height here.
void OfficeEditor::HScrPan_Change() {
    if (!HandlersOn) return;
    const Integer v = HScrPan.value;
    DatPan.text = formatNumber(v, "##0 In.");
    switch (temp.TempOfficeType) {
    case 1: case 2: case 3: case 4: case 5:
        for (int k : {1, 2, 3, 5, 6, 7}) temp.TempPanelHeights(k) = v;
        draw().ShowBookShelves(temp.TempBookShelves);
        break;
    case 7: case 10:
        for (int k : {5, 6, 7}) temp.TempPanelHeights(k) = v;
        break;
    case 8: case 11:
        for (int k : {1, 2, 3}) temp.TempPanelHeights(k) = v;
        break;
    default:
        break;
    }
    ShowPanelHeights();
    DrawOffice();
}

void OfficeEditor::furniturePanelChange(int k) {
    if (!HandlersOn) return;
    ScrollBar &bar = panelBar(k);
    Integer v = bar.value;
    // Only type 6 pairs each furniture panel with a clear one. If the clear panel is at 60 under a
    // higher ceiling, a request for 58 becomes 54; at 6 or less the furniture panel falls to 1. A
    // clear panel that reaches the ceiling sets no limit.
    if (temp.TempOfficeType == 6) {
        const Integer c = temp.TempClearHeights(k);
        if (c < temp.TempSuspendedHeight) {
            // The furniture panel stays at least 6 in below the top of its clear panel.
            if (c <= 6)
                v = 1;
            else if (v > c - 6)
                v = int16Checked(c - 6);
        }
        set(bar, v);
        // Read back so that the stored height and the surface data match what the bar really
        // holds.
        v = bar.value;
        SetDefaultSurfaceData(program.constants, static_cast<Integer>(k), c == temp.TempSuspendedHeight ? v : Integer{10},
                              temp.TempClearPanelTL, temp.TempClearPanelReflLoss);
    }
    temp.TempPanelHeights(k) = v;
    SetGrilleAvailability();
    panelLabel(k).text = panelHeightText(v);
    DrawOffice();
}

// The counterpart of furniturePanelChange: here the furniture height p is fixed and the clear
// panel gives way. With the ceiling at 96 and p at 60, a request for 62 becomes 66; with p at 90
// or more the result is 96. A furniture panel at 1 or less sets no lower limit.
void OfficeEditor::clearPanelChange(int k) {
    if (!HandlersOn) return;
    ScrollBar &bar = clearBar(k);
    Integer e = bar.value;
    const Integer p = temp.TempPanelHeights(k), C = temp.TempSuspendedHeight;
    if (p < C - 6) {
        // A clear panel tops its furniture panel by at least 6 in.
        if (p > 1 && e < p + 6) e = int16Checked(p + 6);
    } else {
        // Within 6 in of the ceiling the clear panel goes up to it.
        e = C;
    }
    if (e < 1) e = 1;
    set(bar, e);
    e = bar.value;
    SetDefaultSurfaceData(program.constants, static_cast<Integer>(k), e == C ? p : Integer{10}, temp.TempClearPanelTL,
                          temp.TempClearPanelReflLoss);
    // Stored before the grille check and the redraw, since neither is handed the new height.
    temp.TempClearHeights(k) = e;
    SetGrilleAvailability();
    clearLabel(k).text = panelHeightText(e);
    DrawOffice();
}

void OfficeEditor::ShowPanelHeights() {
    // A bar set while it is disabled runs its handler all the same.
    for (int i = 1; i <= 3; ++i) {
        DatT(i).text = formatNumber(temp.TempPanelHeights(i), "##0 In.");
        set(HScrT(i), temp.TempPanelHeights(i));
        // Panels 5 to 7 sit on the L bars 1 to 3, hence the offset of 4; panel 4 has its own bar.
        DatL(i).text = formatNumber(temp.TempPanelHeights(i + 4), "##0 In.");
        set(HScrL(i), temp.TempPanelHeights(i + 4));
    }
    set(HScrSepPan, temp.TempPanelHeights(4));
    DatSepPan.text = formatNumber(temp.TempPanelHeights(4), "#0 In.");
    if (temp.TempOfficeType <= 5) {
        // Showing the height on the bar does not apply it to the other panels.
        showOnBar(HScrPan, temp.TempPanelHeights(1));
        DatPan.text = temp.TempPanelHeights(1) > 1 ? formatNumber(temp.TempPanelHeights(1), "#0") : std::string("0");
    }
}

// Entry 0 is the common bar and entries 1 to 7 are the panels of the same number.
void OfficeEditor::SetPanScrolls(const bool (&flags)[8]) {
    HScrPan.enabled = flags[0];
    for (int k = 1; k <= 7; ++k) panelBar(k).enabled = flags[k];
}

// The stored height, not the bar's value, decides. A panel at 90 with a new limit of 84 is cut to
// 84 in the working copy, bar and label; one at or below the limit keeps its height and only its
// range changes. Numbers outside 1 to 7 are ignored.
void OfficeEditor::SetPanelScrollMax(int k, int max) {
    if (k < 1 || k > 7) return;
    ScrollBar &bar = panelBar(k);
    if (max < temp.TempPanelHeights(k)) {
        temp.TempPanelHeights(k) = int16Checked(max);
        lowerBarTo(bar, max);
        panelLabel(k).text = formatNumber(max, "#0");
    } else {
        setMax(bar, max);
    }
}

// Does for the common bar what SetPanelScrollMax does for a single one, judging by panel 1 alone.
// The heights of the other panels are not touched here.
void OfficeEditor::SetAllPanelsMax(int max) {
    if (max < temp.TempPanelHeights(1)) {
        temp.TempPanelHeights(1) = int16Checked(max);
        lowerBarTo(HScrPan, max);
        DatPan.text = formatNumber(max, "#0");
    } else {
        setMax(HScrPan, max);
    }
}

}  // namespace calyx
