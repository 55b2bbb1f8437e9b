// Time of the what-if and improvement windows' evaluation runs on a closed-office design, of a
// whole Redesign of twenty configurations, and of the what-if sweeps over the shipped tables.

#include <benchmark/benchmark.h>

#include "improvement/DesignHold.h"
#include "improvement/Engine.h"
#include "improvement/Evaluation.h"
#include "improvement/WhatIf.h"
#include "improvement/ImprovementFixture.h"

namespace {

using namespace calyx;
using calyx::test::improvement::Bench;
using calyx::test::improvement::buildAnalysedDesign;

void BM_ImprovementAnalysis_ClosedOffices(benchmark::State &state) {
    Bench bench;
    if (!buildAnalysedDesign(bench.p(), 12)) state.SkipWithError("design failed");
    PathSpeechLosses loss;
    Single overall = 0;
    bool ok = true;
    for (auto _ : state) {
        ok = Analysis(bench.p(), loss, overall) && ok;
        benchmark::ClobberMemory();
    }
    if (!ok) state.SkipWithError("run failed");
}
BENCHMARK(BM_ImprovementAnalysis_ClosedOffices)->Unit(benchmark::kMicrosecond);

void BM_RunOptionAnalysis_ClosedOffices(benchmark::State &state) {
    Bench bench;
    if (!buildAnalysedDesign(bench.p(), 12)) state.SkipWithError("design failed");
    PathSpeechLosses loss;
    Single overall = 0;
    bool ok = true;
    for (auto _ : state) {
        ok = RunOptionAnalysis(bench.p(), loss, overall) && ok;
        benchmark::ClobberMemory();
    }
    if (!ok) state.SkipWithError("run failed");
}
BENCHMARK(BM_RunOptionAnalysis_ClosedOffices)->Unit(benchmark::kMicrosecond);

// A talker's closed office across a low separating panel under a high ceiling: the diffraction
// over the panel stays the controlling path while the panel rises step by step, so the run
// takes all twenty configurations.
void BM_Redesign_TwentyConfigurations(benchmark::State &state) {
    Bench bench;
    Program &p = bench.p();
    test::improvement::buildDesign(p, 7);
    p.design.SeparatingKind = kFurniturePanel;
    p.design.SeparatingPanelHeight = 30;
    p.design.SuspendedHeight = 300;
    p.design.StructuralHeight = 320;
    p.design.WallTL.fill(kFirstAnalysisBand, kLastAnalysisBand, 69.0f);
    p.design.PanelTL.fill(kFirstAnalysisBand, kLastAnalysisBand, 69.0f);
    OptionEvaluator first;
    if (!first.evaluate(p)) state.SkipWithError("design failed");
    DesignHold hold;
    hold.take(p);
    ImprovementEngine engine;
    ImprovementEvaluator evaluator;
    for (auto _ : state) {
        engine.Run(p, hold, evaluator, 100, 10, 100.0f);
        benchmark::ClobberMemory();
    }
    state.counters["configurations"] = engine.ConfigCount;
}
BENCHMARK(BM_Redesign_TwentyConfigurations)->Unit(benchmark::kMillisecond);

// One GO of a sweep option over the shipped tables: design condition and every variant.
void BM_WhatIfSweep(benchmark::State &state) {
    const int option = static_cast<int>(state.range(0));
    const int type = static_cast<int>(state.range(1));
    Bench bench;
    Program &p = bench.p();
    if (!buildAnalysedDesign(p, type)) state.SkipWithError("design failed");
    DesignHold hold;
    hold.take(p);
    OptionEvaluator evaluator;
    WhatIfResults results;
    for (auto _ : state) {
        GoOption(p, evaluator, option, results);
        benchmark::ClobberMemory();
    }
    state.counters["conditions"] = results.VariantCount;
}
BENCHMARK(BM_WhatIfSweep)
    ->Args({4, 10})->Args({5, 2})->Args({7, 7})->Args({8, 2})->Args({9, 10})->Args({10, 12})
    ->Args({13, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
