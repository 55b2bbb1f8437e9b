// Time of the direct pair on a typical open-plan design: two seated persons in neighbouring
// workstations, 60-inch panels, suspended ceiling with a light fixture.

#include <benchmark/benchmark.h>

#include <string>

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "pathmodel/PathPairs.h"

namespace {

using namespace calyx;

// Draws a straight line through base at band 22, so bands below 22 fall under base. With base 12
// and step 0.8, band 27 gets 12 + 0.8 * 5 = 16.
void fillSpectrum(BandSpectrum &s, float base, float step) {
    for (int n = kFirstBand; n <= kLastBand; ++n) s(n) = base + step * static_cast<float>(n - 22);
}

void BM_PathLoss0102_OpenPlan(benchmark::State &state) {
    Constants constants;
    DefaultFactors defaults;
    InitConstants(constants, defaults);
    defaults.STCDegradation = 5;

    DesignRecord d;
    d.OfficeType = 1;
    d.TalkerOpen = true;
    d.TalkerX = 30;
    d.TalkerY = 48;
    d.TalkerHeight = 48;
    d.ListenerX = 30;
    d.ListenerY = 60;
    d.ListenerHeight = 48;
    d.TalkerFacing = 1;
    d.SeparatingKind = kFurniturePanel;
    d.SeparatingPanelHeight = 60;
    d.SuspendedCeiling = true;
    d.SuspendedHeight = 108;
    d.StructuralHeight = 144;
    d.LightFixture = true;
    d.LightType = 1;
    fillSpectrum(d.PanelTL, 12, 0.8f);
    fillSpectrum(d.WallTL, 30, 1.5f);
    fillSpectrum(d.CeilingReflLoss, 4, 0.3f);
    // Built once, after the last field of d is set and ahead of the loop, so that the timed part
    // is the path calculation alone.
    PathEnv env = makePathEnv(d, defaults, constants);

    BandSpectrum first, second;
    std::string error;
    PathTexts texts;
    // The two spectra, the error and the texts are reused by each pass. ClobberMemory makes the
    // compiler treat memory as read, so the results are really written out.
    for (auto _ : state) {
        PathLoss0102(env, first, second, error, texts);
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
        benchmark::ClobberMemory();
    }
    // A failed calculation turns the result into an error, so its time is not taken for a real
    // one.
    if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_PathLoss0102_OpenPlan);

}  // namespace
