// Time of the equalizer fit without the pauses of its redraws: a measured masking spectrum
// 6 dB too quiet through a low-pass corner far below the one the target needs.

#include <benchmark/benchmark.h>

#include "core/Constants.h"
#include "measurement/EqualizeFit.h"

namespace {

using namespace calyx;

void BM_EqualizerFit(benchmark::State &state) {
    Constants c;
    InitConstants(c);
    BandSpectrum desired, measured, response;
    for (int b = 22; b <= 39; ++b) desired(b) = b <= 27 ? 48.0f : 48.0f - 1.5f * static_cast<float>(b - 27);
    LowPassResponse(c, 5000, response);
    for (int b = 22; b <= 39; ++b) measured(b) = desired(b) - 6.0f + response(b) + ((b % 3) - 1) * 0.7f;
    for (auto _ : state) {
        EqualizerFit fit(c);
        fit.DesiredSpectrum = desired;
        fit.MeasuredSpectrum = measured;
        fit.DesiredLevel = CalcLevel(desired);
        fit.LowPassCorner = 5000;
        fit.Run();
        benchmark::DoNotOptimize(fit.Correction);
    }
}
BENCHMARK(BM_EqualizerFit)->Unit(benchmark::kMicrosecond);

}  // namespace
