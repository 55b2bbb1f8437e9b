// The quick analysis: the design of the window analysed, the masking it needs designed for a
// fixed goal, and up to 20 trials listed side by side.
#include <cmath>

#include "core/BandUtils.h"
#include "metrics/Analysis.h"
#include "metrics/MaskingTune.h"
#include "metrics/Speech.h"
#include "office/OfficeEditor.h"

namespace calyx {

// Restarts the trial numbers, and with them the limit of 20; the list and the stored results are
// left to clearQuick.
void OfficeEditor::activateQuick() { QuickCount = 0; }

// Leaves QuickCount as it is, so the numbering goes on after this call; CmdQuickClr_Click resets
// both.
void OfficeEditor::clearQuick() {
    FramQuick.visible = false;
    ListQuick.items.clear();
    ListQuick.index = -1;
    QuickPI.fill(0);
    QuickMS.fill(0);
}

void OfficeEditor::CmdQuick_Click() {
    const DefaultFactors &f = program.defaults;
    // The analysis reads the design record: it gets the design of the window first.
    RestoreDesign(program);
    Single loss = 0;
    PathSpeechLosses pathLosses;
    BandSpectrum attenuation;
    DoAnalysis(program, loss, pathLosses, attenuation);
    BandSpectrum speech;
    float speechLevel = 0;
    SetSpeechSpectrum(program.constants, 2, speech, speechLevel);
    BandSpectrum background;
    // Bands 22 to 39 are the ones CalcDBA is asked to sum below, so only they are filled.
    for (int b = 22; b <= 39; ++b) background(b) = program.maskingSpectra.SpecBackground(b);
    const float B = CalcDBA(program.constants, 22, 39, background);

    bool confidential = false;
    // Surface 4 is the separating one. The privacy question is asked only for type 6 with its
    // clear panel reaching the suspended ceiling; in other cases confidential stays false.
    const bool clearToCeiling = temp.TempClearHeights(4) == temp.TempSuspendedHeight;
    if (program.design.OfficeType == 6 && clearToCeiling)
        confidential = program.services.messages->show("Do you want Confidential Privacy between offices?",
                                                       MsgButtons::YesNo, MsgIcon::None,
                                                       "Privacy Choice") == MsgAnswer::Yes;
    const QuickGoal goal =
        quickGoal(quickPrivacyOf(program.design.OfficeType, clearToCeiling, confidential), f.QuickGoalKind, f);
    // The fixed spectrum's shape is handed over as a copy, so every trial starts from it.
    BandSpectrum masking = f.QuickSpectrum;
    float maskingLevel = 0;
    Integer privacyIndex = 0;
    MaskingTune(program, goal.mode, goal.aiGoal, goal.levelGoal, f.QuickSpectrumChoice, maskingLevel, privacyIndex,
                speech, masking, background, attenuation);
    BackupDesign(program);

    // The twentieth trial is still stored; the next click ends here with the message, before a
    // number is taken or a result is written.
    if (QuickCount == 20) {
        program.services.messages->show(
            "The maximimum number of Quick Analyses have been done. Press Clear to start again.", MsgButtons::Ok,
            MsgIcon::Information, "Test Limit");
        return;
    }
    const int n = ++QuickCount;
    QuickPI(n) = privacyIndex;
    // The listed level never falls below the background: with a masking level of 38 and a
    // background of 40 the entry is made from 40, and the last argument of quickListLine is then
    // true.
    QuickMS(n) = toInteger(maskingLevel < B ? B : maskingLevel);
    QuickLoss(n) = loss;
    const int choice = f.QuickSpectrumChoice;
    // A choice outside 0 to 20 has no entry to look up, so the goal text gets an empty name.
    const std::string name =
        choice >= 0 && choice <= 20 ? program.maskingSpectra.SpecName(choice) : std::string();
    LabQuick.text = quickGoalText(f.QuickGoalKind, goal, name);
    FramQuick.top = 50;
    FramQuick.left = 10;
    FramQuick.visible = true;
    ListQuick.items.push_back(quickListLine(n, QuickPI(n), QuickLoss(n), QuickMS(n), maskingLevel <= B));
    const int entries = static_cast<int>(ListQuick.items.size());
    // The selection starts at the first entry and then moves on by one for each trial, stopping at
    // the last: -1 becomes 0, then 0 becomes 1.
    ListQuick.index = ListQuick.index < 0 ? 0 : std::min(ListQuick.index + 1, entries - 1);
    const Integer path = program.design.CriticalPath;
    // Paths are numbered from 1 to 46; any other number leaves the name blank instead of indexing
    // outside the table.
    LabNote.text = "Critical Path: " + (path >= 1 && path <= 46 ? program.constants.PathName(path) : std::string());
}

// Only hides the frame. The list and the count stay, so the next trial is added after the earlier
// ones.
void OfficeEditor::CmdQuickClose_Click() { FramQuick.visible = false; }

void OfficeEditor::CmdQuickClr_Click() {
    ListQuick.items.clear();
    ListQuick.index = -1;
    QuickCount = 0;
    QuickPI.fill(0);
    QuickMS.fill(0);
    FramQuick.visible = false;
}

}  // namespace calyx
