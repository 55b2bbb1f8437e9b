/*
 * Copies the design between the record and the narrower working copy that windows edit. Both
 * directions run through the transfer template: its Backup flag turns each pair of members into a
 * write to the copy or a write to the record. BackupDesign first range-checks the values that get
 * narrower, so an unfit one throws with the copy untouched; RestoreDesign widens and needs no such
 * check. The Program overloads apply the same two functions to program.design and program.temp. A
 * new member needs its pair in transfer, or it is left behind in both directions.
 */
#include "core/WorkingCopy.h"

#include <type_traits>

#include "core/Fault.h"
#include "core/Program.h"

namespace calyx {

namespace {

// One description of the partners serves both directions, so BackupDesign and RestoreDesign
// cannot drift apart. In the backup direction the record is const and the copy is written.
template <bool Backup, typename Rec, typename Tmp>
void transfer(Rec &d, Tmp &t) {
    // Copies one pair in the chosen direction. The branch not taken is discarded at compile time,
    // which it has to be: on backup rec is const and could not be assigned. The cast states that
    // narrowing a Long to a 16-bit Integer is intended; it checks nothing itself, so 40000 would
    // arrive as -25536 without the test in BackupDesign.
    auto one = [](auto &rec, auto &tmp) {
        if constexpr (Backup) {
            tmp = static_cast<std::remove_reference_t<decltype(tmp)>>(rec);
        } else {
            rec = tmp;
        }
    };
    // Both bounds are included and the same index is used on both sides. Elements outside first to
    // last keep what the target held before. Since one binds references, the arrays must hand out
    // real elements, not temporaries.
    auto range = [&](auto &rec, auto &tmp, int first, int last) {
        for (int i = first; i <= last; ++i) one(rec(i), tmp(i));
    };

    // Scalars and strings one to one (positions, gap widths and ceiling heights change width).
    one(d.OfficeType, t.TempOfficeType);
    one(d.OfficeClass, t.TempOfficeClass);
    one(d.BoundingWalls, t.TempBoundingWalls);
    one(d.TalkerOpen, t.TempTalkerOpen);
    one(d.ListenerOpen, t.TempListenerOpen);
    one(d.TalkerX, t.TempTalkerX);
    one(d.TalkerY, t.TempTalkerY);
    one(d.TalkerHeight, t.TempTalkerHeight);
    one(d.ListenerX, t.TempListenerX);
    one(d.ListenerY, t.TempListenerY);
    one(d.ListenerHeight, t.TempListenerHeight);
    one(d.TalkerFacing, t.TempTalkerFacing);
    one(d.ListenerFacing, t.TempListenerFacing);
    // One copy serves two widths, so this pair cannot go through one. Backup reads TalkerWidth and
    // ignores ListenerWidth; restore sets both. Widths of 120 and 144 in the record therefore come
    // back as 120 and 120.
    if constexpr (Backup) {
        t.TempTalkerWidth = d.TalkerWidth;
    } else {
        d.TalkerWidth = t.TempTalkerWidth;
        d.ListenerWidth = t.TempTalkerWidth;
    }
    one(d.TalkerLength, t.TempTalkerLength);
    one(d.ListenerLength, t.TempListenerLength);
    one(d.TalkerLeftKind, t.TempTalkerLeftKind);
    one(d.TalkerRightKind, t.TempTalkerRightKind);
    one(d.TalkerRearKind, t.TempTalkerRearKind);
    one(d.ListenerLeftKind, t.TempListenerLeftKind);
    one(d.ListenerRightKind, t.TempListenerRightKind);
    one(d.ListenerRearKind, t.TempListenerRearKind);
    one(d.SeparatingKind, t.TempSeparatingKind);
    one(d.ClearPanels, t.TempClearPanels);
    one(d.SuspendedCeiling, t.TempSuspendedCeiling);
    one(d.SuspendedHeight, t.TempSuspendedHeight);
    one(d.StructuralHeight, t.TempStructuralHeight);
    one(d.StructureHigh, t.TempStructureHigh);
    one(d.BookShelves, t.TempBookShelves);
    one(d.TalkerDoor, t.TempTalkerDoor);
    one(d.ListenerDoor, t.TempListenerDoor);
    one(d.TalkerDoorDistance, t.TempTalkerDoorDistance);
    one(d.ListenerDoorDistance, t.TempListenerDoorDistance);
    one(d.HallWall, t.TempHallWall);
    one(d.HallWallPosition, t.TempHallWallPosition);
    one(d.Grilles, t.TempGrilles);
    one(d.TalkerGrilleX, t.TempTalkerGrilleX);
    one(d.ListenerGrilleX, t.TempListenerGrilleX);
    one(d.TalkerGrilleY, t.TempTalkerGrilleY);
    one(d.ListenerGrilleY, t.TempListenerGrilleY);
    one(d.LightFixture, t.TempLightFixture);
    one(d.LightType, t.TempLightType);
    one(d.LightX, t.TempLightX);
    one(d.LightY, t.TempLightY);
    one(d.LeftGapWidth, t.TempLeftGapWidth);
    one(d.RightGapWidth, t.TempRightGapWidth);
    one(d.LeftSideGap, t.TempLeftSideGap);
    one(d.RightSideGap, t.TempRightSideGap);
    one(d.LightInPath, t.TempLightInPath);
    one(d.GrilleHit, t.TempGrilleHit);

    one(d.CeilingIndex, t.TempCeilingIndex);
    one(d.CeilingDataType, t.TempCeilingDataType);
    one(d.CeilingMaker, t.TempCeilingMaker);
    one(d.CeilingProduct, t.TempCeilingProduct);
    one(d.CeilingCost, t.TempCeilingCost);
    one(d.CeilingNRC, t.TempCeilingNRC);
    one(d.CeilingCAC, t.TempCeilingCAC);
    one(d.PanelIndex, t.TempPanelIndex);
    one(d.PanelMaker, t.TempPanelMaker);
    one(d.PanelProduct, t.TempPanelProduct);
    one(d.PanelCost, t.TempPanelCost);
    one(d.PanelNRC, t.TempPanelNRC);
    one(d.PanelSTC, t.TempPanelSTC);
    one(d.WallIndex, t.TempWallIndex);
    one(d.WallMaker, t.TempWallMaker);
    one(d.WallProduct, t.TempWallProduct);
    one(d.WallCost, t.TempWallCost);
    one(d.WallNRC, t.TempWallNRC);
    one(d.WallSTC, t.TempWallSTC);
    one(d.CarpetType, t.TempCarpetType);
    one(d.CarpetCost, t.TempCarpetCost);
    one(d.CarpetNRC, t.TempCarpetNRC);
    one(d.MaskingPrice, t.TempMaskingPrice);
    one(d.ClearPanelPrice, t.TempClearPanelPrice);

    one(d.OpenArea, t.TempOpenArea);
    one(d.ClosedArea, t.TempClosedArea);
    one(d.TotalArea, t.TempTotalArea);
    one(d.OpenAreaCost, t.TempOpenAreaCost);
    one(d.ClosedAreaCost, t.TempClosedAreaCost);
    one(d.DesignCost, t.TempDesignCost);
    one(d.ZwickerLoudness, t.TempZwickerLoudness);
    one(d.ReservedRating, t.TempReservedRating);
    one(d.RCRating, t.TempRCRating);
    one(d.NCBRating, t.TempNCBRating);
    one(d.NC40Rating, t.TempNC40Rating);
    one(d.NRRating, t.TempNRRating);
    one(d.EffectiveSpeechLoss, t.TempEffectiveSpeechLoss);
    one(d.ModelSpeechLoss, t.TempModelSpeechLoss);
    one(d.ModelNIC, t.TempModelNIC);
    one(d.SpeechPrivacyPotential, t.TempSpeechPrivacyPotential);
    one(d.CriticalPath, t.TempCriticalPath);

    one(d.ModelBackgroundLevel, t.TempModelBackgroundLevel);
    one(d.MeasBackgroundLevel, t.TempMeasBackgroundLevel);
    one(d.ModelMaskingLevel, t.TempModelMaskingLevel);
    one(d.MeasMaskingLevel, t.TempMeasMaskingLevel);
    one(d.ModelWeightedMasking, t.TempModelWeightedMasking);
    one(d.ModelSpeechLevel, t.TempModelSpeechLevel);
    one(d.InitialPrivacyIndex, t.TempInitialPrivacyIndex);
    one(d.PrivacyIndex, t.TempPrivacyIndex);
    one(d.ModelAIGoal, t.TempModelAIGoal);
    one(d.MeasAIGoal, t.TempMeasAIGoal);
    one(d.ModelLevelGoal, t.TempModelLevelGoal);
    one(d.MeasLevelGoal, t.TempMeasLevelGoal);
    one(d.ModelSpectrumChoice, t.TempModelSpectrumChoice);
    one(d.MeasSpectrumChoice, t.TempMeasSpectrumChoice);
    one(d.ModelVoice, t.TempModelVoice);
    one(d.MeasVoice, t.TempMeasVoice);
    one(d.ModelBackgroundKind, t.TempModelBackgroundKind);
    one(d.MeasBackgroundKind, t.TempMeasBackgroundKind);
    one(d.ModelPrivacyGoal, t.TempModelPrivacyGoal);
    one(d.MeasPrivacyGoal, t.TempMeasPrivacyGoal);
    one(d.MeasOpenOffice, t.TempMeasOpenOffice);

    // The counts travel apart from the spectra: the loop further down copies test slots 1 to 10
    // whatever these say.
    one(d.SourceTestCount, t.TempSourceTestCount);
    one(d.ReceivedTestCount, t.TempReceivedTestCount);
    one(d.NICSourceTestCount, t.TempNICSourceTestCount);
    one(d.NICReceivedTestCount, t.TempNICReceivedTestCount);
    one(d.MaskTestCount, t.TempMaskTestCount);

    // The seven panel and clear heights, in the working copy's surface order.
    one(d.TalkerLeftPanelHeight, t.TempPanelHeights(kTempTalkerLeft));
    // The enum puts the talker's rear before its right side but the listener's right before its
    // rear, so pair by the named constants and not by counting.
    one(d.TalkerRearPanelHeight, t.TempPanelHeights(kTempTalkerRear));
    one(d.TalkerRightPanelHeight, t.TempPanelHeights(kTempTalkerRight));
    one(d.SeparatingPanelHeight, t.TempPanelHeights(kTempSeparating));
    one(d.ListenerLeftPanelHeight, t.TempPanelHeights(kTempListenerLeft));
    one(d.ListenerRightPanelHeight, t.TempPanelHeights(kTempListenerRight));
    one(d.ListenerRearPanelHeight, t.TempPanelHeights(kTempListenerRear));
    one(d.TalkerLeftClearHeight, t.TempClearHeights(kTempTalkerLeft));
    one(d.TalkerRearClearHeight, t.TempClearHeights(kTempTalkerRear));
    one(d.TalkerRightClearHeight, t.TempClearHeights(kTempTalkerRight));
    one(d.SeparatingClearHeight, t.TempClearHeights(kTempSeparating));
    one(d.ListenerLeftClearHeight, t.TempClearHeights(kTempListenerLeft));
    one(d.ListenerRightClearHeight, t.TempClearHeights(kTempListenerRight));
    one(d.ListenerRearClearHeight, t.TempClearHeights(kTempListenerRear));

    // Small arrays element by element.
    range(d.WindowWalls, t.TempWindowWalls, 1, 3);
    // These arrays are indexed from 1, and the bounds here repeat those of their declarations in
    // TempDesignRecord; a longer array needs its last index raised here too.
    range(d.ConditionPI, t.TempConditionPI, 1, 5);
    range(d.ConditionCost, t.TempConditionCost, 1, 5);
    range(d.DistractionRadius, t.TempDistractionRadius, 1, 5);

    // Material and attenuation spectra over the analysed bands only.
    range(d.CeilingReflLoss, t.TempCeilingReflLoss, 22, 39);
    // Bands below 22 and above 39 are not carried over and keep the target's old contents. The
    // same array type carries bands 14 to 41 further down, so such bands do exist in these arrays.
    range(d.CeilingTL, t.TempCeilingTL, 22, 39);
    range(d.PanelReflLoss, t.TempPanelReflLoss, 22, 39);
    range(d.PanelTL, t.TempPanelTL, 22, 39);
    range(d.WallReflLoss, t.TempWallReflLoss, 22, 39);
    range(d.WallTL, t.TempWallTL, 22, 39);
    range(d.FloorReflLoss, t.TempFloorReflLoss, 22, 39);
    range(d.LightReflLoss, t.TempLightReflLoss, 22, 39);
    range(d.ModelAttenuation, t.TempModelAttenuation, 22, 39);
    range(d.MeasAttenuation, t.TempMeasAttenuation, 22, 39);
    // One pair of clear-panel spectra per surface, surfaces 1 to 7, matched by the same number on
    // both sides.
    for (int s = 1; s <= 7; ++s) {
        range(d.ClearPanelTL(s), t.TempClearPanelTL(s), 22, 39);
        range(d.ClearPanelReflLoss(s), t.TempClearPanelReflLoss(s), 22, 39);
    }

    // Measured spectra of every test, and the masking and measurement spectra, bands 14..41.
    for (int k = 1; k <= 10; ++k) {
        // Test k of each of the five kinds goes to the same slot k. Slots beyond the test count
        // are copied as well, so restoring also overwrites those in the record.
        range(d.ReceivedTest(k), t.TempReceivedTest(k), 14, 41);
        range(d.SourceTest(k), t.TempSourceTest(k), 14, 41);
        range(d.MaskTest(k), t.TempMaskTest(k), 14, 41);
        range(d.NICSourceTest(k), t.TempNICSourceTest(k), 14, 41);
        range(d.NICReceivedTest(k), t.TempNICReceivedTest(k), 14, 41);
    }
    // Averages and derived spectra are copied, not worked out again from the tests, so after a
    // restore they are as current as they were in the working copy.
    range(d.ModelBackground, t.TempModelBackground, 14, 41);
    range(d.MeasBackground, t.TempMeasBackground, 14, 41);
    range(d.ModelMasking, t.TempModelMasking, 14, 41);
    range(d.MeasMasking, t.TempMeasMasking, 14, 41);
    range(d.EqFixed, t.TempEqFixed, 14, 41);
    range(d.EqFixedOctave, t.TempEqFixedOctave, 14, 41);
    range(d.SourceAvg, t.TempSourceAvg, 14, 41);
    range(d.ReceivedAvg, t.TempReceivedAvg, 14, 41);
    range(d.MaskAvg, t.TempMaskAvg, 14, 41);
    range(d.NICSourceAvg, t.TempNICSourceAvg, 14, 41);
    range(d.NICReceivedAvg, t.TempNICReceivedAvg, 14, 41);
    range(d.ModelMaskingOctave, t.TempModelMaskingOctave, 14, 41);
    range(d.MeasMaskingOctave, t.TempMeasMaskingOctave, 14, 41);
    range(d.ModelSpeech, t.TempModelSpeech, 14, 41);
    range(d.MeasSpeech, t.TempMeasSpeech, 14, 41);
}

}  // namespace

void BackupDesign(const DesignRecord &design, TempDesignRecord &temp) {
    // Only a damaged design file can put a Long out of the copy's range; refuse the whole copy
    // then, so that no member of the working copy holds a wrapped value.
    for (Long v : {design.TalkerX, design.TalkerY, design.TalkerHeight, design.ListenerX,
                   design.ListenerY, design.ListenerHeight, design.LeftGapWidth,
                   design.RightGapWidth, design.SuspendedHeight, design.StructuralHeight}) {
        // The returned value is dropped; the call is made for its exception. 32767 passes and
        // 32768 throws. A further member that is Long in the record and Integer in the copy has to
        // join this list, or the cast in transfer wraps it unnoticed.
        int16Checked(v);  // Overflow when v leaves the Integer range
    }
    // Reached when all ten values fit, so nothing has been written if the loop threw.
    transfer<true>(design, temp);
}

void RestoreDesign(const TempDesignRecord &temp, DesignRecord &design) {
    // TempTalkerWidth lands in both widths here, so a ListenerWidth that a window wrote straight
    // into the record is replaced.
    transfer<false>(design, temp);
}

// A Fault from the range check passes through to the caller.
void BackupDesign(Program &program) { BackupDesign(program.design, program.temp); }
void RestoreDesign(Program &program) { RestoreDesign(program.temp, program.design); }

}  // namespace calyx
