/*
 * Puts the design record back to its start state, in parts that can be run alone or together.
 * NewDesign runs them all: client data, then measurements and masking results, then the design
 * itself with its default factors reloaded. After that it drops the file name and window states,
 * takes the new state as the one on file and updates the main window. The clearing functions
 * overlap in several masking members, so a member may be cleared by more than one of them.
 */
#include "core/Reset.h"

#include "core/DefaultData.h"
#include "core/DesignFile.h"
#include "core/MainWindowPort.h"
#include "core/Program.h"
#include "core/Utilities.h"

namespace calyx {

namespace {

void clearBands(BandSpectrum &s, int first, int last) { s.fill(first, last, 0.0f); }

// The design members ResetDesign clears, in their written order.
void resetDesignRecord(DesignRecord &d) {
    // The measured members are left to ClearTuneData, apart from MeasAttenuation, which is cleared
    // below.
    d.ModelingStep = 0;
    d.TalkerX = d.TalkerY = d.TalkerHeight = 0;
    d.ListenerX = d.ListenerY = d.ListenerHeight = 0;
    // Facings start at 1, not 0.
    d.TalkerFacing = 1;
    d.ListenerFacing = 1;
    d.setAllPanelHeights(0);
    d.OfficeType = 0;
    d.StructuralHeight = d.SuspendedHeight = 0;
    d.TalkerLength = d.ListenerLength = 0;
    d.TalkerWidth = d.ListenerWidth = 0;
    d.HallWallPosition = 0;
    d.LeftGapWidth = d.RightGapWidth = 0;
    d.OpenAreaCost = d.ClosedAreaCost = d.DesignCost = 0;
    d.TalkerDoorDistance = d.ListenerDoorDistance = 0;
    d.LightType = 0;
    d.LightX = d.LightY = 0;
    d.TalkerGrilleX = d.ListenerGrilleX = d.TalkerGrilleY = d.ListenerGrilleY = 0;

    d.CeilingIndex = 0;
    d.CeilingMaker.clear();
    d.CeilingProduct.clear();
    d.CeilingCost = d.CeilingNRC = 0;
    d.CeilingCAC = 0;
    d.PanelIndex = 0;
    d.PanelMaker.clear();
    d.PanelProduct.clear();
    d.PanelCost = d.PanelNRC = 0;
    d.PanelSTC = 0;
    d.WallIndex = 0;
    d.WallMaker.clear();
    d.WallProduct.clear();
    d.WallCost = d.WallNRC = 0;
    d.WallSTC = 0;
    d.CarpetType = 0;
    d.CarpetCost = d.CarpetNRC = 0;
    d.ClearPanelPrice = 0;
    d.MaskingPrice = 0;

    d.ModelMaskingLevel = d.ModelBackgroundLevel = 0;
    d.PrivacyIndex = 0;
    d.ModelAIGoal = 0;
    d.ModelLevelGoal = 0;
    d.DistractionRadius.fill(0);
    d.ZwickerLoudness = d.ReservedRating = 0;
    // These three ratings are texts and start as "0", unlike the maker and product names, which
    // are emptied.
    d.RCRating = "0";
    d.NCBRating = "0";
    d.NC40Rating = "0";
    d.EffectiveSpeechLoss = d.ModelSpeechLoss = d.CriticalPath = 0;

    d.TalkerLeftKind = d.TalkerRightKind = d.TalkerRearKind = 0;
    d.ListenerLeftKind = d.ListenerRightKind = d.ListenerRearKind = d.SeparatingKind = 0;
    d.HallWall = 0;
    d.ModelSpectrumChoice = d.ModelBackgroundKind = 0;
    d.BookShelves = false;
    // The one flag that starts on; the others set here start false.
    d.SuspendedCeiling = true;
    d.ClearPanels = d.LeftSideGap = d.RightSideGap = d.Grilles = d.GrilleHit = false;
    d.LightFixture = d.LightInPath = d.LightHit = false;
    d.TalkerDoor = d.ListenerDoor = d.OfficeClass = 0;
    d.ModelPrivacyGoal = d.ModelVoice = d.BoundingWalls = 0;
    d.StructureHigh = d.ListenerOpen = d.TalkerOpen = false;
    d.GetFileMode = d.CoverListMode = 0;
    d.WindowWalls.fill(false);

    // These spectra are cleared over bands 22 to 39, while the background, masking and speech
    // spectra further down take the wider range 14 to 41.
    for (BandSpectrum *s : {&d.CeilingReflLoss, &d.CeilingTL, &d.PanelReflLoss, &d.PanelTL,
                            &d.WallReflLoss, &d.WallTL, &d.FloorReflLoss, &d.LightReflLoss,
                            &d.ModelAttenuation, &d.MeasAttenuation})
        clearBands(*s, 22, 39);
    for (int k = 1; k <= 7; ++k) {
        clearBands(d.ClearPanelReflLoss(k), 22, 39);
        clearBands(d.ClearPanelTL(k), 22, 39);
    }

    for (BandSpectrum *s : {&d.ModelBackground, &d.ModelMasking, &d.ModelMaskingOctave, &d.ModelSpeech})
        clearBands(*s, 14, 41);
}

}  // namespace

// The order matters: the defaults are loaded into a record already cleared, so clearing cannot
// wipe what was loaded. A positive status means the load failed. Without a message service no
// warning appears, and the false result is then the only sign of it.
bool ResetDesign(Program &program) {
    resetDesignRecord(program.design);
    int16_t status = 0;
    LoadDefaultData(program, status);
    if (status > 0 && program.services.messages) {
        program.services.messages->warn(
            "Default data could not be reinstalled.  The default file was not found.",
            "File Error");
    }
    return status <= 0;
}

void ClearClientData(DesignRecord &d) {
    // Entries 1 to 8 are emptied by index; any other entry keeps its text.
    for (int i = 1; i <= 8; ++i) d.ClientInfo(i).clear();
    // resetDesignRecord zeroes the area costs but not these areas, so a full reset needs both
    // functions.
    d.ClosedArea = d.OpenArea = d.TotalArea = 0;
}
void ClearClientData(Program &program) { ClearClientData(program.design); }

// Besides the measured values this clears model goals, levels and the privacy indexes, which
// belong to the masking results. The model spectra themselves are cleared by resetDesignRecord.
void ClearTuneData(DesignRecord &d) {
    d.MeasurementStep = d.EqualizationStep = d.NICStep = 0;
    d.MeasPrivacyGoal = d.MeasVoice = d.MeasBackgroundKind = 0;
    // Starts true, unlike the counts and modes around it.
    d.MeasOpenOffice = true;
    d.EqualizeMode = 0;
    d.SourceTestCount = d.ReceivedTestCount = d.MaskTestCount = 0;
    d.NICSourceTestCount = d.NICReceivedTestCount = 0;
    d.MeasSpectrumChoice = 0;
    d.MeasAIGoal = 0;
    d.MeasLevelGoal = 0;
    d.ModelBackgroundLevel = d.MeasBackgroundLevel = d.ModelMaskingLevel = 0;
    d.ModelWeightedMasking = d.ModelSpeechLevel = d.MeasMaskingLevel = 0;
    d.InitialPrivacyIndex = d.PrivacyIndex = d.EstimatedPrivacyIndex = 0;
    d.ModelAIGoal = 0;
    d.ModelLevelGoal = 0;
    d.CriticalPath = 0;
    // All ten tests of each set are cleared, whatever the test counts were, so no old spectrum
    // remains behind a count of 0.
    for (int k = 1; k <= 10; ++k) {
        for (TestSpectra *t : {&d.SourceTest, &d.ReceivedTest, &d.MaskTest, &d.NICSourceTest,
                               &d.NICReceivedTest})
            clearBands((*t)(k), 14, 41);
    }
    for (BandSpectrum *s : {&d.MeasBackground, &d.MeasMasking, &d.EqFixed, &d.EqFixedOctave,
                            &d.ReceivedAvg, &d.SourceAvg, &d.MaskAvg, &d.MeasMaskingOctave,
                            &d.MeasSpeech, &d.MeasAttenuation, &d.PageSpectrum, &d.NICSourceAvg,
                            &d.NICReceivedAvg})
        clearBands(*s, 14, 41);
}
void ClearTuneData(Program &program) { ClearTuneData(program.design); }

void NewDesign(Program &program) {
    ClearClientData(program);
    ClearTuneData(program);
    // The result is not used: a new design is started even when the defaults could not be loaded.
    ResetDesign(program);
    program.design.DesignPath.clear();
    program.design.DesignTitle.clear();
    program.windowStates.clear();
    // Has to follow the clearing and the reload. Taken earlier, the noted state would differ from
    // the design in memory, and an untouched new design would count as changed.
    noteDesignOnFile(program);
    // The pointer is null when no main window exists; the design is reset all the same.
    if (MainWindowPort *main = program.services.mainWindow) {
        main->setMainCaption(MainCaption(program.OwnerInfo(1), ""));
        main->hideStatusBars();
    }
}

}  // namespace calyx
