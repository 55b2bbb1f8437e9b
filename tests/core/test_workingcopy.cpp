// The working copy: which members BackupDesign and RestoreDesign carry, over which bands, and
// what they leave alone.

#include <gtest/gtest.h>

#include "core/Fault.h"
#include "core/Program.h"
#include "core/WorkingCopy.h"
#include "support/RecordFill.h"

using namespace calyx;
using calyx::test::expectSameRecord;
using calyx::test::fillDistinct;

namespace {

// Spectra copied over the analysed bands 22..39, and those copied over 14..41.
constexpr BandSpectrum DesignRecord::*kAnalysedSpectra[] = {
    &DesignRecord::CeilingReflLoss, &DesignRecord::CeilingTL,     &DesignRecord::PanelReflLoss,
    &DesignRecord::PanelTL,         &DesignRecord::WallReflLoss,  &DesignRecord::WallTL,
    &DesignRecord::FloorReflLoss,   &DesignRecord::LightReflLoss, &DesignRecord::ModelAttenuation,
    &DesignRecord::MeasAttenuation};
// The copied range of these spectra ends at 41, so band 42 is the one band that a restore leaves
// to the target.
constexpr BandSpectrum DesignRecord::*kMaskingSpectra[] = {
    &DesignRecord::ModelBackground,    &DesignRecord::MeasBackground, &DesignRecord::ModelMasking,
    &DesignRecord::MeasMasking,        &DesignRecord::EqFixed,        &DesignRecord::EqFixedOctave,
    &DesignRecord::SourceAvg,          &DesignRecord::ReceivedAvg,    &DesignRecord::MaskAvg,
    &DesignRecord::NICSourceAvg,       &DesignRecord::NICReceivedAvg, &DesignRecord::ModelMaskingOctave,
    &DesignRecord::MeasMaskingOctave,  &DesignRecord::ModelSpeech,    &DesignRecord::MeasSpeech};
// Each of these members holds ten spectra, numbered from 1 to 10, and each spectrum follows the
// same 14..41 rule as the masking spectra.
constexpr TestSpectra DesignRecord::*kTests[] = {
    &DesignRecord::ReceivedTest, &DesignRecord::SourceTest, &DesignRecord::MaskTest,
    &DesignRecord::NICSourceTest, &DesignRecord::NICReceivedTest};

// Both ends are included, so from = to = 42 puts back exactly one band.
void keepBands(BandSpectrum &e, const BandSpectrum &target, int from, int to) {
    for (int b = from; b <= to; ++b) e(b) = target(b);
}

// What a record `target` must hold after RestoreDesign of a copy backed up from `source`:
// every partnered member over its bands from the source, the rest as the target had it.
DesignRecord expectedAfterRestore(const DesignRecord &source, const DesignRecord &target) {
    // The expectation starts as the full source, and what the copy does not carry is then put back
    // from the target. A member added to DesignRecord is therefore expected to be restored until
    // it is listed below, so one without a partner in the working copy needs its own line here.
    DesignRecord e = source;
    // The copy holds one width, TempTalkerWidth, and a restore uses it for both sides. The
    // listener width of the source is lost on the way.
    e.ListenerWidth = source.TalkerWidth;
    // From here to HighPassCorner are single members without a partner in the copy, so a restore
    // must not touch them.
    e.LightHit = target.LightHit;
    e.EstimatedPrivacyIndex = target.EstimatedPrivacyIndex;
    e.EqualizeMode = target.EqualizeMode;
    e.PageSpectrum = target.PageSpectrum;
    e.MeasNIC = target.MeasNIC;
    e.MeasSpeechLoss = target.MeasSpeechLoss;
    e.LowPassCorner = target.LowPassCorner;
    e.HighPassCorner = target.HighPassCorner;
    // Casting to a reference of the base type assigns just that base part of the record. All
    // members of WorkflowState and CurrentFiles thus come from the target at once, and the rest of
    // e stays as it is.
    static_cast<WorkflowState &>(e) = target;
    static_cast<CurrentFiles &>(e) = target;
    e.ClientInfo = target.ClientInfo;
    // Bands 22 to 39 keep the source values set above; the bands on both sides of them go back to
    // the target. CeilingTL(39), for example, is expected from the source and CeilingTL(40) from
    // the target.
    for (auto m : kAnalysedSpectra) {
        keepBands(e.*m, target.*m, 14, 21);
        keepBands(e.*m, target.*m, 40, 42);
    }
    // The clear panels have one spectrum for each of the seven surfaces, with the same band limits
    // as the other analysed spectra.
    for (int s = 1; s <= 7; ++s) {
        for (auto m : {&DesignRecord::ClearPanelTL, &DesignRecord::ClearPanelReflLoss}) {
            keepBands((e.*m)(s), (target.*m)(s), 14, 21);
            keepBands((e.*m)(s), (target.*m)(s), 40, 42);
        }
    }
    for (auto m : kMaskingSpectra) keepBands(e.*m, target.*m, 42, 42);
    for (auto m : kTests)
        for (int k = 1; k <= 10; ++k) keepBands((e.*m)(k), (target.*m)(k), 42, 42);
    return e;
}

}  // namespace

