// One masking design of the masking windows: the design loop alone, and the whole Tune
// button (loop, drawing of the interim spectra, ratings) with its redraw pauses skipped.
#include <benchmark/benchmark.h>

#include <string>

#include "core/BandUtils.h"
#include "core/Program.h"
#include "masking/TuneLoop.h"
#include "masking/TuneModel.h"
#include "metrics/Speech.h"

using namespace calyx;

namespace {

// A clock whose waits take no time.
class InstantClock : public Clock {
public:
    double secondsSinceMidnight() override { return now; }
    void wait(double seconds) override { now += seconds; }
    CalendarDate today() override { return {}; }
    double now = 0;
};

struct MaskingBench {
    InstantClock clock;
    Program p;
    MaskingBench() {
        InitConstants(p.constants);
        p.services.clock = &clock;
        const float typical[18] = {34.3f, 34.3f, 34.3f, 34.3f, 34.3f, 32.7f, 31.0f, 29.3f, 27.7f,
                                   25.7f, 23.7f, 21.7f, 19.7f, 17.7f, 15.7f, 13.7f, 11.7f, 9.7f};
        for (int b = 22; b <= 39; ++b) p.maskingSpectra.SpecBackground(b) = typical[b - 22];
        for (int i = 1; i <= 20; ++i) p.maskingSpectra.SpecName(i) = "Empty";
        p.design.TalkerOpen = p.design.ListenerOpen = true;
        p.design.OfficeType = 1;
        // A weak open plan: 8 dB of attenuation rising 0.5 dB per band, a loud voice and a
        // confidential goal make a long design.
        for (int b = 22; b <= 39; ++b) p.design.ModelAttenuation(b) = 8.0f + 0.5f * static_cast<float>(b - 22);
        p.design.ModelVoice = kMaleRaised;
        p.design.ModelPrivacyGoal = 1;
        p.design.ModelAIGoal = 0.05f;
    }
};

void BM_DesignLoopConfidential(benchmark::State &state) {
    MaskingBench b;
    masking::TuneModel window(b.p);
    window.activate();
    masking::TuneState tune;
    tune.ShowProgress = true;
    Picture graph("PicTune");
    masking::TuneHooks hooks;
    hooks.graph = &graph;
    for (auto _ : state) benchmark::DoNotOptimize(masking::DoNewTune(b.p, masking::TuneSide::Model, tune, hooks, 0));
}
BENCHMARK(BM_DesignLoopConfidential)->Unit(benchmark::kMillisecond);

void BM_TuneButton(benchmark::State &state) {
    MaskingBench b;
    masking::TuneModel window(b.p);
    window.activate();
    for (auto _ : state) window.tuneCommand();
}
BENCHMARK(BM_TuneButton)->Unit(benchmark::kMillisecond);

// Compare Spectra with all twenty fixed spectra stored: 21 designs and ratings.
void BM_CompareAllSpectra(benchmark::State &state) {
    MaskingBench b;
    for (int i = 1; i <= 20; ++i) {
        b.p.maskingSpectra.SpecName(i) = "Spectrum " + std::to_string(i);
        for (int band = 22; band <= 39; ++band)
            b.p.maskingSpectra.SpecLevel(i)(band) =
                44.0f - 0.1f * static_cast<float>(i) - 1.2f * static_cast<float>(band - 22);
    }
    masking::TuneModel window(b.p);
    window.activate();
    for (auto _ : state) window.compareSpectra();
}
BENCHMARK(BM_CompareAllSpectra)->Unit(benchmark::kMillisecond);

}  // namespace
