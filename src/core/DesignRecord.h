#pragma once
// The one design in memory. Members are named and typed as every window, the sound-path
// model and the design file read them: Integer is int16_t, Long int32_t, Single float.
// All members start at zero, false or empty.

#include <cstdint>
#include <string>

#include "core/Bands.h"

namespace calyx {

using Integer = int16_t;
using Long = int32_t;
using Single = float;

// Surface kinds.
enum SurfaceKind : Integer { kFurniturePanel = 1, kOfficeWall = 2, kBoundingWall = 3, kNoSurface = 4 };
// Door codes.
enum DoorCode : Integer { kNoDoor = 1, kDoorClosed = 2, kDoorOpen = 3 };

// Clear-panel surfaces, in the order of ClearPanelTL's first index.
enum ClearSurface : int {
    kClearTalkerLeft = 1, kClearTalkerRear = 2, kClearTalkerRight = 3, kClearSeparating = 4,
    kClearListenerLeft = 5, kClearListenerRight = 6, kClearListenerRear = 7
};
using SurfaceSpectra = IndexedArray<BandSpectrum, 1, 7>;

struct OfficeGeometry {
    Integer OfficeType = 0;
    Integer OfficeClass = 0;
    Integer BoundingWalls = 0;
    bool TalkerOpen = false;
    bool ListenerOpen = false;
    Long TalkerX = 0, TalkerY = 0, TalkerHeight = 0;
    Long ListenerX = 0, ListenerY = 0, ListenerHeight = 0;
    Integer TalkerFacing = 0, ListenerFacing = 0;
    Integer TalkerWidth = 0, ListenerWidth = 0;
    Integer TalkerLength = 0, ListenerLength = 0;
    Integer TalkerLeftPanelHeight = 0, TalkerRightPanelHeight = 0, TalkerRearPanelHeight = 0,
            SeparatingPanelHeight = 0, ListenerLeftPanelHeight = 0, ListenerRightPanelHeight = 0,
            ListenerRearPanelHeight = 0;
    Integer TalkerLeftClearHeight = 0, TalkerRightClearHeight = 0, TalkerRearClearHeight = 0,
            SeparatingClearHeight = 0, ListenerLeftClearHeight = 0, ListenerRightClearHeight = 0,
            ListenerRearClearHeight = 0;
    Integer TalkerLeftKind = 0, TalkerRightKind = 0, TalkerRearKind = 0, ListenerLeftKind = 0,
            ListenerRightKind = 0, ListenerRearKind = 0, SeparatingKind = 0;
    bool ClearPanels = false;
    bool SuspendedCeiling = false;
    Long SuspendedHeight = 0;
    Long StructuralHeight = 0;
    bool StructureHigh = false;
    IndexedArray<bool, 1, 3> WindowWalls;  // 1 left wall, 2 far wall, 3 right wall
    bool BookShelves = false;
    Integer TalkerDoor = 0, ListenerDoor = 0;
    Integer TalkerDoorDistance = 0, ListenerDoorDistance = 0;
    Integer HallWall = 0;
    Integer HallWallPosition = 0;
    bool Grilles = false;
    Integer TalkerGrilleX = 0, ListenerGrilleX = 0;
    Integer TalkerGrilleY = 0, ListenerGrilleY = 0;
    bool LightFixture = false;
    Integer LightType = 0;  // 1 flat lensed, 2 parabolic, 3 pendant
    Integer LightX = 0;     // signed: negative on the talker's side
    Integer LightY = 0;
    BandSpectrum LightReflLoss;
    Long LeftGapWidth = 0, RightGapWidth = 0;
    bool LeftSideGap = false, RightSideGap = false;
    bool LightInPath = false;
    bool LightHit = false, GrilleHit = false;  // run-time only

    // The seven furniture panels of both offices at one height.
    void setAllPanelHeights(Integer h) {
        TalkerLeftPanelHeight = TalkerRightPanelHeight = TalkerRearPanelHeight = h;
        SeparatingPanelHeight = h;
        ListenerLeftPanelHeight = ListenerRightPanelHeight = ListenerRearPanelHeight = h;
    }

    bool operator==(const OfficeGeometry &) const = default;
};

struct MaterialChoice {
    Integer CeilingIndex = 0;
    Integer CeilingDataType = 0;  // 1 octave table, 2 third-octave table
    std::string CeilingMaker, CeilingProduct;
    Single CeilingCost = 0, CeilingNRC = 0;
    Integer CeilingCAC = 0;
    BandSpectrum CeilingTL, CeilingReflLoss;
    Integer PanelIndex = 0;
    std::string PanelMaker, PanelProduct;
    Single PanelCost = 0, PanelNRC = 0;
    Integer PanelSTC = 0;
    BandSpectrum PanelTL, PanelReflLoss;
    Integer WallIndex = 0;
    std::string WallMaker, WallProduct;
    Single WallCost = 0, WallNRC = 0;
    Integer WallSTC = 0;
    BandSpectrum WallTL, WallReflLoss;
    Integer CarpetType = 0;  // 1 none, 2 wear resistant, 3 deep pile
    Single CarpetCost = 0, CarpetNRC = 0;
    BandSpectrum FloorReflLoss;
    SurfaceSpectra ClearPanelTL, ClearPanelReflLoss;
    Single MaskingPrice = 0;
    Single ClearPanelPrice = 0;