TEST(WorkingCopy, BackupCopiesEveryScalarToItsTempPartner) {
    DesignRecord d;
    // The record is filled first because two members with equal values would hide a crossed
    // assignment. The Long positions and heights must stay within 16 bits here, or BackupDesign
    // throws instead of copying.
    fillDistinct(d, 1);
    TempDesignRecord t;
    BackupDesign(d, t);
    EXPECT_EQ(t.TempOfficeType, d.OfficeType);
    EXPECT_EQ(t.TempOfficeClass, d.OfficeClass);
    EXPECT_EQ(t.TempBoundingWalls, d.BoundingWalls);
    EXPECT_EQ(t.TempTalkerOpen, d.TalkerOpen);
    EXPECT_EQ(t.TempListenerOpen, d.ListenerOpen);
    EXPECT_EQ(t.TempTalkerX, d.TalkerX);
    EXPECT_EQ(t.TempTalkerY, d.TalkerY);
    EXPECT_EQ(t.TempTalkerHeight, d.TalkerHeight);
    EXPECT_EQ(t.TempListenerX, d.ListenerX);
    EXPECT_EQ(t.TempListenerY, d.ListenerY);
    EXPECT_EQ(t.TempListenerHeight, d.ListenerHeight);
    EXPECT_EQ(t.TempTalkerFacing, d.TalkerFacing);
    EXPECT_EQ(t.TempListenerFacing, d.ListenerFacing);
    EXPECT_EQ(t.TempTalkerLength, d.TalkerLength);
    EXPECT_EQ(t.TempListenerLength, d.ListenerLength);
    EXPECT_EQ(t.TempClearPanels, d.ClearPanels);
    EXPECT_EQ(t.TempSuspendedCeiling, d.SuspendedCeiling);
    EXPECT_EQ(t.TempSuspendedHeight, d.SuspendedHeight);
    EXPECT_EQ(t.TempStructuralHeight, d.StructuralHeight);
    EXPECT_EQ(t.TempStructureHigh, d.StructureHigh);
    EXPECT_EQ(t.TempBookShelves, d.BookShelves);
    EXPECT_EQ(t.TempTalkerDoor, d.TalkerDoor);
    EXPECT_EQ(t.TempListenerDoor, d.ListenerDoor);
    EXPECT_EQ(t.TempTalkerDoorDistance, d.TalkerDoorDistance);
    EXPECT_EQ(t.TempListenerDoorDistance, d.ListenerDoorDistance);
    EXPECT_EQ(t.TempHallWall, d.HallWall);
    EXPECT_EQ(t.TempHallWallPosition, d.HallWallPosition);
    EXPECT_EQ(t.TempGrilles, d.Grilles);
    EXPECT_EQ(t.TempTalkerGrilleX, d.TalkerGrilleX);
    EXPECT_EQ(t.TempListenerGrilleX, d.ListenerGrilleX);
    EXPECT_EQ(t.TempTalkerGrilleY, d.TalkerGrilleY);
    EXPECT_EQ(t.TempListenerGrilleY, d.ListenerGrilleY);
    EXPECT_EQ(t.TempLightFixture, d.LightFixture);
    EXPECT_EQ(t.TempLightType, d.LightType);
    EXPECT_EQ(t.TempLightX, d.LightX);
    EXPECT_EQ(t.TempLightY, d.LightY);
    EXPECT_EQ(t.TempLeftGapWidth, d.LeftGapWidth);
    EXPECT_EQ(t.TempRightGapWidth, d.RightGapWidth);
    EXPECT_EQ(t.TempLeftSideGap, d.LeftSideGap);
    EXPECT_EQ(t.TempRightSideGap, d.RightSideGap);
    EXPECT_EQ(t.TempLightInPath, d.LightInPath);
    EXPECT_EQ(t.TempGrilleHit, d.GrilleHit);
    EXPECT_EQ(t.TempCeilingIndex, d.CeilingIndex);
    EXPECT_EQ(t.TempCeilingDataType, d.CeilingDataType);
    EXPECT_EQ(t.TempCeilingMaker, d.CeilingMaker);
    EXPECT_EQ(t.TempCeilingProduct, d.CeilingProduct);
    EXPECT_EQ(t.TempCeilingCost, d.CeilingCost);
    EXPECT_EQ(t.TempCeilingNRC, d.CeilingNRC);
    EXPECT_EQ(t.TempCeilingCAC, d.CeilingCAC);
    EXPECT_EQ(t.TempPanelIndex, d.PanelIndex);
    EXPECT_EQ(t.TempPanelMaker, d.PanelMaker);
    EXPECT_EQ(t.TempPanelProduct, d.PanelProduct);
    EXPECT_EQ(t.TempPanelCost, d.PanelCost);
    EXPECT_EQ(t.TempPanelNRC, d.PanelNRC);
    EXPECT_EQ(t.TempPanelSTC, d.PanelSTC);
    EXPECT_EQ(t.TempWallIndex, d.WallIndex);
    EXPECT_EQ(t.TempWallMaker, d.WallMaker);
    EXPECT_EQ(t.TempWallProduct, d.WallProduct);
    EXPECT_EQ(t.TempWallCost, d.WallCost);
    EXPECT_EQ(t.TempWallNRC, d.WallNRC);
    EXPECT_EQ(t.TempWallSTC, d.WallSTC);
    EXPECT_EQ(t.TempCarpetType, d.CarpetType);
    EXPECT_EQ(t.TempCarpetCost, d.CarpetCost);
    EXPECT_EQ(t.TempCarpetNRC, d.CarpetNRC);
    EXPECT_EQ(t.TempMaskingPrice, d.MaskingPrice);
    EXPECT_EQ(t.TempClearPanelPrice, d.ClearPanelPrice);
    EXPECT_EQ(t.TempOpenArea, d.OpenArea);
    EXPECT_EQ(t.TempClosedArea, d.ClosedArea);
    EXPECT_EQ(t.TempTotalArea, d.TotalArea);
    EXPECT_EQ(t.TempOpenAreaCost, d.OpenAreaCost);
    EXPECT_EQ(t.TempClosedAreaCost, d.ClosedAreaCost);
    EXPECT_EQ(t.TempDesignCost, d.DesignCost);
    EXPECT_EQ(t.TempZwickerLoudness, d.ZwickerLoudness);
    EXPECT_EQ(t.TempReservedRating, d.ReservedRating);
    EXPECT_EQ(t.TempRCRating, d.RCRating);
    EXPECT_EQ(t.TempNCBRating, d.NCBRating);
    EXPECT_EQ(t.TempNC40Rating, d.NC40Rating);
    EXPECT_EQ(t.TempNRRating, d.NRRating);
    EXPECT_EQ(t.TempEffectiveSpeechLoss, d.EffectiveSpeechLoss);
    EXPECT_EQ(t.TempModelSpeechLoss, d.ModelSpeechLoss);
    EXPECT_EQ(t.TempModelNIC, d.ModelNIC);
    EXPECT_EQ(t.TempSpeechPrivacyPotential, d.SpeechPrivacyPotential);
    EXPECT_EQ(t.TempCriticalPath, d.CriticalPath);
    EXPECT_EQ(t.TempModelBackgroundLevel, d.ModelBackgroundLevel);
    EXPECT_EQ(t.TempMeasBackgroundLevel, d.MeasBackgroundLevel);
    EXPECT_EQ(t.TempModelMaskingLevel, d.ModelMaskingLevel);
    EXPECT_EQ(t.TempMeasMaskingLevel, d.MeasMaskingLevel);
    EXPECT_EQ(t.TempModelWeightedMasking, d.ModelWeightedMasking);
    EXPECT_EQ(t.TempModelSpeechLevel, d.ModelSpeechLevel);
    EXPECT_EQ(t.TempInitialPrivacyIndex, d.InitialPrivacyIndex);
    EXPECT_EQ(t.TempPrivacyIndex, d.PrivacyIndex);
    EXPECT_EQ(t.TempModelAIGoal, d.ModelAIGoal);
    EXPECT_EQ(t.TempMeasAIGoal, d.MeasAIGoal);
    EXPECT_EQ(t.TempModelLevelGoal, d.ModelLevelGoal);
    EXPECT_EQ(t.TempMeasLevelGoal, d.MeasLevelGoal);
    EXPECT_EQ(t.TempModelSpectrumChoice, d.ModelSpectrumChoice);
    EXPECT_EQ(t.TempMeasSpectrumChoice, d.MeasSpectrumChoice);
    EXPECT_EQ(t.TempModelVoice, d.ModelVoice);
    EXPECT_EQ(t.TempMeasVoice, d.MeasVoice);
    EXPECT_EQ(t.TempModelBackgroundKind, d.ModelBackgroundKind);
    EXPECT_EQ(t.TempMeasBackgroundKind, d.MeasBackgroundKind);
    EXPECT_EQ(t.TempModelPrivacyGoal, d.ModelPrivacyGoal);
    EXPECT_EQ(t.TempMeasPrivacyGoal, d.MeasPrivacyGoal);
    EXPECT_EQ(t.TempMeasOpenOffice, d.MeasOpenOffice);
    EXPECT_EQ(t.TempSourceTestCount, d.SourceTestCount);
    EXPECT_EQ(t.TempReceivedTestCount, d.ReceivedTestCount);
    EXPECT_EQ(t.TempNICSourceTestCount, d.NICSourceTestCount);
    EXPECT_EQ(t.TempNICReceivedTestCount, d.NICReceivedTestCount);
    EXPECT_EQ(t.TempMaskTestCount, d.MaskTestCount);
    // There is no matching line for ListenerWidth, because the copy keeps the talker width alone.
    EXPECT_EQ(t.TempTalkerWidth, d.TalkerWidth);
    // The arrays of the record and of the copy count from 1, so both sides use the same index
    // without an offset.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.TempWindowWalls(i), d.WindowWalls(i));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(t.TempConditionPI(i), d.ConditionPI(i));
        EXPECT_EQ(t.TempConditionCost(i), d.ConditionCost(i));
        EXPECT_EQ(t.TempDistractionRadius(i), d.DistractionRadius(i));
    }
}

