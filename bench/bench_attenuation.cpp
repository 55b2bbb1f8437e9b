// The sound-attenuation window's work: the ray geometry of all 23 pairs of a design, and one
// "Analyze All Paths" run.

#include <benchmark/benchmark.h>

#include "analyses/PathRun.h"
#include "analyses/RayGeometry.h"
#include "core/Program.h"
#include "core/WorkingCopy.h"
#include "pathmodel/Designs.h"

namespace {

using namespace calyx;

void BM_PairGeometry_AllPairs(benchmark::State &state) {
    const DesignRecord d = test::closedOfficesWithDoorsPlenumGrilles();
    PlanOrigins origins;
    GetPlanOrigins(d.OfficeType, d.TalkerLength, origins);
    int existing = 0;
    for (auto _ : state) {
        existing = 0;
        for (int n = 1; n <= 45; n += 2) {
            const PairRays r = PairGeometry(n, d, origins, isOpenPlanType(d.OfficeType));
            existing += r.exists();
            benchmark::DoNotOptimize(r);
        }
    }
    state.counters["pairs"] = existing;
}
BENCHMARK(BM_PairGeometry_AllPairs);

void BM_AnalyzeAllPaths_NoDrawing(benchmark::State &state) {
    Program program;
    program.constants = test::fixtureConstants();
    program.defaults = test::fixtureDefaults();
    program.design = test::closedOfficesWithDoorsPlenumGrilles();
    BackupDesign(program);
    PlanOrigins origins;
    GetPlanOrigins(program.design.OfficeType, program.design.TalkerLength, origins);
    PathRunState runState;
    PathRunView view;
    PathRunEngine engine(program, runState, view);
    bool ok = true;
    for (auto _ : state) {
        ok = engine.run(origins, PathRunRequest{}) && ok;
        benchmark::DoNotOptimize(program.temp.TempModelAttenuation);
    }
    if (!ok) state.SkipWithError("run failed");
}
BENCHMARK(BM_AnalyzeAllPaths_NoDrawing);

}  // namespace
