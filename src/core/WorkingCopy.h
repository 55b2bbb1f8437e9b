#pragma once
// The working copy of the design through which windows edit it: BackupDesign fills it from
// the design record, RestoreDesign commits it back. Each member is "Temp" plus the name of
// its partner in the record. Positions, gap widths and ceiling heights are 16-bit here; the
// seven panel and clear heights are arrays; TempTalkerWidth stands for both office widths.
// ListenerWidth, LightHit, EstimatedPrivacyIndex, EqualizeMode, PageSpectrum, MeasNIC,
// MeasSpeechLoss, the corner frequencies, the workflow steps and mode flags, ClientInfo and
// the current-file names have no copy: windows write those straight into the record.

#include <string>

#include "core/DesignRecord.h"

namespace calyx {

// Index of TempPanelHeights and TempClearHeights.
enum TempSurface : int {
    kTempTalkerLeft = 1, kTempTalkerRear = 2, kTempTalkerRight = 3, kTempSeparating = 4,
    kTempListenerLeft = 5, kTempListenerRight = 6, kTempListenerRear = 7
};

struct TempDesignRecord {
    // Office geometry.
    Integer TempOfficeType = 0;
    Integer TempOfficeClass = 0;
    Integer TempBoundingWalls = 0;
    bool TempTalkerOpen = false;
    bool TempListenerOpen = false;
    Integer TempTalkerX = 0, TempTalkerY = 0, TempTalkerHeight = 0;
    Integer TempListenerX = 0, TempListenerY = 0, TempListenerHeight = 0;
    Integer TempTalkerFacing = 0, TempListenerFacing = 0;
    Integer TempTalkerWidth = 0;  // both office widths
    Integer TempTalkerLength = 0, TempListenerLength = 0;
    IndexedArray<Integer, 1, 7> TempPanelHeights;  // by TempSurface
    IndexedArray<Integer, 1, 7> TempClearHeights;  // by TempSurface
    Integer TempTalkerLeftKind = 0, TempTalkerRightKind = 0, TempTalkerRearKind = 0,
            TempListenerLeftKind = 0, TempListenerRightKind = 0, TempListenerRearKind = 0,
            TempSeparatingKind = 0;
    bool TempClearPanels = false;
    bool TempSuspendedCeiling = false;
    Integer TempSuspendedHeight = 0;
    Integer TempStructuralHeight = 0;
    bool TempStructureHigh = false;
    IndexedArray<bool, 1, 3> TempWindowWalls;
    bool TempBookShelves = false;
    Integer TempTalkerDoor = 0, TempListenerDoor = 0;
    Integer TempTalkerDoorDistance = 0, TempListenerDoorDistance = 0;
    Integer TempHallWall = 0;
    Integer TempHallWallPosition = 0;
    bool TempGrilles = false;
    Integer TempTalkerGrilleX = 0, TempListenerGrilleX = 0;
    Integer TempTalkerGrilleY = 0, TempListenerGrilleY = 0;
    bool TempLightFixture = false;
    Integer TempLightType = 0;
    Integer TempLightX = 0;
    Integer TempLightY = 0;
    BandSpectrum TempLightReflLoss;
    Integer TempLeftGapWidth = 0, TempRightGapWidth = 0;
    bool TempLeftSideGap = false, TempRightSideGap = false;
    bool TempLightInPath = false;
    bool TempGrilleHit = false;

    // Material choice.
    Integer TempCeilingIndex = 0;
    Integer TempCeilingDataType = 0;
    std::string TempCeilingMaker, TempCeilingProduct;
    Single TempCeilingCost = 0, TempCeilingNRC = 0;
    Integer TempCeilingCAC = 0;
    BandSpectrum TempCeilingTL, TempCeilingReflLoss;
    Integer TempPanelIndex = 0;
    std::string TempPanelMaker, TempPanelProduct;
    Single TempPanelCost = 0, TempPanelNRC = 0;
    Integer TempPanelSTC = 0;
    BandSpectrum TempPanelTL, TempPanelReflLoss;
    Integer TempWallIndex = 0;
    std::string TempWallMaker, TempWallProduct;
    Single TempWallCost = 0, TempWallNRC = 0;
    Integer TempWallSTC = 0;
    BandSpectrum TempWallTL, TempWallReflLoss;
    Integer TempCarpetType = 0;
    Single TempCarpetCost = 0, TempCarpetNRC = 0;
    BandSpectrum TempFloorReflLoss;
    SurfaceSpectra TempClearPanelTL, TempClearPanelReflLoss;
    Single TempMaskingPrice = 0;
    Single TempClearPanelPrice = 0;

