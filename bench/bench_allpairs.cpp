// Time of all 23 path pairs, one after another as the analysis calls them, on two closed
// offices across a hallway wall with both doors open, a suspended ceiling with a plenum above
// and return-air grilles in both offices: the design that sets every pair to work.

#include <benchmark/benchmark.h>

#include <string>

#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "pathmodel/Designs.h"
#include "pathmodel/PathPairs.h"

namespace {

using namespace calyx;

void BM_AllPairs_ClosedOfficesDoorsPlenumGrilles(benchmark::State &state) {
    DesignRecord d = test::closedOfficesWithDoorsPlenumGrilles();
    const DefaultFactors defaults = test::fixtureDefaults();
    const PathEnv env = makePathEnv(d, defaults, test::fixtureConstants());
    BandSpectrum first, second;
    std::string error;
    PathTexts texts;
    int failed = 0;
    for (auto _ : state) {
        for (PathPairProc pair : kPathPairs) {
            pair(env, first, second, error, texts);
            if (!error.empty()) ++failed;
            benchmark::DoNotOptimize(first);
            benchmark::DoNotOptimize(second);
        }
        benchmark::ClobberMemory();
    }
    // Pairs that are not built yet report themselves as failed; they cost next to nothing.
    state.counters["failed_pairs_per_run"] =
        benchmark::Counter(static_cast<double>(failed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AllPairs_ClosedOfficesDoorsPlenumGrilles);

// One pair at a time on the same design, to see where the time goes.
void BM_OnePair_ClosedOfficesDoorsPlenumGrilles(benchmark::State &state) {
    DesignRecord d = test::closedOfficesWithDoorsPlenumGrilles();
    const DefaultFactors defaults = test::fixtureDefaults();
    const PathEnv env = makePathEnv(d, defaults, test::fixtureConstants());
    const PathPairProc pair = kPathPairs[state.range(0)];
    BandSpectrum first, second;
    std::string error;
    PathTexts texts;
    for (auto _ : state) {
        pair(env, first, second, error, texts);
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
        benchmark::ClobberMemory();
    }
    const int odd = 2 * static_cast<int>(state.range(0)) + 1;
    state.SetLabel("paths " + std::to_string(odd) + ", " + std::to_string(odd + 1) +
                   (error.empty() ? "" : " (" + error + ")"));
}
BENCHMARK(BM_OnePair_ClosedOfficesDoorsPlenumGrilles)->DenseRange(0, 22);

}  // namespace
