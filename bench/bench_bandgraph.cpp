// Redrawing a band graph with five curves, as a window does after every change: the record
// (grid and curves) and its rendering at a graph's laid-out size, and at twice that size.
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include <QImage>

#include "officedraw/BandGraph.h"
#include "officedraw/PictureRenderer.h"

namespace {

using namespace calyx;

struct FiveCurves {
    BandGraph graph;
    Picture picture{"PicSpec"};
    FiveCurves() {
        graph.grid.bottom = 0;
        graph.grid.top = 60;
        const Rgb colours[5] = {{255, 255, 0}, {0, 255, 0}, {255, 140, 140}, {255, 255, 255}, {0, 255, 255}};
        for (int k = 0; k < 5; ++k) {
            BandLoss levels;
            for (int b = 22; b <= 39; ++b) levels(b) = static_cast<float>(10 + 6 * k + (b - 22) * 1.7 - (b % 4));
            graph.addCurve(levels, colours[k], k % 2 ? 2 : 1, k == 4 ? LineStyle::Dot : LineStyle::Solid);
        }
        picture.LayoutWidthTwips = 3312;  // the tuning graph, 3312 x 2112 twips
        picture.LayoutHeightTwips = 2112;
        picture.BackColor = Rgb{0, 0, 0};
    }
};

// Record and render the whole graph.
void BM_RedrawBandGraphFiveCurves(benchmark::State &state) {
    bench::needApplication();
    FiveCurves g;
    const double scale = static_cast<double>(state.range(0));
    const QSize size(static_cast<int>(layoutPixels(g.picture.LayoutWidthTwips) * scale),
                     static_cast<int>(layoutPixels(g.picture.LayoutHeightTwips) * scale));
    for (auto _ : state) {
        g.graph.draw(g.picture);
        QImage img = renderView(g.picture, size, nullptr);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_RedrawBandGraphFiveCurves)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Recording alone.
void BM_RecordBandGraphFiveCurves(benchmark::State &state) {
    FiveCurves g;
    for (auto _ : state) {
        g.graph.draw(g.picture);
        benchmark::DoNotOptimize(g.picture.drawing().data());
    }
}
BENCHMARK(BM_RecordBandGraphFiveCurves)->Unit(benchmark::kMicrosecond);

}  // namespace