// The scalar test above leaves out the panel and clear heights, since they are separate members in
// the record but arrays in the copy. Their order is checked here.
TEST(WorkingCopy, BackupPutsPanelAndClearHeightsInTheCopysSurfaceOrder) {
    DesignRecord d;
    fillDistinct(d, 3);
    TempDesignRecord t;
    BackupDesign(d, t);
    // The order differs between the two sides of the separating panel. The talker has left, rear,
    // right at 1 to 3, the separating panel is 4, and the listener has left, right, rear at 5 to
    // 7. Sorting the listener like the talker would swap the heights at 6 and 7.
    const Integer panels[] = {d.TalkerLeftPanelHeight,   d.TalkerRearPanelHeight,   d.TalkerRightPanelHeight,
                              d.SeparatingPanelHeight,   d.ListenerLeftPanelHeight, d.ListenerRightPanelHeight,
                              d.ListenerRearPanelHeight};
    const Integer clears[] = {d.TalkerLeftClearHeight,   d.TalkerRearClearHeight,   d.TalkerRightClearHeight,
                              d.SeparatingClearHeight,   d.ListenerLeftClearHeight, d.ListenerRightClearHeight,
                              d.ListenerRearClearHeight};
    // The arrays in the copy start at 1 and the C arrays here at 0, hence i - 1: surface 4 is
    // compared with panels[3], the separating panel.
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(t.TempPanelHeights(i), panels[i - 1]) << "panel height " << i;
        EXPECT_EQ(t.TempClearHeights(i), clears[i - 1]) << "clear height " << i;
    }
}

