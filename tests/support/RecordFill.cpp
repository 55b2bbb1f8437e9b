/*
 * Numbers a design record member by member from one running counter mixed with a seed, and
 * compares two such records part by part. A test fills two records with different seeds, runs a
 * procedure on them and reads from the values which members were carried over. The counter lives
 * in a local helper that starts afresh in each call, so the same seed gives the same record again.
 * The order of the assignments is therefore part of the result: a draw inserted in the middle
 * shifts the numbers of those after it.
 */
#include "support/RecordFill.h"

#include <gtest/gtest.h>

#include <string>

namespace calyx::test {

namespace {
// Source of the values. The number, text and spectrum calls share the counter n, so two members of
// different types do not get the same draw number; Booleans leave it alone.
struct Filler {
    int seed;
    int n = 0;
    // Counts up before use, so seed 1 starts at 97 + 1 = 98 and seed 2 at 194 + 1 = 195. The
    // remainder keeps the result below 30000. A large seed can wrap to zero, which looks like a
    // cleared member: seed 309 gives 29973 + 27 = 30000, hence 0, at draw 27.
    Integer i() { return static_cast<Integer>((seed * 97 + ++n) % 30000); }
    Long l() { return static_cast<Long>(i()); }
    // Seed 1 at draw 8 gives 100 + 2 = 102. Quarters are exact in binary floating point, so
    // neighbouring draws stay distinct and copies compare equal without rounding.
    Single f() { return static_cast<Single>(seed) * 100.0f + static_cast<Single>(++n) * 0.25f; }
    // Depends on the parity of the seed alone. To see a Boolean being copied, a test needs one odd
    // and one even seed; seeds 1 and 3 give identical Booleans.
    bool b() { return seed % 2 != 0; }
    // The dash keeps the pair unambiguous: seed 1 at draw 12 reads "1-12" and seed 11 at draw 2
    // reads "11-2".
    std::string s() { return std::to_string(seed) + "-" + std::to_string(++n); }
    // Takes one draw per band, both end bands included, so a shifted or swapped band shows up as
    // well as a wrong spectrum.
    void spectrum(BandSpectrum &x) {
        for (int k = kFirstBand; k <= kLastBand; ++k) x(k) = f();
    }
    // Test spectra are indexed from 1 to 10, and all ten are filled.
    void tests(TestSpectra &t) {
        for (int k = 1; k <= 10; ++k) spectrum(t(k));
    }
};
}  // namespace

// With seed 1 the first members become 98, 99 and 100, then true and false without a draw, then
// TalkerX 101. With seed 2 they are 195, 196, 197, false, true and 198. A member added to the
// record needs a draw here, or it holds the same value under both seeds and a missed copy goes
// unnoticed.
void fillDistinct(DesignRecord &d, int seed) {
    Filler F{seed};
    d.OfficeType = F.i(); d.OfficeClass = F.i(); d.BoundingWalls = F.i();
    d.TalkerOpen = F.b(); d.ListenerOpen = !F.b();
    d.TalkerX = F.l(); d.TalkerY = F.l(); d.TalkerHeight = F.l();
    d.ListenerX = F.l(); d.ListenerY = F.l(); d.ListenerHeight = F.l();
    d.TalkerFacing = F.i(); d.ListenerFacing = F.i();
    d.TalkerWidth = F.i(); d.ListenerWidth = F.i();
    d.TalkerLength = F.i(); d.ListenerLength = F.i();
    d.TalkerLeftPanelHeight = F.i(); d.TalkerRightPanelHeight = F.i(); d.TalkerRearPanelHeight = F.i();
    d.SeparatingPanelHeight = F.i(); d.ListenerLeftPanelHeight = F.i();
    d.ListenerRightPanelHeight = F.i(); d.ListenerRearPanelHeight = F.i();
    d.TalkerLeftClearHeight = F.i(); d.TalkerRightClearHeight = F.i(); d.TalkerRearClearHeight = F.i();
    d.SeparatingClearHeight = F.i(); d.ListenerLeftClearHeight = F.i();
    d.ListenerRightClearHeight = F.i(); d.ListenerRearClearHeight = F.i();
    d.TalkerLeftKind = F.i(); d.TalkerRightKind = F.i(); d.TalkerRearKind = F.i();
    d.ListenerLeftKind = F.i(); d.ListenerRightKind = F.i(); d.ListenerRearKind = F.i();
    d.SeparatingKind = F.i();
    // Some Booleans take the opposite of the seed's parity, so one record holds both true and
    // false, and a copy between two neighbouring Booleans can be noticed.
    d.ClearPanels = F.b(); d.SuspendedCeiling = !F.b();
    d.SuspendedHeight = F.l(); d.StructuralHeight = F.l();
    d.StructureHigh = F.b();
    d.WindowWalls(1) = F.b(); d.WindowWalls(2) = !F.b(); d.WindowWalls(3) = F.b();
    d.BookShelves = !F.b();
    d.TalkerDoor = F.i(); d.ListenerDoor = F.i();
    d.TalkerDoorDistance = F.i(); d.ListenerDoorDistance = F.i();
    d.HallWall = F.i(); d.HallWallPosition = F.i();
    d.Grilles = F.b();
    d.TalkerGrilleX = F.i(); d.ListenerGrilleX = F.i(); d.TalkerGrilleY = F.i(); d.ListenerGrilleY = F.i();
    // LightX is the one member given a negated draw, so a lost sign is noticed. Negation may widen
    // the type, hence the cast back to Integer.
    d.LightFixture = !F.b(); d.LightType = F.i(); d.LightX = static_cast<Integer>(-F.i()); d.LightY = F.i();
    F.spectrum(d.LightReflLoss);
    d.LeftGapWidth = F.l(); d.RightGapWidth = F.l();
    d.LeftSideGap = F.b(); d.RightSideGap = !F.b();
    d.LightInPath = F.b(); d.LightHit = !F.b(); d.GrilleHit = F.b();

    d.CeilingIndex = F.i(); d.CeilingDataType = F.i();
    d.CeilingMaker = F.s(); d.CeilingProduct = F.s();
    d.CeilingCost = F.f(); d.CeilingNRC = F.f(); d.CeilingCAC = F.i();
    F.spectrum(d.CeilingTL); F.spectrum(d.CeilingReflLoss);
    d.PanelIndex = F.i(); d.PanelMaker = F.s(); d.PanelProduct = F.s();
    d.PanelCost = F.f(); d.PanelNRC = F.f(); d.PanelSTC = F.i();
    F.spectrum(d.PanelTL); F.spectrum(d.PanelReflLoss);
    d.WallIndex = F.i(); d.WallMaker = F.s(); d.WallProduct = F.s();
    d.WallCost = F.f(); d.WallNRC = F.f(); d.WallSTC = F.i();
    F.spectrum(d.WallTL); F.spectrum(d.WallReflLoss);
    d.CarpetType = F.i(); d.CarpetCost = F.f(); d.CarpetNRC = F.f();
    F.spectrum(d.FloorReflLoss);
    // Seven clear panel entries, indexed from 1, each taking its two spectra in turn, so that
    // mixing up entries or the two tables changes values.
    for (int k = 1; k <= 7; ++k) { F.spectrum(d.ClearPanelTL(k)); F.spectrum(d.ClearPanelReflLoss(k)); }
    d.MaskingPrice = F.f(); d.ClearPanelPrice = F.f();

    d.OpenArea = F.f(); d.ClosedArea = F.f(); d.TotalArea = F.f();
    d.OpenAreaCost = F.f(); d.ClosedAreaCost = F.f(); d.DesignCost = F.f();
    d.ZwickerLoudness = F.f(); d.ReservedRating = F.f();
    d.RCRating = F.s(); d.NCBRating = F.s(); d.NC40Rating = F.s(); d.NRRating = F.s();
    d.EffectiveSpeechLoss = F.i(); d.ModelSpeechLoss = F.i(); d.ModelNIC = F.i();
    d.SpeechPrivacyPotential = F.i(); d.MeasNIC = F.i(); d.MeasSpeechLoss = F.i();
    d.LowPassCorner = F.i(); d.HighPassCorner = F.i();

    d.CriticalPath = F.i();
    F.spectrum(d.ModelAttenuation);
    for (int k = 1; k <= 5; ++k) {
        d.ConditionPI(k) = F.i(); d.ConditionCost(k) = F.f(); d.DistractionRadius(k) = F.i();
    }

    F.spectrum(d.ModelBackground); F.spectrum(d.MeasBackground);
    F.spectrum(d.ModelMasking); F.spectrum(d.MeasMasking);
    F.spectrum(d.ModelMaskingOctave); F.spectrum(d.MeasMaskingOctave);
    F.spectrum(d.ModelSpeech); F.spectrum(d.MeasSpeech);
    d.ModelBackgroundLevel = F.f(); d.MeasBackgroundLevel = F.f();
    d.ModelMaskingLevel = F.f(); d.MeasMaskingLevel = F.f();
    d.ModelWeightedMasking = F.f(); d.ModelSpeechLevel = F.f();
    d.InitialPrivacyIndex = F.i(); d.PrivacyIndex = F.i(); d.EstimatedPrivacyIndex = F.i();
    d.ModelAIGoal = F.f(); d.MeasAIGoal = F.f();
    d.ModelLevelGoal = F.i(); d.MeasLevelGoal = F.i();
    d.ModelSpectrumChoice = F.i(); d.MeasSpectrumChoice = F.i();
    d.ModelVoice = F.i(); d.MeasVoice = F.i();
    d.ModelBackgroundKind = F.i(); d.MeasBackgroundKind = F.i();
    d.ModelPrivacyGoal = F.i(); d.MeasPrivacyGoal = F.i();
    d.MeasOpenOffice = F.b();

    // The counts are ordinary draws and do not tell how many tests were filled: with seed 1 they
    // are well above ten. Such a record suits copying and comparing, not code that loops up to a
    // count.
    F.tests(d.SourceTest); F.spectrum(d.SourceAvg); d.SourceTestCount = F.i();
    F.tests(d.ReceivedTest); F.spectrum(d.ReceivedAvg); d.ReceivedTestCount = F.i();
    F.tests(d.NICSourceTest); F.spectrum(d.NICSourceAvg); d.NICSourceTestCount = F.i();
    F.tests(d.NICReceivedTest); F.spectrum(d.NICReceivedAvg); d.NICReceivedTestCount = F.i();
    F.tests(d.MaskTest); F.spectrum(d.MaskAvg); d.MaskTestCount = F.i();
    F.spectrum(d.MeasAttenuation); F.spectrum(d.EqFixed); F.spectrum(d.EqFixedOctave);
    d.EqualizeMode = F.i();
    F.spectrum(d.PageSpectrum);

    d.ModelingStep = F.i(); d.MeasurementStep = F.i(); d.EqualizationStep = F.i(); d.NICStep = F.i();
    d.GetFileMode = F.i(); d.CoverListMode = F.i(); d.TestSourceMode = F.i(); d.NICMode = F.i();
    d.GetFileForDesign = F.i();

    for (int k = 1; k <= 9; ++k) d.ClientInfo(k) = F.s();
    d.DesignPath = F.s(); d.DesignTitle = F.s(); d.CoverDocument = F.s();
    d.DefaultDataPath = F.s(); d.DefaultSpectraPath = F.s(); d.EQFileName = F.s();
    d.BK2250Folder = F.s(); d.BK2250File = F.s(); d.DSP30File = F.s();
}

// Each cast picks the comparison of one base part, with b converted to the same part. The
// expectations do not stop the test, so one call reports several differing parts. A new part of
// the record needs its own line here, or its differences pass unseen.
void expectSameRecord(const DesignRecord &a, const DesignRecord &b) {
    EXPECT_TRUE(static_cast<const OfficeGeometry &>(a) == b) << "office geometry differs";
    EXPECT_TRUE(static_cast<const MaterialChoice &>(a) == b) << "material choice differs";
    EXPECT_TRUE(static_cast<const DesignResults &>(a) == b) << "design results differ";
    EXPECT_TRUE(static_cast<const AnalysisResults &>(a) == b) << "analysis results differ";
    EXPECT_TRUE(static_cast<const MaskingDesign &>(a) == b) << "masking design differs";
    EXPECT_TRUE(static_cast<const MeasurementData &>(a) == b) << "measurement data differ";
    EXPECT_TRUE(static_cast<const WorkflowState &>(a) == b) << "workflow state differs";
    EXPECT_TRUE(static_cast<const CurrentFiles &>(a) == b) << "current files differ";
    EXPECT_TRUE(a.ClientInfo == b.ClientInfo) << "client record differs";
}

}  // namespace calyx::test
