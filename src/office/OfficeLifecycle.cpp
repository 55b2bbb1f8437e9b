// How the office window opens, starts a new design, reverts, and closes: the working copy,
// the snapshot, the area costs and the commit.
#include <algorithm>

#include "core/DesignFile.h"
#include "core/Reset.h"
#include "core/Utilities.h"
#include "office/OfficeEditor.h"
#include "office/OfficeFormats.h"

namespace calyx {

void OfficeEditor::Load() {
    // With the flag false, the first Activate takes the snapshot that Revert and a close without
    // saving go back to.
    NewDesignStarted = false;
    SavedGrilles = false;
}

// The ceiling data choice is kept beside the design record, so both are stored and recovered
// together; taking back one alone could leave a ceiling read with the wrong table.
void OfficeEditor::StoreFile() { calyx::StoreFile(program.design, memory.CeilingDataChoice, memory.snapshot); }

void OfficeEditor::RecoverFile() { calyx::RecoverFile(memory.snapshot, program.design, memory.CeilingDataChoice); }

void OfficeEditor::Activate() {
    DesignRecord &d = program.design;
    const DefaultFactors &f = program.defaults;
    CmdDone.enabled = false;
    Caption = "OFFICE DESIGN FOR " + d.ClientInfo(1) + "  Current File: " +
              (d.DesignTitle.empty() ? std::string("NONE") : d.DesignTitle);
    // After CmdNew_Click this is skipped on purpose: the snapshot must still hold the design from
    // before the reset, or Revert would bring back an empty one.
    if (!NewDesignStarted) {
        StoreFile();
        CmdRevert.enabled = false;
    }
    activateQuick();
    BackupDesign(program);
    // The working copy has to be filled before the scroll limits below, which read its lengths and
    // heights.
    CreateTempVariables(d, f, temp);
    CreateTempMaterials(d, f, program.constants, memory.CeilingDataChoice, temp);
    temp.TempOpenArea = d.OpenArea;
    temp.TempClosedArea = d.ClosedArea;
    // The handlers stay off while the controls are filled and come back on at the very end, once
    // the working copy and the controls agree.
    HandlersOn = false;
    // Closing counts as leaving without saving until CmdDone_Click clears this.
    ExitWithoutSaving = true;
    FramQuick.visible = false;
    CmdGoClear.visible = false;
    ListQuick.items.clear();
    ListQuick.index = -1;

    OfficeDrawing &dr = draw();
    dr.SetSketchConstants();
    activateGraphs();
    dr.SetScales();
    SetScrollMinMax();
    SetPanelMin();
    SetUpDownLimits();

    CeilingNoteHeight = 152;
    // The note shows above the limit, not at it: a ceiling of 152 hides it, 153 shows it.
    LabCeilNote.visible = temp.TempSuspendedCeiling && temp.TempSuspendedHeight > CeilingNoteHeight;
    // Only the working copy gets door type 1; the design keeps its 0 until a commit.
    if (d.TalkerDoor == 0) temp.TempTalkerDoor = 1;
    if (d.ListenerDoor == 0) temp.TempListenerDoor = 1;

    const Integer type = temp.TempOfficeType;
    // No office type is chosen yet, so the window offers the first six configurations and returns
    // before the limits and drawings that need a type.
    if (type == 0) {
        drawing.views.PicOffice.Cls();
        FramWall.enabled = true;
        ChkWall(4).enabled = false;
        for (int i = 1; i <= 3; ++i) {
            temp.TempWindowWalls(i) = false;
            set(ChkWall(i), false);
            ChkWall(i).enabled = false;
            drawing.views.PicWall(i)->BackColor = program.constants.Colors.WallEdgeColor;
        }
        // Starting values for a new office: a ceiling, but no shelves, light or grilles, and type
        // 1 for both doors.
        temp.TempSuspendedCeiling = true;
        temp.TempBookShelves = temp.TempLightFixture = temp.TempGrilles = false;
        temp.TempTalkerDoor = temp.TempListenerDoor = 1;
        CmdMaterial.visible = false;
        CmdNext.enabled = true;
        CmdNew.enabled = false;
        CmdQuick.enabled = false;
        ShowPopupFrames(false);
        ShowGeometryFrames(false);
        FramPan2.visible = false;
        for (int i = 1; i <= 6; ++i) {
            CmdPick(i).visible = true;
            CmdPick(i).caption = " " + std::to_string(i);
            PicWS(i).visible = true;
        }
        LabNote.text = "Choose an office/workstation configuration.";
        PictureSet = 1;
        LoadOfficePictures1();
        return;
    }

    CmdMaterial.visible = true;
    CmdNext.enabled = false;
    CmdNew.enabled = true;
    CmdQuick.enabled = true;
    CmdGoClear.visible = type == 6;
    LabPan.visible = HScrPan.visible = DatPan.visible = type != 6;
    CmdDone.enabled = true;
    DoneAllowed = true;
    ShowGeometryFrames(true);
    FramPan2.visible = false;
    // The pictures come in two sets, types 1 to 6 and types 7 to 12.
    PictureSet = type < 7 ? 1 : 2;
    // Type 12 gives part of its width to the hall, so the 184 from SetScrollMinMax is replaced. A
    // hall of 60 would leave a maximum of 120.
    if (type == 12) setMax(HScrWid, 180 - f.DefaultHallWidth);
    SetPanelMax();
    SetGapScroll();
    GetPlanOrigins(type, temp.TempTalkerLength, origins);
    PrepareSketch();
    DrawOffice();
    draw().ShowLightFixture(temp.TempLightFixture);
    draw().ShowGrilles(temp.TempGrilles);
    draw().ShowBookShelves(temp.TempBookShelves);
    draw().ShowTalkerDoor(temp.TempTalkerDoor);
    draw().ShowListenerDoor(temp.TempListenerDoor);
    ShowPopupFrames(false);
    SetCheckBoxes();
    ShowDimensions();
    LabNote.text = "To design another office, Click on File/New to clear existing data.";
    // Done and Quick were enabled above for any type; this has the last word and disables both
    // when the materials are incomplete.
    enableCommitButtons();
    // The grille choice the design holds is the one to come back to whenever grilles become
    // available again while the window is open.
    SavedGrilles = temp.TempGrilles;
    HandlersOn = true;
}

void OfficeEditor::enableCommitButtons() {
    Integer code = 0;
    std::string message;
    CheckMaterials(temp, code, message);
    // A code below 1 means nothing is lacking. The message is not used here; CmdDone_Click asks
    // again and shows it.
    const bool complete = code < 1;
    CmdDone.enabled = CmdQuick.enabled = complete;
    if (complete) DoneAllowed = true;
}

void OfficeEditor::CmdNew_Click() {
    ResetDesign(program);
    // Must be set before Activate, which would otherwise store the freshly reset design over the
    // snapshot.
    NewDesignStarted = true;
    Activate();
}

void OfficeEditor::CmdRevert_Click() {
    clearQuick();
    // The design is recovered before Activate, because Activate builds the working copy from it.
    RecoverFile();
    Activate();
}

void OfficeEditor::CmdCancel_Click() {
    // Unload still asks for confirmation, and the window stays open if the user cancels there.
    ExitWithoutSaving = true;
    Unload();
}

void OfficeEditor::CmdDone_Click() {
    Integer code = 0;
    std::string message;
    CheckMaterials(temp, code, message);
    if (code > 0) {
        // An incomplete design is not committed, neither now nor by closing the window later.
        LabNote.text = message;
        return;
    }
    ExitWithoutSaving = false;
    Unload();
}

void OfficeEditor::CmdDone_GotFocus() { LabNote.text.clear(); }

// The area costs and the panel-cost check of a commit; false when the designer chose to
// correct the panel cost (the materials frame is then open and nothing is committed).
bool OfficeEditor::commitDesign() {
    // The costs are worked out on a separate record that joins the design with the working copy,
    // so the design stays untouched until the cost question is settled.
    const DesignRecord geometry = workingGeometry(program.design, temp);
    const AreaCosts costs = areaCosts(temp, geometry, program.defaults);
    temp.TempOpenAreaCost = costs.openAreaCost;
    temp.TempClosedAreaCost = costs.closedAreaCost;
    // The panel test is made only when the cost calculation asks for it. On Yes the design has not
    // been written yet; just the two area costs in the working copy have changed.
    if (costs.checkPanels && panelCostTooLow(temp, geometry, costs.panelArea)) {
        const MsgAnswer answer = program.services.messages->show(
            "The cost per square foot for panels is lower than expected. This will influence other cost "
            "calculations. Do you wish to correct the cost per square foot?",
            MsgButtons::YesNo, MsgIcon::Exclamation, "Furniture System");
        if (answer == MsgAnswer::Yes) {
            CmdMaterial_Click();
            return false;
        }
    }
    temp.TempDesignCost = costs.designCost;
    DesignRecord &d = program.design;
    // The materials the costs were worked out from are committed with them.
    CreatePermMaterials(temp, d, memory.CeilingDataChoice);
    CreatePermVariables(temp, d);
    // Puts the design back at step 2, as later steps rest on the old office. Unload tests for a
    // step above 2, so it must do so before calling commitDesign.
    d.ModelingStep = 2;
    return true;
}

bool OfficeEditor::Unload() {
    DesignRecord &d = program.design;
    Messages &messages = *program.services.messages;
    if (ExitWithoutSaving) {
        const MsgAnswer answer =
            messages.show("Ok to exit without saving changes?", MsgButtons::OkCancel, MsgIcon::None, "No Change");
        if (answer == MsgAnswer::Cancel) return false;
        // Whatever the quick analysis committed goes back with the rest, file or no file.
        RecoverFile();
        closed = true;
        return true;
    }
    // The stronger warning needs all three: a title that is not blank, an office type other than
    // the one in the snapshot, and a design that is past step 2. A change of size alone does not
    // lead here.
    if (!trimBlanks(d.DesignTitle).empty() && memory.snapshot.held.OfficeType != temp.TempOfficeType &&
        d.ModelingStep > 2) {
        const MsgAnswer answer = messages.show("The office configuration of  " + d.DesignTitle + " was changed." +
                                                   "\n" + "If you save, you will have to redo all later steps.  "
                                                   "Save anyway?",
                                               MsgButtons::YesNoCancel, MsgIcon::Information, "Save to file");
        if (answer == MsgAnswer::Cancel) return false;
        // No drops the changes and closes the window. In the last question below, No merely skips
        // writing the file, because the design has been committed by then.
        if (answer == MsgAnswer::No) {
            RecoverFile();
            closed = true;
            return true;
        }
        // A false result means the user went back to correct the panel cost, so the window must
        // stay open and no file is written. On success the file is saved without a second
        // question.
        if (!commitDesign()) return false;
        SaveDesignFile(program, d.DesignPath, d.DesignTitle);
        closed = true;
        return true;
    }
    if (!commitDesign()) return false;
    // A design without a title has no file to save to yet; it is committed in memory and the
    // window closes.
    if (!d.DesignTitle.empty()) {
        const MsgAnswer answer = messages.show("Save any changes to " + d.DesignTitle + "?", MsgButtons::YesNo,
                                               MsgIcon::Information, "Save to File");
        if (answer == MsgAnswer::Yes) SaveDesignFile(program, d.DesignPath, d.DesignTitle);
    }
    closed = true;
    return true;
}

}  // namespace calyx