TEST(WorkingCopy, BackupCopiesSpectraOnlyOverTheirBands) {
    DesignRecord d;
    fillDistinct(d, 5);
    TempDesignRecord t;  // all zero
    BackupDesign(d, t);
    // The cases hold references to the spectra inside d and t, not copies, so both records must
    // stay alive and unmoved while the table is in use. For members with several spectra a few
    // indices are sampled, such as the first and last surface of ClearPanelTL; the restore test
    // below goes through all of them.
    struct Case {
        const char *name;
        const BandSpectrum &rec, &tmp;
        int first, last;
    } cases[] = {
        {"CeilingTL", d.CeilingTL, t.TempCeilingTL, 22, 39},
        {"CeilingReflLoss", d.CeilingReflLoss, t.TempCeilingReflLoss, 22, 39},
        {"PanelTL", d.PanelTL, t.TempPanelTL, 22, 39},
        {"PanelReflLoss", d.PanelReflLoss, t.TempPanelReflLoss, 22, 39},
        {"WallTL", d.WallTL, t.TempWallTL, 22, 39},
        {"WallReflLoss", d.WallReflLoss, t.TempWallReflLoss, 22, 39},
        {"FloorReflLoss", d.FloorReflLoss, t.TempFloorReflLoss, 22, 39},
        {"LightReflLoss", d.LightReflLoss, t.TempLightReflLoss, 22, 39},
        {"ModelAttenuation", d.ModelAttenuation, t.TempModelAttenuation, 22, 39},
        {"MeasAttenuation", d.MeasAttenuation, t.TempMeasAttenuation, 22, 39},
        {"ClearPanelTL(1)", d.ClearPanelTL(1), t.TempClearPanelTL(1), 22, 39},
        {"ClearPanelTL(7)", d.ClearPanelTL(7), t.TempClearPanelTL(7), 22, 39},
        {"ClearPanelReflLoss(4)", d.ClearPanelReflLoss(4), t.TempClearPanelReflLoss(4), 22, 39},
        {"ModelBackground", d.ModelBackground, t.TempModelBackground, 14, 41},
        {"MeasBackground", d.MeasBackground, t.TempMeasBackground, 14, 41},
        {"ModelMasking", d.ModelMasking, t.TempModelMasking, 14, 41},
        {"MeasMasking", d.MeasMasking, t.TempMeasMasking, 14, 41},
        {"EqFixed", d.EqFixed, t.TempEqFixed, 14, 41},
        {"EqFixedOctave", d.EqFixedOctave, t.TempEqFixedOctave, 14, 41},
        {"SourceAvg", d.SourceAvg, t.TempSourceAvg, 14, 41},
        {"ReceivedAvg", d.ReceivedAvg, t.TempReceivedAvg, 14, 41},
        {"MaskAvg", d.MaskAvg, t.TempMaskAvg, 14, 41},
        {"NICSourceAvg", d.NICSourceAvg, t.TempNICSourceAvg, 14, 41},
        {"NICReceivedAvg", d.NICReceivedAvg, t.TempNICReceivedAvg, 14, 41},
        {"ModelMaskingOctave", d.ModelMaskingOctave, t.TempModelMaskingOctave, 14, 41},
        {"MeasMaskingOctave", d.MeasMaskingOctave, t.TempMeasMaskingOctave, 14, 41},
        {"ModelSpeech", d.ModelSpeech, t.TempModelSpeech, 14, 41},
        {"MeasSpeech", d.MeasSpeech, t.TempMeasSpeech, 14, 41},
        {"SourceTest(1)", d.SourceTest(1), t.TempSourceTest(1), 14, 41},
        {"ReceivedTest(10)", d.ReceivedTest(10), t.TempReceivedTest(10), 14, 41},
        {"MaskTest(5)", d.MaskTest(5), t.TempMaskTest(5), 14, 41},
        {"NICSourceTest(2)", d.NICSourceTest(2), t.TempNICSourceTest(2), 14, 41},
        {"NICReceivedTest(9)", d.NICReceivedTest(9), t.TempNICReceivedTest(9), 14, 41},
    };
    for (const Case &c : cases) {
        // The whole band range is walked, not just the copied part, because a loop that runs one
        // band too far is the likely mistake when the limits are changed.
        for (int b = kFirstBand; b <= kLastBand; ++b) {
            // For CeilingTL, bands 22 and 39 must equal the record, while 21 and 40 must still
            // hold the zero the copy started with. For ModelMasking the same edges are 14 and 41,
            // which leaves 42 at zero.
            const bool copied = b >= c.first && b <= c.last;
            EXPECT_EQ(c.tmp(b), copied ? c.rec(b) : 0.0f) << c.name << " band " << b;
        }
    }
}

