// Time of the benefit/cost window's computation when it opens (five conditions, each a full
// analysis and a masking design) and of the five radius-of-distraction scenarios, on an
// ordinary open-plan office.

#include <benchmark/benchmark.h>

#include "analyses/BenefitCostAnalysis.h"
#include "analyses/RadiusSearch.h"
#include "analyses/CostRadiusFixtures.h"

namespace {

using namespace calyx;

void BM_BenefitCost_FiveConditions(benchmark::State &state) {
    const DefaultFactors defaults = test::costradius::shippedDefaults();
    const DesignRecord design = test::costradius::openPlanPair(3);
    cost::ConditionPrices prices;
    for (auto _ : state) {
        DesignRecord d = design;
        TempDesignRecord temp;
        BackupDesign(d, temp);
        cost::AnalyzeConditions(d, temp, defaults, test::constants(), nullptr, prices);
        benchmark::DoNotOptimize(d.ConditionPI);
    }
}
BENCHMARK(BM_BenefitCost_FiveConditions)->Unit(benchmark::kMillisecond);

void BM_Radius_FiveScenarios(benchmark::State &state) {
    const DefaultFactors defaults = test::costradius::shippedDefaults();
    DesignRecord design = test::costradius::openPlanPair(1);
    for (int j = 22; j <= 39; ++j) design.ModelMasking(j) = design.ModelBackground(j) + 12.0f;
    radius::ScenarioLevels levels;
    bool capped = false;
    for (auto _ : state) {
        DesignRecord d = design;
        TempDesignRecord temp;
        BackupDesign(d, temp);
        radius::RadiusSearch(d, temp, defaults, test::constants(), nullptr, levels, capped);
        benchmark::DoNotOptimize(d.DistractionRadius);
    }
}
BENCHMARK(BM_Radius_FiveScenarios)->Unit(benchmark::kMillisecond);

}  // namespace