    // Design results.
    Single TempOpenArea = 0, TempClosedArea = 0, TempTotalArea = 0;
    Single TempOpenAreaCost = 0, TempClosedAreaCost = 0, TempDesignCost = 0;
    Single TempZwickerLoudness = 0;
    Single TempReservedRating = 0;
    std::string TempRCRating, TempNCBRating, TempNC40Rating, TempNRRating;
    Integer TempEffectiveSpeechLoss = 0;
    Integer TempModelSpeechLoss = 0;
    Integer TempModelNIC = 0;
    Integer TempSpeechPrivacyPotential = 0;

    // Analysis results.
    Integer TempCriticalPath = 0;
    BandSpectrum TempModelAttenuation;
    IndexedArray<Integer, 1, 5> TempConditionPI;
    IndexedArray<Single, 1, 5> TempConditionCost;
    IndexedArray<Integer, 1, 5> TempDistractionRadius;

    // Masking design.
    BandSpectrum TempModelBackground, TempMeasBackground;
    BandSpectrum TempModelMasking, TempMeasMasking;
    BandSpectrum TempModelMaskingOctave, TempMeasMaskingOctave;
    BandSpectrum TempModelSpeech, TempMeasSpeech;
    Single TempModelBackgroundLevel = 0, TempMeasBackgroundLevel = 0;
    Single TempModelMaskingLevel = 0, TempMeasMaskingLevel = 0;
    Single TempModelWeightedMasking = 0;
    Single TempModelSpeechLevel = 0;
    Integer TempInitialPrivacyIndex = 0;
    Integer TempPrivacyIndex = 0;
    Single TempModelAIGoal = 0, TempMeasAIGoal = 0;
    Integer TempModelLevelGoal = 0, TempMeasLevelGoal = 0;
    Integer TempModelSpectrumChoice = 0, TempMeasSpectrumChoice = 0;
    Integer TempModelVoice = 0, TempMeasVoice = 0;
    Integer TempModelBackgroundKind = 0, TempMeasBackgroundKind = 0;
    Integer TempModelPrivacyGoal = 0, TempMeasPrivacyGoal = 0;
    bool TempMeasOpenOffice = false;

    // Measurement data.
    TestSpectra TempSourceTest;
    BandSpectrum TempSourceAvg;
    Integer TempSourceTestCount = 0;
    TestSpectra TempReceivedTest;
    BandSpectrum TempReceivedAvg;
    Integer TempReceivedTestCount = 0;
    TestSpectra TempNICSourceTest;
    BandSpectrum TempNICSourceAvg;
    Integer TempNICSourceTestCount = 0;
    TestSpectra TempNICReceivedTest;
    BandSpectrum TempNICReceivedAvg;
    Integer TempNICReceivedTestCount = 0;
    TestSpectra TempMaskTest;
    BandSpectrum TempMaskAvg;
    Integer TempMaskTestCount = 0;
    BandSpectrum TempMeasAttenuation;
    BandSpectrum TempEqFixed, TempEqFixedOctave;

    bool operator==(const TempDesignRecord &) const = default;
};

struct Program;

// Copies the design record into the working copy. A position, gap width or ceiling height
// outside the 16-bit range of its copy raises Fault "Overflow" before anything is copied, so
// the working copy keeps its previous contents whole; the caller reports it.
void BackupDesign(const DesignRecord &design, TempDesignRecord &temp);
void BackupDesign(Program &program);

// Copies the working copy into the design record; TempTalkerWidth goes to both widths.
void RestoreDesign(const TempDesignRecord &temp, DesignRecord &design);
void RestoreDesign(Program &program);

}  // namespace calyx