    bool operator==(const MaterialChoice &) const = default;
};

struct DesignResults {
    Single OpenArea = 0, ClosedArea = 0, TotalArea = 0;
    Single OpenAreaCost = 0, ClosedAreaCost = 0, DesignCost = 0;
    Single ZwickerLoudness = 0;
    Single ReservedRating = 0;
    std::string RCRating, NCBRating, NC40Rating, NRRating;
    Integer EffectiveSpeechLoss = 0;
    Integer ModelSpeechLoss = 0;  // tenths of a dB
    Integer ModelNIC = 0;
    Integer SpeechPrivacyPotential = 0;
    Integer MeasNIC = 0;
    Integer MeasSpeechLoss = 0;
    Integer LowPassCorner = 0, HighPassCorner = 0;

    bool operator==(const DesignResults &) const = default;
};

struct AnalysisResults {
    Integer CriticalPath = 0;  // 1..46, 0 when no analysis has run
    BandSpectrum ModelAttenuation;
    IndexedArray<Integer, 1, 5> ConditionPI;
    IndexedArray<Single, 1, 5> ConditionCost;
    IndexedArray<Integer, 1, 5> DistractionRadius;

    bool operator==(const AnalysisResults &) const = default;
};

struct MaskingDesign {
    BandSpectrum ModelBackground, MeasBackground;
    BandSpectrum ModelMasking, MeasMasking;
    BandSpectrum ModelMaskingOctave, MeasMaskingOctave;
    BandSpectrum ModelSpeech, MeasSpeech;
    Single ModelBackgroundLevel = 0, MeasBackgroundLevel = 0;
    Single ModelMaskingLevel = 0, MeasMaskingLevel = 0;
    Single ModelWeightedMasking = 0;
    Single ModelSpeechLevel = 0;
    Integer InitialPrivacyIndex = 0;
    Integer PrivacyIndex = 0;
    Integer EstimatedPrivacyIndex = 0;  // not stored in the design file
    Single ModelAIGoal = 0, MeasAIGoal = 0;
    Integer ModelLevelGoal = 0, MeasLevelGoal = 0;
    Integer ModelSpectrumChoice = 0, MeasSpectrumChoice = 0;  // 0 automatic, 1..20 fixed
    Integer ModelVoice = 0, MeasVoice = 0;                    // 0..6
    Integer ModelBackgroundKind = 0, MeasBackgroundKind = 0;  // 0..3
    Integer ModelPrivacyGoal = 0, MeasPrivacyGoal = 0;        // 1..5
    bool MeasOpenOffice = false;

    bool operator==(const MaskingDesign &) const = default;
};

struct MeasurementData {
    TestSpectra SourceTest;
    BandSpectrum SourceAvg;
    Integer SourceTestCount = 0;
    TestSpectra ReceivedTest;
    BandSpectrum ReceivedAvg;
    Integer ReceivedTestCount = 0;
    TestSpectra NICSourceTest;
    BandSpectrum NICSourceAvg;
    Integer NICSourceTestCount = 0;
    TestSpectra NICReceivedTest;
    BandSpectrum NICReceivedAvg;
    Integer NICReceivedTestCount = 0;
    TestSpectra MaskTest;
    BandSpectrum MaskAvg;  // not stored in the design file
    Integer MaskTestCount = 0;
    BandSpectrum MeasAttenuation;
    BandSpectrum EqFixed, EqFixedOctave;
    Integer EqualizeMode = 0;  // 0 none, 1 model, 2 measured, 3 fixed
    BandSpectrum PageSpectrum;  // not stored in the design file

    bool operator==(const MeasurementData &) const = default;
};

struct WorkflowState {
    Integer ModelingStep = 0;      // 0..9
    Integer MeasurementStep = 0;   // 0..3
    Integer EqualizationStep = 0;  // 0..3
    Integer NICStep = 0;           // 0..2
    Integer GetFileMode = 0;       // 0 open, -1 delete
    Integer CoverListMode = 0;     // 0 choose cover pages, -1 edit a cover document
    Integer TestSourceMode = 0;    // -1 test source, 0 received
    Integer NICMode = 0;           // -1 NIC measurement, 0 office
    Integer GetFileForDesign = 0;  // -1 file menu, 0 pick for equalization

    bool operator==(const WorkflowState &) const = default;
};

// ClientInfo(1..9): company, street address, city, state, zip, phone, contact, project
// description, analysis date.
using ClientRecord = IndexedArray<std::string, 1, 9>;
// OwnerInfo(1..8): company name, street address, city, state, zip code, phone, fax, email.
using OwnerRecord = IndexedArray<std::string, 1, 8>;

struct CurrentFiles {
    std::string DesignPath;
    std::string DesignTitle;
    std::string CoverDocument;
    std::string DefaultDataPath;
    std::string DefaultSpectraPath;
    std::string EQFileName;
    std::string BK2250Folder, BK2250File, DSP30File;

    bool operator==(const CurrentFiles &) const = default;
};

struct DesignRecord : OfficeGeometry,
                      MaterialChoice,
                      DesignResults,
                      AnalysisResults,
                      MaskingDesign,
                      MeasurementData,
                      WorkflowState,
                      CurrentFiles {
    ClientRecord ClientInfo;

    bool operator==(const DesignRecord &) const = default;
};

}  // namespace calyx
