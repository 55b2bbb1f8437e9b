// Timing of the default-spectra editor's fits of a shape to a target rating, at the far ends of
// the targets the editor accepts (the bar: any fit well under 10 ms).
#include <benchmark/benchmark.h>

#include "core/DataFile.h"
#include "core/SpectrumFiles.h"
#include "databases/ShapeEditorModel.h"
#include "support/TempFolder.h"

using namespace calyx;

namespace {

const DefaultShapes &shapes() {
    static const DefaultShapes s = readDefaultSpectra(readWholeFile(test::shippedDataFolder() + "/DEFSPEC.DAT"));
    return s;
}

BandSpectrum ceilingShape() {
    BandSpectrum s = shapes().CeilingCACShape;
    s(21) = extrapolatedBand21(s);
    return s;
}

void BM_FitShapeToSTC(benchmark::State &state) {
    const BandSpectrum source = ceilingShape();
    const Integer current = shapeRating(source);
    const auto target = static_cast<Integer>(state.range(0));
    BandSpectrum result;
    for (auto _ : state) {
        FitShapeToSTC(current, target, source, result, nullptr);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_FitShapeToSTC)->Arg(0)->Arg(70)->Unit(benchmark::kMicrosecond);

void BM_FitShapeToNRC(benchmark::State &state) {
    const BandSpectrum &source = shapes().FiberglassNRCShape;
    const float target = static_cast<float>(state.range(0)) / 100.0f;
    BandSpectrum result;
    for (auto _ : state) {
        FitShapeToNRC(0.5f, target, source, result, nullptr);
        benchmark::DoNotOptimize(result);
    }
}
// 0.01 cannot be reached: the fit runs until every band stands at 0.05.
BENCHMARK(BM_FitShapeToNRC)->Arg(1)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
