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
#include "metrics/AnalysisFixtures.h"

namespace {

using namespace calyx;

void slope(BandSpectrum &s, float at22, float perBand) {
    for (int n = kFirstBand; n <= kLastBand; ++n) s(n) = at22 + perBand * static_cast<float>(n - 22);
}

// The analysis tests' two closed offices with their materials (a suspended CAC 40 ceiling under
// a higher structure, a light fixture, return-air grilles, doors open to the hallway), in
// larger rooms and with the listener off the talker's line.
DesignRecord closedOffices(DefaultFactors &defaults) {
    DesignRecord d = test::analysis::closedOfficeDesign();
    test::analysis::addMaterials(d, defaults);
    d.ListenerY = 60;
    d.TalkerWidth = d.ListenerWidth = 120;
    d.TalkerLength = d.ListenerLength = 144;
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
