// Redrawing an office type: the recorded drawing of all three views and their rendering
// at the window's laid-out size, as the office window does after every change of the design.
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include <QImage>

#include "core/Constants.h"
#include "officedraw/OfficeDrawing.h"
#include "officedraw/PictureRenderer.h"
#include "officedraw/StandInWindow.h"

namespace {

using namespace calyx;

using bench::needApplication;

QSize laidOut(const Picture &view) {
    return QSize(static_cast<int>(layoutPixels(view.LayoutWidthTwips)),
                 static_cast<int>(layoutPixels(view.LayoutHeightTwips)));
}

struct DrawingBench {
    Constants constants;
    DrawingControls controls;
    OfficeDrawing drawing;
    BitmapStore bitmaps;
    explicit DrawingBench(int type)
        : drawing((InitConstants(constants), constants), CALYX_SOURCE_DIR "/data", controls),
          bitmaps(CALYX_SOURCE_DIR "/data") {
        drawing.DefaultHallWidth = 60;
        drawing.design = sampleDrawingDesign(type);
        drawing.SetSketchConstants();
        drawing.SetScales();
        drawing.PickType();
    }
    void render() {
        for (const Picture *v : {&drawing.views.PicPlan, &drawing.views.PicVert, &drawing.views.PicOffice}) {
            QImage img = renderView(*v, laidOut(*v), &bitmaps);
            benchmark::DoNotOptimize(img.constBits());
        }
    }
};

// A whole redraw of one office type: record and render all three views.
void BM_RedrawOfficeType(benchmark::State &state) {
    needApplication();
    DrawingBench b(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        b.drawing.DrawOffice(b.drawing.SketchOriginX, b.drawing.SketchOriginY);
        b.render();
    }
}
BENCHMARK(BM_RedrawOfficeType)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

// Recording alone, without pixels.
void BM_RecordOfficeType(benchmark::State &state) {
    needApplication();
    DrawingBench b(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        b.drawing.DrawOffice(b.drawing.SketchOriginX, b.drawing.SketchOriginY);
        benchmark::DoNotOptimize(b.drawing.views.PicOffice.drawing().data());
    }
}
BENCHMARK(BM_RecordOfficeType)->Arg(1)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);

// Dragging a person: placing the people and painting the plan again.
void BM_DragPerson(benchmark::State &state) {
    needApplication();
    DrawingBench b(1);
    int step = 0;
    for (auto _ : state) {
        b.drawing.design.TempTalkerX = static_cast<Integer>(20 + step++ % 60);
        b.drawing.PlacePeople();
        QImage img = renderView(b.drawing.views.PicPlan, laidOut(b.drawing.views.PicPlan), &b.bitmaps);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_DragPerson)->Unit(benchmark::kMillisecond);

}  // namespace
