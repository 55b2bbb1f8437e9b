/*
 * Copies a design into a snapshot and back, so that a design can be put back to the state it was
 * stored in. StoreFile and RecoverFile both pass through transfer, with source and target swapped,
 * and each carries the ceiling data choice separately because it is not a member of the design
 * record. Nothing is recalculated on either path: costs, ratings and averages come back exactly as
 * they were stored, together with the inputs beside them.
 */
#include "office/DesignSnapshot.h"

#include <initializer_list>

namespace calyx {

namespace {

// One list of the members serves both directions, so storing and recovering cannot drift.
template <typename From, typename To>
void transfer(From &from, To &to) {
    // Plain assignment serves members of any assignable type. A member added to DesignRecord needs
    // its own line or loop entry below, otherwise recovering leaves the design's current value in
    // place.
    auto one = [](const auto &src, auto &dst) { dst = src; };
    // Both ends of the range are included. Bands outside it keep whatever the target already held,
    // so this is not the same as assigning the whole spectrum.
    auto bands = [](const BandSpectrum &src, BandSpectrum &dst, int first, int last) {
        for (int b = first; b <= last; ++b) dst(b) = src(b);
    };

    one(from.TalkerX, to.TalkerX);
    one(from.TalkerY, to.TalkerY);
    one(from.TalkerHeight, to.TalkerHeight);
    one(from.ListenerX, to.ListenerX);
    one(from.ListenerY, to.ListenerY);
    one(from.ListenerHeight, to.ListenerHeight);
    one(from.TalkerFacing, to.TalkerFacing);
    one(from.ListenerFacing, to.ListenerFacing);

    one(from.TalkerLeftPanelHeight, to.TalkerLeftPanelHeight);
    one(from.TalkerRightPanelHeight, to.TalkerRightPanelHeight);
    one(from.TalkerRearPanelHeight, to.TalkerRearPanelHeight);
    one(from.SeparatingPanelHeight, to.SeparatingPanelHeight);
    one(from.ListenerLeftPanelHeight, to.ListenerLeftPanelHeight);
    one(from.ListenerRightPanelHeight, to.ListenerRightPanelHeight);
    one(from.ListenerRearPanelHeight, to.ListenerRearPanelHeight);
    one(from.TalkerLeftClearHeight, to.TalkerLeftClearHeight);
    one(from.TalkerRightClearHeight, to.TalkerRightClearHeight);
    one(from.TalkerRearClearHeight, to.TalkerRearClearHeight);
    one(from.SeparatingClearHeight, to.SeparatingClearHeight);
    one(from.ListenerLeftClearHeight, to.ListenerLeftClearHeight);
    one(from.ListenerRightClearHeight, to.ListenerRightClearHeight);
    one(from.ListenerRearClearHeight, to.ListenerRearClearHeight);

    one(from.OfficeType, to.OfficeType);
    one(from.StructuralHeight, to.StructuralHeight);
    one(from.SuspendedHeight, to.SuspendedHeight);
    one(from.TalkerLength, to.TalkerLength);
    one(from.ListenerLength, to.ListenerLength);
    one(from.TalkerWidth, to.TalkerWidth);
    one(from.ListenerWidth, to.ListenerWidth);
    one(from.LeftGapWidth, to.LeftGapWidth);
    one(from.RightGapWidth, to.RightGapWidth);

    // Areas and costs are results as well as state; they are copied along with the dimensions
    // above so that the two still agree after a recovery.
    one(from.ClosedArea, to.ClosedArea);
    one(from.OpenArea, to.OpenArea);
    one(from.TotalArea, to.TotalArea);
    one(from.OpenAreaCost, to.OpenAreaCost);
    one(from.ClosedAreaCost, to.ClosedAreaCost);
    one(from.DesignCost, to.DesignCost);

    one(from.TalkerDoorDistance, to.TalkerDoorDistance);
    one(from.ListenerDoorDistance, to.ListenerDoorDistance);
    one(from.LightType, to.LightType);
    one(from.LightX, to.LightX);
    one(from.LightY, to.LightY);
    one(from.TalkerGrilleX, to.TalkerGrilleX);
    one(from.TalkerGrilleY, to.TalkerGrilleY);
    one(from.ListenerGrilleX, to.ListenerGrilleX);
    one(from.ListenerGrilleY, to.ListenerGrilleY);

    // Index, maker, product, cost and ratings of a material travel together. Copying only the
    // index would leave the previous material's name and figures beside it.
    one(from.CeilingIndex, to.CeilingIndex);
    one(from.CeilingMaker, to.CeilingMaker);
    one(from.CeilingProduct, to.CeilingProduct);
    one(from.CeilingCost, to.CeilingCost);
    one(from.CeilingNRC, to.CeilingNRC);
    one(from.CeilingCAC, to.CeilingCAC);
    one(from.PanelIndex, to.PanelIndex);
    one(from.PanelMaker, to.PanelMaker);
    one(from.PanelProduct, to.PanelProduct);
    one(from.PanelCost, to.PanelCost);
    one(from.PanelNRC, to.PanelNRC);
    one(from.PanelSTC, to.PanelSTC);
    one(from.WallIndex, to.WallIndex);
    one(from.WallMaker, to.WallMaker);
    one(from.WallProduct, to.WallProduct);
    one(from.WallCost, to.WallCost);
    one(from.WallNRC, to.WallNRC);
    one(from.WallSTC, to.WallSTC);
    one(from.CarpetType, to.CarpetType);
    one(from.CarpetCost, to.CarpetCost);
    one(from.CarpetNRC, to.CarpetNRC);
    one(from.ClearPanelPrice, to.ClearPanelPrice);
    one(from.MaskingPrice, to.MaskingPrice);

    // The modelled and the measured side each have their own levels and goals, and both are copied
    // whichever one is in use.
    one(from.ModelMaskingLevel, to.ModelMaskingLevel);
    one(from.ModelBackgroundLevel, to.ModelBackgroundLevel);
    one(from.MeasMaskingLevel, to.MeasMaskingLevel);
    one(from.MeasBackgroundLevel, to.MeasBackgroundLevel);
    one(from.PrivacyIndex, to.PrivacyIndex);
    one(from.InitialPrivacyIndex, to.InitialPrivacyIndex);
    one(from.ModelAIGoal, to.ModelAIGoal);
    one(from.ModelLevelGoal, to.ModelLevelGoal);
    one(from.MeasAIGoal, to.MeasAIGoal);
    one(from.MeasLevelGoal, to.MeasLevelGoal);
    one(from.DistractionRadius, to.DistractionRadius);

    one(from.ZwickerLoudness, to.ZwickerLoudness);
    one(from.ReservedRating, to.ReservedRating);
    one(from.RCRating, to.RCRating);
    one(from.NCBRating, to.NCBRating);
    one(from.NC40Rating, to.NC40Rating);
    one(from.EffectiveSpeechLoss, to.EffectiveSpeechLoss);
    one(from.ModelSpeechLoss, to.ModelSpeechLoss);
    one(from.CriticalPath, to.CriticalPath);

    // These counts go with the test spectra copied further down; restoring one without the other
    // would pair a count with another state's measurements.
    one(from.SourceTestCount, to.SourceTestCount);
    one(from.ReceivedTestCount, to.ReceivedTestCount);
    one(from.NICSourceTestCount, to.NICSourceTestCount);
    one(from.NICReceivedTestCount, to.NICReceivedTestCount);
    one(from.MaskTestCount, to.MaskTestCount);

    one(from.TalkerLeftKind, to.TalkerLeftKind);
    one(from.TalkerRightKind, to.TalkerRightKind);
    one(from.TalkerRearKind, to.TalkerRearKind);
    one(from.SeparatingKind, to.SeparatingKind);
    one(from.ListenerLeftKind, to.ListenerLeftKind);
    one(from.ListenerRightKind, to.ListenerRightKind);
    one(from.ListenerRearKind, to.ListenerRearKind);
    one(from.HallWall, to.HallWall);

    // Choices and the modelling step are restored as plain values; no action that normally follows
    // a change of choice is triggered from here.
    one(from.ModelSpectrumChoice, to.ModelSpectrumChoice);
    one(from.MeasSpectrumChoice, to.MeasSpectrumChoice);
    one(from.ModelingStep, to.ModelingStep);
    one(from.ModelBackgroundKind, to.ModelBackgroundKind);
    one(from.MeasBackgroundKind, to.MeasBackgroundKind);

    one(from.BookShelves, to.BookShelves);
    one(from.SuspendedCeiling, to.SuspendedCeiling);
    one(from.ClearPanels, to.ClearPanels);
    one(from.TalkerDoor, to.TalkerDoor);
    one(from.ListenerDoor, to.ListenerDoor);
    one(from.LeftSideGap, to.LeftSideGap);
    one(from.RightSideGap, to.RightSideGap);
    one(from.Grilles, to.Grilles);
    one(from.GrilleHit, to.GrilleHit);
    one(from.LightFixture, to.LightFixture);
    one(from.LightInPath, to.LightInPath);
    one(from.OfficeClass, to.OfficeClass);
    one(from.ListenerOpen, to.ListenerOpen);
    one(from.MeasOpenOffice, to.MeasOpenOffice);
    one(from.TalkerOpen, to.TalkerOpen);
    one(from.ModelPrivacyGoal, to.ModelPrivacyGoal);
    one(from.ModelVoice, to.ModelVoice);
    one(from.MeasVoice, to.MeasVoice);
    one(from.BoundingWalls, to.BoundingWalls);
    one(from.StructureHigh, to.StructureHigh);
    one(from.WindowWalls, to.WindowWalls);
    one(from.ConditionPI, to.ConditionPI);
    one(from.ConditionCost, to.ConditionCost);

    using Spectrum = BandSpectrum DesignRecord::*;
    using Tests = TestSpectra DesignRecord::*;
    // Pointers to members let one loop name each spectrum once and apply it to both records. These
    // material and attenuation spectra are copied over the analysed bands only, 18 values each, so
    // bands 14..21, 40 and 41 of the target are left alone.
    for (Spectrum member : std::initializer_list<Spectrum>{&DesignRecord::CeilingReflLoss, &DesignRecord::CeilingTL, &DesignRecord::PanelReflLoss,
                        &DesignRecord::PanelTL, &DesignRecord::WallReflLoss, &DesignRecord::WallTL,
                        &DesignRecord::FloorReflLoss, &DesignRecord::LightReflLoss, &DesignRecord::ModelAttenuation,
                        &DesignRecord::MeasAttenuation})
        bands(from.*member, to.*member, 22, 39);
    // Clear panels hold one pair of spectra for each index 1..7, so they are reached by index and
    // cannot join the list above.
    for (int s = 1; s <= 7; ++s) {
        bands(from.ClearPanelReflLoss(s), to.ClearPanelReflLoss(s), 22, 39);
        bands(from.ClearPanelTL(s), to.ClearPanelTL(s), 22, 39);
    }
    // All ten slots of each set are copied regardless of the test counts, so slots beyond a count
    // also match the source afterwards. The wider range 14..41 gives 28 bands per test.
    for (Tests member : std::initializer_list<Tests>{&DesignRecord::ReceivedTest, &DesignRecord::SourceTest, &DesignRecord::MaskTest,
                        &DesignRecord::NICSourceTest, &DesignRecord::NICReceivedTest})
        for (int k = 1; k <= 10; ++k) bands((from.*member)(k), (to.*member)(k), 14, 41);
    // These spectra need the wide range too: ExtendMaskingBands writes bands 20, 21, 40 and 41,
    // and MaskingOctaveLevels writes its lowest octave at band 21, all of which a copy of 22..39
    // would drop.
    for (Spectrum member : std::initializer_list<Spectrum>{&DesignRecord::ModelBackground, &DesignRecord::MeasBackground, &DesignRecord::ModelMasking,
                        &DesignRecord::MeasMasking, &DesignRecord::EqFixed, &DesignRecord::EqFixedOctave,
                        &DesignRecord::ReceivedAvg, &DesignRecord::SourceAvg, &DesignRecord::MaskAvg,
                        &DesignRecord::ModelMaskingOctave, &DesignRecord::MeasMaskingOctave,
                        &DesignRecord::ModelSpeech, &DesignRecord::MeasSpeech})
        bands(from.*member, to.*member, 14, 41);
}

}  // namespace

// Overwrites what the snapshot held before, so one snapshot keeps a single state. The design
// itself is only read.
void StoreFile(const DesignRecord &design, Integer CeilingDataChoice, DesignSnapshot &snapshot) {
    transfer(design, snapshot.held);
    snapshot.CeilingDataChoice = CeilingDataChoice;
}

// StoreFile has to have filled the snapshot beforehand, since its contents are taken as they are.
// The snapshot is left unchanged, so the same state can be recovered more than once.
// CeilingDataChoice is an output here, and the caller has to take it over with the design to keep
// the two in step.
void RecoverFile(const DesignSnapshot &snapshot, DesignRecord &design, Integer &CeilingDataChoice) {
    transfer(snapshot.held, design);
    CeilingDataChoice = snapshot.CeilingDataChoice;
}

}  // namespace calyx