TEST(WorkingCopy, RestoreCarriesExactlyThePartneredMembersBack) {
    DesignRecord source;
    fillDistinct(source, 1);
    TempDesignRecord t;
    BackupDesign(source, t);
    DesignRecord target;
    // Both records need different values throughout: where source and target agree, a member that
    // was wrongly restored or wrongly skipped would go unnoticed.
    fillDistinct(target, 1000);  // differs from the source in every member
    // The expectation has to be built before the restore, since RestoreDesign overwrites the
    // target it is partly made from.
    const DesignRecord expected = expectedAfterRestore(source, target);
    RestoreDesign(t, target);
    expectSameRecord(target, expected);
}

TEST(WorkingCopy, BackupThenRestoreChangesOnlyListenerWidth) {
    Program p;
    fillDistinct(p.design, 7);
    // With equal widths the test could not show that the listener width is replaced, so it stops
    // here if the fill ever produces them.
    ASSERT_NE(p.design.ListenerWidth, p.design.TalkerWidth);
    // Source and target are the same record here. What the copy leaves out therefore keeps its
    // value and what it carries comes back equal, which leaves the listener width as the one
    // difference.
    DesignRecord expected = p.design;
    expected.ListenerWidth = p.design.TalkerWidth;
    // This form takes the whole program and works between its design and temp members.
    BackupDesign(p);
    RestoreDesign(p);
    expectSameRecord(p.design, expected);
}

