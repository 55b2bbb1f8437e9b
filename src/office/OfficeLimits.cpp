// The limits that keep the working copy's dimensions inside what the office type, the ceiling
// and the other dimensions allow.
#include "office/OfficeEditor.h"
#include "office/OfficeFormats.h"

namespace calyx {

void OfficeEditor::SetScrollMinMax() {
    // Sets both ends of a bar. The three ranges that depend on the working copy need it to be
    // loaded already.
    auto range = [this](ScrollBar &bar, int min, int max) {
        setMin(bar, min);
        setMax(bar, max);
    };
    range(HScrTalk, 48, 152);
    range(HScrList, 48, 148);
    range(HScrWid, 48, 184);
    range(HScrStruct, 112, 360);
    setMin(HScrCeil, 84);
    // Follows the structural height so that the ceiling stays at least 4 below it: 124 gives 120.
    // A change of that height calls for a new maximum.
    setMax(HScrCeil, temp.TempStructuralHeight - 4);
    range(HScrGapL, 0, 12);
    range(HScrTalkDoor, 4, temp.TempTalkerLength - 36);
    range(HScrListDoor, 4, temp.TempListenerLength - 36);
}

void OfficeEditor::SetPanelMin() {
    setMin(HScrPan, 1);
    setMin(HScrSepPan, 1);
    setMin(HScrSepPan2, 1);
    for (int i = 1; i <= 3; ++i) {
        setMin(HScrT(i), 1);
        setMin(HScrL(i), 1);
        // The clear side bars keep 0 as their minimum; their handler raises a 0 to 1.
        set(HScrT2(i), 1);
        set(HScrL2(i), 1);
    }
}

void OfficeEditor::SetPanelMax() {
    // The ceiling height bounds each panel. At 108, the furniture panels of types 1 to 5 may reach
    // 102, while type 6 panels may reach the full 108.
    const int C = temp.TempSuspendedHeight;
    switch (temp.TempOfficeType) {
    case 1: case 2: case 3: case 4: case 5: {
        for (int k = 1; k <= 7; ++k) SetPanelScrollMax(k, C - 6);
        SetAllPanelsMax(C - 6);
        const bool flags[8] = {true, true, true, true, true, true, true, true};
        SetPanScrolls(flags);
        break;
    }
    case 6: {
        for (int k = 1; k <= 7; ++k) {
            // Type 6 also has clear panels, which share the ceiling as their limit; SetClearMax
            // lowers any that stand higher.
            SetClearMax(k, C);
            SetPanelScrollMax(k, C);
        }
        const bool flags[8] = {true, true, true, true, true, true, true, true};
        SetPanScrolls(flags);
        break;
    }
    case 7: case 10: {
        // Panels 1 to 4 are the ones SetWallHeights treats as walls for these types, so they may
        // reach the ceiling; 5 to 7 stay 6 below it. Entry k of the flags belongs to panel k and
        // is false for the walls.
        for (int k = 1; k <= 7; ++k) SetPanelScrollMax(k, k <= 4 ? C : C - 6);
        const bool flags[8] = {true, false, false, false, false, true, true, true};
        SetPanScrolls(flags);
        break;
    }
    case 8: case 11: {
        // The mirror of the case above: 4 to 7 are walls, 1 to 3 are furniture panels.
        for (int k = 1; k <= 7; ++k) SetPanelScrollMax(k, k <= 3 ? C - 6 : C);
        const bool flags[8] = {true, true, true, true, false, false, false, false};
        SetPanScrolls(flags);
        break;
    }
    case 9: case 12: {
        for (int k = 1; k <= 7; ++k) SetPanelScrollMax(k, C);
        const bool flags[8] = {false, false, false, false, false, false, false, false};
        SetPanScrolls(flags);
        break;
    }
    default:
        break;
    }
}

void OfficeEditor::SetGapScroll() {
    const Integer t = temp.TempOfficeType;
    HScrGapL.enabled = t == 2 || t == 3 || t == 5;
}

void OfficeEditor::SetClearMax(int k, int max) {
    // The handlers stay as the caller had them: a limit set while the window fills its
    // controls must not let the handlers act on the values being filled.
    const bool handlers = HandlersOn;
    HandlersOn = false;
    if (k >= 1 && k <= 7) {
        ScrollBar &bar = clearBar(k);
        setMax(bar, max);
        // Only a panel above the new maximum is changed: with a maximum of 90, a height of 96
        // drops to 90 and one of 80 stays. Working copy, bar and label are lowered together so
        // they keep agreeing.
        if (max < temp.TempClearHeights(k)) {
            temp.TempClearHeights(k) = int16Checked(max);
            lowerBarTo(bar, max);
            clearLabel(k).text = formatNumber(max, "#0");
        }
    }
    // Gives back the earlier state instead of plain true, so a call made during filling does not
    // switch the handlers on too early.
    HandlersOn = handlers;
}

void OfficeEditor::ShowClearPanelHeights() {
    for (int i = 1; i <= 3; ++i) {
        DatT2(i).text = formatNumber(temp.TempClearHeights(i), "##0 In.");
        // Seven clear heights share one array: 1 to 3 for the T bars, 4 for the separating panel
        // and 5 to 7 for the L bars. Bar L 1 therefore shows height 5.
        DatL2(i).text = formatNumber(temp.TempClearHeights(i + 4), "##0 In.");
        set(HScrT2(i), temp.TempClearHeights(i));
        set(HScrL2(i), temp.TempClearHeights(i + 4));
    }
    set(HScrSepPan2, temp.TempClearHeights(4));
    DatSepPan2.text = formatNumber(temp.TempClearHeights(4), "#0 In.");
}

void OfficeEditor::SetWallHeights(int h) {
    // Converted once, before any panel is written, so a height that fails the check leaves the
    // panels as they were.
    const Integer height = int16Checked(h);
    auto side = [&](int first, int last) {
        for (int k = first; k <= last; ++k) temp.TempPanelHeights(k) = height;
    };
    switch (temp.TempOfficeType) {
    // Panel 4 lies between the two sides and becomes a wall in each of the types 7 to 12; types 1
    // to 6 keep their heights.
    case 7: case 10: side(1, 3), side(4, 4); break;
    case 8: case 11: side(5, 7), side(4, 4); break;
    case 9: case 12: side(1, 3), side(5, 7), side(4, 4); break;
    default: break;
    }
}

void OfficeEditor::LimitPanelsToCeiling() {
    const Integer C = temp.TempSuspendedHeight;
    const Integer type = temp.TempOfficeType;
    for (int k = 1; k <= 7; ++k) {
        Integer &h = temp.TempPanelHeights(k);
        // Types 1 to 5 drop a panel that is above the ceiling to 6 below it: with a ceiling of
        // 100, a height of 101 becomes 94. Type 6 brings it to 100 exactly. The other types are
        // not changed here.
        if (type >= 1 && type <= 5 && h > C) h = int16Checked(C - 6);
        if (type == 6 && h > C) h = C;
    }
}

void OfficeEditor::SetGrilleAvailability() {
    const Integer type = temp.TempOfficeType;
    const Integer C = temp.TempSuspendedHeight;
    if (!temp.TempSuspendedCeiling || (type >= 1 && type <= 5)) {
        ChkGrille.enabled = false;
        // The choice is saved before it is cleared; the other way round there would be nothing to
        // bring back.
        SavedGrilles = temp.TempGrilles;
        temp.TempGrilles = false;
    } else if (type == 6 && temp.TempClearHeights(4) != C) {
        ChkGrille.enabled = false;
        // Saves only a true value. A second run finds the flag already false and must not
        // overwrite the remembered choice with it.
        if (temp.TempGrilles) SavedGrilles = temp.TempGrilles;
        temp.TempGrilles = false;
    } else if (type >= 6 && type <= 12) {
        ChkGrille.enabled = true;
        // Grilles are possible again, so the remembered choice returns without the user ticking
        // the box once more.
        temp.TempGrilles = SavedGrilles;
    }
    showGrilleBox();
    draw().ShowGrilles(temp.TempGrilles);
}

}  // namespace calyx
