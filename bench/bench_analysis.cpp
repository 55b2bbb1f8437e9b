// Time of one analysis of a full closed-office design (all 46 paths, the overall spectrum,
// the speech-weighted losses and the controlling path), and of one masking design to a
// privacy goal on the result.

#include <benchmark/benchmark.h>

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "metrics/Analysis.h"
#include "metrics/MaskingTune.h"
#include "metrics/Speech.h"

namespace {

using namespace calyx;

void slope(BandSpectrum &s, float at22, float perBand) {
    for (int n = kFirstBand; n <= kLastBand; ++n) s(n) = at22 + perBand * static_cast<float>(n - 22);
}

// Two closed offices side by side with doors open to the hallway, a suspended CAC 40 ceiling
// under a higher structure, a light fixture and return-air grilles.
DesignRecord closedOffices(DefaultFactors &defaults) {
    DesignRecord d;
    d.OfficeType = 9;
    d.OfficeClass = 6;
    d.TalkerX = 36;
    d.ListenerX = 36;
    d.TalkerY = 48;
    d.ListenerY = 60;
    d.TalkerHeight = 48;
    d.ListenerHeight = 48;
    d.TalkerFacing = 1;
    d.ListenerFacing = 1;
    d.TalkerWidth = d.ListenerWidth = 120;
    d.TalkerLength = d.ListenerLength = 144;
    d.SuspendedCeiling = true;
    d.SuspendedHeight = 108;
    d.StructuralHeight = 144;
    d.SeparatingKind = kOfficeWall;
    d.SeparatingPanelHeight = 108;
    d.TalkerLeftKind = d.TalkerRightKind = d.TalkerRearKind = kOfficeWall;
    d.ListenerLeftKind = d.ListenerRightKind = d.ListenerRearKind = kOfficeWall;
    d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = d.TalkerRearPanelHeight = 108;
    d.ListenerLeftPanelHeight = d.ListenerRightPanelHeight = d.ListenerRearPanelHeight = 108;
    d.TalkerDoor = d.ListenerDoor = kDoorOpen;
    d.TalkerDoorDistance = d.ListenerDoorDistance = 24;
    d.LightFixture = true;
    d.LightType = 1;
    d.LightX = -12;
    d.LightY = 48;
    d.Grilles = true;
    d.TalkerGrilleX = d.ListenerGrilleX = 60;
    d.TalkerGrilleY = d.ListenerGrilleY = 24;
    slope(d.CeilingTL, 28.0f, 1.0f);
    slope(d.CeilingReflLoss, 2.0f, 0.8f);
    slope(d.PanelTL, 10.0f, 0.9f);
    slope(d.PanelReflLoss, 1.0f, 0.9f);
    slope(d.WallTL, 30.0f, 1.6f);
    slope(d.WallReflLoss, 0.5f, 0.1f);
    slope(d.FloorReflLoss, 0.5f, 0.2f);
    slope(d.LightReflLoss, 1.0f, 0.0f);
    d.CeilingCAC = 40;
    d.WallSTC = 45;
    defaults.CACDegradation = 3;
    defaults.STCDegradation = 5;
    defaults.DefaultSittingHeight = 48;
    defaults.DefaultHallWidth = 60;
    return d;
}

void BM_DoAnalysis_ClosedOffices(benchmark::State &state) {
    Constants constants;
    DefaultFactors defaults;
    InitConstants(constants, defaults);
    DesignRecord d = closedOffices(defaults);
    Single overallLoss = 0;
    PathSpeechLosses pathLoss;
    BandSpectrum overall;
    bool ok = true;
    for (auto _ : state) {
        ok = DoAnalysis(d, defaults, constants, nullptr, overallLoss, pathLoss, overall) && ok;
        benchmark::DoNotOptimize(overall);
        benchmark::ClobberMemory();
    }
    if (!ok) state.SkipWithError("analysis failed");
}
BENCHMARK(BM_DoAnalysis_ClosedOffices);

void BM_MaskingTune_PrivacyGoal(benchmark::State &state) {
    Constants constants;
    DefaultFactors defaults;
    InitConstants(constants, defaults);
    DesignRecord d = closedOffices(defaults);
    // An open-plan attenuation and an office background; normal privacy, automatic shape.
    BandSpectrum attenuation, background, speech, start;
    slope(attenuation, 14.0f, 0.7f);
    slope(background, 42.0f, -1.2f);
    slope(start, 45.0f, -1.0f);
    float speechLevel = 0;
    SetSpeechSpectrum(constants, kMaleNormal, speech, speechLevel);
    float level = 0;
    int16_t privacy = 0;
    bool ok = true;
    for (auto _ : state) {
        BandSpectrum masking = start;
        ok = MaskingTune(constants, nullptr, kGoalPrivacy80, 0.2f, 0, 0, level, privacy, speech,
                         masking, background, attenuation) && ok;
        benchmark::DoNotOptimize(masking);
    }
    if (!ok) state.SkipWithError("masking design failed");
    state.counters["privacy"] = privacy;
    state.counters["dBA"] = level;
}
BENCHMARK(BM_MaskingTune_PrivacyGoal);

}  // namespace