TEST(WorkingCopy, DirectWritesToTheRecordSurviveARestore) {
    Program p;
    fillDistinct(p.design, 9);
    BackupDesign(p);
    // A window holds the copy while the main window and the measurement window write these.
    p.design.EqualizeMode = 3;
    // EqualizeMode and MeasNIC have no partner in the copy. If one were added, the restore would
    // put the older value from the backup over these writes.
    p.design.MeasNIC = 41;
    p.design.CeilingTL(40) = 123.5f;
    p.temp.TempCeilingTL(40) = -1.0f;  // outside the copied bands: never goes back
    // Band 39 is the last one copied, so an edit made here in the copy does reach the record,
    // while the neighbouring band 40 keeps the 123.5 written to the record directly.
    p.temp.TempCeilingTL(39) = 55.0f;
    RestoreDesign(p);
    EXPECT_EQ(p.design.EqualizeMode, 3);
    EXPECT_EQ(p.design.MeasNIC, 41);
    EXPECT_EQ(p.design.CeilingTL(40), 123.5f);
    EXPECT_EQ(p.design.CeilingTL(39), 55.0f);
}

TEST(WorkingCopy, OutOfRangeLongRefusesTheWholeBackup) {
    // These Long members have to fit into a 16-bit range, -32768 to 32767, to be copied. The table
    // uses member pointers, so each one is tested alone while the others keep their filled values.
    struct Case {
        const char *name;
        Long DesignRecord::*member;
    } members[] = {
        {"TalkerX", &DesignRecord::TalkerX},           {"TalkerY", &DesignRecord::TalkerY},
        {"TalkerHeight", &DesignRecord::TalkerHeight}, {"ListenerX", &DesignRecord::ListenerX},
        {"ListenerY", &DesignRecord::ListenerY},       {"ListenerHeight", &DesignRecord::ListenerHeight},
        {"LeftGapWidth", &DesignRecord::LeftGapWidth}, {"RightGapWidth", &DesignRecord::RightGapWidth},
        {"SuspendedHeight", &DesignRecord::SuspendedHeight},
        {"StructuralHeight", &DesignRecord::StructuralHeight},
    };
    for (const Case &c : members) {
        // The first two values lie one step beyond each end of the range. Cutting to 16 bits would
        // turn 32768 into -32768 and 100000 into -31072, which look like ordinary numbers, so the
        // backup has to throw instead.
        for (Long value : {32768, -32769, 100000}) {
            DesignRecord d;
            fillDistinct(d, 11);
            d.*c.member = value;
            DesignRecord other;
            fillDistinct(other, 12);
            TempDesignRecord t;
            // The copy first receives a different record. If a backup wrote some members before it
            // met the bad value, the copy would then hold a mixture and differ from before.
            BackupDesign(other, t);
            const TempDesignRecord before = t;
            try {
                // A throw skips the ADD_FAILURE line and leads to the handler, where the text of
                // the fault is checked as well as its type. An exception of another type is not
                // caught here and fails the test through googletest.
                BackupDesign(d, t);
                ADD_FAILURE() << c.name << " = " << value << " was copied";
            } catch (const Fault &f) {
                EXPECT_EQ(f.description(), "Overflow") << c.name;
            }
            // The refusal covers the whole record: the copy must be unchanged even in members that
            // were in range. A range check added to BackupDesign therefore has to run before
            // anything is written to the copy.
            EXPECT_TRUE(t == before) << c.name << " = " << value << ": working copy changed";
        }
        // The limits themselves are still valid. The value must come back from the copy with its
        // sign intact, so -32768 returns as -32768 and not as 32768.
        for (Long value : {32767, -32768}) {
            DesignRecord d;
            d.*c.member = value;
            TempDesignRecord t;
            EXPECT_NO_THROW(BackupDesign(d, t)) << c.name << " = " << value;
            // The restore goes into a new record that never held the value, so a match shows that
            // it came through the copy.
            DesignRecord back;
            RestoreDesign(t, back);
            EXPECT_EQ(back.*c.member, value) << c.name;
        }
    }
}
