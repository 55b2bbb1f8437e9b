// Timing of the band utilities that the masking design loop and the windows call most.

#include <benchmark/benchmark.h>

#include "core/BandUtils.h"
#include "core/Constants.h"

using namespace calyx;

namespace {

const Constants &tables() {
    // Built on the first call and shared from then on. The benchmarks call this before their
    // loops, so filling the tables is not timed.
    static const Constants c = [] {
        Constants t;
        InitConstants(t);
        return t;
    }();
    return c;
}

BandSpectrum ramp(float start, float step) {
    BandSpectrum s;
    // The ramp starts at kFirstBand, not at band 22: ramp(10.0f, 0.7f) gives 10.0 in the first
    // band, 10.7 in the next and 17.0 ten bands up.
    for (int n = kFirstBand; n <= kLastBand; ++n) s(n) = start + step * static_cast<float>(n - kFirstBand);
    return s;
}

void BM_CalcAI(benchmark::State &state) {
    const Constants &c = tables();
    const BandSpectrum attenuation = ramp(10.0f, 0.7f);
    const BandSpectrum speech = ramp(60.0f, -0.3f);
    const BandSpectrum noise = ramp(35.0f, -0.5f);
    for (auto _ : state) {
        // Both outputs start from zero in every pass, so no result carries over.
        float ai = 0;
        int16_t peak = 0;
        CalcAI(c, attenuation, speech, noise, ai, peak);
        benchmark::DoNotOptimize(ai);
        benchmark::DoNotOptimize(peak);
    }
}
BENCHMARK(BM_CalcAI);

void BM_CalcDBA(benchmark::State &state) {
    const Constants &c = tables();
    const BandSpectrum spectrum = ramp(40.0f, -0.4f);
    for (auto _ : state) {
        float level = CalcDBA(c, 22, 39, spectrum);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_CalcDBA);

}  // namespace
